/*
 * Moves the player through the window by swapping the rig for a camera clip and bringing the rig
 * back on the other side after a fixed delay. jumpOut and jumpIn do the immediate part and start
 * `reappear`, which waits and then undoes the swap. The zone components at the end take no part in
 * the climb; they just set flags on the door ray that say which direction is open.
 */
#include "house/PlayerWindowController.h"

#include "core/checked.h"
#include "core/names.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/reflection.h"
#include "engine/physics/colliders.h"
#include "house/backgroundSound.h"
#include "house/openDoors.h"
#include "house/play.h"

namespace house {

void PlayerWindowController::reflect(engine::ClassBuilder<PlayerWindowController>& c) {
    ENGINE_FIELDS(c, player, hagwen, window, camIndoor, camOutdoor, PlayerOutPos, PlayerInPos, crouchButton,
                  holeCollider, SoundOut, SoundIn);
    ENGINE_OPS(c, jumpOut, jumpIn);
}

void PlayerWindowController::loseSight() {
    if (auto* enemy = core::need(*this, hagwen)) enemy->seePlayer = false;
}

// Chooses which of the bed's two flags to raise and never lowers the other one.
void PlayerWindowController::fade(const engine::Ref<backgroundSound>& bed, bool up) {
    if (auto* s = core::need(*this, bed)) (up ? s->fadeUp : s->fadeDown) = true;
}

void PlayerWindowController::jumpOut() {
    loseSight();
    core::show(*this, player, false);
    core::show(*this, camIndoor, true);
    core::show(*this, holeCollider, true);
    playClip(*this, window, "WindowOpenClose");
    playClip(*this, camIndoor, "CamInToOut");
    fade(SoundOut, false);
    fade(SoundIn, true);
    // The sequence outlives this call and keeps its reference parameters as references, so the
    // position and camera passed must be fields, not locals. The angles are passed by value.
    startSequence(reappear(kJumpOutSeconds, PlayerOutPos, {0, -180, 0}, camIndoor), "jumpOut");
}

void PlayerWindowController::jumpIn() {
    loseSight();
    core::show(*this, player, false);
    core::show(*this, camOutdoor, true);
    core::show(*this, holeCollider, true);
    playClip(*this, window, "WindowOpenClose");
    playClip(*this, camOutdoor, "CamOutToIn");
    fade(SoundIn, false);
    fade(SoundOut, true);
    startSequence(reappear(kJumpInSeconds, PlayerInPos, {0, 0, 0}, camOutdoor), "jumpIn");
}

engine::Sequence PlayerWindowController::reappear(float seconds, const engine::Ref<engine::GameObject>& at,
                                                  engine::Vec3 euler,
                                                  const engine::Ref<engine::GameObject>& camera) {
    co_await engine::wait(seconds);
    if (engine::GameObject* rig = core::need(*this, player)) {
        // The rig is moved and turned while still off, so it never shows at its old place. If the
        // target is missing, it is still turned and switched on where it stood, which gives the
        // player back his controls.
        if (engine::GameObject* place = core::need(*this, at)) rig->setPosition(place->position());
        rig->setLocalEulerAngles(euler);
        rig->setActive(true);
    }
    core::show(*this, camera, false);
    core::show(*this, crouchButton, true);
    core::show(*this, holeCollider, false);
}

// ---------------------------------------------------------------- the zones
namespace {
// `flag` is a pointer to a member of openDoors, which lets both zones share one tag check and one
// null check while each writes its own flag. Leaving one zone therefore cannot clear the other's
// permission.
void setZoneFlag(const engine::Component& zone, const engine::Ref<openDoors>& ray, engine::Collider& other,
                 bool openDoors::*flag, bool value) {
    if (!other.gameObject().compareTag(core::tags::Player)) return;
    if (auto* r = core::need(zone, ray)) r->*flag = value;
}
} // namespace

void CanJumpIn::reflect(engine::ClassBuilder<CanJumpIn>& c) { ENGINE_FIELDS(c, player); }
void CanJumpOut::reflect(engine::ClassBuilder<CanJumpOut>& c) { ENGINE_FIELDS(c, player); }

void CanJumpIn::onTriggerEnter(engine::Collider& o) { setZoneFlag(*this, player, o, &openDoors::canJumpIn, true); }
void CanJumpIn::onTriggerExit(engine::Collider& o) { setZoneFlag(*this, player, o, &openDoors::canJumpIn, false); }
void CanJumpOut::onTriggerEnter(engine::Collider& o) { setZoneFlag(*this, player, o, &openDoors::canJumpOut, true); }
void CanJumpOut::onTriggerExit(engine::Collider& o) { setZoneFlag(*this, player, o, &openDoors::canJumpOut, false); }

} // namespace house
