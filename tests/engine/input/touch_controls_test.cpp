/*
 * Drives the on-screen stick and look pad with hand-made touches and reads the result back from
 * the input axes. Each frame call passes the complete list of touches for that frame. The stick
 * takes a finger that begins in its zone and turns its offset from the centre into Horizontal and
 * Vertical, while the look pad turns finger movement into Mouse X and Mouse Y. A finger stays with
 * its control from frame to frame, so the frames of a test build on each other. Positions are in
 * pixels from the bottom left, with y pointing up.
 */
#include <gtest/gtest.h>

#include "tests/engine/screen/screen_fixture.h"

using namespace engine;
using test::ScreenWorld;
using test::touch;

namespace {

// Default layout on 1280x720: the stick rests at (198.4, 176.8) with an 83.2-pixel radius and
// a 5% dead zone; touches may begin in x < 576, y < 504. The look pad is the right half.
constexpr float kRadius = 83.2f;
const Vec2 kCentre{198.4f, 176.8f};

struct TouchControlsTest : ::testing::Test {
    ScreenWorld s{true};
    float h() const { return s.world.input.axis("Horizontal"); }
    float v() const { return s.world.input.axis("Vertical"); }
    float mx() const { return s.world.input.axis("Mouse X"); }
    float my() const { return s.world.input.axis("Mouse Y"); }
};

TEST_F(TouchControlsTest, StickFollowsItsFingerThroughEveryPhase) {
    struct Step {
        const char* what;
        TouchPhase phase;
        Vec2 at;
        Vec2 axes;
        // Finger id that must hold the stick after the frame, or -1 for none.
        int owner;
    };
    // Deflection is rescaled to start from 0 at the edge of the dead zone and reach 1 at the ring:
    // (0.5 - 0.05) / 0.95 is about 0.474. The dead-zone step below lies about 2.2 pixels from the
    // centre, within the 4.16 pixels that 5% of the radius makes.
    const float full = 1.0f, half = (0.5f - 0.05f) / 0.95f; // half deflection after the dead zone
    const Vec2 far{900, 600};
    // Outside the ring only the direction counts. The offset (701.6, 423.2) is about 819 pixels
    // long, so the axes should read about (0.856, 0.517).
    const Vec2 farDir = glm::normalize(far - kCentre);
    const Step steps[] = {
        {"begins in the zone, right of the centre", TouchPhase::Began, kCentre + Vec2(kRadius, 0), {full, 0}, 7},
        {"moves half up", TouchPhase::Moved, kCentre + Vec2(0, kRadius / 2), {0, half}, 7},
        {"beyond the ring: clamped to length 1", TouchPhase::Moved, kCentre + Vec2(-3 * kRadius, 0), {-full, 0}, 7},
        {"wanders out of the zone: still owned", TouchPhase::Stationary, far, farDir, 7},
        {"inside the dead zone", TouchPhase::Moved, kCentre + Vec2(2, 1), {0, 0}, 7},
        {"lifted: lets go, reads zero", TouchPhase::Ended, kCentre + Vec2(kRadius, 0), {0, 0}, -1},
    };
    for (const Step& st : steps) {
        s.frame({touch(7, st.at, st.phase)});
        EXPECT_NEAR(h(), st.axes.x, 1e-4) << st.what;
        EXPECT_NEAR(v(), st.axes.y, 1e-4) << st.what;
        EXPECT_EQ(s.input->stick().fingerId, st.owner) << st.what;
    }
    // Finger 7 has let go, so another id can take the stick, and a cancelled touch must free it
    // just as a lifted one does.
    s.frame({touch(8, kCentre, TouchPhase::Began)});
    s.frame({touch(8, far, TouchPhase::Moved)});
    EXPECT_EQ(s.input->stick().fingerId, 8);
    s.frame({touch(8, far, TouchPhase::Canceled)});
    EXPECT_EQ(h(), 0) << "cancelled: lets go too";
    EXPECT_EQ(s.input->stick().fingerId, -1);
}

TEST_F(TouchControlsTest, OnlyATouchThatBeginsInTheZoneTakesTheStick) {
    s.frame({touch(1, {900, 300}, TouchPhase::Began)}); // right half: a look touch
    s.frame({touch(1, kCentre, TouchPhase::Moved)});     // slides onto the stick: still looking
    EXPECT_EQ(s.input->stick().fingerId, -1);
    EXPECT_EQ(h(), 0);
    // Finger 1 rests on the stick's centre but still belongs to the look pad, so the stick is free
    // for finger 2, which lands on the bottom of the ring.
    s.frame({touch(1, kCentre, TouchPhase::Stationary), touch(2, kCentre + Vec2(0, -kRadius), TouchPhase::Began)});
    EXPECT_EQ(s.input->stick().fingerId, 2);
    EXPECT_NEAR(v(), -1, 1e-4);
    // A finger lost without an end phase lets go too.
    s.frame({touch(1, kCentre, TouchPhase::Stationary)});
    EXPECT_EQ(s.input->stick().fingerId, -1);
    EXPECT_EQ(v(), 0);
}

TEST_F(TouchControlsTest, OneFingerOnTheStickAndOneLookingWorkTogether) {
    s.frame({touch(0, kCentre, TouchPhase::Began), touch(1, {1000, 400}, TouchPhase::Began)});
    EXPECT_EQ(mx(), 0) << "no move yet on the first frame";
    s.frame({touch(0, kCentre + Vec2(kRadius, 0), TouchPhase::Moved), touch(1, {1020, 390}, TouchPhase::Moved)});
    EXPECT_NEAR(h(), 1, 1e-4);
    // 20 pixels to the right give 20 / 1280 * 60 = 0.9375, and 10 down give -0.46875. Vertical
    // moves are divided by the screen width too, so equal distances turn equally in both
    // directions.
    EXPECT_NEAR(mx(), 20.0f / 1280 * 60, 1e-5);
    EXPECT_NEAR(my(), -10.0f / 1280 * 60, 1e-5);
    s.frame({touch(0, kCentre + Vec2(kRadius, 0), TouchPhase::Stationary), touch(1, {1020, 390}, TouchPhase::Stationary)});
    EXPECT_NEAR(h(), 1, 1e-4) << "a still finger keeps the stick deflected";
    EXPECT_EQ(mx(), 0) << "a still finger does not turn";
    s.frame({touch(0, kCentre + Vec2(kRadius, 0), TouchPhase::Stationary), touch(1, {1060, 390}, TouchPhase::Ended)});
    // The finger went from 1020 to 1060 in the frame that lifted it, which gives 1.875.
    EXPECT_NEAR(mx(), 40.0f / 1280 * 60, 1e-5) << "the lifting frame's move counts";
    s.frame({touch(0, kCentre + Vec2(kRadius, 0), TouchPhase::Stationary)});
    EXPECT_EQ(mx(), 0);
    EXPECT_EQ(s.input->look().fingerId, -1);
}

TEST(TouchLook, ASwipeTurnsAsFarAtAnyFrameRate) {
    // The look script turns by axis x frame time; the same 240-pixel swipe must give the same
    // sum at 30 and at 120 frames a second.
    float turned[2] = {0, 0};
    const float rates[2] = {30, 120};
    for (int r = 0; r < 2; ++r) {
        ScreenWorld s{true};
        const float dt = 1.0f / rates[r];
        // 6 frames of 40 pixels at 30 a second, 24 frames of 10 pixels at 120. For the sums of
        // axis x dt to agree, the axis must read four times as much for the same pixel move at the
        // higher rate.
        const int frames = int(rates[r] / 5); // the swipe lasts 0.2 s
        auto step = [&](Touch t) {
            InputFrame f;
            f.touches = {t};
            s.world.step(dt, std::move(f));
            turned[r] += s.world.input.axis("Mouse X") * dt;
        };
        step(touch(0, {800, 400}, TouchPhase::Began));
        // Each position is worked out from the start point rather than added to the last one, so
        // the final move lands exactly on 1040 and the Ended touch there adds no further turn.
        for (int i = 1; i <= frames; ++i) step(touch(0, {800 + 240.0f * float(i) / float(frames), 400}, TouchPhase::Moved));
        step(touch(0, {1040, 400}, TouchPhase::Ended));
    }
    // Two sums of zero would pass the comparison below, so some turn has to be shown first.
    EXPECT_GT(turned[0], 0);
    EXPECT_NEAR(turned[0], turned[1], 1e-4);
}

TEST_F(TouchControlsTest, TouchAxesAddToTheRawKeyboardAxes) {
    s.frame({touch(0, kCentre, TouchPhase::Began)}, {{"Horizontal", 1}, {"Vertical", -1}, {"Mouse X", 0.5f}});
    EXPECT_NEAR(h(), 1, 1e-5) << "no deflection yet";
    s.frame({touch(0, kCentre + Vec2(-kRadius, 0), TouchPhase::Moved), touch(1, {700, 100}, TouchPhase::Began)},
            {{"Horizontal", 1}, {"Vertical", -1}, {"Mouse X", 0.5f}});
    // The key's +1 and the stick's full -1 cancel out.
    EXPECT_NEAR(h(), 0, 1e-5);
    EXPECT_NEAR(v(), -1, 1e-5);
    s.frame({touch(0, kCentre + Vec2(-kRadius, 0), TouchPhase::Stationary), touch(1, {764, 100}, TouchPhase::Moved)},
            {{"Horizontal", 1}, {"Mouse X", 0.5f}});
    // 0.5 from the raw axis plus 64 / 1280 * 60 = 3 from the finger makes 3.5.
    EXPECT_NEAR(mx(), 0.5f + 64.0f / 1280 * 60, 1e-5);
    EXPECT_NEAR(h(), 0, 1e-5);
    // This frame passes no raw Vertical, and the value from the frame before must not linger.
    EXPECT_EQ(v(), 0);
}

TEST_F(TouchControlsTest, SceneSticksReplaceTheDefaultsAndSwitchOffWithTheirObject) {
    GameObject& o = s.world.createObject("joystick");
    auto* stick = o.addComponent<TouchStick>();
    // Zones are x, y, width and height as shares of the screen, so this is the right half; the pad
    // below gets the left one.
    stick->zone = {0.5f, 0, 0.5f, 1}; // on the right this time
    // The anchor is a share of the screen: 0.75 * 1280 = 960 and 0.5 * 720 = 360. With a zero
    // offset in center, that is the centre used below.
    stick->anchor = {0.75f, 0.5f};
    stick->center = {0, 0};
    stick->radius = 128;
    stick->deadZone = 0;
    stick->ringTexture = "ring";
    stick->knobTexture = "knob";
    auto* pad = o.addComponent<TouchLookPad>();
    pad->zone = {0, 0, 0.5f, 1};
    pad->scale = 10;

    const Vec2 centre{960, 360};
    s.frame({touch(0, centre + Vec2(0, 64), TouchPhase::Began), touch(1, {200, 300}, TouchPhase::Began)});
    // With no dead zone, 64 of 128 pixels reads as exactly half.
    EXPECT_NEAR(v(), 0.5f, 1e-5);
    s.frame({touch(0, centre + Vec2(0, 64), TouchPhase::Stationary), touch(1, {328, 300}, TouchPhase::Moved)});
    EXPECT_NEAR(mx(), 128.0f / 1280 * 10, 1e-5);

    // It draws: ring around the centre, knob at the finger.
    const auto& quads = s.list().quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, "ring");
    EXPECT_EQ(quads[0].rectPx, Vec4(960 - 128, 360 - 128, 256, 256));
    EXPECT_EQ(quads[1].texture, "knob");
    // Half the side of the knob's quad, so subtracting it from the finger's position gives the
    // quad's lower left corner.
    const float knob = 128 * stick->knobSize;
    EXPECT_NEAR(quads[1].rectPx.x, 960 - knob, 1e-3);
    EXPECT_NEAR(quads[1].rectPx.y, 360 + 64 - knob, 1e-3);

