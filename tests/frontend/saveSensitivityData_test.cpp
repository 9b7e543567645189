#include <gtest/gtest.h>

#include "core/names.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "frontend/saveSensitivityData.h"

using frontend::saveSensitivityData;

namespace {

struct Sensitivity : ::testing::Test {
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

TEST_F(Sensitivity, StoredValueIsLoadedWhenNothingIsKept) {
    prefs.setInt(core::prefs::SlideData, 320);
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(world), 320);
}

TEST_F(Sensitivity, SetterStoresOnlyAboveTen) {
    struct Case {
        float set;
        bool stored;
        int storedValue;
        float kept;
    };
    const Case cases[] = {
        {150.9f, true, 150, 150.9f}, // stored truncated, kept unrounded
        {10.0f, false, 0, 0},        // at 10: ignored
        {-5.0f, false, 0, 0},
        {10.5f, true, 10, 10.5f},
        {600.0f, true, 600, 600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        saveSensitivityData::forget();
        prefs.deleteAll();
        saveSensitivityData::setSliderValue(world, c.set);
        EXPECT_EQ(prefs.hasKey(core::prefs::SlideData), c.stored);
        EXPECT_EQ(prefs.getInt(core::prefs::SlideData), c.storedValue);
        EXPECT_FLOAT_EQ(saveSensitivityData::kept(), c.kept);
    }
}

TEST_F(Sensitivity, IgnoredSetKeepsTheEarlierValue) {
    saveSensitivityData::setSliderValue(world, 200);
    saveSensitivityData::setSliderValue(world, 10);
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(world), 200);
    EXPECT_EQ(prefs.getInt(core::prefs::SlideData), 200);
}

TEST_F(Sensitivity, NoPreferenceStoreStillGivesTheDefault) {
    engine::World bare;
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(bare), 150);
    saveSensitivityData::setSliderValue(bare, 250);
    EXPECT_FLOAT_EQ(saveSensitivityData::sliderValue(bare), 250);
}

} // namespace
