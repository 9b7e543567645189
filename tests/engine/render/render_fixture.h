// A world with the render module and the fixture content under data/.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "tests/support/support.h"

namespace test {

// The service pointer is looked up last because installRender is what puts the render service into
// the world; a world built without that call has none. The component types are registered before
// the module is installed.
struct RenderWorld {
    engine::World world;
    engine::RenderService* service;
    RenderWorld() : world(config()) {
        engine::registerRenderComponents();
        engine::installRender(world, {});
        service = world.service<engine::RenderService>();
    }
    static engine::WorldConfig config() {
        engine::WorldConfig c;
        c.contentDir = RENDER_TEST_DATA;
        return c;
    }
    engine::GameObject& object(const char* name, engine::Vec3 position = {0, 0, 0}, engine::Vec3 euler = {0, 0, 0}) {
        auto& o = world.createObject(name);
        o.setPosition(position);
        o.setLocalEulerAngles(euler);
        return o;
    }
    // Each call creates another object named "Cam", so a test can hold several cameras at once and
    // must tell them apart by reference, not by name.
    engine::Camera& camera(engine::Vec3 position, engine::Vec3 euler = {0, 0, 0}) {
        return *object("Cam", position, euler).addComponent<engine::Camera>();
    }
};

using ErrorLog = support::LogCapture;

} // namespace test
