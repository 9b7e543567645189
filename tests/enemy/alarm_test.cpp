// The road of one alarm in the real house: a plate falls on the kitchen floor, she runs to the
// noise marker at chase pace, searches 8 s, laughs, walks on at patrol pace and drops a bear
// trap; then the player steps into her view and range and she chases.
#include "engine/physics/physics.h"
#include "core/names.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::Vec3;

constexpr double kTick = 0.021; // one fixed step and a frame of slack

TEST(AlarmRoad, FallingPlateBringsHerToTheMarkerThenSheChasesOnSight) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    h.placeHer(h.need("Nav5").position(), 90); // the hall, facing the kitchen
    h.run(0.5);
    auto& e = h.her();
    const size_t laughsBefore = h.laughs();

    // The plate goes over the table's edge.
    engine::GameObject& plate = h.need("Tallrik1");
    plate.setPosition({19.6f, 1.0f, 3.3f});
    ASSERT_TRUE(h.runUntil([&] { return e.hagwenHearObject; }, 3.0)) << "the landing alerts her";
    const double landed = h.now();
    engine::GameObject* marker = h.find(std::string(core::objects::LiveMarker));
    ASSERT_NE(marker, nullptr);
    EXPECT_LT(flatDistance(marker->position(), {19.6f, 0, 3.3f}), 0.6f) << "the marker lies where the plate fell";
    EXPECT_EQ(marker->tag(), "noiseobject");

    // She runs there at the difficulty's chase pace.
    h.run(0.1);
    EXPECT_EQ(h.targetName(), core::objects::LiveMarker);
    EXPECT_FLOAT_EQ(h.agent().speed, 4.3f);
    EXPECT_FLOAT_EQ(h.clips().speed("Walk"), 2.0f);
    EXPECT_TRUE(h.clips().isPlaying("Walk"));

    // Within 4 m of the marker she has arrived: the search starts and the restore is scheduled.
    ASSERT_TRUE(h.runUntil([&] { return e.startTimerSearch; }, 10.0));
    const double arrived = h.now();
    EXPECT_TRUE(e.HagwenSearching);
    EXPECT_TRUE(e.waypointStop);
    EXPECT_LT(e.distanceWaypoint, 4.0f);
    const auto wakes = h.sequenceWakes("cleaning");
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NEAR(wakes[0], arrived + 15.0, 0.05) << "the furniture restore comes 15 s after her arrival";

    // She stands at the marker in the look pose while the search runs.
    ASSERT_TRUE(h.runUntil([&] { return h.agent().velocity() == Vec3(0); }, 4.0));
    h.run(0.4);
    EXPECT_LT(flatDistance(h.body().position(), marker->position()), 1.0f);
    EXPECT_TRUE(h.clips().isPlaying("Look"));
    EXPECT_EQ(h.animator().currentState(), "Look");
    EXPECT_TRUE(e.startTimerSearch);

    // The plate has settled and carries the fallen mark 5 s after the landing.
    h.run(landed + 5.1 - h.now());
    EXPECT_NE(h.find("Tallrik1(Clone)"), nullptr);
    EXPECT_EQ(h.find("Tallrik1"), nullptr);

    // 8 s after the arrival the search ends: a laugh, patrol pace, a patrol point.
    ASSERT_TRUE(h.runUntil([&] { return !e.startTimerSearch; }, arrived + 8.5 - h.now()));
    const double searchEnd = h.now();
    EXPECT_NEAR(searchEnd - arrived, 8.0, kTick);
    EXPECT_EQ(h.laughs(), laughsBefore + 1);
    EXPECT_EQ(h.audio().played().back().source, "HagwenSounds");
    EXPECT_FALSE(e.HagwenSearching);
    EXPECT_FALSE(e.hagwenHearObject);
    EXPECT_FLOAT_EQ(h.agent().speed, 1.2f);
    EXPECT_FLOAT_EQ(h.clips().speed("Walk"), 0.9f);
    EXPECT_EQ(h.targetName().rfind("Nav", 0), 0u) << h.targetName();

    // 10 s later she stops, lays a trap at her feet after 1 s and walks on 1 s after that.
    h.run(searchEnd + 10.05 - h.now());
    EXPECT_TRUE(e.droppingBeartrap);
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f);
    EXPECT_EQ(h.find("BearTrap(Clone)"), nullptr);
    h.run(1.0);
    engine::GameObject* trap = h.find("BearTrap(Clone)");
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->tag(), "beartrap");
    EXPECT_LT(flatDistance(trap->position(), h.body().position()), 1.0f);
    h.run(1.0);
    EXPECT_FALSE(e.droppingBeartrap);
    EXPECT_FLOAT_EQ(h.agent().speed, 1.2f);

    // The player stands 6 m ahead of her in the kitchen while she walks west down its length.
    h.placeHer({23.0f, 0, 2.0f}, -90);
    e.target.reset(&h.need("Nav5"));
    h.run(0.3);
    h.playerHidden = false;
    e.playerHiding = e.playerInHole = false;
    engine::GameObject& player = h.need("Player");
    h.placePlayer({16.5f, 1.4f, 2.0f});
    ASSERT_TRUE(h.runUntil([&] { return e.seePlayer; }, 0.5)) << "she sees the player in plain view";
    h.run(0.1);
    EXPECT_TRUE(e.hagwenIsFollow);
    EXPECT_TRUE(e.huntPlayer);
    EXPECT_EQ(h.targetName(), "Player");
    EXPECT_FLOAT_EQ(h.agent().speed, 4.3f);
    EXPECT_FLOAT_EQ(h.agent().stoppingDistance, 2.0f);
    EXPECT_FLOAT_EQ(h.clips().speed("Walk"), 2.0f);
    // while she sees the player the chase holds and the lost-sight clock stays at 0
    const float before = flatDistance(h.body().position(), player.position());
    for (int i = 0; i < 4; ++i) {
        h.run(0.1);
        EXPECT_TRUE(e.seePlayer);
        EXPECT_TRUE(e.hagwenIsFollow);
        EXPECT_FALSE(e.seePlayerTimer);
        EXPECT_FLOAT_EQ(e.timerSee, 0.0f);
        EXPECT_FLOAT_EQ(e.safeTimer, 0.0f);
    }
    EXPECT_LT(flatDistance(h.body().position(), player.position()), before - 1.0f) << "she closes in";
}

TEST(AlarmRoad, ANoiseOnTheFloorAboveIsSearchedOnThatFloor) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    h.placeHer({11.5f, 0, 4.0f}, 0); // the hall, below the upper hall
    h.run(0.2);
    // a noise in the upper hall, above the foot of the stairs: close in 3D, a storey away
    h.world->instantiate(std::string(core::objects::MarkerTemplate), {11.5f, 3.45f, 8.5f}, engine::Quat(1, 0, 0, 0));
    e.hagwenHearObject = true;
    ASSERT_TRUE(h.runUntil([&] { return e.startTimerSearch; }, 20.0)) << "she gets there";
    EXPECT_GT(h.body().position().y, 3.1f) << "on the upper floor, not on the stairs";
    EXPECT_LT(flatDistance(h.body().position(), {11.5f, 0, 8.5f}), 4.0f);
}

} // namespace
} // namespace enemytest
