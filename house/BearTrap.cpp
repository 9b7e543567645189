/*
 * Takes a trap from its lifetime countdown through the snap to the release, split over three
 * components that talk through plain flags and one tag. `BearTrap` springs on a trigger contact or
 * on the `beartrapShot` flag, both gated by `beartrapOn`. A catch ends by giving the trap the
 * activated tag, which the ray in `seeBearTrap` looks for. The ray then reports `seeTrap` to
 * `removeBeartrap`, which answers with `destroyTrap`, and the ray fills the shared bar until the
 * trap is destroyed and the controls return.
 */
#include "house/BearTrap.h"

#include <array>
#include <string_view>

#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/EnemyEye.h"
#include "house/noiseMarker.h"
#include "house/play.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

namespace house {

namespace objects = core::objects;
namespace tags = core::tags;
using engine::GameObject;

namespace {

// The items whose fall into a trap springs it.
constexpr std::array<std::string_view, 18> kItemTags{
    "vas",         "vas2",       "hammer",  "hanglockkey", "exitkey", "avbitare", "safekey",
    "weaponkey",   "armborst",   "arrow",   "screwdriver", "plankawalk", "battery", "kugg1",
    "kugg2",       "melon",      "playhousekey", "shotgun",
};

bool isItem(const GameObject& o) {
    for (std::string_view t : kItemTags)
        if (o.compareTag(t)) return true;
    return false;
}

// Held in a trap: low, and still.
constexpr float kHeldHeight = 2.31f;
constexpr engine::Vec3 kHeldHead{0, 0.786f, 0};
// What a shot or an item leaves of the trap's life, seconds.
constexpr float kShotLife = 10;
constexpr float kItemLife = 20;
// Her squared sight range while she is up and he is caught.
constexpr float kCaughtSightRange = 200;
// Freed: the standing height and speeds.
constexpr float kStandingHeight = 2.76f;
constexpr float kFreeForward = 5, kFreeBackward = 4, kFreeSideways = 5;
// The bar fills at this rate while the button is held (full after 2 s) and drains at 1 per second.
constexpr float kFillRate = 0.5f;

} // namespace

// ---------------------------------------------------------------- BearTrap

void BearTrap::reflect(engine::ClassBuilder<BearTrap>& c) {
    ENGINE_FIELDS(c, beartrapOn, beartrapShot, Hagwen, spawnObject, joystick, footstepScriptHolder, player, playerHead,
                  HagwenEye, crawlButtonParent, crawlButton, allBedButtons, ObjectLjud, BeartrapOnFloor, timer,
                  timerStart, playerStuck, gameController);
    ENGINE_OPS(c, beartrapDestroyed);
}

// These two are looked up once, unlike the references in refreshByName. While `timerStart` is
// false the lifetime stands still and the player cannot be caught; the item branch of
// onTriggerEnter does not ask for it.
void BearTrap::start() {
    Hagwen.reset(world().find(objects::HagwenParent));
    gameController.reset(world().find(objects::GameController));
    timerStart = true;
}

// Each pass overwrites the last, so a name that finds nothing empties its reference. catchPlayer
// works with what the latest update left here.
void BearTrap::refreshByName() {
    auto byName = [&](engine::Ref<GameObject>& ref, std::string_view name) { ref.reset(world().find(name)); };
    byName(joystick, objects::JoystickParent);
    byName(footstepScriptHolder, objects::MainCamera);
    byName(player, objects::Player);
    byName(playerHead, objects::CameraShakeAnim);
    byName(HagwenEye, objects::HagwenEyes);
    byName(crawlButtonParent, objects::CrouchButtonParent);
    byName(crawlButton, objects::PlayerHukarSigButton);
    byName(allBedButtons, objects::AllBedButtons);
}

void BearTrap::update() {
    refreshByName();
    // A sprung trap counts down too, which is how the life left by a shot or an item ends. One
    // that holds the player is exempt: his controls come back in seeBearTrap::free, not here.
    if (timerStart && !playerStuck) {
        timer -= world().time.deltaTime;
        // Returning at once keeps a shot flagged in the same frame from snapping a trap that is
        // already being destroyed.
        if (timer < 0) {
            world().destroy(gameObject());
            return;
        }
    }
    if (beartrapShot) {
        beartrapShot = false;
        beartrapDestroyed();
    }
}

void BearTrap::snapBody() {
    // A kinematic body no longer answers to gravity or forces, so the sprung trap stays where it
    // snapped.
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setKinematic(true);
    else engine::logErrorOnce("BearTrap on ", gameObject().path(), ": no Rigidbody");
    playClip(*this, gameObject(), "Beartrap");
    playOnce(*this, ObjectLjud);
}

void BearTrap::alertHer() {
    auto* e = core::on<enemy::EnemyAIHagwen>(*this, Hagwen);
    if (!e) return;
    e->hagwenHearObject = true;
    e->startTimerSearch = false;
    e->HagwenSearching = false;
}

void BearTrap::snap() {
    snapBody();
    if (auto* e = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) e->timerSearch = 0;
    alertHer();
    placeNoiseMarker(*this, spawnObject);
}

void BearTrap::beartrapDestroyed() {
    if (beartrapOn) return;
    beartrapOn = true;
    // The remaining life is replaced, not extended: a trap with 90 s left drops to 10, one with 3
    // s left gains 7.
    timer = kShotLife;
    snap();
}

void BearTrap::onTriggerEnter(engine::Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(tags::Player) && timerStart && !beartrapOn) {
        catchPlayer();
    } else if (isItem(o) && !beartrapOn) {
        beartrapOn = true;
        timer = kItemLife;
        snap();
    }
    // Separate from the chain above, so a trap that has already sprung still sounds when it meets
    // the floor.
    if (o.compareTag(tags::Golv)) playOnce(*this, BeartrapOnFloor);
}

