/*
 * Runs the house's scares as small, separate components. Most work begins in start or
 * onTriggerEnter, which either act at once or start a timed sequence; MomHead instead waits in
 * update for a flag. Where a change is gradual, the sequence only flips flags and update does the
 * work frame by frame. Scene objects are resolved at the moment of use, and a null result skips
 * that step.
 */
#include "house/apparitions.h"

#include <glm/gtc/quaternion.hpp>

#include "core/checked.h"
#include "core/names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "house/periphery_util.h"
#include "player/soundEffects.h"

namespace house {

namespace {
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kFloorTag = "floor";
constexpr std::string_view kSoundEffects = "SoundEffects";
} // namespace

// ---------------------------------------------------------------- vorthaineAppear

void vorthaineAppear::reflect(engine::ClassBuilder<vorthaineAppear>& c) {
    ENGINE_FIELDS(c, VorthaineAppear, fadeUpDown, fadeSpeed, vorthaineTexture, vorthaineHairTexture,
                  particleSys);
}

void vorthaineAppear::start() {
    startSequence(appear(), "vorthaineAppear.appear");
}

// Steers the fade only through the two flags that update reads. The second fall is never reversed,
// so it lasts the final 3 + 4 s: with fadeSpeed 20 the alpha gains 1.0, loses 0.8, gains 1.0 and
// then loses 1.4 before the object goes.
engine::Sequence vorthaineAppear::appear() {
    VorthaineAppear = true;
    co_await engine::wait(5);
    fadeUpDown = true;
    co_await engine::wait(4);
    fadeUpDown = false;
    co_await engine::wait(5);
    fadeUpDown = true;
    co_await engine::wait(3);
    if (auto* p = core::on<engine::ParticleEmitter>(*this, particleSys)) {
        p->emitting = false;
        p->stop();
    }
    co_await engine::wait(4);
    world().destroy(gameObject());
}

void vorthaineAppear::fade(const engine::Ref<engine::GameObject>& holder, float delta) {
    // The change is relative, so the alpha the material starts with shifts the whole curve.
    if (auto* r = core::on<engine::MeshRenderer>(*this, holder)) r->material().color.a += delta;
}

void vorthaineAppear::update() {
    if (!VorthaineAppear) return;
    const float step = 0.01f * world().time.deltaTime * fadeSpeed;
    const float delta = fadeUpDown ? -step : step;
    fade(vorthaineTexture, delta);
    fade(vorthaineHairTexture, delta);
}

// ---------------------------------------------------------------- deactivateVorthaine

void deactivateVorthaine::reflect(engine::ClassBuilder<deactivateVorthaine>& c) {
    ENGINE_FIELDS(c, vorthaine);
}

void deactivateVorthaine::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kPlayerTag)) return;
    core::show(*this, vorthaine, false);
    // Destroying the volume makes this a one-time trigger.
    world().destroy(gameObject());
}

// ---------------------------------------------------------------- soundEffects2

void soundEffects2::reflect(engine::ClassBuilder<soundEffects2>& c) {
    ENGINE_FIELDS(c, sword, pain, die);
    ENGINE_OPS(c, swordSwing, vorthainePain, vorthaineDie);
}

void soundEffects2::start() {
    if (auto* s = periphery::ownSource(*this)) s->clip = sword;
}

void soundEffects2::playClip(const engine::AudioClipRef& clip) {
    if (auto* s = periphery::ownSource(*this)) {
        // The three sounds share one source, so the clip has to be swapped before play.
        s->clip = clip;
        s->play();
    }
}

void soundEffects2::swordSwing() {
    playClip(sword);
}
void soundEffects2::vorthainePain() {
    playClip(pain);
}
void soundEffects2::vorthaineDie() {
    playClip(die);
}

// ---------------------------------------------------------------- manikinMove

void manikinMove::reflect(engine::ClassBuilder<manikinMove>& c) {
    ENGINE_FIELDS(c, startStopMoving, soundPlayed, player, damping, soundHolder, gameController);
}

void manikinMove::start() {
    player.reset(periphery::findNamed(*this, core::objects::Player));
    soundHolder.reset(periphery::findNamed(*this, kSoundEffects));
    gameController.reset(periphery::findNamed(*this, core::objects::GameController));
}

