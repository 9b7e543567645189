// The main menu on the real "Menu" scene, driven by touches: each button's style, the rate-us
// panel, the screens, the privacy box and the decorations; the older set and the alpha hit
// filter on small fixtures.
#include <algorithm>
#include <string>
#include <vector>

#include "core/names.h"
#include "engine/audio/audio_service.h"
#include "frontend/AlphaButtonClickMask.h"
#include "frontend/DURL.h"
#include "frontend/adPacing.h"
#include "frontend/menuButtons.h"
#include "frontend/menuSounds.h"
#include "frontend/olderMenu.h"
#include "frontend/privacyBox.h"
#include "engine/audio/audio_source.h"
#include "tests/frontend/fixture.h"

namespace prefs = core::prefs;
using frontend_test::touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

const std::string kPlay = "Canvas/MenuButtons/PlayButton";
const std::string kQuit = "Canvas/MenuButtons/QuitButton";
const std::string kOption = "Canvas/MenuButtons/OptionHolder/OptionButton";
const std::string kMore = "Canvas/MenuButtons/MoreGamesButton";
const std::string kRate = "Canvas/RateUsPannel";

struct MainMenu : frontend_test::Game {
    void SetUp() override {
        Game::SetUp();
        load(core::scenes::Menu);
        frame();
    }
    // Counts over the whole list that played() returns, so a test that has already caused clicks
    // takes a `before` value and checks the difference.
    int clicks() const {
        const auto& played = world->service<engine::AudioService>()->played();
        return int(std::count_if(played.begin(), played.end(), [](const auto& r) { return r.clip == "menuClick"; }));
    }
    /// A finger lands on `from`, slides to `to` and lifts there, then a frame without touches.
    void slide(Vec2 from, Vec2 to) {
        frame({touch(0, from, TouchPhase::Began)});
        frame({touch(0, to, TouchPhase::Moved)});
        frame({touch(0, to, TouchPhase::Ended)});
        frame();
    }
};

TEST_F(MainMenu, HeldButtonsActOnReleaseAndSlidingOffCancels) {
    const Vec2 away = centre(kPlay) + Vec2(0, 300);
    slide(centre(kPlay), away);
    EXPECT_FALSE(shown(kRate));
    EXPECT_EQ(clicks(), 1) << "one click for the press";
    EXPECT_FALSE(on<frontend::ClickPlayButton>(kPlay).buttonPressed);

    // Landing, holding, lifting and one empty frame: the panel must stay closed through the first
    // three and open in the fourth, while the press adds a single click.
    frame({touch(0, centre(kPlay), TouchPhase::Began)});
    frame({touch(0, centre(kPlay), TouchPhase::Stationary)});
    EXPECT_FALSE(shown(kRate)) << "nothing while held";
    EXPECT_EQ(clicks(), 2) << "one click per press, not per frame";
    frame({touch(0, centre(kPlay), TouchPhase::Ended)});
    EXPECT_FALSE(shown(kRate));
    frame();
    EXPECT_TRUE(shown(kRate)) << "acts in the first frame without a touch";
    EXPECT_EQ(frontend::ClickPlayButton::nameofButt, "PlayButton");

    // Only the first touch counts: a second finger on the button does not press it.
    tap("Canvas/RateUsPannel/NoThanks");
    load(core::scenes::Menu);
    frame();
    // Finger 0 comes first in the list and lands off the button. Finger 1 goes through landing,
    // lift and an empty frame on the button, the sequence that opens the panel when it is the
    // first touch.
    frame({touch(0, away, TouchPhase::Began), touch(1, centre(kPlay), TouchPhase::Began)});
    frame({touch(0, away, TouchPhase::Ended), touch(1, centre(kPlay), TouchPhase::Ended)});
    frame();
    EXPECT_FALSE(shown(kRate));
}

