// Her door ray and ground ray in the real house: a closed door opened after 2 s, a locked one
// rattled then opened at 4 s and given up at 10 s, the barred sauna door, the small door, the
// wardrobe, the shared door clock; the stairs' capture distance and the gravel footsteps.
#include "engine/animation/clip.h"
#include "engine/physics/colliders.h"
#include "enemy/hooks.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::Vec3;

constexpr double kTick = 0.021;

/// A door leaf without a reactor: its tag stays what the test writes.
engine::GameObject& makeDoor(House& h, Vec3 at, const std::string& tag) {
    auto& door = h.world->createObject("TestDoor");
    door.setPosition(at);
    door.addComponent<engine::BoxCollider>()->size = {0.1f, 3.0f, 1.2f};
    auto* clips = door.addComponent<engine::ClipPlayer>();
    clips->playAutomatically = false;
    for (const char* name : {"InnerdoorOpen", "InnerdoorLocked", "SmallDoorOpen", "Garde1Open"}) {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = name;
        c->length = 0.5f;
        clips->addClip(c);
    }
    door.setTag(tag);
    return door;
}

/// She walks east over the back lawn toward a far goal; a door is put 4 m ahead of her.
struct DoorFixture : testing::Test {
    House h;
    enemy::EnemyAIHagwen* e = nullptr;
    engine::GameObject* door = nullptr;
    double firstSeen = 0;

    void SetUp() override {
        ASSERT_TRUE(h.loaded);
        h.run(0.1);
        e = &h.her();
        auto& goal = h.world->createObject("TestGoal");
        goal.setPosition({20, 0, 24});
        h.placeHer({-8, 0, 24}, 90);
        e->target.reset(&goal);
        h.run(0.3);
    }
    engine::ClipPlayer& doorClips() const { return *door->getComponent<engine::ClipPlayer>(); }
    /// Puts the door in her way and steps until her ray meets it.
    void meet(const std::string& tag, bool holdHer) {
        door = &makeDoor(h, h.body().position() + Vec3(3.0f, 1.5f, 0), tag);
        ASSERT_TRUE(h.runUntil([&] { return e->hagwenSeeDoor || e->hagwenSeeLockedDoor; }, 2.0));
        firstSeen = h.now();
        // a door that does not react holds her in front of it
        if (holdHer) h.agent().isStopped = true;
    }
    void until(double t) { h.run(t - h.now()); }
};

TEST_F(DoorFixture, ClosedRoomDoorStopsHerAndOpensAfterTwoSeconds) {
    meet("innerdoorClosed", false);
    h.run(0.04); // two fixed steps at least
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    until(firstSeen + 1.0);
    EXPECT_EQ(h.agent().velocity(), Vec3(0));
    EXPECT_TRUE(h.clips().isPlaying("idle"));
    EXPECT_EQ(h.animator().currentState(), "HumanoidIdle");
    EXPECT_FALSE(doorClips().isPlaying("InnerdoorOpen"));
    ASSERT_TRUE(h.runUntil([&] { return doorClips().isPlaying("InnerdoorOpen"); }, 1.1));
    EXPECT_NEAR(h.now() - firstSeen, 2.0, 2 * kTick);
    EXPECT_FLOAT_EQ(h.agent().speed, 1.2f) << "she goes on at the pace of her mode";
    EXPECT_LT(e->seeClosedDoorTimer, 0.03f);
    door->setTag("Untagged"); // the door moves
    h.run(0.1);
    EXPECT_FALSE(e->hagwenSeeDoor);
}

TEST_F(DoorFixture, WithTheTeddyCarriedSheDoesNotStopAtAClosedDoor) {
    h.placePlayer({4, 1.4f, 24}); // beyond the door, out of her sight
    e->playerHaveTeddy = true;
    h.run(0.3);
    ASSERT_TRUE(e->hagwenIsFollow);
    meet("innerdoorClosed", false);
    for (int i = 0; i < 30; ++i) {
        h.frame();
        EXPECT_GT(h.agent().speed, 0.0f);
    }
}

TEST_F(DoorFixture, WithTheTeddyCarriedSheOpensAClosedDoorAsSheComesAndStopsAtALockedOne) {
    h.placePlayer({4, 1.4f, 24}); // beyond the door, out of her sight
    e->playerHaveTeddy = true;
    h.run(0.3);
    ASSERT_TRUE(e->hagwenIsFollow);
    meet("innerdoorClosed", false);
    EXPECT_TRUE(doorClips().isPlaying("InnerdoorOpen")) << "at once, not after 2 s";
    EXPECT_GT(h.agent().speed, 0.0f);

    h.world->destroy(*door);
    h.run(0.2);
    meet("innerdoorLocked", false);
    h.run(0.04); // two fixed steps at least
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f) << "she would run through the locked leaf";
    ASSERT_TRUE(h.runUntil([&] { return doorClips().isPlaying("InnerdoorOpen"); }, 4.5));
    EXPECT_NEAR(h.now() - firstSeen, 4.0, 2 * kTick);
    EXPECT_FLOAT_EQ(h.agent().speed, e->hagwensVarSpeed) << "then on at the chase pace";
}

