#include "house/fadeMusic.h"

#include "engine/core/reflection.h"

namespace house {

void fadeMusic::reflect(engine::ClassBuilder<fadeMusic>& c) {
    ENGINE_FIELDS(c, Music, BookMusic, volume, fading, playMusic, musicOn, momHunting, stopFade);
}

} // namespace house