TEST_F(MainMenu, TheRatePanelAnswersOnlyTheButtonThatOpenedIt) {
    press(kPlay);
    ASSERT_TRUE(shown(kRate));
    // Called directly, so only the quit button's handlers run; both buttons share this one panel,
    // and the press on play decides which of them may answer.
    on<frontend::clickQuitButton>(kQuit).nothanks();
    on<frontend::clickQuitButton>(kQuit).rateus5stars();
    EXPECT_TRUE(shown(kRate)) << "quit's controls do nothing after play opened it";
    EXPECT_FALSE(platform().quitRequested());
    tap("Canvas/RateUsPannel/NoThanks");
    EXPECT_FALSE(shown(kRate));
    EXPECT_TRUE(shown("Canvas/LoadingScreen"));
    EXPECT_FALSE(shown("Canvas/MenuButtons"));
    EXPECT_FALSE(shown("Canvas/background"));
    EXPECT_TRUE(shown("Canvas/Optionbackground"));

    load(core::scenes::Menu);
    frame();
    // Made after the load, because it is not kept across loads, and before the tap on Rate, which
    // takes the address from it.
    auto* config = world->createObject("DURL").addComponent<frontend::DURL>();
    config->rateUsLink = "https://example.org/rate";
    press(kQuit);
    ASSERT_TRUE(shown(kRate));
    EXPECT_EQ(frontend::ClickPlayButton::nameofButt, "QuitButton");
    on<frontend::ClickPlayButton>(kPlay).nothanks();
    EXPECT_TRUE(shown(kRate)) << "play's controls do nothing after quit opened it";
    EXPECT_FALSE(shown("Canvas/LoadingScreen"));
    // The same panel ends differently by opener: after play, NoThanks leads to the loading screen;
    // after quit, Rate opens the link, closes the panel and asks the platform to quit.
    tap("Canvas/RateUsPannel/Rate");
    EXPECT_EQ(browser().opened(), std::vector<std::string>{"https://example.org/rate"});
    EXPECT_FALSE(shown(kRate));
    EXPECT_TRUE(platform().quitRequested());
}

TEST_F(MainMenu, EndTapButtonsActOnTheTouchThatEndsOverThem) {
    // The difficulty screen is switched on by hand, which skips the way through play and the rate
    // panel; the frame lets its buttons run once before a touch arrives.
    at("Canvas/MenuButtons").setActive(false);
    at("Canvas/difficultyMenu").setActive(true);
    frame();
    const std::string kContinue = "Canvas/difficultyMenu/ContinueButton";
    // A touch that begins on the button and ends elsewhere does nothing.
    slide(centre(kContinue), centre(kContinue) + Vec2(0, 200));
    EXPECT_EQ(world->activeSceneName(), core::scenes::Menu);
    EXPECT_FALSE(frontend::iterstitial::activeads);

    // Back: a menu click, the difficulty screen closes, the buttons come back.
    const int before = clicks();
    tap("Canvas/difficultyMenu/BackButton");
    EXPECT_FALSE(shown("Canvas/difficultyMenu"));
    EXPECT_TRUE(shown("Canvas/MenuButtons"));
    EXPECT_EQ(clicks(), before + 1);

    // Continue loads the game scene, stores nothing and raises one interstitial request.
    at("Canvas/difficultyMenu").setActive(true);
    frame();
    // Emptied just before the tap, so a key found afterwards must have been written by the tap or
    // by the scene it loads.
    store.deleteAll();
    frame({touch(0, centre(kContinue), TouchPhase::Began)});
    frame({touch(0, centre(kContinue), TouchPhase::Ended)});
    EXPECT_EQ(world->activeSceneName(), core::scenes::Game);
    EXPECT_TRUE(frontend::iterstitial::activeads) << "no iterstitial here to take it";
    EXPECT_FALSE(store.hasKey(prefs::Adsfreq));
    EXPECT_FALSE(store.hasKey(prefs::SceneName));
}

TEST_F(MainMenu, BeginTapButtonsActWhenTheTouchLands) {
    press(kOption);
    ASSERT_TRUE(shown("Canvas/OptionsMenu"));
    const std::string kClose = "Canvas/OptionsMenu/CloseButton";
    frame({touch(0, centre(kClose), TouchPhase::Began)});
    EXPECT_FALSE(shown("Canvas/OptionsMenu")) << "at once, before the finger lifts";
    EXPECT_TRUE(shown("Canvas/MenuButtons"));
    // centre() works on the hidden button too, since findPath finds inactive objects. The finger
    // lifts 300 higher with the menu back on screen, and neither that lift nor the empty frame
    // after it may reopen the options.
    frame({touch(0, centre(kClose) + Vec2(0, 300), TouchPhase::Ended)});
    frame();
    EXPECT_FALSE(shown("Canvas/OptionsMenu"));
}