void manikinMove::update() {
    if (!startStopMoving) return;
    engine::GameObject* p = core::need(*this, player);
    if (!p) return;
    engine::GameObject& self = gameObject();
    engine::Vec3 dir = p->position() - self.position();
    dir.y = 0;
    // With the player straight above or below, the flattened direction has no length and
    // normalising it would divide by zero; the mannequin keeps its rotation for that frame.
    if (glm::length(dir) < 1e-5f) return;
    // Clamped so that a long frame cannot turn past the player: at damping 2 a 0.02 s frame covers
    // 0.04 of the remaining turn, while a 0.6 s frame would give 1.2 and is held at 1.
    const float t = engine::clamp01(world().time.deltaTime * float(damping));
    self.setRotation(glm::slerp(self.rotation(), engine::lookRotation(glm::normalize(dir)), t));
}

void manikinMove::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kPlayerTag)) return;
    startStopMoving = true;
    if (!soundPlayed) {
        // Marked before the lookup, so a missing sound holder is not tried again on a later entry.
        soundPlayed = true;
        if (auto* s = core::on<player::soundEffects>(*this, soundHolder)) s->manakinLook();
    }
    startSequence(lookAfterEntry(), "manikinMove.lookAfterEntry");
}

// Each entry starts its own run of this, and the object goes when the earliest run ends: a second
// entry at 20 s turns the mannequin until 25 s, and it still vanishes at 35 s.
engine::Sequence manikinMove::lookAfterEntry() {
    co_await engine::wait(5);
    startStopMoving = false;
    co_await engine::wait(30);
    world().destroy(gameObject());
}

// ---------------------------------------------------------------- the bats

void TriggerBats::reflect(engine::ClassBuilder<TriggerBats>& c) {
    ENGINE_FIELDS(c, bats, triggerHolder);
}

std::string_view TriggerBats::releasingTag() const {
    return kFloorTag;
}

// Also serves resetFloorTrigger, which changes only the tag that releasingTag returns.
void TriggerBats::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, releasingTag())) return;
    core::show(*this, bats, true);
    if (engine::GameObject* h = core::need(*this, triggerHolder)) world().destroy(*h);
}

void resetFloorTrigger::reflect(engine::ClassBuilder<resetFloorTrigger>& c) {
    auto base = c.template base<TriggerBats>();
    // The fields belong to the base, so they are registered through a builder for TriggerBats; the
    // derived class adds none.
    TriggerBats::reflect(base);
}

std::string_view resetFloorTrigger::releasingTag() const {
    return kPlayerTag;
}

void destroyBats::reflect(engine::ClassBuilder<destroyBats>& c) {
    ENGINE_FIELDS(c, bats, timer);
}

void destroyBats::start() {
    // Replaces whatever timer value came from scene data.
    timer = 2;
}

void destroyBats::update() {
    engine::GameObject* b = core::need(*this, bats);
    if (!b) return;
    if (b->activeSelf()) timer -= world().time.deltaTime;
    // Strictly below zero: with 0.5 s frames the timer stands at exactly 0 after four of them, and
    // the bats go off on the fifth. Refilling it here readies the next showing.
    if (timer < 0) {
        timer = 2;
        b->setActive(false);
    }
}

// ---------------------------------------------------------------- the mother's head

void startMomHead::reflect(engine::ClassBuilder<startMomHead>& c) {
    ENGINE_FIELDS(c, head);
}

void startMomHead::start() {
    startSequence(showHead(), "startMomHead.showHead");
}

engine::Sequence startMomHead::showHead() {
    co_await engine::wait(5);
    core::show(*this, head, true);
}

void selfDestructMomFly::reflect(engine::ClassBuilder<selfDestructMomFly>& c) {
    ENGINE_FIELDS(c, head);
}

void selfDestructMomFly::start() {
    startSequence(removeHead(), "selfDestructMomFly.removeHead");
}

engine::Sequence selfDestructMomFly::removeHead() {
    co_await engine::wait(1);
    // Resolved after the wait, since the head may have been destroyed during that second.
    if (engine::GameObject* h = core::need(*this, head)) world().destroy(*h);
}

void MomHead::reflect(engine::ClassBuilder<MomHead>& c) {
    ENGINE_FIELDS(c, momFaceScare, faceReady, faceNot, ljudHolder);
}

void MomHead::update() {
    if (!faceReady || faceNot) return;
    // Consumed at once, because faceNot is set only 0.1 s later and the updates in between would
    // otherwise each start another flash.
    faceReady = false;
    core::show(*this, momFaceScare, true);
    startSequence(flash(), "MomHead.flash");
}

engine::Sequence MomHead::flash() {
    co_await engine::wait(0.1f);
    core::show(*this, momFaceScare, false);
    faceNot = true;
}

} // namespace house
