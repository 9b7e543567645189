#include "house/openDoors.h"

#include <array>

#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "house/PlayerWindowController.h"
#include "house/doors.h"
#include "house/util.h"
#include "player/pickUp.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

namespace house {

namespace {

constexpr std::string_view kWho = "openDoors";

/// Resting door tags and the clip a press plays on the hit fixture.
struct PressRow {
    std::string_view tag;
    std::string_view clip;
    bool dropsPress = false;
};
constexpr std::array<PressRow, 28> kPressRows{{
    {tags::InnerdoorClosed, "InnerdoorOpen"},
    {tags::InnerdoorOpen, "InnerdoorClose"},
    {tags::SmalldoorClosed, "SmallDoorOpen"},
    {tags::SmalldoorOpen, "SmallDoorClose"},
    {tags::VitrindoorRclosed, "VitrindoorHallOpen"},
    {tags::VitrindoorRopen, "VitrindoorHallClose"},
    {tags::VitrindoorLclosed, "VitrindoorHallLOpen"},
    {tags::VitrindoorLopen, "VitrindoorHallLClose"},
    {tags::VitrindoorVRLclosed, "VitrindoorVRLOpen"},
    {tags::VitrindoorVRLopen, "VitrindoorVRLClose"},
    {tags::VitrindoorVRRclosed, "VitrindoorVRROpen"},
    {tags::VitrindoorVRRopen, "VitrindoorVRRClose"},
    {tags::KylClosed, "KylOpen"},
    {tags::KylOpen, "KylClose"},
    {tags::KitchenDoor1Closed, "KitchenDoor1Open"},
    {tags::KitchenDoor1Open, "KitchenDoor1Close"},
    {tags::KitchenDoor2Closed, "KitchenDoor2Open"},
    {tags::KitchenDoor2Open, "KitchenDoor2Close"},
    {tags::Loda1Closed, "Loda1Open"},
    {tags::Loda1Open, "Loda1Close"},
    {tags::Loda2Closed, "Loda2Open"},
    {tags::Loda2Open, "Loda2Close", true},
    {tags::Garde1Closed, "Garde1Open"},
    {tags::Garde1Open, "Garde1Close"},
    {tags::BakluckaClosed, "bakluckaOpen"},
    {tags::BakluckaOpen, "bakluckaClose"},
    {tags::MotorhuvClosed, "motorhuvOpen"},
    {tags::MotorhuvOpen, "motorhuvClose"},
}};

const PressRow* pressRow(std::string_view tag) {
    for (const PressRow& r : kPressRows)
        if (r.tag == tag) return &r;
    return nullptr;
}

} // namespace

void openDoors::start() { layerMask = ~layerMask; }

void openDoors::update() {
    engine::GameObject* ray = doorRay.get();
    if (playerTaken) {
        button(false); // a pending press stays pending
    } else if (!ray) {
        util::object(doorRay, kWho, "doorRay");
        button(false);
    } else {
        engine::RaycastHit hit;
        if (engine::physics(world()).raycast(ray->position(), ray->forward(), hit, kDoorRayLength,
                                             uint32_t(layerMask)) &&
            hit.gameObject) {
            act(*hit.gameObject);
        } else {
            button(false);
            openTheDoor = false;
        }
    }
    hintTimer();
}

bool openDoors::oncePerPress() {
    if (!openTheDoor || playSound) return false;
    playSound = true;
    return true;
}

void openDoors::button(bool on) { util::show(openDoorButton, on, kWho, "openDoorButton"); }

void openDoors::sound(const engine::AudioClipRef& clip) { util::playOnce(gameObject(), clip, kWho); }

void openDoors::act(engine::GameObject& hit) {
    const std::string tag = hit.tag(); // copied: some actions retag the hit object
    if (const PressRow* row = pressRow(tag)) {
        button(true);
        if (openTheDoor) {
            util::playClip(hit, row->clip, kWho);
            if (row->dropsPress) openTheDoor = false;
        }
        return;
    }
    if (tag == tags::InnerdoorLocked) {
        button(true);
        if (oncePerPress()) util::playClip(hit, "InnerdoorLocked", kWho); // the reactor rattles
        return;
    }
    if (tag == tags::BakluckaLocked) {
        button(true);
        if (!oncePerPress()) return;
        auto* items = util::on<player::pickUp>(objectsHolder, kWho, "objectsHolder", "pickUp");
        if (items && items->havecarKey) {
            util::playClip(hit, "bakluckaOpen", kWho); // from now on the boot never locks again
        } else {
            textTimer = 0;
            util::show(needCarkeyText, true, kWho, "needCarkeyText");
            textTimerOnOff = true;
            sound(bakluckaLocked);
        }
        return;
    }
    if (tag == usetags::Garageport) {
        button(true);
        if (!openTheDoor) return;
        util::playClip(garageportAnimHolder, "garageportOpen", kWho, "garageportAnimHolder");
        sound(garagePortSound);
        world().destroy(hit);
        return;
    }
    if (tag == usetags::Microdoor) {
        button(true);
        if (!openTheDoor) return;
        util::playClip(hit, "MicroDoorOpen", kWho);
        hit.setTag(std::string(tags::Moving));
        sound(microDoor);
        util::show(microSparks, true, kWho, "microSparks");
        return;
    }
    if (tag == usetags::Prisondoorlocked) {
        button(true);
        if (!oncePerPress()) return;
        util::playClip(hit, "prisondoorLocked", kWho);
        sound(doorLockedLjud);
        return;
    }
    if (tag == usetags::Fanhurt) {
        if (playerFanHurt) return; // dead for the rest of the game: the button is left as it is
        button(true);
        if (!oncePerPress()) return;
        util::playClip(footstepScriptHolder, "playerHurt", kWho, "footstepScriptHolder");
        if (auto* blood = util::on<player::playerInBeartrap>(bloodScreenHolder, kWho, "bloodScreenHolder",
                                                             "playerInBeartrap"))
            blood->playerHit();
        playerFanHurt = true;
        button(false);
        sound(fingerFan);
        return;
    }
    if (tag == usetags::Window) {
        window();
        return;
    }
    if (tag == usetags::Giljotinspak) {
        button(true);
        if (!oncePerPress()) return;
        util::playClip(giljotin, "giljotinOn", kWho, "giljotin");
        sound(giljotinLjud);
        button(false);
        hit.setTag(std::string(tags::Moving)); // the guillotine re-arms its lever
        return;
    }
    if (tag == usetags::Secretdoorbutton) {
        button(true);
        if (!oncePerPress()) return;
        util::playClip(secretDoor, "SecretDoorOpenLittle", kWho, "secretDoor");
        sound(secretDoorButton);
        util::show(secretDoorTrigger, true, kWho, "secretDoorTrigger");
        button(false);
        hit.setTag(std::string(tags::Moving));
        return;
    }
    if (tag == usetags::Brokencardoor) {
        button(true);
        if (!oncePerPress()) return;
        sound(brokenCarDoor);
        if (auto* body = hit.getComponent<engine::Rigidbody>()) body->setKinematic(false);
        else engine::logErrorOnce(kWho, ": ", hit.path(), " has no Rigidbody to fall off with");
        hit.setTag(std::string(tags::Moving));
        button(false);
        openTheDoor = false;
        if (auto* remover = hit.getComponent<destroyCarDoor>()) remover->destroyBrokenCardorr = true;
        else engine::logErrorOnce(kWho, ": ", hit.path(), " has no destroyCarDoor");
        return;
    }
    if (tag == usetags::Handskfack) {
        button(true);
        if (!oncePerPress()) return;
        util::playClip(hit, "handskfackOpen", kWho);
        sound(secretDoorButton);
        hit.setTag(std::string(tags::Moving));
        button(false);
        openTheDoor = false;
        return;
    }
    // SEAM: the sauna switch and bar tags are dispatched here with the sauna trap.
    if (tag == usetags::Golv || tag == tags::Moving) {
        button(false);
        openTheDoor = false;
    }
    // Any other tag (an item on the floor, say): nothing; a pending press stays pending.
}

void openDoors::window() {
    auto* crouch = util::on<player::playerCrawl>(checkPcrouch, kWho, "checkPcrouch", "playerCrawl");
    if (crouch && crouch->PlayerHukarSig) return; // crouching: the button keeps its state
    if (!canJumpOut && !canJumpIn) {
        button(false);
        return;
    }
    button(true);
    if (!oncePerPress()) return;
    auto* climb = util::on<PlayerWindowController>(winController, kWho, "winController", "PlayerWindowController");
    if (canJumpOut) {
        if (climb) climb->jumpOut();
        canJumpOut = false;
    } else {
        if (climb) climb->jumpIn();
        canJumpIn = false;
    }
    button(false);
    util::show(checkPcrouch, false, kWho, "checkPcrouch"); // the climb shows it again at its end
}

void openDoors::hintTimer() {
    if (!textTimerOnOff) return;
    textTimer += world().time.deltaTime;
    if (textTimer > kCarKeyHintSeconds) {
        util::show(needCarkeyText, false, kWho, "needCarkeyText");
        textTimerOnOff = false;
        textTimer = 0;
    }
}

// ---------------------------------------------------------------- pressOpenDoor
void pressOpenDoor::update() {
    auto* texture = gameObject().getComponent<engine::ScreenTexture>();
    if (!texture) {
        engine::logErrorOnce("pressOpenDoor: ", gameObject().path(), " has no ScreenTexture");
        return;
    }
    if (!util::endedOn(world(), *texture)) return;
    if (auto* ray = util::on<openDoors>(doorScriptHolder, "pressOpenDoor", "doorScriptHolder", "openDoors")) {
        ray->openTheDoor = true;
        ray->playSound = false;
    }
}

// ---------------------------------------------------------------- destroyCarDoor
void destroyCarDoor::update() {
    if (!destroyBrokenCardorr || gameObject().destroyed()) return;
    brokenCardoorTimer -= world().time.deltaTime;
    if (brokenCardoorTimer <= 0) world().destroy(gameObject());
}

// ---------------------------------------------------------------- openSecretDoorTrigger
void openSecretDoorTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    util::playClip(door, "SecretDoorOpen", "openSecretDoorTrigger", "door");
    util::show(doorljud, true, "openSecretDoorTrigger", "doorljud");
    if (engine::GameObject* t = util::object(doorTrigger, "openSecretDoorTrigger", "doorTrigger")) world().destroy(*t);
}

// ---------------------------------------------------------------- moveTunnellock
void moveTunnellock::onTriggerEnter(engine::Collider& other) {
    if (LockMoved || !other.gameObject().compareTag(tags::Player)) return;
    LockMoved = true;
    util::playClip(gameObject(), "TunnelLock", "moveTunnellock");
    util::playOnce(gameObject(), ObjectLjud, "moveTunnellock");
    if (auto* own = gameObject().getComponent<engine::Collider>(); own && own != &other)
        engine::physics(world()).ignoreCollision(*own, other, true);
    else engine::logErrorOnce("moveTunnellock: ", gameObject().path(), " has no collider of its own");
}

} // namespace house
