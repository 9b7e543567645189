// The movement controller, the crouch button and the touch stick, driven through the small
// house with injected axes and touches.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/names.h"
#include "days/playerCaught.h"
#include "enemy/EnemyAIHagwen.h"
#include "fixture.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

using engine::Vec3;

namespace {

// Speed along the ground only; the vertical part, such as gravity's pull, must not count.
float flatSpeed(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// One row: the axes held, the posture, and the ground speed, direction and bob speed expected from
// them.
struct BandCase {
    const char* what;
    float v, h;
    bool crouched;
    float speed;    // metres per second along the ground
    Vec3 direction; // of the move, world (the rig faces +z)
    float clip;     // head-bob clip speed afterwards; kUnchanged: as it was
};
// A value that none of the bands sets (they use 1.0, 0.7 and 0.6), so finding it afterwards shows
// that the clip speed was not written.
constexpr float kUnchanged = 0.33f;

TEST(Movement, SpeedBandsAndHeadBobSpeedAsOneTable) {
    // Each component of a unit vector halfway between forward and right, about 0.707.
    const float s = std::sqrt(0.5f);
    // Inside a band the speed is the axis times that band's speed: half forward gives 0.5 x 5 =
    // 2.5, backward 0.5 x 4 = 2. At v = -0.2 the forward speed still applies, 0.2 x 5 = 1, where
    // the backward one would give 0.8. Input outside the bands keeps its direction but moves at 1
    // and leaves the bob alone. Direction comes from both axes: (0.1, 0.2) over its length 0.2236
    // gives (0.4472, 0.8944).
    const BandCase cases[] = {
        {"full forward", 1, 0, false, 5, {0, 0, 1}, 1.0f},
        {"half forward", 0.5f, 0, false, 2.5f, {0, 0, 1}, 0.7f},
        {"slow forward, a little sideways", 0.2f, 0.1f, false, 1.0f, {0.4472f, 0, 0.8944f}, 0.6f},
        {"slightly backward uses the forward speed", -0.2f, 0, false, 1.0f, {0, 0, -1}, 0.6f},
        {"backward", -0.5f, 0, false, 2.0f, {0, 0, -1}, 0.6f},
        {"sideways", 0, 1, false, 5, {1, 0, 0}, 0.7f},
        {"equal axes: unit speed, bob kept", 0.5f, 0.5f, false, 1, {s, 0, s}, kUnchanged},
        {"v = -0.3 lies in no band: unit speed", -0.3f, 0, false, 1, {0, 0, -1}, kUnchanged},
        {"keyboard and stick summed past 1.5: unit speed", 2.0f, 0, false, 1, {0, 0, 1}, kUnchanged},
        {"no input", 0, 0, false, 0, {0, 0, 0}, kUnchanged},
        {"crouched full forward", 1, 0, true, 1, {0, 0, 1}, 0.6f},
        {"crouched sideways", 0, -1, true, 1, {-1, 0, 0}, 0.6f},
    };
    test::House house;
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to one starting spot, so a row does not inherit the place where the last one ended.
        house.place(test::kSpawn + Vec3(0, 0, -8));
        // Sets the posture flag directly instead of tapping the button, so the three speeds that
        // go with it have to be written here as well: 1 each when crouched, 5, 4 and 5 when
        // standing.
        house.fps->playerCrouch = c.crouched;
        const float speedSet = c.crouched ? 1.0f : 0.0f;
        house.fps->forwardSpeed = c.crouched ? speedSet : 5;
        house.fps->backwardSpeed = c.crouched ? speedSet : 4;
        house.fps->sidestepSpeed = c.crouched ? speedSet : 5;
        house.bob->setSpeed("HeadBobAnimation", kUnchanged);
        house.hold(12, {{"Vertical", c.v}, {"Horizontal", c.h}});
        const Vec3 vel = house.cc->velocity();
        // Three percent, plus a small constant so the row with no input still has some tolerance
        // around 0.
        EXPECT_NEAR(flatSpeed(vel), c.speed, 0.03f * c.speed + 1e-3f);
        // Normalising a zero velocity would give NaN, so the row with no input has no direction to
        // check.
        if (c.speed > 0) {
            const Vec3 dir = glm::normalize(Vec3(vel.x, 0, vel.z));
            EXPECT_NEAR(glm::dot(dir, c.direction), 1.0f, 1e-3f);
        }
        EXPECT_FLOAT_EQ(house.bob->speed("HeadBobAnimation"), c.clip);
    }
}

// Only the clip for the current day gets the new speed. With both flags set, day two is taken
// first, so the third clip stays as it was.
TEST(Movement, DayTwoClipWinsOverDayThree) {
    struct Case {
        bool day2, day3;
        const char* clip;
    };
    const Case cases[] = {{false, false, "HeadBobAnimation"},
                          {true, false, "HeadBobAnimation2"},
                          {false, true, "HeadBobAnimation3"},
                          {true, true, "HeadBobAnimation2"}};
    test::House house;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Resets the three clips for each case, so a speed left by the previous one cannot pass
        // for a fresh write.
        for (const char* n : {"HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3"})
            house.bob->setSpeed(n, kUnchanged);
        house.fps->day2 = c.day2;
        house.fps->day3 = c.day3;
        house.hold(2, {{"Vertical", 1}});
        for (const char* n : {"HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3"})
            EXPECT_FLOAT_EQ(house.bob->speed(n), std::string(n) == c.clip ? 1.0f : kUnchanged) << n;
        // The same choice asked of the free function directly, so it and the controller's
        // behaviour are held together.
        EXPECT_EQ(player::headBobClip(c.day2, c.day3), c.clip);
    }
}

