// A headless world with every service and game component, a preference store in memory, and
// touches by hand: what the front end's scenario tests drive.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/core/preferences.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"
#include "engine/services/ads.h"
#include "engine/services/browser.h"
#include "engine/services/download.h"
#include "engine/services/platform.h"
#include "engine/setup.h"
#include "frontend/services.h"
#include "tests/support/support.h"

namespace frontend_test {

using engine::TouchPhase;
using engine::Vec2;

inline engine::Touch touch(int finger, Vec2 at, TouchPhase phase) {
    engine::Touch t;
    t.fingerId = finger;
    t.position = at;
    t.phase = phase;
    return t;
}

struct Game : ::testing::Test {
    engine::Preferences store;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::registerEngineComponents();
        app::registerGameComponents();
        frontend::resetClassWideState();
        fresh();
    }
    void TearDown() override {
        world.reset();
        frontend::resetClassWideState();
    }
    /// A new launch: a new world (the store stays, as on a device).
    void fresh() {
        world.reset();
        frontend::resetClassWideState();
        world = std::make_unique<engine::World>(engine::WorldConfig{.seed = 5, .contentDir = HAGWEN_CONTENT_DIR});
        world->setPreferences(&store);
        engine::installServices(*world, {});
    }
    void load(std::string_view scene) { ASSERT_TRUE(world->loadSceneNow(std::string(scene))); }

    engine::GameObject& at(const std::string& path) const {
        engine::GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T> T& on(const std::string& path) const {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component at " + path);
        return *c;
    }
    bool shown(const std::string& path) const {
        engine::GameObject* o = world->findPath(path);
        return o && o->activeInHierarchy();
    }
    engine::AdMediation& ads() const { return *world->service<engine::AdMediation>(); }
    engine::Browser& browser() const { return *world->service<engine::Browser>(); }
    engine::Downloads& downloads() const { return *world->service<engine::Downloads>(); }
    engine::Platform& platform() const { return *world->service<engine::Platform>(); }

    void frame(std::vector<engine::Touch> touches = {}) {
        engine::InputFrame in;
        in.touches = std::move(touches);
        world->step(support::kFrame, std::move(in));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    Vec2 centre(const std::string& path) const {
        if (auto* t = at(path).getComponent<engine::ScreenTexture>()) return t->screenRect().center();
        return on<engine::UIElement>(path).screenRect().center();
    }
    /// A finger lands and lifts at `p` (two frames).
    void tapAt(Vec2 p) {
        frame({touch(0, p, TouchPhase::Began)});
        frame({touch(0, p, TouchPhase::Ended)});
    }
    void tap(const std::string& path) { tapAt(centre(path)); }
    /// A tap on a held-release button and the frame without touches in which it acts.
    void press(const std::string& path) {
        tap(path);
        frame();
    }
};

} // namespace frontend_test
