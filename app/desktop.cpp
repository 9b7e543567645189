#include "app/desktop.h"
#include "app/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backends/desktop/desktop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/services/platform.h"

namespace app {

namespace {

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

/// HAGWEN_VIEW="x,y,z,pitch,yaw" puts a camera of its own above the game's, to look at the
/// house from anywhere without walking there (with --screenshot, for pictures of the look).
void addDebugView(engine::World& world) {
    const char* view = std::getenv("HAGWEN_VIEW");
    if (!view || !*view) return;
    float v[5] = {};
    if (std::sscanf(view, "%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4]) != 5) {
        engine::logError("HAGWEN_VIEW: expected x,y,z,pitch,yaw, got \"", view, "\"");
        return;
    }
    engine::GameObject& o = world.createObject("Debug View");
    o.setPosition({v[0], v[1], v[2]});
    o.setLocalEulerAngles({v[3], v[4], 0});
    auto* cam = o.addComponent<engine::Camera>();
    cam->depth = 1000;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 60;
}

} // namespace

int runDesktop(const DesktopOptions& o) {
    const bool capture = !o.screenshot.empty();
    const bool bench = o.benchFrames > 0;
    // A recorded run plays back in the window: its own input, a fixed 1/60 s, so it looks the
    // way it went.
    engine::InputLog replay;
    const bool replaying = !o.inputLog.empty();
    if (replaying) {
        std::string err;
        if (!replay.load(o.inputLog, err)) {
            std::fprintf(stderr, "hagwen: %s\n", err.c_str());
            return 2;
        }
    }

    engine::DesktopBackend desktop; // outlives the world, which draws through it
    engine::DesktopConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    config.vsync = !bench && !capture;
    config.fontPath = o.fontPath;
    std::string error;
    if (!desktop.open(config, error)) {
        std::fprintf(stderr, "hagwen: %s\n", error.c_str());
        return 1;
    }

    Session session(o, false);
    engine::World& world = session.world;
    desktop.renderer().setRenderScale(o.renderScale);
    desktop.attach(world);
    if (!session.loadFirstScene()) return 2;
    addDebugView(world);

    // Screenshots step a fixed 1/60 s so the same run gives the same picture.
    const int captureFrames = std::max(1, o.frames);
    std::vector<double> frameMs;
    double last = engine::DesktopBackend::seconds();
    double clock = 0;
    int exitCode = 0;
    for (int64_t frame = 1;; ++frame) {
        if (!desktop.pollEvents()) break;
        const double now = engine::DesktopBackend::seconds();
        float dt = float(now - last);
        last = now;
        if (capture || replaying) dt = 1.0f / 60.0f;
        dt = std::clamp(dt, 0.0f, 0.1f); // a stall (drag, breakpoint) must not leap the game ahead
        clock += dt;
        engine::InputFrame in = desktop.takeInput(clock);
        if (replaying) {
            auto it = replay.frames.find(frame);
            in = it != replay.frames.end() ? it->second : engine::InputFrame{};
        }
        world.step(dt, std::move(in));
        if (const auto* platform = world.service<engine::Platform>(); platform && platform->quitRequested()) break;
        if (capture && frame >= captureFrames) {
            exitCode = desktop.renderer().writeScreenshot(o.screenshot) ? 0 : 1;
            if (exitCode == 0) std::printf("screenshot %s after %lld frames\n", o.screenshot.c_str(), (long long)frame);
            break;
        }
        desktop.swap();
        if (bench) {
            frameMs.push_back((engine::DesktopBackend::seconds() - now) * 1000.0);
            if (int(frameMs.size()) >= o.benchFrames) break;
        }
    }
    if (bench) {
        const auto s = desktop.renderer().lastFrameStats();
        // One more frame, counted: how many fragments each pixel of the view cost.
        desktop.renderer().countFragmentsNextFrame();
        world.step(1.0f / 60, desktop.takeInput(clock));
        const auto& counted = desktop.renderer().lastFrameStats();
        std::printf("frames=%zu median_ms=%.2f p95_ms=%.2f draws=%d triangles=%lld shaded_per_px=%.2f depth_per_px=%.2f "
                    "render_scale=%.2f peak_mb=%.1f\n",
                    frameMs.size(), percentile(frameMs, 0.5), percentile(frameMs, 0.95), s.drawCalls, (long long)s.triangles,
                    counted.shadedPerPixel, counted.depthPerPixel, desktop.renderer().renderScale(),
                    engine::DesktopBackend::peakMemoryMb());
    }
    desktop.detach(world);
    session.prefs.flush();
    return exitCode;
}

} // namespace app
