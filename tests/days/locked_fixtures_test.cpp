// The house's locked fixtures in the real game scene, worked through the use button: the safe and
// the weapon cabinet open with their keys only, the toy house's padlock comes off with its key and
// leaves a plain inner door, and the two cogs open the toy house's hatch in either order.
#include "tests/days/way_out_fixture.h"

#include "engine/animation/clip_player.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::GameObject;
using test::WayOut;

// False covers two cases, an object without a ClipPlayer and a clip that isn't running, so an
// EXPECT_FALSE on it proves little alone. The EXPECT_TRUE on the same object and clip later in
// each test shows that the player exists.
bool playing(GameObject& o, const char* clip) {
    auto* p = o.getComponent<engine::ClipPlayer>();
    return p && p->isPlaying(clip);
}

TEST(LockedFixtures, TheSafeAndTheWeaponCabinetOpenWithTheirOwnKeyOnly) {
    struct Row {
        const char* door;
        const char* tag;
        const char* key;
        const char* hint;
        const char* clip;
    };
    const Row rows[] = {
        {"Fixtures/LockedFixtures/Safe/Door", "safedoor", "safekey", "UI/HintTexts/NeedsafeKeyText", "safeDoorOpen"},
        {"Fixtures/LockedFixtures/WeaponCabinet/Door", "vapenskopdoor", "weaponkey", "UI/HintTexts/NeedweaponKeyText",
         "VapenDoorOpen"},
    };
    for (const Row& r : rows) {
        // A fresh scene for each row, so the safe's key is not in hand when the cabinet is tried.
        // The values are difficulty 0, extra locks off and item set 2; the fixture stores 1,
        // because the game start moves the set on by one.
        WayOut g({0, false, 2});
        GameObject& door = g.game.at(r.door);
        // use() returns true once the button has been tapped, whether or not the lock gave way, so
        // the hint, tag and clip below tell the outcome.
        ASSERT_TRUE(g.use(door)) << r.door;
        EXPECT_TRUE(g.shown(r.hint)) << r.door;
        EXPECT_EQ(door.tag(), r.tag) << "still locked";
        EXPECT_FALSE(playing(door, r.clip));

        g.take(r.key);
        ASSERT_TRUE(g.use(door)) << r.door;
        EXPECT_TRUE(playing(door, r.clip)) << r.door;
        EXPECT_EQ(door.tag(), core::tags::Untagged) << "used once";
        EXPECT_EQ(g.hub->heldItem(), r.key) << "the key stays in hand";
    }
}

TEST(LockedFixtures, TheToyHouseKeyFreesThePadlockAndTheDoorThenOpensLikeAnyInnerDoor) {
    WayOut g({0, false, 2});
    GameObject& door = g.game.at("Fixtures/Doors/PlayhouseDoor/Door");
    GameObject& lock = g.game.at("Fixtures/LockedFixtures/PlayhousePadlock/PadlockPH");
    EXPECT_EQ(door.tag(), core::tags::InnerdoorLocked);

    ASSERT_TRUE(g.use(lock));
    EXPECT_TRUE(g.shown("UI/HintTexts/NeedplayhouseKeyText"));
    EXPECT_EQ(lock.tag(), "phpadlock");

    g.take("playhousekey");
    ASSERT_TRUE(g.use(lock));
    EXPECT_EQ(lock.tag(), core::tags::Untagged);
    // The key was used on the padlock alone; the door is a separate object whose tag changes with
    // it.
    EXPECT_EQ(door.tag(), core::tags::InnerdoorClosed);
    auto* body = lock.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "the padlock falls";

    // use() taps only a button that is shown, so the door's own button has to be named here
    // instead of the default hand button.
    ASSERT_TRUE(g.use(door, "DoorUI/OpenDoorButton"));
    support::stepFor(g.game.w(), 1.5);
    EXPECT_EQ(door.tag(), core::tags::InnerdoorOpen);
}

TEST(LockedFixtures, BothCogsInEitherOrderOpenTheToyHousesHatch) {
    for (bool firstOne : {true, false}) {
        WayOut g({0, false, 2});
        GameObject& holder = g.game.at("Fixtures/LockedFixtures/ToyLock/Stortkugg");
        GameObject& hatch = g.game.at("Fixtures/LockedFixtures/ToyLock/PlayHouseLucka");
        // true gives kugg1 then kugg2, false gives kugg2 then kugg1.
        const char* order[] = {firstOne ? "kugg1" : "kugg2", firstOne ? "kugg2" : "kugg1"};

        g.take(order[0]);
        ASSERT_TRUE(g.use(holder));
        EXPECT_TRUE(g.shown(std::string("Fixtures/LockedFixtures/ToyLock/Stortkugg/") +
                            (firstOne ? "Kugg1InPlace" : "Kugg2InPlace")));
        EXPECT_EQ(g.hub->heldItem(), "") << "the cog is fitted, not held";
        EXPECT_FALSE(playing(hatch, "openToyLock"));
        EXPECT_EQ(holder.tag(), "stortkugg") << "waits for the other cog";

        // take() needs exactly one active object with this tag, so fitting the first cog must
        // leave the second one in the scene.
        g.take(order[1]);
        ASSERT_TRUE(g.use(holder));
        EXPECT_TRUE(playing(hatch, "openToyLock")) << (firstOne ? "1 then 2" : "2 then 1");
        EXPECT_EQ(holder.tag(), core::tags::Untagged);
    }
}

} // namespace