TEST_F(MainMenu, TheOptionButtonMovesWhilePressedAndOpensTheOptions) {
    engine::GameObject& button = at(kOption);
    // Taken before the press: the button moves while held, so a later centre() would give a
    // shifted point.
    const Vec2 c = centre(kOption);
    frame({touch(0, c, TouchPhase::Began)});
    EXPECT_EQ(button.localPosition(), frontend::ClickOptionButton::kPressed);
    frame({touch(0, c + Vec2(0, 400), TouchPhase::Moved)});
    EXPECT_EQ(button.localPosition(), frontend::ClickOptionButton::kRest);
    frame({touch(0, c + Vec2(0, 400), TouchPhase::Ended)});
    frame();
    EXPECT_FALSE(shown("Canvas/OptionsMenu"));
    // Sliding off has cleared the latch, so this press clicks again and the count rises by 1.
    // Acting leaves the latch set, which is why the next press below stays silent and the count
    // remains at before + 1 although the options open.
    const int before = clicks();
    press(kOption);
    EXPECT_TRUE(shown("Canvas/OptionsMenu"));
    EXPECT_FALSE(shown("Canvas/MenuButtons"));
    EXPECT_EQ(button.localPosition(), frontend::ClickOptionButton::kRest);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(on<frontend::ClickOptionButton>(kOption).buttonsounds) << "the latch stays after acting";

    // The latch stays: closing the options without a touch and pressing again gives no click.
    at("Canvas/OptionsMenu").setActive(false);
    at("Canvas/MenuButtons").setActive(true);
    press(kOption);
    EXPECT_TRUE(shown("Canvas/OptionsMenu"));
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(MainMenu, MoreGamesOpensTheConfiguredPageAndNothingWithoutOne) {
    press(kMore);
    EXPECT_TRUE(browser().opened().empty()) << "no configuration: nothing to open";
    auto* config = world->createObject("DURL").addComponent<frontend::DURL>();
    config->moreGamesLink = "https://example.org/more";
    press(kMore);
    // A flag left set would open the page again in these frames, and the list would hold more than
    // one entry.
    frames(3);
    EXPECT_EQ(browser().opened(), std::vector<std::string>{"https://example.org/more"}) << "once: it clears its flags";
}

TEST_F(MainMenu, ThePrivacyBoxEndsHiddenAndCanBeReopened) {
    EXPECT_FALSE(shown("Canvas/GDPRmenu"));
    EXPECT_TRUE(shown("Canvas/MenuButtons"));
    EXPECT_EQ(store.getInt(prefs::GDPRoption), 1);
    tap("Canvas/MenuButtons/CornerButtons/PrivacyButton");
    EXPECT_TRUE(shown("Canvas/GDPRmenu"));
    EXPECT_FALSE(shown("Canvas/MenuButtons"));
    tap("Canvas/GDPRmenu/MoreInfo");
    EXPECT_EQ(browser().opened(), std::vector<std::string>{"https://hagwen.example/privacy/ad-partners"});
    tap("Canvas/GDPRmenu/Reject");
    EXPECT_FALSE(shown("Canvas/GDPRmenu"));
    EXPECT_TRUE(shown("Canvas/MenuButtons/CornerButtons"));
    // The default of -1 tells a stored 0, the rejection, from a key that was not written at all.
    EXPECT_EQ(store.getInt(prefs::GDPRoption, -1), 0);
    EXPECT_FALSE(store.hasKey(prefs::UserConsent)) << "ad consent stays the start scene's";

    // StartTheApp on its own shows the box while the answer is 0, and never with the no-ads flag.
    for (int noAds : {0, 1}) {
        // The load puts the panels back for each round. The two preferences are set after the
        // scene's first frame, so nothing the scene writes at its start can replace them before
        // StartTheApp reads them.
        load(core::scenes::Menu);
        frame();
        store.setInt(prefs::ADSon, noAds);
        store.setInt(prefs::GDPRoption, 0);
        auto* app = world->createObject("StartTheApp").addComponent<frontend::StartTheApp>();
        app->GDPRmenu.reset(&at("Canvas/GDPRmenu"));
        app->menuButtons.reset(&at("Canvas/MenuButtons"));
        app->optionMenu.reset(&at("Canvas/MenuButtons/CornerButtons"));
        frame();
        EXPECT_EQ(shown("Canvas/GDPRmenu"), noAds == 0) << noAds;
        EXPECT_EQ(shown("Canvas/MenuButtons"), noAds != 0) << noAds;
    }
}

TEST_F(MainMenu, TheHelpScreenOpensAndCloses) {
    tap("Canvas/MenuButtons/HelpButton");
    EXPECT_TRUE(shown("Canvas/HelpMenu"));
    EXPECT_FALSE(shown("Canvas/MenuButtons"));
    tap("Canvas/HelpMenu/BackButton");
    EXPECT_FALSE(shown("Canvas/HelpMenu"));
    EXPECT_TRUE(shown("Canvas/MenuButtons/HelpButton"));
    EXPECT_TRUE(shown("Canvas/Decorations"));
}

TEST_F(MainMenu, TheDecorationsMoveOnTheirClocks) {
    const auto& head = on<engine::ScreenTexture>("Canvas/Decorations/Head");
    std::vector<std::pair<double, std::string>> faces;
    std::string last = head.texture;
    // The callback runs as the world steps and records only changes of texture. The assignment to
    // `last` both updates the memory and supplies the pushed value, so one change gives one entry;
    // returning false keeps the run going for the full 41 s, long enough for the fourth change.
    support::stepFor(*world, 41, [&] {
        if (head.texture != last) faces.emplace_back(world->time.time, last = head.texture);
        return false;
    });
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_NEAR(faces[0].first, 10, 0.05);
    EXPECT_EQ(faces[0].second, "menu_head_l");
    EXPECT_NEAR(faces[1].first, 20, 0.05);
    EXPECT_NEAR(faces[2].first, 30.0, 0.1) << "the next glance starts a frame later";
    EXPECT_EQ(faces[3].second, "menu_head_r");

    // findPath also returns switched-off objects, so null means the object is gone and not merely
    // hidden.
    EXPECT_EQ(world->findPath("Canvas/Decorations/Whisper"), nullptr) << "gone after 3 s";
    const auto& mist = on<engine::ScreenTexture>("Canvas/Decorations/Mist");
    EXPECT_GT(mist.color.a, 0) << "the end level itself is never written";
    EXPECT_LT(mist.color.a, 0.02f);

    // Two taps must give one snap: beartrapOK stays set after the first, and the second finds the
    // trap closed. The trap has a sound of its own, so the count of menu clicks must not change.
    const int before = clicks();
    auto& trap = on<frontend::clickBeartrapMenu>("Canvas/Decorations/BearTrap");
    tap("Canvas/Decorations/BearTrap");
    tap("Canvas/Decorations/BearTrap");
    EXPECT_TRUE(trap.beartrapOK);
    EXPECT_TRUE(shown("Canvas/Decorations/BearTrap/Closed"));
    EXPECT_FALSE(shown("Canvas/Decorations/BearTrap/Open"));
    const auto& played = world->service<engine::AudioService>()->played();
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const auto& r) { return r.clip == "trapSnap"; }), 1);
    EXPECT_EQ(clicks(), before);
}

