// The way out of the real house: the exit door's extra locks by difficulty and option, the code
// note's and battery's places by the stored set, the quick escape on easy, the hint, and whole
// games played out through the use button on every difficulty, ending in "EndScene".
#include "tests/days/way_out_fixture.h"

namespace {

using engine::GameObject;
using test::Game;
using test::WayOut;

// ---------------------------------------------------------------- placement

struct Locks {
    int diff;
    bool option;
    bool code, battery, lever; ///< on the door after the first frame
};

class Placement : public ::testing::TestWithParam<Locks> {};

TEST_P(Placement, ExtraLocksAreOnTheDoorFromTheFirstFrame) {
    const Locks l = GetParam();
    WayOut g({l.diff, l.option, 2});
    EXPECT_EQ(g.shown("ExitDoor/ExtraLock"), l.code);
    EXPECT_EQ(g.shown("ExitDoor/ExtraLockHard"), l.battery);
    EXPECT_EQ(g.shown("ExitDoor/ExtraLockExtreme"), l.lever);
    EXPECT_EQ(g.door->extraLockPlaced, l.code);
    // Set 2 puts the note and the battery at their third places.
    EXPECT_EQ(g.shown("ExitDoorItems/CodeNotes/PadlockCodePL3"), l.code);
    EXPECT_EQ(g.shown("ExitDoorItems/Batteries/BatteryPL3"), l.battery);
}

INSTANTIATE_TEST_SUITE_P(DifficultyAndOption, Placement,
                         ::testing::Values(Locks{0, false, true, false, false}, Locks{0, true, true, true, true},
                                           Locks{1, false, false, false, false}, Locks{1, true, true, true, true},
                                           Locks{2, false, true, true, false}, Locks{2, true, true, true, true},
                                           Locks{3, false, true, true, true}, Locks{3, true, true, true, true},
                                           // outside 0..3 reads as normal: the door can always open
                                           Locks{7, false, true, false, false}),
                         [](const auto& i) {
                             return "diff" + std::to_string(i.param.diff) + (i.param.option ? "_option" : "");
                         });

TEST(ExitDoorItems, EachStoredSetPicksItsNoteAndBatteryPlace) {
    for (int set = 1; set <= 5; ++set) {
        WayOut g({2, false, set}); // hard: both are placed
        const int place = set % 5 + 1;
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(g.shown("ExitDoorItems/CodeNotes/PadlockCodePL" + std::to_string(i)), i == place) << set;
            EXPECT_EQ(g.shown("ExitDoorItems/Batteries/BatteryPL" + std::to_string(i)), i == place) << set;
        }
    }
}

TEST(ExitDoorItems, FirstGamePlacesTheCodeNoteAtTheStoredSet) {
    WayOut g({0, false, std::nullopt});
    ASSERT_TRUE(core::prefs::has(g.game.w(), core::prefs::RandomNR)); // the start has drawn and stored it
    const int set = core::prefs::readInt(g.game.w(), core::prefs::RandomNR);
    EXPECT_TRUE(g.shown("ExitDoorItems/CodeNotes/PadlockCodePL" + std::to_string(set % 5 + 1)));
}

// ---------------------------------------------------------------- easy's quick escape

TEST(QuickEscape, ThirdRemovalOnDayTwoAddsTheCodePadlockFifteenSecondsLater) {
    for (float day : {2.0f, 3.0f}) {
        WayOut g({1, false, 4});
        g.dayHub().daysCounter = day;
        g.door->counter = 3;
        g.game.frames(2);
        support::stepFor(g.game.w(), 14.5);
        EXPECT_FALSE(g.shown("ExitDoor/ExtraLock")) << day;
        support::stepFor(g.game.w(), 1.0);
        const bool fires = day < 3;
        EXPECT_EQ(g.shown("ExitDoor/ExtraLock"), fires) << day;
        EXPECT_EQ(g.shown("ExitDoorItems/CodeNotes/PadlockCodePL5"), fires) << day;
        auto* notice = g.game.at("GameController/ExtraLockOnDoorText").getComponent<engine::ScreenText>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->enabled(), fires) << day;
    }
}

