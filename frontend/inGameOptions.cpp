/*
 * Turns touches lifted over a button's texture into pausing, resuming or leaving the game. Each
 * component polls in its own update and runs its action once per lifted touch. Opening and closing
 * switch the panel and the controls to opposite states and both set the world's time scale;
 * closing and leaving also store the sensitivity. PressOptionButton and CloseOptionButton do the
 * same for another set of controls, without a click or a store.
 */
#include "frontend/inGameOptions.h"

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "frontend/FetchAds.h"
#include "frontend/rewardManager.h"
#include "frontend/saveSensitivityData.h"
#include "house/backgroundSound.h"

namespace frontend {

namespace {

/// Touches lifted over the button's own texture this frame; 0, logged once, without one.
int tapsOn(const engine::Component& self) {
    const auto* own = self.gameObject().getComponent<engine::ScreenTexture>();
    if (!own) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": the object has no ScreenTexture");
        return 0;
    }
    return core::endedTouchesOver(*own);
}

// A holder without a backgroundSound means no click; the caller's other steps go on regardless.
void click(const engine::Component& self, const engine::Ref<engine::GameObject>& soundHolder) {
    if (auto* sound = core::on<house::backgroundSound>(self, soundHolder)) sound->buttonClick();
}

// The kept sensitivity as the look uses it, so leaving stores it even if the slider never moved.
void storeSensitivity(engine::World& world) {
    // The cast drops the fraction, so a value of 7.9 would be stored as 7.
    core::prefs::writeInt(world, core::prefs::SlideData, int(saveSensitivityData::sliderValue(world)));
}

} // namespace

void clickOptionButtonIG::update() {
    // The count is taken once, before the first open() hides objects. Two touches lifted in one
    // frame open twice: the state ends the same, but the click is asked for twice.
    for (int n = tapsOn(*this); n > 0; --n) open();
}

void clickOptionButtonIG::open() {
    // Updates still run at scale 0, which is how the close button can see the tap that ends the
    // pause.
    world().time.timeScale = 0;
    core::show(*this, optionMenu, true);
    core::show(*this, optionButton, false);
    core::show(*this, joystick, false);
    core::show(*this, crouchButton, false);
    core::show(*this, bedButtons, false);
    click(*this, soundHolder);
}

void clickOptionButtonIG::reflect(engine::ClassBuilder<clickOptionButtonIG>& c) {
    ENGINE_FIELDS(c, optionMenu, optionButton, joystick, crouchButton, bedButtons, soundHolder);
    ENGINE_OPS(c, open);
}

void closeOptionMenuIG::update() {
    for (int n = tapsOn(*this); n > 0; --n) close();
}

void closeOptionMenuIG::close() {
    // Sets a plain 1, not the scale that was in force before the panel opened.
    world().time.timeScale = 1;
    core::show(*this, optionMenu, false);
    core::show(*this, optionButton, true);
    core::show(*this, joystick, true);
    core::show(*this, crouchButton, true);
    core::show(*this, bedButtons, true);
    storeSensitivity(world());
    click(*this, soundHolder);
}

void closeOptionMenuIG::reflect(engine::ClassBuilder<closeOptionMenuIG>& c) {
    ENGINE_FIELDS(c, optionMenu, optionButton, joystick, crouchButton, bedButtons, savedValue, soundHolder);
    ENGINE_OPS(c, close);
}

void BackToMenu::update() {
    for (int n = tapsOn(*this); n > 0; --n) leave();
}

void BackToMenu::leave() {
    // A second tap, in this frame or a later one, would start a second return.
    if (buttonClicked) return;
    buttonClicked = true;
    // Done before the return is requested, so the setting is written whatever toMainMenu does with
    // the scene.
    storeSensitivity(world());
    click(*this, soundHolder);
    if (auto* ads = core::on<FetchAds>(*this, gameController)) ads->toMainMenu();
    // The manager is reached through its class-wide instance, which may be null. In that case just
    // the hiding is skipped; the return has already been requested.
    if (rewardManager* rewards = rewardManager::Instance)
        core::show(*rewards, rewards->VideoButton, false);
    else
        engine::logErrorOnce("BackToMenu on ", gameObject().path(),
                             ": there is no rewardManager instance, so the video button stays as it is");
}

void BackToMenu::reflect(engine::ClassBuilder<BackToMenu>& c) {
    ENGINE_FIELDS(c, savedValue, soundHolder, gameController, buttonClicked);
    ENGINE_OPS(c, leave);
}

namespace {
// A template because the two classes share field names but no base class of their own: a field
// renamed in one must be renamed in the other and here. The panel takes the opposite of `on`, so
// false shows it and hides the six controls.
template <class T> void showOlderControls(const T& self, bool on) {
    core::show(self, self.optionMenu, !on);
    core::show(self, self.joystick, on);
    core::show(self, self.joystickRing, on);
    core::show(self, self.mapButton, on);
    core::show(self, self.swordButton, on);
    core::show(self, self.allapapperslappar, on);
    core::show(self, self.pianoCollider, on);
}
} // namespace

void PressOptionButton::update() {
    for (int n = tapsOn(*this); n > 0; --n) press();
}

void PressOptionButton::press() {
    showOlderControls(*this, false);
    world().time.timeScale = 0;
}

void PressOptionButton::reflect(engine::ClassBuilder<PressOptionButton>& c) {
    ENGINE_FIELDS(c, optionMenu, joystick, joystickRing, mapButton, swordButton, allapapperslappar, pianoCollider);
    ENGINE_OPS(c, press);
}

void CloseOptionButton::update() {
    for (int n = tapsOn(*this); n > 0; --n) press();
}

void CloseOptionButton::press() {
    showOlderControls(*this, true);
    world().time.timeScale = 1;
}

void CloseOptionButton::reflect(engine::ClassBuilder<CloseOptionButton>& c) {
    ENGINE_FIELDS(c, optionMenu, joystick, joystickRing, mapButton, swordButton, allapapperslappar, pianoCollider);
    ENGINE_OPS(c, press);
}

} // namespace frontend
