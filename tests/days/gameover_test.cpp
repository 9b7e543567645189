// The two game-over sequences on the real house, started the way the new day starts them after
// the last day's capture, through to the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/names.h"
#include "core/prefs.h"
#include "days/playerDead.h"
#include "days/startNewDay.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_settings.h"
#include "engine/screen/screen_elements.h"
#include "frontend/adPacing.h"
#include "tests/enemy/house_fixture.h"
#include "tests/support/support.h"

namespace {

/// The house at the moment the new day finds the days run out, with "DiffGOsceneData" stored.
struct Game {
    enemytest::House house;
    days::playerDead* dead = nullptr;
    days::startNewDay* day = nullptr;

    explicit Game(int storedChoice) {
        EXPECT_TRUE(house.loaded);
        house.prefs.setInt("DiffGOsceneData", storedChoice);
        // The fog option on: the game start (already finished) sets fog by it.
        house.prefs.setInt("fogOnOff", 1);
        engine::renderSettings(w()).fog = true;
        engine::GameObject& gc = *house.world->find("GameController");
        dead = gc.getComponent<days::playerDead>();
        // The day hub comes with the day cycle's scene data; until then the test brings its own.
        day = gc.getComponent<days::startNewDay>();
        if (!day) day = gc.addComponent<days::startNewDay>();
        house.run(0.5);
    }
    engine::World& w() const { return *house.world; }