TEST_F(DoorFixture, ADoorThatLeavesHerRayBeforeSheOpensItNoLongerHoldsHer) {
    meet("innerdoorClosed", false);
    h.run(0.5);
    ASSERT_FLOAT_EQ(h.agent().speed, 0.0f);
    h.world->destroy(*door); // as when she turns away from it
    h.run(0.1);
    EXPECT_FALSE(e->hagwenSeeDoor);
    EXPECT_FLOAT_EQ(h.agent().speed, 1.2f) << "she walks on at her pace";
    EXPECT_GT(glm::length(h.agent().velocity()), 0.0f);
}

TEST_F(DoorFixture, LockedDoorIsRattledThenOpenedAtFourSecondsAndGivenUpAtTen) {
    meet("innerdoorLocked", true);
    h.run(0.04); // two fixed steps at least
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    EXPECT_TRUE(doorClips().isPlaying("InnerdoorLocked")) << "the rattle";
    until(firstSeen + 2.6);
    EXPECT_FALSE(doorClips().isPlaying("InnerdoorLocked")) << "no rattle after 2 s";
    EXPECT_FALSE(doorClips().isPlaying("InnerdoorOpen"));
    ASSERT_TRUE(h.runUntil([&] { return doorClips().isPlaying("InnerdoorOpen"); }, 1.5));
    EXPECT_NEAR(h.now() - firstSeen, 4.0, 2 * kTick);
    EXPECT_FLOAT_EQ(h.agent().speed, 1.2f);

    // The door did not react: at 10 s she gives up and picks a patrol point.
    const std::string before = h.targetName();
    ASSERT_TRUE(h.runUntil([&] { return !e->hagwenSeeLockedDoor; }, 6.5));
    EXPECT_NEAR(h.now() - firstSeen, 10.0, 2 * kTick);
    EXPECT_TRUE(e->stopSeeLockedDoor);
    EXPECT_LT(e->seeClosedDoorTimer, 0.03f);
    EXPECT_NE(h.targetName(), before);
    EXPECT_EQ(h.targetName().rfind("Nav", 0), 0u);
    h.run(1.0);
    EXPECT_FALSE(e->hagwenSeeLockedDoor) << "locked doors are ignored after a give-up";
    door->setTag("Untagged");
    h.run(0.04); // two fixed steps at least
    EXPECT_FALSE(e->stopSeeLockedDoor) << "until the ray sees a moving door";
}

TEST_F(DoorFixture, BarredSaunaDoorIsNeverOpenedAndMayBeTriedAgainAfterTheGiveUp) {
    meet("bastudoorLocked", true);
    h.run(0.04); // two fixed steps at least
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    ASSERT_TRUE(h.runUntil([&] { return h.agent().speed > 0; }, 4.5));
    EXPECT_NEAR(h.now() - firstSeen, 4.0, 2 * kTick);
    EXPECT_FALSE(doorClips().isPlaying("InnerdoorOpen"));
    EXPECT_FALSE(doorClips().isPlaying("InnerdoorLocked"));
    until(firstSeen + 10.05);
    EXPECT_FALSE(e->stopSeeLockedDoor);
    EXPECT_LT(e->seeClosedDoorTimer, 0.1f) << "the clock restarts: she tries again at once";
    EXPECT_TRUE(e->hagwenSeeLockedDoor);
}

TEST_F(DoorFixture, SmallDoorOpensAfterTwoSeconds) {
    meet("smalldoorClosed", false);
    until(firstSeen + 1.0);
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    EXPECT_TRUE(h.clips().isPlaying("idle"));
    ASSERT_TRUE(h.runUntil([&] { return doorClips().isPlaying("SmallDoorOpen"); }, 1.1));
    EXPECT_NEAR(h.now() - firstSeen, 2.0, 2 * kTick);
}

TEST_F(DoorFixture, TheDoorClockIsSharedAcrossDoors) {
    meet("innerdoorLocked", true);
    until(firstSeen + 4.5); // opened at 4 s; the clock is not reset
    const float clock = e->seeClosedDoorTimer;
    EXPECT_GT(clock, 4.0f);
    h.world->destroy(*door);
    h.run(0.1);
    EXPECT_FALSE(e->hagwenSeeLockedDoor) << "the ray sees nothing";
    EXPECT_FLOAT_EQ(e->seeClosedDoorTimer, clock);
    door = &makeDoor(h, h.body().position() + Vec3(2.0f, 1.5f, 0), "innerdoorClosed");
    h.run(0.04); // two fixed steps at least
    h.run(0.04); // two fixed steps at least
    EXPECT_TRUE(doorClips().isPlaying("InnerdoorOpen")) << "the next door starts from that value";
}

