// A world with the screen layer (and optionally the touch controls), plus touch helpers.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/touch_controls.h"
#include "engine/screen/gui.h"
#include "engine/screen/screen.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"
#include "engine/setup.h"
#include "tests/support/support.h"

namespace test {

using support::kFrame;

/// Counts calls of its public operations, for bindings.
class Clicks : public engine::Component {
public:
    // Tests reset this between cases and read it directly, so one target can count the calls of
    // several bindings.
    int hits = 0;
    int misses = 0;
    void hit() { ++hits; }
    void miss() { ++misses; }
};

inline engine::Touch touch(int finger, engine::Vec2 position, engine::TouchPhase phase) {
    engine::Touch t;
    t.fingerId = finger;
    t.position = position;
    t.phase = phase;
    return t;
}

using ErrorLog = support::LogCapture;

struct ScreenWorld {
    engine::World world;
    engine::ScreenLayer* layer = nullptr;
    // Stays null unless the world was built with withInput set, so check that before using it.
    engine::InputService* input = nullptr;

    explicit ScreenWorld(bool withInput = false)
        : world(engine::WorldConfig{1, std::string(SCREEN_TEST_DATA)}) {
        engine::registerScreenComponents();
        engine::registerInputComponents();
        // The registry is reached through global() and not through the world, so each ScreenWorld
        // built repeats this registration. The names given here are the strings that bindings use;
        // misses is not registered and can be read from C++ only.
        engine::ComponentRegistry::global()
            .add<Clicks>("Clicks")
            .field("hits", &Clicks::hits)
            .op("hit", &Clicks::hit)
            .op("miss", &Clicks::miss);
        engine::EngineOptions options;
        if (withInput) {
            engine::installInput(world, options);
            input = world.service<engine::InputService>();
        }
        engine::installScreen(world, options);
        layer = world.service<engine::ScreenLayer>();
    }

    // The touches count for this one step: calling frame() with no arguments gives the world a
    // frame without a finger on the screen.
    void frame(std::vector<engine::Touch> touches = {}, std::map<std::string, float, std::less<>> axes = {}) {
        engine::InputFrame f;
        f.touches = std::move(touches);
        f.rawAxes = std::move(axes);
        world.step(kFrame, std::move(f));
    }
    /// One finger down at p in one frame and up at q in the next.
    void tap(engine::Vec2 p, engine::Vec2 q, int finger = 0) {
        // Press and release need separate steps, and the shared finger number is what ties them
        // together as one touch.
        frame({touch(finger, p, engine::TouchPhase::Began)});
        frame({touch(finger, q, engine::TouchPhase::Ended)});
    }
    void tap(engine::Vec2 p, int finger = 0) { tap(p, p, finger); }

    const engine::ScreenDrawList& list() const { return layer->drawList(); }

    // The object is made without a parent, so a test that needs a canvas above the element has to
    // build the pair by hand.
    template <class T> T& add(const std::string& name, engine::Vec3 position = {0, 0, 0}) {
        engine::GameObject& o = world.createObject(name);
        o.setPosition(position);
        return *o.addComponent<T>();
    }
};

} // namespace test
