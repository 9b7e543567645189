// The menu's older button set: a play button that fades its text in and then leads to the
// difficulty screen, a help screen with its open, close and back buttons, and a plain quit.
// All are end-tap buttons on their own screen-space textures; their clicks are menu clicks.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class fadeText : public engine::Component {
public:
    /// Fades in from alpha 0 to 0.5 (fully opaque for a screen texture) when it starts.
    engine::Ref<engine::ScreenTexture> text;
    float fadeTextSpeed = 1;
    /// Taps count while set: after the fade-in.
    bool buttonReady = false;
    engine::Ref<engine::GameObject> ljudHolder;
    engine::Ref<engine::GameObject> difficultyMenu;
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> helpButton;
    engine::Ref<engine::GameObject> quitButton;
    engine::Ref<engine::GameObject> moreGamesButton;
    /// Image names for the own texture: the flash when ready, and the plain button.
    std::string buttonEffect;
    std::string playButton;
    /// Set by checkIfEnabled while the menu shows; a tap then starts StartFade.
    bool scriptReady = false;

    void start() override;
    void update() override;
    /// The fade-in again (0.1 s flash).
    void StartFade();
    static void reflect(engine::ClassBuilder<fadeText>& c);

private:
    engine::Sequence fadeIn(float flash);
    void ownFace(const std::string& texture);
};

/// Every frame the menu shows, readies the play button's StartFade.
class checkIfEnabled : public engine::Component {
public:
    engine::Ref<engine::GameObject> Menu;
    /// The object with the fadeText.
    engine::Ref<engine::GameObject> playButton;

    void update() override;
    static void reflect(engine::ClassBuilder<checkIfEnabled>& c);
};

/// Closes the help screen and readies the play button again.
class PressCloseButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> HelpMenu;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<PressCloseButton>& c);
};

/// Opens the help screen, hiding the play, quit and help buttons.
class pressHelpButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> HelpMenu;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> quitButton;
    engine::Ref<engine::GameObject> helpButton;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<pressHelpButton>& c);
};

/// Closes the help screen, showing the three buttons again.
class pressBackButtonHelpmenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> HelpMenu;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> quitButton;
    engine::Ref<engine::GameObject> helpButton;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<pressBackButtonHelpmenu>& c);
};

/// Quits the app.
class QuitApp : public engine::Component {
public:
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<QuitApp>& c);
};

} // namespace frontend
