// The touch look on "Main Camera": gains from the kept sensitivity, the pitch clamp, and the
// rig's own active state gating the pitch.
#include <gtest/gtest.h>

#include "core/names.h"
#include "fixture.h"
#include "frontend/saveSensitivityData.h"
#include "player/CameraFollowExample.h"
#include "tests/support/game_start.h"

namespace {

// Heading in degrees, 0 along +z and growing towards +x. It jumps at 180, and the tests subtract
// two readings without wrapping, so they need turns that do not cross that line.
float yawOf(const engine::GameObject& o) {
    const engine::Vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(Look, DefaultSensitivityTurnsThreeDegreesAFrameAndPitchesOneAndAHalf) {
    test::House house;
    const float yaw0 = yawOf(*house.player);
    house.hold(1, {{"Mouse X", 1}});
    EXPECT_NEAR(yawOf(*house.player) - yaw0, 3.0f, 1e-3f); // 150 x 1.2 / 60
    EXPECT_FLOAT_EQ(house.look->YawSpeed, 150);
    EXPECT_FLOAT_EQ(house.look->PitchSpeed, 75);
    // Pitch gets half the yaw gain: 75 x 1.2 / 60 = 1.5 degrees for one frame.
    house.hold(1, {{"Mouse Y", 1}});
    EXPECT_NEAR(house.look->rotationx, 1.5f, 1e-4f);
    // The head's pitch is the negated look pitch: a positive pitch looks up.
    EXPECT_NEAR(glm::degrees(std::asin(house.camera->forward().y)), 1.5f, 1e-3f);
}

TEST(Look, PitchStopsAtEightyDegreesEitherWay) {
    test::House house;
    // At 1.5 degrees a frame, 120 frames ask for 180, far past the limit. The way down needs 160
    // degrees, about 107 of the 240 frames.
    house.hold(120, {{"Mouse Y", 1}});
    EXPECT_FLOAT_EQ(house.look->rotationx, 80);
    EXPECT_NEAR(glm::degrees(std::asin(house.camera->forward().y)), 80, 1e-2f);
    house.hold(240, {{"Mouse Y", -1}});
    EXPECT_FLOAT_EQ(house.look->rotationx, -80);
    EXPECT_NEAR(glm::degrees(std::asin(house.camera->forward().y)), -80, 1e-2f);
}

// Pitch depends on the object in `playerActive` being active, here one made for the test. Yaw
// ignores it: ten frames still give 10 x 3 = 30 degrees.
TEST(Look, InactivePlayerObjectBlocksPitchButNotYaw) {
    test::House house;
    engine::GameObject& stand = house.w().createObject("BedPivot");
    house.look->playerActive.reset(&stand);
    stand.setActive(false);
    const float yaw0 = yawOf(*house.player);
    house.hold(10, {{"Mouse X", 1}, {"Mouse Y", 1}});
    EXPECT_FLOAT_EQ(house.look->rotationx, 0);
    EXPECT_FLOAT_EQ(house.look->PitchSpeed, 0);
    EXPECT_NEAR(yawOf(*house.player) - yaw0, 30.0f, 1e-2f);
}

TEST(Look, ChangedSensitivityTakesEffectTheNextFrame) {
    test::House house;
    house.frames(1);
    // Twice the default of 150, so one frame now turns 300 x 1.2 / 60 = 6 degrees. The value is
    // also kept in the preferences.
    frontend::saveSensitivityData::setSliderValue(house.w(), 300);
    const float yaw0 = yawOf(*house.player);
    house.hold(1, {{"Mouse X", 1}});
    EXPECT_NEAR(yawOf(*house.player) - yaw0, 6.0f, 1e-3f);
    EXPECT_EQ(house.prefs.getInt(core::prefs::SlideData), 300);
}

TEST(Look, StoredSensitivityIsReadWhenTheScriptStarts) {
    test::GameWorld game(test::smallHouseContent());
    // Must be stored before the scene loads, because the script reads it on starting. That is why
    // this test loads the scene itself.
    game.prefs.setInt(core::prefs::SlideData, 60);
    ASSERT_TRUE(game.w().loadSceneNow(core::scenes::Game));
    ASSERT_TRUE(support::finishGameStart(game.w()));
    game.frames(1);
    auto* look = game.at("Player/CameraShakeAnim/HeadBob/Main Camera").getComponent<player::CameraFollowExample>();
    EXPECT_FLOAT_EQ(look->YawSpeed, 60);
    EXPECT_FLOAT_EQ(look->PitchSpeed, 30);
}

} // namespace

namespace {

TEST(Look, UnderABedTheViewOnlyTurns) {
    test::House house;
    engine::GameObject& pivot = house.at("BedCams/BedCam2Pivot");
    engine::GameObject& cam = house.at("BedCams/BedCam2Pivot/BedCam2");
    auto* look = cam.getComponent<player::CameraFollowExample>();
    ASSERT_NE(look, nullptr);
    // Hiding: the rig is off and the bed's camera on.
    house.player->setActive(false);
    // With the rig off, this camera's own look script takes the axes. It turns the pivot above it,
    // so yaw is measured there, while the pitch axis leaves the view level.
    cam.setActive(true);
    const float yaw0 = yawOf(pivot);
    house.hold(10, {{"Mouse X", 1}, {"Mouse Y", 1}});
    EXPECT_NEAR(yawOf(pivot) - yaw0, 30.0f, 1e-2f);
    EXPECT_FLOAT_EQ(look->rotationx, 0);
    EXPECT_NEAR(cam.forward().y, 0, 1e-5f);
}

} // namespace
