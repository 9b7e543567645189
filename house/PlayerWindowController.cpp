#include "house/PlayerWindowController.h"

#include "enemy/EnemyAIHagwen.h"
#include "engine/physics/colliders.h"
#include "house/backgroundSound.h"
#include "house/doors.h"
#include "house/openDoors.h"
#include "house/util.h"

namespace house {

namespace {
constexpr const char* kWho = "PlayerWindowController";
}

void PlayerWindowController::loseSight() {
    if (auto* enemy = util::on<enemy::EnemyAIHagwen>(hagwen, kWho, "hagwen", "EnemyAIHagwen")) enemy->seePlayer = false;
}

void PlayerWindowController::fade(const engine::Ref<engine::GameObject>& holder, const char* field, bool up) {
    if (auto* s = util::on<backgroundSound>(holder, kWho, field, "backgroundSound")) (up ? s->fadeUp : s->fadeDown) = true;
}

void PlayerWindowController::jumpOut() {
    loseSight();
    util::show(player, false, kWho, "player");
    util::show(camIndoor, true, kWho, "camIndoor");
    util::show(holeCollider, true, kWho, "holeCollider");
    util::playClip(window, "WindowOpenClose", kWho, "window");
    util::playClip(camIndoor, "CamInToOut", kWho, "camIndoor");
    fade(SoundOut, "SoundOut", false);
    fade(SoundIn, "SoundIn", true);
    startSequence(reappear(kJumpOutSeconds, PlayerOutPos, {0, -180, 0}, camIndoor), "jumpOut");
}

void PlayerWindowController::jumpIn() {
    loseSight();
    util::show(player, false, kWho, "player");
    util::show(camOutdoor, true, kWho, "camOutdoor");
    util::show(holeCollider, true, kWho, "holeCollider");
    util::playClip(window, "WindowOpenClose", kWho, "window");
    util::playClip(camOutdoor, "CamOutToIn", kWho, "camOutdoor");
    fade(SoundIn, "SoundIn", false);
    fade(SoundOut, "SoundOut", true);
    startSequence(reappear(kJumpInSeconds, PlayerInPos, {0, 0, 0}, camOutdoor), "jumpIn");
}

engine::Sequence PlayerWindowController::reappear(float seconds, engine::Ref<engine::GameObject> at, engine::Vec3 euler,
                                                  engine::Ref<engine::GameObject> camera) {
    co_await engine::wait(seconds);
    engine::GameObject* rig = util::object(player, kWho, "player");
    if (rig) {
        if (engine::GameObject* place = util::object(at, kWho, "the reappear place")) rig->setPosition(place->position());
        rig->setLocalEulerAngles(euler);
        rig->setActive(true);
    }
    util::show(camera, false, kWho, "the climb camera");
    util::show(crouchButton, true, kWho, "crouchButton");
    util::show(holeCollider, false, kWho, "holeCollider");
}

// ---------------------------------------------------------------- the zones
namespace {
void setZoneFlag(const engine::Ref<engine::GameObject>& holder, engine::Collider& other, bool openDoors::*flag,
                 bool value, const char* who) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (auto* ray = util::on<openDoors>(holder, who, "player", "openDoors")) ray->*flag = value;
}
} // namespace

void CanJumpIn::onTriggerEnter(engine::Collider& other) { setZoneFlag(player, other, &openDoors::canJumpIn, true, "CanJumpIn"); }
void CanJumpIn::onTriggerExit(engine::Collider& other) { setZoneFlag(player, other, &openDoors::canJumpIn, false, "CanJumpIn"); }
void CanJumpOut::onTriggerEnter(engine::Collider& other) { setZoneFlag(player, other, &openDoors::canJumpOut, true, "CanJumpOut"); }
void CanJumpOut::onTriggerExit(engine::Collider& other) { setZoneFlag(player, other, &openDoors::canJumpOut, false, "CanJumpOut"); }

} // namespace house
