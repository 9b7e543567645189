// The door protocol end to end: a press of the use button on a door in view, the reactor's
// answer, the rattle limit, the self-locking doors and the collision rule while a door moves.
#include "fixture.h"
#include "engine/screen/screen_elements.h"
#include "house/doors.h"
#include "house/openDoors.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using test::DoorWorld;

/// A door in front of the use ray, and the use button in the middle of the screen.
struct UseRig : DoorWorld {
    // These stay null until addDoor() and addRay() fill them. A test that drives the clips
    // directly skips addRay() and must then leave eye, button and ray alone.
    GameObject* eye = nullptr;
    GameObject* button = nullptr;
    house::openDoors* ray = nullptr;
    GameObject* door = nullptr;
    engine::ClipPlayer* clips = nullptr;

    // The reactor type is the template argument, so the same door, clips and sounds can be tested
    // under different rules. The tag passed in is the state the door starts in.
    template <class Reactor> Reactor* addDoor(const std::string& tag) {
        door = &fixture("Door", tag, {"InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"}, {-0.5f, 0, 2});
        clips = door->getComponent<engine::ClipPlayer>();
        auto* r = door->addComponent<Reactor>();
        r->doorOpen = sound("doorOpen");
        r->doorClose = sound("doorClose");
        r->doorLockedLjud = sound("doorLockedLjud");
        r->doorUnLockedLjud = sound("doorUnLockedLjud");
        r->Innerdoor.reset(door->getComponent<engine::NavMeshObstacle>());
        return r;
    }
    // The button is centred at half the screen's width and height and reaches 50 pixels to each
    // side, so the tap in press() lands on its centre.
    void addRay() {
        eye = &w().createObject("Eye");
        eye->setPosition({0, 1.5f, 0});
        button = &w().createObject("UseButton");
        button->setPosition({0.5f, 0.5f, 0});
        auto* tex = button->addComponent<engine::ScreenTexture>();
        tex->pixelInset = {-50, -50, 100, 100};
        GameObject& holder = w().createObject("DoorRay");
        holder.addComponent<engine::AudioSource>()->playOnAwake = false;
        ray = holder.addComponent<house::openDoors>();
        ray->doorRay.reset(eye);
        ray->openDoorButton.reset(button);
        button->addComponent<house::pressOpenDoor>()->doorScriptHolder.reset(ray);
    }
    // The press counts when the finger lifts, and its effect shows only after the world is
    // stepped, so each test steps at least one frame after it.
    void press() { tapEnd({640, 360}); }
};

