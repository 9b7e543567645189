// The main menu's buttons (the current set). Each polls the touches on its own screen-space
// texture in the style frontend/menuTouches.h describes; play, quit, more games and options
// are held-release buttons. Play and quit both open the rate-us panel, recording themselves in
// ClickPlayButton::nameofButt; the panel's controls (bound in the scene data to both
// components) act only on the component that opened it.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

/// Play (held-release): shows the rate-us panel; its pressed flag stays set, so it does so
/// every frame without touches until the panel's control clears it or a touch lands elsewhere.
class ClickPlayButton : public engine::Component {
public:
    /// Which button opened the rate-us panel: "PlayButton", "QuitButton" or empty.
    static inline std::string nameofButt;

    engine::Ref<engine::GameObject> RateUsPannel;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> allButtons;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> Optionbackground;
    /// The object with the click sounds.
    engine::Ref<engine::GameObject> ljudHolder;
    bool buttonPressed = false;
    /// Latches the click, once per press.
    bool buttonsounds = false;

    void update() override;
    /// The rate-us panel's rate control: opens the rating page, then as nothanks. The panel's
    /// text argument is not needed.
    void rateus5stars();
    /// Hides the panel and goes on to the loading screen (only when play opened the panel).
    void nothanks();
    static void reflect(engine::ClassBuilder<ClickPlayButton>& c);
};

/// Quit (held-release): shows the rate-us panel; the panel's controls then quit the app.
class clickQuitButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> RateUsPannel;
    engine::Ref<engine::GameObject> ljudHolder;
    bool buttonPressed = false;
    bool buttonsounds = false;

    void update() override;
    /// Opens the rating page, hides the panel and quits (only when quit opened the panel).
    void rateus5stars();
    /// The same without the page.
    void nothanks();
    static void reflect(engine::ClassBuilder<clickQuitButton>& c);
};

/// More games (held-release): opens DURL's more-games link.
class ClickMoregamesButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> ljudHolder;
    bool buttonPressed = false;
    bool buttonsounds = false;

    void update() override;
    static void reflect(engine::ClassBuilder<ClickMoregamesButton>& c);
};

/// Options (held-release, the button moves right while pressed): opens the option screen, and
/// the no-ads button with it while "ADSon" is 0.
class ClickOptionButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> OptionsMenu;
    engine::Ref<engine::GameObject> MenuButtons;
    engine::Ref<engine::GameObject> noAdsButton;
    engine::Ref<engine::GameObject> ljudHolder;
    bool buttonPressed = false;
    bool buttonsounds = false;

    /// Local positions of the button at rest and pressed.
    static constexpr engine::Vec3 kRest{-0.28f, -0.04f, 2};
    static constexpr engine::Vec3 kPressed{-0.25f, -0.04f, 2};

    void update() override;
    static void reflect(engine::ClassBuilder<ClickOptionButton>& c);
};

/// The option screen's close (begin-tap): back to the menu buttons.
class ClickCloseButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> OptionsMenu;
    engine::Ref<engine::GameObject> MenuButtons;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<ClickCloseButton>& c);
};

/// The difficulty screen's back (end-tap): menu click, back to the menu.
class ClickBackButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> difficultyMenu;
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<ClickBackButton>& c);
};

/// Continue (end-tap): loads the game scene and raises one interstitial request.
class ClickContinueButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingScreen;
    /// The button hidden on the tap (the continue button itself).
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<ClickContinueButton>& c);
};

/// A second continue (end-tap) that shows the loading screen and loads nothing.
class ClickContinueButton2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> allButtons;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<ClickContinueButton2>& c);
};

/// Remove ads (begin-tap): only the click; the scene binds the flag's operation.
class clickRemoveAdsButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<clickRemoveAdsButton>& c);
};

/// Reopens the privacy box (end-tap).
class clickPrivacyOption : public engine::Component {
public:
    engine::Ref<engine::GameObject> GDPRmenu;
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::GameObject> optionMenu;

    void update() override;
    static void reflect(engine::ClassBuilder<clickPrivacyOption>& c);
};

/// Opens the second privacy-policy page (end-tap).
class clickMoreInfo : public engine::Component {
public:
    void update() override;
    static void reflect(engine::ClassBuilder<clickMoreInfo>& c);
};

/// The bear-trap decoration (begin-tap): snaps shut once; later touches do nothing.
class clickBeartrapMenu : public engine::Component {
public:
    bool beartrapOK = false;
    engine::Ref<engine::GameObject> beartrapClose;
    engine::Ref<engine::GameObject> beartrapOpen;
    engine::Ref<engine::GameObject> ljudHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<clickBeartrapMenu>& c);
};

} // namespace frontend
