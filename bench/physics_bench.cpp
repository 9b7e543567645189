// Physics: one fixed step of a synthetic house, and casts through it.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/setup.h"

using namespace engine;

namespace {

// Three storeys of 8 x 8 rooms of 4 m: a floor slab and two walls per room, furniture to make
// 2,000 static boxes, 40 trigger volumes, 20 loose crates and a player walking the ground floor.
struct House {
    World world;
    PhysicsWorld* physics;
    CharacterController* player = nullptr;
    std::vector<Rigidbody*> crates;
    int statics = 0;

    House() {
        registerPhysicsComponents();
        physics = &installPhysics(world, EngineOptions{});
        auto add = [this](Vec3 at, Vec3 size, bool trigger = false) {
            GameObject& o = world.createObject("Box");
            o.setPosition(at);
            auto* b = o.addComponent<BoxCollider>();
            b->size = size;
            b->isTrigger = trigger;
            if (!trigger) ++statics;
            return &o;
        };
        const float room = 4, storey = 3;
        for (int f = 0; f < 3 && statics < 2000; ++f)
            for (int i = 0; i < 8; ++i)
                for (int k = 0; k < 8; ++k) {
                    const Vec3 base(float(i) * room, float(f) * storey, float(k) * room);
                    add(base + Vec3(0, -0.1f, 0), {room, 0.2f, room});
                    // Walls with a 1.6 m doorway on the +x side.
                    add(base + Vec3(room * 0.5f, 1.5f, -1.4f), {0.15f, 3, 1.2f});
                    add(base + Vec3(room * 0.5f, 1.5f, 1.4f), {0.15f, 3, 1.2f});
                    add(base + Vec3(0, 1.5f, room * 0.5f), {room, 3, 0.15f});
                    for (int n = 0; n < 6 && statics < 2000; ++n)
                        add(base + Vec3(-1.5f + 0.6f * float(n), 0.4f, -1.6f + 0.2f * float(n % 2)), {0.5f, 0.8f, 0.4f});
                }
        while (statics < 2000) add({-10.0f - float(statics % 50), 0.5f, float(statics / 50)}, Vec3(1));
        for (int t = 0; t < 40; ++t) add({float(t % 8) * room, 1, float(t / 8) * room}, {1.5f, 2, 1.5f}, true);
        for (int c = 0; c < 20; ++c) {
            GameObject& o = world.createObject("Crate");
            o.setPosition({float(c % 8) * room + 0.5f, 1.5f + 0.7f * float(c / 8), float(c / 4) * room + 0.5f});
            o.addComponent<BoxCollider>()->size = Vec3(0.5f);
            crates.push_back(o.addComponent<Rigidbody>());
        }
        GameObject& p = world.createObject("Player");
        p.setPosition({0.5f, 1.05f, 0.5f});
        player = p.addComponent<CharacterController>();
        world.step(0.02f);
    }

    int frame = 0;
    void step() {
        // Walk a square through doorways and into walls; kick the crates now and then.
        const int leg = (frame / 150) % 4;
        const Vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
        player->move((dirs[leg] * 4.0f + Vec3(0, -9.81f, 0)) * 0.02f);
        if (frame % 100 == 0)
            for (size_t i = 0; i < crates.size(); ++i)
                crates[i]->addForce({float(i % 3) - 1, 3, float(i % 2) - 0.5f}, ForceMode::VelocityChange);
        physics->fixedStep(world, 0.02f);
        ++frame;
    }
};

void BM_PhysicsHouseFixedStep(benchmark::State& state) {
    House house;
    for (int i = 0; i < 200; ++i) house.step(); // past the first fall
    for (auto _ : state) house.step();
    state.counters["statics"] = double(house.statics);
}
BENCHMARK(BM_PhysicsHouseFixedStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsHouseRaycast(benchmark::State& state) {
    House house;
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        const Vec3 from(float(i % 32), 1.6f, float((i / 32) % 32));
        benchmark::DoNotOptimize(house.physics->raycast(from, {0.7f, -0.1f, 0.7f}, hit, 20));
        ++i;
    }
}
BENCHMARK(BM_PhysicsHouseRaycast);

} // namespace
