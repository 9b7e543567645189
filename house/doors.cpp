#include "house/doors.h"

#include <array>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "house/util.h"

namespace house {

namespace {

using R = CollisionRule;

// The family, one row per member, in the order of the Reactor enum.
constexpr std::array<ReactorRow, kReactorCount> kRows{{
    {"OpenCloseDoors", tags::InnerdoorClosed, tags::InnerdoorOpen, tags::InnerdoorLocked, "InnerdoorOpen",
     "InnerdoorClose", "InnerdoorLocked", 1.0f, 1.0f, R::RoomDoor, false, true, false, true},
    {"OpenCloseDoorVind", "", tags::InnerdoorOpen, tags::InnerdoorLocked, "InnerdoorOpen", "InnerdoorClose",
     "InnerdoorLocked", 1.0f, 1.3f, R::RoomDoor, false, true, true, true},
    {"OpenCloseBackdoor", "", tags::InnerdoorOpen, tags::InnerdoorLocked, "BackDoorOpen", "BackDoorClose",
     "BackDoorLocked", 1.0f, 1.3f, R::RoomDoor, false, true, true, true},
    {"OpenCloseSmallDoors", tags::SmalldoorClosed, tags::SmalldoorOpen, "", "SmallDoorOpen", "SmallDoorClose", "",
     1.0f, 0, R::SmallDoor, false, true, false, false},
    {"OpenCloseGarde1", tags::Garde1Closed, tags::Garde1Open, "", "Garde1Open", "Garde1Close", "", 0.5f, 0, R::None,
     true, true, false, false},
    {"OpenCloseKitchenDoor1", tags::KitchenDoor1Closed, tags::KitchenDoor1Open, "", "KitchenDoor1Open",
     "KitchenDoor1Close", "", 0.5f, 0, R::None, true, true, false, false},
    {"OpenCloseKitchenDoor2", tags::KitchenDoor2Closed, tags::KitchenDoor2Open, "", "KitchenDoor2Open",
     "KitchenDoor2Close", "", 0.5f, 0, R::None, true, false, false, false},
    {"OpenCloseKyl", tags::KylClosed, tags::KylOpen, "", "KylOpen", "KylClose", "", 0.5f, 0, R::None, true, true,
     false, false},
    {"OpenCloseLoda1", tags::Loda1Closed, tags::Loda1Open, "", "Loda1Open", "Loda1Close", "", 0.5f, 0, R::None,
     false, false, false, false},
    {"OpenCloseLoda2", tags::Loda2Closed, tags::Loda2Open, "", "Loda2Open", "Loda2Close", "", 0.5f, 0, R::None,
     false, false, false, false},
    {"openCloseVitrindoorL", tags::VitrindoorLclosed, tags::VitrindoorLopen, "", "VitrindoorHallLOpen",
     "VitrindoorHallLClose", "", 1.0f, 0, R::None, true, true, false, false},
    {"openCloseVitrindoorR", tags::VitrindoorRclosed, tags::VitrindoorRopen, "", "VitrindoorHallOpen",
     "VitrindoorHallClose", "", 1.0f, 0, R::None, true, true, false, false},
    {"openCloseVitrindoorVRL", tags::VitrindoorVRLclosed, tags::VitrindoorVRLopen, "", "VitrindoorVRLOpen",
     "VitrindoorVRLClose", "", 1.0f, 0, R::None, true, true, false, false},
    {"openCloseVitrindoorVRR", tags::VitrindoorVRRclosed, tags::VitrindoorVRRopen, "", "VitrindoorVRROpen",
     "VitrindoorVRRClose", "", 1.0f, 0, R::None, true, true, false, false},
    {"openCloseBaklucka", tags::BakluckaClosed, tags::BakluckaOpen, tags::BakluckaLocked, "bakluckaOpen",
     "bakluckaClose", "", 1.0f, 0, R::RoomDoor, false, false, false, true},
    {"openCloseMotorhuv", tags::MotorhuvClosed, tags::MotorhuvOpen, "", "motorhuvOpen", "motorhuvClose", "", 1.0f, 0,
     R::RoomDoor, false, false, false, true},
}};

const engine::AudioClipRef kNoSound{};

} // namespace

const ReactorRow& reactorRow(Reactor r) { return kRows[size_t(r)]; }

// ---------------------------------------------------------------- DoorReactor
const engine::AudioClipRef& DoorReactor::rattleSound() const { return kNoSound; }

void DoorReactor::update() {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips) {
        engine::logErrorOnce(row_.className, ": ", gameObject().path(), " has no ClipPlayer");
        return;
    }
    // An open clip counts only while the reactor holds the fixture closed, a close clip only
    // while it holds it open; a clip that does not fit changes nothing (the player still runs it).
    if (!DoorOpen && clips->isPlaying(row_.openClip)) startOpening();
    if (DoorOpen) {
        if (clips->isPlaying(row_.closeClip)) startClosing();
        if (DoorOpen) return;
    }
    if (row_.lockedClip.empty()) return;
    if (!doorLocked && clips->isPlaying(row_.lockedClip)) {
        doorLocked = true;
        util::playOnce(gameObject(), rattleSound(), row_.className);
        startSequence(timerDoorlocked(), "timerDoorlocked");
    }
}