    // Hidden with its object: no stick at all, not the defaults.
    o.setActive(false);
    // Finger 2 lands where the default stick would be and finger 3 where the hidden one was;
    // neither may steer.
    s.frame({touch(2, kCentre + Vec2(kRadius, 0), TouchPhase::Began), touch(3, centre, TouchPhase::Began)});
    EXPECT_EQ(h(), 0);
    EXPECT_FALSE(s.input->stick().available);
    EXPECT_TRUE(s.list().quads.empty());
    o.setActive(true);
    s.frame({touch(4, centre + Vec2(-128, 0), TouchPhase::Began)});
    EXPECT_NEAR(h(), -1, 1e-5);
}

TEST(TouchStickLayout, TheRingKeepsItsShareOfTheShorterSideAndItsZoneIsTheRing) {
    // A stick whose zone is its ring, 83.2 reference pixels round a centre 198.4, 176.8 from
    // the bottom left: on every aspect it is the same share of the shorter side, a touch just
    // inside the ring's square takes it and one just outside does not.
    struct Case {
        const char* what;
        Vec2 screen;
    };
    const Case cases[] = {{"16:9", {1280, 720}}, {"20:9", {2400, 1080}}, {"4:3", {2048, 1536}}, {"portrait", {1080, 2400}}};
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld s{true};
        s.world.input.screenSize = c.screen;
        auto* stick = s.world.createObject("stick").addComponent<TouchStick>();
        // With a zone of no size the stick uses the square round its ring, as the zonePx check
        // below confirms.
        stick->zone = {0, 0, 0, 0};
        stick->deadZone = 0;
        // Layout sizes are meant for a shorter side of 720 pixels. At 2400x1080 k is 1.5, which
        // puts the centre at (297.6, 265.2) with a radius of 124.8; the portrait screen gives the
        // same, because only the shorter side counts.
        const float k = std::min(c.screen.x, c.screen.y) / 720;
        const Vec2 centre = Vec2(198.4f, 176.8f) * k;
        const float r = 83.2f * k;
        const StickLayout g = s.input->stickLayout(s.world);
        EXPECT_NEAR(g.restPx.x, centre.x, 1e-3);
        EXPECT_NEAR(g.restPx.y, centre.y, 1e-3);
        EXPECT_NEAR(g.radiusPx, r, 1e-3);
        EXPECT_EQ(g.zonePx, g.ringRect());

        s.frame({touch(++finger, centre + Vec2(0, r - 0.5f), TouchPhase::Began)});
        EXPECT_EQ(s.input->stick().fingerId, finger) << "the top of the ring takes the stick";
        // Half a pixel inside the ring, so just short of 1: about 0.994 for a radius of 83.2.
        EXPECT_NEAR(s.world.input.axis("Vertical"), (r - 0.5f) / r, 1e-4);
        s.frame({touch(finger, centre, TouchPhase::Ended)});
        s.frame({touch(++finger, centre + Vec2(r + 0.5f, 0), TouchPhase::Began)});
        EXPECT_EQ(s.input->stick().fingerId, -1) << "just right of the ring: not the stick";
        s.frame({touch(finger, centre, TouchPhase::Ended)});
        s.frame({touch(++finger, centre, TouchPhase::Began)});
        s.frame({touch(finger, centre, TouchPhase::Stationary)});
        EXPECT_EQ(s.input->stick().fingerId, finger);
        EXPECT_EQ(s.world.input.axis("Vertical"), 0) << "a thumb resting on the centre stands still";
        EXPECT_EQ(s.world.input.axis("Horizontal"), 0);
    }
}

