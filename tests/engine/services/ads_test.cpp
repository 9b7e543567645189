// The ad-mediation stand-in: consent in the store, what initialising loads, and the full-screen
// ads that take every touch until their close button is used.
#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/services/ads.h"
#include "engine/setup.h"
#include "tests/support/support.h"

using engine::AdMediation;
using engine::TouchPhase;

namespace {

// The finger number keeps its default, so a Began and an Ended built by two calls belong to the
// same touch.
engine::InputFrame tapAt(engine::Vec2 p, TouchPhase phase) {
    engine::InputFrame in;
    engine::Touch t;
    t.position = p;
    t.phase = phase;
    in.touches.push_back(t);
    return in;
}

struct Ads : ::testing::Test {
    // The world gets a pointer to this store, so it is declared before the world: members are
    // destroyed in reverse order and the store outlives its user.
    engine::Preferences store;
    engine::World world;
    AdMediation* ads = nullptr;
    void SetUp() override {
        world.setPreferences(&store);
        engine::installServices(world, {});
        ads = world.service<AdMediation>();
        ASSERT_NE(ads, nullptr);
    }
    // Needs an ad on screen. The centre is read once before the first step, so press and release
    // land on the same point even though the release closes the ad.
    void closeAd() {
        const engine::Vec2 c = ads->closeButtonRect().center();
        world.step(support::kFrame, tapAt(c, TouchPhase::Began));
        world.step(support::kFrame, tapAt(c, TouchPhase::Ended));
    }
};

TEST_F(Ads, ConsentIsSetWhenEitherAnswerIsStored) {
    EXPECT_FALSE(ads->consentWasSet());
    store.setInt("CcpaConsent", 1);
    EXPECT_TRUE(ads->consentWasSet());
    // Clearing the first answer makes sure that the next check depends on setUserConsent alone.
    store.deleteAll();
    ads->setUserConsent(true);
    EXPECT_TRUE(ads->consentWasSet());
    EXPECT_EQ(store.getInt("UserConsent"), 1);
}

TEST_F(Ads, NothingIsLoadedBeforeInitialisingAndEachFormatNeedsAUnitOfEitherNetwork) {
    EXPECT_FALSE(ads->isInterstitialLoaded());
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    ads->showBanner(AdMediation::BannerPosition::Top, AdMediation::BannerSize::Smart);
    EXPECT_FALSE(ads->bannerVisible());
    // The three strings are the banner, interstitial and rewarded units, first for one network and
    // then for the other. Each network supplies one format here, which shows that a unit from
    // either is enough and an empty string means none.
    ads->initialize({"", "inter", ""}, {"", "", "fan-reward"});
    EXPECT_TRUE(ads->isInterstitialLoaded());
    EXPECT_TRUE(ads->isRewardedVideoLoaded());
    EXPECT_FALSE(ads->bannerVisible()) << "no banner unit in either network";
    ads->initialize({"b", "i", "r"}, {});
    EXPECT_EQ(ads->units(0).banner, "") << "a second initialisation is ignored";
    // The count records calls, not successes, so the ignored second one is included.
    EXPECT_EQ(ads->count("initialize"), 2);
}

TEST_F(Ads, AnInterstitialTakesEveryTouchUntilItsCloseButtonIsUsed) {
    ads->initialize({"b", "i", "r"}, {});
    int closed = 0;
    ads->showInterstitial([&] { ++closed; });
    ASSERT_EQ(ads->showing(), AdMediation::Showing::Interstitial);
    EXPECT_FALSE(ads->isInterstitialLoaded()) << "one at a time";
    // This touch is away from the close button: the ad must swallow it and stay open, release
    // included.
    world.step(support::kFrame, tapAt({200, 200}, TouchPhase::Began));
    EXPECT_EQ(world.input.touchCount(), 0) << "the game sees no touch under the ad";
    world.step(support::kFrame, tapAt({200, 200}, TouchPhase::Ended));
    EXPECT_EQ(ads->showing(), AdMediation::Showing::Interstitial);
    closeAd();
    EXPECT_EQ(ads->showing(), AdMediation::Showing::None);
    EXPECT_EQ(world.input.touchCount(), 0) << "nor the closing touch";
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads->isInterstitialLoaded()) << "the next one is ready";
}

TEST_F(Ads, ARewardedVideoCountsAsWatchedOnlyWhenClosedAfterItsTime) {
    ads->initialize({}, {"", "", "fan-reward"});
    std::vector<std::pair<bool, std::string>> results;
    auto done = [&](bool completed, std::string network) { results.emplace_back(completed, network); };
    ads->showRewardedVideo(done);
    // Two seconds are short of kRewardedSeconds, so closing now still reports a result, but an
    // incomplete one.
    support::stepFor(world, 2);
    closeAd();
    ads->showRewardedVideo(done);
    support::stepFor(world, AdMediation::kRewardedSeconds);
    closeAd();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].first);
    EXPECT_TRUE(results[1].first);
    EXPECT_EQ(results[1].second, "second network") << "the first network has no rewarded unit";
    // Game time stands still from here on. The video must measure its length by the frame steps
    // themselves, or a game paused for the ad could never earn the reward.
    world.time.timeScale = 0;
    ads->showRewardedVideo(done);
    support::stepFor(world, AdMediation::kRewardedSeconds);
    closeAd();
    EXPECT_TRUE(results.back().first) << "a paused game does not stop the video's clock";
}

TEST_F(Ads, ShowingWithoutALoadedAdIsRecordedAndDoesNothing) {
    bool called = false;
    // Nothing was initialised, so the callback must be dropped: it may run neither at once nor in
    // the three frames stepped below, while the call is still counted.
    ads->showInterstitial([&] { called = true; });
    ads->showRewardedVideo([&](bool, std::string) { called = true; });
    support::stepFrames(world, 3);
    EXPECT_EQ(ads->showing(), AdMediation::Showing::None);
    EXPECT_FALSE(called);
    EXPECT_EQ(ads->count("showInterstitial"), 1);
    EXPECT_EQ(ads->count("showRewardedVideo"), 1);
}

} // namespace
