/*
 * Connects the player, the second monster and the doors through tags, flags and animation clips.
 * Trigger zones check the tag of whatever enters, then write into AIfollow, move an object or shut
 * the wardrobe. The door components work the other way round: they poll every frame whether an
 * open or close clip is playing, so whoever starts the clip need not call them, and a stored flag
 * turns the many frames of a clip into one event. Entering the wardrobe sets doorsClosed on both
 * doors, which arms the two watchers that later end the hiding.
 */
#include "house/maniacZones.h"

#include "core/checked.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "house/doors.h"
#include "house/periphery_util.h"
#include "house/secondMonster.h"
#include "player/FPSControllerNEW.h"

namespace house {

namespace {

using engine::GameObject;

constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kManiacTag = "Maniac";
constexpr std::string_view kUntagged = "Untagged";
constexpr std::string_view kDooropener = "dooropener";
constexpr std::string_view kGarderobDoorV = "garderobDoorV";
constexpr std::string_view kGarderobDoorH = "garderobDoorH";
constexpr std::string_view kVOpen = "VgarderobDoorOpen";
constexpr std::string_view kHOpen = "HgarderobDoorOpen";
constexpr std::string_view kVClose = "VgarderobDoorClose";
constexpr std::string_view kHClose = "HgarderobDoorClose";
constexpr std::string_view kLockerOpen = "LockerDoorOpen";
constexpr std::string_view kLockerClose = "LockerDoorClose";
constexpr std::string_view kDoorLockedNoKey = "doorLockedNoKey";
constexpr float kDoorButtonRay = 4;
constexpr float kOldDoorSeconds = 2;
constexpr float kBlockedDoorSeconds = 1;

// Speeds of the player rig while hiding in the wardrobe and after leaving it.
constexpr float kHidingSpeed = 1;
constexpr float kLeftForward = 8;
constexpr float kLeftSideways = 6;

// A null object or one without a ClipPlayer counts as not playing, so callers can pass the result
// of a look-up straight in.
bool playing(const GameObject* o, std::string_view clip) {
    auto* c = o ? o->getComponent<engine::ClipPlayer>() : nullptr;
    return c && c->isPlaying(clip);
}

void setHiding(const engine::Component& self, const engine::Ref<GameObject>& monster, bool hiding) {
    if (auto* m = core::on<AIfollow>(self, monster)) m->playerHiding = hiding;
}

void setSpeeds(const engine::Component& self, const engine::Ref<GameObject>& rig, float forward,
               float sideways) {
    if (auto* c = core::on<player::FPSControllerNEW>(self, rig)) {
        c->forwardSpeed = forward;
        c->sidestepSpeed = sideways;
    }
}

void retag(const engine::Component& self, const engine::Ref<GameObject>& ref, std::string_view tag) {
    if (GameObject* o = core::need(self, ref)) o->setTag(std::string(tag));
}

} // namespace

// ---------------------------------------------------------------- zones

void batsTrigger::reflect(engine::ClassBuilder<batsTrigger>& c) {
    ENGINE_FIELDS(c, NOS, nextTrigger, bats);
}

void batsTrigger::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kPlayerTag)) return;
    if (auto* m = core::on<AIfollow>(*this, NOS)) {
        m->seePlayer = true;
        m->FollowPlayer = true;
    }
    core::show(*this, bats, true);
    core::show(*this, nextTrigger, true);
    // Done last: with its own object off the zone cannot fire again until something switches it
    // back on.
    gameObject().setActive(false);
}

void TeleportMonster::reflect(engine::ClassBuilder<TeleportMonster>& c) {
    ENGINE_FIELDS(c, monster, teleportPoint);
}

// Both references are resolved before anything changes, so a missing monster or target leaves the
// other untouched. The monster also ends active if it was off before the call.
void TeleportMonster::teleport(const engine::Ref<GameObject>& who) {
    GameObject* m = core::need(*this, who);
    GameObject* to = core::need(*this, teleportPoint);
    if (!m || !to) return;
    // A monster that has no AIfollow is moved regardless; the sight test applies where there is a
    // brain to ask.
    if (auto* brain = m->getComponent<AIfollow>(); brain && brain->seePlayer) return;
    m->setActive(false);
    m->setPosition(to->position());
    m->setActive(true);
}

