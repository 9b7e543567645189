#include "house/fadeUpDownTeddyMusic.h"

#include "engine/core/reflection.h"

namespace house {

void fadeUpDownTeddyMusic::reflect(engine::ClassBuilder<fadeUpDownTeddyMusic>& c) {
    ENGINE_FIELDS(c, playerCaught, startFade, musicOn, startMusic, stopMusic, volume);
}

} // namespace house
