// Whole games of captures in the real house, and the new day's table of days.
#include <map>

#include <gtest/gtest.h>

#include "day_fixture.h"
#include "engine/animation/clip_player.h"
#include "days/playerDead.h"
#include "enemy/hooks.h"
#include "tests/support/support.h"

namespace daystest {
namespace {

// Plays the day cycle in the real house through the Day fixture. A change of day is reached in two
// ways: by a real capture, with the player and the enemy placed for it, or by changeDay, which
// sets the day counter and starts the new day's sequence directly. While frames run, Texts records
// how far each day text faded in, and the tests then compare the texts, counter, door tags, stored
// preferences and control with what that day should bring. Each test first waits for the player to
// get control, so the game start is over before the counter is touched.
constexpr const char* kRoomDoor = "Fixtures/Doors/UpperHallToBedroom2/Door"; // no day locks it

/// The highest alpha each day text reached while watched.
struct Texts {
    std::map<std::string, float> peak;
    // Has to be called on every frame of interest, because a text that fades in and out between
    // two calls leaves no trace.
    void watch(const Day& h) {
        const auto& d = h.hub();
        const std::pair<const char*, const days::startNewDay::Tex*> all[] = {
            {"day2", &d.day2}, {"day3", &d.day3}, {"day4", &d.day4}, {"day5", &d.day5},
            {"day5LastDay", &d.day5LastDay}, {"day6", &d.day6}};
        // An unset texture is skipped. A new map entry starts at 0, so the first reading simply
        // becomes the peak.
        for (auto [name, tex] : all)
            if (auto* t = tex->get()) peak[name] = std::max(peak[name], t->color.a);
    }
    // A text counts as shown once its alpha has passed 0.9, so one that only began to fade in is
    // left out. Names come out in the map's alphabetical order.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (auto& [name, a] : peak)
            if (a > 0.9f) out.push_back(name);
        return out;
    }
};

void openRoomDoor(Day& h) {
    h.at(kRoomDoor).getComponent<engine::ClipPlayer>()->play("InnerdoorOpen");
    // Gives the clip time to play before the caller reads the door's tag.
    h.run(1.5);
}

TEST(WholeGame, CapturesFromTheFirstDayToTheGameOverOnNormalAndOnHard) {
    for (int difficulty : {0, 2}) {
        SCOPED_TRACE(difficulty == 0 ? "normal" : "hard");
        Day h(difficulty);
        ASSERT_TRUE(h.loaded);
        ASSERT_TRUE(h.untilControl());
        // The counter is static and runs on from one difficulty to the next, so only the
        // difference from here is compared.
        const int requests = frontend::iterstitial::countads;
        // day is the day the capture leads to: the counter goes from 1 to 2 on the first pass and
        // from 4 to 5 on the last.
        for (int day = 2; day <= 5; ++day) {
            SCOPED_TRACE(testing::Message() << "to day " << day);
            // Opened anew before each capture; otherwise the check for closed doors would pass
            // without the day change doing anything.
            openRoomDoor(h);
            EXPECT_EQ(h.at(kRoomDoor).tag(), "innerdoorOpen");
            Texts texts;
            const Capture c = catchHim(h, [&] { texts.watch(h); });
            ASSERT_TRUE(c.caught);
            EXPECT_EQ(c.endsOfDay, 1);
            EXPECT_FLOAT_EQ(h.hub().daysCounter, float(day));
            EXPECT_LT(c.herStartGap, 0.3f) << "she starts the day at her start";
            EXPECT_EQ(h.at(kRoomDoor).tag(), "innerdoorClosed") << "doors closed";
            const std::string text = day < 5 ? "day" + std::to_string(day) : "day5LastDay";
            EXPECT_EQ(texts.shown(), std::vector<std::string>{text}) << "no painting: day 5 is the last";
            ASSERT_TRUE(h.playerHasControl());
        }
        EXPECT_TRUE(h.move().day3) << "the head-bob set of day 3 holds on";

        // The capture on the last day ends the game: no text, no wake-up, one of the endings.
        Texts texts;
        auto& e = h.her();
        h.placePlayer(kHimAt);
        h.placeHer(kHerAt, kHerYaw);
        // Two separate waits: first for the capture itself, then for the day change to raise the
        // counter from 5 to 6.
        ASSERT_TRUE(h.runUntil([&] { return e.playerGetCaught; }, 20));
        ASSERT_TRUE(h.runUntil([&] {
            texts.watch(h);
            return h.hub().daysCounter == 6;
        }, 20));
        h.run(1, [&] {
            texts.watch(h);
            return false;
        });
        EXPECT_TRUE(texts.shown().empty());
        EXPECT_FALSE(h.rig().activeSelf()) << "no wake-up";
        EXPECT_FALSE(h.her().enabled());
        // Four changes in the loop, to days 2, 3, 4 and 5, plus this last one make 5.
        EXPECT_EQ(frontend::iterstitial::countads, requests + 5) << "every day change is a request, the last too";
        EXPECT_EQ(h.prefs.getInt("DiffGOsceneData"), 1) << "the first game over of the installation";
        EXPECT_TRUE(h.at("GameController").getComponent<days::playerDead>()->endSceneRunning);
    }
}

/// A day change as the end of day starts it, from `from` to the next day.
void changeDay(Day& h, float from, Texts* texts = nullptr, double seconds = 25) {
    // The new day adds one itself, so 4 here leads to day 5.
    h.hub().daysCounter = from;
    h.end().startSequence(h.hub().newDay(), "startNewDay.newDay");
    // The callback never ends the run early, so the whole time passes. The default of 25 s covers
    // the text and the wake-up; a shorter time stops while the sequence is still going.
    h.run(seconds, [&] {
        if (texts) texts->watch(h);
        return false;
    });
}

TEST(DayTable, TheDayFiveTextAndTheExtraDayFollowTheDifficultyAndThePaintingPieces) {
    struct Case {
        const char* what;
        int difficulty;
        bool pieces;
        float from;
        std::vector<std::string> shown;
        bool wakes;
    };
    // from is the day before the change, so 4 tests day 5 and 5 tests day 6. Where wakes is false
    // the days have run out and the game over starts instead.
    const Case cases[] = {
        {"normal, a piece missing", 0, false, 4, {"day5LastDay"}, true},
        {"normal, all four pieces", 0, true, 4, {"day5"}, true},
        {"hard, all four pieces", 2, true, 4, {"day5LastDay"}, true},
        {"normal, day 6 with the pieces", 0, true, 5, {"day6"}, true},
        {"normal, day 6 without them", 0, false, 5, {}, false},
        {"day 7", 0, true, 6, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Day h(k.difficulty);
        ASSERT_TRUE(h.untilControl());
        auto& d = h.hub();
        // Three pieces are in place in every case, so the fourth alone decides whether the set is
        // complete.
        d.tavelbit1 = d.tavelbit2 = d.tavelbit3 = true;
        d.tavelbit4 = k.pieces;
        // Player and enemy are switched off as after a capture, so control found later must come
        // from the wake-up.
        h.rig().setActive(false);
        h.her().setEnabled(false);
        Texts texts;
        changeDay(h, k.from, &texts);
        EXPECT_FLOAT_EQ(d.daysCounter, k.from + 1);
        EXPECT_EQ(texts.shown(), k.shown);
        EXPECT_EQ(h.playerHasControl(), k.wakes);
        // The key starts at 0 and is flipped only by a game over, so it also tells which way the
        // day change went.
        EXPECT_EQ(h.prefs.getInt("DiffGOsceneData"), k.wakes ? 0 : 1);
    }
}

TEST(DayTable, TheFourthPieceAnnouncesTheExtraDayOnce) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    auto& d = h.hub();
    if (!h.hub().playerGetExtraDay) { // the extra-day message, where the scene has none yet
        auto& o = h.world->createObject("TestExtraDayMessage");
        o.addComponent<enemy::HagwenGoneText>();
        h.hub().playerGetExtraDay.reset(&o);
    }
    auto* notice = h.hub().playerGetExtraDay->getComponent<enemy::HagwenGoneText>();
    d.tavelbit1 = d.tavelbit2 = d.tavelbit3 = true;
    // Half a second with three pieces shows that an incomplete set triggers nothing.
    h.run(0.5);
    EXPECT_FALSE(d.allaTavelbitarOnPlace);
    EXPECT_FALSE(notice->textOnOff);
    d.tavelbit4 = true;
    h.frame();
    EXPECT_TRUE(d.allaTavelbitarOnPlace);
    int shown = 0;
    bool was = false;
    h.run(12, [&] {
        // Counts only the change from off to on, so a message that stays up for many frames counts
        // once.
        shown += notice->textOnOff && !was;
        was = notice->textOnOff;
        if (h.now() > 6 && !d.tavelbit4) d.tavelbit4 = true; // placed again after a take
        if (h.now() > 5 && h.now() < 6) d.tavelbit4 = false;
        return false;
    });
    EXPECT_LE(shown, 1) << "the message shows for its 5 s once";
    EXPECT_TRUE(d.allaTavelbitarOnPlace);
}

TEST(DayTable, TheGameOverChoiceAlternatesAcrossGamesThroughTheStore) {
    Day h;
    std::vector<int> stored;
    // All three games share one Day and its preferences; only the scene is loaded again, so the
    // stored key is what links them.
    for (int game = 0; game < 3; ++game) {
        if (game > 0) { ASSERT_TRUE(h.world->loadSceneNow("Scene")); }
        ASSERT_TRUE(h.untilControl());
        // Going from day 6 to 7 is past the last day whatever the pieces. One second is enough to
        // see which sequence started.
        changeDay(h, 6, nullptr, 1);
        stored.push_back(h.prefs.getInt("DiffGOsceneData"));
        // Fetched again for each game, since loading the scene replaces the component.
        auto* dead = h.at("GameController").getComponent<days::playerDead>();
        EXPECT_EQ(dead->endSceneRunning2, game % 2 == 1) << "game " << game << ": the guillotine";
        EXPECT_EQ(dead->endSceneRunning, game % 2 == 0) << "game " << game << ": the enemy over the player";
    }
    // Starting from 0, the first game stores 1, the second reads that 1, plays the guillotine and
    // stores 0, and the third stores 1 again.
    EXPECT_EQ(stored, (std::vector<int>{1, 0, 1}));
}

TEST(DayTable, ADroppedTeddyLiesAtItsPlaceAgainUnderItsOwnName) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    // Taken from its place and dropped in the hall.
    h.world->destroy(h.at("Items/TeddyPlace/Teddy"));
    // An instantiated object carries the "(Clone)" suffix, which tells the dropped teddy from the
    // one laid out by the scene.
    ASSERT_NE(h.world->instantiate("Teddy", {10, 0.5f, 5}, engine::Quat(1, 0, 0, 0)), nullptr);
    h.run(0.2);
    ASSERT_NE(h.find("Teddy(Clone)"), nullptr);
    changeDay(h, 1);
    EXPECT_EQ(h.find("Teddy(Clone)"), nullptr);
    engine::GameObject* teddy = h.find("Teddy");
    ASSERT_NE(teddy, nullptr);
    EXPECT_LT(flatDistance(teddy->position(), h.need("TeddyPos").position()), 0.3f);

    // Laid in the cradle: never reset again.
    h.world->destroy(*teddy);
    ASSERT_NE(h.world->instantiate("Teddy", {10, 0.5f, 5}, engine::Quat(1, 0, 0, 0)), nullptr);
    // This flag alone differs from the first half: with it set, the day change must leave the
    // dropped clone where it is.
    h.hub().vorthaineAppeard = true;
    changeDay(h, 2);
    EXPECT_NE(h.find("Teddy(Clone)"), nullptr);
}

TEST(DayTable, AStoredNoAdsFlagOutsideItsValuesStillReachesDayThree) {
    Day h;
    // 7 is neither off nor on, so a day change that handled just 0 and 1 would stall here.
    h.prefs.setInt("ADSon", 7);
    ASSERT_TRUE(h.untilControl());
    h.rig().setActive(false);
    h.her().setEnabled(false);
    changeDay(h, 2);
    EXPECT_FLOAT_EQ(h.hub().daysCounter, 3);
    EXPECT_TRUE(h.playerHasControl()) << "the wake-up of day 3 ran";
    EXPECT_EQ(h.hub().doorRoom2->tag(), "innerdoorLocked");
}

} // namespace
} // namespace daystest
