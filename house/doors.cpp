/*
 * Keeps the state of doors, drawers and cabinets in step with the animation clip playing on them.
 * DoorReactor::update notices a clip on the ClipPlayer, flips DoorOpen, clears the tag and starts
 * a timer sequence, which sets the resting tag when the swing is over. What differs between
 * fixtures (tags, clips, delays, collision, carving) comes from their row in kRows, and the sounds
 * from methods that derived classes supply. OpenCloseDoorV follows the same pattern with clip
 * names of its own and adds health and destruction. Two small helpers attach objects to drawers
 * and drive a nav obstacle.
 */
#include "house/doors.h"

#include <array>

#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "house/play.h"

namespace house {

namespace {

namespace tags = core::tags;
using R = CollisionRule;

// The family, one row per member, in the order of the Reactor enum.
constexpr std::array<ReactorRow, kReactorCount> kRows{{
    {.className = "OpenCloseDoors", .closedTag = tags::InnerdoorClosed, .openTag = tags::InnerdoorOpen,
     .lockedTag = tags::InnerdoorLocked, .openClip = "InnerdoorOpen", .closeClip = "InnerdoorClose",
     .lockedClip = "InnerdoorLocked", .delay = 1.0f, .lockedDelay = 1.0f, .rule = R::RoomDoor, .carving = true,
     .clearsDoorLocked = true},
    {.className = "OpenCloseDoorVind", .openTag = tags::InnerdoorOpen, .lockedTag = tags::InnerdoorLocked,
     .openClip = "InnerdoorOpen", .closeClip = "InnerdoorClose", .lockedClip = "InnerdoorLocked", .delay = 1.0f,
     .lockedDelay = 1.3f, .rule = R::RoomDoor, .carving = true, .selfLocking = true, .clearsDoorLocked = true},
    {.className = "OpenCloseBackdoor", .openTag = tags::InnerdoorOpen, .lockedTag = tags::InnerdoorLocked,
     .openClip = "BackDoorOpen", .closeClip = "BackDoorClose", .lockedClip = "BackDoorLocked", .delay = 1.0f,
     .lockedDelay = 1.3f, .rule = R::RoomDoor, .carving = true, .selfLocking = true, .clearsDoorLocked = true},
    {.className = "OpenCloseSmallDoors", .closedTag = tags::SmalldoorClosed, .openTag = tags::SmalldoorOpen,
     .openClip = "SmallDoorOpen", .closeClip = "SmallDoorClose", .delay = 1.0f, .rule = R::SmallDoor,
     .carving = true},
    {.className = "OpenCloseGarde1", .closedTag = tags::Garde1Closed, .openTag = tags::Garde1Open,
     .openClip = "Garde1Open", .closeClip = "Garde1Close", .delay = 0.5f, .colliderOff = true, .carving = true},
    {.className = "OpenCloseKitchenDoor1", .closedTag = tags::KitchenDoor1Closed, .openTag = tags::KitchenDoor1Open,
     .openClip = "KitchenDoor1Open", .closeClip = "KitchenDoor1Close", .delay = 0.5f, .colliderOff = true,
     .carving = true},
    {.className = "OpenCloseKitchenDoor2", .closedTag = tags::KitchenDoor2Closed, .openTag = tags::KitchenDoor2Open,
     .openClip = "KitchenDoor2Open", .closeClip = "KitchenDoor2Close", .delay = 0.5f, .colliderOff = true},
    {.className = "OpenCloseKyl", .closedTag = tags::KylClosed, .openTag = tags::KylOpen, .openClip = "KylOpen",
     .closeClip = "KylClose", .delay = 0.5f, .colliderOff = true, .carving = true},
    {.className = "OpenCloseLoda1", .closedTag = tags::Loda1Closed, .openTag = tags::Loda1Open,
     .openClip = "Loda1Open", .closeClip = "Loda1Close", .delay = 0.5f},
    {.className = "OpenCloseLoda2", .closedTag = tags::Loda2Closed, .openTag = tags::Loda2Open,
     .openClip = "Loda2Open", .closeClip = "Loda2Close", .delay = 0.5f},
    {.className = "openCloseVitrindoorL", .closedTag = tags::VitrindoorLclosed, .openTag = tags::VitrindoorLopen,
     .openClip = "VitrindoorHallLOpen", .closeClip = "VitrindoorHallLClose", .delay = 1.0f, .colliderOff = true,
     .carving = true},
    {.className = "openCloseVitrindoorR", .closedTag = tags::VitrindoorRclosed, .openTag = tags::VitrindoorRopen,
     .openClip = "VitrindoorHallOpen", .closeClip = "VitrindoorHallClose", .delay = 1.0f, .colliderOff = true,
     .carving = true},
    {.className = "openCloseVitrindoorVRL", .closedTag = tags::VitrindoorVRLclosed,
     .openTag = tags::VitrindoorVRLopen, .openClip = "VitrindoorVRLOpen", .closeClip = "VitrindoorVRLClose",
     .delay = 1.0f, .colliderOff = true, .carving = true},
    {.className = "openCloseVitrindoorVRR", .closedTag = tags::VitrindoorVRRclosed,
     .openTag = tags::VitrindoorVRRopen, .openClip = "VitrindoorVRROpen", .closeClip = "VitrindoorVRRClose",
     .delay = 1.0f, .colliderOff = true, .carving = true},
    {.className = "openCloseBaklucka", .closedTag = tags::BakluckaClosed, .openTag = tags::BakluckaOpen,
     .lockedTag = tags::BakluckaLocked, .openClip = "bakluckaOpen", .closeClip = "bakluckaClose", .delay = 1.0f,
     .rule = R::RoomDoor, .clearsDoorLocked = true},
    {.className = "openCloseMotorhuv", .closedTag = tags::MotorhuvClosed, .openTag = tags::MotorhuvOpen,
     .openClip = "motorhuvOpen", .closeClip = "motorhuvClose", .delay = 1.0f, .rule = R::RoomDoor,
     .clearsDoorLocked = true},
}};

// Has static lifetime because rattleSound returns it by reference for classes without a rattle.
const engine::AudioClipRef kNoSound{};

} // namespace

// The enum value is the array index, so the rows must stay in step with Reactor: an entry inserted
// in only one of them would hand the fixtures after it their neighbour's tags and clips.
const ReactorRow& reactorRow(Reactor r) { return kRows[size_t(r)]; }

// ---------------------------------------------------------------- what scene data sees
void DoorReactor::reflectShared(engine::ClassBuilder<DoorReactor> c, const ReactorRow& row) {
    // What is exposed depends on the row: OpenCloseKitchenDoor2 has no collision rule and no
    // carving, so it gets DoorOpen alone.
    ENGINE_FIELDS(c, DoorOpen);
    if (row.rule != CollisionRule::None) ENGINE_FIELDS(c, DoorMoving);
    if (row.carving) ENGINE_FIELDS(c, Innerdoor);
}

void RoomDoorReactor::reflectSounds(engine::ClassBuilder<RoomDoorReactor> c, const ReactorRow& row) {
    reflectShared(c.base<DoorReactor>(), row);
    ENGINE_FIELDS(c, doorOpen, doorClose, doorLockedLjud, doorUnLockedLjud);
    c.base<DoorReactor>().field("doorLocked", &DoorReactor::doorLocked); // the rattle's flag: room doors only
}

void SmallDoorReactor::reflectSounds(engine::ClassBuilder<SmallDoorReactor> c, const ReactorRow& row) {
    reflectShared(c.base<DoorReactor>(), row);
    ENGINE_FIELDS(c, doorOpen, doorClose);
}

void CabinetReactor::reflectSounds(engine::ClassBuilder<CabinetReactor> c, const ReactorRow& row) {
    reflectShared(c.base<DoorReactor>(), row);
    ENGINE_FIELDS(c, doorLjud);
}

void WardrobeReactor::reflectSounds(engine::ClassBuilder<WardrobeReactor> c, const ReactorRow& row) {
    CabinetReactor::reflectSounds(c.base<CabinetReactor>(), row);
    ENGINE_FIELDS(c, doorLjud2);
}

void DrawerReactor::reflectSounds(engine::ClassBuilder<DrawerReactor> c, const ReactorRow& row) {
    reflectShared(c.base<DoorReactor>(), row);
    ENGINE_FIELDS(c, LodaUt, LodaIn);
}

void OpenCloseDoorV::reflect(engine::ClassBuilder<OpenCloseDoorV>& c) {
    ENGINE_FIELDS(c, doorOpen, doorHealth, doorDead, doorStop, doorDeadLjud);
}

void enableDisableCarve::reflect(engine::ClassBuilder<enableDisableCarve>& c) {
    ENGINE_FIELDS(c, Innerdoor, doorOpenCarve);
}

// ---------------------------------------------------------------- DoorReactor
const engine::AudioClipRef& DoorReactor::rattleSound() const { return kNoSound; }

void DoorReactor::update() {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no ClipPlayer");
        return;
    }
    // An open clip counts only while the reactor holds the fixture closed, a close clip only
    // while it holds it open; a clip that does not fit changes nothing (the player still runs it).
    if (!DoorOpen && clips->isPlaying(row_.openClip)) startOpening();
    if (DoorOpen) {
        if (clips->isPlaying(row_.closeClip)) startClosing();
        // The rattle below is for a closed fixture only: control gets there if DoorOpen was false
        // all along or startClosing has just cleared it.
        if (DoorOpen) return;
    }
    // Rows without a locked clip stop here, openCloseBaklucka included, although it has a locked
    // tag.
    if (row_.lockedClip.empty()) return;
    // The clip runs over many frames; doorLocked keeps the rattle from restarting on each of them
    // until timerDoorlocked clears the flag, after 1.3 s for OpenCloseDoorVind.
    if (!doorLocked && clips->isPlaying(row_.lockedClip)) {
        doorLocked = true;
        playOnce(*this, rattleSound());
        startSequence(timerDoorlocked(), "timerDoorlocked");
    }
}