TEST_F(MainMenu, FadeTextStartsTwoSecondsInAndFollowsItsSpeed) {
    // Loaded again so that the two-second delay counts from here and not from the frame that SetUp
    // ran.
    load(core::scenes::Menu);
    auto& mist = on<engine::ScreenTexture>("Canvas/Decorations/Mist");
    support::stepFor(*world, 1.9);
    EXPECT_FLOAT_EQ(mist.color.a, 1);
    // 1.9 + 1.2 is 3.1 s, about 1.1 s past the delay. At 0.5 per second a straight fade from 1 is
    // then near 0.45, inside the 0.44 to 0.56 that the check allows.
    support::stepFor(*world, 1.2); // speed 0.5: t is about 0.5 after one second
    EXPECT_NEAR(mist.color.a, 0.5f, 0.06f);
}

/// The older button set on a small panel of its own.
struct OlderSet : frontend_test::Game {
    frontend::fadeText* play = nullptr;
    engine::GameObject* menu = nullptr;
    void SetUp() override {
        Game::SetUp();
        auto& sounds = world->createObject("Sounds");
        sounds.addComponent<engine::AudioSource>();
        sounds.addComponent<frontend::soundEffectsMenu>();
        menu = &world->createObject("Menu");
        auto& text = world->createObject("PlayText");
        auto* t = text.addComponent<engine::ScreenTexture>();
        t->pixelInset = {-50, -20, 100, 40};
        // These start hidden, so a later shown() proves that the code under test switched them on.
        for (const char* n : {"Help", "Quit", "More", "Difficulty", "HelpMenu"}) world->createObject(n).setActive(false);
        auto& button = world->createObject("PlayButton", menu);
        button.setPosition({0.5f, 0.5f, 0});
        // The inset is an offset from the position, then a size: -100 + 200 / 2 and -40 + 80 / 2
        // are both 0, so the rectangle is centred on the position and tap() lands there.
        button.addComponent<engine::ScreenTexture>()->pixelInset = {-100, -40, 200, 80};
        // Kept inactive while the references below are set, so fadeText cannot start with empty
        // fields; the test switches the button on once it is wired.
        button.setActive(false);
        play = button.addComponent<frontend::fadeText>();
        play->text.reset(t);
        play->fadeTextSpeed = 2;
        play->ljudHolder.reset(&sounds);
        play->difficultyMenu.reset(world->findPath("Difficulty"));
        play->Menu.reset(menu);
        play->helpButton.reset(world->findPath("Help"));
        play->quitButton.reset(world->findPath("Quit"));
        play->moreGamesButton.reset(world->findPath("More"));
        play->buttonEffect = "flash";
        play->playButton = "play";
    }
};

