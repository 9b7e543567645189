// The menu's option screen on the real "Menu" scene, driven by touches through the input
// service, and the in-game sensitivity slider on a small panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/preferences.h"
#include "engine/screen/gui.h"
#include "engine/screen/screen.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"
#include "engine/services/browser.h"
#include "engine/setup.h"
#include "frontend/DURL.h"
#include "frontend/SensitivitySlider.h"
#include "frontend/dropDownOptions.h"
#include "frontend/optionToggles.h"
#include "frontend/rewardManager.h"
#include "frontend/saveSensitivityData.h"
#include "tests/support/support.h"

namespace prefs = core::prefs;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Paths are resolved by name in the loaded Menu scene, so renaming an object there makes at()
// throw for the path that no longer matches.
const std::string kOptions = "Canvas/OptionsMenu";
const std::string kFogToggle = kOptions + "/FogOriginal/FogToggle";
const std::string kLocksToggle = kOptions + "/LocksOriginal/LocksToggle";
const std::string kMusicToggle = kOptions + "/MusicToggle";
const std::string kDropdown = kOptions + "/DifficultyDropdown";
const std::string kLabels = kOptions + "/DifficultyLabels/";

// One finger's state in a single frame. A gesture is a run of these with the same finger id,
// passed to successive frames.
engine::Touch touch(int finger, Vec2 at, TouchPhase phase) {
    engine::Touch t;
    t.fingerId = finger;
    t.position = at;
    t.phase = phase;
    return t;
}

