// The game scene's option panel: the option button pauses the game and opens the panel, its
// close button resumes, its back-to-menu button leaves through FetchAds.toMainMenu. Each is an
// end-tap button on its own object's screen texture; every touch lifted over it acts.
//
// Pause is time scale 0: physics, scaled frame time and every timed wait stop, while touches,
// the per-frame checks and the slider's GUI pass go on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

/// The in-game option button.
class clickOptionButtonIG : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    Obj optionMenu, optionButton, joystick, crouchButton, bedButtons;
    /// Carries the ambience component whose click plays.
    Obj soundHolder;

    void update() override;
    /// Pause, open the panel, hide the controls, click.
    void open();
    static void reflect(engine::ClassBuilder<clickOptionButtonIG>& c);
};

/// The panel's close button.
class closeOptionMenuIG : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    Obj optionMenu, optionButton, joystick, crouchButton, bedButtons;
    Obj savedValue; ///< no behaviour
    Obj soundHolder;

    void update() override;
    /// Resume, close the panel, show every control (also one hidden before the panel opened),
    /// store the sensitivity, click.
    void close();
    static void reflect(engine::ClassBuilder<closeOptionMenuIG>& c);
};

/// The panel's back-to-menu button; acts once.
class BackToMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> savedValue; ///< no behaviour
    engine::Ref<engine::GameObject> soundHolder;
    /// Carries FetchAds.
    engine::Ref<engine::GameObject> gameController;
    /// The button has been used; later taps do nothing.
    bool buttonClicked = false;

    void update() override;
    /// Store the sensitivity, click, FetchAds.toMainMenu, hide the video button.
    void leave();
    static void reflect(engine::ClassBuilder<BackToMenu>& c);
};

/// An older option pair that no flow of the game uses; its fields name objects the game scene
/// may not hold.
class PressOptionButton : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    Obj optionMenu, joystick, joystickRing, mapButton, swordButton, allapapperslappar, pianoCollider;

    void update() override;
    void press();
    static void reflect(engine::ClassBuilder<PressOptionButton>& c);
};

class CloseOptionButton : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    Obj optionMenu, joystick, joystickRing, mapButton, swordButton, allapapperslappar, pianoCollider;

    void update() override;
    void press();
    static void reflect(engine::ClassBuilder<CloseOptionButton>& c);
};

} // namespace frontend