TEST(Movement, CrouchAndStandWithTheButton) {
    test::House house;
    // Whatever the speeds were before, standing up restores the standing row.
    house.fps->forwardSpeed = house.fps->backwardSpeed = house.fps->sidestepSpeed = 0;
    house.clearPlayed();
    // Crouching changes several things as one: the flag on both components, the capsule from 2.76
    // to 1.8, the three speeds to 1, and the head down from 0.786 to 0.016.
    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    EXPECT_TRUE(house.crawl->PlayerHukarSig);
    EXPECT_TRUE(house.fps->playerCrouch);
    EXPECT_FLOAT_EQ(house.cc->height, 1.8f);
    EXPECT_FLOAT_EQ(house.fps->forwardSpeed, 1);
    EXPECT_FLOAT_EQ(house.fps->backwardSpeed, 1);
    EXPECT_FLOAT_EQ(house.fps->sidestepSpeed, 1);
    EXPECT_EQ(house.head->localPosition(), Vec3(0, 0.016f, 0));
    EXPECT_EQ(house.played(), std::vector<std::string>{"sfxCrouch"});

    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    EXPECT_FALSE(house.crawl->PlayerHukarSig);
    EXPECT_FALSE(house.fps->playerCrouch);
    EXPECT_FLOAT_EQ(house.cc->height, 2.76f);
    EXPECT_FLOAT_EQ(house.fps->forwardSpeed, 5);
    EXPECT_FLOAT_EQ(house.fps->backwardSpeed, 4);
    EXPECT_FLOAT_EQ(house.fps->sidestepSpeed, 5);
    EXPECT_EQ(house.head->localPosition(), Vec3(0, 0.786f, 0));
    EXPECT_EQ(house.played(), (std::vector<std::string>{"sfxCrouch", "sfxStand"}));
}