void DoorReactor::startOpening() {
    // The open step never looks at the tag but to choose the sound: an open clip on a locked
    // door opens it.
    const bool fromLocked = gameObject().compareTag(tags::InnerdoorLocked);
    // fromLocked has to be taken before the tag is cleared further down, or a door opened from its
    // locked state would sound like one that was merely closed.
    playOnce(*this, openingSound(fromLocked));
    DoorOpen = true;
    if (row_.rule != CollisionRule::None) DoorMoving = true;
    if (row_.colliderOff) setColliderOn(false);
    // Without its tag the fixture matches no open, closed or locked test while it swings; the
    // timer gives it the resting tag.
    gameObject().setTag(std::string(tags::Untagged));
    // Carving begins with the opening swing but ends only in timerDoorclosed, so the obstacle
    // carves for the whole time the leaf is away from its closed position.
    if (row_.carving) setCarving(true);
    startSequence(timerDooropen(), "timerDooropen");
}

void DoorReactor::startClosing() {
    playOnce(*this, closingSound());
    DoorOpen = false;
    if (row_.rule != CollisionRule::None) DoorMoving = true;
    if (row_.colliderOff) setColliderOn(false);
    gameObject().setTag(std::string(tags::Untagged));
    startSequence(timerDoorclosed(), "timerDoorclosed");
}

