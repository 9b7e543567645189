// The escape ending on the real "EndScene": the stored "teddyInPlace" picks the ending, each
// closes in and returns to the menu.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_setup.h"
#include "days/endScene.h"
#include "engine/animation/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/preferences.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"
#include "engine/setup.h"
#include "tests/support/support.h"

namespace {

// Loads the real "EndScene" with chosen stored preferences and steps it frame by frame. The
// constructor registers the component types before the world loads anything, and hands over the
// preferences and services before the scene load, so the scene's start can read them. The tests
// then poll object states and the ending component's public flags, comparing the moments they
// change, the fog distance and the clip speed with expected numbers.
struct Ending {
    // Declared before the world, so it is destroyed after it: the world keeps a pointer to these
    // preferences.
    engine::Preferences prefs;
    std::unique_ptr<engine::World> world;

    explicit Ending(int teddyInPlace, int adsOn = 0) {
        engine::registerEngineComponents();
        app::registerGameComponents();
        // A negative value leaves the key out altogether, which is a different case from a stored
        // 0.
        if (teddyInPlace >= 0) prefs.setInt("teddyInPlace", teddyInPlace);
        prefs.setInt("ADSon", adsOn);
        world = std::make_unique<engine::World>(engine::WorldConfig{.seed = 4, .contentDir = HAGWEN_CONTENT_DIR});
        world->setPreferences(&prefs);
        engine::installServices(*world, {});
        EXPECT_TRUE(world->loadSceneNow("EndScene"));
    }
    engine::World& w() const { return *world; }
    // A path that isn't found counts as off. Only the object's own flag is read, not its parents'.
    bool on(const char* path) const { return w().findPath(path) && w().findPath(path)->activeSelf(); }
    days::startEndScene& ending() const { return *w().findComponent<days::startEndScene>(); }
};

TEST(EndScene, TheTeddyPicksTheEndingAndEachReturnsToTheMenu) {
    struct Case {
        int teddy; ///< stored "teddyInPlace"; -1: absent
        int adsOn;
        bool ghost;
    };
    // Just the stored 1 expects the ghost ending; absent, 0 and 2 all expect the other. ADSon
    // varies along the way and must not change the choice.
    for (const Case c : {Case{-1, 0, false}, Case{0, 1, false}, Case{1, 0, true}, Case{1, 5, true}, Case{2, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << "teddyInPlace " << c.teddy << ", ADSon " << c.adsOn);
        Ending e(c.teddy, c.adsOn);
        e.w().step(support::kFrame);
        EXPECT_EQ(e.on("Hagwen1"), !c.ghost);
        EXPECT_EQ(e.on("Cam1"), !c.ghost);
        EXPECT_EQ(e.on("Hagwen2"), c.ghost);
        EXPECT_EQ(e.on("Cam2"), c.ghost);
        days::startEndScene& s = e.ending();
        const double t0 = e.w().time.time;
        // -1 means not seen yet, so a time still below 0 at the end shows that the event never
        // happened in this ending.
        double fogAt = -1, clipAt = -1, soundAt = -1, ghostAt = -1;
        const bool left = support::stepFor(e.w(), 20, [&] {
            // This check has to come first: s and the paths below belong to "EndScene", which is
            // gone once the menu is active.
            if (e.w().activeSceneName() != "EndScene") return true;
            const double t = e.w().time.time - t0;
            if (fogAt < 0 && s.fog) fogAt = t;
            if (ghostAt < 0 && s.vorthaineFade) ghostAt = t;
            if (soundAt < 0 && e.on("EndSounds")) soundAt = t;
            auto* clips = e.w().findPath("Hagwen1")->getComponent<engine::ClipPlayer>();
            if (clipAt < 0 && clips->isPlaying("HagwenMoveCamera")) clipAt = t;
            return false;
        });
        ASSERT_TRUE(left);
        EXPECT_EQ(e.w().activeSceneName(), "Menu");
        EXPECT_EQ(e.w().time.timeScale, 1);
        // The opening fade at 1 takes 1 s; each ending then lasts about 12.67 s.
        EXPECT_NEAR(e.w().time.time - t0, 13.67, 0.25);
        if (!c.ghost) {
            EXPECT_NEAR(fogAt, 6, 0.1);
            EXPECT_NEAR(clipAt, 8, 0.1);
            EXPECT_NEAR(soundAt, 9, 0.1);
            EXPECT_LT(ghostAt, 0);
        } else {
            EXPECT_NEAR(fogAt, 6, 0.1);
            EXPECT_NEAR(ghostAt, 6, 0.1);
            EXPECT_LT(clipAt, 0);
            EXPECT_LT(soundAt, 0);
        }
    }
}

TEST(EndScene, TheFogClosesToZeroAndTheGhostFadesOnPastTransparent) {
    Ending e(1);
    // Just past the 6 s at which both the fog and the ghost's fade begin.
    support::stepFor(e.w(), 6.2);
    days::startEndScene& s = e.ending();
    ASSERT_TRUE(s.vorthaineFade);
    auto& ghost = *e.w().findPath("Hagwen2/Ghost")->getComponent<engine::MeshRenderer>();
    support::stepFor(e.w(), 7);
    ASSERT_EQ(e.w().activeSceneName(), "EndScene");
    EXPECT_LT(ghost.material().color.a, -1) << "0.8 falls 0.3 a second with no floor";
    // The bound is 70 - 58.5 = 11.5. Counting 6.5 s of closing instead of the full 7 leaves some
    // slack.
    EXPECT_LT(engine::renderSettings(e.w()).fogEndDistance, 70 - 9 * 6.5);

    // A fog end at or below 0 is put at 0 on the first frame and the fog flag cleared.
    engine::renderSettings(e.w()).fogEndDistance = -3;
    s.fog = true;
    e.w().step(support::kFrame);
    EXPECT_EQ(engine::renderSettings(e.w()).fogEndDistance, 0);
    EXPECT_FALSE(s.fog);
}

TEST(EndScene, TheBookCameraClipRunsAtHalfSpeed) {
    Ending e(0);
    e.w().step(support::kFrame);
    auto& clips = *e.w().findPath("BookCam")->getComponent<engine::ClipPlayer>();
    EXPECT_TRUE(clips.isPlaying("EndBookCamera"));
    EXPECT_FLOAT_EQ(clips.speed("EndBookCamera"), 0.5f);
}

} // namespace