// Each ended touch toggles by itself, so two in one frame crouch and stand again. The posture ends
// unchanged, and the two sounds prove that both toggles ran.
TEST(Movement, TwoTouchesEndingOnTheCrouchButtonToggleTwice) {
    test::House house;
    const engine::Vec2 b = house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton");
    engine::InputFrame down, up;
    for (int f : {0, 1}) {
        down.touches.push_back({f, b, {}, engine::TouchPhase::Began, 1});
        up.touches.push_back({f, b, {}, engine::TouchPhase::Ended, 1});
    }
    house.clearPlayed();
    house.w().step(support::kFrame, down);
    house.w().step(support::kFrame, up);
    EXPECT_FALSE(house.crawl->PlayerHukarSig);
    EXPECT_EQ(house.played(), (std::vector<std::string>{"sfxCrouch", "sfxStand"}));
    // The button shows the posture's image.
    house.crawl->standTexture = "stand";
    // The names are replaced while the game runs, and the next tap must already show them.
    house.crawl->crouchTexture = "crouch";
    house.tap(b);
    EXPECT_EQ(house.at("UI/CrouchButtonParent/PlayerHukarSigButton").getComponent<engine::ScreenTexture>()->texture, "crouch");
    house.tap(b);
    EXPECT_EQ(house.at("UI/CrouchButtonParent/PlayerHukarSigButton").getComponent<engine::ScreenTexture>()->texture, "stand");
}

TEST(Movement, TheCrouchButtonShowsThePostureWithTheScenesImages) {
    test::House house;
    auto* look = house.at("UI/CrouchButtonParent/PlayerHukarSigButton").getComponent<engine::ScreenTexture>();
    const std::string stand = house.crawl->standTexture, crouch = house.crawl->crouchTexture;
    // The two names must differ, or the texture checks below could not tell the postures apart.
    EXPECT_NE(stand, crouch);
    for (const auto& image : {stand, crouch})
        EXPECT_TRUE(std::filesystem::exists(std::string(HAGWEN_CONTENT_DIR) + "/textures/" + image + ".png"))
            << "no image \"" << image << "\"";
    EXPECT_EQ(look->texture, stand);
    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    EXPECT_EQ(look->texture, crouch);
    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    EXPECT_EQ(look->texture, stand);
}

// `standUp` is called without any touch, and it must undo the same capsule and speed changes as
// the button does.
TEST(Movement, StandUpFromOutsideRestoresTheStandingRow) {
    test::House house;
    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    ASSERT_TRUE(house.crawl->PlayerHukarSig);
    house.crawl->standUp();
    EXPECT_FALSE(house.crawl->PlayerHukarSig);
    EXPECT_FLOAT_EQ(house.cc->height, 2.76f);
    EXPECT_FLOAT_EQ(house.fps->forwardSpeed, 5);
}

// A drop from `height` metres above the resting capsule, armed or not; returns frames to land.
int dropFrom(test::House& house, float height) {
    // Measured from where the player is now, so repeated drops each start from the last resting
    // place.
    const Vec3 p = house.player->position();
    house.player->setPosition(p + Vec3(0, height, 0));
    int n = 0;
    // Two frames let the controller notice that it left the ground. Otherwise `isGrounded` could
    // still hold its old answer and the loop would end at once.
    house.frames(2);
    // The cap of 600 frames keeps a player who never lands from hanging the test.
    while (!house.cc->isGrounded() && n < 600) {
        house.frames(1);
        ++n;
    }
    return n;
}

// Adds her component to the house, since a deadly landing is read from her flags.
struct Landing : ::testing::Test {
    test::House house;
    enemy::EnemyAIHagwen* enemy = nullptr;
    void SetUp() override { enemy = house.at("HagwenParent").getComponent<enemy::EnemyAIHagwen>(); }
};

