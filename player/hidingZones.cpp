/*
 * Turns trigger contacts with the player's collider into flags on the enemy's AI component and
 * into visibility switches for the crouch button and her eye object. An enter handler makes the
 * change and the matching exit handler takes it back; no zone remembers that the player is inside.
 * The zones meet only in the enemy component and the objects they switch, so where two of them
 * write the same flag the last event decides its value.
 */
#include "player/hidingZones.h"

#include "core/checked.h"
#include "core/names.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/core/reflection.h"
#include "engine/physics/colliders.h"

namespace player {

namespace {
bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag(core::tags::Player); }

/// The enemy of `zone`, when `other` is the player (a miss of the enemy is logged).
enemy::EnemyAIHagwen* herFor(const engine::Component& zone, const engine::Ref<enemy::EnemyAIHagwen>& hagwen,
                             const engine::Collider& other) {
    // The tag is tested first, so other colliders passing through never reach the lookup and
    // cannot cause a log entry about a missing enemy.
    return isPlayer(other) ? core::need(zone, hagwen) : nullptr;
}

/// The crawl spaces' flags: in a hole, hiding, and out of her sight on the way in.
void crawl(const engine::Component& zone, const engine::Ref<enemy::EnemyAIHagwen>& hagwen, bool inside) {
    // Both hiding flags follow `inside` in either direction, but sight is only taken away: on
    // leaving, `seePlayer` keeps whatever value it has. A missing enemy skips just the flags, and
    // the callers still switch their objects.
    if (auto* her = core::need(zone, hagwen)) {
        her->playerInHole = inside;
        her->playerHiding = inside;
        if (inside) her->seePlayer = false;
    }
}
} // namespace

void gardeTrigger::reflect(engine::ClassBuilder<gardeTrigger>& c) { ENGINE_FIELDS(c, hagwen); }
void gardeTrigger::onTriggerEnter(engine::Collider& o) {
    if (auto* her = herFor(*this, hagwen, o)) her->playerHiding = true;
}
void gardeTrigger::onTriggerExit(engine::Collider& o) {
    if (auto* her = herFor(*this, hagwen, o)) her->playerHiding = false;
}

void hideTrigger::reflect(engine::ClassBuilder<hideTrigger>& c) { ENGINE_FIELDS(c, hagwen, hagwenEye); }
void hideTrigger::onTriggerEnter(engine::Collider& o) {
    // The assignment runs from right to left, so both flags get the same value. Unlike `crawl`,
    // this leaves `seePlayer` alone.
    if (auto* her = herFor(*this, hagwen, o)) her->playerHiding = her->playerInHole = true;
}
void hideTrigger::onTriggerExit(engine::Collider& o) {
    if (auto* her = herFor(*this, hagwen, o)) her->playerHiding = her->playerInHole = false;
}

void closePrisonDoorSimple::reflect(engine::ClassBuilder<closePrisonDoorSimple>& c) {
    ENGINE_FIELDS(c, hagwen, prisonDoor, doorClosed);
}
void closePrisonDoorSimple::onTriggerEnter(engine::Collider& o) {
    if (auto* her = herFor(*this, hagwen, o)) her->playerHiding = true;
}
void closePrisonDoorSimple::onTriggerExit(engine::Collider& o) {
    if (auto* her = herFor(*this, hagwen, o)) her->playerHiding = false;
}

void crawlHoleTrigger::reflect(engine::ClassBuilder<crawlHoleTrigger>& c) {
    ENGINE_FIELDS(c, hagwen, hagwenEyes, crouchButton);
}
void crawlHoleTrigger::onTriggerEnter(engine::Collider& o) {
    // `crawl` does not look at the collider, so the tag has to be tested before it is called.
    if (!isPlayer(o)) return;
    crawl(*this, hagwen, true);
    core::show(*this, crouchButton, false);
}
void crawlHoleTrigger::onTriggerExit(engine::Collider& o) {
    if (!isPlayer(o)) return;
    crawl(*this, hagwen, false);
    core::show(*this, crouchButton, true);
}

void crawlVentilTrumma::reflect(engine::ClassBuilder<crawlVentilTrumma>& c) {
    ENGINE_FIELDS(c, hagwen, hagwenEyes, crouchButton);
}
void crawlVentilTrumma::onTriggerEnter(engine::Collider& o) {
    if (!isPlayer(o)) return;
    crawl(*this, hagwen, true);
    core::show(*this, hagwenEyes, false);
    core::show(*this, crouchButton, false);
}
// Mirrors the enter handler switch for switch. Anything added there needs its counterpart here, or
// it stays changed after the player has left.
void crawlVentilTrumma::onTriggerExit(engine::Collider& o) {
    if (!isPlayer(o)) return;
    crawl(*this, hagwen, false);
    core::show(*this, hagwenEyes, true);
    core::show(*this, crouchButton, true);
}

void hideCrouchButton::reflect(engine::ClassBuilder<hideCrouchButton>& c) { ENGINE_FIELDS(c, crouchButton); }
void hideCrouchButton::onTriggerEnter(engine::Collider& o) {
    if (isPlayer(o)) core::show(*this, crouchButton, false);
}
void hideCrouchButton::onTriggerExit(engine::Collider& o) {
    if (isPlayer(o)) core::show(*this, crouchButton, true);
}

} // namespace player