void TeleportMonster::onTriggerEnter(engine::Collider& other) {
    if (periphery::tagged(other, kPlayerTag)) teleport(monster);
}

void MomTeleport::reflect(engine::ClassBuilder<MomTeleport>& c) {
    c.field("mom", &MomTeleport::mom);
    // The member belongs to the base class, so its address is a pointer to a member of
    // TeleportMonster; the cast makes it one of MomTeleport, the class this builder describes. The
    // base's monster field is not registered here, and onTriggerEnter() passes mom in its place.
    c.field("teleportPoint",
            static_cast<engine::Ref<GameObject> MomTeleport::*>(&TeleportMonster::teleportPoint));
}

void MomTeleport::onTriggerEnter(engine::Collider& other) {
    if (periphery::tagged(other, kPlayerTag)) teleport(mom);
}

void teleportAwayTrigger::reflect(engine::ClassBuilder<teleportAwayTrigger>& c) {
    ENGINE_FIELDS(c, teleportPointNOS, NOS);
}

void teleportAwayTrigger::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kManiacTag)) return;
    // Moves whatever object entered with the tag, not the one in NOS. Unlike
    // TeleportMonster::teleport() it neither switches the object off and on nor asks whether it
    // sees the player.
    if (GameObject* to = core::need(*this, teleportPointNOS)) other.gameObject().setPosition(to->position());
}

// ---------------------------------------------------------------- the wardrobe

void triggerCloseGarderobdoor::reflect(engine::ClassBuilder<triggerCloseGarderobdoor>& c) {
    ENGINE_FIELDS(c, doorV, doorH, playerInLocker, doorButton, nos, player, gardeDoorsClose);
}

void triggerCloseGarderobdoor::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kPlayerTag)) return;
    playerInLocker = true;
    core::show(*this, doorButton, true);
    GameObject* v = core::need(*this, doorV);
    GameObject* h = core::need(*this, doorH);
    periphery::playClipOn(*this, v, kVClose);
    periphery::playClipOn(*this, h, kHClose);
    // Setting doorsClosed arms the door's own update(): the next open clip seen on it counts as
    // the player leaving. A door without its watcher component still closes, but cannot end the
    // hiding by itself.
    if (v)
        if (auto* d = v->getComponent<IfgarderobDoorOpens>()) d->doorsClosed = true;
    if (h)
        if (auto* d = h->getComponent<IfHgarderobDoorOpens>()) d->doorsClosed = true;
    setSpeeds(*this, player, kHidingSpeed, kHidingSpeed);
    setHiding(*this, nos, true);
    // These tags last while the player hides; the door watchers take them off again as soon as a
    // door opens.
    retag(*this, doorV, kGarderobDoorV);
    retag(*this, doorH, kGarderobDoorH);
    engine::AudioSource::playClipAtPoint(world(), gardeDoorsClose, gameObject().position());
}

void IfgarderobDoorOpens::reflect(engine::ClassBuilder<IfgarderobDoorOpens>& c) {
    ENGINE_FIELDS(c, gardeDoorH, doorButton, nos, doorV, doorH, doorsClosed, player, gardeDoorsOpen);
}

void IfgarderobDoorOpens::update() {
    // doorsClosed defaults to true, so the first opening runs this too, even if nobody has hidden
    // yet; the speeds then simply become 8 and 6.
    if (!doorsClosed || !playing(core::live(doorV), kVOpen)) return;
    // Must be cleared, or the block would run on every frame of the clip. It also ends the
    // exchange between the two doors: this one starts the other's open clip, the other's watcher
    // answers by starting this one's, and here the flag is already false.
    doorsClosed = false;
    periphery::playClipOn(*this, core::need(*this, gardeDoorH), kHOpen);
    retag(*this, doorV, kUntagged);
    retag(*this, doorH, kUntagged);
    setHiding(*this, nos, false);
    setSpeeds(*this, player, kLeftForward, kLeftSideways);
    core::show(*this, doorButton, false);
    engine::AudioSource::playClipAtPoint(world(), gardeDoorsOpen, gameObject().position());
}