    /// What the new day does when the days run out (until it lands): pick the sequence by
    /// "DiffGOsceneData", flip the key, and start the sequence on startNewDay.
    bool startGameOver() {
        const bool guillotine = core::prefs::readInt(w(), core::prefs::DiffGOsceneData) == 1;
        core::prefs::writeInt(w(), core::prefs::DiffGOsceneData, guillotine ? 0 : 1);
        day->startSequence(guillotine ? dead->startEndScene2() : dead->startEndScene(), "gameOver");
        return guillotine;
    }
    bool inGame() const { return w().activeSceneName() == "Scene"; }
};

TEST(GameOver, EachGameOverRunsItsTimelineAndEndsInTheMenuAlternatingByTheStoredKey) {
    struct Case {
        int stored;
        bool guillotine;
        double textAt, menuAt; ///< seconds after the start: fixed waits plus the fades
    };
    // Enemy over the player: waits 22.3 s, fades 1 + 2/8 + 1/2 + 2 + 2/8 + 1/8 + 1/2 s.
    // Guillotine: waits 22 s, fades 1 + 1/20 + 1/2 s.
    for (const Case c : {Case{0, false, 19.425, 26.925}, Case{1, true, 16.05, 23.55}}) {
        SCOPED_TRACE(c.guillotine ? "guillotine" : "enemy over the player");
        Game g(c.stored);
        auto w = [&]() -> engine::World& { return g.w(); };
        auto& house = g.house;
        ASSERT_NE(g.dead, nullptr);
        w().createObject("HagwenRagdoll(Clone)");
        frontend::iterstitial::activeads = false;

        const double t0 = w().time.time;
        EXPECT_EQ(g.startGameOver(), c.guillotine);
        EXPECT_EQ(core::prefs::readInt(w(), core::prefs::DiffGOsceneData), c.guillotine ? 0 : 1);
        EXPECT_TRUE(c.guillotine ? g.dead->endSceneRunning2 : g.dead->endSceneRunning);
        EXPECT_FALSE(c.guillotine ? g.dead->endSceneRunning : g.dead->endSceneRunning2);
        EXPECT_TRUE(w().findPath("GameController/BloodscreenEnd")->activeSelf());
        w().step(support::kFrame);
        EXPECT_EQ(w().find("HagwenRagdoll(Clone)"), nullptr) << "the knocked-out body goes";

        engine::GameObject* text = w().findPath("GameController/GameOverText");
        double textAt = -1;
        std::map<std::string, double> seen;
        auto mark = [&](const std::string& what, bool now) {
            if (now && !seen.count(what)) seen[what] = w().time.time - t0;
        };
        const bool arrived = house.run(40, [&] {
            if (!g.inGame()) return true;
            if (textAt < 0 && text->activeSelf()) textAt = w().time.time - t0;
            if (!c.guillotine) {
                mark("player off", !w().findPath("Player")->activeSelf());
                mark("cam2", w().findPath("GameOver/Cam2")->activeSelf());
                mark("over", w().findPath("GameOver/HagwenOverPlayer")->activeSelf());
            } else {
                auto* blade = w().findPath("GameOver/EndScene2/Giljotin")->getComponent<engine::ClipPlayer>();
                mark("blade", blade->isPlaying("giljotinOn"));
            }
            return false;
        });
        ASSERT_TRUE(arrived) << "still in the game";
        const double menuAt = w().time.time - t0;
        EXPECT_EQ(w().activeSceneName(), "Menu");
        EXPECT_NEAR(textAt, c.textAt, 0.3);
        EXPECT_NEAR(menuAt, c.menuAt, 0.4);
        EXPECT_EQ(w().time.timeScale, 1);
        EXPECT_TRUE(frontend::iterstitial::activeads);
        if (!c.guillotine) {
            // Opening fade 1 s, 1 s, hit flash in and out at 8: the player goes at about 2.25 s.
            EXPECT_NEAR(seen["player off"], 2.25, 0.15);
            EXPECT_NEAR(seen["cam2"], 2.25 + 3.3 + 0.5 + 1, 0.2);
            EXPECT_NEAR(seen["over"], 7.05 + 2 + 2 + 0.25 + 4.1, 0.3);
        } else {
            EXPECT_NEAR(seen["blade"], 1 + 9 + 2.1, 0.15);
        }
    }
}

TEST(GameOver, TheEnemyOverThePlayerStagesHerAndSwitchesFogOffWhileTheGuillotineLeavesFog) {
    Game g(0);
    auto& house = g.house;
    auto w = [&]() -> engine::World& { return g.w(); };
    ASSERT_TRUE(engine::renderSettings(w()).fog);
    g.startGameOver();
    engine::GameObject& her = house.body();
    const engine::GameObject& endPos = *w().findPath("GameOver/HagwenEndPos");
    EXPECT_TRUE(her.activeSelf());
    EXPECT_LT(glm::length(her.position() - endPos.position()), 0.05f);
    EXPECT_TRUE(w().findPath("GameOver/Cam1")->activeSelf());
    EXPECT_FALSE(w().findPath("Music/GameMusic")->activeSelf());
    house.run(0.2);
    EXPECT_FALSE(engine::renderSettings(w()).fog) << "the end sound's object starts and switches fog off";
    int laughs = 0;
    for (const auto& r : house.audio().played()) laughs += r.clip == "hagwenLaugh1";
    EXPECT_EQ(laughs, 1);
    house.run(16);
    auto* clips = w().findPath("GameOver/HagwenOverPlayer")->getComponent<engine::ClipPlayer>();
    EXPECT_FLOAT_EQ(clips->speed("HagwenEnd"), 3);

    // The next game over is the guillotine, which leaves fog as it is.
    Game next(core::prefs::readInt(w(), core::prefs::DiffGOsceneData));
    ASSERT_TRUE(next.startGameOver());
    next.house.run(3);
    EXPECT_TRUE(engine::renderSettings(next.w()).fog);
    EXPECT_TRUE(next.w().findPath("GameOver/EndScene2")->activeSelf());
    EXPECT_FALSE(next.w().findPath("Ambience/Beds")->activeSelf());
    EXPECT_FALSE(next.house.body().activeSelf());
}

// The ending's views take over hearing. An ending starts after the last day's capture, with the
// player rig off and the in-bed view (and its listener) on: the view goes off, and each staging
// camera alone hears while it shows.
TEST(GameOver, EachEndingsCameraAloneHearsWhileItShows) {
    struct Case {
        int stored;
        std::vector<std::pair<std::string, double>> views; ///< camera, and a time it shows (s after the start)
    };
    for (const Case& c : {Case{0, {{"GameOver/Cam1", 0.5}, {"GameOver/Cam2", 8}}},
                          Case{1, {{"GameOver/EndScene2/Cam", 0.5}, {"GameOver/EndScene2/Cam", 12}}}}) {
        SCOPED_TRACE(c.stored);
        Game g(c.stored);
        engine::World& w = g.w();
        engine::GameObject* bed = w.findPath("PlayerInBed");
        ASSERT_NE(bed, nullptr);
        EXPECT_EQ(g.dead->playerInBed.get(), bed);
        w.findPath("Player")->setActive(false);
        bed->setActive(true);
        g.startGameOver();
        EXPECT_FALSE(bed->activeSelf());
        const double t0 = w.time.time;
        for (const auto& [camera, at] : c.views) {
            g.house.run(at - (w.time.time - t0));
            std::vector<std::string> hearing;
            for (auto* l : w.findComponents<engine::AudioListener>())
                if (l->isActiveAndEnabled()) hearing.push_back(l->gameObject().path());
            EXPECT_EQ(hearing, std::vector<std::string>{camera}) << at << " s in";
        }
    }
}

TEST(GameOver, OnlyTheFirstKeeperOfTheGameOverScenesSurvivesLoads) {
    Game g(0);
    engine::World& w = g.w();
    // Every game brings a keeper with the game scene; three games and the menus between them.
    for (int game = 0; game < 3; ++game) {
        ASSERT_TRUE(w.loadSceneNow("Menu"));
        ASSERT_TRUE(w.loadSceneNow("Scene"));
    }
    ASSERT_TRUE(w.loadSceneNow("Menu"));
    int keepers = 0;
    for (auto* k : w.findComponents<days::gameOverScenes>(true)) keepers += !k->gameObject().destroyed();
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(days::gameOverScenes::instance->gameObject().name(), "GameOverScenes");
}

} // namespace
