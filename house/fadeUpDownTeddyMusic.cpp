/*
 * Raises or lowers the chase music each frame from two flags, with playerCaught overriding
 * startFade.
 */
#include "house/fadeUpDownTeddyMusic.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "house/play.h"

namespace house {

void fadeUpDownTeddyMusic::reflect(engine::ClassBuilder<fadeUpDownTeddyMusic>& c) {
    ENGINE_FIELDS(c, playerCaught, startFade, musicOn, startMusic, stopMusic, volume);
}

void fadeUpDownTeddyMusic::update() {
    engine::AudioSource* source = ownSource(*this);
    if (!source) return;
    const float dt = world().time.deltaTime;
    if (playerCaught || !startFade) {
        // Clearing both lets a chase that resumes during the fall climb from the current volume
        // and call play() again.
        musicOn = startMusic = false;
        // The source's clamp stops the fall at exactly 0.
        source->setVolume(source->volume() - (playerCaught ? kCaughtDownSpeed : kChaseDownSpeed) * dt);
        if (source->volume() == 0) {
            startFade = false;
            source->stop();
            playerCaught = false;
        }
        return;
    }
    // From silence the climb at 0.2 per second takes 3.5 seconds.
    if (!musicOn) {
        source->setVolume(source->volume() + kChaseUpSpeed * dt);
        if (source->volume() >= kChaseLevel) {
            musicOn = true;
            source->setVolume(kChaseLevel);
        }
    }
    if (!startMusic) {
        startMusic = true;
        source->play();
    }
}

} // namespace house
