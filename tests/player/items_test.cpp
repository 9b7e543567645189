// The small item components: hand button off, the lagging in-hand model, the random placers,
// the parts display and the key counter.
#include <gtest/gtest.h>

#include <set>

#include "core/names.h"
#include "fixture.h"
#include "player/items.h"
#include "player/pickUp.h"

using engine::Vec3;

namespace {

// The follower treats position and rotation differently: position is the anchor's plus a fixed
// offset, at once, while rotation closes part of the gap each frame.
TEST(HandModel, FollowsItsAnchorWithALaggingRotation) {
    test::GameWorld game(test::smallHouseContent());
    engine::World& w = game.w();
    engine::GameObject& anchor = w.createObject("Anchor");
    anchor.setPosition({1, 2, 3});
    engine::GameObject& model = w.createObject("Model");
    model.setPosition({1.5f, 2, 3});
    auto* follow = model.addComponent<player::handObjectMoves>();
    follow->goFollow.reset(&anchor);
    follow->speed = 3;
    // The offset is taken on this first frame, 1.5 - 1 = 0.5 along x, so it must run before the
    // anchor moves.
    game.frames(1);
    EXPECT_EQ(follow->vectOffset, Vec3(0.5f, 0, 0));

    // Moves and turns the anchor together. With the offset kept in world space the model lands at
    // x 10.5; if it turned with the anchor, it would sit half a metre along z instead.
    anchor.setPosition({10, 0, 0});
    anchor.setRotation(glm::angleAxis(glm::radians(90.0f), engine::kUp));
    game.frames(1);
    EXPECT_NEAR(glm::length(model.position() - Vec3(10.5f, 0, 0)), 0, 1e-4f) << "the offset does not turn";
    const float first = glm::degrees(glm::angle(model.rotation()));
    // 3 / 60 closes a twentieth of the gap, so the first frame turns 4.5 of the 90 degrees.
    EXPECT_NEAR(first, 90 * 3 / 60.0f, 0.2f) << "slerp by speed x frame time";
    // What is left shrinks by 0.95 a frame: after 121 frames about 0.2 of the 90 degrees remains,
    // inside the tolerance of 0.5.
    game.frames(120);
    EXPECT_NEAR(glm::degrees(glm::angle(model.rotation())), 90, 0.5f);
}

// The game's own models hang below the view they follow; a quick turn still leaves them behind.
TEST(HandModel, LagsBehindATurnOfTheViewAndCatchesUp) {
    test::House house;
    const std::string hand = "Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor";
    engine::GameObject& anchor = house.at(hand);
    engine::GameObject& hammer = house.at(hand + "/hammare");
    hammer.setActive(true); // as when taken
    house.frames(5);
    // The rotation from anchor to model as one angle, so it reads 0 when they agree, whichever way
    // the player faces.
    auto apart = [&] { return glm::degrees(glm::angle(glm::inverse(anchor.rotation()) * hammer.rotation())); };
    EXPECT_LT(apart(), 0.01f) << "at rest it sits with its anchor";

    house.hold(6, {{"Mouse X", 1}}); // 18 degrees of yaw in a tenth of a second
    EXPECT_GT(apart(), 3.0f) << "the model trails the turn";
    EXPECT_LT(apart(), 18.0f);
    EXPECT_LT(glm::length(hammer.position() - anchor.position()), 1e-4f) << "its place follows at once";
    house.frames(60);
    EXPECT_LT(apart(), 0.05f) << "and it catches up";
}

// Each seed builds a fresh house and so a fresh draw. The numbers count from 1, matching the
// suffixes of the place names, and exactly the drawn key and dunk place must be active. For the
// third placer only the range is checked.
TEST(RandomPlaces, EachPlacerSwitchesOnOnePlaceItDrew) {
    std::set<int> keys, dunks;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        test::House house(seed);
        const engine::GameObject& root = house.at("Items/RandomPlaces");
        auto* key = root.getComponent<player::RandomKeyPlace>();
        auto* dunk = root.getComponent<player::RandomDunkPlace>();
        auto* kofot = root.getComponent<player::RandomKofotPlace>();
        ASSERT_GE(key->number, 1);
        ASSERT_LE(key->number, 3);
        ASSERT_GE(dunk->number, 1);
        ASSERT_LE(dunk->number, 4);
        ASSERT_GE(kofot->number, 1);
        ASSERT_LE(kofot->number, 3);
        keys.insert(key->number);
        dunks.insert(dunk->number);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(house.at("Items/RandomPlaces/WeaponKeyPlace" + std::to_string(i)).activeSelf(), i == key->number);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(house.at("Items/RandomPlaces/DunkPlace" + std::to_string(i)).activeSelf(), i == dunk->number);
    }
    // The seeds are a fixed list, so this asks for full coverage from 24 known draws, not from
    // luck at run time.
    EXPECT_EQ(keys.size(), 3u) << "every key place comes up over a few games";
    EXPECT_EQ(dunks.size(), 4u);
}

