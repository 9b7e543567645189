// The enemy: her fixed step in the full house (the stages with the door and ground rays), and
// with her eye's sight test and her agent's navigation step beside it.
#include <benchmark/benchmark.h>

#include "app/game_setup.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/setup.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/EnemyEye.h"

namespace {

struct HouseWithHer {
    engine::Preferences prefs;
    engine::World world{engine::WorldConfig{1, {}}};
    enemy::EnemyAIHagwen* her = nullptr;
    enemy::EnemyEye* eye = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::NavigationWorld* nav = nullptr;

    HouseWithHer() {
        engine::registerEngineComponents();
        app::registerGameComponents();
        world.setPreferences(&prefs);
        engine::installServices(world, {});
        if (!world.loadSceneNow("Scene")) return;
        // a few seconds in, on her patrol; the player hides so she keeps patrolling
        for (int i = 0; i < 300; ++i) {
            if (auto* e = world.findComponent<enemy::EnemyAIHagwen>()) e->playerHiding = e->playerInHole = true;
            world.step(1.0f / 60.0f);
        }
        her = world.findComponent<enemy::EnemyAIHagwen>();
        if (!her) return;
        eye = her->hagwenEye ? her->hagwenEye->getComponent<enemy::EnemyEye>() : nullptr;
        agent = her->gameObject().getComponent<engine::NavMeshAgent>();
        nav = world.service<engine::NavigationWorld>();
        world.time.deltaTime = world.time.fixedDeltaTime;
    }
};

HouseWithHer& house() {
    static HouseWithHer h;
    return h;
}

void BM_EnemyFixedStep(benchmark::State& state) {
    HouseWithHer& h = house();
    if (!h.her) {
        state.SkipWithError("no enemy in the house");
        return;
    }
    for (auto _ : state) h.her->fixedUpdate();
}
BENCHMARK(BM_EnemyFixedStep);

void BM_EnemyFixedStepWithEyeAndAgent(benchmark::State& state) {
    HouseWithHer& h = house();
    if (!h.her || !h.eye || !h.agent || !h.nav) {
        state.SkipWithError("no enemy rig in the house");
        return;
    }
    for (auto _ : state) {
        h.her->fixedUpdate();
        h.eye->update();
        h.agent->navigationStep(*h.nav, h.world.time.fixedDeltaTime);
    }
}
BENCHMARK(BM_EnemyFixedStepWithEyeAndAgent);

} // namespace
