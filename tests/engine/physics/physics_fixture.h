// Small worlds built in code for the physics tests.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/setup.h"
#include "tests/support/support.h"

namespace test {

using support::kFrame;

// Declared early because record needs it; the bodies that use it come after the full class.
class Recorder;

// GoogleTest builds a new fixture for each test, so the world, its physics and the log start
// afresh every time.
struct PhysicsFixture : ::testing::Test {
    engine::World world;
    // Set by the constructor to the physics installed on `world`, so it is ready before a test
    // body runs.
    engine::PhysicsWorld* physics = nullptr;
    std::vector<std::string> log;

    PhysicsFixture();

    /// Adds a Recorder writing into `log`.
    void record(engine::GameObject& o);

    /// A static box of `size` centred at `position`, turned by Euler degrees.
    engine::BoxCollider& box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                             engine::Vec3 euler = engine::Vec3(0)) {
        engine::GameObject& o = world.createObject(name);
        o.setPosition(position);
        o.setEulerAngles(euler);
        auto* b = o.addComponent<engine::BoxCollider>();
        b->size = size;
        return *b;
    }
    /// The ground: its top face at y = 0.
    engine::BoxCollider& floor() { return box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

    // The same static box as above, but turned into a volume: with no Rigidbody added it counts as
    // static until a test gives it one.
    engine::BoxCollider& trigger(const std::string& name, engine::Vec3 position, engine::Vec3 size) {
        auto& b = box(name, position, size);
        b.isTrigger = true;
        return b;
    }

    /// A dynamic box body.
    engine::Rigidbody& body(const std::string& name, engine::Vec3 position, engine::Vec3 size = engine::Vec3(1), float mass = 1) {
        // The body goes on the same object as the box, so log lines carry the one name for both.
        auto& b = box(name, position, size);
        auto* rb = b.gameObject().addComponent<engine::Rigidbody>();
        rb->mass = mass;
        return *rb;
    }

    /// A player-sized controller whose feet stand at `feet`.
    engine::CharacterController& controller(engine::Vec3 feet, float height = 2, float radius = 0.5f) {
        // The fixed name is what log lines show, as in "Player.hit:Wall".
        engine::GameObject& o = world.createObject("Player");
        // The object's position is the capsule's centre. Feet at 0 with a height of 2 give y =
        // 1.01, the last 0.01 keeping it just clear of the floor.
        o.setPosition(feet + engine::Vec3(0, height * 0.5f + 0.01f, 0));
        auto* c = o.addComponent<engine::CharacterController>();
        c->height = height;
        c->radius = radius;
        return *c;
    }

    void steps(int frames) { support::stepFrames(world, frames); }
};

/// Writes the trigger and controller calls its object gets, as "<object>.<call>:<other object>".
class Recorder : public engine::Component {
public:
    // Null until PhysicsFixture::record sets it; calls that arrive before that are dropped.
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(engine::Collider& c) override { add("enter", c); }
    void onTriggerStay(engine::Collider& c) override { add("stay", c); }
    void onTriggerExit(engine::Collider& c) override { add("exit", c); }
    void onControllerHit(const engine::ControllerHit& h) override {
        if (log) log->push_back(gameObject().name() + ".hit:" + h.gameObject->name());
    }

private:
    void add(const char* what, engine::Collider& c) {
        if (log) log->push_back(gameObject().name() + "." + what + ":" + c.gameObject().name());
    }
};

// This runs again for every test while the component registry is global, so registering the same
// class twice must be harmless.
inline PhysicsFixture::PhysicsFixture() {
    engine::registerPhysicsComponents();
    engine::ComponentRegistry::global().add<Recorder>("Recorder");
    physics = &engine::installPhysics(world, engine::EngineOptions{});
}

// Each call adds one more Recorder, so recording an object twice would double its lines and upset
// the counts.
inline void PhysicsFixture::record(engine::GameObject& o) { o.addComponent<Recorder>()->log = &log; }

// Compares whole lines, so "Zone.enter:Cube" does not match a longer name that begins the same
// way.
inline int count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
}

} // namespace test