TEST(PartsDisplay, PicturesSideBySideAndTheDoorReleasedOnce) {
    test::GameWorld game(test::smallHouseContent());
    engine::World& w = game.w();
    engine::GameObject& handle = w.createObject("HandleBild");
    engine::GameObject& lump = w.createObject("IronKlumpBild");
    handle.setPosition({0.3f, 0.8f, 0});
    lump.setPosition({0.3f, 0.7f, 0});
    engine::GameObject& door = w.createObject("PlankedDoor");
    engine::GameObject& crowbar = w.createObject("CrowbarBild");
    auto* parts = w.createObject("Parts").addComponent<player::haveObjects>();
    parts->handleBild.reset(&handle);
    parts->ironKlumpBild.reset(&lump);
    parts->plankaDoorHolder.reset(&door);
    parts->crowbarBild.reset(&crowbar);
    game.frames(1);
    // While the parts are not both held, each picture is centred at x 0.5; the height it was given
    // stays.
    EXPECT_FLOAT_EQ(handle.position().x, 0.5f);
    EXPECT_FLOAT_EQ(lump.position().x, 0.5f);
    EXPECT_FLOAT_EQ(handle.position().y, 0.8f);
    parts->handleOK = parts->ironKlumpOK = true;
    game.frames(1);
    // With both held they move 0.06 to either side of the centre, so neither covers the other.
    EXPECT_FLOAT_EQ(lump.position().x, 0.44f);
    EXPECT_FLOAT_EQ(handle.position().x, 0.56f);

    // Both planks are needed for the release, which tags the door as closed and puts the crowbar
    // picture away.
    parts->brakedPlanka1 = parts->brakedPlanka2 = true;
    game.frames(1);
    EXPECT_EQ(door.tag(), core::tags::DoorClosed);
    EXPECT_FALSE(crowbar.activeSelf());
    // Undoes both effects by hand while the plank flags stay true. A release repeated each frame
    // would overwrite them within the next five.
    door.setTag("doorOpen");
    crowbar.setActive(true);
    game.frames(5);
    EXPECT_EQ(door.tag(), "doorOpen") << "released once only";
    EXPECT_TRUE(crowbar.activeSelf());
}

// The count starts at 0 and is not clamped: one down gives -1, then two up give 1. With a floor at
// zero the last value would be 2.
TEST(KeyCounter, ShowsTheCountEvenBelowZero) {
    test::GameWorld game(test::smallHouseContent());
    engine::GameObject& label = game.w().createObject("Counter");
    auto* text = label.addComponent<engine::ScreenText>();
    auto* keys = game.w().createObject("Keys").addComponent<player::CountKeys>();
    keys->keyCounterParent.reset(text);
    keys->countDownkeys();
    // The calls change the count; a frame is run before the label is read.
    game.frames(1);
    EXPECT_EQ(text->text, "-1");
    keys->countUpkeys();
    keys->countUpkeys();
    game.frames(1);
    EXPECT_EQ(text->text, "1");
}

} // namespace
