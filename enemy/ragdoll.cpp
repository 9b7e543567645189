/*
 * Runs what happens after a knock-out as two timed sequences and one per-frame fade. spawnRagdoll
 * waits, puts its template where it lies and destroys itself. On the plain ragdoll, RagdollFade
 * keeps ragdollFade as its switch: scene data, its sequence or the player's death can turn it on.
 * From then on timerCount runs down, and at its end the respawn clock on hagwenRestart starts and
 * the object goes. adForceToBody and ragdollFallSound work alone, one at start, the other on
 * trigger contacts.
 */
#include "enemy/ragdoll.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/hagwenRestart.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"

namespace enemy {

namespace {
// The force ragdoll lies this long before the plain one takes its place.
constexpr float kSwapAfter = 5;
// The push of the shotgun: newtons per metre from the player.
constexpr float kPush = 500;
// The fade waits this long on extreme, whatever the ragdoll says.
constexpr float kExtremeFadeStart = 15;
// Alpha lost per second while fading.
constexpr float kFadeRate = 0.2f;
constexpr std::string_view kFadeShader = "transparentVertexLit";
constexpr int kExtreme = 3;
} // namespace

// ---------------------------------------------------------------- spawnRagdoll

void spawnRagdoll::reflect(engine::ClassBuilder<spawnRagdoll>& c) { ENGINE_FIELDS(c, hagwenRagdoll); }

void spawnRagdoll::start() { startSequence(swap(), "spawnRagdoll.swap"); }

engine::Sequence spawnRagdoll::swap() {
    co_await engine::wait(kSwapAfter);
    // The new ragdoll takes its position and rotation from this object, so it must be made before
    // the destroy below. The destroy also follows when the template is missing.
    engine::GameObject& me = gameObject();
    if (!world().instantiate(hagwenRagdoll, me.position(), me.rotation()))
        engine::logError(className(), " on ", me.path(), ": no template \"", hagwenRagdoll, "\"");
    world().destroy(me);
}

// ---------------------------------------------------------------- adForceToBody

void adForceToBody::reflect(engine::ClassBuilder<adForceToBody>& c) { ENGINE_FIELDS(c, player, hagwenShoot); }

void adForceToBody::start() {
    player.reset(world().find(core::objects::Player));
    engine::GameObject* p = core::need(*this, player);
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (!body) engine::logErrorOnce(className(), " on ", gameObject().path(), ": no Rigidbody");
    if (!p || !body) return;
    // The offset is not normalised, so the push grows with distance: a body 2 m away gets 1000 N,
    // one 4 m away 2000 N.
    body->addForce((gameObject().position() - p->position()) * kPush);
}

// ---------------------------------------------------------------- ragdollFallSound

void ragdollFallSound::reflect(engine::ClassBuilder<ragdollFallSound>& c) { ENGINE_FIELDS(c, ObjectLjud); }

void ragdollFallSound::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Golv)) return;
    auto* s = gameObject().getComponent<engine::AudioSource>();
    if (!s) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no AudioSource");
        return;
    }
    s->playOneShot(ObjectLjud);
}

// ---------------------------------------------------------------- RagdollFade

void RagdollFade::reflect(engine::ClassBuilder<RagdollFade>& c) {
    ENGINE_FIELDS(c, gameController, ragdollFade, shader1, shader2, rend, ragdollTexture, Hair, leg1Texture,
                  leg2Texture, Eyes, Tand, Bat, fadeStartTime, timerCount, checkFadeEarly);
}

void RagdollFade::start() {
    gameController.reset(world().find(core::objects::GameController));
    shader2 = engine::Shader::find(kFadeShader);
    startSequence(waitForFade(), "RagdollFade.waitForFade");
}

engine::Sequence RagdollFade::waitForFade() {
    // Read before the wait, so a difficulty changed meanwhile does not alter this ragdoll's delay.
    const bool extreme = core::prefs::readInt(world(), core::prefs::DiffData) == kExtreme;
    co_await engine::wait(extreme ? kExtremeFadeStart : fadeStartTime);
    ragdollFade = true;
}

void RagdollFade::update() {
    auto* restart = core::on<days::hagwenRestart>(*this, gameController);
    // The player's death starts the fade without waiting for the sequence.
    if (restart && restart->playerFallDead) ragdollFade = true;
    if (ragdollFade) {
        const float dt = world().time.deltaTime;
        // Falls only while fading, so the wait does not use it up. At the default of 5 s and 0.2
        // alpha per second an opaque part loses 5 * 0.2 = 1 and is gone just as the time ends;
        // change one value and the other has to follow.
        timerCount -= dt;
        for (auto* part : {&Bat, &Eyes, &Tand, &leg1Texture, &leg2Texture}) core::show(*this, *part, false);
        if (auto* r = core::need(*this, rend); r && shader2) r->material().shader = shader2;
        for (auto* part : {&ragdollTexture, &Hair}) {
            engine::GameObject* o = core::need(*this, *part);
            auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
            if (r) r->material().color.a -= kFadeRate * dt;
        }
    }
    if (timerCount < 0) {
        ragdollFade = false;
        // Set before this object goes, as the ragdoll is what hands over to the respawn.
        if (restart) restart->startTimer = true;
        world().destroy(gameObject());
    }
}

} // namespace enemy
