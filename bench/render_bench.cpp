// Render figures for a synthetic two-storey house of 2,000 boxes with fog and eight point
// lights: the frame in a 1280x720 window (run under Xvfb: Mesa's software renderer), and
// the headless parts (building the draw list, merging the static boxes). GameHouseFrame
// times the game's own house from the start view, at render scale 1 and below.
//
// It needs a window, so it is its own program (render-bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "core/names.h"
#include "days/startNewDay.h"
#include "engine/backends/desktop/desktop.h"
#include "engine/core/world.h"
#include "engine/render/render.h"

using namespace engine;

namespace {

std::shared_ptr<const Material> material(const char* name, Color c) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    return m;
}

/// 2,000 static boxes: 2 floors of 6 x 4 rooms (4 m square) with floors, ceilings, walls with
/// door gaps and furniture; props fill up to the count. Eight lamps, fog, a camera inside.
struct House {
    World world;
    RenderService* service = nullptr;
    Camera* camera = nullptr;
    int boxes = 0;

    House() {
        registerRenderComponents();
        installRender(world, {});
        service = world.service<RenderService>();
        const auto wall = material("wall", {0.75f, 0.7f, 0.62f, 1}), floor = material("floor", {0.45f, 0.33f, 0.22f, 1}),
                   wood = material("wood", {0.5f, 0.3f, 0.15f, 1}), cloth = material("cloth", {0.35f, 0.4f, 0.5f, 1}),
                   ceiling = material("ceiling", {0.85f, 0.85f, 0.8f, 1});
        auto& root = world.createObject("House");
        auto box = [&](Vec3 centre, Vec3 size, const std::shared_ptr<const Material>& m) {
            if (boxes >= 2000) return;
            auto& o = world.createObject("Box", &root);
            o.setLocalPosition(centre);
            o.setLocalScale(size);
            auto* r = o.addComponent<MeshRenderer>();
            r->meshName = "box";
            r->isStatic = true;
            r->setSharedMaterial(m);
            ++boxes;
        };
        const float room = 4, height = 2.8f, t = 0.15f;
        for (int storey = 0; storey < 2; ++storey)
            for (int rx = 0; rx < 6; ++rx)
                for (int rz = 0; rz < 4; ++rz) {
                    const Vec3 o{rx * room, storey * height, rz * room};
                    box(o + Vec3(room / 2, -t / 2, room / 2), {room, t, room}, floor);
                    box(o + Vec3(room / 2, height - t / 2, room / 2), {room, t, room}, ceiling);
                    // Two walls per room (the neighbours give the others), each with a door gap.
                    for (int side = 0; side < 2; ++side) {
                        const float gap0 = 1.4f, gap1 = 2.4f;
                        auto piece = [&](float a, float b, float y0, float y1) {
                            const float mid = (a + b) / 2, len = b - a;
                            if (side == 0) box(o + Vec3(mid, (y0 + y1) / 2, 0), {len, y1 - y0, t}, wall);
                            else box(o + Vec3(0, (y0 + y1) / 2, mid), {t, y1 - y0, len}, wall);
                        };
                        piece(0, gap0, 0, height);
                        piece(gap1, room, 0, height);
                        piece(gap0, gap1, 2.1f, height);
                    }
                    // A table, two chairs, a shelf and a bed.
                    const Vec3 table = o + Vec3(1.2f, 0, 2.6f);
                    box(table + Vec3(0, 0.75f, 0), {1.2f, 0.05f, 0.8f}, wood);
                    for (float lx : {-0.55f, 0.55f})
                        for (float lz : {-0.35f, 0.35f}) box(table + Vec3(lx, 0.37f, lz), {0.05f, 0.74f, 0.05f}, wood);
                    for (float cz : {-0.7f, 0.7f}) {
                        const Vec3 c = table + Vec3(0, 0, cz);
                        box(c + Vec3(0, 0.45f, 0), {0.45f, 0.05f, 0.45f}, wood);
                        box(c + Vec3(0, 0.75f, cz > 0 ? 0.2f : -0.2f), {0.45f, 0.6f, 0.05f}, wood);
                        for (float lx : {-0.2f, 0.2f})
                            for (float lz : {-0.2f, 0.2f}) box(c + Vec3(lx, 0.22f, lz), {0.04f, 0.44f, 0.04f}, wood);
                    }
                    const Vec3 shelf = o + Vec3(3.5f, 0, 0.6f);
                    for (int s = 0; s < 4; ++s) box(shelf + Vec3(0, 0.3f + s * 0.5f, 0), {0.4f, 0.04f, 1.0f}, wood);
                    const Vec3 bed = o + Vec3(2.8f, 0, 3.0f);
                    box(bed + Vec3(0, 0.25f, 0), {1.0f, 0.3f, 1.9f}, wood);
                    box(bed + Vec3(0, 0.45f, 0), {0.95f, 0.12f, 1.85f}, cloth);
                    box(bed + Vec3(0, 0.56f, -0.75f), {0.6f, 0.1f, 0.3f}, cloth);
                }
        // Props on the shelves up to the count.
        for (int i = 0; boxes < 2000; ++i) {
            const int roomIndex = i % 48, slot = i / 48;
            const Vec3 o{float(roomIndex / 4 % 6) * room, float(roomIndex / 24) * height, float(roomIndex % 4) * room};
            box(o + Vec3(3.5f, 0.42f + float(slot % 4) * 0.5f, 0.2f + float(slot / 4) * 0.18f), {0.15f, 0.2f, 0.12f}, cloth);
        }
        for (int i = 0; i < 8; ++i) {
            auto& lamp = world.createObject("Lamp");
            lamp.setPosition({2 + float(i % 4) * 4, 2.3f, 2 + float(i / 4) * 4});
            auto* l = lamp.addComponent<Light>();
            l->type = LightType::Point;
            l->color = {1, 0.85f, 0.6f, 1};
            l->intensity = 1.2f;
            l->range = 6;
        }
        auto& cam = world.createObject("Main Camera");
        cam.setPosition({6, 1.6f, 6});
        camera = cam.addComponent<Camera>();
        camera->farClipPlane = 35;
        RenderSettings& s = service->settings;
        s.fog = true;
        s.fogEndDistance = 18;
        s.fogColor = {0.05f, 0.05f, 0.06f, 1};
        s.ambientLight = {0.12f, 0.12f, 0.14f, 1};
        service->combine(world.findComponents<MeshRenderer>());
    }
    /// Turns the camera a little each frame, so the view sweeps the house.
    void turn() {
        GameObject& c = camera->gameObject();
        c.setLocalEulerAngles(c.localEulerAngles() + Vec3(0, 0.75f, 0));
    }
};