void DoorReactor::startOpening() {
    // The open step never looks at the tag but to choose the sound: an open clip on a locked
    // door opens it.
    const bool fromLocked = gameObject().compareTag(tags::InnerdoorLocked);
    util::playOnce(gameObject(), openingSound(fromLocked), row_.className);
    DoorOpen = true;
    if (row_.rule != CollisionRule::None) DoorMoving = true;
    if (row_.colliderOff) setColliderOn(false);
    gameObject().setTag(std::string(tags::Moving));
    if (row_.carving) setCarving(true);
    startSequence(timerDooropen(), "timerDooropen");
}

void DoorReactor::startClosing() {
    util::playOnce(gameObject(), closingSound(), row_.className);
    DoorOpen = false;
    if (row_.rule != CollisionRule::None) DoorMoving = true;
    if (row_.colliderOff) setColliderOn(false);
    gameObject().setTag(std::string(tags::Moving));
    startSequence(timerDoorclosed(), "timerDoorclosed");
}

engine::Sequence DoorReactor::timerDooropen() {
    co_await engine::wait(row_.delay);
    gameObject().setTag(std::string(row_.openTag));
    if (row_.rule != CollisionRule::None) DoorMoving = false;
    if (row_.colliderOff) setColliderOn(true);
    if (!row_.selfLocking) co_return;
    co_await engine::wait(kSelfCloseSeconds);
    // Played only while the reactor still holds the door open: on a door that was closed in
    // the meantime the late clip would change nothing but swing the leaf open and shut again.
    if (DoorOpen) util::playClip(gameObject(), row_.closeClip, row_.className);
}

engine::Sequence DoorReactor::timerDoorclosed() {
    co_await engine::wait(row_.delay);
    gameObject().setTag(std::string(row_.selfLocking ? row_.lockedTag : row_.closedTag));
    if (row_.carving) setCarving(false);
    if (row_.clearsDoorLocked) doorLocked = false;
    if (row_.rule != CollisionRule::None) DoorMoving = false;
    if (row_.colliderOff) setColliderOn(true);
}

engine::Sequence DoorReactor::timerDoorlocked() {
    co_await engine::wait(row_.lockedDelay);
    doorLocked = false;
}

void DoorReactor::setCarving(bool on) {
    if (auto* obstacle = Innerdoor.get()) obstacle->carve = on;
    else engine::logErrorOnce(row_.className, ": ", gameObject().path(), ": Innerdoor ",
                              Innerdoor.empty() ? "is not set" : "was destroyed");
}

void DoorReactor::setColliderOn(bool on) {
    if (auto* c = gameObject().getComponent<engine::Collider>()) c->setEnabled(on);
    else engine::logErrorOnce(row_.className, ": ", gameObject().path(), " has no collider to switch");
}

