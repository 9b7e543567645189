// The game scene's start on the real house at 60 frames a second: the stored options pick the
// difficulty objects, the item set, the fog and the far clip; the wake-up switches its objects
// at its steps, and the player and the enemy get control only at the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/names.h"
#include "days/startNewDay.h"
#include "engine/animation/clip_player.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/screen/screen_elements.h"
#include "engine/setup.h"
#include "enemy/EnemyAIHagwen.h"
#include "frontend/saveSensitivityData.h"
#include "player/FPSControllerNEW.h"
#include "tests/support/support.h"

namespace {

using engine::GameObject;

const char* kSets[5][5] = {{"OP1", "OP1_2", "OP1_5", "OP1_6", "OP1_7"},
                           {"OP2", "OP2_3", "OP2_4"},
                           {"OP3", "OP3_2", "OP3_3", "OP3_4", "OP3_5"},
                           {"OP4", "OP4_2", "OP4_3", "OP4_4", "OP4_5"},
                           {"OP5", "OP5_2", "OP5_3", "OP5_4"}};

/// The real "Scene" with stored preferences, loaded but not yet stepped.
struct Game {
    engine::Preferences prefs;
    std::unique_ptr<engine::World> world;
    days::startNewDay* day = nullptr;

    explicit Game(const std::map<std::string, int>& stored, uint64_t seed = 3) {
        engine::registerEngineComponents();
        app::registerGameComponents();
        frontend::saveSensitivityData::forget();
        for (const auto& [k, v] : stored) prefs.setInt(k, v);
        world = std::make_unique<engine::World>(engine::WorldConfig{seed, HAGWEN_CONTENT_DIR});
        world->setPreferences(&prefs);
        engine::installServices(*world, {});
        if (!world->loadSceneNow("Scene")) return;
        if (GameObject* gc = world->find(core::objects::GameController)) day = gc->getComponent<days::startNewDay>();
    }
    GameObject& at(const std::string& path) const {
        GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool on(const std::string& path) const { return at(path).activeInHierarchy(); }
    /// Which set's objects are on: 0 for none, -1 for a mix.
    int setOn() const {
        int found = 0;
        for (int s = 0; s < 5; ++s)
            for (const char* f : kSets[s]) {
                if (!f) continue;
                if (on(std::string("Items/Sets/") + f)) {
                    if (found && found != s + 1) return -1;
                    found = s + 1;
                } else if (found == s + 1) {
                    return -1; // a set half on
                }
            }
        return found;
    }
    enemy::EnemyAIHagwen* brain() const { return at("HagwenParent").getComponent<enemy::EnemyAIHagwen>(); }
};

// ----------------------------------------------------------------------------- the item sets

TEST(GameStart, ItemSetsRotateFromGameToGame) {
    // The first game draws a set, shows it and stores it; the next shows it again and stores the next.
    int drawn = 0;
    {
        Game g({});
        ASSERT_NE(g.day, nullptr);
        support::stepFrames(*g.world, 1);
        drawn = g.setOn();
        ASSERT_GE(drawn, 1);
        ASSERT_LE(drawn, 5);
        EXPECT_EQ(g.day->RandomNR, float(drawn));
        EXPECT_EQ(g.prefs.getInt("randomNR"), drawn);
    }
    struct Case {
        int stored, shown, next;
    };
    const Case cases[] = {{drawn, drawn, drawn % 5 + 1}, {1, 1, 2}, {4, 4, 5}, {5, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Game g({{"randomNR", c.stored}});
        support::stepFrames(*g.world, 1);
        EXPECT_EQ(g.setOn(), c.shown);
        EXPECT_EQ(g.prefs.getInt("randomNR"), c.next);
    }
    // A value the game never writes reads as none stored: a set is drawn and stored, so later
    // games still get their items.
    for (int bad : {6, -1, 99}) {
        SCOPED_TRACE("stored " + std::to_string(bad));
        Game g({{"randomNR", bad}});
        support::stepFrames(*g.world, 1);
        const int set = g.setOn();
        EXPECT_GE(set, 1);
        EXPECT_EQ(g.prefs.getInt("randomNR"), set);
    }
}

// ----------------------------------------------------------------------------- difficulty

TEST(GameStart, DifficultyChoosesTheCreakingFloorsAndThePainting) {
    struct Case {
        int diff;
        bool floors, extreme, painting;
    };
    for (const Case& c : {Case{0, true, false, true}, Case{1, false, false, true}, Case{2, true, false, false},
                          Case{3, false, true, false}}) {
        SCOPED_TRACE("DiffData " + std::to_string(c.diff));
        Game g({{"DiffData", c.diff}});
        support::stepFrames(*g.world, 1);
        EXPECT_EQ(g.on("CreakingFloors/KnarrandeGolv"), c.floors);
        EXPECT_EQ(g.on("CreakingFloors/KnarrandeGolvExtreme"), c.extreme);
        EXPECT_EQ(g.on("Tavla"), c.painting);
        int places = 0;
        for (int p = 1; p <= 3; ++p) places += g.on("Items/Sets/tavelBitPlace" + std::to_string(p));
        EXPECT_EQ(places, c.painting ? 1 : 0);
        if (c.painting) { EXPECT_TRUE(g.on("Items/Sets/tavelBitPlace" + std::to_string(int(g.day->RandomNRTavelbitar)))); }
    }
}

TEST(GameStart, FogAndFarClipFollowTheOptions) {
    struct Case {
        int diff, fogOnExtreme, fogOnOff;
        bool fog;
        float farClip;
    };
    std::vector<Case> cases;
    for (int diff = 0; diff < 4; ++diff)
        for (int ext = 0; ext < 2; ++ext)
            for (int opt = 0; opt < 2; ++opt) cases.push_back({diff, ext, opt, ext == 1 || opt == 1, opt == 1 ? 18.0f : 35.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE("DiffData " + std::to_string(c.diff) + " fogOnExtreme " + std::to_string(c.fogOnExtreme) +
                     " fogOnOff " + std::to_string(c.fogOnOff));
        Game g({{"DiffData", c.diff}, {"fogOnExtreme", c.fogOnExtreme}, {"fogOnOff", c.fogOnOff}});
        g.day->finishStart();
        EXPECT_EQ(engine::renderSettings(*g.world).fog, c.fog);
        EXPECT_FLOAT_EQ(g.at("Player/CameraShakeAnim/HeadBob/Main Camera").getComponent<engine::Camera>()->farClipPlane, c.farClip);
    }
}

TEST(GameStart, StoredSensitivityOr150) {
    for (auto [stored, want] : {std::pair{0, 150.0f}, std::pair{90, 90.0f}}) {
        Game g({{"slideData", stored}});
        support::stepFrames(*g.world, 1);
        EXPECT_FLOAT_EQ(frontend::saveSensitivityData::sliderValue(*g.world), want) << stored;
    }
}

// ----------------------------------------------------------------------------- the timeline

TEST(GameStart, TheWakeUpSwitchesItsObjectsAtItsStepsAndHandsOverLast) {
    Game g({{"DiffData", 2}, {"fogOnOff", 1}, {"musikOnOff", 0}, {"randomNR", 3}});
    ASSERT_NE(g.day, nullptr);
    // The scene's own starting state (the start's first step has run with the load).
    EXPECT_FALSE(g.on("Player"));
    EXPECT_FALSE(g.brain()->enabled());
    EXPECT_TRUE(g.on("PlayerInBed"));
    EXPECT_TRUE(g.on("GameController/BlackScreen"));
    EXPECT_FLOAT_EQ(g.day->blackScreen->color.a, 0.5f);
    EXPECT_TRUE(g.on("GameController/AllTexts"));

    struct Seen {
        int textsOn = -1, textIn = -1, textPeak = -1, bedClip = -1, textsOff = -1, music = -1, blackOff = -1,
            player = -1, stick = -1, crouch = -1, brain = -1, crosshair = -1;
    } at;
    float peak = 0, lastBlack = 0.5f;
    bool blackHitZero = false;
    int moved = -1;
    const engine::Vec3 start = g.at("Player").position();
    auto mark = [](int& when, bool now, int f) {
        if (now && when < 0) when = f;
    };
    for (int f = 1; f <= 60 * 30; ++f) {
        engine::InputFrame in;
        in.rawAxes["Vertical"] = 1; // pushing forward all along: nothing moves before the hand-over
        g.world->step(support::kFrame, in);
        const float text = g.day->day1->color.a;
        if (text > peak) {
            peak = text;
            at.textPeak = f;
        }
        mark(at.textsOn, g.on("GameController/AllTexts"), f);
        mark(at.textIn, text > 0, f);
        mark(at.bedClip, g.at("PlayerInBed").getComponent<engine::ClipPlayer>()->isPlaying("PlayerInBed"), f);
        mark(at.textsOff, at.textsOn > 0 && !g.on("GameController/AllTexts"), f);
        mark(at.music, g.on("Music/GameMusic"), f);
        if (g.on("GameController/BlackScreen")) {
            lastBlack = g.day->blackScreen->color.a;
            blackHitZero |= lastBlack == 0;
        }
        mark(at.blackOff, !g.on("GameController/BlackScreen"), f);
        mark(at.player, g.on("Player"), f);
        mark(at.stick, g.on("UI/JoystickParent"), f);
        mark(at.crouch, g.on("UI/CrouchButtonParent"), f);
        mark(at.brain, g.brain()->enabled(), f);
        mark(at.crosshair, g.on("UI/MittPrick"), f);
        if (moved < 0 && glm::distance(g.at("Player").position(), start) > 0.05f) moved = f;
        if (at.brain > 0 && f > at.brain + 60) break;
    }
    // The choices come with the load; the day-1 text fades in from 5 s at the scene's speed (0.5: 2 s),
    // holds 2 s and fades out at 1 (1 s); then the wake-up clip, the music and the black screen's
    // fade (0.5: 2 s); 6 s in bed; the stick fades in at 1 (1 s); the hand-over.
    EXPECT_EQ(g.setOn(), 3);
    EXPECT_EQ(at.textsOn, 1);
    EXPECT_NEAR(at.textIn, 5 * 60 + 2, 2);
    EXPECT_NEAR(at.textPeak, 9 * 60, 3) << "the fade-out starts at its start level after 2 s";
    EXPECT_FLOAT_EQ(peak, 1);
    EXPECT_NEAR(at.textsOff, 10 * 60, 3);
    EXPECT_EQ(at.bedClip, at.textsOff);
    EXPECT_EQ(at.music, at.textsOff);
    EXPECT_NEAR(at.blackOff, 12 * 60, 4);
    EXPECT_GT(lastBlack, 0.0f) << "the fade to 0 ends just above 0";
    EXPECT_LT(lastBlack, 0.01f);
    EXPECT_FALSE(blackHitZero);
    EXPECT_NEAR(at.player, 18 * 60, 5);
    EXPECT_EQ(at.stick, at.player);
    EXPECT_NEAR(at.brain, 19 * 60, 6);
    // Control, the buttons and the enemy's brain come together, last.
    EXPECT_EQ(at.crouch, at.brain);
    EXPECT_EQ(at.crosshair, at.brain);
    EXPECT_GT(at.brain, at.player);
    EXPECT_FALSE(g.on("PlayerInBed"));
    EXPECT_TRUE(g.day->startHandedOver());
    EXPECT_FLOAT_EQ(g.day->daysCounter, 1);
    EXPECT_FLOAT_EQ(g.day->joystickTexture->color.a, 0.5f);
    EXPECT_FLOAT_EQ(g.day->joystickRingTexture->color.a, 0.5f);
    EXPECT_FLOAT_EQ(g.day->fadeTextSpeed, 1);
    EXPECT_FLOAT_EQ(g.at("Player/CameraShakeAnim/HeadBob/Main Camera").getComponent<engine::Camera>()->farClipPlane, 18);
    ASSERT_GT(moved, 0) << "the player never walked";
    EXPECT_GE(moved, at.player) << "the rig moved while the player was in bed";
}

TEST(GameStart, MusicStaysOffWhenTurnedOff) {
    Game g({{"musikOnOff", 1}});
    g.day->finishStart();
    support::stepFrames(*g.world, 2);
    EXPECT_FALSE(g.on("Music/GameMusic"));
    EXPECT_TRUE(g.on("Player"));
    EXPECT_TRUE(g.brain()->enabled());
}

// A fade writes the level at t = 0 first and never the level for t >= 1, so a fade to 0
// leaves the last level just above 0.
TEST(GameStart, AFadeToZeroNeverWritesZero) {
    Game g({});
    g.day->finishStart();
    g.day->fadeBlackSpeed = 0.7f; // 60 / 0.7 frames: t never lands on 1 exactly
    std::vector<float> written;
    g.day->blackScreen->color.a = 0.3f;
    auto run = g.day->startSequence(g.day->Fade(0.5f, 0, 99), "test fade");
    written.push_back(g.day->blackScreen->color.a);
    for (int f = 0; f < 200 && run.running(); ++f) {
        g.world->step(support::kFrame);
        if (written.back() != g.day->blackScreen->color.a) written.push_back(g.day->blackScreen->color.a);
    }
    EXPECT_FALSE(run.running());
    ASSERT_GT(written.size(), 10u);
    EXPECT_FLOAT_EQ(written.front(), 0.5f) << "the start level is written at once";
    for (float a : written) EXPECT_GT(a, 0.0f);
    // the last t below 1 is 85 frames of 0.7/60
    EXPECT_NEAR(written.back(), 0.5f * (1 - 85 * 0.7f / 60), 1e-4f);
}

} // namespace