// Ends the opening. On a self-locking row it goes on to close the door by playing the close clip:
// update then sees that clip and runs startClosing as for any other closing.
engine::Sequence DoorReactor::timerDooropen() {
    co_await engine::wait(row_.delay);
    gameObject().setTag(std::string(row_.openTag));
    if (row_.rule != CollisionRule::None) DoorMoving = false;
    if (row_.colliderOff) setColliderOn(true);
    if (!row_.selfLocking) co_return;
    co_await engine::wait(kSelfCloseSeconds);
    // Played only while the reactor still holds the door open: on a door that was closed in
    // the meantime the late clip would change nothing but swing the leaf open and shut again.
    if (DoorOpen) playClip(*this, gameObject(), row_.closeClip);
}

engine::Sequence DoorReactor::timerDoorclosed() {
    co_await engine::wait(row_.delay);
    // Self-locking rows define no closedTag and come to rest locked, so OpenCloseDoorVind goes
    // from InnerdoorOpen back to InnerdoorLocked.
    gameObject().setTag(std::string(row_.selfLocking ? row_.lockedTag : row_.closedTag));
    if (row_.carving) setCarving(false);
    // Lets a door whose doorLocked was left set rattle again once it has been through a close.
    if (row_.clearsDoorLocked) doorLocked = false;
    if (row_.rule != CollisionRule::None) DoorMoving = false;
    if (row_.colliderOff) setColliderOn(true);
}

engine::Sequence DoorReactor::timerDoorlocked() {
    co_await engine::wait(row_.lockedDelay);
    doorLocked = false;
}

void DoorReactor::setCarving(bool on) {
    if (auto* obstacle = core::need(*this, Innerdoor)) obstacle->carve = on;
}

void DoorReactor::setColliderOn(bool on) {
    if (auto* c = gameObject().getComponent<engine::Collider>()) c->setEnabled(on);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no collider to switch");
}