TEST_F(DoorFixture, WardrobeIsOpenedOnlyForAHiddenPlayerSheChases) {
    meet("garde1Closed", true);
    h.run(2.5);
    EXPECT_TRUE(e->hagwenSeeDoor);
    EXPECT_FALSE(doorClips().isPlaying("Garde1Open")) << "not chasing: nothing";
    EXPECT_GT(h.agent().speed, 0.0f);

    e->playerHaveTeddy = true; // she hunts; the player hides (the fixture keeps them hidden)
    h.run(0.04); // two fixed steps at least
    e->playerHaveTeddy = false;
    ASSERT_TRUE(e->hagwenIsFollow);
    const double start = h.now();
    h.run(0.04); // two fixed steps at least
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    EXPECT_TRUE(e->seePlayerTimer);
    ASSERT_TRUE(h.runUntil([&] { return doorClips().isPlaying("Garde1Open"); }, 2.5));
    EXPECT_NEAR(h.now() - start, 2.0, 3 * kTick);
}

TEST(RealDoors, SheOpensTheKitchenDoorAndWalksThrough) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    engine::GameObject* doorObject = h.world->findPath("Fixtures/Doors/HallToKitchen/Door");
    ASSERT_NE(doorObject, nullptr);
    engine::GameObject& door = *doorObject;
    ASSERT_EQ(door.tag(), "innerdoorClosed");
    h.placeHer({11.5f, 0, 3.0f}, 90);
    e.target.reset(&h.need("Nav6")); // the kitchen, behind the door
    ASSERT_TRUE(h.runUntil([&] { return e.hagwenSeeDoor; }, 4.0));
    const double seen = h.now();
    h.run(0.1);
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    auto* clips = door.getComponent<engine::ClipPlayer>();
    ASSERT_TRUE(h.runUntil([&] { return clips->isPlaying("InnerdoorOpen"); }, 2.5));
    EXPECT_NEAR(h.now() - seen, 2.0, 2 * kTick);
    ASSERT_TRUE(h.runUntil([&] { return door.tag() == "innerdoorOpen"; }, 3.0)) << "the door's reactor opens it";
    ASSERT_TRUE(h.runUntil([&] { return h.body().position().x > 16.0f; }, 10.0)) << "through the doorway";
    EXPECT_FALSE(e.hagwenSeeDoor);
}

TEST(RealDoors, HuntingTheTeddySheNeverCrossesTheKitchenDoorWhileItIsShut) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    engine::GameObject& door = *h.world->findPath("Fixtures/Doors/HallToKitchen/Door");
    ASSERT_EQ(door.tag(), "innerdoorClosed");
    h.placeHer({11.5f, 0, 3.0f}, 90);
    h.placePlayer({21.0f, 1.4f, 6.0f}); // in the kitchen, behind the shut door
    e.playerHaveTeddy = true;
    std::string tagWhenCrossing;
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (h.body().position().x < 14.3f) return false;
            tagWhenCrossing = door.tag();
            return true;
        },
        10.0))
        << "she reaches the doorway";
    EXPECT_NE(tagWhenCrossing, "innerdoorClosed") << "the door is opening or open as she goes through";
    EXPECT_TRUE(door.getComponentInParent<engine::ClipPlayer>()->isPlaying("InnerdoorOpen") ||
                door.tag() == "innerdoorOpen");
}

TEST(GroundRay, StairsLengthenHerReachAndTheFloorBeyondResetsIt) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    EXPECT_FLOAT_EQ(e.attackDistance, 4.0f);
    h.placeHer({14.2f, 0, 4.8f}, 0); // the hall, at the foot of the stairs up
    e.target.reset(&h.need("Nav9"));
    // halfway up the flight she stands on the stair collider
    ASSERT_TRUE(h.runUntil([&] { return h.body().position().y > 1.5f; }, 8.0));
    h.run(0.1);
    EXPECT_TRUE(e.seeStairs);
    EXPECT_FLOAT_EQ(e.attackDistance, 4.5f);
    // the floor beyond ("Golv") gives 4 back
    ASSERT_TRUE(h.runUntil([&] { return h.body().position().y > 3.35f; }, 6.0));
    h.run(1.0);
    EXPECT_FALSE(e.seeStairs);
    EXPECT_FLOAT_EQ(e.attackDistance, 4.0f);
}

TEST(GroundRay, GravelChoosesHerGravelSteps) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto* steps = h.her().animationHolder->gameObject().getComponent<enemy::HagwenFootstep>();
    ASSERT_NE(steps, nullptr);
    h.placeHer({12, 0, -8}, 0); // the front path
    h.run(0.2);
    EXPECT_TRUE(steps->walkGrus);
    h.audio().clearPlayed();
    steps->step();
    ASSERT_FALSE(h.audio().played().empty());
    EXPECT_EQ(h.audio().played().back().clip.rfind("footstep_gravel", 0), 0u);
    h.placeHer(h.need("Nav5").position(), 0); // the hall floor
    h.run(0.2);
    EXPECT_FALSE(steps->walkGrus);
    steps->step();
    EXPECT_EQ(h.audio().played().back().clip.rfind("footstep_wood", 0), 0u);
}

} // namespace
} // namespace enemytest