void DoorReactor::onTriggerEnter(engine::Collider& other) {
    if (row_.rule == CollisionRule::None) return;
    auto* own = gameObject().getComponent<engine::Collider>();
    if (!own || own == &other) return;
    const bool isPlayer = other.gameObject().compareTag(tags::Player);
    engine::PhysicsWorld& physics = engine::physics(world());
    if (row_.rule == CollisionRule::RoomDoor) {
        // While the door swings the player walks through it; at rest the next entry of
        // anything restores the collision.
        if (DoorMoving) {
            if (isPlayer) physics.ignoreCollision(*own, other, true);
        } else {
            physics.ignoreCollision(*own, other, false);
        }
        return;
    }
    // Small door: only the player's capsule, both ways.
    if (!isPlayer) return;
    engine::Collider* capsule = other.gameObject().getComponent<engine::CharacterController>();
    physics.ignoreCollision(*own, capsule ? *capsule : other, DoorMoving);
}

const engine::AudioClipRef& RoomDoorReactor::openingSound(bool fromLocked) const {
    return fromLocked ? doorUnLockedLjud : doorOpen;
}

// ---------------------------------------------------------------- OpenCloseDoorV
void OpenCloseDoorV::start() { doorHealth = 100; }

void OpenCloseDoorV::update() {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!doorDead && !(doorHealth > 0)) {
        doorDead = true;
        if (clips) clips->play("InnerDoorVSmash");
        gameObject().setTag(std::string(tags::Moving));
        if (auto* c = gameObject().getComponent<engine::Collider>()) c->setEnabled(false);
        util::show(doorStop, false, "OpenCloseDoorV", "doorStop");
        engine::AudioSource::playClipAtPoint(world(), doorDeadLjud, gameObject().position());
        startSequence(removeDoor(), "removeDoor");
    }
    if (!clips) {
        engine::logErrorOnce("OpenCloseDoorV: ", gameObject().path(), " has no ClipPlayer");
        return;
    }
    if (!doorOpen) {
        if (clips->isPlaying("InnerDoorHOpen")) {
            doorOpen = true;
            gameObject().setTag(std::string(tags::Moving));
            startSequence(restAfter(tags::InnerdoorHOpen), "timerDooropen");
        } else if (clips->isPlaying("InnerDoorVOpen")) {
            doorOpen = true;
            gameObject().setTag(std::string(tags::Moving));
            startSequence(restAfter(tags::InnerdoorVOpen), "timerDoorVopen");
        }
    }
    if (doorOpen) {
        if (clips->isPlaying("InnerDoorHClose")) {
            doorOpen = false;
            gameObject().setTag(std::string(tags::Moving));
            startSequence(restAfter(tags::InnerdoorHClosed), "timerDoorclosed");
        } else if (clips->isPlaying("InnerDoorVClose")) {
            doorOpen = false;
            gameObject().setTag(std::string(tags::Moving));
            startSequence(restAfter(tags::InnerdoorVClosed), "timerDoorVclosed");
        }
    }
}

engine::Sequence OpenCloseDoorV::restAfter(std::string_view tag) {
    const std::string resting(tag);
    co_await engine::wait(1.0f);
    gameObject().setTag(resting);
}

engine::Sequence OpenCloseDoorV::removeDoor() {
    co_await engine::wait(10.0f);
    world().destroy(gameObject());
}

// ---------------------------------------------------------------- small helpers
void objectIsMoving::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& drawer = other.gameObject();
    if (drawer.name() != "ByroLoda" && drawer.name() != "Loda") return;
    if (gameObject().parent() == &drawer) return;
    gameObject().setParent(&drawer, true);
}

void enableDisableCarve::start() { Innerdoor.reset(gameObject().getComponent<engine::NavMeshObstacle>()); }

void enableDisableCarve::update() {
    if (auto* obstacle = Innerdoor.get()) obstacle->carve = doorOpenCarve;
    else engine::logErrorOnce("enableDisableCarve: ", gameObject().path(), " has no NavMeshObstacle");
}

} // namespace house
