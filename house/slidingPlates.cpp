/*
 * Runs a tap-driven puzzle of sliding plates, and a door that opens while a pressure plate is held
 * down. A tap is cast as a ray from the main camera, and the plate it hits takes one step towards
 * a side marked free. Those marks come from the side triggers, which count the plates inside them.
 * The pressure plate only sets a flag on the door and starts its sound; the door moves itself each
 * frame and stops the sound at either end.
 */
#include "house/slidingPlates.h"

#include <algorithm>

#include "core/checked.h"
#include "core/names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "house/play.h"
#include "player/items.h"

namespace house {

namespace {
constexpr std::string_view kPlatta = "platta";
bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag(core::tags::Player); }
bool isPlate(const engine::Collider& other) { return other.gameObject().compareTag(kPlatta); }

// A side trigger writes its plate's flag: taken while a plate is inside, free once the last leaves.
void markSide(const engine::Component& self, const engine::Ref<plattaflyttas>& plate, bool plattaflyttas::*side,
              const engine::Collider& other, int& inside, int change) {
    if (!isPlate(other)) return;
    // A count is needed because two plates can overlap one trigger: entering gives 1 then 2, the
    // first exit leaves 1 and the side stays taken, the second gives 0 and frees it. The floor at
    // 0 absorbs an exit without an enter; at -1 the next enter would reach 0 and mark an occupied
    // side as free.
    inside = std::max(0, inside + change);
    if (auto* p = core::need(self, plate)) p->*side = inside == 0;
}
} // namespace

// ---------------------------------------------------------------- sliding plates
void movePlatta::reflect(engine::ClassBuilder<movePlatta>&) {}

void movePlatta::update() {
    engine::World& w = world();
    for (const engine::Touch& t : w.input.touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        engine::Camera* cam = engine::Camera::main(w);
        if (!cam) {
            engine::logErrorOnce("movePlatta on ", gameObject().path(), ": no main camera");
            // Without a camera no touch can become a ray, so the remaining ones are dropped too.
            return;
        }
        const engine::Ray ray = cam->screenPointToRay(t.position);
        engine::RaycastHit hit;
        if (!engine::physics(w).raycast(ray.origin, ray.direction, hit, kPlateTapReach) || !hit.gameObject) continue;
        if (!hit.gameObject->compareTag(kPlatta)) continue;
        auto* plate = hit.gameObject->getComponent<plattaflyttas>();
        if (!plate) {
            engine::logErrorOnce("movePlatta: ", hit.gameObject->path(), " is tagged platta but has no plattaflyttas");
            continue;
        }
        engine::logInfo("Moving platta");
        plate->MovePlatta();
    }
}

void plattaflyttas::reflect(engine::ClassBuilder<plattaflyttas>& c) {
    ENGINE_FIELDS(c, Upp, H, Ner, V, flyttaPlatta);
    ENGINE_OPS(c, MovePlatta);
}

void plattaflyttas::MovePlatta() {
    const int64_t frame = world().time.frameCount;
    // The free-side flags are updated by trigger callbacks, so a second tap in the same frame
    // could act on flags from before the first step. One step per frame prevents that, even with
    // two fingers on one plate.
    if (movedInFrame_ == frame) return;
    engine::Vec3 step{0};
    // The first free side wins, in the order Upp, H, Ner, V: with both H and V free the plate goes
    // to -x. With none free it returns before the frame is recorded, and no sound plays.
    if (Upp) step.z = -kPlateStep;
    else if (H) step.x = -kPlateStep;
    else if (Ner) step.z = kPlateStep;
    else if (V) step.x = kPlateStep;
    else return;
    movedInFrame_ = frame;
    // The step is added in the parent's space, so the directions follow the parent's rotation and
    // scale.
    gameObject().setLocalPosition(gameObject().localPosition() + step);
    if (flyttaPlatta) engine::AudioSource::playClipAtPoint(world(), flyttaPlatta, gameObject().position());
}

