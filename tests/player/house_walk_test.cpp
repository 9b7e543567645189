// Walks in the real house: on the bedroom floor the steps sound of wood, out on the gravel
// paths of the grounds they sound of gravel, and back inside of wood again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_setup.h"
#include "core/names.h"
#include "fixture.h"
#include "tests/support/game_start.h"

namespace {

int countPrefix(const std::vector<std::string>& played, const std::string& prefix) {
    return int(std::count_if(played.begin(), played.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

TEST(HouseWalk, StepsChangeFromFloorToGravelAndBack) {
    test::GameWorld game(HAGWEN_CONTENT_DIR, 3);
    app::registerGameComponents();
    ASSERT_TRUE(game.w().loadSceneNow(core::scenes::Game));
    ASSERT_TRUE(support::finishGameStart(game.w()));
    engine::World& w = game.w();
    if (engine::GameObject* enemy = w.find(core::objects::HagwenParent)) enemy->setActive(false);
    game.frames(30);
    engine::GameObject& player = game.at("Player");
    const engine::Vec3 inside = player.position();

    auto walkAt = [&](engine::Vec3 at) {
        player.setPosition(at);
        game.frames(30); // settle
        game.clearPlayed();
        game.hold(150, {{"Vertical", 1.0f}});
        return game.played();
    };
    const auto floor1 = walkAt(inside);
    EXPECT_GE(countPrefix(floor1, "footstep_wood"), 2);
    EXPECT_EQ(countPrefix(floor1, "footstep_gravel"), 0);

    const engine::Vec3 path = game.at("Grounds/Gravel/FrontYard").position();
    const auto gravel = walkAt({path.x, path.y + 1.4f, path.z});
    EXPECT_GE(countPrefix(gravel, "footstep_gravel"), 2);
    EXPECT_EQ(countPrefix(gravel, "footstep_wood"), 0);

    const auto floor2 = walkAt(inside);
    EXPECT_GE(countPrefix(floor2, "footstep_wood"), 2);
    EXPECT_EQ(countPrefix(floor2, "footstep_gravel"), 0);
}

} // namespace
