/*
 * Casts a ray from the player's view each frame and acts on the tag of the object it meets: an
 * item is offered and taken on a press, a use target checks the held item and changes the house.
 * `PickUp`, `dropObject` and `placeObject` are requests consumed here; the ray's branch runs
 * first, then `tail` serves drops, plank placing and the hint clock. One item table ties a tag to
 * its held flag, hand model, template and text, and also registers those fields. An item in the
 * hand is a model switched on, while its copy in the house is destroyed and later created anew.
 */
#include "player/pickUp.h"

#include <array>

#include "core/checked.h"
#include "core/names.h"
#include "days/CheckExitDoor.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "house/giljotinTrigger.h"
#include "house/play.h"
#include "house/playerVevar.h"
#include "house/prisonDoorOpenClose.h"
#include "house/skruvplatta.h"
#include "player/soundEffects.h"

namespace player {

namespace {
using ObjRef = engine::Ref<engine::GameObject>;
constexpr float kUseRayLength = 5.0f; // metres
constexpr float kHintSeconds = 3.0f;

// Selects what a take and a put-down do beyond the common steps. Arrow and Ammo have branches of
// their own, because they load a weapon already in the hand instead of being held themselves.
enum class Kind { Plain, Crossbow, Arrow, Plank, Melon, Teddy, Shotgun, Ammo };

/// A member of pickUp with its registered (scene) name, so one table both drives the frame and
/// declares the fields.
template <class M> struct Field {
    // An entry written as `{}` leaves both pointers null, which means the row has no such member.
    // Code that walks the table has to test `member` before using it.
    const char* name = nullptr;
    M pickUp::*member = nullptr;
};
// The registered name is the member's own spelling, so renaming a member also changes the name
// under which the field is registered.
#define F(m) {#m, &pickUp::m}
} // namespace

/// One row of the item table, in dispatch order.
struct pickUp::ItemRow {
    // Compared for an exact match with the tag of the object hit. The search stops at the first
    // match, so a second row with the same tag would never be reached.
    const char* tag;
    Field<bool> held;         // none: not a held item (arrow, ammo)
    Field<ObjRef> model;      // in-hand model
    // Names the member that holds the template's name as text. It is not a reference to an object
    // in the scene.
    Field<std::string> templ; // put back into the house
    ObjRef pickUp::*aimText;  // null: none
    // `itemBranch` uses this without a null test, so a row that goes there must have a clip.
    engine::AudioClipRef pickUp::*clip;
    Kind kind;
};

namespace {
using P = pickUp;
// clang-format off
const pickUp::ItemRow kItems[] = {
    {"avbitare",        F(haveAvbitare),     F(avbitare),     F(newAvbitare),     &P::AvbitarTongText,      &P::plockaUppObject,   Kind::Plain},
    {"hammer",          F(haveHammare),      F(hammare),      F(newHammare),      &P::hammerText,           &P::plockaUppObject,   Kind::Plain},
    {"vas",             F(havevas),          F(vas),          F(newvas),          nullptr,                  &P::plockaUppObject,   Kind::Plain},
    {"vas2",            F(havevas2),         F(vas2),         F(newvas2),         nullptr,                  &P::plockaUppObject,   Kind::Plain},
    {"safekey",         F(havesafeKey),      F(safeKey),      F(newsafeKey),      &P::safeKeyText,          &P::plockaUppNyckel,   Kind::Plain},
    {"exitkey",         F(haveexitKey),      F(exitKey),      F(newexitKey),      &P::HusnyckelText,        &P::plockaUppNyckel,   Kind::Plain},
    {"hanglockkey",     F(havehanglockKey),  F(hanglockKey),  F(newhanglockKey),  &P::hangLockKeyText,      &P::plockaUppNyckel,   Kind::Plain},
    {"dpadlockCode",    F(havepadlockCode),  F(padlockCode),  F(newpadlockCode),  &P::padlockCodeText,      &P::plockaUppObject,   Kind::Plain},
    {"armborst",        F(havearmborst),     F(armborst),     F(newarmborst),     &P::CrossbowText,         &P::plockaUppCrossbow, Kind::Crossbow},
    {"arrow",           {},                  {},              F(newArrow),        &P::TranquilizerDartText, &P::plockaUppObject,   Kind::Arrow},
    {"weaponkey",       F(haveweaponKey),    F(weaponKey),    F(newweaponKey),    &P::weaponKeyText,        &P::plockaUppObject,   Kind::Plain},
    {"screwdriver",     F(havescrewdriver),  F(screwdriver),  F(newscrewdriver),  &P::screwdriverText,      &P::plockaUppObject,   Kind::Plain},
    {"plankawalk",      F(haveplanka),       F(planka),       F(newplanka),       &P::plankText,            &P::plockaUppObject,   Kind::Plank},
    {"battery",         F(havebattery),      F(battery),      F(newbattery),      &P::batteryText,          &P::plockaUppObject,   Kind::Plain},
    {"tb1",             F(havetb1),          F(tb1),          F(newtb1),          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain},
    {"tb2",             F(havetb2),          F(tb2),          F(newtb2),          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain},
    {"tb3",             F(havetb3),          F(tb3),          F(newtb3),          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain},
    {"tb4",             F(havetb4),          F(tb4),          F(newtb4),          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain},
    {"playhousekey",    F(haveplayhouseKey), F(playhouseKey), F(newplayhouseKey), &P::playhouseKeyText,     &P::plockaUppNyckel,   Kind::Plain},
    {"melon",           F(havemelon),        F(melon),        F(newmelon),        &P::melonText,            &P::plockaUppObject,   Kind::Melon},
    {"teddy",           F(haveteddy),        F(teddy),        F(newteddy),        &P::teddyText,            &P::pickUpTeddy,       Kind::Teddy},
    {"kugg1",           F(havekugg1),        F(kugg1),        F(newkugg1),        &P::cogwheelText,         &P::plockaUppObject,   Kind::Plain},
    {"kugg2",           F(havekugg2),        F(kugg2),        F(newkugg2),        &P::cogwheelText,         &P::plockaUppObject,   Kind::Plain},
    {"message",         F(havemessage),      F(message),      F(newmessage),      nullptr,                  &P::plockaUppObject,   Kind::Plain},
    {"brunnsvevpickup", F(havebrunnsvev),    F(brunnsvev),    F(newbrunnsvev),    &P::winchhandleText,      &P::plockaUppObject,   Kind::Plain},
    {"shotgun",         F(haveoldShotgun),   F(oldShotgun),   F(newoldShotgun),   &P::ShotgunText,          &P::plockaUppObject,   Kind::Shotgun},
    {"ammo",            {},                  {},              {},                 &P::AmmoText,             &P::plockaUppObject,   Kind::Ammo},
    {"shotgunp1",       F(havegunDel1),      F(gunDel1),      F(newgunDel1),      &P::PartOfShotgunText,    &P::plockaUppObject,   Kind::Plain},
    {"shotgunp2",       F(havegunDel2),      F(gunDel2),      F(newgunDel2),      &P::PartOfShotgunText,    &P::plockaUppObject,   Kind::Plain},
    {"shotgunp3",       F(havegunDel3),      F(gunDel3),      F(newgunDel3),      &P::PartOfShotgunText,    &P::plockaUppObject,   Kind::Plain},
    {"carkey",          F(havecarKey),       F(carKey),       F(newcarKey),       &P::carKeyText,           &P::plockaUppObject,   Kind::Plain},
};

// Which held item a take puts back, first found first.
constexpr bool P::* kPutBackOrder[] = {
    &P::haveAvbitare, &P::haveHammare, &P::havevas, &P::havesafeKey, &P::haveexitKey, &P::havehanglockKey,
    &P::havepadlockCode, &P::havearmborst, &P::haveweaponKey, &P::havescrewdriver, &P::haveplanka, &P::havebattery,
    &P::havetb1, &P::havetb2, &P::havetb3, &P::havetb4, &P::havevas2, &P::haveplayhouseKey, &P::havemelon,
    &P::haveteddy, &P::havekugg1, &P::havekugg2, &P::havemessage, &P::havebrunnsvev, &P::haveoldShotgun,
    &P::havegunDel1, &P::havegunDel2, &P::havegunDel3, &P::havecarKey,
};

// The order a drop request tests the held flags in.
constexpr bool P::* kDropOrder[] = {
    &P::haveAvbitare, &P::haveHammare, &P::havevas, &P::havevas2, &P::havesafeKey, &P::haveexitKey,
    &P::havehanglockKey, &P::havepadlockCode, &P::havearmborst, &P::haveweaponKey, &P::havescrewdriver,
    &P::haveplanka, &P::havebattery, &P::havetb1, &P::havetb2, &P::havetb3, &P::havetb4, &P::haveplayhouseKey,
    &P::havemelon, &P::haveteddy, &P::havekugg1, &P::havekugg2, &P::havemessage, &P::havebrunnsvev,
    &P::haveoldShotgun, &P::havegunDel1, &P::havegunDel2, &P::havegunDel3, &P::havecarKey,
};

// Hidden together whenever the ray rests on nothing to take, in this order.
const Field<ObjRef> kAimTexts[] = {
    F(hangLockKeyText), F(hammerText), F(safeKeyText), F(AvbitarTongText), F(HusnyckelText), F(padlockCodeText),
    F(CrossbowText), F(TranquilizerDartText), F(weaponKeyText), F(screwdriverText), F(plankText), F(batteryText),
    F(tavelbitText), F(playhouseKeyText), F(melonText), F(teddyText), F(cogwheelText), F(winchhandleText),
    F(PartOfShotgunText), F(ShotgunText), F(AmmoText), F(carKeyText),
};

// Hidden together when the hint time runs out, in this order.
const Field<ObjRef> kHintTexts[] = {
    F(NeedhangLockKeyText), F(NeedhammerText), F(NeedsafeKeyText), F(NeedAvbitarTongText), F(NeedHusnyckelText),
    F(NeedpadlockCodeText), F(NeedCrossbowText), F(CantopenDoorYetText), F(NeedweaponKeyText),
    F(NeedscrewdriverText), F(NeedbatteryText), F(missinTavelbitarText), F(NeedplayhouseKeyText),
    F(cutThingsHereText), F(SomethingMissingHereText), F(somethingInsideMelonText), F(NeedWinchhandleText),
    F(NeedFindSwitchText), F(NeedShotgunText), F(ShotgunLoadedText), F(NeedcarKeyText),
};
// clang-format on
#undef F

// Use targets, dispatched after the items in this order.
constexpr std::array<std::string_view, 28> kUseTargets = {
    "bluekabel", "bluekabelcellar", "bluekabelvind", "planka",  "plankavind", "exitdoor",     "hanglock",
    "phpadlock", "dpadlock",        "batteryholder", "safedoor", "vapenskopdoor", "tavelbitar", "screw1",
    "screw2",    "camera",          "giljocutarea",  "stortkugg", "brunn",      "screwout1",    "screwout2",
    "screwout3", "screwout4",       "spak",          "lockmotor", "sprint1",    "prisondoorlocked", "sprint2",
};

// The ray finds nothing to act on: hide the hand button, but a pending press stays.
constexpr std::array<std::string_view, 3> kNeutralTags = {core::tags::Untagged, core::tags::Golv, core::tags::Grus};

// Finds the row by comparing member pointers. `held` must not be null: the rows without a held
// flag carry a null member, so a null argument would match the "arrow" row.
const pickUp::ItemRow* rowOf(bool pickUp::*held) {
    for (const auto& r : kItems)
        if (r.held.member == held) return &r;
    // A flag that no row carries gives null, and the callers skip such a flag.
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------- fields
void pickUp::reflect(engine::ClassBuilder<pickUp>& c) {
    ENGINE_FIELDS(c, Hagwen, SeeRay, layerMask, playerTaken, PickUp, dropObject, placeObject, pickUpButton, dropPoint,
                  dropPointPlanka, dropObjectButton, placeObjectButton, soundHolder, mittenRing, avklipptKabelCellar,
                  avklipptKabelVind, KabelVind, avklipptKabel, fan, fanCollider, playSound, klippKabel, taBortPlanka,
                  doorLocked, safeDoordoorLocked, safeDoorOpen, vapenDoorOpen, hitCam, plockaUppObject, plockaUppNyckel,
                  plockaUppCrossbow, placeBattery, pickUpTeddy, placebrunnsvev, placeMelon, drarIspak, LampaDoor1,
                  LampaDoor2, gameController, Bom, DdoorLock, arrowButton, arrowArmborst, Armborstladdad,
                  ArmborstOladdad, armborstArrowOK);
    // Each item's triple: in-hand model, template, held flag.
    for (const ItemRow& r : kItems) {
        // The tests leave out what a row lacks: "arrow" registers only its template here and
        // "ammo" registers nothing.
        if (r.model.member) c.field(r.model.name, r.model.member);
        if (r.templ.member) c.field(r.templ.name, r.templ.member);
        if (r.held.member) c.field(r.held.name, r.held.member);
    }
    ENGINE_FIELDS(c, haveArrow, shootArrowRay, oldShotgunAnim, oldShotgunLoaded, shootButton, shootRay, ammo,
                  plankaHighlighted, highlightedPlanka, highlightedPlankaTrigger, plankaHole, skruvPlatta,
                  skruvPlattaOutside);
    // Both text lists serve twice, for registration here and for hiding, so a text added to a list
    // gets both.
    for (const auto& t : kAimTexts) c.field(t.name, t.member);
    for (const auto& t : kHintTexts) c.field(t.name, t.member);
    ENGINE_FIELDS(c, kamera, kameraBroken, kameraSeeTrigger, galler, gallerColliders, playerInPrison, prisonDoor,
                  batteryOnPlace, batterySpak, playhouseDoor, giljoCutArea, melonInPlace, giljotin, haveSeenMelonText,
                  kugg1OK, kugg2OK, playHouseLucka, kugg1inPlace, kugg2inPlace, brunnsvevInPlace, brunnsvevsHolder,
                  extremeLockOn, extremeLockOff, textTimerOnOff, textTimer);
    ENGINE_OPS(c, audio);
}

// ---------------------------------------------------------------- helpers
void pickUp::audio() { playSound = false; }

// Gives the tag of the first held row in table order, or an empty view with nothing held. The view
// points at the table's string literals, so it stays valid after the item is dropped.
std::string_view pickUp::heldItem() const {
    for (const auto& r : kItems)
        if (r.held.member && this->*r.held.member) return r.tag;
    return {};
}

void pickUp::playClip(const engine::AudioClipRef& clip) {
    auto* src = gameObject().getComponent<engine::AudioSource>();
    if (!src) {
        engine::logErrorOnce("pickUp on ", gameObject().path(), ": the object has no AudioSource");
        return;
    }
    // The log entry finds the field's name from the address of `clip`, so callers pass the member
    // itself and not a copy of it.
    if (!clip) {
        engine::logErrorOnce("pickUp on ", gameObject().path(), ": ", engine::fieldName(*this, &clip), " is not set");
        return;
    }
    src->playOneShot(clip);
}

void pickUp::hideAimTexts() {
    for (const auto& t : kAimTexts)
        if (engine::GameObject* o = core::live(this->*t.member)) o->setActive(false);
}

void pickUp::hideHints() {
    for (const auto& t : kHintTexts)
        if (engine::GameObject* o = core::live(this->*t.member)) o->setActive(false);
}

// Leaves `PickUp` alone on purpose of its two uses: a miss clears the press after calling this,
// while a neutral surface lets it wait for the next object.
void pickUp::hideAimResults() {
    core::show(*this, pickUpButton, false);
    core::show(*this, mittenRing, false);
    hideAimTexts();
}

// Called with true when the teddy is taken and with false from `putDown`, so the enemy's flag
// follows the hand through swaps as well as drops.
void pickUp::setTeddyFlag(bool carried) {
    if (auto* e = core::need(*this, Hagwen)) e->playerHaveTeddy = carried;
}

// A missing point, an empty name or a failed creation is not reported back to the caller. By then
// the callers that put an item down have already cleared its held flag.
void pickUp::create(const std::string& templateName, const ObjRef& at) {
    engine::GameObject* point = core::need(*this, at);
    if (!point) return;
    if (templateName.empty()) {
        engine::logErrorOnce("pickUp on ", gameObject().path(), ": ", engine::fieldName(*this, &templateName),
                             " is not set");
        return;
    }
    if (!world().instantiate(templateName, point->position(), point->rotation()))
        engine::logErrorOnce("pickUp: could not create template \"", templateName, "\"");
}

// Put-down extras and the copy in the house, the same for a swap and a drop.
void pickUp::putDown(const ItemRow& y, const ObjRef& at) {
    // The caller has already hidden the model and cleared the held flag; this adds the rest. The
    // row must have a template, which holds for the rows that have a held flag.
    switch (y.kind) {
    case Kind::Crossbow:
        core::show(*this, arrowButton, false);
        core::show(*this, shootArrowRay, false);
        // A loaded dart comes out as an object of its own beside the crossbow. Both arrow flags
        // are cleared with it, since a crossbow is taken up unloaded and a flag left set would
        // make the next dart count as a swap.
        if (armborstArrowOK) {
            create(newArrow, dropPoint);
            haveArrow = false;
            armborstArrowOK = false;
        }
        break;
    case Kind::Plank:
        // A place request cannot outlive the plank, or it could fire later with another item in
        // the hand.
        placeObject = false;
        core::show(*this, placeObjectButton, false);
        break;
    case Kind::Teddy: setTeddyFlag(false); break;
    // Only the controls go. `oldShotgunLoaded` keeps its value, so a shotgun put down loaded is
    // loaded again when it is taken back.
    case Kind::Shotgun:
        core::show(*this, shootButton, false);
        core::show(*this, shootRay, false);
        break;
    default: break;
    }
    create(this->*y.templ.member, at);
}

// ---------------------------------------------------------------- the frame
void pickUp::start() { layerMask = ~layerMask; }

// Handles one frame in two steps: at most one branch for the object the ray meets, then `tail`,
// which runs whatever the ray found.
void pickUp::update() {
    engine::World& w = world();
    engine::RaycastHit hit;
    bool got = false;
    // `start` inverts the mask once, so the layers set in the field are those the ray leaves out;
    // running `start` twice would undo this. Without an eye object no ray is cast and the frame
    // counts as a miss.
    if (engine::GameObject* eye = core::need(*this, SeeRay))
        got = engine::physics(w).raycast(eye->position(), eye->forward(), hit, kUseRayLength, uint32_t(layerMask));

    // The press is dropped too. Otherwise a tap made while looking at nothing would take the next
    // item that came under the ray.
    if (playerTaken || !got || !hit.gameObject) {
        hideAimResults();
        PickUp = false;
    } else {
        engine::GameObject& target = *hit.gameObject;
        const std::string& tag = target.tag();
        // Once a branch has run, no list is searched further. The branch may have destroyed or
        // retagged the target, and a target just set to Untagged could otherwise match the neutral
        // list as well.
        bool matched = false;
        for (const auto& row : kItems) {
            if (tag != row.tag) continue;
            if (row.kind == Kind::Arrow) arrowBranch(target);
            else if (row.kind == Kind::Ammo) ammoBranch(target);
            else itemBranch(row, target);
            matched = true;
            break;
        }
        // The index is handed on as the row number, and `useTarget` switches on it by the names in
        // `UseRow`.
        for (size_t i = 0; !matched && i < kUseTargets.size(); ++i) {
            if (tag != kUseTargets[i]) continue;
            useTargetFrame(i, target);
            matched = true;
        }
        for (size_t i = 0; !matched && i < kNeutralTags.size(); ++i) {
            if (tag != kNeutralTags[i]) continue;
            hideAimResults();
            matched = true;
        }
        // A tag in none of the lists changes nothing.
    }
    // Comes after the ray's branch, so a take and a drop requested in the same frame end with the
    // new item taken and then put down again.
    tail();
}

// Without a press this only shows the button, the ring and the item's text. With one it takes the
// item in a fixed order: destroy the copy, show the model, do the kind's extras, set the held
// flag, then put back what was held before. The row must have a model, a held flag and a clip.
void pickUp::itemBranch(const ItemRow& x, engine::GameObject& hit) {
    core::show(*this, pickUpButton, true);
    core::show(*this, mittenRing, true);
    if (x.aimText) core::show(*this, this->*x.aimText, true);
    if (!PickUp) return;

    // Consumed before anything else, so one press takes one object even if the next frame's ray
    // meets another item.
    PickUp = false;
    // What is destroyed is the copy in the house. The hand model is a separate object, and a later
    // put-down makes a new copy from the template.
    world().destroy(hit);
    core::show(*this, this->*x.model.member, true);
    switch (x.kind) {
    case Kind::Crossbow: // taken unloaded
        core::show(*this, arrowButton, false);
        core::show(*this, arrowArmborst, false);
        core::show(*this, Armborstladdad, false);
        core::show(*this, ArmborstOladdad, true);
        break;
    case Kind::Plank: // a plank already held goes back first
        // The loop at the end skips the flag of the item being taken, so it cannot put back a
        // second plank. This works only before the held flag is set below; after that, a first
        // plank would look like one already held.
        if (haveplanka) create(newplanka, dropPoint);
        break;
    case Kind::Shotgun: {
        auto* anim = core::need(*this, oldShotgunAnim);
        auto* fx = core::need(*this, soundHolder);
        // The loaded state outlives a put-down, so it decides here which animation, sound and
        // controls come with the gun.
        if (oldShotgunLoaded) {
            core::show(*this, ammo, true);
            if (anim) anim->play("Load");
            core::show(*this, shootButton, true);
            core::show(*this, shootRay, true);
            if (fx) fx->loadedPickup();
        } else {
            if (anim) anim->play("OpenEmpty");
            core::show(*this, shootButton, false);
            core::show(*this, shootRay, false);
            core::show(*this, ammo, false);
            if (fx) fx->emptyShotgun();
        }
        break;
    }
    default: break;
    }
    // Set after the switch, which still needs the old value for the plank, and before the put-back
    // loop, which leaves this flag out.
    this->*x.held.member = true;
    if (x.kind == Kind::Melon) {
        // Restarts the hint clock on each melon taken, so the hint below gets its full three
        // seconds. The hint itself appears for the first melon only.
        textTimer = 0;
        if (!haveSeenMelonText) {
            haveSeenMelonText = true;
            core::show(*this, somethingInsideMelonText, true);
            textTimerOnOff = true;
        }
    } else if (x.kind == Kind::Teddy) {
        setTeddyFlag(true);
    }
    // Shown even when an item is swapped out below: the player holds the new one by then, so the
    // loop does not touch this button.
    core::show(*this, dropObjectButton, true);
    core::show(*this, mittenRing, false);
    if (x.aimText) core::show(*this, this->*x.aimText, false);
    playClip(this->*x.clip);

    // Put back the item held before: the player now holds X.
    for (auto flag : kPutBackOrder) {
        // Skips the item just taken, which would otherwise go straight back. Holding the hammer
        // and taking the battery, the loop passes over `havebattery`, finds `haveHammare`, hides
        // the hammer's model and creates `newHammare` at the drop point.
        if (flag == x.held.member || !(this->*flag)) continue;
        const ItemRow* y = rowOf(flag);
        if (!y) continue;
        core::show(*this, this->*y->model.member, false);
        this->*flag = false;
        // A swap uses the ordinary drop point for the plank too; only a requested drop uses the
        // plank's own point.
        putDown(*y, dropPoint);
        // One item at most goes back per take.
        break;
    }
}

// A dart is not held but loaded into the crossbow, so a press needs `havearmborst`. Without it the
// dart stays where it lies and a hint appears.
void pickUp::arrowBranch(engine::GameObject& hit) {
    core::show(*this, pickUpButton, true);
    core::show(*this, mittenRing, true);
    core::show(*this, TranquilizerDartText, true);
    if (!PickUp) return;
    PickUp = false;
    if (!havearmborst) {
        core::show(*this, NeedCrossbowText, true);
        textTimerOnOff = true;
        return;
    }
    // Read before the flag is set on the next line, because the end of the branch has to know
    // whether a dart was loaded already.
    const bool wasLoaded = haveArrow;
    haveArrow = true;
    world().destroy(hit);
    core::show(*this, arrowButton, true);
    core::show(*this, shootArrowRay, true);
    core::show(*this, arrowArmborst, true);
    core::show(*this, Armborstladdad, true);
    core::show(*this, ArmborstOladdad, false);
    core::show(*this, mittenRing, false);
    // Tells `putDown` that a dart has to come out when the crossbow leaves the hand.
    armborstArrowOK = true;
    core::show(*this, TranquilizerDartText, false);
    playClip(plockaUppObject);
    // With a dart loaded already, one is destroyed and one created, so the number of darts stays
    // the same and the loading sound is left out.
    if (wasLoaded) {
        create(newArrow, dropPoint); // the arrow taken comes back beside the player
    } else if (auto* fx = core::need(*this, soundHolder)) {
        fx->CrossbowLoad();
    }
}

// Works like the dart, but loads the shotgun and refuses a second load instead of swapping it.
void pickUp::ammoBranch(engine::GameObject& hit) {
    core::show(*this, pickUpButton, true);
    core::show(*this, mittenRing, true);
    core::show(*this, AmmoText, true);
    if (!PickUp) return;
    PickUp = false;
    if (!haveoldShotgun) {
        core::show(*this, NeedShotgunText, true);
        textTimerOnOff = true;
        return;
    }
    // The old value decides the outcome: an empty gun uses the ammunition up, while a loaded one
    // gives the message and returns before the object is destroyed.
    const bool wasLoaded = oldShotgunLoaded;
    oldShotgunLoaded = true;
    if (wasLoaded) {
        core::show(*this, ShotgunLoadedText, true);
        textTimerOnOff = true;
        return; // the ammunition stays in the house
    }
    world().destroy(hit);
    core::show(*this, shootButton, true);
    core::show(*this, shootRay, true);
    core::show(*this, ammo, true);
    if (auto* anim = core::need(*this, oldShotgunAnim))
        anim->play("Load");
    core::show(*this, mittenRing, false);
    core::show(*this, AmmoText, false);
    playClip(plockaUppObject);
    if (auto* fx = core::need(*this, soundHolder)) fx->loadShotgun();
}

namespace {
// Rows of kUseTargets, by name.
enum UseRow : size_t {
    // The values are positions in `kUseTargets`, so the two lists must keep the same order. For
    // example, `kPlanka` is 3 and "planka" stands at index 3.
    kBluekabel, kBluekabelcellar, kBluekabelvind, kPlanka, kPlankavind, kExitdoor, kHanglock, kPhpadlock,
    kDpadlock, kBatteryholder, kSafedoor, kVapenskopdoor, kTavelbitar, kScrew1, kScrew2, kCamera,
    kGiljocutarea, kStortkugg, kBrunn, kScrewout1, kScrewout2, kScrewout3, kScrewout4, kSpak, kLockmotor,
    kSprint1, kPrisondoorlocked, kSprint2,
};
// Catches a row added to only one of the lists. Two rows in a different order still pass, so the
// order has to be checked by hand.
static_assert(kSprint2 + 1 == kUseTargets.size());

// The hint group: a hint of the use targets hides the others of the group.
const ObjRef pickUp::*const kHintGroup[] = {
    &P::NeedhangLockKeyText, &P::NeedhammerText, &P::NeedsafeKeyText, &P::NeedAvbitarTongText, &P::NeedHusnyckelText,
    &P::NeedpadlockCodeText, &P::NeedCrossbowText, &P::NeedweaponKeyText, &P::NeedscrewdriverText,
    &P::NeedbatteryText, &P::missinTavelbitarText, &P::NeedplayhouseKeyText, &P::cutThingsHereText,
    &P::SomethingMissingHereText, &P::NeedWinchhandleText, &P::NeedShotgunText, &P::ShotgunLoadedText,
    &P::NeedcarKeyText,
};
} // namespace

// The frame every use target shares: the hand button and ring show, and a pending press is
// consumed once per press. The painting frame and the locked cage door have frames of their own.
void pickUp::useTargetFrame(size_t row, engine::GameObject& hit) {
    if (row == kTavelbitar) {
        auto* hub = core::on<days::startNewDay>(*this, gameController);
        // With all the pieces in place there is nothing left to ask for, so the button and ring
        // go.
        if (hub && hub->allaTavelbitarOnPlace) {
            core::show(*this, pickUpButton, false);
            core::show(*this, mittenRing, false);
            return; // a press stays pending
        }
        core::show(*this, pickUpButton, true);
        core::show(*this, mittenRing, true);
        // A press here only brings up the hint. The row returns before `useTarget`, so no held
        // item is used on the frame from this place.
        if (PickUp) {
            PickUp = false;
            core::show(*this, missinTavelbitarText, true);
            textTimerOnOff = true;
        }
        return;
    }
    // The press is thrown away, so it cannot carry over to whatever the ray meets next.
    if (row == kPrisondoorlocked) {
        core::show(*this, mittenRing, false);
        PickUp = false;
        return;
    }
    core::show(*this, pickUpButton, true);
    core::show(*this, mittenRing, true);
    // Looking without pressing reopens the latch, so a later press on the target can act.
    if (!PickUp) {
        audio();
        return;
    }
    // Cleared before the use runs, and the latch is reopened after it, so one press leads to one
    // use and the next press starts fresh.
    PickUp = false;
    useTarget(row, hit);
    audio();
}

// `hint` must be the member itself: the loop tells it apart by address, so a copy would leave the
// hint hidden again at once. The clock restarts from zero, giving this hint its whole time even if
// another was already showing.
void pickUp::showHint(const ObjRef& hint) {
    textTimer = 0;
    core::show(*this, hint, true);
    textTimerOnOff = true;
    // The group leaves out `CantopenDoorYetText`, `somethingInsideMelonText` and
    // `NeedFindSwitchText`. Those stay up beside a new hint until the clock runs out.
    for (auto field : kHintGroup) {
        if (&(this->*field) == &hint) continue;
        if (engine::GameObject* o = core::live(this->*field)) o->setActive(false);
    }
}

// Returns `held` unchanged, so a case can test the item and show the hint in one condition.
// Written before `latch()` with `||`, it keeps the latch open when the item is missing.
bool pickUp::holding(bool held, const ObjRef& hint) {
    if (!held) showHint(hint);
    return held;
}

// The first call closes the latch and returns true; further calls return false until `audio` opens
// it again.
bool pickUp::latch() {
    if (playSound) return false;
    playSound = true;
    return true;
}

// Turning kinematic off hands the body over to the physics, so a lock or plank that was fixed can
// fall.
void pickUp::freeTarget(engine::GameObject& target) {
    if (auto* body = target.getComponent<engine::Rigidbody>()) body->setKinematic(false);
    else engine::logErrorOnce("pickUp: use target ", target.path(), " has no Rigidbody to free");
}

// Untagged is one of the neutral tags, so the ray then finds nothing to do on this object and the
// use cannot be repeated.
void pickUp::retag(engine::GameObject& target) { target.setTag(std::string(core::tags::Untagged)); }

void pickUp::lampGreen(const ObjRef& lamp) {
    engine::GameObject* o = core::need(*this, lamp);
    if (!o) return;
    auto* r = o->getComponent<engine::MeshRenderer>();
    if (!r) {
        engine::logErrorOnce("pickUp: lamp ", o->path(), " has no MeshRenderer");
        return;
    }
    r->material().color = engine::Color{0, 1, 0, 1};
}

// The component sits on the game controller and may be missing, so the callers test the result.
// Without it a use still plays its sound in most cases, but the door's progress is not recorded,
// and the plank does nothing at all.
days::CheckExitDoor* pickUp::exitDoor() { return core::on<days::CheckExitDoor>(*this, gameController); }

// Used up: the item leaves the hand and the drop button goes.
void pickUp::useUp(bool pickUp::*held, const ObjRef& model) {
    // Unlike `putDown`, this creates no copy in the house. Both requests are cleared so that a
    // drop asked for in the same frame does not carry over to the next item taken.
    core::show(*this, model, false);
    this->*held = false;
    PickUp = false;
    dropObject = false;
    core::show(*this, dropObjectButton, false);
    core::show(*this, mittenRing, false);
}

// What a press does on use target kUseTargets[row]: the item it needs, the hint without it and
// the use itself. Each use acts once per press (the latch), and most retag their target.
void pickUp::useTarget(size_t row, engine::GameObject& hit) {
    // Plays an animation by name on the object hit. The member `playClip` is a different thing and
    // plays a sound from the player.
    auto clip = [&](std::string_view name) { house::playClip(*this, hit, name); };
    switch (row) {
    case kBluekabel:
    case kBluekabelcellar: {
        if (!holding(haveAvbitare, NeedAvbitarTongText)) break;
        // Both cables share this case; the row only selects the lamp, the door flag and the cut
        // cable to show.
        const bool cellar = row == kBluekabelcellar;
        if (latch()) {
            playClip(klippKabel);
            lampGreen(cellar ? LampaDoor2 : LampaDoor1);
            if (auto* door = exitDoor()) {
                (cellar ? door->lampa2ok : door->lampa1ok) = true;
                // The counter goes up by one for each of the two cables, for the second blow on
                // the plank and for the hanging lock. The code lock, the battery lock and the
                // lever only set a flag of their own.
                door->counter += 1;
            }
        }
        world().destroy(hit);
        core::show(*this, cellar ? avklipptKabelCellar : avklipptKabel, true);
        break;
    }
    case kBluekabelvind:
        if (!holding(haveAvbitare, NeedAvbitarTongText)) break;
        if (latch()) {
            playClip(klippKabel);
            // This cable stops the fan and clears its collider out of the way; it has no lamp and
            // adds nothing to the exit door's counter.
            if (auto* f = core::need(*this, fan))
                if (auto* anim = f->getComponent<engine::ClipPlayer>()) anim->stop("FanSpinn");
            core::show(*this, fanCollider, false);
        }
        // The cable to remove comes from a field, not from the ray, so the object hit is not
        // destroyed directly here.
        if (engine::GameObject* cable = core::need(*this, KabelVind)) world().destroy(*cable);
        core::show(*this, avklipptKabelVind, true);
        break;
    case kPlanka: {
        // The hammer is tested first and the latch second, so a press without the hammer shows the
        // hint and leaves the latch open.
        if (!holding(haveHammare, NeedhammerText) || !latch()) break;
        auto* door = exitDoor();
        if (!door) break;
        // Progress is kept on the exit door and not on the plank. The first press frees the plank
        // and sets `planka1Bort`; the second destroys the hinge, sets `planka2Bort` and counts.
        // The tag must survive the first press, or the second could not reach this case.
        if (!door->planka1Bort) {
            freeTarget(hit); // it hangs on its hinge until the second blow
            playClip(taBortPlanka);
            door->planka1Bort = true;
        } else {
            // With the joint gone nothing holds the freed plank to its place, so it comes off.
            if (auto* joint = hit.getComponent<engine::HingeJoint>()) world().destroy(*joint);
            playClip(taBortPlanka);
            door->planka2Bort = true;
            door->counter += 1;
            retag(hit);
        }
        break;
    }
    case kPlankavind:
        if (!holding(haveHammare, NeedhammerText)) break;
        freeTarget(hit);
        playClip(taBortPlanka);
        // This tag belongs to the item table, so the next press takes the plank into the hand
        // through `itemBranch`. The change of tag also keeps this case from running again.
        hit.setTag("plankawalk"); // a loose plank now
        break;
    case kExitdoor:
        // Written out without `holding`, because a missing key also plays the sound of the locked
        // door.
        if (!haveexitKey) {
            playClip(doorLocked);
            showHint(NeedHusnyckelText);
            break;
        }
        if (!latch()) break;
        // The key stays in the hand and the door keeps its tag here; what happens to the door is
        // left to the sequence.
        if (auto* door = exitDoor()) startSequence(door->openExitdoor(), "openExitdoor");
        break;
    case kHanglock:
        if (!holding(havehanglockKey, NeedhangLockKeyText) || !latch()) break;
        freeTarget(hit);
        // The bar is a separate body from the lock and has to be freed on its own.
        if (engine::GameObject* bar = core::need(*this, Bom)) freeTarget(*bar);
        if (auto* door = exitDoor()) {
            door->hangLockBort = true;
            door->counter += 1;
        }
        playClip(klippKabel);
        retag(hit);
        break;
    case kPhpadlock:
        // Opens the playhouse only, so nothing is recorded on the exit door.
        if (!holding(haveplayhouseKey, NeedplayhouseKeyText) || !latch()) break;
        freeTarget(hit);
        if (engine::GameObject* d = core::need(*this, playhouseDoor))
            d->setTag(std::string(core::tags::InnerdoorClosed)); // an inner door from now on
        playClip(klippKabel);
        retag(hit);
        break;
    case kDpadlock:
        if (!holding(havepadlockCode, NeedpadlockCodeText) || !latch()) break;
        freeTarget(hit);
        // The animation runs on the object in `DdoorLock`, while the lock that was hit is freed to
        // fall.
        house::playClip(*this, DdoorLock, "DlockAnim");
        if (auto* door = exitDoor()) door->DpadlockBort = true;
        playClip(klippKabel);
        retag(hit);
        break;
    case kBatteryholder:
        if (!havebattery) {
            showHint(NeedbatteryText);
            // The lever plays its failing movement along with the hint; with the battery in place
            // it plays "BattSpakOK" instead.
            house::playClip(*this, batterySpak, "BattSpakNotOK");
            break;
        }
        if (!latch()) break;
        clip("BatteryLockOpen");
        if (auto* door = exitDoor()) door->batteryLockOk = true;
        house::playClip(*this, batterySpak, "BattSpakOK");
        // The battery moves from the hand to the holder: one model goes off and another comes on,
        // and no copy is created in the house.
        core::show(*this, battery, false);
        havebattery = false;
        core::show(*this, batteryOnPlace, true);
        core::show(*this, dropObjectButton, false);
        playClip(placeBattery);
        retag(hit);
        break;
    case kSafedoor:
    case kVapenskopdoor: {
        // The safe and the weapon cupboard follow the same steps. The row picks the key, the hint,
        // the animation and the opening sound, while the sound of a locked door is shared.
        const bool safe = row == kSafedoor;
        if (!(safe ? havesafeKey : haveweaponKey)) {
            playClip(safeDoordoorLocked);
            showHint(safe ? NeedsafeKeyText : NeedweaponKeyText);
            break;
        }
        if (!latch()) break;
        clip(safe ? "safeDoorOpen" : "VapenDoorOpen");
        retag(hit);
        playClip(safe ? safeDoorOpen : vapenDoorOpen);
        break;
    }
    case kScrew1:
    case kScrew2: {
        if (!holding(havescrewdriver, NeedscrewdriverText) || !latch()) break;
        const bool first = row == kScrew1;
        clip(first ? "Screw1Open" : "Screw2Open");
        retag(hit);
        if (auto* plate = core::on<house::skruvplatta>(*this, skruvPlatta)) {
            (first ? plate->skruv1 : plate->skruv2) = true;
            startSequence(first ? plate->Screw1Bort() : plate->Screw2Bort(), first ? "Screw1Bort" : "Screw2Bort");
        }
        break;
    }
    case kScrewout1:
    case kScrewout2:
    case kScrewout3:
    case kScrewout4: {
        if (!holding(havescrewdriver, NeedscrewdriverText) || !latch()) break;
        clip("ELscrew");
        // Done before the plate is looked up, so a screw can be turned only once even if the plate
        // is missing.
        retag(hit);
        auto* plate = core::on<house::skruvplattaOutside>(*this, skruvPlattaOutside);
        if (!plate) break;
        switch (row) {
        case kScrewout1: plate->skruv1 = true; startSequence(plate->Screw1Bort(), "Screw1Bort"); break;
        case kScrewout2: plate->skruv2 = true; startSequence(plate->Screw2Bort(), "Screw2Bort"); break;
        case kScrewout3: plate->skruv3 = true; startSequence(plate->Screw3Bort(), "Screw3Bort"); break;
        // Can only be `kScrewout4`, since the labels above let in just the four outer screws.
        default: plate->skruv4 = true; startSequence(plate->Screw4Bort(), "Screw4Bort"); break;
        }
        break;
    }
    case kCamera:
        if (!holding(haveHammare, NeedhammerText) || !latch()) break;
        // The whole camera and the broken one are two objects, and the press swaps which of them
        // is on.
        core::show(*this, kamera, false);
        core::show(*this, kameraBroken, true);
        // Caught in the cage, the bars stay shut: only the camera breaks.
        if (!playerInPrison) {
            // Outside the cage the camera's trigger goes as well, the bars get their own collider
            // back and the separate bar colliders are switched off.
            core::show(*this, kameraSeeTrigger, false);
            if (engine::GameObject* bars = core::need(*this, galler)) {
                if (auto* col = bars->getComponent<engine::Collider>()) col->setEnabled(true);
                else engine::logErrorOnce("pickUp: ", bars->path(), " has no collider");
            }
            core::show(*this, gallerColliders, false);
        }
        retag(hit);
        playClip(hitCam);
        break;
    case kGiljocutarea:
        if (!holding(havemelon, cutThingsHereText) || !latch()) break;
        // Switching the area off takes the target away from the ray, which does the job that a
        // retag does elsewhere.
        core::show(*this, giljoCutArea, false);
        core::show(*this, melonInPlace, true);
        if (auto* g = core::on<house::giljotinTrigger>(*this, giljotin)) g->meloninPlace = true;
        playClip(placeMelon);
        useUp(&pickUp::havemelon, melon);
        break;
    case kStortkugg: {
        if (!havekugg1 && !havekugg2) {
            showHint(SomethingMissingHereText);
            break;
        }
        if (!latch()) break;
        const bool one = havekugg1; // cog 1 first when both are somehow held
        // Each press places one cog, whichever is in the hand, and the cogs may come in either
        // order.
        core::show(*this, one ? kugg1inPlace : kugg2inPlace, true);
        (one ? kugg1OK : kugg2OK) = true;
        playClip(placebrunnsvev);
        useUp(one ? &pickUp::havekugg1 : &pickUp::havekugg2, one ? kugg1 : kugg2);
        // Looks at the other cog's flag. Placing cog 1 first finds `kugg2OK` false and leaves the
        // target usable; cog 2 then finds `kugg1OK` true, opens the hatch and retags the target.
        if (one ? kugg2OK : kugg1OK) {
            house::playClip(*this, playHouseLucka, "openToyLock");
            retag(hit);
        }
        break;
    }
    case kBrunn:
        if (!holding(havebrunnsvev, NeedWinchhandleText) || !latch()) break;
        core::show(*this, brunnsvevInPlace, true);
        // The shared frame switched the button on just before this, so it has to be switched off
        // again here.
        core::show(*this, pickUpButton, false);
        if (auto* holder = core::on<house::playerVevar>(*this, brunnsvevsHolder)) holder->vevInPlace = true;
        // The target keeps its tag. With its collider disabled the ray no longer meets it, so the
        // handle cannot be placed twice.
        if (auto* col = hit.getComponent<engine::Collider>()) col->setEnabled(false);
        playClip(placebrunnsvev);
        useUp(&pickUp::havebrunnsvev, brunnsvev);
        break;
    case kSpak:
        // The lever needs no item, so the latch is the only condition.
        if (!latch()) break;
        clip("Spak");
        retag(hit);
        if (auto* door = exitDoor()) door->extremeLockOk = true;
        core::show(*this, extremeLockOn, false);
        core::show(*this, extremeLockOff, true);
        playClip(drarIspak);
        break;
    // The motor cannot be worked directly; a press only gives the hint and leaves the tag, so it
    // can be shown again.
    case kLockmotor: showHint(NeedFindSwitchText); break;
    case kSprint1:
    case kSprint2:
        // The pins need no item either. Each is retagged even if the cage door component is
        // missing, so a pin moves once.
        if (!latch()) break;
        clip("sprintAnim");
        retag(hit);
        if (auto* cage = core::on<house::prisonDoorOpenClose>(*this, prisonDoor))
            (row == kSprint1 ? cage->sprint1Bort : cage->sprint2Bort) = true;
        break;
    default: break;
    }
}

// Serves what does not depend on the ray: a drop request first, a plank placing only when no drop
// is asked for, and then the hint clock.
void pickUp::tail() {
    if (dropObject) {
        for (auto flag : kDropOrder) {
            // Looks up the row only for a flag that is set. The loop goes on after a hit, unlike
            // the put-back in `itemBranch`, so if several flags were set each of those items would
            // be put down.
            const ItemRow* y = (this->*flag) ? rowOf(flag) : nullptr;
            if (!y) continue;
            core::show(*this, this->*y->model.member, false);
            this->*flag = false;
            // A press still waiting is dropped with the item, so it does not take something up
            // again on the next frame.
            PickUp = false;
            dropObject = false;
            // The plank has a drop point of its own; the rest share the ordinary one.
            if (y->kind == Kind::Plank) putDown(*y, dropPointPlanka);
            else putDown(*y, dropPoint);
            core::show(*this, dropObjectButton, false);
            core::show(*this, mittenRing, false);
        }
    } else if (placeObject && plankaHighlighted) {
        // Reached only with both the request and the highlight set. No copy is created as in a
        // drop: `plankaHole` is switched on and the plank leaves the hand, together with the
        // buttons that served it.
        plankaHighlighted = false;
        core::show(*this, highlightedPlanka, false);
        core::show(*this, highlightedPlankaTrigger, false);
        core::show(*this, plankaHole, true);
        core::show(*this, planka, false);
        haveplanka = false;
        PickUp = false;
        dropObject = false;
        placeObject = false;
        core::show(*this, placeObjectButton, false);
        core::show(*this, dropObjectButton, false);
        core::show(*this, mittenRing, false);
    }
    if (textTimerOnOff) {
        // One clock serves all the hints, so they also disappear together.
        textTimer += world().time.deltaTime;
        // With frames of 0.5 s the sum is exactly 3.0 after six of them and the hints stay; the
        // seventh brings 3.5 and hides them.
        if (textTimer > kHintSeconds) {
            textTimerOnOff = false;
            // The dart, ammunition and painting hints start the clock without resetting it, so it
            // has to be left at zero here for them.
            textTimer = 0;
            hideHints();
        }
    }
}

} // namespace player