// Each step needs only its own object: a look-up that found nothing skips that step alone, so
// the trap still holds him, shows the overlay and can be taken off.
void BearTrap::catchPlayer() {
    // Both flags go up first: `beartrapOn` shuts out later shots and items, and `playerStuck`
    // halts the countdown in update, so `timer` needs no new value.
    beartrapOn = true;
    playerStuck = true;
    snapBody();
    auto* her = core::on<enemy::EnemyAIHagwen>(*this, Hagwen);
    if (her) her->timerSearch = 0;

    if (auto* steps = core::on<player::Footsteps>(*this, footstepScriptHolder)) steps->stopwalk();
    if (auto* cc = core::on<engine::CharacterController>(*this, player)) cc->height = kHeldHeight;
    if (GameObject* head = core::need(*this, playerHead)) head->setLocalPosition(kHeldHead);

    // The range is a squared distance, so 200 reaches about 14.1 units. If she was hit by an arrow
    // or a gun, her range stays as it was.
    if (her && !her->hitByArrow && !her->hitByGun)
        if (auto* eye = core::on<enemy::EnemyEye>(*this, HagwenEye)) eye->seeRange = kCaughtSightRange;

    if (auto* crawl = core::on<player::playerCrawl>(*this, crawlButton)) crawl->PlayerHukarSig = false;
    if (auto* move = core::on<player::FPSControllerNEW>(*this, player)) {
        move->forwardSpeed = 0;
        move->backwardSpeed = 0;
        move->sidestepSpeed = 0;
    }
    core::show(*this, joystick, false);

    alertHer();
    core::show(*this, crawlButtonParent, false);
    core::show(*this, allBedButtons, false);

    placeNoiseMarker(*this, spawnObject);
    if (auto* overlay = core::on<player::playerInBeartrap>(*this, gameController)) overlay->playerStuck();
    // The new tag is what makes the trap releasable, since seeBearTrap::update compares against
    // it. A trap sprung by an item or a shot does not get it, so no button appears for that one.
    gameObject().setTag(std::string(tags::BearTrapActivated));
}

// ---------------------------------------------------------------- seeBearTrap

void seeBearTrap::reflect(engine::ClassBuilder<seeBearTrap>& c) {
    ENGINE_FIELDS(c, layerMask, button, removeBar, SeeRay, destroyTrap, playerTaken, player, joystick, crawlButton,
                  allBedButtons, removeBeartrapSound);
}

// 256 is bit 8 alone, so the inverted mask is 0xFFFFFEFF once cast for the raycast. Inverting it a
// second time would leave layer 8 as the one layer the ray hits.
void seeBearTrap::start() { layerMask = ~layerMask; }

// With `seeTrap` cleared, removeBeartrap::update empties the bar; with `destroyTrap` cleared, a
// new look at the trap fills nothing until the button reports a hold again.
void seeBearTrap::lookAway() {
    if (engine::ScreenTexture* b = core::need(*this, button)) {
        if (auto* hold = b->gameObject().getComponent<removeBeartrap>()) hold->seeTrap = false;
        b->setEnabled(false);
    }
    destroyTrap = false;
}

