/*
 * Checks the rules by which the look sensitivity is read, kept and stored. A first read takes the
 * stored number, limits it to the slider's range and keeps it in static state, and later reads are
 * answered from there without the store. A set above ten replaces the kept value and writes a
 * whole number to the world's preferences. Because the kept value belongs to no world, it has to
 * be cleared before each test and before each row of a table.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/names.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "frontend/saveSensitivityData.h"

using frontend::saveSensitivityData;

namespace {

struct Sensitivity : ::testing::Test {
    // Declared before the world, which holds a pointer to it and so must be destroyed first.
    engine::Preferences prefs;
    engine::World world;
    void SetUp() override {
        saveSensitivityData::forget();
        world.setPreferences(&prefs);
    }
    void TearDown() override { saveSensitivityData::forget(); }
};

TEST_F(Sensitivity, AbsentValueReadsAs150AndStoresNothing) {
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(world), 150);
    EXPECT_FALSE(prefs.hasKey(core::prefs::SlideData));
    // Once kept, later reads do not go back to the store.
    prefs.setInt(core::prefs::SlideData, 300);
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(world), 150);
}

TEST_F(Sensitivity, StoredValueIsLoadedWithinTheSlidersRange) {
    // An old or edited preference file may hold anything; a negative value would invert the look.
    struct Case {
        int stored;
        float read;
    };
    // A stored 0 counts as not set and gives the default 150, while other numbers are pulled to
    // the nearer end: 9 and -5 become 10, and 601 becomes 600.
    const Case cases[] = {
        {320, 320}, {10, 10}, {600, 600}, {0, 150},
        {9, 10},    {-5, 10}, {std::numeric_limits<int>::min(), 10},
        {601, 600}, {std::numeric_limits<int>::max(), 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this the first row's 320 would be kept and returned for every later row.
        saveSensitivityData::forget();
        prefs.setInt(core::prefs::SlideData, c.stored);
        EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(world), c.read);
        EXPECT_EQ(prefs.getInt(core::prefs::SlideData), c.stored) << "reading stores nothing";
    }
}

TEST_F(Sensitivity, SetterStoresOnlyAboveTen) {
    struct Case {
        float set;
        bool stored;
        int storedValue;
        float kept;
    };
    // The limit is tested before the fraction is dropped, so 10.5 passes and is stored as 10
    // although a plain 10 is ignored. Infinity is ignored too, even though it is above ten, while
    // the largest finite float is accepted.
    const Case cases[] = {
        {150.9f, true, 150, 150.9f}, // stored truncated, kept unrounded
        {10.0f, false, 0, 0},        // at 10: ignored
        {-5.0f, false, 0, 0},
        {10.5f, true, 10, 10.5f},
        {600.0f, true, 600, 600.0f},
        // Beyond an int: stored saturated, never converted out of range.
        {3e9f, true, std::numeric_limits<int>::max(), 3e9f},
        {std::numeric_limits<float>::max(), true, std::numeric_limits<int>::max(), std::numeric_limits<float>::max()},
        {std::numeric_limits<float>::infinity(), false, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        saveSensitivityData::forget();
        // Both places are emptied for each row. An ignored set then shows as a missing key, which
        // getInt reads as 0, and as a kept value of 0.
        prefs.deleteAll();
        saveSensitivityData::setSliderValue(world, c.set);
        EXPECT_EQ(prefs.hasKey(core::prefs::SlideData), c.stored);
        EXPECT_EQ(prefs.getInt(core::prefs::SlideData), c.storedValue);
        EXPECT_FLOAT_EQ(saveSensitivityData::kept(), c.kept);
    }
}

TEST_F(Sensitivity, IgnoredSetKeepsTheEarlierValue) {
    saveSensitivityData::setSliderValue(world, 200);
    // An ignored set is not a reset: the 200 stays both in memory and in the store.
    saveSensitivityData::setSliderValue(world, 10);
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(world), 200);
    EXPECT_EQ(prefs.getInt(core::prefs::SlideData), 200);
}

TEST_F(Sensitivity, NoPreferenceStoreStillGivesTheDefault) {
    // This world never gets a store. The first read falls back to 150, and the set of 250 can then
    // live in the kept value alone.
    engine::World bare;
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(bare), 150);
    saveSensitivityData::setSliderValue(bare, 250);
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(bare), 250);
}

} // namespace
