/*
 * Runs the older menu around the fadeText play button: its fade-in ends by setting buttonReady and
 * showing the help, quit and more-games objects, and only then does a tap lead to the difficulty
 * screen. checkIfEnabled and PressCloseButton set scriptReady from outside, which lets such a tap
 * start the next fade-in. The remaining buttons show and hide objects, or quit, for each touch
 * that ends over them.
 */
#include "frontend/olderMenu.h"

#include "core/checked.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "engine/services/platform.h"
#include "frontend/menuSounds.h"
#include "frontend/menuTouches.h"
#include "frontend/services.h"

namespace frontend {

void fadeText::ownFace(const std::string& texture) {
    // This is the image on the button's own object, the one endTaps tests; the fade works on the
    // text reference instead.
    if (auto* own = gameObject().getComponent<engine::ScreenTexture>()) own->texture = texture;
    else ownTexture(*this); // logs the miss
}

engine::Sequence fadeText::fadeIn(float flash) {
    ownFace(playButton);
    // 0.5 is full brightness for a screen texture; that level itself is never written.
    for (float t = 0; t < 0.5f; t += world().time.deltaTime * fadeTextSpeed) {
        // At speed 1 with frames of 0.125 s the levels are 0, 0.125, 0.25 and 0.375; then t
        // reaches 0.5 and the loop ends.
        if (engine::ScreenTexture* s = core::need(*this, text)) s->setAlpha(t);
        co_await engine::nextFrame();
    }
    // Set after the loop, so taps during the fade-in are ignored, but before the wait below, so a
    // tap during the flash counts.
    buttonReady = true;
    ownFace(buttonEffect);
    core::show(*this, helpButton, true);
    core::show(*this, quitButton, true);
    core::show(*this, moreGamesButton, true);
    co_await engine::wait(flash);
    ownFace(playButton);
}

void fadeText::start() { startSequence(fadeIn(0.05f), "fadeText.fadeIn"); }
void fadeText::StartFade() { startSequence(fadeIn(0.1f), "fadeText.StartFade"); }

void fadeText::update() {
    // Tested once per frame, outside the loop. A second touch ending in the same frame still runs
    // the body, but finds scriptReady cleared and starts no second fade.
    if (!buttonReady) return;
    for (int n = endTaps(*this); n > 0; --n) {
        buttonReady = false;
        menuClick(*this, ljudHolder);
        if (engine::ScreenTexture* s = core::need(*this, text)) s->setAlpha(0);
        core::show(*this, helpButton, false);
        core::show(*this, quitButton, false);
        core::show(*this, moreGamesButton, false);
        core::show(*this, difficultyMenu, true);
        core::show(*this, Menu, false);
        if (scriptReady) {
            // Each fade uses up the flag; checkIfEnabled raises it again in a frame where the menu
            // is active.
            scriptReady = false;
            StartFade();
        }
    }
}

void fadeText::reflect(engine::ClassBuilder<fadeText>& c) {
    ENGINE_FIELDS(c, text, fadeTextSpeed, buttonReady, ljudHolder, difficultyMenu, Menu, helpButton, quitButton,
                  moreGamesButton, buttonEffect, playButton, scriptReady);
    ENGINE_OPS(c, StartFade);
}

void checkIfEnabled::update() {
    engine::GameObject* menu = core::need(*this, Menu);
    // A missing Menu is treated like a hidden one: the play button is not readied.
    if (!menu || !menu->activeInHierarchy()) return;
    if (fadeText* f = core::on<fadeText>(*this, playButton)) f->scriptReady = true;
}

void checkIfEnabled::reflect(engine::ClassBuilder<checkIfEnabled>& c) { ENGINE_FIELDS(c, Menu, playButton); }

void PressCloseButton::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        menuClick(*this, ljudHolder);
        core::show(*this, HelpMenu, false);
        if (fadeText* f = core::on<fadeText>(*this, playButton)) {
            f->buttonReady = false;
            f->scriptReady = true;
        }
        core::show(*this, playButton, true);
    }
}

void PressCloseButton::reflect(engine::ClassBuilder<PressCloseButton>& c) {
    ENGINE_FIELDS(c, HelpMenu, playButton, ljudHolder);
}

void pressHelpButton::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        menuClick(*this, ljudHolder);
        core::show(*this, HelpMenu, true);
        core::show(*this, playButton, false);
        core::show(*this, quitButton, false);
        core::show(*this, helpButton, false);
    }
}

void pressHelpButton::reflect(engine::ClassBuilder<pressHelpButton>& c) {
    ENGINE_FIELDS(c, HelpMenu, playButton, quitButton, helpButton, ljudHolder);
}

void pressBackButtonHelpmenu::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        menuClick(*this, ljudHolder);
        core::show(*this, HelpMenu, false);
        // Unlike PressCloseButton, this leaves the fadeText flags alone.
        core::show(*this, playButton, true);
        core::show(*this, quitButton, true);
        core::show(*this, helpButton, true);
    }
}

void pressBackButtonHelpmenu::reflect(engine::ClassBuilder<pressBackButtonHelpmenu>& c) {
    ENGINE_FIELDS(c, HelpMenu, playButton, quitButton, helpButton, ljudHolder);
}

void QuitApp::update() {
    for (int n = endTaps(*this); n > 0; --n) {
        menuClick(*this, ljudHolder);
        // Without a platform service the tap only makes its click.
        if (engine::Platform* p = platform(*this)) p->quit();
    }
}

void QuitApp::reflect(engine::ClassBuilder<QuitApp>& c) { ENGINE_FIELDS(c, ljudHolder); }

} // namespace frontend
