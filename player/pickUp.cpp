#include "player/pickUp.h"

#include <array>

#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "player/soundEffects.h"
#include "player/util.h"

namespace player {

namespace {
using ObjRef = engine::Ref<engine::GameObject>;
constexpr float kUseRayLength = 5.0f; // metres
constexpr float kHintSeconds = 3.0f;
constexpr const char* kWho = "pickUp";

enum class Kind { Plain, Crossbow, Arrow, Plank, Melon, Teddy, Shotgun, Ammo };
} // namespace

/// One row of the item table, in dispatch order.
struct pickUp::ItemRow {
    const char* tag;
    bool pickUp::*held;              // null: not a held item (arrow, ammo)
    ObjRef pickUp::*model;           // in-hand model
    std::string pickUp::*templ;      // put back into the house
    ObjRef pickUp::*aimText;         // null: none
    engine::AudioClipRef pickUp::*clip;
    Kind kind;
    const char* modelField;          // for the log
};

namespace {
using P = pickUp;
// clang-format off
const pickUp::ItemRow kItems[] = {
    {"avbitare",        &P::haveAvbitare,     &P::avbitare,     &P::newAvbitare,     &P::AvbitarTongText,      &P::plockaUppObject,   Kind::Plain,    "avbitare"},
    {"hammer",          &P::haveHammare,      &P::hammare,      &P::newHammare,      &P::hammerText,           &P::plockaUppObject,   Kind::Plain,    "hammare"},
    {"vas",             &P::havevas,          &P::vas,          &P::newvas,          nullptr,                  &P::plockaUppObject,   Kind::Plain,    "vas"},
    {"vas2",            &P::havevas2,         &P::vas2,         &P::newvas2,         nullptr,                  &P::plockaUppObject,   Kind::Plain,    "vas2"},
    {"safekey",         &P::havesafeKey,      &P::safeKey,      &P::newsafeKey,      &P::safeKeyText,          &P::plockaUppNyckel,   Kind::Plain,    "safeKey"},
    {"exitkey",         &P::haveexitKey,      &P::exitKey,      &P::newexitKey,      &P::HusnyckelText,        &P::plockaUppNyckel,   Kind::Plain,    "exitKey"},
    {"hanglockkey",     &P::havehanglockKey,  &P::hanglockKey,  &P::newhanglockKey,  &P::hangLockKeyText,      &P::plockaUppNyckel,   Kind::Plain,    "hanglockKey"},
    {"dpadlockCode",    &P::havepadlockCode,  &P::padlockCode,  &P::newpadlockCode,  &P::padlockCodeText,      &P::plockaUppObject,   Kind::Plain,    "padlockCode"},
    {"armborst",        &P::havearmborst,     &P::armborst,     &P::newarmborst,     &P::CrossbowText,         &P::plockaUppCrossbow, Kind::Crossbow, "armborst"},
    {"arrow",           nullptr,              nullptr,          &P::newArrow,        &P::TranquilizerDartText, &P::plockaUppObject,   Kind::Arrow,    ""},
    {"weaponkey",       &P::haveweaponKey,    &P::weaponKey,    &P::newweaponKey,    &P::weaponKeyText,        &P::plockaUppObject,   Kind::Plain,    "weaponKey"},
    {"screwdriver",     &P::havescrewdriver,  &P::screwdriver,  &P::newscrewdriver,  &P::screwdriverText,      &P::plockaUppObject,   Kind::Plain,    "screwdriver"},
    {"plankawalk",      &P::haveplanka,       &P::planka,       &P::newplanka,       &P::plankText,            &P::plockaUppObject,   Kind::Plank,    "planka"},
    {"battery",         &P::havebattery,      &P::battery,      &P::newbattery,      &P::batteryText,          &P::plockaUppObject,   Kind::Plain,    "battery"},
    {"tb1",             &P::havetb1,          &P::tb1,          &P::newtb1,          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain,    "tb1"},
    {"tb2",             &P::havetb2,          &P::tb2,          &P::newtb2,          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain,    "tb2"},
    {"tb3",             &P::havetb3,          &P::tb3,          &P::newtb3,          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain,    "tb3"},
    {"tb4",             &P::havetb4,          &P::tb4,          &P::newtb4,          &P::tavelbitText,         &P::plockaUppObject,   Kind::Plain,    "tb4"},
    {"playhousekey",    &P::haveplayhouseKey, &P::playhouseKey, &P::newplayhouseKey, &P::playhouseKeyText,     &P::plockaUppNyckel,   Kind::Plain,    "playhouseKey"},
    {"melon",           &P::havemelon,        &P::melon,        &P::newmelon,        &P::melonText,            &P::plockaUppObject,   Kind::Melon,    "melon"},
    {"teddy",           &P::haveteddy,        &P::teddy,        &P::newteddy,        &P::teddyText,            &P::pickUpTeddy,       Kind::Teddy,    "teddy"},
    {"kugg1",           &P::havekugg1,        &P::kugg1,        &P::newkugg1,        &P::cogwheelText,         &P::plockaUppObject,   Kind::Plain,    "kugg1"},
    {"kugg2",           &P::havekugg2,        &P::kugg2,        &P::newkugg2,        &P::cogwheelText,         &P::plockaUppObject,   Kind::Plain,    "kugg2"},
    {"message",         &P::havemessage,      &P::message,      &P::newmessage,      nullptr,                  &P::plockaUppObject,   Kind::Plain,    "message"},
    {"brunnsvevpickup", &P::havebrunnsvev,    &P::brunnsvev,    &P::newbrunnsvev,    &P::winchhandleText,      &P::plockaUppObject,   Kind::Plain,    "brunnsvev"},
    {"shotgun",         &P::haveoldShotgun,   &P::oldShotgun,   &P::newoldShotgun,   &P::ShotgunText,          &P::plockaUppObject,   Kind::Shotgun,  "oldShotgun"},
    {"ammo",            nullptr,              nullptr,          nullptr,             &P::AmmoText,             &P::plockaUppObject,   Kind::Ammo,     ""},
    {"shotgunp1",       &P::havegunDel1,      &P::gunDel1,      &P::newgunDel1,      &P::PartOfShotgunText,    &P::plockaUppObject,   Kind::Plain,    "gunDel1"},
    {"shotgunp2",       &P::havegunDel2,      &P::gunDel2,      &P::newgunDel2,      &P::PartOfShotgunText,    &P::plockaUppObject,   Kind::Plain,    "gunDel2"},
    {"shotgunp3",       &P::havegunDel3,      &P::gunDel3,      &P::newgunDel3,      &P::PartOfShotgunText,    &P::plockaUppObject,   Kind::Plain,    "gunDel3"},
    {"carkey",          &P::havecarKey,       &P::carKey,       &P::newcarKey,       &P::carKeyText,           &P::plockaUppObject,   Kind::Plain,    "carKey"},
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
constexpr ObjRef P::* kAimTexts[] = {
    &P::hangLockKeyText, &P::hammerText, &P::safeKeyText, &P::AvbitarTongText, &P::HusnyckelText,
    &P::padlockCodeText, &P::CrossbowText, &P::TranquilizerDartText, &P::weaponKeyText, &P::screwdriverText,
    &P::plankText, &P::batteryText, &P::tavelbitText, &P::playhouseKeyText, &P::melonText, &P::teddyText,
    &P::cogwheelText, &P::winchhandleText, &P::PartOfShotgunText, &P::ShotgunText, &P::AmmoText, &P::carKeyText,
};

// Hidden together when the hint time runs out, in this order.
constexpr ObjRef P::* kHintTexts[] = {
    &P::NeedhangLockKeyText, &P::NeedhammerText, &P::NeedsafeKeyText, &P::NeedAvbitarTongText,
    &P::NeedHusnyckelText, &P::NeedpadlockCodeText, &P::NeedCrossbowText, &P::CantopenDoorYetText,
    &P::NeedweaponKeyText, &P::NeedscrewdriverText, &P::NeedbatteryText, &P::missinTavelbitarText,
    &P::NeedplayhouseKeyText, &P::cutThingsHereText, &P::SomethingMissingHereText, &P::somethingInsideMelonText,
    &P::NeedWinchhandleText, &P::NeedFindSwitchText, &P::NeedShotgunText, &P::ShotgunLoadedText, &P::NeedcarKeyText,
};
// clang-format on

// Use targets, dispatched after the items in this order.
constexpr std::array<std::string_view, 28> kUseTargets = {
    "bluekabel", "bluekabelcellar", "bluekabelvind", "planka",  "plankavind", "exitdoor",     "hanglock",
    "phpadlock", "dpadlock",        "batteryholder", "safedoor", "vapenskopdoor", "tavelbitar", "screw1",
    "screw2",    "camera",          "giljocutarea",  "stortkugg", "brunn",      "screwout1",    "screwout2",
    "screwout3", "screwout4",       "spak",          "lockmotor", "sprint1",    "prisondoorlocked", "sprint2",
};

// The ray finds nothing to act on: hide the hand button, but a pending press stays.
constexpr std::array<std::string_view, 3> kNeutralTags = {"Untagged", "golv", "grus"};

const pickUp::ItemRow* rowOf(bool pickUp::*held) {
    for (const auto& r : kItems)
        if (r.held == held) return &r;
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------- helpers
void pickUp::audio() { playSound = false; }

std::string_view pickUp::heldItem() const {
    for (const auto& r : kItems)
        if (r.held && this->*r.held) return r.tag;
    return {};
}

void pickUp::playClip(const engine::AudioClipRef& clip) {
    auto* src = gameObject().getComponent<engine::AudioSource>();
    if (!src) {
        engine::logErrorOnce("pickUp on ", gameObject().path(), ": the object has no AudioSource");
        return;
    }
    if (!clip) {
        engine::logErrorOnce("pickUp: a pick-up clip is not set");
        return;
    }
    src->playOneShot(clip);
}

void pickUp::showText(const ObjRef& text, const char* field) { util::show(text, true, kWho, field); }

void pickUp::hideAimTexts() {
    for (auto t : kAimTexts)
        if (engine::GameObject* o = (this->*t).get()) o->setActive(false);
}

void pickUp::hideHints() {
    for (auto t : kHintTexts)
        if (engine::GameObject* o = (this->*t).get()) o->setActive(false);
}

void pickUp::hideAimResults() {
    util::show(pickUpButton, false, kWho, "pickUpButton");
    util::show(mittenRing, false, kWho, "mittenRing");
    hideAimTexts();
}

void pickUp::setTeddyFlag(bool carried) {
    if (auto* e = util::on<enemy::EnemyAIHagwen>(Hagwen, kWho, "Hagwen", "EnemyAIHagwen")) e->playerHaveTeddy = carried;
}

void pickUp::create(const std::string& templateName, const ObjRef& at, const char* atField) {
    engine::GameObject* point = util::object(at, kWho, atField);
    if (!point) return;
    if (templateName.empty()) {
        engine::logErrorOnce("pickUp: a template to put back is not set");
        return;
    }
    if (!world().instantiate(templateName, point->position(), point->rotation()))
        engine::logErrorOnce("pickUp: could not create template \"", templateName, "\"");
}

// Put-down extras and the copy in the house, the same for a swap and a drop.
void pickUp::putDown(const ItemRow& y, const ObjRef& at, const char* atField) {
    switch (y.kind) {
    case Kind::Crossbow:
        util::show(arrowButton, false, kWho, "arrowButton");
        util::show(shootArrowRay, false, kWho, "shootArrowRay");
        if (armborstArrowOK) {
            create(newArrow, dropPoint, "dropPoint");
            haveArrow = false;
            armborstArrowOK = false;
        }
        break;
    case Kind::Plank:
        placeObject = false;
        util::show(placeObjectButton, false, kWho, "placeObjectButton");
        break;
    case Kind::Teddy: setTeddyFlag(false); break;
    case Kind::Shotgun:
        util::show(shootButton, false, kWho, "shootButton");
        util::show(shootRay, false, kWho, "shootRay");
        break;
    default: break;
    }
    create(this->*y.templ, at, atField);
}

// ---------------------------------------------------------------- the frame
void pickUp::start() { layerMask = ~layerMask; }

void pickUp::update() {
    engine::World& w = world();
    engine::RaycastHit hit;
    bool got = false;
    if (engine::GameObject* eye = util::object(SeeRay, kWho, "SeeRay"))
        got = engine::physics(w).raycast(eye->position(), eye->forward(), hit, kUseRayLength, uint32_t(layerMask));

    if (playerTaken || !got || !hit.gameObject) {
        hideAimResults();
        PickUp = false;
    } else {
        engine::GameObject& target = *hit.gameObject;
        const std::string& tag = target.tag();
        bool matched = false;
        for (const auto& row : kItems) {
            if (tag != row.tag) continue;
            if (row.kind == Kind::Arrow) arrowBranch(target);
            else if (row.kind == Kind::Ammo) ammoBranch(target);
            else itemBranch(row, target);
            matched = true;
            break;
        }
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
    tail();
}

void pickUp::itemBranch(const ItemRow& x, engine::GameObject& hit) {
    util::show(pickUpButton, true, kWho, "pickUpButton");
    util::show(mittenRing, true, kWho, "mittenRing");
    if (x.aimText) showText(this->*x.aimText, "an aim text");
    if (!PickUp) return;

    PickUp = false;
    world().destroy(hit);
    util::show(this->*x.model, true, kWho, x.modelField);
    switch (x.kind) {
    case Kind::Crossbow: // taken unloaded
        util::show(arrowButton, false, kWho, "arrowButton");
        util::show(arrowArmborst, false, kWho, "arrowArmborst");
        util::show(Armborstladdad, false, kWho, "Armborstladdad");
        util::show(ArmborstOladdad, true, kWho, "ArmborstOladdad");
        break;
    case Kind::Plank: // a plank already held goes back first
        if (haveplanka) create(newplanka, dropPoint, "dropPoint");
        break;
    case Kind::Shotgun: {
        auto* anim = util::on<engine::ClipPlayer>(oldShotgunAnim, kWho, "oldShotgunAnim", "ClipPlayer");
        auto* fx = util::on<soundEffects>(soundHolder, kWho, "soundHolder", "soundEffects");
        if (oldShotgunLoaded) {
            util::show(ammo, true, kWho, "ammo");
            if (anim) anim->play("Load");
            util::show(shootButton, true, kWho, "shootButton");
            util::show(shootRay, true, kWho, "shootRay");
            if (fx) fx->loadedPickup();
        } else {
            if (anim) anim->play("OpenEmpty");
            util::show(shootButton, false, kWho, "shootButton");
            util::show(shootRay, false, kWho, "shootRay");
            util::show(ammo, false, kWho, "ammo");
            if (fx) fx->emptyShotgun();
        }
        break;
    }
    default: break;
    }
    this->*x.held = true;
    if (x.kind == Kind::Melon) {
        textTimer = 0;
        if (!haveSeenMelonText) {
            haveSeenMelonText = true;
            showText(somethingInsideMelonText, "somethingInsideMelonText");
            textTimerOnOff = true;
        }
    } else if (x.kind == Kind::Teddy) {
        setTeddyFlag(true);
    }
    util::show(dropObjectButton, true, kWho, "dropObjectButton");
    util::show(mittenRing, false, kWho, "mittenRing");
    if (x.aimText) util::show(this->*x.aimText, false, kWho, "an aim text");
    playClip(this->*x.clip);

    // Put back the item held before: the player now holds X.
    for (auto flag : kPutBackOrder) {
        if (flag == x.held || !(this->*flag)) continue;
        const ItemRow* y = rowOf(flag);
        if (!y) continue;
        util::show(this->*y->model, false, kWho, y->modelField);
        this->*flag = false;
        putDown(*y, dropPoint, "dropPoint");
        break;
    }
}

void pickUp::arrowBranch(engine::GameObject& hit) {
    util::show(pickUpButton, true, kWho, "pickUpButton");
    util::show(mittenRing, true, kWho, "mittenRing");
    showText(TranquilizerDartText, "TranquilizerDartText");
    if (!PickUp) return;
    PickUp = false;
    if (!havearmborst) {
        showText(NeedCrossbowText, "NeedCrossbowText");
        textTimerOnOff = true;
        return;
    }
    const bool wasLoaded = haveArrow;
    haveArrow = true;
    world().destroy(hit);
    util::show(arrowButton, true, kWho, "arrowButton");
    util::show(shootArrowRay, true, kWho, "shootArrowRay");
    util::show(arrowArmborst, true, kWho, "arrowArmborst");
    util::show(Armborstladdad, true, kWho, "Armborstladdad");
    util::show(ArmborstOladdad, false, kWho, "ArmborstOladdad");
    util::show(mittenRing, false, kWho, "mittenRing");
    armborstArrowOK = true;
    util::show(TranquilizerDartText, false, kWho, "TranquilizerDartText");
    playClip(plockaUppObject);
    if (wasLoaded) {
        create(newArrow, dropPoint, "dropPoint"); // the arrow taken comes back beside the player
    } else if (auto* fx = util::on<soundEffects>(soundHolder, kWho, "soundHolder", "soundEffects")) {
        fx->CrossbowLoad();
    }
}

void pickUp::ammoBranch(engine::GameObject& hit) {
    util::show(pickUpButton, true, kWho, "pickUpButton");
    util::show(mittenRing, true, kWho, "mittenRing");
    showText(AmmoText, "AmmoText");
    if (!PickUp) return;
    PickUp = false;
    if (!haveoldShotgun) {
        showText(NeedShotgunText, "NeedShotgunText");
        textTimerOnOff = true;
        return;
    }
    const bool wasLoaded = oldShotgunLoaded;
    oldShotgunLoaded = true;
    if (wasLoaded) {
        showText(ShotgunLoadedText, "ShotgunLoadedText");
        textTimerOnOff = true;
        return; // the ammunition stays in the house
    }
    world().destroy(hit);
    util::show(shootButton, true, kWho, "shootButton");
    util::show(shootRay, true, kWho, "shootRay");
    util::show(ammo, true, kWho, "ammo");
    if (auto* anim = util::on<engine::ClipPlayer>(oldShotgunAnim, kWho, "oldShotgunAnim", "ClipPlayer"))
        anim->play("Load");
    util::show(mittenRing, false, kWho, "mittenRing");
    util::show(AmmoText, false, kWho, "AmmoText");
    playClip(plockaUppObject);
    if (auto* fx = util::on<soundEffects>(soundHolder, kWho, "soundHolder", "soundEffects")) fx->loadShotgun();
}

// The frame every use target shares: the hand button and ring show, and a pending press is
// consumed once per press.
void pickUp::useTargetFrame(size_t row, engine::GameObject& hit) {
    util::show(pickUpButton, true, kWho, "pickUpButton");
    util::show(mittenRing, true, kWho, "mittenRing");
    if (!PickUp) {
        audio();
        return;
    }
    PickUp = false;
    useTarget(row, hit);
    audio();
}

// SEAM (house issue): what a press does on use target kUseTargets[row] — the item it needs,
// the hint shown without it, and the use itself (locks, screw plates, the guillotine, the
// well, the cage, the painting frame). Until then a press on a use target does nothing.
void pickUp::useTarget(size_t row, engine::GameObject& hit) {
    engine::logInfo("pickUp: use of \"", kUseTargets[row], "\" on ", hit.path(), " is not built yet");
}

void pickUp::tail() {
    if (dropObject) {
        for (auto flag : kDropOrder) {
            const ItemRow* y = (this->*flag) ? rowOf(flag) : nullptr;
            if (!y) continue;
            util::show(this->*y->model, false, kWho, y->modelField);
            this->*flag = false;
            PickUp = false;
            dropObject = false;
            if (y->kind == Kind::Plank) putDown(*y, dropPointPlanka, "dropPointPlanka");
            else putDown(*y, dropPoint, "dropPoint");
            util::show(dropObjectButton, false, kWho, "dropObjectButton");
            util::show(mittenRing, false, kWho, "mittenRing");
        }
    } else if (placeObject && plankaHighlighted) {
        plankaHighlighted = false;
        util::show(highlightedPlanka, false, kWho, "highlightedPlanka");
        util::show(highlightedPlankaTrigger, false, kWho, "highlightedPlankaTrigger");
        util::show(plankaHole, true, kWho, "plankaHole");
        util::show(planka, false, kWho, "planka");
        haveplanka = false;
        PickUp = false;
        dropObject = false;
        placeObject = false;
        util::show(placeObjectButton, false, kWho, "placeObjectButton");
        util::show(dropObjectButton, false, kWho, "dropObjectButton");
        util::show(mittenRing, false, kWho, "mittenRing");
    }
    if (textTimerOnOff) {
        textTimer += world().time.deltaTime;
        if (textTimer > kHintSeconds) {
            textTimerOnOff = false;
            textTimer = 0;
            hideHints();
        }
    }
}

} // namespace player
