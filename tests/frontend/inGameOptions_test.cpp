// The game scene's option panel on the real house: pause, resume and the return to the menu,
// driven by touches on the panel's buttons.
#include <gtest/gtest.h>

#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/reflection.h"
#include "engine/screen/screen_elements.h"
#include "frontend/FetchAds.h"
#include "frontend/adPacing.h"
#include "frontend/sceneResets.h"
#include "engine/audio/audio_source.h"
#include "frontend/saveSensitivityData.h"
#include "tests/enemy/house_fixture.h"
#include "tests/support/support.h"

namespace {

/// Counts the scene loads it lives through; kept across loads by the test.
struct LoadCounter : engine::Component {
    int loads = 0;
    std::string last;
    void onSceneLoaded(int) override {
        ++loads;
        last = world().activeSceneName();
    }
    static void reflect(engine::ClassBuilder<LoadCounter>& c) { ENGINE_FIELDS(c, loads); }
};

struct InGameOptions : ::testing::Test {
    enemytest::House house;
    LoadCounter* counter = nullptr;

    void SetUp() override {
        ASSERT_TRUE(house.loaded);
        // These values are class-wide and outlive a world, so each test clears them first;
        // otherwise a flag raised by an earlier test would leak into the checks here.
        frontend::saveSensitivityData::forget();
        frontend::iterstitial::activeads = false;
        frontend::iterstitial::activeload = false;
        engine::ComponentRegistry::global().add<LoadCounter>("LoadCounter");
        // The house has already loaded its scene at this point, so that load is not counted and a
        // single trip to the menu gives exactly 1. Without keepAcrossLoads the object would go
        // with the game scene and `counter` would dangle.
        engine::GameObject& keeper = house.world->createObject("LoadCounter");
        counter = keeper.addComponent<LoadCounter>();
        house.world->keepAcrossLoads(keeper);
        house.run(0.5);
    }
    void TearDown() override { frontend::saveSensitivityData::forget(); }

    engine::World& w() const { return *house.world; }
    bool shown(const char* path) const { return w().findPath(path) && w().findPath(path)->activeInHierarchy(); }
    engine::Vec2 centre(const char* path) const {
        return w().findPath(path)->getComponent<engine::ScreenTexture>()->screenRect().center();
    }
    // Both hiding flags are written again before each step, so a change made during one frame does
    // not last into the next. The name check leaves her alone once another scene is active.
    void step(std::vector<engine::Touch> touches) {
        if (w().activeSceneName() == core::scenes::Game) {
            house.her().playerHiding = true;
            house.her().playerInHole = true;
        }
        engine::InputFrame in;
        in.touches = std::move(touches);
        w().step(support::kFrame, std::move(in));
    }
    /// Fingers that land in one frame and lift in the next, all on one button.
    void tap(const char* path, int fingers = 1) {
        std::vector<engine::Touch> down, up;
        for (int f = 0; f < fingers; ++f) {
            down.push_back({f, centre(path), {}, engine::TouchPhase::Began, 1});
            up.push_back({f, centre(path), {}, engine::TouchPhase::Ended, 1});
        }
        step(down);
        step(up);
    }
};

TEST_F(InGameOptions, ThePanelFreezesTimedWaitsAndClosingResumesThemWhereTheyStopped) {
    // A timed wait of the game scene: 1 s on the game controller.
    auto& host = *w().find("GameController")->getComponent<frontend::FetchAds>();
    double doneAt = -1;
    // The lambda captures nothing and takes its data as parameters: these live in the coroutine's
    // frame, while captures would die with the temporary lambda at the end of this statement. The
    // references stay valid because the world and doneAt outlast the wait.
    host.startSequence([](engine::World& w, double& done) -> engine::Sequence {
        co_await engine::wait(1);
        done = w.time.time;
    }(w(), doneAt), "probe");
    // Half of the 1 s wait is used up before the pause. After closing, 0.4 s more makes about 0.9
    // s, so the wait must still be open; a further 0.2 s makes about 1.1 s and must end it. A wait
    // restarted on resume would need a full second and fail the last check.
    house.run(0.5);

    tap("OptionButton");
    // Read after the tap, when the scale is already 0, so the time after the 3 s run can be
    // compared for exact equality.
    const double opened = w().time.time;
    const engine::Vec3 herPlace = house.body().position();
    EXPECT_EQ(w().time.timeScale, 0);
    EXPECT_TRUE(shown("OptionMenu"));
    for (const char* hidden : {"OptionButton", "UI/Joystick", "UI/CrouchButton"}) EXPECT_FALSE(shown(hidden)) << hidden;
    house.run(3);
    EXPECT_LT(doneAt, 0) << "a wait ran on while paused";
    EXPECT_EQ(w().time.time, opened);
    EXPECT_EQ(house.body().position(), herPlace);

    tap("OptionMenu/CloseButton");
    EXPECT_EQ(w().time.timeScale, 1);
    EXPECT_FALSE(shown("OptionMenu"));
    for (const char* back : {"OptionButton", "UI/Joystick", "UI/CrouchButton"}) EXPECT_TRUE(shown(back)) << back;
    EXPECT_EQ(core::prefs::readInt(w(), core::prefs::SlideData), 150);
    house.run(0.4);
    EXPECT_LT(doneAt, 0) << "the wait lost the time it had left";
    house.run(0.2);
    EXPECT_GT(doneAt, 0);
}

TEST_F(InGameOptions, LeavingFromTheOpenPanelResumesTimeStoresTheSensitivityAsksOneAdAndLoadsTheMenuOnce) {
    // Differs from the 150 expected later, so that check can pass only if something after this
    // line writes the slider's value.
    house.prefs.setInt("slideData", 0);
    tap("OptionButton");
    ASSERT_EQ(w().time.timeScale, 0);
    // Two fingers on the button in one frame, then another tap while the load is pending.
    std::vector<engine::Touch> down, up;
    for (int f = 0; f < 2; ++f) {
        down.push_back({f, centre("OptionMenu/BackToMenuButton"), {}, engine::TouchPhase::Began, 1});
        up.push_back({f, centre("OptionMenu/BackToMenuButton"), {}, engine::TouchPhase::Ended, 1});
    }
    step(down);
    engine::World& world = w();
    int requests = 0;
    // Count requests as they are raised, frame by frame, by clearing the flag like the pacer does.
    auto frame = [&](std::vector<engine::Touch> t) {
        step(std::move(t));
        requests += frontend::iterstitial::activeads;
        frontend::iterstitial::activeads = false;
    };
    frame(up);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(world.time.timeScale, 1);
    EXPECT_TRUE(frontend::iterstitial::activeload);
    EXPECT_EQ(core::prefs::readInt(world, core::prefs::SlideData), 150) << "the unmoved slider's value is stored";
    for (int i = 0; i < 30; ++i) frame({});
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(counter->loads, 1);
    EXPECT_EQ(counter->last, "Menu");
    EXPECT_EQ(world.time.timeScale, 1);
}

TEST_F(InGameOptions, TheReturnHidesAnOpenPanelBlacksOutAndSwitchesTheEnemyOffEvenWithAnOddNoAdsValue) {
    house.prefs.setInt("ADSon", 7);
    support::LogCapture log;
    tap("OptionButton");
    auto& ads = *w().find("GameController")->getComponent<frontend::FetchAds>();
    // Called inside a frame, as the game calls it, and read before the frame's end loads the menu.
    struct Seen {
        // Each starting value differs from the expected one, so a sequence that never ran would
        // fail all four checks.
        float timeScale = -1;
        bool panel = true, cover = false, her = true;
    } seen;
    engine::GameObject& cover = *w().findPath("GameController/MenuBlackScreen");
    engine::GameObject& panel = *w().findPath("OptionMenu");
    engine::GameObject& her = house.body();
    counter->startSequence([](frontend::FetchAds& ads, Seen& seen, engine::GameObject& cover,
                              engine::GameObject& panel, engine::GameObject& her) -> engine::Sequence {
        // The wait makes toMainMenu run inside the step below. The states are copied in the same
        // resumption, before that step's scene load, which is why the checks read `seen` and not
        // the objects.
        co_await engine::nextFrame();
        ads.toMainMenu();
        seen = {ads.world().time.timeScale, panel.activeSelf(), cover.activeSelf(), her.activeSelf()};
    }(ads, seen, cover, panel, her), "leave");
    w().step(support::kFrame);
    EXPECT_EQ(w().activeSceneName(), "Menu");
    EXPECT_EQ(seen.timeScale, 1);
    EXPECT_FALSE(seen.panel);
    EXPECT_TRUE(seen.cover);
    EXPECT_FALSE(seen.her);
    EXPECT_TRUE(log.contains("\"ADSon\" holds 7"));
}

} // namespace