/// The Menu scene with its option screen open.
struct Menu : ::testing::Test {
    // The world is handed a pointer to this store, so the store is declared first and destroyed
    // last. It also survives scene reloads, which is how a test plays a later visit with the
    // earlier choices still stored.
    engine::Preferences store;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::registerEngineComponents();
        app::registerGameComponents();
        // The kept sensitivity is static and would carry over from an earlier test. Clearing it
        // makes the first read go to this test's store.
        frontend::saveSensitivityData::forget();
    }
    void TearDown() override { frontend::saveSensitivityData::forget(); }

    /// Loads the menu (again) and opens the option screen, so its components start.
    void open() {
        // The world is built on the first call only, so a test can fill the store beforehand.
        // Later calls reload the scene in the same world with the same store, and components have
        // to be looked up again after that.
        if (!world) {
            world = std::make_unique<engine::World>(engine::WorldConfig{.seed = 3, .contentDir = HAGWEN_CONTENT_DIR});
            world->setPreferences(&store);
            engine::installServices(*world, {});
        }
        ASSERT_TRUE(world->loadSceneNow(std::string(core::scenes::Menu)));
        at(kOptions).setActive(true);
        frame();
    }
    // Throws after recording the failure, because a reference cannot stand for a missing object.
    // gtest reports the exception as a failed test and goes on with the next one.
    engine::GameObject& at(const std::string& path) const {
        engine::GameObject* o = world->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T> T& on(const std::string& path) const {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    // Advances the world by one step with exactly these touches. Called without arguments, it is a
    // frame with no finger on the screen.
    void frame(std::vector<engine::Touch> touches = {}) {
        engine::InputFrame in;
        in.touches = std::move(touches);
        world->step(support::kFrame, std::move(in));
    }
    /// Fingers that land together in one frame and lift in the next.
    void tap(std::vector<Vec2> points) {
        std::vector<engine::Touch> down, up;
        for (size_t i = 0; i < points.size(); ++i) {
            // The index serves as finger id in both lists, so every Ended belongs to the Began at
            // the same point.
            down.push_back(touch(int(i), points[i], TouchPhase::Began));
            up.push_back(touch(int(i), points[i], TouchPhase::Ended));
        }
        frame(down);
        frame(up);
    }
    Vec2 centre(const std::string& path) const { return on<engine::ScreenTexture>(path).screenRect().center(); }
    void tapOn(const std::string& path) { tap({centre(path)}); }
    std::string face(const std::string& path) const { return on<engine::ScreenTexture>(path).texture; }
    /// Opens the dropdown and picks entry i, by touch.
    void choose(int i) {
        // Two separate taps are needed: the first unfolds the list, and the entry's rectangle is
        // asked for only once the list is open.
        auto& d = on<engine::UIDropdown>(kDropdown);
        tap({d.screenRect().center()});
        // A failed ASSERT leaves this helper alone, not the test. The second tap is then not sent
        // and the caller's own checks still run.
        ASSERT_TRUE(d.expanded());
        tap({d.optionRect(i).center()});
    }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    /// Which of the four difficulty labels show.
    std::string labels() const {
        // Joins the visible names in a fixed order, so a match with one name also proves that the
        // other three are hidden. Two visible labels would give "DiffNormalText DiffEasyText", and
        // none gives an empty string.
        std::string out;
        for (const char* l : {"DiffNormalText", "DiffEasyText", "DiffHardText", "DiffExtremeText"})
            if (shown(kLabels + l)) out += std::string(out.empty() ? "" : " ") + l;
        return out;
    }
    // Besides answering, this checks that the screen is consistent: both grey pictures appear
    // together, and each one replaces its live switch instead of showing beside it. A
    // half-switched screen fails here whatever the caller expected.
    bool greyed() const {
        const bool fog = shown(kOptions + "/FogGrayed"), locks = shown(kOptions + "/LocksGrayed");
        EXPECT_EQ(fog, locks);
        EXPECT_NE(fog, shown(kOptions + "/FogOriginal"));
        EXPECT_NE(locks, shown(kOptions + "/LocksOriginal"));
        return fog;
    }
    bool musicPlaying() const { return on<engine::AudioSource>("MenuMusic").isPlaying(); }
};

TEST_F(Menu, AFreshInstallShowsNormalWithEveryOptionOffAndTheMusicOn) {
    support::LogCapture errors;
    open();
    frame();
    // Entries and stored numbers are ordered differently. Entries 0 to 3 are extreme, hard, normal
    // and easy, while the stored values 0 to 3 are normal, easy, hard and extreme. Normal is
    // therefore entry 2 but stored value 0.
    EXPECT_EQ(on<engine::UIDropdown>(kDropdown).value(), 2);
    EXPECT_EQ(labels(), "DiffNormalText");
    EXPECT_FALSE(greyed());
    EXPECT_EQ(face(kFogToggle), "option_off");
    EXPECT_EQ(face(kLocksToggle), "option_off");
    EXPECT_EQ(face(kMusicToggle), "option_on");
    EXPECT_TRUE(musicPlaying());
    EXPECT_FLOAT_EQ(frontend::saveSensitivityData::sliderValue(*world), 150);
    // hasKey is asked instead of getInt, because a missing key and a stored 0 read the same
    // through getInt's default.
    for (std::string_view k : {prefs::DiffData, prefs::FogOnExtreme, prefs::FogOnOff, prefs::TwoLocksOnOff,
                               prefs::MusikOnOff, prefs::SlideData})
        EXPECT_FALSE(store.hasKey(k)) << k << ": looking stores nothing";
    // The one key that opening the screen does write; it counts visits and holds no choice of the
    // player.
    EXPECT_EQ(store.getInt(prefs::Isfirstplay), 1);
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(Menu, StoredDifficultyPicksTheEntryAndTheLabel) {
    struct Case {
        int stored; // -100: absent
        int index;
        const char* label;
        bool greyed;
    };
    // The absent key and a stored 0 are separate rows, since both have to end at normal. The rows
    // 9 and -1 lie on either side of the range 0 to 3.
    const Case cases[] = {
        {-100, 2, "DiffNormalText", false}, {0, 2, "DiffNormalText", false}, {1, 3, "DiffEasyText", false},
        {2, 1, "DiffHardText", false},      {3, 0, "DiffExtremeText", true},
        // A value the game never writes reads as normal.
        {9, 2, "DiffNormalText", false},    {-1, 2, "DiffNormalText", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the previous row's keys. Without it the FogOnExtreme set for the extreme row
        // would still be there for the row with 9, which expects nothing greyed.
        store.deleteAll();
        if (c.stored != -100) store.setInt(prefs::DiffData, c.stored);
        // Choosing extreme in the menu writes both keys, so a stored extreme is set up with both.
        if (c.stored == 3) store.setInt(prefs::FogOnExtreme, 1);
        // Reloading makes the dropdown start again and read the row's value; changing the store
        // alone would leave the open screen untested.
        open();
        frame();
        EXPECT_EQ(on<engine::UIDropdown>(kDropdown).value(), c.index);
        EXPECT_EQ(labels(), c.label);
        EXPECT_EQ(greyed(), c.greyed);
    }
}

TEST_F(Menu, ExtremeGreysBothOptionsAndAnyOtherChoiceRestoresThem) {
    struct Case {
        int index;
        int difficulty;
        const char* label;
    };
    // Entry index, then the number stored for it, then the label: entry 1 is hard and stores 2,
    // entry 3 is easy and stores 1.
    const Case cases[] = {{1, 2, "DiffHardText"}, {2, 0, "DiffNormalText"}, {3, 1, "DiffEasyText"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Every round goes back to extreme first, so each of the three other entries is tested as
        // a change from the greyed state.
        choose(0);
        EXPECT_EQ(store.getInt(prefs::DiffData), 3);
        EXPECT_EQ(store.getInt(prefs::FogOnExtreme), 1);
        EXPECT_TRUE(greyed());
        EXPECT_TRUE(on<frontend::dropDownOptions>(kDropdown).extremeModeOn);
        // The stored keys and the grey pictures are checked right after the choice, the labels one
        // frame later.
        frame();
        EXPECT_EQ(labels(), "DiffExtremeText");
        // The greyed switch is only a picture: a touch there changes nothing.
        tap({centre(kOptions + "/FogGrayed/FogToggle")});
        // Nothing in this test flips the live fog switch, so the key has to stay absent through
        // all three rounds. A tap that got through the picture would create it.
        EXPECT_FALSE(store.hasKey(prefs::FogOnOff));

        choose(c.index);
        EXPECT_EQ(store.getInt(prefs::DiffData), c.difficulty);
        EXPECT_EQ(store.getInt(prefs::FogOnExtreme), 0);
        EXPECT_FALSE(greyed());
        EXPECT_FALSE(on<frontend::dropDownOptions>(kDropdown).extremeModeOn);
        frame();
        EXPECT_EQ(labels(), c.label);
    }
}

// Each open() reloads the scene and starts the dropdown anew. The count goes from 1 to 2 and then
// stays, so 2 stands for any later visit.
TEST_F(Menu, FirstPlayCountsTheDropdownsStartsUpToTwo) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        open();
        seen.push_back(store.getInt(prefs::Isfirstplay));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(Menu, EachTouchThatLandsOnAToggleFlipsIt) {
    open();
    // The reference stays usable through the test because the scene is not loaded again.
    auto& fog = on<frontend::FogOnOff>(kFogToggle);
    tapOn(kFogToggle);
    EXPECT_TRUE(fog.fogOnOff);
    EXPECT_EQ(face(kFogToggle), "option_on");
    EXPECT_EQ(store.getInt(prefs::FogOnOff), 1);

    // Two fingers landing in one frame flip it twice: back where it was, stored again.
    store.deleteKey(prefs::FogOnOff);
    // The toggle counts landings, not frames: on goes to off and back to on. The key was deleted
    // just before, so finding 1 again proves that the flips wrote to the store.
    tap({centre(kFogToggle), centre(kFogToggle) + Vec2(10, 5)});
    EXPECT_TRUE(fog.fogOnOff);
    EXPECT_EQ(face(kFogToggle), "option_on");
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.getInt(prefs::FogOnOff, -1), 1);

    // A finger that lands elsewhere and slides over the toggle does nothing.
    const Vec2 off = centre(kFogToggle) + Vec2(0, 120);
    // The finger lands 120 pixels above the toggle's centre, and only later frames place it on the
    // toggle. The flip depends on where the touch began, so neither the move nor the lift counts.
    frame({touch(0, off, TouchPhase::Began)});
    frame({touch(0, centre(kFogToggle), TouchPhase::Moved)});
    frame({touch(0, centre(kFogToggle), TouchPhase::Ended)});
    EXPECT_TRUE(fog.fogOnOff);

    auto& locks = on<frontend::LocksOnOff>(kLocksToggle);
    tapOn(kLocksToggle);
    EXPECT_TRUE(locks.twoLocksOnOff);
    EXPECT_EQ(store.getInt(prefs::TwoLocksOnOff), 1);
    tapOn(kLocksToggle);
    EXPECT_FALSE(locks.twoLocksOnOff);
    EXPECT_EQ(face(kLocksToggle), "option_off");
    // Switching off stores a 0 and does not remove the key; with -1 as default a removed key would
    // fail here.
    EXPECT_EQ(store.getInt(prefs::TwoLocksOnOff, -1), 0);
    EXPECT_EQ(store.getInt(prefs::FogOnOff), 1) << "each toggle keeps to its own key";
}

TEST_F(Menu, TheMusicToggleStopsAndRestartsTheMenuMusicAndTheNextVisitRemembers) {
    open();
    ASSERT_TRUE(musicPlaying());
    tapOn(kMusicToggle);
    // This key runs the other way round from fog and locks: 1 means the music is off and 0 means
    // it is on.
    EXPECT_EQ(store.getInt(prefs::MusikOnOff), 1);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(face(kMusicToggle), "option_off");
    EXPECT_FALSE(on<frontend::stopMusik>("MenuMusic").musicOnOff);

    // The reload brings back the scene's own music source, so the silence checked next can come
    // only from the stored 1.
    open();
    EXPECT_FALSE(musicPlaying()) << "a later visit starts silent";
    EXPECT_EQ(face(kMusicToggle), "option_off");
    tapOn(kMusicToggle);
    EXPECT_EQ(store.getInt(prefs::MusikOnOff, -1), 0);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(face(kMusicToggle), "option_on");
}

TEST_F(Menu, TogglesLeaveAValueTheGameNeverStoresAsTheSceneHasIt) {
    // None of these is the 0 or 1 that the toggles write. Each picture stays as the scene has it,
    // off for fog and locks and on for music.
    store.setInt(prefs::FogOnOff, 7);
    store.setInt(prefs::TwoLocksOnOff, -2);
    store.setInt(prefs::MusikOnOff, 5);
    open();
    EXPECT_EQ(face(kFogToggle), "option_off");
    EXPECT_EQ(face(kLocksToggle), "option_off");
    EXPECT_EQ(face(kMusicToggle), "option_on");
    // Picture and sound differ here: 5 is not 0, so the source stays silent while the toggle still
    // shows on.
    EXPECT_FALSE(musicPlaying()) << "the music plays only on a stored 0";
    // Fog starts from the scene's off state, not from the 7, so a single tap turns it on and
    // stores 1.
    tapOn(kFogToggle);
    EXPECT_EQ(store.getInt(prefs::FogOnOff), 1) << "the next tap flips the scene's state";
}

TEST_F(Menu, TheOfferLinkOpensOnlyAConfiguredPlainLink) {
    open();
    auto& options = on<frontend::dropDownOptions>(kDropdown);
    auto* browser = world->service<engine::Browser>();
    ASSERT_NE(browser, nullptr);
    {
        support::LogCapture errors;
        options.CPALink();
        EXPECT_TRUE(errors.contains("DURL")) << "no configuration yet: logged";
    }
    auto* config = world->createObject("DURL").addComponent<frontend::DURL>();
    // CPALink finds the configuration through this static pointer, so the test points it at its
    // own object before calling again.
    frontend::DURL::instance = config;
    options.CPALink(); // nothing downloaded yet: an empty link opens nothing
    // The text is not a plain web address. It is refused, and the refusal logs exactly one line.
    config->cpaLink = "javascript:alert(1)";
    {
        support::LogCapture errors;
        options.CPALink();
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    config->cpaLink = "https://example.org/offer";
    options.CPALink();
    // The list holds everything the browser was asked to open during the test, so a single entry
    // also proves that the three earlier calls opened nothing.
    EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://example.org/offer"});

    // The static pointer has to be null again once the object is gone, otherwise a later CPALink
    // would use a destroyed DURL.
    world->destroy(config->gameObject());
    frame();
    EXPECT_EQ(frontend::DURL::instance, nullptr);
}

// ---------------------------------------------------------------- the in-game slider
/// A panel with the game's slider and a rewardManager whose video button it hides.
struct Slider : ::testing::Test {
    // Declared before the world for the same reason as in the menu fixture: the world keeps a
    // pointer to it.
    engine::Preferences store;
    engine::World world{engine::WorldConfig{.seed = 1, .contentDir = HAGWEN_CONTENT_DIR}};
    engine::GameObject* panel = nullptr;
    engine::GameObject* videoButton = nullptr;
    frontend::SensitivitySlider* slider = nullptr;

    void SetUp() override {
        engine::registerEngineComponents();
        app::registerGameComponents();
        frontend::saveSensitivityData::forget();
        world.setPreferences(&store);
        engine::installServices(world, {});
        videoButton = &world.createObject("VideoButton");
        auto* rewards = world.createObject("RewardManager").addComponent<frontend::rewardManager>();
        rewards->VideoButton.reset(videoButton);
        // Set by hand, and therefore cleared by hand in TearDown, since the static pointer would
        // outlast the world that holds the component.
        frontend::rewardManager::Instance = rewards;
        panel = &world.createObject("OptionMenu");
        // The panel is switched off before the slider is added, so the slider does not start until
        // openPanel(). A test can still change the store or the manager before that.
        panel->setActive(false);
        slider = world.createObject("SensitivitySlider", panel).addComponent<frontend::SensitivitySlider>();
    }
    void TearDown() override {
        frontend::saveSensitivityData::forget();
        frontend::rewardManager::Instance = nullptr;
    }
    void frame(std::vector<engine::Touch> touches = {}) {
        engine::InputFrame in;
        in.touches = std::move(touches);
        world.step(support::kFrame, std::move(in));
    }
    void openPanel() {
        // The frame after the activation lets the slider start and run its first pass, which sets
        // the thumb width that the drag test relies on.
        panel->setActive(true);
        frame();
    }
};

TEST_F(Slider, StartsFromTheStoredValueOrStores150) {
    openPanel();
    EXPECT_FLOAT_EQ(slider->hSliderValue, 150);
    // Unlike the option screen, which only reads the default, opening the slider writes 150 to the
    // store.
    EXPECT_EQ(store.getInt(prefs::SlideData), 150);

    engine::World other{engine::WorldConfig{.seed = 1, .contentDir = HAGWEN_CONTENT_DIR}};
    engine::Preferences kept;
    // forget() is not called between the two worlds, so the 320 read below must come from the
    // second store and not from what the first slider left behind.
    kept.setInt(prefs::SlideData, 320);
    other.setPreferences(&kept);
    engine::installServices(other, {});
    auto* s = other.createObject("S").addComponent<frontend::SensitivitySlider>();
    other.step(support::kFrame);
    EXPECT_FLOAT_EQ(s->hSliderValue, 320);
    EXPECT_EQ(kept.getInt(prefs::SlideData), 320);
}

TEST_F(Slider, TheLookAndTheStoreFollowTheSliderAboveTen) {
    openPanel();
    // The value is set directly, without a finger, and the next frame passes it on. The look keeps
    // 150.9 while the store holds whole numbers and drops the fraction.
    slider->hSliderValue = 150.9f;
    frame();
    EXPECT_FLOAT_EQ(frontend::saveSensitivityData::kept(), 150.9f);
    EXPECT_EQ(store.getInt(prefs::SlideData), 150);
    // 10 is ignored by the store; the slider itself never goes below it.
    slider->hSliderValue = 10.0f;
    frame();
    // The limit is strict: exactly 10 changes neither the kept value nor the stored one, so both
    // still show the earlier 150.9 and 150.
    EXPECT_FLOAT_EQ(frontend::saveSensitivityData::kept(), 150.9f);
    EXPECT_EQ(store.getInt(prefs::SlideData), 150);
}

TEST_F(Slider, AFingerDragsItAcrossTenTo600) {
    openPanel();
    // x from 0.69 of half the width, y at half the height: on 1280x720 the track spans
    // x 441.6..830.3 and, counted from the bottom, y 323..360.
    const float y = 720 - 360 - 0.10240964f * 360 * 0.5f;
    EXPECT_FLOAT_EQ(slider->style1.fixedWidth, 0.06f * 640) << "the thumb width set on the first pass";
    // The drag has to begin on the track; 500 lies between 441.6 and 830.3. After that the finger
    // may leave it and still hold the slider.
    frame({touch(0, {500, y}, TouchPhase::Began)});
    // 900 is past the right end and gives the maximum, and 100 further down is before the left end
    // and gives the minimum. The value is clamped, not extrapolated.
    frame({touch(0, {900, y}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(slider->hSliderValue, 600);
    frame({touch(0, {100, y}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(slider->hSliderValue, 10);
    frame({touch(0, {636, y}, TouchPhase::Ended)});
    // Gives the value from the lifted finger one more frame to reach the store before it is
    // compared.
    frame();
    // The thumb's centre travels the track less one thumb width: 388.7 - 38.4 = 350.3 pixels,
    // starting 19.2 in from the left. At 636 that is 175.2 / 350.3, or about half, so the value is
    // about 10 + 295 = 305.
    EXPECT_NEAR(slider->hSliderValue, 10 + 590 * (636 - 441.6f - 19.2f) / (388.7f - 38.4f), 1.0f);
    EXPECT_EQ(store.getInt(prefs::SlideData), int(slider->hSliderValue));
    EXPECT_FLOAT_EQ(frontend::saveSensitivityData::sliderValue(world), slider->hSliderValue);
}

TEST_F(Slider, OpenHidesTheVideoButtonAndClosedShowsIt) {
    openPanel();
    EXPECT_FALSE(videoButton->activeSelf());
    // No frame follows, so closing the panel must bring the button back at once and not in a later
    // update.
    panel->setActive(false);
    EXPECT_TRUE(videoButton->activeSelf());

    // Without a rewardManager the panel still opens and closes; the miss is logged.
    frontend::rewardManager::Instance = nullptr;
    support::LogCapture errors;
    openPanel();
    panel->setActive(false);
    EXPECT_TRUE(errors.contains("rewardManager"));
    // With no manager to go through, opening could not hide the button, so it is still as the
    // previous close left it.
    EXPECT_TRUE(videoButton->activeSelf());
}

} // namespace
