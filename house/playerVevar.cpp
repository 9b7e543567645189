/*
 * Runs the well's crank from ray to rope. The button component turns touches into the crank's hold
 * flag; the crank component casts a ray each frame and, while the flag is set and the ray meets
 * the handle, turns handle and winch, moves the rope and raises the sound component's flag. The
 * sound component polls that flag and starts or stops its source. When the rope's end enters the
 * stop trigger, a done flag ends the crank's updates for good.
 */
#include "house/playerVevar.h"

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"

namespace house {

namespace {
constexpr std::string_view kCrank = "brunnsvev";
constexpr std::string_view kRopeEnd = "stoprope";

// The turn is multiplied on the right, so it is about the object's own z axis as it now stands,
// not the parent's.
void turnAboutOwnZ(engine::GameObject& o, float degrees) {
    o.setLocalRotation(o.localRotation() * engine::Quat(glm::angleAxis(glm::radians(degrees), engine::Vec3{0, 0, 1})));
}
} // namespace

// ---------------------------------------------------------------- the crank
void playerVevar::reflect(engine::ClassBuilder<playerVevar>& c) {
    ENGINE_FIELDS(c, layerMask, playerHoldButton, brunnsVevButton, doorRay, playerTaken, playSound, rope, winch,
                  noMoreVev, vevInPlace, brunnsLjud);
}

// 256 is bit 8 alone; inverted, it is every bit except 8. The value is flipped in place, so a
// second run would bring back 256 and the ray would meet layer 8 only.
void playerVevar::start() { layerMask = ~layerMask; }

// Puts button, hold flag and sound back to idle together. It runs on every frame without a usable
// target, so it has to be harmless when repeated.
void playerVevar::release() {
    core::show(*this, brunnsVevButton, false);
    playerHoldButton = false;
    if (auto* sound = core::need(*this, brunnsLjud)) sound->PlayerVevar = false;
}

void playerVevar::update() {
    // Once noMoreVev is set this returns before release can run, which is why stopRopeTrigger
    // clears the hold, the button and the sound itself.
    if (!vevInPlace || noMoreVev) return;
    engine::RaycastHit hit;
    bool got = false;
    // With playerTaken set, `got` stays false and the frame falls through to release, so a crank
    // in use is let go.
    if (!playerTaken) {
        if (engine::GameObject* eye = core::need(*this, doorRay))
            got = engine::physics(world()).raycast(eye->position(), eye->forward(), hit, kCrankReach,
                                                   uint32_t(layerMask)) &&
                  hit.gameObject;
    }
    if (got && hit.gameObject->compareTag(kCrank)) {
        core::show(*this, brunnsVevButton, true);
        // The button stays visible here: the player has to see it before a hold can begin.
        if (!playerHoldButton) return;
        // At 60 frames a second this makes 150 degrees per second, at 30 it makes 75. The rope
        // below is scaled by deltaTime and covers half a metre per second at either rate.
        turnAboutOwnZ(*hit.gameObject, kCrankDegreesPerFrame);
        if (engine::GameObject* w = core::need(*this, winch)) turnAboutOwnZ(*w, kCrankDegreesPerFrame);
        if (engine::GameObject* r = core::need(*this, rope))
            r->translate(-r->forward() * (kRopeSpeed * world().time.deltaTime));
        if (auto* sound = core::need(*this, brunnsLjud)) sound->PlayerVevar = true;
        return;
    }
    // Looking at something else that is tagged keeps the hold; gravel, bare walls or nothing drop it.
    if (got && !hit.gameObject->compareTag(core::tags::Grus) && !hit.gameObject->compareTag(core::tags::Untagged))
        return;
    release();
}

// ---------------------------------------------------------------- the button
void vevaBrunnsVev::reflect(engine::ClassBuilder<vevaBrunnsVev>& c) {
    ENGINE_FIELDS(c, brunnsVevScriptHolder, brunnsLjud);
}

void vevaBrunnsVev::update() {
    auto* own = gameObject().getComponent<engine::ScreenTexture>();
    if (!own) {
        engine::logErrorOnce("vevaBrunnsVev on ", gameObject().path(), ": the object has no ScreenTexture");
        return;
    }
    for (const engine::Touch& t : world().input.touches()) {
        // Touches are handled in list order and each may write the hold flag, so with two fingers
        // on the button the later one in the list decides.
        if (!own->hitTest(t.position)) continue;
        if (t.phase == engine::TouchPhase::Stationary) {
            if (auto* crank = core::need(*this, brunnsVevScriptHolder)) crank->playerHoldButton = true;
        } else if (t.phase == engine::TouchPhase::Ended) {
            if (auto* crank = core::need(*this, brunnsVevScriptHolder)) crank->playerHoldButton = false;
            // The sound flag is lowered here as well, because playerVevar::update returns without
            // touching it when the ray is on the crank and nothing is held.
            if (auto* sound = core::need(*this, brunnsLjud)) sound->PlayerVevar = false;
        }
    }
}

// ---------------------------------------------------------------- the sound
void vevarBrunnLjud::reflect(engine::ClassBuilder<vevarBrunnLjud>& c) {
    ENGINE_FIELDS(c, audioSource, vevLjud, PlayerVevar, soundPlaying);
    ENGINE_OPS(c, vevar, vevarInte);
}

void vevarBrunnLjud::start() { audioSource.reset(gameObject().getComponent<engine::AudioSource>()); }

engine::AudioSource* vevarBrunnLjud::source() { return core::need(*this, audioSource); }

void vevarBrunnLjud::update() {
    // soundPlaying makes this fire once per rise of the flag; without it the clip would restart
    // every frame. It is set before the source is fetched, so a missing source is not tried again
    // until the flag has dropped.
    if (PlayerVevar && !soundPlaying) {
        soundPlaying = true;
        if (auto* src = source()) {
            src->clip = vevLjud;
            src->play();
        }
    } else if (!PlayerVevar) {
        if (auto* src = source()) src->stop();
        soundPlaying = false;
    }
}

void vevarBrunnLjud::vevar() {
    if (PlayerVevar) return;
    PlayerVevar = true;
    if (auto* src = source()) {
        src->clip = vevLjud;
        src->play();
    }
}

void vevarBrunnLjud::vevarInte() {
    if (!PlayerVevar) return;
    PlayerVevar = false;
    if (auto* src = source()) src->stop();
}

// ---------------------------------------------------------------- the rope stop
void stopRopeTrigger::reflect(engine::ClassBuilder<stopRopeTrigger>& c) {
    ENGINE_FIELDS(c, vevaHolder, vev, vevButton, brunnsLjud);
}

// Each reference is fetched on its own, so one that is unset does not keep the others from being
// shut down.
void stopRopeTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(kRopeEnd)) return;
    if (auto* crank = core::need(*this, vevaHolder)) {
        crank->noMoreVev = true;
        crank->playerHoldButton = false;
    }
    if (engine::GameObject* handle = core::need(*this, vev)) handle->setTag(std::string(core::tags::Untagged));
    core::show(*this, vevButton, false);
    if (auto* sound = core::need(*this, brunnsLjud)) sound->PlayerVevar = false;
}

} // namespace house