// `timeInAir` is not reset by a landing that does not kill, so short drops add up. After two the
// total is below 0.5 and he still walks at 5; three of even 0.17 s make 0.51, and the third
// landing kills, clears the time and disarms the timer.
TEST_F(Landing, ShortHopsWhileArmedAddUpAndTheThirdLandingKills) {
    house.fps->fallTimerStarted = true;
    // Each drop keeps the capsule about 0.2 s in the air.
    dropFrom(house, 2.2f);
    EXPECT_GT(house.fps->timeInAir, 0.17f);
    EXPECT_LT(house.fps->timeInAir, 0.25f);
    dropFrom(house, 2.2f);
    EXPECT_LT(house.fps->timeInAir, 0.5f);
    EXPECT_FLOAT_EQ(house.fps->forwardSpeed, 5);
    dropFrom(house, 2.2f);
    // One more frame, so the landing has been dealt with before the results are read.
    house.frames(1);
    EXPECT_FLOAT_EQ(house.fps->timeInAir, 0);
    EXPECT_FALSE(house.fps->fallTimerStarted);
    EXPECT_TRUE(enemy->playerFallDeath);
    EXPECT_TRUE(enemy->playerGetCaught);
}

// The same 8 metres that kill in the next test. Unarmed, the time in the air stays 0 and the
// speeds are kept.
TEST_F(Landing, WithoutTheTimerNoFallKills) {
    dropFrom(house, 8.0f);
    house.frames(2);
    EXPECT_FLOAT_EQ(house.fps->timeInAir, 0);
    EXPECT_FALSE(enemy->playerFallDeath);
    EXPECT_FLOAT_EQ(house.fps->forwardSpeed, 5);
}

TEST_F(Landing, DeadlyLandingSoundsBeforeTheDeathSequenceAndFreezes) {
    // The fall-death sequence logs when it starts: note which sounds had begun by then.
    std::vector<std::string> soundsAtDeath;
    bool died = false;
    // The sink holds references to this test's locals, so it must be taken down before they go out
    // of scope.
    engine::setLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("playerCaught.fallingDead") == std::string_view::npos) return;
        died = true;
        // Copies the list at the moment the sequence logs, which preserves the order; read after
        // the fall, the list could also hold later sounds.
        soundsAtDeath = house.played();
    });
    house.clearPlayed();
    house.fps->fallTimerStarted = true;
    dropFrom(house, 8.0f);
    house.frames(2);
    // Placed before the assertion on purpose: a failing ASSERT returns from the test at once and
    // would leave the sink pointing at dead locals.
    engine::resetLogSink();
    ASSERT_TRUE(died);
    // The falling wind started in the air; the landing sound came before the sequence.
    EXPECT_EQ(soundsAtDeath, (std::vector<std::string>{"fallWind", "sfxLand"}));
    // The freeze works through the three speeds, which drop to 0, so held axes have nothing to
    // scale.
    EXPECT_FLOAT_EQ(house.fps->forwardSpeed, 0);
    EXPECT_FLOAT_EQ(house.fps->backwardSpeed, 0);
    EXPECT_FLOAT_EQ(house.fps->sidestepSpeed, 0);
    // Frozen: the axes move nothing any more.
    const Vec3 before = house.player->position();
    house.hold(20, {{"Vertical", 1}});
    EXPECT_LT(glm::length(house.player->position() - before), 0.01f);
}

TEST_F(Landing, FallWindFadesUpWhileArmedAndDownAfterLanding) {
    auto* wind = house.at("Player/FallSound").getComponent<engine::AudioSource>();
    house.fps->fallTimerStarted = true;
    // High enough that he is still falling through the 29 frames in which the volume is watched.
    house.player->setPosition(house.player->position() + Vec3(0, 30, 0));
    house.frames(26); // about 0.43 s of fall: nearly full
    EXPECT_GT(wind->volume(), 0.85f);
    EXPECT_LT(wind->volume(), 1.0f);
    house.frames(3);
    EXPECT_FLOAT_EQ(wind->volume(), 1.0f);
    // Down after the first grounded step, silent within half a second.
    house.fps->fallTimerStarted = false; // this landing is not the test's subject
    while (!house.cc->isGrounded()) house.frames(1);
    // Just over half a second at 60 frames a second, the time the fade down may take.
    house.frames(31);
    EXPECT_FLOAT_EQ(wind->volume(), 0.0f);
    EXPECT_TRUE(wind->isPlaying()); // it keeps playing, silent
}