TEST(DoorProtocol, APressOpensAClosedDoorOnceAndTheDoorRestsOpen) {
    support::LogCapture errors;
    UseRig w;
    w.addDoor<house::OpenCloseDoors>("innerdoorClosed");
    w.addRay();
    support::stepFrames(w.w(), 3);
    ASSERT_TRUE(w.button->activeSelf()) << "a closed door in reach shows the use button";

    w.press();
    support::stepFrames(w.w(), 1);
    EXPECT_FALSE(w.ray->openTheDoor) << "the door's \"Untagged\" drops the press within a frame";
    EXPECT_EQ(w.door->tag(), "Untagged");
    EXPECT_FALSE(w.button->activeSelf());
    EXPECT_EQ(w.played("doorOpen"), 1u);

    // The swing takes one second. This stops just short of it, with the door still \"Untagged\",
    // and the next 0.2 s carries it past the end.
    support::stepFor(w.w(), 0.9f);
    EXPECT_EQ(w.door->tag(), "Untagged");
    support::stepFor(w.w(), 0.2f);
    EXPECT_EQ(w.door->tag(), "innerdoorOpen");
    EXPECT_TRUE(w.button->activeSelf());
    support::stepFor(w.w(), 4);
    EXPECT_EQ(w.door->tag(), "innerdoorOpen") << "the press moved the door once; it does not close again";
    EXPECT_EQ(w.played("doorClose"), 0u);

    // The same button now closes the door: the resting tag, innerdoorOpen, decides which way a
    // press moves it.
    w.press();
    support::stepFor(w.w(), 1.2f);
    EXPECT_EQ(w.door->tag(), "innerdoorClosed");
    EXPECT_EQ(w.played("doorClose"), 1u);
    EXPECT_EQ(w.played("doorOpen"), 1u);
    // The macro evaluates the streamed text only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST(DoorProtocol, HoldingTheViewOnALockedDoorRattlesOncePerPress) {
    UseRig w;
    w.addDoor<house::OpenCloseDoors>("innerdoorLocked");
    w.addRay();
    support::stepFrames(w.w(), 3);
    w.press();
    // Three seconds of looking at the door with the press still pending would leave room for
    // several rattles at one per second, yet a single one sounds.
    support::stepFor(w.w(), 3);
    EXPECT_EQ(w.played("doorLockedLjud"), 1u);
    EXPECT_TRUE(w.ray->openTheDoor) << "a locked door keeps its tag, so the press stays pending";
    EXPECT_EQ(w.door->tag(), "innerdoorLocked");
    w.press();
    support::stepFor(w.w(), 1);
    EXPECT_EQ(w.played("doorLockedLjud"), 2u);
    // The counts are unsigned, so a sum of zero means that neither sound was played.
    EXPECT_EQ(w.played("doorOpen") + w.played("doorUnLockedLjud"), 0u);
}

TEST(DoorProtocol, TheRattleSoundsAtMostOncePerItsLockedDelay) {
    // A driver (the enemy) plays the rattle clip every frame for 3.5 s.
    struct Row {
        bool selfLocking;
        // The clip is requested in each frame, so the reactor's own delay sets the count. With 1.3
        // s the fourth rattle would fall at 3.9 s, after the 3.5 s are over; with 1 s the fourth
        // falls at 3 s and still counts.
        size_t rattles; // at 0, 1, 2, 3 s; or at 0, 1.3, 2.6 s
    };
    for (Row row : {Row{false, 4}, Row{true, 3}}) {
        SCOPED_TRACE(row.selfLocking ? "OpenCloseDoorVind" : "OpenCloseDoors");
        UseRig w;
        if (row.selfLocking) w.addDoor<house::OpenCloseDoorVind>("innerdoorLocked");
        else w.addDoor<house::OpenCloseDoors>("innerdoorLocked");
        support::stepFrames(w.w(), 2);
        // An end time on the world clock, so the loop does not depend on the length of a frame.
        const double end = w.w().time.time + 3.5;
        while (w.w().time.time < end) {
            w.clips->play("InnerdoorLocked");
            support::stepFrames(w.w(), 1);
        }
        EXPECT_EQ(w.played("doorLockedLjud"), row.rattles);
        EXPECT_EQ(w.door->tag(), "innerdoorLocked");
    }
}

