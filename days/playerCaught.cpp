#include "days/playerCaught.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace days {

void playerCaught::reflect(engine::ClassBuilder<playerCaught>& c) {
    ENGINE_FIELDS(c, hagwenTakePlayer, stopFOV, startFOV, soundPlaying);
}

engine::Sequence playerCaught::faceHagwen() {
    engine::logInfo("playerCaught.faceHagwen: the capture sequence is not built yet");
    co_return;
}

engine::Sequence playerCaught::fallingDead() {
    engine::logInfo("playerCaught.fallingDead: the fall-death sequence is not built yet");
    co_return;
}

} // namespace days
