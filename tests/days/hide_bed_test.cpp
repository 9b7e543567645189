// Under a bed in the real house, with the real hide button pressed by a touch: a player who got
// under unseen is not found; one she saw slide under is, and the day ends under the bed.
#include <gtest/gtest.h>

#include <cmath>

#include "day_fixture.h"
#include "player/CameraFollowExample.h"
#include "player/hideButtons.h"
#include "tests/support/support.h"

namespace daystest {
namespace {

constexpr const char* kButton = "UI/AllBedButtons/BedButton1";
constexpr const char* kBedCam = "BedCams/BedCam1Pivot/BedCam1";
constexpr Vec3 kBesideBed1{3.2f, 1.4f, 12}; // where the day starts, in the bed's zone

/// A finger lifted over the button: one frame down, one up.
void press(Day& h, const std::string& path) {
    const engine::Vec2 at = h.at(path).getComponent<engine::ScreenTexture>()->screenRect().center();
    engine::InputFrame down, up;
    down.touches.push_back({0, at, {}, engine::TouchPhase::Began, 1});
    up.touches.push_back({0, at, {}, engine::TouchPhase::Ended, 1});
    h.world->step(support::kFrame, down);
    h.world->step(support::kFrame, up);
}

player::HideButton& bedButton(Day& h) { return *h.at(kButton).getComponent<player::HideButton>(); }
player::BedEyes& bedEyes(Day& h) { return *h.at(kBedCam).getComponent<player::BedEyes>(); }

TEST(UnderTheBed, SheChasesHimOutOfSightHeSlidesUnderAndSheDoesNotFindHim) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    auto& e = h.her();
    // She sees him at the far end of the hall and gives chase...
    h.placeHer({12, 0, 1}, 0);
    h.placePlayer({12, 1.4f, 7.5f});
    ASSERT_TRUE(h.runUntil([&] { return e.seePlayer && e.hagwenIsFollow; }, 3)) << "she sees him";
    // ...he is round the corner, beside bed 1, out of her sight, and slides under.
    h.placePlayer(kBesideBed1);
    ASSERT_TRUE(h.runUntil([&] { return !e.seePlayer; }, 1));
    h.run(0.2);
    ASSERT_TRUE(h.at(kButton).activeInHierarchy()) << "the bed's zone shows its button";
    press(h, kButton);
    ASSERT_TRUE(bedButton(h).PlayerHiding);
    ASSERT_FALSE(h.rig().activeSelf());
    ASSERT_TRUE(e.playerHidingUnderBed && e.hidingUnderBed1);

    bool soughtTheBed = false;
    h.run(20, [&] {
        soughtTheBed = soughtTheBed || h.targetName() == "BedTarget1";
        return e.hagwenLookUnderBed;
    });
    EXPECT_FALSE(soughtTheBed);
    EXPECT_FALSE(e.hagwenLookUnderBed);
    EXPECT_FALSE(bedEyes(h).lookAtHagwen);
    EXPECT_FLOAT_EQ(h.hub().daysCounter, 1) << "no day change";
    EXPECT_TRUE(bedButton(h).PlayerHiding) << "still under the bed";
    EXPECT_FALSE(e.hagwenIsFollow) << "she gave up the chase";

    // and he comes out again facing the room
    press(h, kButton);
    EXPECT_TRUE(h.rig().activeSelf());
    EXPECT_FALSE(e.playerHidingUnderBed);
}

TEST(UnderTheBed, SheSeesHimSlideUnderWalksToTheBedAndFindsHim) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    auto& e = h.her();
    h.placePlayer(kBesideBed1);
    h.placeHer({7.5f, 0, 10}, -70); // across bedroom 1, facing him
    ASSERT_TRUE(h.runUntil([&] { return e.seePlayer && e.hagwenIsFollow; }, 3)) << "she sees him";
    ASSERT_FALSE(e.playerGetCaught);
    press(h, kButton);
    ASSERT_TRUE(bedButton(h).PlayerHiding);

    engine::GameObject& cam = h.at(kBedCam);
    ASSERT_TRUE(cam.activeInHierarchy()) << "the view from under the bed";
    ASSERT_TRUE(h.runUntil([&] { return e.hagwenLookUnderBed || e.playerGetCaught; }, 10));
    EXPECT_FALSE(e.playerGetCaught) << "no capture in the open";
    EXPECT_TRUE(e.hagwenLookUnderBed) << "she looks under the bed";
    EXPECT_TRUE(bedEyes(h).lookAtHagwen);
    EXPECT_FALSE(h.at(kButton).activeInHierarchy()) << "the bed buttons go";
    // The view turns to her and stays there.
    h.run(1.0);
    const Vec3 toHer = glm::normalize(h.body().position() - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), toHer), 0.99f);
    EXPECT_FALSE(cam.getComponent<player::CameraFollowExample>()->enabled());

    // The day ends under the bed; the next one starts with the bed put back.
    ASSERT_TRUE(h.runUntil([&] { return h.hub().daysCounter == 2 && h.playerHasControl(); }, 40));
    EXPECT_FALSE(bedButton(h).PlayerHiding);
    EXPECT_FALSE(bedEyes(h).lookAtHagwen);
    EXPECT_TRUE(cam.getComponent<player::CameraFollowExample>()->enabled()) << "the look script is back";
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_FALSE(e.playerHidingUnderBed || e.hidingUnderBed1);
}

} // namespace
} // namespace daystest