// ---------------------------------------------------------------- the door

TEST(ExitDoor, AUseWhileALockIsOnShowsTheHintAndRestartsItsThreeSeconds) {
    WayOut g({0, false, 1});
    g.hub->haveexitKey = true;
    g.door->lampa1ok = g.door->lampa2ok = g.door->planka1Bort = g.door->planka2Bort = g.door->hangLockBort = true;
    g.useOn("ExitDoor/Door"); // the code padlock is still on
    EXPECT_TRUE(g.shown("UI/HintTexts/CantopenDoorYetText"));
    support::stepFor(g.game.w(), 2.5);
    g.useOn("ExitDoor/Door"); // about 0.3 s pass in reaching it again
    support::stepFor(g.game.w(), 2.2);
    EXPECT_TRUE(g.shown("UI/HintTexts/CantopenDoorYetText"));
    support::stepFor(g.game.w(), 1.0);
    EXPECT_FALSE(g.shown("UI/HintTexts/CantopenDoorYetText"));
    EXPECT_EQ(g.game.w().activeSceneName(), core::scenes::Game);
}

// ---------------------------------------------------------------- whole games

std::string gameName(const Game& g) {
    static const char* const names[] = {"normal", "easy", "hard", "extreme"};
    return std::string(names[g.diff]) + (g.option ? "_extraLocks" : "");
}

class WholeGame : public ::testing::TestWithParam<Game> {};

TEST_P(WholeGame, EveryLockOffThroughTheUseButtonAndOutToTheEnding) {
    const Game s = GetParam();
    WayOut g(s);
    days::CheckExitDoor& door = *g.door;

    g.take("avbitare");
    g.useOn("ExitCables/KabelDoorPlace/KabelDoor");
    g.useOn("ExitCables/KabelCellarPlace/KabelCellar");
    EXPECT_TRUE(door.lampa1ok && door.lampa2ok);

    g.take("hammer");
    GameObject& first = g.game.at("ExitDoor/Planka1");
    g.use(first); // knocked loose: it swings on its hinge, still a plank target
    EXPECT_TRUE(door.planka1Bort);
    EXPECT_EQ(first.tag(), "planka");
    g.game.frames(60);
    g.use(first); // the hinge breaks
    EXPECT_TRUE(door.planka2Bort);
    EXPECT_EQ(first.tag(), "Untagged");
    g.useOn("ExitDoor/Planka2");

    g.take("hanglockkey");
    g.useOn("ExitDoor/HangLock");
    EXPECT_TRUE(door.hangLockBort);
    EXPECT_FLOAT_EQ(door.counter, 5.0f); // two cables, two later planks, the padlock

    if (door.extraLockPlaced) {
        g.take("dpadlockCode");
        g.useOn("ExitDoor/ExtraLock/CodePadlock");
        EXPECT_TRUE(door.DpadlockBort);
    }
    if (g.shown("ExitDoor/ExtraLockHard")) {
        g.take("battery");
        g.useOn("ExitDoor/ExtraLockHard/BatteryHolder");
        EXPECT_TRUE(door.batteryLockOk);
        EXPECT_EQ(g.hub->heldItem(), ""); // the battery is used up
    }
    if (g.shown("ExitDoor/ExtraLockExtreme")) {
        g.useOn("ExitDoor/ExtraLockExtreme/Spak");
        EXPECT_TRUE(door.extremeLockOk);
    }

    g.take("exitkey");
    int loads = 0;
    std::string last = g.game.w().activeSceneName();
    g.useOn("ExitDoor/Door");
    support::stepFor(g.game.w(), 10, [&] {
        if (g.game.w().activeSceneName() != last) ++loads, last = g.game.w().activeSceneName();
        return false;
    });
    EXPECT_EQ(last, core::scenes::End);
    EXPECT_EQ(loads, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, WholeGame,
                         ::testing::Values(Game{0, false}, Game{0, true}, Game{1, false}, Game{1, true},
                                           Game{2, false}, Game{2, true}, Game{3, false}, Game{3, true}),
                         [](const auto& i) { return gameName(i.param); });

} // namespace