namespace {

// Each scene-start reset restores its own part of time and sound, and nothing else.
TEST(SceneStartResets, EachRestoresItsPartOfTimeAndSound) {
    struct Case {
        const char* what;
        float timeScale, volume;
        bool paused;
    };
    engine::registerEngineComponents();
    app::registerGameComponents();
    // Starting from scale 0, volume 0.2 and paused, backToMenu must give 1, 1 and still paused,
    // while LoadVideos must give 0, 1 and not paused. An expected value equal to the starting one
    // marks the part that the reset must leave alone.
    for (const Case c : {Case{"backToMenu", 1, 1, true}, Case{"LoadVideos", 0, 1, false}}) {
        SCOPED_TRACE(c.what);
        engine::World world({5, HAGWEN_CONTENT_DIR});
        engine::installServices(world, {});
        world.time.timeScale = 0;
        engine::AudioListener::setVolume(world, 0.2f);
        engine::AudioListener::setPaused(world, true);
        world.createObject("Reset").addComponent(c.what);
        world.step(support::kFrame);
        EXPECT_EQ(world.time.timeScale, c.timeScale);
        EXPECT_EQ(engine::AudioListener::volume(world), c.volume);
        EXPECT_EQ(engine::AudioListener::paused(world), c.paused);
    }
}

TEST(SceneStartResets, PlayVideoAdsRestoresOnlyOnLoadsOfTheStartSceneWhileEnabled) {
    enemytest::House house;
    engine::World& world = *house.world;
    engine::GameObject& keeper = world.createObject("Ads");
    auto* ads = static_cast<frontend::PlayVideoAds*>(keeper.addComponent("PlayVideoAds"));
    world.keepAcrossLoads(keeper);
    auto hold = [&] {
        world.time.timeScale = 0;
        engine::AudioListener::setVolume(world, 0.2f);
        engine::AudioListener::setPaused(world, true);
    };
    hold();
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    EXPECT_EQ(world.time.timeScale, 0) << "Menu is not the start scene";
    ads->setEnabled(false);
    // Time is still 0 from the first hold(). This load also shows that the start scene does not
    // restore time without the component, so the restore after the last load is the component's
    // own work.
    ASSERT_TRUE(world.loadSceneNow("first"));
    EXPECT_EQ(world.time.timeScale, 0) << "a switched-off one does not listen";
    ads->setEnabled(true);
    hold();
    ASSERT_TRUE(world.loadSceneNow("first"));
    EXPECT_EQ(world.time.timeScale, 1);
    EXPECT_EQ(engine::AudioListener::volume(world), 1);
    EXPECT_FALSE(engine::AudioListener::paused(world));
}

} // namespace