// Decides, for the door and one other collider at a time, whether the two collide. It acts only at
// the moment of entry, so the end of a swing alone changes nothing for a collider already inside.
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
    // The collider that entered may be another one on the player, so the CharacterController is
    // looked up, and the entering collider is used only when there is none.
    engine::Collider* capsule = other.gameObject().getComponent<engine::CharacterController>();
    // DoorMoving is passed as the ignore flag, so the same call turns collision off in mid-swing
    // and back on at rest.
    physics.ignoreCollision(*own, capsule ? *capsule : other, DoorMoving);
}

const engine::AudioClipRef& RoomDoorReactor::openingSound(bool fromLocked) const {
    return fromLocked ? doorUnLockedLjud : doorOpen;
}

// ---------------------------------------------------------------- OpenCloseDoorV
void OpenCloseDoorV::start() { doorHealth = 100; }

void OpenCloseDoorV::update() {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    // start sets the health to 100, whatever scene data says. Zero or less breaks the door, and
    // doorDead lets that happen only once. This runs before the ClipPlayer check, so a door
    // without one can still be broken.
    if (!doorDead && !(doorHealth > 0)) {
        doorDead = true;
        if (clips) clips->play("InnerDoorVSmash");
        gameObject().setTag(std::string(tags::Untagged));
        if (auto* c = gameObject().getComponent<engine::Collider>()) c->setEnabled(false);
        core::show(*this, doorStop, false);
        engine::AudioSource::playClipAtPoint(world(), doorDeadLjud, gameObject().position());
        startSequence(removeDoor(), "removeDoor");
    }
    if (!clips) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no ClipPlayer");
        return;
    }
    // One flag covers both pairs of clips, InnerDoorH and InnerDoorV. The clip decides the resting
    // tag: InnerDoorVOpen leads to InnerdoorVOpen one second later, and doorOpen keeps the clip's
    // remaining frames from starting the timer again.
    if (!doorOpen) {
        if (clips->isPlaying("InnerDoorHOpen")) {
            doorOpen = true;
            gameObject().setTag(std::string(tags::Untagged));
            startSequence(restAfter(tags::InnerdoorHOpen), "timerDooropen");
        } else if (clips->isPlaying("InnerDoorVOpen")) {
            doorOpen = true;
            gameObject().setTag(std::string(tags::Untagged));
            startSequence(restAfter(tags::InnerdoorVOpen), "timerDoorVopen");
        }
    }
    // Either close clip is accepted, whichever one opened the door; the tag follows the clip that
    // is closing it.
    if (doorOpen) {
        if (clips->isPlaying("InnerDoorHClose")) {
            doorOpen = false;
            gameObject().setTag(std::string(tags::Untagged));
            startSequence(restAfter(tags::InnerdoorHClosed), "timerDoorclosed");
        } else if (clips->isPlaying("InnerDoorVClose")) {
            doorOpen = false;
            gameObject().setTag(std::string(tags::Untagged));
            startSequence(restAfter(tags::InnerdoorVClosed), "timerDoorVclosed");
        }
    }
}

engine::Sequence OpenCloseDoorV::restAfter(std::string_view tag) {
    // The coroutine keeps its own copy, so the tag set after the wait does not depend on the
    // caller's characters still existing.
    const std::string resting(tag);
    co_await engine::wait(1.0f);
    gameObject().setTag(resting);
}

// Leaves the broken door in the world for 10 s, with its collider off, before removing it.
engine::Sequence OpenCloseDoorV::removeDoor() {
    co_await engine::wait(10.0f);
    world().destroy(gameObject());
}

// ---------------------------------------------------------------- small helpers
void objectIsMoving::onTriggerEnter(engine::Collider& other) {
    // Makes the object a child of a drawer that enters its trigger, so that it rides along when
    // the drawer slides.
    engine::GameObject& drawer = other.gameObject();
    if (drawer.name() != "ByroLoda" && drawer.name() != "Loda") return;
    // Repeated entries of the same drawer change nothing; a different drawer takes the object
    // over.
    if (gameObject().parent() == &drawer) return;
    gameObject().setParent(&drawer, true);
}

void enableDisableCarve::start() { Innerdoor.reset(gameObject().getComponent<engine::NavMeshObstacle>()); }

// Copies the flag every frame, so carving is controlled through doorOpenCarve; a value written
// straight to the obstacle lasts only until the next update.
void enableDisableCarve::update() {
    if (auto* obstacle = Innerdoor.get()) obstacle->carve = doorOpenCarve;
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no NavMeshObstacle");
}

} // namespace house
