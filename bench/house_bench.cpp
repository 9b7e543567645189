// The headless frame of the game's own house: 600 simulated seconds at seed 1 with no input,
// every frame timed and its allocations counted (the core bench's scene is synthetic).
// With no input she catches the player in the end and the game leaves for the menu; the
// house is then loaded again. A day's end loads the house anew too; only frames in the house
// after the warm-up that follows each load count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/game_setup.h"
#include "bench/allocations.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/setup.h"

namespace {

/// Counts scene loads, so the frames after any load (the game's own day ends too) warm up again.
struct LoadCounter : engine::Service {
    int loads = 0;
    void sceneLoaded(engine::World&) override { ++loads; }
};

constexpr int kFrames = 600 * 60;
constexpr int kWarmup = 10 * 60; // first starts, first paths, caches filled (after each load)

void BM_HouseFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Preferences prefs; // in memory
        engine::World world{engine::WorldConfig{1, {}}};
        engine::registerEngineComponents();
        app::registerGameComponents();
        world.setPreferences(&prefs);
        engine::installServices(world, {});
        auto& counter = world.addService(std::make_unique<LoadCounter>());
        if (!world.loadSceneNow("Scene")) {
            state.SkipWithError("the house did not load");
            return;
        }
        std::vector<double> micros;
        micros.reserve(kFrames);
        uint64_t allocations = 0, allocatingFrames = 0, worst = 0, library = 0, libraryFrames = 0;
        int sinceLoad = 0;
        // HAGWEN_ALLOC_TRACE=1: the call stack of every allocation in a counted frame, on stderr.
        const bool trace = std::getenv("HAGWEN_ALLOC_TRACE") != nullptr;
        for (int f = 0; f < kFrames; ++f) {
            if (world.activeSceneName() != "Scene") { // a game over left the house
                if (!world.loadSceneNow("Scene")) break;
                sinceLoad = 0;
            }
            const int loadsBefore = counter.loads;
            bench::traceAllocations(trace && sinceLoad >= kWarmup);
            const uint64_t before = bench::allocations(), libBefore = bench::libraryAllocations();
            const auto t0 = std::chrono::steady_clock::now();
            world.step(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            bench::traceAllocations(false);
            const uint64_t made = bench::allocations() - before, libMade = bench::libraryAllocations() - libBefore;
            if (counter.loads != loadsBefore) sinceLoad = 0;
            const bool counted = counter.loads == loadsBefore && sinceLoad++ >= kWarmup && world.activeSceneName() == "Scene";
            if (trace && made > 0) std::fprintf(stderr, "==FRAME %d %s\n", f, counted ? "counted" : "not counted");
            if (!counted) continue;
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            allocations += made;
            allocatingFrames += made > 0;
            worst = std::max(worst, made);
            library += libMade;
            libraryFrames += libMade > 0;
        }
        if (micros.empty()) {
            state.SkipWithError("no frame in the house");
            return;
        }
        std::sort(micros.begin(), micros.end());
        state.counters["objects"] = double(world.objectCount());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p95_us"] = micros[micros.size() * 95 / 100];
        state.counters["allocs/frame"] = double(allocations) / double(micros.size());
        state.counters["allocating_frames"] = double(allocatingFrames);
        state.counters["worst_allocs"] = double(worst);
        state.counters["house_frames"] = double(micros.size());
        state.counters["scene_loads"] = double(counter.loads);
        // Recast/Detour's own mallocs in door-carve tile rebuilds (not operator new).
        state.counters["nav_lib_allocs/frame"] = double(library) / double(micros.size());
        state.counters["nav_lib_frames"] = double(libraryFrames);
        // The run is deterministic: its end state shows whether a change kept the game as it was.
        std::fprintf(stderr, "house state=%016llx after %d frames\n", (unsigned long long)world.stateHash(), kFrames);
    }
}
BENCHMARK(BM_HouseFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