namespace daystest {
namespace {

TEST(HidingPlaces, EachWalkInPlaceOfTheHouseHidesThePlayerStandingInIt) {
    enemytest::House h;
    h.playerHidden = false;
    auto& e = h.her();
    engine::GameObject& crouch = *h.world->findPath("UI/CrouchButtonParent/PlayerHukarSigButton");
    engine::GameObject& eye = h.need("HagwenEyes");
    struct Row {
        const char* what;
        Vec3 at; // the rig's centre
        bool hole, crouchOff, eyeOff;
    };
    const Row rows[] = {
        {"the wardrobe of bedroom 1", {4.0f, 1.4f, 8.66f}, false, false, false},
        {"the wardrobe of bedroom 3", {16.9f, 4.8f, 0.71f}, false, false, false},
        {"the recess in the store room", {7.8f, -2.0f, 13.0f}, true, true, false},
        {"the cage", {21.5f, 8.2f, 2.5f}, false, false, false},
        {"the crawl space", {4.5f, -2.0f, 9.25f}, true, true, false},
        {"the duct", {23.2f, 4.8f, 4}, true, true, true},
    };
    h.run(0.5); // the start puts the rig at its spawn in its first frames
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        crouch.setActive(true);
        h.placePlayer(r.at);
        h.run(0.1);
        EXPECT_TRUE(e.playerHiding);
        EXPECT_EQ(e.playerInHole, r.hole);
        EXPECT_EQ(crouch.activeSelf(), !r.crouchOff);
        EXPECT_EQ(eye.activeSelf(), !r.eyeOff);
        // Walking out (not a teleport, which gives no exit): a few steps back to where it came in.
        h.placePlayer({12, 1.4f, 3});
        crouch.setActive(true);
        eye.setActive(true);
        e.playerHiding = e.playerInHole = false;
        h.run(0.1);
    }
}

} // namespace
} // namespace daystest

namespace daystest {
namespace {

TEST(InTheCoffin, SheSeesHimClimbInAndPullsHimOutThroughTheOpenLid) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    auto& e = h.her();
    const Vec3 coffin = h.at("CoffinHouse").position();
    // He stands beyond the coffin, in its zone; she, out of her reach, close to the point she
    // checks it from (her lost-sight clock leaves her 5 s for the 3 s check).
    h.placePlayer(coffin + Vec3(0, 1.4f, 1.1f));
    h.placeHer({17.2f, 0, 9.6f}, 52);
    // the teleport left the start's bed zone without an exit: its button (in the same spot) goes
    h.at("UI/AllBedButtons/BedButton1").setActive(false);
    ASSERT_TRUE(h.runUntil([&] { return e.seePlayer && e.hagwenIsFollow; }, 3)) << "she sees him";
    ASSERT_TRUE(h.at("UI/AllBedButtons/CoffinButton").activeInHierarchy());
    press(h, "UI/AllBedButtons/CoffinButton");
    auto* button = h.at("UI/AllBedButtons/CoffinButton").getComponent<player::coffinButton>();
    ASSERT_TRUE(button->PlayerHiding);
    engine::GameObject& lid = h.at("CoffinHouse/Lid");
    EXPECT_NEAR(lid.localEulerAngles().x, 0, 1e-3f) << "closed over him";

    ASSERT_TRUE(h.runUntil([&] { return h.rig().activeSelf(); }, 12)) << "she pulls him out";
    EXPECT_LT(flatDistance(h.rig().position(), h.at("PullOutPoints/PlayerCoffinPos").position()), 0.3f);
    EXPECT_FALSE(h.at("CoffinHouse/CoffinHead1").activeSelf());
    EXPECT_TRUE(std::abs(glm::dot(lid.localRotation(), engine::eulerDegrees({-153.846f, 0, 0}))) > 0.9999f)
        << "thrown open";
    ASSERT_TRUE(h.runUntil([&] { return h.hub().daysCounter == 2 && h.playerHasControl(); }, 40));
    EXPECT_FALSE(button->PlayerHiding);
    EXPECT_FALSE(e.playerHidingInCoffin || e.hidingInCoffin4);
}

} // namespace
} // namespace daystest
