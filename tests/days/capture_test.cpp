// A capture in the real house, at 60 frames a second, through to the next day.
#include <gtest/gtest.h>

#include "day_fixture.h"

namespace daystest {
namespace {

// Plays one whole capture. catchHim returns once he has control on a later day or after 40
// seconds, so its Capture tells what happened on the way and the checks on `h` see the state after
// the reset.
TEST(CaptureInTheHouse, SheSeesChasesAndCatchesAStandingPlayerAndHeWakesOnTheNextDay) {
    Day h;
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.untilControl());
    // Gives him something to lose, for the check below that the held item is dropped.
    h.holdHammer();
    // The counter is not part of the fixture and may carry over from other tests, so the test
    // compares against its value from before the capture.
    const int requests = frontend::iterstitial::countads;
    const float day = h.hub().daysCounter;
    h.audio().clearPlayed();

    const Capture c = catchHim(h);
    ASSERT_TRUE(c.caught) << "she catches him";
    EXPECT_TRUE(c.chasedFirst) << "she sees him and chases";
    EXPECT_LT(c.distanceAtCapture, c.reachAtCapture) << "within her attack distance";
    EXPECT_EQ(h.audio().timesPlayed("sfxCaught"), 1u) << "the caught sound once";
    EXPECT_EQ(c.endsOfDay, 1) << "one fade and one reset, though a capture step starts every frame";
    EXPECT_EQ(c.resets, 1);
    EXPECT_LT(c.herStartGap, 0.3f) << "she is back at her start";
    EXPECT_EQ(frontend::iterstitial::countads, requests + 1) << "one new day";
    EXPECT_FLOAT_EQ(h.hub().daysCounter, day + 1);
    // The normal view is 60 degrees; the zoom has to come down to 30, with half a degree to spare.
    EXPECT_LE(c.lowestFov, 30.5f) << "the first capture of the scene zooms";

    // He wakes in bed with his controls, his pace and his hands free.
    ASSERT_TRUE(h.playerHasControl());
    EXPECT_LT(flatDistance(h.rig().position(), h.need("PlayerStartPos").position()), 0.3f);
    EXPECT_TRUE(h.at("UI/JoystickParent").activeInHierarchy());
    EXPECT_TRUE(h.at("UI/CrouchButtonParent").activeInHierarchy());
    EXPECT_TRUE(h.world->findPath("UI/Swipe")->activeInHierarchy());
    EXPECT_FLOAT_EQ(h.hub().joystickTexture->color.a, 0.5f);
    EXPECT_FLOAT_EQ(h.move().forwardSpeed, 5);
    EXPECT_FLOAT_EQ(h.move().backwardSpeed, 4);
    EXPECT_FLOAT_EQ(h.move().sidestepSpeed, 5);
    EXPECT_FLOAT_EQ(h.camera().fieldOfView, 60);
    EXPECT_FALSE(h.items().playerTaken);
    EXPECT_FALSE(h.items().haveHammare) << "the held item is dropped";
    // The dropped hammer lies in the scene as a new object under this name.
    EXPECT_NE(h.find("Hammare(Clone)"), nullptr);
    EXPECT_FALSE(h.caught().hagwenTakePlayer);
    EXPECT_FALSE(h.caught().soundPlaying);
    EXPECT_FALSE(h.her().playerGetCaught);
    EXPECT_FALSE(h.her().attackingPlayer);
    EXPECT_FALSE(h.her().huntPlayer);
    EXPECT_TRUE(h.sequenceWakes("playerCaught.faceHagwen").empty());
}

TEST(CaptureInTheHouse, ASecondCaptureInTheSameSceneLoadDoesNotZoomAndSoundsAgain) {
    Day h;
    ASSERT_TRUE(h.loaded);
    ASSERT_TRUE(h.untilControl());
    ASSERT_TRUE(catchHim(h).caught);
    // Already set by the first capture and still set as the second begins.
    EXPECT_TRUE(h.caught().stopFOV);
    // Forgets the first capture's sound, so the count of 1 below belongs to the second.
    h.audio().clearPlayed();

    const Capture second = catchHim(h);
    ASSERT_TRUE(second.caught);
    // lowestFov is a minimum taken from the catch onward, so exactly 60 means the view never
    // narrowed.
    EXPECT_FLOAT_EQ(second.lowestFov, 60) << "only the first capture zooms";
    EXPECT_TRUE(h.caught().startFOV) << "the enemy's zoom request stays set";
    EXPECT_EQ(h.audio().timesPlayed("sfxCaught"), 1u);
    EXPECT_EQ(second.endsOfDay, 1);
    // Day 1 plus one for each of the two captures.
    EXPECT_FLOAT_EQ(h.hub().daysCounter, 3);
}

} // namespace
} // namespace daystest
