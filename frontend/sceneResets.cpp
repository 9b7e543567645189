/*
 * Writes fixed values into the world's time scale and the audio listener, so a repeated run sets
 * the same values again. Two components do it when they start, the third when a scene load reports
 * build index 0.
 */
#include "frontend/sceneResets.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace frontend {

void backToMenu::start() {
    world().time.timeScale = 1;
    engine::AudioListener::setVolume(world(), 1);
}

// There are no fields or operations to list, so the builder goes unused.
void backToMenu::reflect(engine::ClassBuilder<backToMenu>&) {}

void LoadVideos::start() {
    engine::AudioListener::setVolume(world(), 1);
    engine::AudioListener::setPaused(world(), false);
}

void LoadVideos::reflect(engine::ClassBuilder<LoadVideos>&) {}

void PlayVideoAds::onSceneLoaded(int buildIndex) {
    // Only while enabled: a switched-off one has left the scene-loaded event.
    if (!isActiveAndEnabled() || buildIndex != 0) return;
    world().time.timeScale = 1;
    engine::AudioListener::setVolume(world(), 1);
    engine::AudioListener::setPaused(world(), false);
}

void PlayVideoAds::reflect(engine::ClassBuilder<PlayVideoAds>&) {}

} // namespace frontend
