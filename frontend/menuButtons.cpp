/*
 * Runs the main menu's buttons: each update reads the frame's touches and answers by showing and
 * hiding objects, playing a sound, opening a link, loading a scene or quitting. Play and quit
 * share one rate-us panel through the static ClickPlayButton::nameofButt: update writes the name
 * when the panel is shown, and rateus5stars and nothanks return at once on the component whose
 * name does not match. For the buttons that use heldRelease, the press flags live in the component
 * and are passed by reference, so an action that must happen once has to clear buttonPressed
 * itself.
 */
#include "frontend/menuButtons.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "engine/services/platform.h"
#include "frontend/DURL.h"
#include "frontend/adPacing.h"
#include "frontend/links.h"
#include "frontend/menuSounds.h"
#include "frontend/menuTouches.h"
#include "frontend/services.h"

namespace frontend {

namespace {

constexpr std::string_view kPlay = "PlayButton";
constexpr std::string_view kQuit = "QuitButton";

/// A link of the configuration; without a DURL there is none (logged once).
std::string configured(const engine::Component& self, std::string DURL::*link) {
    if (!DURL::instance) {
        noteOnce(engine::concat(self.className(), " on ", self.gameObject().path(),
                                ": there is no DURL instance, so there is no link to open"));
        // links::open ignores an empty string without a word, so the note above is the only trace
        // of the lost link.
        return {};
    }
    // The link is a pointer to member, so the one null check above serves whichever address the
    // caller names, such as &DURL::rateUsLink or &DURL::moreGamesLink.
    return DURL::instance->*link;
}

void quit(const engine::Component& self) {
    if (engine::Platform* p = platform(self)) p->quit();
}

} // namespace

// --- play ----------------------------------------------------------------------------------

void ClickPlayButton::update() {
    switch (heldRelease(*this, buttonPressed, buttonsounds)) {
    case Held::Pressed: click(*this, ljudHolder); break;
    case Held::Acts:
        nameofButt = kPlay;
        core::show(*this, RateUsPannel, true);
        break;
    case Held::None: break;
    }
}

void ClickPlayButton::rateus5stars() {
    // The panel's controls reach both components. Without this test, an answer to a panel opened
    // by quit would also send play on to the loading screen.
    if (nameofButt != kPlay) return;
    links::open(*this, configured(*this, &DURL::rateUsLink));
    // The name is unchanged, so the same test in nothanks passes. The menu moves on whether or not
    // a link was opened, since links::open reports nothing back.
    nothanks();
}

void ClickPlayButton::nothanks() {
    if (nameofButt != kPlay) return;
    core::show(*this, RateUsPannel, false);
    // If this stayed set, heldRelease would return Acts in the next frame without a touch and
    // update would show the panel again.
    buttonPressed = false;
    core::show(*this, LoadingScreen, true);
    core::show(*this, allButtons, false);
    core::show(*this, background, false);
    core::show(*this, Optionbackground, true);
}

void ClickPlayButton::reflect(engine::ClassBuilder<ClickPlayButton>& c) {
    ENGINE_FIELDS(c, RateUsPannel, LoadingScreen, allButtons, background, Optionbackground, ljudHolder, buttonPressed,
                  buttonsounds);
    ENGINE_OPS(c, rateus5stars, nothanks);
}

// --- quit ----------------------------------------------------------------------------------

void clickQuitButton::update() {
    switch (heldRelease(*this, buttonPressed, buttonsounds)) {
    case Held::Pressed: click(*this, ljudHolder); break;
    case Held::Acts:
        core::show(*this, RateUsPannel, true);
        ClickPlayButton::nameofButt = kQuit;
        break;
    case Held::None: break;
    }
}

void clickQuitButton::rateus5stars() {
    // The counterpart of play's test: an answer to a panel opened by play must not end the app.
    if (ClickPlayButton::nameofButt != kQuit) return;
    links::open(*this, configured(*this, &DURL::rateUsLink));
    nothanks();
}

void clickQuitButton::nothanks() {
    if (ClickPlayButton::nameofButt != kQuit) return;
    core::show(*this, RateUsPannel, false);
    // quit does nothing when there is no platform service. With both flags cleared first, the
    // panel then does not reopen by itself and the next press clicks again.
    buttonPressed = false;
    buttonsounds = false;
    quit(*this);
}

void clickQuitButton::reflect(engine::ClassBuilder<clickQuitButton>& c) {
    ENGINE_FIELDS(c, RateUsPannel, ljudHolder, buttonPressed, buttonsounds);
    ENGINE_OPS(c, rateus5stars, nothanks);
}

// --- more games ----------------------------------------------------------------------------

void ClickMoregamesButton::update() {
    switch (heldRelease(*this, buttonPressed, buttonsounds)) {
    case Held::Pressed: click(*this, ljudHolder); break;
    case Held::Acts:
        // Cleared as part of the action itself: otherwise each further frame without a touch would
        // return Acts and open the link once more.
        buttonPressed = false;
        buttonsounds = false;
        links::open(*this, configured(*this, &DURL::moreGamesLink));
        break;
    case Held::None: break;
    }
}

void ClickMoregamesButton::reflect(engine::ClassBuilder<ClickMoregamesButton>& c) {
    ENGINE_FIELDS(c, ljudHolder, buttonPressed, buttonsounds);
}

// --- options -------------------------------------------------------------------------------

void ClickOptionButton::update() {
    // Goes through the held-release steps itself instead of calling heldRelease, because the
    // button also moves: heldRelease returns None for a cancelled press just as for an idle frame,
    // which would not tell when to move it back.
    const engine::ScreenTexture* own = ownTexture(*this);
    if (!own) return;
    const engine::Input& input = world().input;
    if (input.touchCount() > 0) {
        // Only the first touch is tested; a second finger on the button counts for nothing while
        // the first is elsewhere.
        if (own->hitTest(input.touch(0).position)) {
            gameObject().setLocalPosition(kPressed);
            buttonPressed = true;
            if (!buttonsounds) {
                buttonsounds = true;
                click(*this, ljudHolder);
            }
        } else {
            // Reached by any first touch off the button, even one that was never on it. It cancels
            // a press and lets the next one click again.
            gameObject().setLocalPosition(kRest);
            buttonPressed = false;
            buttonsounds = false;
        }
        // While a finger is down nothing opens; the steps below run only in frames without
        // touches.
        return;
    }
    if (!buttonPressed) return;
    // The click latch stays: the next press clicks only after a frame with a touch elsewhere.
    gameObject().setLocalPosition(kRest);
    // Cleared so that the screens are switched once per release.
    buttonPressed = false;
    core::show(*this, OptionsMenu, true);
    core::show(*this, MenuButtons, false);
    // Asked for at each opening, so a changed value counts the next time. With a value other than
    // 0 the no-ads button is left as it is, not hidden.
    if (core::prefs::readInt(world(), core::prefs::ADSon) == 0) core::show(*this, noAdsButton, true);
}

void ClickOptionButton::reflect(engine::ClassBuilder<ClickOptionButton>& c) {
    ENGINE_FIELDS(c, OptionsMenu, MenuButtons, noAdsButton, ljudHolder, buttonPressed, buttonsounds);
}

// --- the screens' own buttons --------------------------------------------------------------

void ClickCloseButton::update() {
    for (int n = beginTaps(*this); n > 0; --n) {
        core::show(*this, OptionsMenu, false);
        core::show(*this, MenuButtons, true);
        click(*this, ljudHolder);
    }
}

void ClickCloseButton::reflect(engine::ClassBuilder<ClickCloseButton>& c) {
    ENGINE_FIELDS(c, OptionsMenu, MenuButtons, ljudHolder);
}

void ClickBackButton::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        // menuClick looks for a soundEffectsMenu, so the holder here must carry that component; a
        // ButtonClicks alone would stay silent.
        menuClick(*this, ljudHolder);
        core::show(*this, difficultyMenu, false);
        core::show(*this, Menu, true);
    }
}

