// An input log walks the game scene: across the first bedroom, takes the hammer, swaps it for
// the vase and drops the vase. The replay checks the held flags and in-hand models as it goes,
// and where the put-back copies come to rest.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_setup.h"
#include "core/names.h"
#include "fixture.h"
#include "player/pickUp.h"
#include "tests/support/game_start.h"

namespace {

const std::string kHand = "Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/";

engine::GameObject* copyOf(engine::World& w, const std::string& templ) {
    for (engine::GameObject* o : w.allObjects())
        if (o->name() == templ + "(Clone)" && !o->destroyed()) return o;
    return nullptr;
}

TEST(Walk, TakeSwapAndDropInTheGameScene) {
    engine::InputLog log;
    std::string err;
    ASSERT_TRUE(log.load(std::string(HAGWEN_TEST_DATA) + "/../player/data/walk_take_swap_drop.jsonl", err)) << err;
    test::GameWorld game(HAGWEN_CONTENT_DIR, 7);
    app::registerGameComponents(); // the whole game's classes: the house holds them all
    ASSERT_TRUE(game.w().loadSceneNow(core::scenes::Game));
    ASSERT_TRUE(support::finishGameStart(game.w()));
    engine::World& w = game.w();
    // This road is the player's alone: the enemy stays out of it.
    if (engine::GameObject* enemy = w.find(core::objects::HagwenParent)) enemy->setActive(false);
    auto* hub = w.findPath("Player")->getComponent<player::pickUp>();
    ASSERT_NE(hub, nullptr);

    int tookHammer = -1, tookVase = -1, dropped = -1;
    engine::Vec3 swapAt{0}, dropAt{0};
    const int64_t last = log.frames.rbegin()->first;
    for (int64_t f = 1; f <= last; ++f) {
        auto it = log.frames.find(f);
        w.step(support::kFrame, it == log.frames.end() ? engine::InputFrame{} : it->second);
        EXPECT_LE(int(hub->haveHammare) + int(hub->havevas), 1) << "frame " << f;
        if (tookHammer < 0 && hub->haveHammare) {
            tookHammer = int(f);
            EXPECT_TRUE(game.at(kHand + "hammare").activeSelf());
            EXPECT_TRUE(game.at("UI/DropButtonHolder/DropButton").activeSelf());
        }
        if (tookVase < 0 && hub->havevas) {
            tookVase = int(f);
            EXPECT_FALSE(hub->haveHammare);
            EXPECT_TRUE(game.at(kHand + "vas").activeSelf());
            EXPECT_FALSE(game.at(kHand + "hammare").activeSelf());
            swapAt = game.at("Player/DropPoint").position();
        }
        if (tookVase > 0 && dropped < 0 && !hub->havevas) {
            dropped = int(f);
            EXPECT_FALSE(game.at(kHand + "vas").activeSelf());
            EXPECT_FALSE(game.at("UI/DropButtonHolder/DropButton").activeSelf());
            dropAt = game.at("Player/DropPoint").position();
        }
    }
    ASSERT_GT(tookHammer, 0) << "the hammer was never taken";
    ASSERT_GT(tookVase, tookHammer) << "the vase was never taken";
    ASSERT_GT(dropped, tookVase) << "the vase was never dropped";
    EXPECT_EQ(hub->heldItem(), "");
    // Taken from the desk of the set the start switched on (the first game stores its own set).
    const std::string set = "Items/Sets/OP" + std::to_string(game.prefs.getInt(core::prefs::RandomNR));
    ASSERT_TRUE(w.findPath(set) && w.findPath(set)->activeSelf()) << set << " is not the set that was switched on";
    EXPECT_EQ(w.findPath(set + "/Hammare"), nullptr);
    EXPECT_EQ(w.findPath(set + "/Vas"), nullptr);

    // The copies lie on the bedroom floor under the drop points they were made at.
    for (auto [templ, at] : {std::pair{"Hammare", swapAt}, std::pair{"Vas", dropAt}}) {
        engine::GameObject* copy = copyOf(w, templ);
        ASSERT_NE(copy, nullptr) << templ;
        EXPECT_NEAR(copy->position().x, at.x, 0.4f) << templ;
        EXPECT_NEAR(copy->position().z, at.z, 0.4f) << templ;
        EXPECT_GT(copy->position().y, 0.0f) << templ;
        EXPECT_LT(copy->position().y, 0.3f) << templ << " at rest on the floor";
    }
    // The walk sounded on the bedroom floor.
    const auto played = game.played();
    EXPECT_GE(std::count_if(played.begin(), played.end(),
                            [](const std::string& c) { return c.rfind("footstep_wood", 0) == 0; }),
              2);
}

} // namespace
