// The movement knob and the touch-controls stick under it are one control on every screen:
// the small house's player on three aspects, switched from one to the next as a window resize.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/touch_controls.h"
#include "engine/screen/screen_elements.h"
#include "fixture.h"
#include "player/Joystick.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// One house runs through all four cases, so the layout of a case starts from whatever the previous
// screen left behind. The last case repeats the first screen size and so checks that nothing of
// the phone or tablet layout remains.
TEST(StickLayout, KnobAndStickAreOneControlOnEveryAspectAndAfterAResize) {
    struct Case {
        const char* what;
        Vec2 screen;
    };
    const Case cases[] = {{"16:9", {1280, 720}}, {"20:9 phone", {2400, 1080}}, {"4:3 tablet", {2048, 1536}},
                          {"back to 16:9", {1280, 720}}};
    test::House house;
    auto* knob = house.at("UI/JoystickParent/Joystick").getComponent<engine::ScreenTexture>();
    auto* ring = house.at("UI/JoystickParent/JoystickRing").getComponent<engine::ScreenTexture>();
    auto* input = house.w().service<engine::InputService>();
    ASSERT_TRUE(knob && ring && input);
    // hold() raises this before each press, so every press has a new id, from 11 on. The
    // lastFingerId checks therefore cannot pass on an id left by an earlier press.
    int finger = 10;
    // One Began frame and then the given number of Stationary frames under the same id. The finger
    // stays down until lift() ends it, so each hold() needs a lift() before the next one.
    auto hold = [&](Vec2 at, int frames) {
        engine::InputFrame down, still;
        down.touches.push_back({++finger, at, {}, TouchPhase::Began, 1});
        still.touches.push_back({finger, at, {}, TouchPhase::Stationary, 1});
        house.w().step(support::kFrame, down);
        house.frames(frames, still);
    };
    auto lift = [&](Vec2 at) {
        engine::InputFrame up;
        up.touches.push_back({finger, at, {}, TouchPhase::Ended, 1});
        house.w().step(support::kFrame, up);
        house.frames(20); // stand still again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        house.w().input.screenSize = c.screen;
        // The rects are read after a step, so the elements have had a frame at the new screen
        // size.
        house.frames(1);
        const float shorter = std::min(c.screen.x, c.screen.y);
        const engine::Rect k = knob->screenRect();
        // The share gives a width of 166.4 px at 1280x720, 249.6 px at 2400x1080 and about 355 px
        // at 2048x1536.
        EXPECT_NEAR(k.width / shorter, 166.4f / 720, 1e-4) << "the same share of the shorter side";
        EXPECT_NEAR(k.height, k.width, 1e-3);
        EXPECT_NEAR(ring->screenRect().x, k.x, 1e-3);
        EXPECT_NEAR(ring->screenRect().y, k.y, 1e-3);
        EXPECT_NEAR(ring->screenRect().width, k.width, 1e-3);
        const engine::StickLayout g = input->stickLayout(house.w());
        EXPECT_NEAR(g.restPx.x, k.center().x, 1e-3) << "the stick rests under the knob's centre";
        EXPECT_NEAR(g.restPx.y, k.center().y, 1e-3);
        EXPECT_NEAR(g.radiusPx * 2, k.width, 1e-3);

        // A thumb resting on the knob's centre stands still.
        house.place(test::kSpawn);
        const engine::Vec3 start = house.player->position();
        hold(k.center(), 30);
        EXPECT_EQ(house.stick->lastFingerId, finger);
        EXPECT_EQ(input->stick().fingerId, finger);
        EXPECT_LT(glm::length(house.player->position() - start), 0.02f);
        EXPECT_NEAR(knob->screenRect().center().x, k.center().x, 1e-2) << "the knob sits under the thumb";
        EXPECT_NEAR(knob->screenRect().center().y, k.center().y, 1e-2);
        EXPECT_NEAR(house.stick->position.x, 0, 1e-4);
        EXPECT_NEAR(house.stick->position.y, 0, 1e-4);
        lift(k.center());

        // A finger on the top of the knob moves the knob and walks the player forward.
        const Vec2 top{k.center().x, k.y + k.height * 0.95f};
        const engine::Vec3 before = house.player->position();
        hold(top, 30);
        EXPECT_EQ(house.stick->lastFingerId, finger) << "the knob takes it";
        EXPECT_EQ(input->stick().fingerId, finger) << "so does the stick";
        EXPECT_GT(house.player->position().z - before.z, 1.0f) << "and the player walks forward";
        EXPECT_NEAR(knob->screenRect().center().y, top.y, 1e-2) << "the knob follows the finger";
        // The finger is at 95% of the knob's height, which is 45% of the height above the centre.
        // Measured in radii, with the radius half the height, that is 0.45 / 0.5 = 0.9.
        EXPECT_NEAR(house.stick->position.y, 0.9f, 1e-3);
        lift(top);
        // Compared exactly, without a tolerance: a small leftover offset after the release would
        // fail here.
        EXPECT_EQ(knob->screenRect().x, k.x) << "the knob is back at rest";
    }
}

} // namespace