void ClickBackButton::reflect(engine::ClassBuilder<ClickBackButton>& c) {
    ENGINE_FIELDS(c, difficultyMenu, Menu, ljudHolder);
}

void ClickContinueButton::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        // The lines below still use this component and its references, so they rely on the current
        // scene's objects outliving this call.
        world().loadScene(core::scenes::Game);
        core::show(*this, LoadingScreen, true);
        click(*this, ljudHolder);
        core::show(*this, button, false);
        // A flag and not a count: two taps ending in one frame ask for the scene twice but leave a
        // single request here.
        iterstitial::activeads = true;
    }
}

void ClickContinueButton::reflect(engine::ClassBuilder<ClickContinueButton>& c) {
    ENGINE_FIELDS(c, LoadingScreen, button, ljudHolder);
}

void ClickContinueButton2::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        core::show(*this, LoadingScreen, true);
        core::show(*this, allButtons, false);
        click(*this, ljudHolder);
    }
}

void ClickContinueButton2::reflect(engine::ClassBuilder<ClickContinueButton2>& c) {
    ENGINE_FIELDS(c, LoadingScreen, allButtons, ljudHolder);
}

void clickRemoveAdsButton::update() {
    for (int n = beginTaps(*this); n > 0; --n) click(*this, ljudHolder);
}

void clickRemoveAdsButton::reflect(engine::ClassBuilder<clickRemoveAdsButton>& c) { ENGINE_FIELDS(c, ljudHolder); }

void clickPrivacyOption::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        core::show(*this, GDPRmenu, true);
        core::show(*this, menuButtons, false);
        core::show(*this, optionMenu, false);
    }
}

void clickPrivacyOption::reflect(engine::ClassBuilder<clickPrivacyOption>& c) {
    ENGINE_FIELDS(c, GDPRmenu, menuButtons, optionMenu);
}

void clickMoreInfo::update() {
    // The address is a built-in constant, so this works without a DURL, yet it still passes the
    // openable test. Two touches ending together open it twice.
    for (int n = endTaps(*this); n > 0; --n) links::open(*this, links::kSecondPrivacyPolicyPage);
}

void clickMoreInfo::reflect(engine::ClassBuilder<clickMoreInfo>&) {}

void clickBeartrapMenu::update() {
    // The flag is tested first, so a shut trap no longer reads touches. Any count above 0 is one
    // snap: two touches beginning together give one sound.
    if (beartrapOK || beginTaps(*this) == 0) return;
    beartrapOK = true;
    core::show(*this, beartrapClose, true);
    // The shared click helper plays the button clip; the trap's clip belongs to the same
    // component, so that is looked up here directly.
    if (ButtonClicks* b = core::on<ButtonClicks>(*this, ljudHolder)) b->beartrap();
    core::show(*this, beartrapOpen, false);
}

void clickBeartrapMenu::reflect(engine::ClassBuilder<clickBeartrapMenu>& c) {
    ENGINE_FIELDS(c, beartrapOK, beartrapClose, beartrapOpen, ljudHolder);
}

} // namespace frontend
