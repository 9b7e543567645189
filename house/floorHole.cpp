/*
 * Handles the trigger volumes and the button around falling boards and the hole they leave. The
 * player brings down the rotten floor, which opens the hole; the object tagged Hagwen brings down
 * the attic planks, which become loose ones. The hole's volume then reacts to whether the player
 * carries a plank, and the button asks the hand hub to place it. The classes work together through
 * flags and the "plankawalk" tag rather than by calling each other.
 */
#include "house/floorHole.h"

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/screen/screen_elements.h"
#include "house/backgroundSound.h"
#include "house/play.h"
#include "player/FPSControllerNEW.h"
#include "player/pickUp.h"
#include "player/soundEffects.h"

namespace house {

namespace {
// Written by stopHagwen on a fallen plank and searched for by placePlanka before it gives its
// hint.
constexpr std::string_view kLoosePlank = "plankawalk";
bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag(core::tags::Player); }

// Lets physics take the object over; null, logged, when it is gone or has no body.
engine::GameObject* release(const engine::Component& self, const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = core::need(self, ref);
    if (!o) return nullptr;
    auto* body = o->getComponent<engine::Rigidbody>();
    if (!body) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": ", o->path(), " has no Rigidbody");
        return nullptr;
    }
    // A kinematic body ignores gravity and forces, so clearing the flag is what makes the board
    // drop.
    body->setKinematic(false);
    return o;
}
} // namespace

// ---------------------------------------------------------------- the rotten floor
void triggerFallFloor::reflect(engine::ClassBuilder<triggerFallFloor>& c) {
    ENGINE_FIELDS(c, bit1, bit2, bit3, bit4, soundHolder, placePlankTrigger);
}

void triggerFallFloor::onTriggerEnter(engine::Collider& other) {
    // The destroyed() test keeps a second contact, arriving after destroy() was requested, from
    // running the fall again.
    if (!isPlayer(other) || gameObject().destroyed()) return;
    // The result is ignored on purpose: a missing board is logged and the others still fall.
    for (auto* board : {&bit1, &bit2, &bit3, &bit4}) release(*this, *board);
    if (auto* hole = core::need(*this, placePlankTrigger)) hole->holeOpen = true;
    if (auto* fx = core::need(*this, soundHolder)) fx->playerFallFloor();
    world().destroy(gameObject());
}

// ---------------------------------------------------------------- the hole
void placePlanka::reflect(engine::ClassBuilder<placePlanka>& c) {
    ENGINE_FIELDS(c, holdingPlanka, highlightPlanka, holeOpen, startText, PlaceButton, text);
}

// The highlight and the hub's flag follow whether a plank is in hand; true with one.
bool placePlanka::withPlank() {
    // Without a hub this counts as having no plank, so the highlight is hidden and the caller gets
    // false.
    auto* hub = core::need(*this, holdingPlanka);
    const bool plank = hub && hub->haveplanka;
    core::show(*this, highlightPlanka, plank);
    if (hub) hub->plankaHighlighted = plank;
    if (plank) core::show(*this, PlaceButton, true);
    return plank;
}

// The hint is for a player who arrives empty-handed while the hole is open and a loose plank
// exists. Until those conditions hold startText stays false, so a later entry can still give it;
// once set, it blocks repeats.
void placePlanka::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    if (withPlank()) return;
    if (startText || !holeOpen || !world().findWithTag(kLoosePlank)) return;
    startText = true;
    startSequence(hint(), "placePlanka.hint");
}

// Repeating the check while the player stays inside catches a plank picked up or put down without
// leaving the volume.
void placePlanka::onTriggerStay(engine::Collider& other) {
    if (isPlayer(other)) withPlank();
}

void placePlanka::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other)) return;
    core::show(*this, highlightPlanka, false);
    if (auto* hub = core::need(*this, holdingPlanka)) hub->plankaHighlighted = false;
    core::show(*this, PlaceButton, false);
}

// Runs as a sequence across frames, so the waits do not block the trigger callback that started
// it.
engine::Sequence placePlanka::hint() {
    co_await engine::wait(kHoleHintDelay);
    core::show(*this, text, true);
    co_await engine::wait(kHoleHintSeconds);
    core::show(*this, text, false);
}

void placePlankaHole::reflect(engine::ClassBuilder<placePlankaHole>& c) { ENGINE_FIELDS(c, handHolder); }

void placePlankaHole::update() {
    auto* own = gameObject().getComponent<engine::ScreenTexture>();
    if (!own) {
        engine::logErrorOnce("placePlankaHole on ", gameObject().path(), ": the object has no ScreenTexture");
        return;
    }
    // Counts only touches that began over the texture, so a finger held down does not repeat the
    // request.
    if (core::beganTouchesOver(*own) == 0) return;
    if (auto* hub = core::need(*this, handHolder)) hub->placeObject = true;
}

void plankaHitSpot::reflect(engine::ClassBuilder<plankaHitSpot>&) {}

void plankaHitSpot::onTriggerEnter(engine::Collider& other) {
    auto* own = gameObject().getComponent<engine::Collider>();
    if (!own) {
        engine::logErrorOnce("plankaHitSpot on ", gameObject().path(), ": the object has no collider");
        return;
    }
    // Passing false for other colliders restores their collision with this one, while the player's
    // pair is ignored.
    engine::physics(world()).ignoreCollision(*own, other, isPlayer(other));
}

// ---------------------------------------------------------------- the attic planks
void stopHagwen::reflect(engine::ClassBuilder<stopHagwen>& c) { ENGINE_FIELDS(c, planka1, planka2, planka3, taBortPlanka); }

void stopHagwen::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Hagwen) || gameObject().destroyed()) return;
    // Both arrays share one index: planks[i] is the reference to release and names[i] the name
    // looked up for it, so their order must match.
    const engine::Ref<engine::GameObject>* planks[] = {&planka1, &planka2, &planka3};
    constexpr std::string_view names[] = {core::objects::PlankaVind, core::objects::PlankaVind2,
                                          core::objects::PlankaVind3};
    for (size_t i = 0; i < 3; ++i) {
        // The camera trap switches them off when it springs: those stay where they are.
        if (!world().find(names[i])) continue;
        engine::GameObject* plank = release(*this, *planks[i]);
        // A plank that could not be released keeps its tag and makes no sound.
        if (!plank) continue;
        plank->setTag(std::string(kLoosePlank));
        playOnce(*this, taBortPlanka);
    }
    // The trigger is spent after one visit, even when no plank came down.
    world().destroy(gameObject());
}

// ---------------------------------------------------------------- the fall timer
void stratFallTimer::reflect(engine::ClassBuilder<stratFallTimer>& c) { ENGINE_FIELDS(c, player, Sound1, Sound2); }

// Each reference is checked separately, so a missing sound bed does not keep the fall timer from
// starting. The trigger stays in place and sets the same flags on later entries.
void stratFallTimer::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    if (auto* move = core::need(*this, player)) move->fallTimerStarted = true;
    if (auto* bed = core::need(*this, Sound1)) bed->fadeDown = true;
    if (auto* bed = core::need(*this, Sound2)) bed->fadeUp = true;
}

} // namespace house
