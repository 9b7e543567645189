// Interstitial pacing across launches, the banner requests, the loading panel's offer, the
// no-ads flag, and the rewarded hints on the game scene's own rewards file.
#include <string>
#include <vector>

#include "core/names.h"
#include "frontend/DURL.h"
#include "frontend/adPacing.h"
#include "frontend/rewardManager.h"
#include "tests/frontend/fixture.h"

namespace prefs = core::prefs;
using frontend::DURL;
using frontend::iterstitial;

namespace {

/// The kept objects of the start scene, built by hand, with ads initialised.
struct Pacing : frontend_test::Game {
    DURL* config = nullptr;
    // Stands for a new start of the program: the world is rebuilt while the preference store keeps
    // its values, which is how the pacing carries over. Without ads the configuration text is not
    // applied, so no ad IDs are known.
    void launch(bool withAds = true) {
        fresh();
        config = world->createObject("DURL").addComponent<DURL>();
        world->createObject("Interstitials").addComponent<iterstitial>();
        world->createObject("Banner").addComponent<frontend::banner>();
        if (withAds) config->apply("bannerIDBeginAbannerIDLastinterstitialIDBeginBinterstitialIDLast");
        frame();
        // Drops the calls recorded during start-up, so the tests count from zero.
        ads().clearCalls();
    }
    /// One request of each kind, consumed in the next frame; true when it showed an ad.
    bool request(bool dayChange = false) {
        // The result comes from the number of showInterstitial calls, so it is also true when the
        // package was asked but had no ad loaded.
        const int before = ads().count("showInterstitial");
        // The counter normally stands at 0 here and becomes 1, the one value that the component
        // reacts to and sets back.
        if (dayChange) iterstitial::countads += 1;
        else iterstitial::activeads = true;
        frame();
        // An ad left open would take the touches and block the next request.
        if (ads().showing() != engine::AdMediation::Showing::None) tapAt(ads().closeButtonRect().center());
        return ads().count("showInterstitial") > before;
    }
};

TEST_F(Pacing, EveryOtherRequestShowsCountedAcrossLaunches) {
    launch();
    // Continue, then two day changes, then back to the menu.
    std::vector<bool> shown = {request(), request(true), request(true), request()};
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(store.getInt(prefs::Adsfreq), 0);
    EXPECT_EQ(iterstitial::countads, 0);
    request();
    EXPECT_EQ(store.getInt(prefs::Adsfreq), 1) << "an odd number of requests ends on a shown one";
    launch();
    EXPECT_FALSE(request()) << "so the next launch's first request is skipped";
    EXPECT_TRUE(request());
}

TEST_F(Pacing, ARequestThatFindsNoAdStillUsesItsTurn) {
    launch(false);
    EXPECT_TRUE(request()) << "asked, though nothing was loaded";
    EXPECT_EQ(ads().showing(), engine::AdMediation::Showing::None);
    // The turn is used up by asking, not by an ad appearing, so the next request is skipped just
    // as after a shown ad.
    EXPECT_EQ(store.getInt(prefs::Adsfreq), 1);
    EXPECT_FALSE(request());
    EXPECT_EQ(store.getInt(prefs::Adsfreq), 0);
}

TEST_F(Pacing, APendingRequestAndADayChangeInOneFrameMakeTwoRequests) {
    launch();
    iterstitial::activeads = true;
    iterstitial::countads = 1;
    frame();
    EXPECT_EQ(ads().count("showInterstitial"), 1) << "the first shows, the second is skipped";
    // Both requests passed through the counter in one frame, 0 to 1 and back to 0.
    EXPECT_EQ(store.getInt(prefs::Adsfreq), 0);
    iterstitial::countads = 2; // only exactly 1 counts
    frame();
    EXPECT_EQ(iterstitial::countads, 2);
}

TEST_F(Pacing, TheBannerAsksOnceWhenItsIDArrivesAndLateRequestsChangeNothing) {
    // Starting without IDs lets the test pick the moment at which the banner ID arrives. The flag
    // getedurlbann is then set until the next frame, in which the banner makes its request and
    // clears it.
    launch(false);
    config->apply("bannerIDBeginAbannerIDLast");
    EXPECT_TRUE(DURL::getedurlbann);
    // Within the window an enabled requester acts, once.
    engine::GameObject& off = world->createObject("BannerOff");
    // Switched off first so that the component gets its setting before it is enabled. Switching on
    // then acts at once, before a frame has run.
    off.setActive(false);
    off.addComponent<frontend::enabledisablebanner>()->shwoBanner = false;
    off.setActive(true);
    EXPECT_EQ(ads().count("hideBanner"), 1);
    frame();
    EXPECT_EQ(ads().count("showBanner top"), 1);
    EXPECT_FALSE(DURL::getedurlbann);
    EXPECT_FALSE(ads().bannerVisible()) << "no interstitial ID: the package never started";
    // The same object is enabled again after the flag was cleared, so neither banner count may
    // rise.
    off.setActive(false);
    off.setActive(true);
    frames(2);
    EXPECT_EQ(ads().count("hideBanner"), 1) << "enabled long after the ID arrived: nothing";
    EXPECT_EQ(ads().count("showBanner top"), 1);
}

/// The menu's loading panel with its offer.
struct Offer : frontend_test::Game {
    // Loads the menu anew each time, so the panels start from the scene's own state and what
    // carries over is the store and the kept configuration object.
    void open() {
        load(core::scenes::Menu);
        frame();
        at("Canvas/LoadingScreen").setActive(true);
        frame();
    }
};

TEST_F(Offer, TheOfferPanelShowsWhenTheLoadingPanelClosesFromTheSecondDropdownStartOn) {
    auto* config = world->createObject("DURL").addComponent<DURL>();
    // open() loads a scene, and the configuration with its offer link has to survive that.
    world->keepAcrossLoads(config->gameObject());
    config->cpaLink = "https://example.org/offer";
    store.setInt(prefs::Isfirstplay, 1);
    open();
    // The stepping ends as soon as the condition holds, and the assertion fails if that takes more
    // than 3 seconds.
    ASSERT_TRUE(support::stepFor(*world, 3, [&] { return shown("Canvas/difficultyMenu"); }));
    EXPECT_FALSE(shown("Canvas/LoadingScreen"));
    EXPECT_FALSE(shown("Canvas/CPAPanel")) << "first start of the dropdown: no offer yet";

    // Isfirstplay is set by hand to stand for the second start: with 1 the offer stays hidden,
    // with 2 it appears.
    store.setInt(prefs::Isfirstplay, 2);
    open();
    ASSERT_TRUE(support::stepFor(*world, 3, [&] { return shown("Canvas/difficultyMenu"); }));
    EXPECT_TRUE(shown("Canvas/CPAPanel"));
    tap("Canvas/CPAPanel/Open");
    EXPECT_EQ(browser().opened(), std::vector<std::string>{"https://example.org/offer"});

    config->cpaLink.clear();
    open();
    EXPECT_FALSE(shown("Canvas/CPAPanel")) << "no offer link: hidden while the panel shows";
    ASSERT_TRUE(support::stepFor(*world, 3, [&] { return shown("Canvas/difficultyMenu"); }));
    EXPECT_FALSE(shown("Canvas/CPAPanel"));
}

TEST_F(Offer, TheNoAdsFlagHidesItsButton) {
    load(core::scenes::Menu);
    frame();
    press("Canvas/MenuButtons/OptionHolder/OptionButton");
    ASSERT_TRUE(shown("Canvas/OptionsMenu"));
    EXPECT_TRUE(shown("Canvas/OptionsMenu/NoAdsButton"));
    tap("Canvas/OptionsMenu/NoAdsButton");
    EXPECT_EQ(store.getInt(prefs::ADSon), 1);
    EXPECT_FALSE(shown("Canvas/OptionsMenu/NoAdsButton"));
    // The options are closed and opened again because the button's visibility is decided from the
    // stored flag when they open.
    tap("Canvas/OptionsMenu/CloseButton");
    press("Canvas/MenuButtons/OptionHolder/OptionButton");
    EXPECT_FALSE(shown("Canvas/OptionsMenu/NoAdsButton")) << "shown with the options only while ADSon is 0";

    load(core::scenes::Menu);
    frame();
    tap("Canvas/OptionsMenu/AdsBack"); // a hidden panel's control cannot be reached
    EXPECT_EQ(store.getInt(prefs::ADSon), 1);
    // The operation is called directly, since its control sits in a panel that is hidden; it puts
    // the flag back to 0.
    on<frontend::NoMoreAds>("Canvas/OptionsMenu/NoAds").PlayerHaveAds();
    EXPECT_EQ(store.getInt(prefs::ADSon), 0);
}

/// The game scene's rewards file on its own, with the kept rewarded-video component and ads.
struct Rewards : frontend_test::Game {
    frontend::rewardManager* manager = nullptr;
    // This override replaces the base SetUp, so the base version is called first to create the
    // world. The IDs are applied before the game scene loads, so a video is ready when the manager
    // first looks.
    void SetUp() override {
        Game::SetUp();
        auto* config = world->createObject("DURL").addComponent<DURL>();
        world->createObject("RewardedVideoAds").addComponent<frontend::rewardedVideoAds>();
        // The end marker of the reward ID is written with a small l, unlike the two before it, and
        // has to keep that spelling.
        config->apply("bannerIDBeginAbannerIDLastinterstitialIDBeginBinterstitialIDLastrewardIDBeginRrewardIDlast");
        load(core::scenes::Game);
        frame();
        manager = frontend::rewardManager::Instance;
        ASSERT_NE(manager, nullptr);
    }
    /// The video button, the video, and its close after `seconds`.
    void watch(double seconds) {
        tap("Rewards/VideoButton");
        ASSERT_EQ(ads().showing(), engine::AdMediation::Showing::RewardedVideo);
        EXPECT_EQ(world->time.timeScale, 0) << "the button pauses the game";
        // The time scale is 0 here, but the video's clock runs on. The tests use 6 seconds for a
        // watched video and 1 second for an aborted one.
        support::stepFor(*world, seconds);
        tapAt(ads().closeButtonRect().center());
    }
    // Returns 0 when no picture is active, its number when there is just one, and -1 when there
    // are more. With 2 and 5 active the value goes 2 at the second and -1 at the fifth, and then
    // stays -1.
    int picture() const {
        int shownAt = 0;
        for (int i = 1; i <= 6; ++i)
            if (at("Rewards/PanelTips/Hints/Hint" + std::to_string(i)).activeSelf()) shownAt = shownAt ? -1 : i;
        return shownAt;
    }
    void closeTips() {
        tap("Rewards/PanelTips/Close");
        EXPECT_FALSE(shown("Rewards/PanelTips"));
        EXPECT_EQ(world->time.timeScale, 1);
    }
};

TEST_F(Rewards, WatchedVideosGoThroughTheHintPicturesInACircle) {
    EXPECT_TRUE(shown("Rewards/VideoButton")) << "a loaded video shows the button";
    std::vector<int> pictures;
    // Seven rounds over six pictures, so the last has to come back to the first.
    for (int i = 0; i < 7; ++i) {
        watch(6);
        frame();
        EXPECT_TRUE(shown("Rewards/PanelTips"));
        pictures.push_back(picture());
        closeTips();
    }
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
    // The stored number counts from 0 and names the next picture: after picture 1 it is 1, which
    // leads to picture 2.
    EXPECT_EQ(store.getInt(prefs::RewardedHint), 1);
}

TEST_F(Rewards, AnAbortedVideoGivesNoHintAndUnpauses) {
    store.setInt(prefs::RewardedHint, 2);
    // One second is too short to count as watched, so the close takes the failure path.
    watch(1);
    frame();
    EXPECT_TRUE(shown("Rewards/PanelFailed"));
    EXPECT_FALSE(shown("Rewards/PanelTips"));
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_EQ(store.getInt(prefs::RewardedHint), 2) << "the series does not advance";
}

TEST_F(Rewards, OutOfRangeStoredIndicesStartTheSeriesAgain) {
    // Valid indices are 0 to 5, so 6 is the first one past the end. Any value outside is treated
    // as 0: picture 1 is shown and 1 is stored.
    for (int stored : {-3, 6, 99}) {
        SCOPED_TRACE(stored);
        store.setInt(prefs::RewardedHint, stored);
        manager->giveHint();
        EXPECT_EQ(picture(), 1);
        EXPECT_EQ(store.getInt(prefs::RewardedHint), 1);
    }
}

TEST_F(Rewards, WithoutANetworkTheFailedPanelOpensAndThePackageIsNotAsked) {
    platform().setReachability(engine::Platform::Reachability::NotReachable);
    tap("Rewards/VideoButton");
    EXPECT_TRUE(shown("Rewards/PanelFailed"));
    // Reachability is tested before the package is called, although a video is loaded.
    EXPECT_EQ(ads().count("showRewardedVideo"), 0);
    tap("Rewards/PanelFailed/Close");
    EXPECT_EQ(world->time.timeScale, 1);
}

TEST_F(Rewards, HidingTheButtonLastsOneFrameWhileAVideoIsLoaded) {
    // The manager shows the button again in its frame update as long as a video is loaded, so
    // hiding it from elsewhere does not last.
    at("Rewards/VideoButton").setActive(false);
    frame();
    EXPECT_TRUE(shown("Rewards/VideoButton"));
}

TEST_F(Rewards, AVideoThatEndsAfterLeavingTheGameDoesNothing) {
    // The video stays open across the scene change, so its closing callback runs when the manager
    // that belongs to the game scene is gone.
    tap("Rewards/VideoButton");
    world->loadScene(core::scenes::Menu);
    frames(2);
    EXPECT_EQ(frontend::rewardManager::Instance, nullptr);
    // Long enough to count as watched, so the index would advance if the result were still used.
    support::stepFor(*world, 6);
    // Read after the scene change and just before the close, so the comparison isolates what the
    // callback does.
    const int hint = store.getInt(prefs::RewardedHint);
    tapAt(ads().closeButtonRect().center());
    frame();
    EXPECT_EQ(store.getInt(prefs::RewardedHint), hint);
    EXPECT_EQ(world->activeSceneName(), core::scenes::Menu);
}

} // namespace
