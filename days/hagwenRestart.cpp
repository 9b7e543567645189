/*
 * Brings the enemy back after a delay that depends on the difficulty. Once startTimer is set,
 * update counts timerCount down, moves her to a random one of four start points, and has noArrow
 * clear her state and set her moving again.
 */
#include "days/hagwenRestart.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"

namespace days {

namespace {
// Her sauna clocks after a respawn: the heat she survives, and the time the barred door holds.
constexpr float kBastuTimer = 15;
constexpr float kBastuDoorTimer = 20;
} // namespace

void hagwenRestart::reflect(engine::ClassBuilder<hagwenRestart>& c) {
    ENGINE_FIELDS(c, Hagwen, HagwenBody, HagwenStartPos1, HagwenStartPos2, HagwenStartPos3, HagwenStartPos4,
                  timerCount, startTimer, RandomNR, playerFallDead);
    ENGINE_OPS(c, noArrow);
}

// The -1 marks an unknown difficulty; resetDelay then leaves timerCount as it was.
float hagwenRestart::delayFor(int diff) {
    switch (diff) {
    case 0: return 30;
    case 1: return 90;
    case 2:
    case 3: return 0;
    default: return -1;
    }
}

void hagwenRestart::resetDelay() {
    const float d = delayFor(core::prefs::readInt(world(), core::prefs::DiffData));
    if (d >= 0) timerCount = d;
}

void hagwenRestart::start() { resetDelay(); }

void hagwenRestart::update() {
    if (!startTimer) return;
    timerCount -= world().time.deltaTime;
    // The count has to fall below 0: a delay of 0 ends in the first frame with time passing, one
    // of 30 after 30 s. playerFallDead cuts the wait short.
    if (timerCount >= 0 && !playerFallDead) return;

    startTimer = false;
    engine::GameObject* her = core::need(*this, Hagwen);
    // She is off during the move and comes back on even if the start point is missing, then at her
    // old place.
    if (her) her->setActive(false);
    RandomNR = float(world().random.rangeInt(1, 5));
    const engine::Ref<engine::GameObject>* points[] = {&HagwenStartPos1, &HagwenStartPos2, &HagwenStartPos3,
                                                       &HagwenStartPos4};
    // Relies on a draw of 1 to 4: a 3 picks points[2], HagwenStartPos3.
    engine::GameObject* at = core::need(*this, *points[int(RandomNR) - 1]);
    if (her && at) {
        her->setPosition(at->position());
        her->setRotation(at->rotation());
    }
    if (her) her->setActive(true);
    core::show(*this, HagwenBody, true);
    // Cleared along with the refilled delay, so the next respawn waits its full time again.
    playerFallDead = false;
    resetDelay();
    noArrow();
}

// Also offered to scene data, so it can run without a respawn before it.
void hagwenRestart::noArrow() {
    auto* e = core::on<enemy::EnemyAIHagwen>(*this, Hagwen);
    if (!e) return;
    e->hitByArrow = e->hitByGun = e->bastuKilled = e->ragdollSpawn = e->hagwenInBastu = false;
    e->bastuTimer = kBastuTimer;
    e->bastuDoorTimer = kBastuDoorTimer;
    e->bastuTimeOff = false;
    if (!e->playerHaveTeddy) {
        // Left at the knock-out's standstill she would stand at the start point for good.
        e->resumePatrol();
        return;
    }
    // With the teddy carried she takes up the chase at once.
    if (auto* agent = core::live(e->navComponent)) agent->speed = e->hagwensVarSpeed;
    if (auto* clips = core::live(e->animationHolder)) clips->setSpeed(enemy::names::ClipWalk, e->hagwensAnimSpeed);
}

} // namespace days