void IfHgarderobDoorOpens::reflect(engine::ClassBuilder<IfHgarderobDoorOpens>& c) {
    ENGINE_FIELDS(c, gardeDoorV, doorButton, nos, doorV, doorH, doorsClosed, player);
}

void IfHgarderobDoorOpens::update() {
    if (!doorsClosed || !playing(core::live(doorH), kHOpen)) return;
    doorsClosed = false;
    // Also how the opening sound is reached when H opens first: V's watcher, if still armed, sees
    // this clip and plays gardeDoorsOpen.
    periphery::playClipOn(*this, core::need(*this, gardeDoorV), kVOpen);
    retag(*this, doorV, kUntagged);
    retag(*this, doorH, kUntagged);
    setHiding(*this, nos, false);
    setSpeeds(*this, player, kLeftForward, kLeftSideways);
    core::show(*this, doorButton, false);
}

void SeeDooropener::reflect(engine::ClassBuilder<SeeDooropener>& c) {
    ENGINE_FIELDS(c, yellowRay1, hitDoorButton);
}

void SeeDooropener::update() {
    GameObject* origin = core::need(*this, yellowRay1);
    if (!origin) return;
    engine::RaycastHit hit;
    const bool any =
        engine::physics(world()).raycast(origin->position(), origin->forward(), hit, kDoorButtonRay);
    // Three outcomes: a door opener shows the button, no hit or an untagged object hides it, and
    // an object with another tag leaves it as it was. The button can therefore stay on while the
    // ray crosses such an object.
    if (any && hit.gameObject && hit.gameObject->compareTag(kDooropener))
        core::show(*this, hitDoorButton, true);
    else if (!any || !hit.gameObject || hit.gameObject->compareTag(kUntagged))
        core::show(*this, hitDoorButton, false);
}

void lockerdoorscript::reflect(engine::ClassBuilder<lockerdoorscript>& c) {
    ENGINE_FIELDS(c, doorOpen);
}

// doorOpen remembers the last clip seen, so each clip is handled once however many frames it
// plays. Opening takes the tag off; closing resets the flag and writes no tag.
void lockerdoorscript::update() {
    if (!doorOpen) {
        if (playing(&gameObject(), kLockerOpen)) {
            doorOpen = true;
            gameObject().setTag(std::string(kUntagged));
        }
    } else if (playing(&gameObject(), kLockerClose)) {
        doorOpen = false;
    }
}

void ManiacArmSmash::reflect(engine::ClassBuilder<ManiacArmSmash>& c) {
    ENGINE_FIELDS(c, smashSound);
}
void NPCMovement::reflect(engine::ClassBuilder<NPCMovement>&) {}

// ---------------------------------------------------------------- the old doors

namespace {
// OldDoorReactor keeps a reference to its table, not a copy, so these must live as long as the
// doors do. A temporary passed to its constructor would leave the reference dangling.
constexpr OldDoorReactor::Clips kOldDoor{"InnerdoorOpen", "InnerdoorClose", "doorOpen", "doorClosed"};
constexpr OldDoorReactor::Clips kLeftOldDoor{"InnerdoorLeftOpen", "InnerdoorLeftClose", "doorLeftOpen",
                                             "doorLeftClosed"};
} // namespace

OpenCloseOldDoor::OpenCloseOldDoor() : OldDoorReactor(kOldDoor) {}
OpenCloseLeftOldDoor::OpenCloseLeftOldDoor() : OldDoorReactor(kLeftOldDoor) {}

void OldDoorReactor::reflect(engine::ClassBuilder<OldDoorReactor>& c) {
    ENGINE_FIELDS(c, DoorOpen, doorStop, DoorBlocked);
}
void OpenCloseOldDoor::reflect(engine::ClassBuilder<OpenCloseOldDoor>& c) {
    // The inherited fields are registered through a builder for the base, so both doors expose the
    // same three without listing them again.
    auto base = c.template base<OldDoorReactor>();
    OldDoorReactor::reflect(base);
}
void OpenCloseLeftOldDoor::reflect(engine::ClassBuilder<OpenCloseLeftOldDoor>& c) {
    auto base = c.template base<OldDoorReactor>();
    OldDoorReactor::reflect(base);
}