void TriggerU::reflect(engine::ClassBuilder<TriggerU>& c) { ENGINE_FIELDS(c, plattaU); }
// The four side triggers differ only in which flag they pass to markSide, and each keeps its own
// count.
void TriggerU::onTriggerEnter(engine::Collider& o) { markSide(*this, plattaU, &plattaflyttas::Upp, o, inside_, 1); }
void TriggerU::onTriggerExit(engine::Collider& o) { markSide(*this, plattaU, &plattaflyttas::Upp, o, inside_, -1); }
void TriggerH::reflect(engine::ClassBuilder<TriggerH>& c) { ENGINE_FIELDS(c, plattaH); }
void TriggerH::onTriggerEnter(engine::Collider& o) { markSide(*this, plattaH, &plattaflyttas::H, o, inside_, 1); }
void TriggerH::onTriggerExit(engine::Collider& o) { markSide(*this, plattaH, &plattaflyttas::H, o, inside_, -1); }
void TriggerN::reflect(engine::ClassBuilder<TriggerN>& c) { ENGINE_FIELDS(c, plattaN); }
void TriggerN::onTriggerEnter(engine::Collider& o) { markSide(*this, plattaN, &plattaflyttas::Ner, o, inside_, 1); }
void TriggerN::onTriggerExit(engine::Collider& o) { markSide(*this, plattaN, &plattaflyttas::Ner, o, inside_, -1); }
void TriggerV::reflect(engine::ClassBuilder<TriggerV>& c) { ENGINE_FIELDS(c, plattaV); }
void TriggerV::onTriggerEnter(engine::Collider& o) { markSide(*this, plattaV, &plattaflyttas::V, o, inside_, 1); }
void TriggerV::onTriggerExit(engine::Collider& o) { markSide(*this, plattaV, &plattaflyttas::V, o, inside_, -1); }

// ---------------------------------------------------------------- pressure plate
void tryckplatta::reflect(engine::ClassBuilder<tryckplatta>& c) {
    ENGINE_FIELDS(c, slideDoor, ironKlumpOnPlace, bildVit, bildGreen, standOnPlatta, tryckplattaLjud, soundHolder);
}

void tryckplatta::update() {
    // With the iron in place the flag is set again every frame, and both trigger callbacks ignore
    // the player, so stepping off no longer closes the door.
    if (!ironKlumpOnPlace) return;
    if (auto* door = core::need(*this, slideDoor)) door->plattaTryck = true;
}

void tryckplatta::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other) || ironKlumpOnPlace) return;
    if (auto* door = core::need(*this, slideDoor)) door->plattaTryck = true;
    if (auto* parts = core::need(*this, standOnPlatta)) parts->playerStandOnPlatta = true;
    if (tryckplattaLjud) engine::AudioSource::playClipAtPoint(world(), tryckplattaLjud, gameObject().position());
    if (auto* sound = core::need(*this, soundHolder)) sound->StartSound();
}

void tryckplatta::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other) || ironKlumpOnPlace) return;
    if (auto* door = core::need(*this, slideDoor)) door->plattaTryck = false;
    if (auto* parts = core::need(*this, standOnPlatta)) parts->playerStandOnPlatta = false;
    // The door travels back now, so its sound is started again for the return run.
    if (auto* sound = core::need(*this, soundHolder)) sound->StartSound();
}

// ---------------------------------------------------------------- sliding door
void doorSlide::reflect(engine::ClassBuilder<doorSlide>& c) {
    ENGINE_FIELDS(c, plattaTryck, maxH, maxV, slidingDoor, stopsound, startsound);
    ENGINE_OPS(c, StartSound, StopSound);
}

void doorSlide::start() {
    engine::Vec3 p = gameObject().position();
    // Only x is forced to the closed end; y and z stay as placed in the scene.
    p.x = kSlideDoorClosedX;
    gameObject().setPosition(p);
}

void doorSlide::update() {
    const float dt = world().time.deltaTime;
    engine::Vec3 p = gameObject().position();
    // Not clamped: the last frame of a run may carry the door a little past an end.
    if (plattaTryck && !maxH) p.x -= kSlideDoorSpeed * dt;
    if (!plattaTryck && !maxV) p.x += kSlideDoorSpeed * dt;
    gameObject().setPosition(p);
    // Between the ends both else branches run, clearing both end flags and rearming StopSound.
    // Their comparisons are strict, so a door exactly at an end, or past it, keeps that end's flag
    // and does not rearm the stop.
    if (p.x <= kSlideDoorOpenX) {
        maxH = true;
        StopSound();
    } else if (p.x < kSlideDoorClosedX) {
        stopsound = false;
        maxH = false;
    }
    if (p.x >= kSlideDoorClosedX) {
        maxV = true;
        StopSound();
    } else if (p.x > kSlideDoorOpenX) {
        stopsound = false;
        maxV = false;
    }
}

void doorSlide::StartSound() {
    if (auto* src = ownSource(*this)) src->play();
    startsound = true;
}

void doorSlide::StopSound() {
    // update() calls this every frame while the door rests at an end, but the source is stopped
    // only once per arrival. stopsound is cleared again when the door is between the ends.
    if (stopsound) return;
    stopsound = true;
    if (auto* src = ownSource(*this)) src->stop();
}

} // namespace house