TEST_F(OlderSet, ThePlayButtonFadesInThenLeadsToTheDifficultyScreen) {
    at("Menu/PlayButton").setActive(true);
    frame();
    auto& own = on<engine::ScreenTexture>("Menu/PlayButton");
    EXPECT_EQ(own.texture, "play");
    tap("Menu/PlayButton");
    EXPECT_FALSE(shown("Difficulty")) << "not ready during the fade";
    support::stepFor(*world, 0.3);
    EXPECT_TRUE(play->buttonReady);
    EXPECT_TRUE(shown("Help"));
    EXPECT_NEAR(on<engine::ScreenTexture>("PlayText").color.a, 0.5f, 0.05f);
    support::stepFor(*world, 0.1);
    EXPECT_EQ(own.texture, "play") << "the flash is over";

    // Set to true by hand so that the false below can only come from the tap, which starts the
    // fade over and takes the text back to alpha 0.
    play->scriptReady = true;
    tap("Menu/PlayButton");
    EXPECT_TRUE(shown("Difficulty"));
    EXPECT_FALSE(shown("Help"));
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(play->scriptReady) << "the tap started the fade again";
    EXPECT_FLOAT_EQ(on<engine::ScreenTexture>("PlayText").color.a, 0);
}

TEST_F(OlderSet, TheHelpAndQuitButtonsDoWhatTheySay) {
    auto& helpObject = world->createObject("HelpButtonOld");
    helpObject.setPosition({0.2f, 0.2f, 0});
    helpObject.addComponent<engine::ScreenTexture>()->pixelInset = {-50, -20, 100, 40};
    auto* help = helpObject.addComponent<frontend::pressHelpButton>();
    help->HelpMenu.reset(world->findPath("HelpMenu"));
    help->quitButton.reset(world->findPath("Quit"));
    tap("HelpButtonOld");
    EXPECT_TRUE(shown("HelpMenu"));
    EXPECT_TRUE(shown("HelpButtonOld")) << "its helpButton field is not set: logged and skipped";

    auto& quitObject = world->createObject("QuitOld");
    quitObject.setPosition({0.8f, 0.8f, 0});
    quitObject.addComponent<engine::ScreenTexture>()->pixelInset = {-50, -20, 100, 40};
    quitObject.addComponent<frontend::QuitApp>();
    tap("QuitOld");
    EXPECT_TRUE(platform().quitRequested());
}

struct Mask : frontend_test::Game {};

TEST_F(Mask, TakesTouchesOnlyOnTheOpaquePixels) {
    auto& o = world->createObject("Round");
    auto* image = o.addComponent<engine::UIImage>();
    image->texture = "stick_knob"; // an opaque disc in a transparent square
    // The square spans 100 to 300 on both axes with its centre at 200, 200, so the disc's radius
    // is at most 100. The point 104, 104 lies about 136 from the centre, inside the square but off
    // the disc; 350 is beyond the right edge.
    image->rect = {100, 100, 200, 200};
    image->raycastTarget = true;
    auto* mask = o.addComponent<frontend::AlphaButtonClickMask>();
    frame();
    EXPECT_EQ(mask->_image.get(), image);
    EXPECT_TRUE(image->hitTest({200, 200}));
    EXPECT_FALSE(image->hitTest({104, 104})) << "a transparent corner";
    EXPECT_FALSE(image->hitTest({350, 200})) << "outside the image";

    support::LogCapture errors;
    auto& bad = world->createObject("Broken");
    auto* plain = bad.addComponent<engine::UIImage>();
    plain->texture = "no_such_texture";
    bad.addComponent<frontend::AlphaButtonClickMask>();
    frame();
    // The log text is compared as it stands, odd spelling included, so changing it in the
    // component breaks this check.
    EXPECT_TRUE(errors.contains("This script need an Image with a readbale Texture2D to work."));
    EXPECT_TRUE(plain->hitTest(plain->screenRect().center())) << "without pixels the whole image counts";
}

} // namespace