// Two taps on the knob within the tap window: the jump pad counts them.
void doubleTap(test::House& house, engine::Vec2 knob, bool holdSecond) {
    using engine::TouchPhase;
    // Steps the world by one frame with a single touch. The finger id is the same throughout and
    // `taps` is the tap count that the touch reports.
    auto frame = [&](TouchPhase ph, int taps) {
        engine::InputFrame in;
        in.touches.push_back({7, knob, {}, ph, taps});
        house.w().step(support::kFrame, in);
    };
    frame(TouchPhase::Began, 1);
    frame(TouchPhase::Ended, 1);
    house.frames(3);
    frame(TouchPhase::Began, 2);
    // With `holdSecond` the finger is left down, so the caller has to go on sending finger 7 in
    // its own frames.
    if (!holdSecond) frame(TouchPhase::Ended, 2);
}

// A jump is spent once per press. The held touch goes on reporting two taps, so reading the count
// alone would start another jump on landing; the finger has to lift first.
TEST(Jump, DoubleTapJumpsOnceAndAHeldFingerDoesNotJumpAgain) {
    test::House house;
    const engine::Vec2 knob = house.centerOf("UI/JoystickParent/Joystick");
    const float rest = house.player->position().y;
    doubleTap(house, knob, /*holdSecond=*/true);
    float top = rest;
    engine::InputFrame held;
    held.touches.push_back({7, knob, {}, engine::TouchPhase::Stationary, 2});
    // Ninety frames cover the whole jump, and the assertion after them makes sure he has landed
    // before the second watch begins.
    for (int i = 0; i < 90; ++i) {
        house.w().step(support::kFrame, held);
        top = std::max(top, house.player->position().y);
    }
    EXPECT_GT(top - rest, 0.3f) << "the jump lifts off";
    ASSERT_TRUE(house.cc->isGrounded());
    // Still holding after landing: no second jump.
    float again = house.player->position().y;
    for (int i = 0; i < 30; ++i) {
        house.w().step(support::kFrame, held);
        again = std::max(again, house.player->position().y);
    }
    EXPECT_LT(again - rest, 0.05f);
    // Lifted and double-tapped again: it jumps.
    engine::InputFrame up;
    up.touches.push_back({7, knob, {}, engine::TouchPhase::Ended, 2});
    // Ends the held finger explicitly, which is what makes the next double tap count.
    house.w().step(support::kFrame, up);
    house.frames(30);
    doubleTap(house, knob, false);
    float second = rest;
    for (int i = 0; i < 30; ++i) {
        house.frames(1);
        second = std::max(second, house.player->position().y);
    }
    EXPECT_GT(second - rest, 0.3f);
}

// The counterpart to the double tap: after one tap the height stays within 5 cm of rest.
TEST(Jump, OneTapDoesNotJump) {
    test::House house;
    const float rest = house.player->position().y;
    house.tap(house.centerOf("UI/JoystickParent/Joystick"));
    float top = rest;
    for (int i = 0; i < 30; ++i) {
        house.frames(1);
        top = std::max(top, house.player->position().y);
    }
    EXPECT_LT(top - rest, 0.05f);
}

