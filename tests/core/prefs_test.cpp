/*
 * Checks how the game's preference keys read and write through a World whose store is an
 * engine::Preferences in memory. Values go in through core::prefs or straight into the store, and
 * LogCapture shows which accesses were logged. The last test uses a World with no store at all.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "tests/support/support.h"

namespace prefs = core::prefs;

namespace {

// `store` is declared before `world`, so it is destroyed after it and the pointer given in SetUp
// stays valid for the world's whole life.
struct Keys : ::testing::Test {
    engine::Preferences store;
    engine::World world;
    void SetUp() override { world.setPreferences(&store); }
};

TEST_F(Keys, AFreshStoreReadsEveryDefaultAndReadingWritesNothing) {
    support::LogCapture errors;
    // Walks the key table itself, so a key added there is covered without a change here.
    for (const prefs::Key& k : prefs::table()) {
        SCOPED_TRACE(k.name);
        if (k.kind == prefs::Kind::Int) EXPECT_EQ(prefs::readInt(world, k.name), k.fallback);
        else EXPECT_EQ(prefs::readString(world, k.name), "");
        EXPECT_FALSE(prefs::has(world, k.name));
        EXPECT_FALSE(store.hasKey(k.name));
    }
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Keys, OutOfRangeDifficultyAndItemSetReadAsZero) {
    struct Case {
        std::string_view key;
        int stored;
        int reads;
    };
    // The rows probe both sides of the limits: DiffData keeps 3 but reads 4 as 0, and RandomNR
    // keeps 1 and 5 but reads 6 as 0.
    const Case cases[] = {
        {prefs::DiffData, 0, 0},  {prefs::DiffData, 3, 3},  {prefs::DiffData, 2, 2},
        {prefs::DiffData, 4, 0},  {prefs::DiffData, -1, 0}, {prefs::DiffData, INT_MAX, 0},
        {prefs::RandomNR, 5, 5},  {prefs::RandomNR, 1, 1},  {prefs::RandomNR, 6, 0},
        {prefs::RandomNR, -3, 0},
        // Keys without a range read as stored: their readers decide what an odd value does.
        {prefs::FogOnOff, 7, 7},  {prefs::Isfirstplay, -4, -4}, {prefs::SlideData, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        store.setInt(c.key, c.stored);
        support::LogCapture errors;
        EXPECT_EQ(prefs::readInt(world, c.key), c.reads);
        // The second read is there for the log count: it returns the same value but must add no
        // line. A different odd value of the same key is logged again, as 4, -1 and INT_MAX each
        // are.
        EXPECT_EQ(prefs::readInt(world, c.key), c.reads);
        EXPECT_EQ(store.getInt(c.key), c.stored) << "the reader never rewrites the store";
        const bool odd = c.reads != c.stored;
        EXPECT_EQ(errors.count(std::string(c.key)), odd ? 1 : 0) << "an odd value is logged once";
    }
}

TEST_F(Keys, WritesAreSeenByTheNextReadAndSlipsAreLogged) {
    prefs::writeInt(world, prefs::MusikOnOff, 1);
    prefs::writeString(world, prefs::SceneName, "Menu");
    EXPECT_EQ(prefs::readInt(world, prefs::MusikOnOff), 1);
    EXPECT_EQ(prefs::readString(world, prefs::SceneName), "Menu");

    support::LogCapture errors;
    prefs::writeInt(world, "diffData", 2); // a typo of "DiffData"
    EXPECT_EQ(prefs::readInt(world, "diffData"), 2) << "logged, then done as asked";
    // One line for the write and one for the read.
    EXPECT_EQ(errors.count("\"diffData\""), 2);
    EXPECT_EQ(prefs::readInt(world, prefs::SceneName), 0);
    EXPECT_TRUE(errors.contains("\"SceneName\" as an integer"));
}

TEST(KeysWithoutStore, ReadDefaultsAndDropWrites) {
    engine::World bare;
    support::LogCapture errors;
    prefs::writeInt(bare, prefs::DiffData, 2);
    // The 2 written above is dropped, so this is the default.
    EXPECT_EQ(prefs::readInt(bare, prefs::DiffData), 0);
    EXPECT_EQ(prefs::readString(bare, prefs::SceneName), "");
    EXPECT_FALSE(prefs::has(bare, prefs::UserConsent));
    EXPECT_GE(errors.lines.size(), 2u);
}

} // namespace
