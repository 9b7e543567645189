#include "house/BearTrap.h"

#include "engine/core/reflection.h"

namespace house {

void BearTrap::reflect(engine::ClassBuilder<BearTrap>& c) {
    ENGINE_FIELDS(c, beartrapOn, beartrapShot, Hagwen, spawnObject, joystick, footstepScriptHolder, player, playerHead,
                  HagwenEye, crawlButtonParent, crawlButton, allBedButtons, ObjectLjud, BeartrapOnFloor, timer,
                  timerStart, playerStuck, gameController);
    ENGINE_OPS(c, beartrapDestroyed);
}

} // namespace house