// The two limits differ: to the right the knob may go to 1.09 times the boundary, while downwards
// it stops exactly on it, which reads as -1.
TEST(Stick, KnobStopsPastTheRightEdgeAndAtTheLowerEdge) {
    test::House house;
    player::Joystick& s = *house.stick;
    auto* knob = house.at("UI/JoystickParent/Joystick").getComponent<engine::ScreenTexture>();
    const engine::Vec2 c = house.centerOf("UI/JoystickParent/Joystick");
    // The knob and ring take their size and place from the screen when the stick starts.
    EXPECT_FLOAT_EQ(s.defaultRect.width, 0.13f * 1280);
    EXPECT_FLOAT_EQ(s.defaultRect.x, 0.09f * 1280);
    EXPECT_FLOAT_EQ(s.defaultRect.y, 0.13f * 720);
    EXPECT_EQ(house.at("UI/JoystickParent/JoystickRing").getComponent<engine::ScreenTexture>()->pixelInset, s.defaultRect.toVec4());

    using engine::TouchPhase;
    // The press has to land on the knob first, so that the stick takes hold of finger 3; the move
    // in the next frame then counts even far outside it.
    auto drag = [&](engine::Vec2 to) {
        engine::InputFrame a, b;
        a.touches.push_back({3, c, {}, TouchPhase::Began, 1});
        b.touches.push_back({3, to, {}, TouchPhase::Moved, 1});
        house.w().step(support::kFrame, a);
        house.w().step(support::kFrame, b);
    };
    drag({c.x + 900, c.y});
    EXPECT_FLOAT_EQ(knob->pixelInset.x, 1.09f * s.guiBoundary.max.x);
    // The stick's reading is worked out from the limited knob place, not from the finger, so the
    // 900 pixels of travel do not show in it.
    EXPECT_FLOAT_EQ(s.position.x, (1.09f * s.guiBoundary.max.x + s.guiTouchOffset.x - s.guiCenter.x) / s.guiTouchOffset.x);
    house.frames(1); // let go
    EXPECT_EQ(knob->pixelInset, s.defaultRect.toVec4());
    // -1 means that no finger holds the stick, so the second drag can take it afresh.
    EXPECT_EQ(s.lastFingerId, -1);
    drag({c.x, c.y - 900});
    EXPECT_FLOAT_EQ(knob->pixelInset.y, s.guiBoundary.min.y);
    EXPECT_FLOAT_EQ(s.position.y, -1.0f);
}

TEST(Stick, TheTouchControlsStickUnderTheKnobMovesThePlayer) {
    test::House house;
    const engine::Vec2 c = house.centerOf("UI/JoystickParent/Joystick");
    using engine::TouchPhase;
    engine::InputFrame a;
    a.touches.push_back({4, c, {}, TouchPhase::Began, 1});
    house.w().step(support::kFrame, a);
    const Vec3 start = house.player->position();
    engine::InputFrame m;
    // Same finger id as the press, held 200 pixels up for 30 frames. One touch has to drive both
    // the walking and the drawn knob.
    m.touches.push_back({4, {c.x, c.y + 200}, {}, TouchPhase::Moved, 1});
    house.frames(30, m);
    EXPECT_GT(house.player->position().z - start.z, 1.5f) << "pushed up, the player walks forward";
    EXPECT_GT(house.stick->position.y, 0.9f) << "and the knob follows the same finger";
}

TEST(Push, WalkingIntoALooseBoxPushesItOnlyFromTheSide) {
    test::House house;
    engine::GameObject& crate = house.w().createObject("Crate");
    crate.setPosition(house.player->position() + Vec3(0, -0.9f, 1.2f));
    crate.addComponent<engine::BoxCollider>()->size = {1, 1, 1};
    auto* body = crate.addComponent<engine::Rigidbody>();
    body->mass = 5;
    // Lets the crate come to rest first, so that its own settling is not taken for a push.
    house.frames(10);
    float fastest = 0;
    // The highest speed over the half second is kept, because the crate may slow again between
    // contacts.
    for (int i = 0; i < 30; ++i) {
        house.hold(1, {{"Vertical", 1}});
        const Vec3 v = body->velocity();
        fastest = std::max(fastest, std::sqrt(v.x * v.x + v.z * v.z));
    }
    EXPECT_NEAR(fastest, 2.0f, 0.3f) << "push power 2 along the walk";

    // Landing on top of another box does not push it.
    engine::GameObject& low = house.w().createObject("LowCrate");
    low.setPosition(test::kSpawn + Vec3(3, -0.9f, -10));
    low.addComponent<engine::BoxCollider>()->size = {2, 1, 2};
    auto* lowBody = low.addComponent<engine::Rigidbody>();
    lowBody->mass = 50;
    house.frames(20);
    // Puts him above the middle of the wide crate, so the contact comes from on top. Its sideways
    // speed must stay near 0.
    house.place(test::kSpawn + Vec3(3, 1.5f, -10));
    const Vec3 v = lowBody->velocity();
    EXPECT_LT(std::sqrt(v.x * v.x + v.z * v.z), 0.05f);
}

