/*
 * Drives the cage door and its two pins by watching which animation clips play. Whoever opens or
 * shuts the door just plays a clip; the door's update notices it, plays the sound, clears the tag
 * and starts a timed sequence that sets the resting state. Tags carry the state to other code: the
 * door and its pins get their own tags when locked and are untagged when open. Once both pins are
 * marked as pulled, the clip watching stops and a release sequence drops and destroys the door.
 * Each pin separately watches for its own pull clip, then falls and is destroyed.
 */
#include "house/prisonDoorOpenClose.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "enemy/EnemyAIHagwen.h"
#include "house/camLampBlink.h"
#include "house/play.h"

namespace house {

namespace {
namespace tags = core::tags;
namespace objects = core::objects;

constexpr std::string_view kClose = "prisondoorClose";
constexpr std::string_view kOpen = "prisondoorOpen";
constexpr std::string_view kLocked = "prisondoorLocked";
} // namespace

void prisonDoorOpenClose::reflect(engine::ClassBuilder<prisonDoorOpenClose>& c) {
    ENGINE_FIELDS(c, DoorOpen, DoorMoving, doorOpen, doorClose, doorLockedLjud, doorLocked, sprint1Bort, sprint2Bort,
                  sprint1, sprint2, doorFree, sparcle1, sparcle2, galler, gallerColliders, doorTrigger, camSeeTrigger,
                  camSound, bottomCollider, doorOpenAgain, hagwen);
}

void sprintScript::reflect(engine::ClassBuilder<sprintScript>& c) { ENGINE_FIELDS(c, sprintGone, sparcle1); }

void prisonDoorOpenClose::start() { DoorOpen = true; }

void prisonDoorOpenClose::update() {
    // After both pins are out the clips no longer matter; if this block still ran, a clip could
    // start a timer that retags a falling door.
    if (!(sprint1Bort && sprint2Bort)) {
        auto* clips = gameObject().getComponent<engine::ClipPlayer>();
        if (!clips) {
            engine::logErrorOnce(className(), " on ", gameObject().path(), ": no ClipPlayer");
            return;
        }
        if (!DoorOpen) {
            // DoorOpen doubles as the latch: it flips on the first frame the clip is seen, so the
            // sound and the sequence start once although the clip plays for many frames.
            if (clips->isPlaying(kOpen)) {
                playOnce(*this, doorOpen);
                DoorOpen = true;
                DoorMoving = true;
                gameObject().setTag(std::string(tags::Untagged));
                startSequence(timerDooropen(), "timerDooropen");
            } else {
                DoorMoving = false;
            }
        }
        if (DoorOpen) {
            if (clips->isPlaying(kClose)) {
                playOnce(*this, doorClose);
                DoorOpen = false;
                DoorMoving = true;
                gameObject().setTag(std::string(tags::Untagged));
                startSequence(timerDoorclosed(), "timerDoorclosed");
            } else {
                DoorMoving = false;
            }
        }
        // Only noted while the door is shut; timerDoorclosed clears it one second into the next
        // closing.
        if (!DoorOpen && clips->isPlaying(kLocked) && !doorLocked) doorLocked = true;
    }
    if (sprint1Bort && sprint2Bort && !doorFree) {
        // Set before the sequence starts, since update comes back here on the next frame with both
        // pins still marked and would start a second release.
        doorFree = true;
        startSequence(releaseDoor(), "releaseDoor");
    }
}

void prisonDoorOpenClose::onTriggerEnter(engine::Collider& other) {
    // She counts by her body: her own trigger volumes reach far ahead of her, past her zone at
    // the door, which must see her first.
    const bool herBody = !other.isTrigger && other.gameObject().compareTag(tags::Hagwen);
    // She must already be seeing, following or hearing the player. If she enters without any of
    // these, doorOpenAgain stays false and a later entry can still open the door.
    if (herBody && !doorFree && !doorOpenAgain) {
        auto* her = core::need(*this, hagwen);
        if (her && (her->seePlayer || her->hagwenIsFollow || her->hagwenHearObject)) {
            doorOpenAgain = true;
            // Only the clip is started; the change of DoorOpen, the sound and the tag follow when
            // update sees it playing.
            playClip(*this, gameObject(), kOpen);
            core::show(*this, doorTrigger, false);
            her->playerInPrison = false;
            core::show(*this, camSeeTrigger, false);
        }
    }
    auto* own = gameObject().getComponent<engine::Collider>();
    // The object carries more than one collider, and getComponent yields a single one, so the rule
    // below is applied to that one and the entering collider.
    if (!own || own == &other) return;
    // While the door swings the player passes through it; at rest whatever enters meets it.
    engine::PhysicsWorld& physics = engine::physics(world());
    if (DoorMoving) {
        if (other.gameObject().compareTag(tags::Player)) physics.ignoreCollision(*own, other, true);
    } else {
        // An ignored pair is not restored by time: it takes another entry while the door is at
        // rest to make the two collide again.
        physics.ignoreCollision(*own, other, false);
    }
}

namespace {
/// The pin or sparkle `ref` names, when an active object of its scene name still exists.
engine::GameObject* present(const engine::World& w, std::string_view name, const engine::Ref<engine::GameObject>& ref) {
    return w.find(name) ? core::live(ref) : nullptr;
}
// Takes null, so a pin that present() no longer finds, for instance one already destroyed, is
// passed over without a log line.
void retag(engine::GameObject* o, std::string_view tag) {
    if (o) o->setTag(std::string(tag));
}
} // namespace

engine::Sequence prisonDoorOpenClose::timerDoorclosed() {
    co_await engine::wait(1);
    // The tag returns only now, a second after the close clip was seen; until then the door is
    // untagged.
    gameObject().setTag(std::string(tags::Prisondoorlocked));
    core::show(*this, doorTrigger, true);
    retag(present(world(), objects::Sprint1, sprint1), tags::Sprint1);
    retag(present(world(), objects::Sprint2, sprint2), tags::Sprint2);
    doorLocked = false;
    DoorMoving = false;
    co_await engine::wait(30);
    // Opening and release both untag the door, so a door that is no longer locked after the wait
    // shows no sparkles.
    if (!gameObject().compareTag(tags::Prisondoorlocked)) co_return;
    // Half a minute locked in: the pins show themselves.
    if (world().find(objects::Sprint1)) core::show(*this, sparcle1, true);
    if (world().find(objects::Sprint2)) core::show(*this, sparcle2, true);
}

engine::Sequence prisonDoorOpenClose::timerDooropen() {
    co_await engine::wait(1);
    DoorMoving = false;
    retag(present(world(), objects::Sprint1, sprint1), tags::Untagged);
    retag(present(world(), objects::Sprint2, sprint2), tags::Untagged);
    // The sparkles' own names are asked for here, the pins' names when showing them: a hidden
    // sparkle cannot be found by name, so the search can only serve for hiding.
    if (world().find(objects::Sparkle1)) core::show(*this, sparcle1, false);
    if (world().find(objects::Sparkle2)) core::show(*this, sparcle2, false);
}

// Runs 17 seconds in all: bars and zones switch at once, the door falls after 2 seconds and is
// destroyed 15 seconds later.
engine::Sequence prisonDoorOpenClose::releaseDoor() {
    if (engine::GameObject* bars = core::need(*this, galler)) {
        if (auto* col = bars->getComponent<engine::Collider>()) col->setEnabled(true);
        else engine::logErrorOnce(className(), " on ", gameObject().path(), ": ", bars->path(), " has no collider");
    }
    core::show(*this, gallerColliders, false);
    core::show(*this, camSeeTrigger, false);
    co_await engine::wait(2);
    engine::GameObject& door = gameObject();
    // A hull first: a body under a hollow mesh could not fall.
    if (auto* mesh = door.getComponent<engine::MeshCollider>()) {
        mesh->convex = true;
        // The off and on comes after convex is set, so the collider is enabled anew with the flag
        // in place. It also ends up enabled if it was off before.
        mesh->setEnabled(false);
        mesh->setEnabled(true);
    } else {
        engine::logErrorOnce(className(), " on ", door.path(), ": no MeshCollider to fall with");
    }
    auto* body = door.getComponent<engine::Rigidbody>();
    // The door may come without a body; one is added so that the lines below always have one to
    // work on.
    if (!body) body = door.addComponent<engine::Rigidbody>();
    core::show(*this, doorTrigger, false);
    if (auto* her = core::need(*this, hagwen)) her->playerInPrison = false;
    // Let go only after the collider has been made convex, since a dynamic body needs a hull.
    body->setKinematic(false);
    door.setTag(std::string(tags::Untagged));
    // The lamp is looked for by name first, so a lamp that is gone or inactive is skipped without
    // a log line.
    if (world().find(objects::Kameralampa))
        if (auto* lamp = core::need(*this, camSound)) lamp->soundOff = true;
    co_await engine::wait(15);
    world().destroy(door);
}

// Watches for the pull clip only. It does not tell the door: sprint1Bort and sprint2Bort are
// written elsewhere.
void sprintScript::update() {
    if (sprintGone) return;
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no ClipPlayer");
        return;
    }
    if (!clips->isPlaying("sprintAnim")) return;
    sprintGone = true;
    startSequence(drop(), "drop");
}

// The pin falls 1 second after the pull is seen and is destroyed at 6 seconds. From then on the
// door's searches by pin name miss it, so it is neither retagged nor given a sparkle.
engine::Sequence sprintScript::drop() {
    co_await engine::wait(1);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setKinematic(false);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no Rigidbody to drop with");
    core::show(*this, sparcle1, false);
    co_await engine::wait(5);
    world().destroy(gameObject());
}

} // namespace house