TEST(DoorProtocol, ASelfLockingDoorClosesItselfAndRestsLockedAgain) {
    UseRig w;
    auto* r = w.addDoor<house::OpenCloseDoorVind>("innerdoorLocked");
    support::stepFrames(w.w(), 2);
    // No use ray exists here. The reactor answers the clip itself, whoever plays it, so starting
    // the clip stands for a driver opening the door.
    w.clips->play("InnerdoorOpen"); // the enemy, after 4 s at the door
    support::stepFrames(w.w(), 1);
    EXPECT_EQ(w.played("doorUnLockedLjud"), 1u);
    EXPECT_EQ(w.played("doorOpen"), 0u);
    support::stepFor(w.w(), 1.05f);
    EXPECT_EQ(w.door->tag(), "innerdoorOpen");
    // This brings the time since the opening to about 3.87 s, just before the door closes itself
    // at 4 s.
    support::stepFor(w.w(), 2.8f);
    EXPECT_EQ(w.door->tag(), "innerdoorOpen");
    EXPECT_FALSE(w.clips->isPlaying("InnerdoorClose"));
    support::stepFor(w.w(), 0.25f); // 4.1 s after it started opening
    EXPECT_TRUE(w.clips->isPlaying("InnerdoorClose"));
    EXPECT_EQ(w.door->tag(), "Untagged");
    EXPECT_FALSE(r->DoorOpen);
    EXPECT_EQ(w.played("doorClose"), 1u);
    support::stepFor(w.w(), 1.05f);
    EXPECT_EQ(w.door->tag(), "innerdoorLocked");

    // Closed by hand before its own close: the late clip does not swing the door again.
    w.clips->play("InnerdoorOpen");
    // The close by hand starts at 1.5 s and is at rest by 2.6 s. The 2 s run after it goes to 4.6
    // s, past the moment when the door would have closed itself.
    support::stepFor(w.w(), 1.5f);
    w.clips->play("InnerdoorClose");
    support::stepFor(w.w(), 1.1f);
    EXPECT_EQ(w.door->tag(), "innerdoorLocked");
    support::stepFor(w.w(), 2);
    EXPECT_FALSE(w.clips->isPlaying("InnerdoorClose"));
    // One close from the first half and one by hand; a late self-close would make it three.
    EXPECT_EQ(w.played("doorClose"), 2u);
}

TEST(DoorProtocol, AnOrdinaryDoorOpenedFromLockedStaysUnlocked) {
    UseRig w;
    w.addDoor<house::OpenCloseDoors>("innerdoorLocked");
    support::stepFrames(w.w(), 2);
    w.clips->play("InnerdoorOpen");
    support::stepFor(w.w(), 1.1f);
    EXPECT_EQ(w.door->tag(), "innerdoorOpen");
    // Opening from locked plays the unlock sound. After that the door rests on innerdoorClosed,
    // where the self-locking kind goes back to innerdoorLocked.
    EXPECT_EQ(w.played("doorUnLockedLjud"), 1u);
    w.clips->play("InnerdoorClose");
    support::stepFor(w.w(), 1.1f);
    EXPECT_EQ(w.door->tag(), "innerdoorClosed");
    // A tag write locks it again; the reactor notices nothing until the next clip.
    w.door->setTag("innerdoorLocked");
    support::stepFor(w.w(), 1);
    EXPECT_EQ(w.door->tag(), "innerdoorLocked");
}

TEST(DoorProtocol, ACloseClipWhileOpeningEndsClosed) {
    UseRig w;
    w.addDoor<house::OpenCloseDoors>("innerdoorClosed");
    support::stepFrames(w.w(), 2);
    w.clips->play("InnerdoorOpen");
    support::stepFor(w.w(), 0.3f);
    // The reactor holds it open from the first frame: the close clip counts at once.
    w.clips->play("InnerdoorClose");
    // Now at 1.1 s: the open timer ran out at 1.0 s and wrote its tag although the door is already
    // closing. The close timer, started at 0.3 s, runs out at 1.3 s, before the next check at 1.5
    // s.
    support::stepFor(w.w(), 0.8f);
    EXPECT_EQ(w.door->tag(), "innerdoorOpen") << "the open timer writes first";
    support::stepFor(w.w(), 0.4f);
    EXPECT_EQ(w.door->tag(), "innerdoorClosed") << "the close timer was started last and writes last";
}

// ---------------------------------------------------------------- the collision rule
struct CollisionRig : DoorWorld {
    GameObject* door = nullptr;
    engine::Collider* solid = nullptr;
    engine::ClipPlayer* clips = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::BoxCollider* crate = nullptr;
    // Out of the door's reach, so that coming back from here to kNear counts as a new entry.
    static constexpr Vec3 kFar{0, 0, -8};
    static constexpr Vec3 kNear{0.5f, 0, -0.9f};

