/*
 * Makes props fall, thud or vanish in answer to trigger entries or their own start. The falling
 * props share one helper that turns the body dynamic, and timed removal runs as a sequence that
 * waits and then destroys the object. Tags on the entering collider decide who may set things off.
 */
#include "house/props.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "house/periphery_util.h"

namespace house {

namespace {
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kTerrainTag = "Terrain";
constexpr float kBumperSeconds = 30;
constexpr float kSelfRemoveSeconds = 1.3f;

// Without a Rigidbody the miss is logged and the prop stays where it is; the caller carries on.
void drop(const engine::Component& self) {
    if (engine::Rigidbody* b = periphery::ownBody(self)) b->setKinematic(false);
}
} // namespace

void boxFall::reflect(engine::ClassBuilder<boxFall>& c) {
    ENGINE_FIELDS(c, boxLjud);
}

void boxFall::onTriggerEnter(engine::Collider& other) {
    // There is no latch, so a box that bounces thuds again on each new entry.
    if (periphery::tagged(other, kTerrainTag)) periphery::playOnce(*this, boxLjud);
}

void carbumberTrigger::reflect(engine::ClassBuilder<carbumberTrigger>&) {}

void carbumberTrigger::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kPlayerTag)) return;
    drop(*this);
    // Each touch starts its own countdown and the earliest one wins: touches at 0 and 10 seconds
    // still remove the bumper at 30.
    startSequence(removeLater(), "carbumberTrigger.removeLater");
}

engine::Sequence carbumberTrigger::removeLater() {
    co_await engine::wait(kBumperSeconds);
    world().destroy(gameObject());
}

void destroyInSeconds::reflect(engine::ClassBuilder<destroyInSeconds>&) {}

void destroyInSeconds::start() {
    startSequence(removeSelf(), "destroyInSeconds.removeSelf");
}

engine::Sequence destroyInSeconds::removeSelf() {
    co_await engine::wait(kSelfRemoveSeconds);
    world().destroy(gameObject());
}

void disableKinematic::reflect(engine::ClassBuilder<disableKinematic>& c) {
    ENGINE_FIELDS(c, sound, done);
}

void disableKinematic::onTriggerEnter(engine::Collider& other) {
    if (done || !periphery::tagged(other, kPlayerTag)) return;
    // Latched before the drop, so even a prop lacking a body or a sound reacts just once.
    done = true;
    drop(*this);
    periphery::playOnce(*this, sound);
}

} // namespace house