void BM_HouseFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a -s '-screen 0 1280x720x24'");
        return;
    }
    DesktopBackend desktop;
    DesktopConfig config;
    config.vsync = false;
    std::string error;
    if (!desktop.open(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    House house;
    desktop.attach(house.world);
    for (int i = 0; i < 10; ++i) { // uploads, shader warm-up
        house.world.step(1.0f / 60);
        desktop.swap();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        desktop.pollEvents();
        house.turn();
        house.world.step(1.0f / 60);
        gl::Finish();
        desktop.swap();
        const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(d);
        ms.push_back(d * 1000);
    }
    // HAGWEN_BENCH_SHOT=file.png keeps a picture of the view, to see what was measured.
    if (const char* shot = std::getenv("HAGWEN_BENCH_SHOT")) {
        house.world.step(1.0f / 60);
        desktop.renderer().writeScreenshot(shot);
        desktop.swap();
    }
    std::sort(ms.begin(), ms.end());
    const auto& s = desktop.renderer().lastFrameStats();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["boxes"] = house.boxes;
    state.counters["batches"] = double(house.service->batches().size());
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = double(s.triangles);
    state.counters["peak_mb"] = DesktopBackend::peakMemoryMb();
    desktop.detach(house.world);
}
BENCHMARK(BM_HouseFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Written against any renderer, so the same file times an older build beside this one.
template <class R> void setScale(R& r, float scale) {
    if constexpr (requires { r.setRenderScale(scale); }) r.setRenderScale(scale);
}
// HAGWEN_DEPTH_PASS=1: with the depth-only pass, for the overdraw it saves and what it costs.
template <class R> void setDepthPass(R& r) {
    const char* on = std::getenv("HAGWEN_DEPTH_PASS");
    if constexpr (requires { r.setDepthPass(true); })
        if (on && std::string(on) == "1") r.setDepthPass(true);
}
template <class R> void countFragments(R& r, World& world, benchmark::State& state) {
    if constexpr (requires { r.countFragmentsNextFrame(); }) {
        r.countFragmentsNextFrame();
        world.step(1.0f / 60);
        state.counters["shaded_per_px"] = r.lastFrameStats().shadedPerPixel;
        state.counters["depth_per_px"] = r.lastFrameStats().depthPerPixel;
    }
}

/// The game's house ("Scene") 240 frames after it loads (the wake-up in bed, under the day's
/// title card), or with `startView` from the player's own start view, the game start
/// finished at once as start_view_xvfb takes it. The argument is the render scale in percent.
void gameHouseFrame(benchmark::State& state, bool startView) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a -s '-screen 0 1280x720x24'");
        return;
    }
    DesktopBackend desktop;
    DesktopConfig config;
    config.vsync = false;
    std::string error;
    if (!desktop.open(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    setScale(desktop.renderer(), float(state.range(0)) / 100);
    setDepthPass(desktop.renderer());
    const auto data = std::filesystem::temp_directory_path() / ("hagwen-render-bench-" + std::to_string(getpid()));
    app::Options o;
    o.scene = "Scene";
    o.dataDir = data.string();
    o.contentDir = HAGWEN_CONTENT_DIR;
    {
        app::Session session(o, false);
        World& world = session.world;
        desktop.attach(world);
        if (!session.loadFirstScene()) {
            state.SkipWithError("the house did not load");
            desktop.detach(world);
            return;
        }
        double clock = 0;
        auto frame = [&] {
            desktop.pollEvents();
            clock += 1.0 / 60;
            world.step(1.0f / 60, desktop.takeInput(clock));
        };
        if (startView) {
            engine::GameObject* gc = world.find(core::objects::GameController);
            auto* day = gc ? gc->getComponent<days::startNewDay>() : nullptr;
            if (!day) {
                state.SkipWithError("no startNewDay on the game controller");
                desktop.detach(world);
                return;
            }
            day->finishStart();
        }
        for (int i = 0; i < 240; ++i) { // the wake-up, uploads, shader warm-up
            frame();
            desktop.swap();
        }
        // Where a frame goes: the game's step with its draw calls, the wait for the rasteriser
        // after it, and the CPU of this thread and of all the others (the software rasteriser's).
        std::vector<double> ms, stepMs, finishMs;
        auto threadNs = [] { // time on a CPU so far, ns: this thread's, the others'
            double others = 0, self = 0;
            const std::string me = std::to_string(gettid());
            for (auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
                std::ifstream f(e.path() / "schedstat");
                double ns = 0;
                f >> ns;
                (e.path().filename() == me ? self : others) += ns;
            }
            return std::pair{self, others};
        };
        const auto cpu0 = threadNs();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            const auto t1 = std::chrono::steady_clock::now();
            gl::Finish();
            const auto t2 = std::chrono::steady_clock::now();
            desktop.swap();
            const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            stepMs.push_back(std::chrono::duration<double>(t1 - t0).count() * 1000);
            finishMs.push_back(std::chrono::duration<double>(t2 - t1).count() * 1000);
            state.SetIterationTime(d);
            ms.push_back(d * 1000);
        }
        if (const char* shot = std::getenv("HAGWEN_BENCH_SHOT")) {
            frame();
            desktop.renderer().writeScreenshot(shot);
            desktop.swap();
        }
        const auto cpu1 = threadNs();
        state.counters["main_cpu_ms"] = (cpu1.first - cpu0.first) / 1e6 / double(ms.size());
        state.counters["other_threads_cpu_ms"] = (cpu1.second - cpu0.second) / 1e6 / double(ms.size());
        std::sort(ms.begin(), ms.end());
        std::sort(stepMs.begin(), stepMs.end());
        std::sort(finishMs.begin(), finishMs.end());
        state.counters["step_ms"] = stepMs[stepMs.size() / 2];
        state.counters["finish_ms"] = finishMs[finishMs.size() / 2];
        const auto s = desktop.renderer().lastFrameStats();
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["min_ms"] = ms[0];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        state.counters["draws"] = s.drawCalls;
        state.counters["triangles"] = double(s.triangles);
        countFragments(desktop.renderer(), world, state);
        desktop.detach(world);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
void BM_GameHouseFrame(benchmark::State& state) { gameHouseFrame(state, false); }
BENCHMARK(BM_GameHouseFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Arg(100)->Arg(50);
void BM_GameHouseStartView(benchmark::State& state) { gameHouseFrame(state, true); }
BENCHMARK(BM_GameHouseStartView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Arg(100)->Arg(50);

void BM_HouseBuildFrame(benchmark::State& state) {
    House house;
    FrameDrawList frame;
    for (auto _ : state) {
        house.turn();
        house.service->buildFrame(house.world, frame);
        benchmark::DoNotOptimize(frame.views.data());
    }
    state.counters["items"] = double(frame.views[0].opaque.size());
}
BENCHMARK(BM_HouseBuildFrame)->Unit(benchmark::kMicrosecond);

void BM_HouseCombine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        House* house = new House; // builds and combines once; time a second combine below
        for (auto& b : house->service->batches())
            for (auto& m : b->members)
                if (m.renderer) m.renderer->batch = nullptr;
        auto renderers = house->world.findComponents<MeshRenderer>();
        state.ResumeTiming();
        house->service->combine(renderers);
        state.PauseTiming();
        delete house;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HouseCombine)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
