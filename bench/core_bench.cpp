// Frame cost of the engine core: 1,000 objects with 3 components each and 200 live sequences.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "engine/core/engine.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float speed = 30; ///< degrees per second
    void update() override {
        // Scaled by the frame time: 30 degrees per second at 1/60 s turns the object 0.5 degrees a
        // step.
        gameObject().setLocalRotation(gameObject().localRotation() *
                                      glm::angleAxis(glm::radians(speed * world().time.deltaTime), kUp));
    }
};
class Counter : public Component {
public:
    int frames = 0;
    void update() override { ++frames; }
    void fixedUpdate() override { ++frames; }
};
class Ticker : public Component {
public:
    int ticks = 0;
    // Never finishes, so each started sequence stays live for the whole benchmark.
    Sequence tick(float every) {
        for (;;) {
            co_await wait(every);
            ++ticks;
        }
    }
};

void registerBenchComponents() {
    auto& r = ComponentRegistry::global();
    r.add<Spinner>("BenchSpinner").field("speed", &Spinner::speed);
    r.add<Counter>("BenchCounter").field("frames", &Counter::frames);
    r.add<Ticker>("BenchTicker").field("ticks", &Ticker::ticks);
}

struct SyntheticScene {
    World world{WorldConfig{1, {}}};
    SyntheticScene() {
        registerBenchComponents();
        for (int i = 0; i < 1000; ++i) {
            GameObject& o = world.createObject("object" + std::to_string(i));
            // A grid 40 wide and 25 deep: object 999 stands at x = 39, z = 24.
            o.setPosition({float(i % 40), 0, float(i / 40)});
            o.addComponent<Spinner>();
            o.addComponent<Counter>();
            auto* t = o.addComponent<Ticker>();
            // Every fifth object starts one, which makes 200. The waits run from 0.05 to 0.11 s,
            // so they do not all wake in the same frame; object 10 waits 0.08 s.
            if (i % 5 == 0) t->startSequence(t->tick(0.05f + 0.01f * float(i % 7)), "tick");
        }
        // Two simulated seconds, far longer than the longest wait, so the measured frames leave
        // out the start-up work.
        for (int i = 0; i < 120; ++i) world.step(1.0f / 60.0f); // past every first start
    }
};

void BM_CoreFrame(benchmark::State& state) {
    SyntheticScene scene;
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // Read right around the step, so allocations made by the benchmark loop itself stay out of
        // the figure.
        const uint64_t before = bench::allocations();
        scene.world.step(1.0f / 60.0f);
        allocations += bench::allocations() - before;
        ++frames;
    }
    state.counters["objects"] = double(scene.world.objectCount());
    state.counters["sequences"] = double(scene.world.scheduler().liveCount());
    state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    SyntheticScene scene;
    int i = 0;
    for (auto _ : state) {
        // Building the name string is part of the measured time; the index wraps after object999,
        // so every lookup names an object that was created.
        benchmark::DoNotOptimize(scene.world.find("object" + std::to_string(i++ % 1000)));
    }
}
BENCHMARK(BM_FindByName);

} // namespace

BENCHMARK_MAIN();