    // The clip names come in as arguments because room doors and small doors use different ones.
    // The last frames let the new objects settle before a test reads any collision state.
    template <class Reactor> void build(const std::string& tag, const std::string& open, const std::string& close) {
        door = &fixture("Door", tag, {open, close}, {0, 0, 0});
        solid = door->getComponent<engine::Collider>();
        clips = door->getComponent<engine::ClipPlayer>();
        door->addComponent<Reactor>()->Innerdoor.reset(door->getComponent<engine::NavMeshObstacle>());
        capsule = &player(kFar);
        GameObject& c = w().createObject("Crate");
        c.setPosition({6, 0.3f, 6});
        crate = c.addComponent<engine::BoxCollider>();
        crate->size = Vec3(0.5f);
        // Kinematic, so that gravity does not move the crate and it stays where enter() and
        // leave() put it.
        c.addComponent<engine::Rigidbody>()->setKinematic(true);
        support::stepFrames(w(), 3);
    }
    engine::PhysicsWorld& physics() { return engine::physics(w()); }
    // This asks about one pair of colliders, the door's and the capsule's. The crate's pair has
    // its own state, so a rule can change one and leave the other.
    bool playerIgnored() { return physics().isCollisionIgnored(*solid, *capsule); }
    bool crateIgnored() { return physics().isCollisionIgnored(*solid, *crate); }
    // The body is placed at the door in one step; the frames after it let the physics report the
    // entry. The rule acts on entries, so a body already there must leave() before it can count
    // again.
    void enter(engine::Component& c) {
        c.gameObject().setPosition(kNear + Vec3(0, 1.4f, 0));
        support::stepFrames(w(), 2);
    }
    void leave(engine::Component& c) {
        c.gameObject().setPosition(kFar + Vec3(0, 1.4f, 0));
        support::stepFrames(w(), 2);
    }
};

TEST(DoorCollision, ThePlayerWalksThroughARoomDoorWhileItSwingsAndIsBlockedAgainAtRest) {
    CollisionRig w;
    w.build<house::OpenCloseDoors>("innerdoorClosed", "InnerdoorOpen", "InnerdoorClose");
    // The pair starts out ignored on purpose: a collider left alone stays ignored, while a
    // restored one collides, so the two outcomes can be told apart.
    w.physics().ignoreCollision(*w.solid, *w.crate, true); // a state the crate had before

    w.clips->play("InnerdoorOpen");
    support::stepFrames(w.w(), 1);
    w.enter(*w.capsule);
    EXPECT_TRUE(w.playerIgnored());
    w.enter(*w.crate);
    EXPECT_TRUE(w.crateIgnored()) << "a non-player entering while it moves keeps its state";
    // The crate has to go away here, or its second enter() at rest would be no new entry.
    w.leave(*w.crate);

    support::stepFor(w.w(), 1.1f); // at rest, open
    EXPECT_TRUE(w.playerIgnored()) << "nothing changes until the next entry";
    // Coming to rest does not restore the collision by itself. He has to leave and enter again
    // before the door blocks him.
    w.leave(*w.capsule);
    w.enter(*w.capsule);
    EXPECT_FALSE(w.playerIgnored());
    w.enter(*w.crate);
    EXPECT_FALSE(w.crateIgnored()) << "at rest any entry restores the collision";
}

TEST(DoorCollision, ASmallDoorOnlyEverTouchesThePlayersCapsule) {
    CollisionRig w;
    w.build<house::OpenCloseSmallDoors>("smalldoorClosed", "SmallDoorOpen", "SmallDoorClose");
    w.physics().ignoreCollision(*w.solid, *w.crate, true);

    w.clips->play("SmallDoorOpen");
    support::stepFrames(w.w(), 1);
    w.enter(*w.capsule);
    EXPECT_TRUE(w.playerIgnored());
    support::stepFor(w.w(), 1.1f);
    w.leave(*w.capsule);
    w.enter(*w.capsule);
    EXPECT_FALSE(w.playerIgnored());
    // The door is at rest, the state in which a room door would restore the crate's collision.
    // Here the pair keeps the setting made at the start.
    w.enter(*w.crate);
    EXPECT_TRUE(w.crateIgnored()) << "other colliders are never touched";
}

