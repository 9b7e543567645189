/*
 * Fades the background music out during a hunt and back in afterwards. The play and stop block
 * runs before the fade, so a change the fade makes to playMusic reaches the source on the next
 * update.
 */
#include "house/fadeMusic.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "house/play.h"

namespace house {

void fadeMusic::reflect(engine::ClassBuilder<fadeMusic>& c) {
    ENGINE_FIELDS(c, Music, BookMusic, volume, fading, playMusic, musicOn, momHunting, stopFade);
}

void fadeMusic::update() {
    engine::AudioSource* source = ownSource(*this);
    if (!source) return;
    if (playMusic && !musicOn) {
        musicOn = true;
        source->play();
    } else if (!playMusic && musicOn) {
        musicOn = false;
        source->stop();
    }
    const float step = kMusicFadeSpeed * world().time.deltaTime;
    // From 0.3 at 0.2 per second the fall takes 1.5 seconds; stopFade then holds the silence until
    // momHunting clears.
    if (momHunting) {
        if (stopFade) return;
        source->setVolume(source->volume() - step);
        if (source->volume() <= 0) {
            stopFade = true;
            source->setVolume(0);
            playMusic = false;
        }
    } else if (stopFade) {
        playMusic = true;
        source->setVolume(source->volume() + step);
        if (source->volume() > kMusicLevel) {
            stopFade = false;
            source->setVolume(kMusicLevel);
        }
    }
}

} // namespace house
