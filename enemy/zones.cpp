/*
 * Turns trigger contacts into flags and timers on EnemyAIHagwen. Both zones first sort the
 * collider into player or enemy and then write to the enemy component, so they hold no behaviour
 * of their own; the cage door also remembers earlier visits.
 */
#include "enemy/zones.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/core/reflection.h"
#include "engine/physics/colliders.h"
#include "enemy/EnemyAIHagwen.h"
#include "house/camLampBlink.h"

namespace enemy {

namespace {

/// She counts by her body: her own trigger volumes (reach and sight) are larger than she is
/// and would put her in a room she only stands next to.
bool isHer(const engine::Collider& c) { return !c.isTrigger && c.gameObject().compareTag(core::tags::Hagwen); }
// Unlike isHer, this also accepts trigger colliders that carry the player's tag.
bool isPlayer(const engine::Collider& c) { return c.gameObject().compareTag(core::tags::Player); }

} // namespace

void BastuTrigger::reflect(engine::ClassBuilder<BastuTrigger>& c) { ENGINE_FIELDS(c, hagwen); }

void BastuTrigger::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) {
        if (auto* e = core::need(*this, hagwen)) e->playerHiding = true;
    } else if (isHer(other)) {
        if (auto* e = core::need(*this, hagwen)) e->hagwenInBastu = true;
    }
}

void BastuTrigger::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other)) {
        if (auto* e = core::need(*this, hagwen)) e->playerHiding = false;
    } else if (isHer(other)) {
        if (auto* e = core::need(*this, hagwen)) {
            // While bastuBomNere is set she still counts as inside after leaving the zone; both
            // timers are set either way.
            if (!e->bastuBomNere) e->hagwenInBastu = false;
            e->bastuTimer = 15;
            e->bastuDoorTimer = 20;
        }
    }
}

void hagwenClosePrisondoor::reflect(engine::ClassBuilder<hagwenClosePrisondoor>& c) {
    ENGINE_FIELDS(c, hagwen, noiceObjects, camSound, firstTime, playerEscaped, doorClosed, prisonDoor, hagwenEyes,
                  planka1, planka2, planka3);
}

void hagwenClosePrisondoor::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) {
        if (auto* e = core::need(*this, hagwen)) {
            e->playerInPrison = false;
            e->playerHiding = false;
        }
        // Set even when the enemy reference is missing, and never cleared here, so her later
        // entries end at the check below.
        playerEscaped = true;
        return;
    }
    if (!isHer(other) || playerEscaped) return;
    EnemyAIHagwen* e = core::need(*this, hagwen);
    // Returns before firstTime is touched: an entry while she sees the player does not use up the
    // first arrival.
    if (!e || e->seePlayer) return;
    // Her first counted entry sets prisondoorClosed to true, each later one sets it to false.
    if (firstTime) {
        e->prisondoorClosed = false;
        return;
    }
    firstTime = true;
    e->prisondoorClosed = true;
    e->hagwenHearObject = false;
    e->startTimerSearch = true;
    e->timerSearch = 4;
    core::show(*this, noiceObjects, false);
    if (auto* blink = core::need(*this, camSound)) blink->soundOff = true;
}

void hagwenClosePrisondoor::onTriggerStay(engine::Collider& other) {
    if (!isHer(other)) return;
    if (auto* e = core::need(*this, hagwen))
        if (e->seePlayer && doorClosed) doorClosed = false;
}

} // namespace enemy
