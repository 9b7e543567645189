#include "enemy/zones.h"

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/names.h"
#include "house/camLampBlink.h"

namespace enemy {

namespace {

EnemyAIHagwen* brain(const engine::Component& zone, const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.get();
    auto* e = o ? o->getComponent<EnemyAIHagwen>() : nullptr;
    if (!e) engine::logErrorOnce(zone.className(), " on ", zone.gameObject().path(), ": hagwen has no EnemyAIHagwen");
    return e;
}

/// She counts by her body: her own trigger volumes (reach and sight) are larger than she is
/// and would put her in a room she only stands next to.
bool isHer(const engine::Collider& c) { return !c.isTrigger && c.gameObject().compareTag(names::TagHagwen); }
bool isPlayer(const engine::Collider& c) { return c.gameObject().compareTag(names::TagPlayer); }

} // namespace

void BastuTrigger::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) {
        if (auto* e = brain(*this, hagwen)) e->playerHiding = true;
    } else if (isHer(other)) {
        if (auto* e = brain(*this, hagwen)) e->hagwenInBastu = true;
    }
}

void BastuTrigger::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other)) {
        if (auto* e = brain(*this, hagwen)) e->playerHiding = false;
    } else if (isHer(other)) {
        if (auto* e = brain(*this, hagwen)) {
            if (!e->bastuBomNere) e->hagwenInBastu = false;
            e->bastuTimer = 15;
            e->bastuDoorTimer = 20;
        }
    }
}

void hagwenClosePrisondoor::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) {
        if (auto* e = brain(*this, hagwen)) {
            e->playerInPrison = false;
            e->playerHiding = false;
        }
        playerEscaped = true;
        return;
    }
    if (!isHer(other) || playerEscaped) return;
    EnemyAIHagwen* e = brain(*this, hagwen);
    if (!e || e->seePlayer) return;
    if (firstTime) {
        e->prisondoorClosed = false;
        return;
    }
    firstTime = true;
    e->prisondoorClosed = true;
    e->hagwenHearObject = false;
    e->startTimerSearch = true;
    e->timerSearch = 4;
    if (engine::GameObject* n = noiceObjects.get()) n->setActive(false);
    else engine::logErrorOnce("hagwenClosePrisondoor: noiceObjects is not set");
    engine::GameObject* lamp = camSound.get();
    if (auto* blink = lamp ? lamp->getComponent<house::camLampBlink>() : nullptr) blink->soundOff = true;
    else engine::logErrorOnce("hagwenClosePrisondoor: camSound has no camLampBlink");
}

void hagwenClosePrisondoor::onTriggerStay(engine::Collider& other) {
    if (!isHer(other)) return;
    if (auto* e = brain(*this, hagwen))
        if (e->seePlayer && doorClosed) doorClosed = false;
}

} // namespace enemy