void OldDoorReactor::setCollider(bool on) {
    if (auto* c = gameObject().getComponent<engine::Collider>()) c->setEnabled(on);
}

void OldDoorReactor::moving(bool opening) {
    // Written first because it is what stops update() from calling this again while the same clip
    // goes on playing.
    DoorOpen = opening;
    gameObject().setTag(std::string(kUntagged));
    if (auto* carve = core::on<enableDisableCarve>(*this, doorStop)) carve->doorOpenCarve = opening;
    setCollider(false);
    if (opening)
        startSequence(timerDooropen(), "OldDoor.timerDooropen");
    else
        startSequence(timerDoorclosed(), "OldDoor.timerDoorclosed");
}

// For a closed door, the open clip sets DoorOpen, removes the tag and switches the collider off; 2
// s later timerDooropen() writes the open tag and switches the collider on. The close clip goes
// the same way back.
void OldDoorReactor::update() {
    if (!DoorOpen && playing(&gameObject(), clips_.open)) moving(true);
    if (DoorOpen && playing(&gameObject(), clips_.close)) moving(false);
    // Runs after the movement checks and on every frame, so a tag written by moving() or by a
    // timer does not last while the door is blocked. Clearing DoorBlocked does not bring the
    // earlier tag back; the next movement does.
    if (DoorBlocked) gameObject().setTag(std::string(kDoorLockedNoKey));
}

engine::Sequence OldDoorReactor::timerDooropen() {
    co_await engine::wait(kOldDoorSeconds);
    gameObject().setTag(std::string(clips_.openTag));
    setCollider(true);
}

engine::Sequence OldDoorReactor::timerDoorclosed() {
    // Read before any wait. A blocked door gets its collider back after 1 s and no closed tag,
    // since update() keeps the locked one. A door that becomes blocked during the 2 s wait
    // finishes the long way, and update() then replaces the closed tag.
    if (DoorBlocked) {
        co_await engine::wait(kBlockedDoorSeconds);
        setCollider(true);
        co_return;
    }
    co_await engine::wait(kOldDoorSeconds);
    gameObject().setTag(std::string(clips_.closedTag));
    setCollider(true);
}

// ---------------------------------------------------------------- floor tracking

void checkMapFloor::reflect(engine::ClassBuilder<checkMapFloor>& c) {
    ENGINE_FIELDS(c, playerFloor1, playerFloor2, playerFloor3, haveFirstLapp, havesecondLapp, havethirdLapp);
}

void FloorTrigger::onTriggerEnter(engine::Collider& other) {
    if (!periphery::tagged(other, kPlayerTag)) return;
    if (auto* map = core::on<checkMapFloor>(*this, gameController)) {
        // All three flags are written on each entry, so exactly one is true afterwards: floor 2
        // gives false, true, false. Nothing is written on leaving, so the last floor entered stays
        // marked.
        map->playerFloor1 = floor_ == 1;
        map->playerFloor2 = floor_ == 2;
        map->playerFloor3 = floor_ == 3;
    }
}

void FloorTrigger::reflect(engine::ClassBuilder<FloorTrigger>& c) {
    ENGINE_FIELDS(c, gameController);
}
void floor1Trigger::reflect(engine::ClassBuilder<floor1Trigger>& c) {
    auto base = c.template base<FloorTrigger>();
    FloorTrigger::reflect(base);
}
void floor2Trigger::reflect(engine::ClassBuilder<floor2Trigger>& c) {
    auto base = c.template base<FloorTrigger>();
    FloorTrigger::reflect(base);
}
void floor3Trigger::reflect(engine::ClassBuilder<floor3Trigger>& c) {
    auto base = c.template base<FloorTrigger>();
    FloorTrigger::reflect(base);
}

void checkplayerPos::reflect(engine::ClassBuilder<checkplayerPos>& c) {
    ENGINE_FIELDS(c, player);
}

} // namespace house