void seeBearTrap::free(GameObject& trap) {
    world().destroy(trap);
    if (auto* move = core::on<player::FPSControllerNEW>(*this, player)) {
        // Fixed values, because catchPlayer zeroes the speeds without keeping the old ones.
        move->forwardSpeed = kFreeForward;
        move->backwardSpeed = kFreeBackward;
        move->sidestepSpeed = kFreeSideways;
    }
    core::show(*this, joystick, true);
    core::show(*this, crawlButton, true);
    core::show(*this, allBedButtons, true);
    if (auto* cc = core::on<engine::CharacterController>(*this, player)) cc->height = kStandingHeight;
    lookAway();
    playOnce(*this, removeBeartrapSound);
}

void seeBearTrap::update() {
    if (playerTaken) return;
    GameObject* ray = core::need(*this, SeeRay);
    // The ray is the rig's: with the rig off (hidden, caught) it looks at nothing and changes nothing.
    if (!ray || !ray->activeInHierarchy()) return;
    engine::RaycastHit hit;
    const bool any = engine::physics(world()).raycast(ray->position(), ray->forward(), hit, kReach,
                                                      uint32_t(layerMask)) &&
                     hit.gameObject;
    if (any && hit.gameObject->compareTag(tags::BearTrapActivated)) {
        engine::ScreenTexture* b = core::need(*this, button);
        if (b) {
            b->setEnabled(true);
            if (auto* hold = b->gameObject().getComponent<removeBeartrap>()) hold->seeTrap = true;
            else engine::logErrorOnce("seeBearTrap: the button ", b->gameObject().path(), " has no removeBeartrap");
        }
        if (!destroyTrap) return;
        engine::UIImage* bar = core::need(*this, removeBar);
        if (!bar) return;
        // At 60 frames per second a step is 0.5 / 60, about 0.0083, so some 120 held frames fill
        // the bar. The comparison below is exact and relies on the image stopping its fill at 1.
        bar->setFillAmount(bar->fillAmount() + kFillRate * world().time.deltaTime);
        if (bar->fillAmount() == 1) {
            bar->setFillAmount(0);
            free(*hit.gameObject);
        }
        return;
    }
    // Looking away means the ray meets the floor or nothing within reach. Any other object in its
    // path leaves the button and flags as they are, though the bar gains nothing, as filling
    // happens in the trap branch alone.
    if (!any || hit.gameObject->compareTag(tags::Golv)) lookAway();
}

// ---------------------------------------------------------------- removeBeartrap

void removeBeartrap::reflect(engine::ClassBuilder<removeBeartrap>& c) {
    ENGINE_FIELDS(c, layerMask, removeBar, PressButton, rayHolder, seeTrap, playerTaken);
}

// Keeps two flags in step: `PressButton` stops the drain in this component, `destroyTrap` lets the
// ray fill the bar.
void removeBeartrap::setHeld(bool held) {
    PressButton = held;
    if (auto* ray = core::on<seeBearTrap>(*this, rayHolder)) ray->destroyTrap = held;
}

void removeBeartrap::update() {
    if (playerTaken) return;
    engine::UIImage* bar = core::need(*this, removeBar);
    if (seeTrap) {
        auto* own = gameObject().getComponent<engine::ScreenTexture>();
        if (!own) {
            engine::logErrorOnce("removeBeartrap on ", gameObject().path(), ": the object has no ScreenTexture");
            return;
        }
        // Only a finger resting still on the button presses it, and only lifting it there lets go:
        // one that slides, or lifts elsewhere, leaves the press as it was.
        for (const engine::Touch& t : world().input.touches()) {
            if (!own->hitTest(t.position)) continue;
            if (t.phase == engine::TouchPhase::Stationary) setHeld(true);
            else if (t.phase == engine::TouchPhase::Ended) setHeld(false);
        }
        // A held button skips both the drain and the reset of `destroyTrap` at the end. Without a
        // hold the bar shrinks twice as fast as it fills: half full after 1 s of holding, it is
        // empty 0.5 s after letting go.
        if (PressButton) return;
        if (bar) bar->setFillAmount(bar->fillAmount() - world().time.deltaTime);
    } else if (bar) {
        bar->setFillAmount(0);
    }
    if (auto* ray = core::on<seeBearTrap>(*this, rayHolder)) ray->destroyTrap = false;
}

} // namespace house
