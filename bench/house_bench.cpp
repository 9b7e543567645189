// The headless frame of the game's own house: 600 simulated seconds at seed 1 with no input,
// every frame timed and its allocations counted (the core bench's scene is synthetic).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/game_setup.h"
#include "bench/allocations.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/setup.h"

namespace {

constexpr int kFrames = 600 * 60;
constexpr int kWarmup = 10 * 60; // first starts, first paths, caches filled

void BM_HouseFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Preferences prefs; // in memory
        engine::World world{engine::WorldConfig{1, {}}};
        engine::registerEngineComponents();
        app::registerGameComponents();
        world.setPreferences(&prefs);
        engine::installServices(world, {});
        if (!world.loadSceneNow("Scene")) {
            state.SkipWithError("the house did not load");
            return;
        }
        std::vector<double> micros;
        micros.reserve(kFrames);
        uint64_t allocations = 0, allocatingFrames = 0, worst = 0;
        for (int f = 0; f < kFrames; ++f) {
            const uint64_t before = bench::allocations();
            const auto t0 = std::chrono::steady_clock::now();
            world.step(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            const uint64_t made = bench::allocations() - before;
            if (f < kWarmup) continue;
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            allocations += made;
            allocatingFrames += made > 0;
            worst = std::max(worst, made);
        }
        std::sort(micros.begin(), micros.end());
        state.counters["objects"] = double(world.objectCount());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p95_us"] = micros[micros.size() * 95 / 100];
        state.counters["allocs/frame"] = double(allocations) / double(micros.size());
        state.counters["allocating_frames"] = double(allocatingFrames);
        state.counters["worst_allocs"] = double(worst);
    }
}
BENCHMARK(BM_HouseFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
