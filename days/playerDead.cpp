#include "days/playerDead.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace days {

void playerDead::reflect(engine::ClassBuilder<playerDead>& c) { ENGINE_FIELDS(c, endSceneRunning); }

// SEAM: the game-over sequences come with their own issue.
engine::Sequence playerDead::startEndScene() {
    engine::logInfo("playerDead.startEndScene: the game-over sequence is not built yet");
    co_return;
}

engine::Sequence playerDead::startEndScene2() {
    engine::logInfo("playerDead.startEndScene2: the game-over sequence is not built yet");
    co_return;
}

} // namespace days
