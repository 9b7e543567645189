// Odd touches must never crash the game: fingers that end without beginning, pile up, leave the
// screen, carry absurd tap counts or arrive with no frame time at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/setup.h"
#include "frontend/inGameOptions.h"
#include "tests/support/support.h"

namespace {

using namespace engine;

InputFrame oddFrame(Random& r, int frame) {
    InputFrame in;
    const int fingers = r.rangeInt(0, 6);
    for (int f = 0; f < fingers; ++f) {
        Touch t;
        t.fingerId = r.rangeInt(-2, 12);
        // Mostly on screen, sometimes far off it or exactly on its edges.
        switch (r.rangeInt(0, 6)) {
        case 0: t.position = {-500.0f, 99999.0f}; break;
        case 1: t.position = {0, 0}; break;
        case 2: t.position = {1280, 720}; break;
        default: t.position = {r.rangeFloat(0, 1280), r.rangeFloat(0, 720)};
        }
        t.deltaPosition = {r.rangeFloat(-400, 400), r.rangeFloat(-400, 400)};
        t.phase = TouchPhase(r.rangeInt(0, 5));
        t.tapCount = r.rangeInt(0, 3) == 0 ? 1000 : r.rangeInt(1, 4);
        in.touches.push_back(t);
    }
    if (frame % 7 == 0) in.rawAxes["Vertical"] = r.rangeFloat(-3, 3);
    if (frame % 11 == 0) in.rawAxes["Horizontal"] = r.rangeFloat(-3, 3);
    if (frame % 13 == 0) in.rawAxes["Mouse X"] = r.rangeFloat(-50, 50);
    if (frame % 17 == 0) in.acceleration = {r.rangeFloat(-2, 2), r.rangeFloat(-2, 2), r.rangeFloat(-2, 2)};
    return in;
}

TEST(Monkey, OddTouchesInEverySceneNeverCrash) {
    engine::registerEngineComponents();
    app::registerGameComponents();
    for (const char* scene : {"first", "Menu", "Scene", "EndScene"}) {
        SCOPED_TRACE(scene);
        World world({11, {}});
        Preferences prefs; // in memory: the test never touches the player's files
        world.setPreferences(&prefs);
        installServices(world, EngineOptions{});
        ASSERT_TRUE(world.loadSceneNow(scene));
        // The monkey stays in the house for its whole run: the option panel's way back to the
        // menu counts as used (the return itself has its own tests).
        for (auto* back : world.findComponents<frontend::BackToMenu>(true)) back->buttonClicked = true;
        Random r(5);
        const int frames = std::string(scene) == "Scene" ? 60 * 40 : 60 * 5;
        for (int f = 0; f < frames; ++f) {
            // Now and then a frame of zero or a huge hitch.
            const float dt = f % 97 == 0 ? 0.0f : (f % 151 == 0 ? 2.5f : support::kFrame);
            world.step(dt, oddFrame(r, f));
        }
        if (std::string(scene) == "Scene") {
            // By path: a capture may have switched the rig off for the day change.
            GameObject* player = world.findPath("Player");
            ASSERT_NE(player, nullptr);
            const Vec3 p = player->position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    }
}

} // namespace