// The order of the stops matters. Only the floor and gravel tags switch the set, so the grass has
// to come straight after the gravel to show that it keeps it, and the last stop shows the floor
// switching it back.
TEST(Ground, FootstepSetFollowsFloorAndGravelTags) {
    test::House house;
    house.place({test::kSpawn.x, test::kSpawn.y, test::kGravelZ0 - 1});
    EXPECT_FALSE(house.steps->walkGrus);
    house.place({test::kSpawn.x, test::kSpawn.y + 0.02f, (test::kGravelZ0 + test::kGravelZ1) / 2});
    EXPECT_TRUE(house.steps->walkGrus);
    house.place({test::kSpawn.x, test::kSpawn.y + 0.03f, (test::kGrassZ0 + test::kGrassZ1) / 2});
    EXPECT_TRUE(house.steps->walkGrus) << "another tag keeps the gravel set";
    house.place({test::kSpawn.x, test::kSpawn.y, -4});
    EXPECT_FALSE(house.steps->walkGrus);
}

// Crouched, the capsule's foot is half a metre higher up the rig: the ground ray must still
// start above the floor it reads, or gravel sounds of wood.
TEST(Ground, CrouchedStepsStillFollowTheGround) {
    test::House house;
    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    ASSERT_TRUE(house.fps->playerCrouch);
    // Walks from the given z and returns the step sounds with their last character cut off, so the
    // numbered variants of a surface compare as one name.
    auto stepsAt = [&](float z) {
        house.place({test::kSpawn.x, test::kSpawn.y, z});
        house.clearPlayed();
        house.hold(150, {{"Vertical", 1}}); // 2.5 m at the crouched 1 m/s
        std::vector<std::string> steps;
        for (const auto& c : house.played())
            if (c.rfind("footstep_", 0) == 0) steps.push_back(c.substr(0, c.size() - 1));
        return steps;
    };
    const auto gravel = stepsAt(test::kGravelZ0 + 0.5f);
    EXPECT_TRUE(house.steps->walkGrus);
    // The loop below would pass on an empty list, so at least two steps are required first.
    ASSERT_GE(gravel.size(), 2u);
    for (const auto& c : gravel) EXPECT_EQ(c, "footstep_gravel");
    const auto floor = stepsAt(-6);
    EXPECT_FALSE(house.steps->walkGrus);
    ASSERT_GE(floor.size(), 2u);
    for (const auto& c : floor) EXPECT_EQ(c, "footstep_wood");
}

TEST(Reset, TheSafetyFloorPutsThePlayerBack) {
    test::House house;
    engine::GameObject& floor = house.w().createObject("SafetyFloor");
    // The tag is what marks this volume for the reset; its name plays no part in the check.
    floor.setTag(std::string(core::tags::Resetfloor));
    floor.setPosition({-60, -20, 60});
    auto* box = floor.addComponent<engine::BoxCollider>();
    box->size = {10, 1, 10};
    box->isTrigger = true;
    // Starts 2.5 above the volume's top face at -19.5 and simply falls into it, far from the house
    // in x and z.
    house.player->setPosition({-60, -17, 60});
    // Ends as soon as he is above 0 again, which here only the reset can bring about, or after 120
    // frames.
    for (int i = 0; i < 120 && house.player->position().y < 0; ++i) house.frames(1);
    const Vec3 back = house.at("PlayerResetPos").position();
    // Height is not compared, since he may still be settling onto the floor there.
    EXPECT_NEAR(house.player->position().x, back.x, 0.01f);
    EXPECT_NEAR(house.player->position().z, back.z, 0.01f);
}

} // namespace
