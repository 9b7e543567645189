/*
 * Plays the menu's sounds along two routes: click finds a ButtonClicks on the holder, which plays
 * at its own position, while menuClick finds a soundEffectsMenu, which needs an AudioSource beside
 * it.
 */
#include "frontend/menuSounds.h"

#include "core/checked.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace frontend {

void ButtonClicks::clickButton() {
    engine::AudioSource::playClipAtPoint(world(), buttonclick, gameObject().position());
}

void ButtonClicks::beartrap() { engine::AudioSource::playClipAtPoint(world(), bearTrap, gameObject().position()); }

void ButtonClicks::reflect(engine::ClassBuilder<ButtonClicks>& c) {
    ENGINE_FIELDS(c, buttonclick, bearTrap);
    ENGINE_OPS(c, clickButton, beartrap);
}

void soundEffectsMenu::start() {
    // These three settings belong to the world, not to this object, so starting it overrides
    // whatever was set before for everything in that world.
    world().time.timeScale = 1;
    engine::AudioListener::setPaused(world(), false);
    engine::AudioListener::setVolume(world(), 1);
}

void soundEffectsMenu::buttonClick() {
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(knappLjud);
    else engine::logErrorOnce("soundEffectsMenu on ", gameObject().path(), ": the object has no AudioSource");
}

void soundEffectsMenu::reflect(engine::ClassBuilder<soundEffectsMenu>& c) {
    ENGINE_FIELDS(c, knappLjud);
    ENGINE_OPS(c, buttonClick);
}

void click(const engine::Component& self, const engine::Ref<engine::GameObject>& holder) {
    // A null result only skips the sound; the calling button's action goes on.
    if (ButtonClicks* b = core::on<ButtonClicks>(self, holder)) b->clickButton();
}

void menuClick(const engine::Component& self, const engine::Ref<engine::GameObject>& holder) {
    if (soundEffectsMenu* s = core::on<soundEffectsMenu>(self, holder)) s->buttonClick();
}

} // namespace frontend
