// The start scene: the configuration's markers and fallbacks, hostile links, the loading bar,
// the banner check, the download on a loopback server, and the road from "first" into "Scene".
#include <functional>
#include <string>
#include <vector>

#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "frontend/DURL.h"
#include "frontend/adPacing.h"
#include "frontend/links.h"
#include "frontend/rewardManager.h"
#include "tests/frontend/fixture.h"
#include "tests/support/http_server.h"

namespace prefs = core::prefs;
using frontend::DURL;
using Route = support::HttpServer::Route;

namespace {

/// Runs a check in the update pass, after the components created before it.
struct Probe : engine::Component {
    // May be left empty, in which case update() does nothing. A test assigns it after creating the
    // component.
    std::function<void()> each;
    void update() override {
        if (each) each();
    }
    static void reflect(engine::ClassBuilder<Probe>&) {}
};

// Expected wherever the rating link or the link to more games is missing or refused.
const std::string kStore = "https://play.google.com/store/apps/details?id=io.hagwen.game";
const std::string kPrivacy(frontend::links::kPrivacyPolicyPage);

TEST(Markers, TheValueStandsBetweenTheFirstStartAndTheNextEnd) {
    struct Case {
        const char* what;
        std::string source, start, end, want;
    };
    // The search takes the first start marker and then the first end marker behind it. In
    // "aLastaBeginVaLastWaLast" the leading aLast is skipped and the value ends at the next one,
    // giving V. If either marker is not found, the result is empty and not the rest of the text.
    const Case cases[] = {
        {"plain", "xxaBeginVALUEaLastyy", "aBegin", "aLast", "VALUE"},
        {"no start", "VALUEaLast", "aBegin", "aLast", ""},
        {"no end", "aBeginVALUE", "aBegin", "aLast", ""},
        {"end only before the start", "aLastaBeginVALUE", "aBegin", "aLast", ""},
        {"the end after the start wins over one before", "aLastaBeginVaLastWaLast", "aBegin", "aLast", "V"},
        {"empty value", "aBeginaLast", "aBegin", "aLast", ""},
        {"line breaks and spaces kept", "aBegin\n A \r\naLast", "aBegin", "aLast", "\n A \r\n"},
        {"markers are case-sensitive", "ABEGINxALAST", "aBegin", "aLast", ""},
        {"the first start, searched from the beginning", "aBegin1aBegin2aLast", "aBegin", "aLast", "1aBegin2"},
    };
    // The row's name is printed on failure, since the strings alone do not tell which rule broke.
    for (const Case& c : cases) EXPECT_EQ(DURL::getBetween(c.source, c.start, c.end), c.want) << c.what;
}

/// A DURL on an empty world object, to parse documents with.
struct Parse : frontend_test::Game {
    DURL* config = nullptr;
    void SetUp() override {
        Game::SetUp();
        config = world->createObject("DURL").addComponent<DURL>();
        // Adding the component is enough to make it the instance. The tests below depend on that,
        // because the buttons and adapters look for it there.
        ASSERT_EQ(DURL::instance, config);
    }
};

TEST_F(Parse, EachValueByItsMarkersWithTheSecondNetworksPrefixOverlap) {
    struct Case {
        const char* what;
        std::string doc;
        std::string banner, inter, reward, fanBanner;
        // Whether the advertising is started. The rows with a banner but no interstitial, or with
        // a rewarded ID alone, expect false.
        bool ads;
    };
    // In the row with the second network's block first, the search for bannerIDBegin matches three
    // letters into FANbannerIDBegin. The value then runs up to the bannerIDLast inside
    // FANbannerIDLast and picks up its prefix, so F turns into FFAN. The order of the blocks in
    // the document therefore matters. The rewarded end marker is written with a small l, unlike
    // the others.
    const Case cases[] = {
        {"banner and interstitial", "bannerIDBeginAbannerIDLastinterstitialIDBeginBinterstitialIDLast", "A", "B", "", "",
         true},
        {"only a rewarded ID: nothing initialised", "rewardIDBeginCrewardIDlast", "", "", "C", "", false},
        {"\"rewardIDLast\" is not the rewarded end marker", "rewardIDBeginCrewardIDLast", "", "", "", "", false},
        // "bannerIDBegin" and "bannerIDLast" both match inside the second network's markers.
        {"the second network's block first: read out of it",
         "FANbannerIDBeginFFANbannerIDLastbannerIDBeginAbannerIDLast", "FFAN", "", "", "F", false},
        {"first-network blocks first: each its own",
         "bannerIDBeginAbannerIDLastFANbannerIDBeginFFANbannerIDLastinterstitialIDBeginBinterstitialIDLast", "A", "B", "",
         "F", true},
        {"line breaks around a value stay", "bannerIDBegin\nA\nbannerIDLast interstitialIDBegin B interstitialIDLast",
         "\nA\n", " B ", "", "", true},
        {"an empty document", "", "", "", "", "", false},
        {"a page that is not a configuration", "<html><body><h1>404 Not Found</h1></body></html>", "", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // The component is created again in every round, because the pointer from the round before
        // belongs to a world that fresh() has replaced.
        config = world->createObject("DURL").addComponent<DURL>();
        config->apply(c.doc);
        EXPECT_EQ(config->data, c.doc);
        EXPECT_EQ(config->bannerID, c.banner);
        EXPECT_EQ(config->interstitialID, c.inter);
        EXPECT_EQ(config->rewardID, c.reward);
        EXPECT_EQ(config->FANbannerID, c.fanBanner);
        // These flags are static and so shared by all rounds. Each has to agree with its value
        // after every apply(), including going back to false after a round that had set it.
        EXPECT_EQ(DURL::getedurlbann, !c.banner.empty());
        EXPECT_EQ(DURL::getedurlinter, !c.inter.empty());
        EXPECT_EQ(DURL::getedurlreward, !c.reward.empty());
        EXPECT_EQ(ads().initialized(), c.ads);
        // The repeating banner check is scheduled together with the start of the advertising, and
        // stays unscheduled without it.
        EXPECT_EQ(config->isInvoking("bannercheck"), c.ads);
        if (c.ads) {
            // Index 0 is the first network and index 1 the second. Each has to receive its own
            // banner ID, even in the rows where the markers overlap.
            EXPECT_EQ(ads().units(0).banner, c.banner) << "the adapters read DURL's fields";
            EXPECT_EQ(ads().units(1).banner, c.fanBanner);
        }
    }
}

TEST_F(Parse, AnEmptyDocumentTakesTheFallbacks) {
    config->apply("");
    // Three links have a built-in replacement. The offer link has none and stays empty, which
    // CPALink treats as nothing to open.
    EXPECT_EQ(config->rateUsLink, kStore);
    EXPECT_EQ(config->moreGamesLink, kStore);
    EXPECT_EQ(config->termsOfServiceLink, kPrivacy);
    EXPECT_EQ(config->cpaLink, "");
    EXPECT_FALSE(ads().initialized());
    // The two markers stand in the wrong order here, so no end follows the start and the search
    // gives the same result as for a missing link.
    EXPECT_EQ(config->cpaLink, DURL::getBetween("cpaLinkLastxcpaLinkBegin", "cpaLinkBegin", "cpaLinkLast"));
}

TEST_F(Parse, HostileLinksFallBackAndAreNeverOpened) {
    // Each entry breaks one expectation of a plain web link: another scheme, a space, a control
    // character, a leading blank, excessive length, or no scheme at all. In the entry with \x01
    // the escape ends before the letter x, which is not a hexadecimal digit.
    const std::vector<std::string> hostile = {
        "javascript:alert(1)", "file:///etc/passwd", "intent://scan/#Intent;scheme=zxing;end", "https://a b.example/",
        "https://example.org/\x01x", "https://example.org/\tx", " https://example.org/", "https://" + std::string(5000, 'a'),
        "data:text/html,<script>alert(1)</script>", "//example.org/x",
    };
    for (const std::string& link : hostile) {
        // Shortened because one of the links is over 5000 characters long and would flood the
        // failure output.
        SCOPED_TRACE(link.substr(0, 40));
        fresh();
        config = world->createObject("DURL").addComponent<DURL>();
        support::LogCapture errors;
        // The same link is put between all four marker pairs, so one apply() exercises every link
        // field.
        config->apply("rateUsLinkBegin" + link + "rateUsLinkLast" + "moreGamesLinkBegin" + link + "moreGamesLinkLast" +
                      "termsOfServiceLinkBegin" + link + "termsOfServiceLinkLast" + "cpaLinkBegin" + link + "cpaLinkLast");
        EXPECT_EQ(config->rateUsLink, kStore);
        EXPECT_EQ(config->moreGamesLink, kStore);
        EXPECT_EQ(config->termsOfServiceLink, kPrivacy);
        EXPECT_EQ(config->cpaLink, "") << "no offer for a bad offer link";
        // A refusal may be logged, but the text of the link must not appear in the log.
        for (const std::string& line : errors.lines) EXPECT_EQ(line.find(link), std::string::npos) << "logged: " << line;
        // Even written in by hand, a hostile link is not handed to the browser.
        config->rateUsLink = link;
        config->termsOfServiceLink = link;
        // The fields were overwritten after parsing, so this shows that the link is checked again
        // at the moment of opening and not only in apply().
        config->RateUs();
        config->termsOfService();
        EXPECT_TRUE(browser().opened().empty());
    }
    // Runs on the component of the last round and replaces the link written in by hand. The
    // document has no link to more games, so the second button goes to the store page.
    config->apply("rateUsLinkBeginhttps://example.org/rate?id=1rateUsLinkLast");
    config->RateUs();
    config->moreGames();
    EXPECT_EQ(browser().opened(), (std::vector<std::string>{"https://example.org/rate?id=1", kStore}));
}

TEST_F(Parse, TheTermsButtonBeforeTheDownloadOpensTheBuiltInPrivacyPage) {
    // Called without any apply(), as when the player is faster than the download. The button must
    // still open something.
    config->termsOfService();
    EXPECT_EQ(browser().opened(), std::vector<std::string>{kPrivacy});
    EXPECT_EQ(kPrivacy.find("token"), std::string::npos);
}

/// The real start scene.
struct Start : frontend_test::Game {
    const std::string kBar = "Canvas/DownloadPanel/LoadingImg";
    const std::string kPercent = "Canvas/DownloadPanel/progressText";
    // Valid only after the start scene has been loaded, since it dereferences the static instance.
    DURL& config() const { return *DURL::instance; }
    // Looks the bar up by its path on every call, so it works only while the start scene is
    // loaded; afterwards the lookup fails.
    float fill() const { return on<engine::UIImage>(kBar).fillAmount(); }
    std::string percent() const { return on<engine::UIText>(kPercent).text; }
    // Has to run before the scene is loaded. With both keys set the consent panel stays away and
    // the bar starts immediately.
    void consent() {
        store.setInt(prefs::UserConsent, 1);
        store.setInt(prefs::CcpaConsent, 1);
    }
};

TEST_F(Start, AFirstLaunchAsksForConsentAndTheBarWaitsForIt) {
    load(core::scenes::First);
    // Two seconds without an answer. The bar has to stay at zero for that whole time, not merely
    // in the first frame.
    frames(120);
    ASSERT_NE(DURL::instance, nullptr);
    EXPECT_TRUE(shown("Canvas/GDPR_Panel"));
    EXPECT_FALSE(shown("Canvas/DownloadPanel"));
    EXPECT_FLOAT_EQ(config().urlProgression, 0);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_EQ(percent(), "0%") << "the scene's own text";
    EXPECT_EQ(downloads().pending(), 0u) << "no download before consent";

    tap("Canvas/GDPR_Panel/AcceptButton");
    EXPECT_EQ(store.getInt(prefs::UserConsent), 1);
    EXPECT_EQ(store.getInt(prefs::CcpaConsent), 1);
    EXPECT_FALSE(shown("Canvas/GDPR_Panel"));
    EXPECT_TRUE(shown("Canvas/DownloadPanel"));
    frames(60);
    // The full bar takes 10 to 14 seconds, so one second gives between 1/14, about 0.071, and
    // 1/10. The bounds leave a little room for the frames around the tap.
    EXPECT_GT(config().urlProgression, 0.06f);
    EXPECT_LT(config().urlProgression, 0.11f) << "a second of 10 to 14";

    // The next launch asks nothing.
    fresh();
    // The store survives fresh(), so the two consent keys written by the tap are found by the new
    // world.
    load(core::scenes::First);
    EXPECT_FALSE(shown("Canvas/GDPR_Panel"));
    EXPECT_TRUE(shown("Canvas/DownloadPanel"));
}

TEST_F(Start, ThePercentageRoundsAndAFullBarLoadsTheMenuOnce) {
    consent();
    load(core::scenes::First);
    frame();
    world->time.timeScale = 0; // the progress stays where the test puts it
    // The text rounds 99.5 up to 100%, but the scene must not change yet: loading depends on the
    // progress reaching 1, not on the number shown.
    config().urlProgression = 0.995f;
    frame();
    EXPECT_EQ(percent(), "100%");
    EXPECT_EQ(world->activeSceneName(), core::scenes::First);
    config().urlProgression = 0.4949f;
    frame();
    EXPECT_EQ(percent(), "49%");
    // Half a percent shows as 1. Rounding halves to the nearest even number would show 0 here.
    config().urlProgression = 0.005f;
    frame();
    EXPECT_EQ(percent(), "1%") << "halves away from zero";

    // What the bar shows in the frame it fills, seen after its update in that frame.
    engine::ComponentRegistry::global().add<Probe>("Probe");
    // Created after the scene's own components and so updated after them, which lets it read what
    // the bar has just written in the same frame.
    auto* probe = world->createObject("Probe").addComponent<Probe>();
    std::string seen;
    float seenFill = 0;
    probe->each = [&] {
        // Once the menu is loaded the bar and its text are gone, and looking them up would throw.
        if (world->activeSceneName() != core::scenes::First) return;
        seen = percent();
        seenFill = fill();
    };
    // Captures ordinary log lines as well as errors, because the scene change is counted from the
    // log.
    support::LogCapture all(true);
    config().urlProgression = 1;
    // Several frames are run so that a full bar asking for the menu again in a later frame would
    // show up as a second load in the count.
    frames(5);
    // The full bar writes its own text with a space before the sign, unlike the rounded 100% seen
    // earlier.
    EXPECT_EQ(seen, "100 %");
    EXPECT_FLOAT_EQ(seenFill, 1);
    EXPECT_EQ(world->activeSceneName(), core::scenes::Menu);
    EXPECT_EQ(all.count("scene Menu"), 1);
    EXPECT_EQ(DURL::instance, &config()) << "kept across the load";
}

TEST_F(Start, ASecondDurlGoesAndDoesNothing) {
    consent();
    load(core::scenes::First);
    DURL* first = DURL::instance;
    // Begins after the first DURL has started, so only lines caused by the copy are counted.
    support::LogCapture all(true);
    engine::ComponentRegistry::global().add<Probe>("Probe");
    auto* probe = world->createObject("Probe").addComponent<Probe>();
    probe->each = [&] {
        // Keeps the probe from adding another copy while one exists, and from acting after the
        // third frame.
        if (world->findPath("DURL copy") || world->time.frameCount > 3) return;
        world->createObject("DURL copy").addComponent<DURL>(); // created inside a frame, as a load would
        probe->each = {};
    };
    frames(3);
    EXPECT_EQ(DURL::instance, first);
    // The whole object has to go, not just the component, and the instance must still be the first
    // one.
    EXPECT_EQ(world->findPath("DURL copy"), nullptr);
    EXPECT_EQ(all.count("Downloads: no address"), 0) << "no second download";
}

TEST_F(Start, TheBannerShowsOnArrivalInTheMenuAndHidesElsewhere) {
    consent();
    load(core::scenes::First);
    // Supplies the configuration directly instead of downloading it, which starts the advertising
    // and schedules the banner check.
    config().apply("bannerIDBeginAbannerIDLastinterstitialIDBeginBinterstitialIDLast");
    frame(); // the banner component shows it once
    EXPECT_EQ(ads().count("showBanner top"), 1);
    EXPECT_TRUE(ads().bannerVisible());
    // The check comes about once a second, and 1.05 seconds is just enough to pass one of them.
    support::stepFor(*world, 1.05);
    EXPECT_FALSE(ads().bannerVisible()) << "the first check in \"first\" hides it";
    // The check records the scene it has seen. By comparing with this name it acts on a change of
    // scene and not on every tick.
    EXPECT_EQ(store.getString(prefs::SceneName), "first");
    world->loadScene(core::scenes::Menu);
    support::stepFor(*world, 1.05);
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_EQ(store.getString(prefs::SceneName), "Menu");
    // Counts calls of every kind, so three seconds of repeated checks must neither show nor hide
    // the banner again.
    const int calls = int(ads().calls().size());
    support::stepFor(*world, 3);
    EXPECT_EQ(int(ads().calls().size()), calls) << "nothing while the scene stays";
    // The check runs on scaled time. With the scale at 0 two seconds of steps bring it no closer,
    // and the banner of the menu stays up in the game scene until time runs again.
    world->time.timeScale = 0;
    world->loadScene(core::scenes::Game);
    support::stepFor(*world, 2);
    EXPECT_TRUE(ads().bannerVisible()) << "the check waits while paused";
    world->time.timeScale = 1;
    support::stepFor(*world, 1.05);
    EXPECT_FALSE(ads().bannerVisible());
    EXPECT_EQ(store.getString(prefs::SceneName), "Scene");
}

TEST_F(Start, ADownloadThatFinishesInTheMenuStillAppliesAndTheFirstCheckChangesNothing) {
    support::HttpServer server;
    server.route("/config.txt",
                 Route::ok("bannerIDBeginAbannerIDLastinterstitialIDBeginBinterstitialIDLastcpaLinkBeginhttps://example.org/"
                           "offercpaLinkLast"));
    consent();
    // The remembered scene is already the menu, so when the first check runs there it finds no
    // change and leaves the banner alone.
    store.setString(prefs::SceneName, "Menu");
    // Equals 870 frames or 14.5 seconds at 60 frames a second. The longest bar takes 14 seconds,
    // so the menu is certain to be open before the result is handed over.
    downloads().settings().handOverFrames = 60 * 14 + 30; // after the longest bar
    // Added before the scene is loaded, because DURL picks up its address when it starts.
    world->addService(std::make_unique<frontend::ConfigAddress>(server.url("/config.txt")));
    load(core::scenes::First);
    EXPECT_EQ(config().url, server.url("/config.txt")) << "the address given on the command line wins";
    // stepFor stops as soon as the condition holds and returns false if the time runs out. The 15
    // seconds cover the slowest bar.
    ASSERT_TRUE(support::stepFor(*world, 15, [&] { return world->activeSceneName() == core::scenes::Menu; }));
    EXPECT_TRUE(config().bannerID.empty());
    // DURL survives the change of scene, so the late result still finds the object that asked for
    // it.
    ASSERT_TRUE(support::stepFor(*world, 5, [&] { return !config().bannerID.empty(); }));
    EXPECT_EQ(config().cpaLink, "https://example.org/offer");
    EXPECT_TRUE(ads().initialized());
    support::stepFor(*world, 0.1);
    EXPECT_EQ(ads().count("showBanner top"), 1) << "the banner component's one showing";
    // Long enough to include the first banner check, which could otherwise add a second show or a
    // hide.
    support::stepFor(*world, 1.5);
    EXPECT_EQ(ads().count("showBanner top"), 1);
    EXPECT_EQ(ads().count("hideBanner"), 0);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(Start, AFailedDownloadLeavesEveryValueEmptyAndTheBarGoesOn) {
    support::HttpServer silent;
    // The route accepts the request but does not answer, so the download can end only through its
    // timeout.
    silent.route("/cfg", Route::hanging());
    consent();
    // Shortened to 300 milliseconds so the test does not sit through the normal waiting time.
    downloads().settings().timeoutMs = 300;
    world->addService(std::make_unique<frontend::ConfigAddress>(silent.url("/cfg")));
    load(core::scenes::First);
    frames(3);
    EXPECT_TRUE(config().bannerID.empty());
    // A failure is treated like an empty document: IDs stay empty, the links take their
    // replacements, and no banner check is scheduled.
    EXPECT_EQ(config().rateUsLink, kStore);
    EXPECT_EQ(config().termsOfServiceLink, kPrivacy);
    EXPECT_FALSE(ads().initialized());
    EXPECT_FALSE(config().isInvoking("bannercheck"));
    // The bar runs on its own time and not on the state of the download, so the player reaches the
    // menu without a configuration.
    EXPECT_TRUE(support::stepFor(*world, 15, [&] { return world->activeSceneName() == core::scenes::Menu; }));
}

TEST_F(Start, FromTheStartSceneThroughTheMenuIntoTheGame) {
    support::HttpServer server;
    server.route("/config.txt", Route::ok("bannerIDBeginban-1bannerIDLast interstitialIDBegininter-1interstitialIDLast "
                                          "rewardIDBeginrew-1rewardIDlast"));
    // consent() is not called here. The address is in place before loading, but the download waits
    // for the tap on the accept button.
    world->addService(std::make_unique<frontend::ConfigAddress>(server.url("/config.txt")));
    load(core::scenes::First);
    frames(2);
    tap("Canvas/GDPR_Panel/AcceptButton");
    frames(2);
    EXPECT_TRUE(ads().initialized()) << "the configuration arrived over loopback";
    ASSERT_TRUE(support::stepFor(*world, 15, [&] { return world->activeSceneName() == core::scenes::Menu; }));
    frames(2);
    EXPECT_FALSE(shown("Canvas/GDPRmenu")) << "the privacy box accepts at once";
    EXPECT_EQ(store.getInt(prefs::GDPRoption), 1);

    // Play does not lead straight on: the rating panel comes first, and declining it opens the
    // loading screen, which then gives way to the difficulty menu.
    press("Canvas/MenuButtons/PlayButton");
    ASSERT_TRUE(shown("Canvas/RateUsPannel"));
    tap("Canvas/RateUsPannel/NoThanks");
    EXPECT_FALSE(shown("Canvas/RateUsPannel"));
    EXPECT_FALSE(shown("Canvas/MenuButtons"));
    EXPECT_TRUE(shown("Canvas/LoadingScreen"));
    // The loading screen closes by itself, so the test waits for the next panel instead of
    // counting frames.
    ASSERT_TRUE(support::stepFor(*world, 3, [&] { return shown("Canvas/difficultyMenu"); }));
    EXPECT_FALSE(shown("Canvas/LoadingScreen"));
    EXPECT_EQ(on<engine::ScreenText>("Canvas/difficultyMenu/DifficultyLabels/Normal").text, "Difficulty: Normal");

    tap("Canvas/difficultyMenu/ContinueButton");
    frames(2);
    EXPECT_EQ(world->activeSceneName(), core::scenes::Game);
    // The advertisement uses the interstitial ID from the downloaded document, so this also shows
    // that the configuration reached the adapters across two scene changes.
    EXPECT_EQ(ads().count("showInterstitial"), 1) << "the first request after installing shows";
    EXPECT_EQ(store.getInt(prefs::Adsfreq), 1);
    EXPECT_EQ(ads().showing(), engine::AdMediation::Showing::Interstitial);
    // All four static instances have to exist together in the game scene. DURL comes along from
    // the start scene.
    ASSERT_NE(frontend::rewardManager::Instance, nullptr);
    ASSERT_NE(DURL::instance, nullptr);
    EXPECT_NE(frontend::iterstitial::instance, nullptr);
    EXPECT_NE(frontend::rewardedVideoAds::Instance, nullptr);
    // The advertisement lies over the game, so it is closed through its own button before the
    // game's screen is examined.
    tapAt(ads().closeButtonRect().center());
    EXPECT_EQ(ads().showing(), engine::AdMediation::Showing::None);
    frame();
    // Needs the rewarded ID from the document. Without one there would be no video to offer and
    // the button would have no reason to show.
    EXPECT_TRUE(shown("Rewards/VideoButton")) << "a rewarded video is loaded";
}

} // namespace