TEST(DoorCollision, AFixtureWithoutARuleSwitchesItsColliderInstead) {
    UseRig w;
    GameObject& wardrobe = w.fixture("Wardrobe", "garde1Closed", {"Garde1Open", "Garde1Close"});
    // The wardrobe uses only the world of UseRig: neither addDoor() nor addRay() is called, so the
    // rig's own door and ray pointers stay null.
    wardrobe.addComponent<house::OpenCloseGarde1>()->Innerdoor.reset(wardrobe.getComponent<engine::NavMeshObstacle>());
    auto* solid = wardrobe.getComponent<engine::Collider>();
    support::stepFrames(w.w(), 2);
    wardrobe.getComponent<engine::ClipPlayer>()->play("Garde1Open");
    support::stepFrames(w.w(), 1);
    EXPECT_FALSE(solid->enabled()) << "neither the body nor the ray touches it for 0.5 s";
    EXPECT_EQ(wardrobe.tag(), "Untagged");
    // The collider comes back together with the resting tag, half a second after the start, where
    // a room door takes a full second.
    support::stepFor(w.w(), 0.5f);
    EXPECT_TRUE(solid->enabled());
    EXPECT_EQ(wardrobe.tag(), "garde1Open");
}

// ---------------------------------------------------------------- the two-way door
TEST(TwoWayDoor, RestsOnTheTagOfTheDirectionItMovedAndIsSmashedOnceItsHealthIsGone) {
    DoorWorld w;
    GameObject& d = w.fixture("DoorV", "innerdoorHClosed",
                              {"InnerDoorHOpen", "InnerDoorHClose", "InnerDoorVOpen", "InnerDoorVClose", "InnerDoorVSmash"});
    auto* door = d.addComponent<house::OpenCloseDoorV>();
    door->doorDeadLjud = DoorWorld::sound("doorDeadLjud");
    GameObject& stop = w.w().createObject("DoorStop");
    door->doorStop.reset(&stop);
    auto* clips = d.getComponent<engine::ClipPlayer>();
    support::stepFrames(w.w(), 2);
    EXPECT_FLOAT_EQ(door->doorHealth, 100);

    // The door has an H and a V pair of clips, and its tag names the pair it moved by last: opened
    // by V it rests on innerdoorVOpen, then closed by H on innerdoorHClosed.
    clips->play("InnerDoorVOpen");
    support::stepFrames(w.w(), 1);
    EXPECT_EQ(d.tag(), "Untagged");
    support::stepFor(w.w(), 1.05f);
    EXPECT_EQ(d.tag(), "innerdoorVOpen");
    clips->play("InnerDoorHClose");
    support::stepFor(w.w(), 1.05f);
    EXPECT_EQ(d.tag(), "innerdoorHClosed");

    // The health is written directly, with no clip or hit. The reactor notices it in the next
    // frame and smashes the door even though it rests closed.
    door->doorHealth = 0;
    support::stepFrames(w.w(), 1);
    EXPECT_TRUE(door->doorDead);
    EXPECT_FALSE(stop.activeSelf());
    EXPECT_FALSE(d.getComponent<engine::Collider>()->enabled());
    const auto* smash = w.audio().lastPlayed("doorDeadLjud");
    // This must be an ASSERT, because the next line reads through the pointer and would crash on
    // null.
    ASSERT_NE(smash, nullptr);
    EXPECT_TRUE(smash->atPoint);
    // The smashed door stays in the world without its collider for about 10 s before it is
    // removed, so the check waits slightly longer.
    support::stepFor(w.w(), 10.1f);
    EXPECT_EQ(w.w().findPath("DoorV"), nullptr);
}

} // namespace