TEST_F(TouchControlsTest, FloatingStickCentresWhereTheFingerLands) {
    s.input->stickDefault.floating = true;
    const Vec2 land{300, 300};
    s.frame({touch(0, land, TouchPhase::Began)});
    // The landing point is about 160 pixels from the resting centre, which would be full
    // deflection on a fixed stick. Here the centre moves under the finger, so the axis starts at
    // zero.
    EXPECT_EQ(h(), 0);
    EXPECT_EQ(s.input->stick().centerPx, land);
    s.frame({touch(0, land + Vec2(0, kRadius), TouchPhase::Moved)});
    EXPECT_NEAR(v(), 1, 1e-5);
    s.frame({touch(0, land, TouchPhase::Ended)});
    EXPECT_EQ(s.input->stick().centerPx, kCentre) << "back at rest";
}

TEST_F(TouchControlsTest, DefaultStickIsNotDrawnAndButtonsStillSeeItsTouches) {
    auto& button = s.add<ScreenTexture>("crouch");
    // Spans x 150 to 250 and y 130 to 230, so a touch at kCentre hits both the button and the
    // stick.
    button.pixelInset = {150, 130, 100, 100}; // over the stick
    int ended = 0;
    s.frame({touch(0, kCentre, TouchPhase::Began)});
    EXPECT_EQ(s.input->stick().fingerId, 0);
    s.frame({touch(0, kCentre, TouchPhase::Ended)});
    // The stick has handled this finger by now, yet the touch must still be in the list: the stick
    // does not use touches up.
    for (const Touch& t : s.world.input.touches())
        if (t.phase == TouchPhase::Ended && button.hitTest(t.position)) ++ended;
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(s.list().quads.size(), 1u) << "only the button: the default stick is invisible";
    s.input->stickDefault.visible = true;
    s.frame();
    // The button plus the stick's ring and knob, which are drawn at rest even with no finger down.
    EXPECT_EQ(s.list().quads.size(), 3u);
}

} // namespace
