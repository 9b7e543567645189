// Navigation costs on a synthetic two-storey house of about 2,000 boxes: the mesh build
// (fresh and from the cache), path queries, a carving door switching, agents walking.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"

namespace {

using engine::NavigationWorld;
using engine::Vec3;

// Triangle soup for the mesh build: three floats per vertex in xyz, three vertex indices per
// triangle in tris.
struct House {
    std::vector<float> xyz;
    std::vector<int> tris;
    int boxes = 0;

    void box(Vec3 lo, Vec3 hi) {
        // Taken before the new corners are added, so it is the index of this box's first vertex: 0
        // for the first box, 8 for the second.
        const int base = int(xyz.size() / 3);
        // The bits of i choose the corner: bit 0 picks x, bit 1 y and bit 2 z. Corner 5 is hi.x,
        // lo.y, hi.z.
        for (int i = 0; i < 8; ++i) xyz.insert(xyz.end(), {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        // Each face lists its corners in order round the edge, and the loop splits it into two
        // triangles, 12 per box. All six are wound the same way, with the right-hand normal
        // pointing into the box; an edit must keep them alike.
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (auto& f : faces) {
            tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2]});
            tris.insert(tris.end(), {base + f[0], base + f[2], base + f[3]});
        }
        ++boxes;
    }
};

constexpr int kRoomsX = 8, kRoomsZ = 6;
// kWall is half the thickness, as walls reach that far to both sides of their line, so they are
// 0.3 m thick. kDoor is the full width of the gap.
constexpr float kRoom = 4.0f, kStorey = 3.0f, kWall = 0.15f, kDoor = 1.0f;

// Floors laid in 1 m boards, rooms of 4 x 4 m with a door in every wall, two pieces of
// furniture per room, and a flight of stairs in the corner room.
House makeHouse() {
    // The result is 2,115 boxes: 1,528 floor boards, 384 wall pieces, 188 pieces of furniture and
    // 15 steps.
    House h;
    const float w = kRoomsX * kRoom, d = kRoomsZ * kRoom;
    for (int storey = 0; storey < 2; ++storey) {
        const float y = storey * kStorey;
        for (int x = 0; x < int(w); ++x)
            for (int z = 0; z < int(d); ++z) {
                // Leaves out 8 boards of the upper floor, opening x 0 to 4, z 1 to 3 above the
                // flight of stairs.
                if (storey == 1 && x < 4 && z >= 1 && z < 3) continue; // stairwell
                h.box({float(x), y - 0.2f, float(z)}, {float(x + 1), y, float(z + 1)});
            }
        auto wallX = [&](float x, float z0, float z1, bool door) { // wall along z at x
            if (!door) { h.box({x - kWall, y, z0}, {x + kWall, y + 2.6f, z1}); return; }
            // The door is a gap in the middle between two pieces: a wall from z = 0 to 4 becomes 0
            // to 1.5 and 2.5 to 4.
            const float m = (z0 + z1) / 2;
            h.box({x - kWall, y, z0}, {x + kWall, y + 2.6f, m - kDoor / 2});
            h.box({x - kWall, y, m + kDoor / 2}, {x + kWall, y + 2.6f, z1});
        };
        auto wallZ = [&](float z, float x0, float x1, bool door) { // wall along x at z
            if (!door) { h.box({x0, y, z - kWall}, {x1, y + 2.6f, z + kWall}); return; }
            const float m = (x0 + x1) / 2;
            h.box({x0, y, z - kWall}, {m - kDoor / 2, y + 2.6f, z + kWall});
            h.box({m + kDoor / 2, y, z - kWall}, {x1, y + 2.6f, z + kWall});
        };
        // There is one more wall line than rooms, and the first and last are the outer walls,
        // which get no door.
        for (int i = 0; i <= kRoomsX; ++i)
            for (int j = 0; j < kRoomsZ; ++j) wallX(float(i) * kRoom, float(j) * kRoom, float(j + 1) * kRoom, i > 0 && i < kRoomsX);
        for (int j = 0; j <= kRoomsZ; ++j)
            for (int i = 0; i < kRoomsX; ++i) {
                wallZ(float(j) * kRoom, float(i) * kRoom, float(i + 1) * kRoom, j > 0 && j < kRoomsZ);
            }
        for (int i = 0; i < kRoomsX; ++i)
            for (int j = 0; j < kRoomsZ; ++j) {
                // The corner room stays empty on both storeys to keep the stairs and their opening
                // clear.
                if (i == 0 && j == 0) continue;
                const float x = float(i) * kRoom, z = float(j) * kRoom;
                h.box({x + 0.4f, y, z + 2.8f}, {x + 1.4f, y + 0.8f, z + 3.6f}); // table
                h.box({x + 2.6f, y, z + 0.3f}, {x + 3.6f, y + 2.0f, z + 0.9f}); // wardrobe
            }
    }
    // 15 steps of 0.2 m along +x in the corner room, arriving at the upper door to the next room.
    const float run = 3.0f / 15.0f;
    // Every step is a solid block from the ground up. The first covers x 1.0 to 1.2 and is 0.2
    // high; the last ends at x = 4 with its top at 3.0, level with the upper floor.
    for (int s = 1; s <= 15; ++s) h.box({1.0f + float(s - 1) * run, 0, 1.4f}, {1.0f + float(s) * run, 0.2f * float(s), 2.6f});
    return h;
}

// Built on the first call and then shared, so the geometry is not part of any timed loop once a
// benchmark has fetched it.
const House& house() {
    static const House h = makeHouse();
    return h;
}

// Drops log messages until resetLogSink is called, so each caller pairs the two.
void quietLog() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
}

void BM_NavMeshBuild(benchmark::State& state) {
    quietLog();
    const House& h = house();
    NavigationWorld nav;
    engine::NavMeshSettings s;
    s.buildThreads = int(state.range(0));
    // A tile argument of 0 keeps the default size from NavMeshSettings.
    if (state.range(1)) s.tileSize = int(state.range(1));
    nav.setSettings(s);
    for (auto _ : state) {
        if (!nav.buildFromGeometry(h.xyz, h.tris)) state.SkipWithError("build failed");
    }
    state.counters["boxes"] = h.boxes;
    state.counters["triangles"] = nav.buildInfo().triangles;
    state.counters["polygons"] = nav.buildInfo().polygons;
    state.counters["tiles"] = nav.buildInfo().tiles;
    engine::resetLogSink();
}
BENCHMARK(BM_NavMeshBuild)->Args({1, 0})->Args({0, 0})->Args({0, 32})->Args({1, 32})->ArgNames({"threads", "tile"})->Unit(benchmark::kMillisecond);

void BM_NavMeshFromCache(benchmark::State& state) {
    quietLog();
    const House& h = house();
    const auto dir = std::filesystem::temp_directory_path() / "hagwen-navbench-cache";
    // Clears what an earlier run may have left, so the untimed build below fills the cache from
    // this geometry.
    std::filesystem::remove_all(dir);
    NavigationWorld nav;
    nav.setCacheDir(dir.string());
    nav.setCacheThresholdMs(0);
    nav.buildFromGeometry(h.xyz, h.tris, "House");
    for (auto _ : state) {
        nav.buildFromGeometry(h.xyz, h.tris, "House");
        // Guards the measurement: a build that missed the cache would time the wrong thing, so it
        // is reported as an error.
        if (!nav.buildInfo().fromCache) state.SkipWithError("not read from the cache");
    }
    std::filesystem::remove_all(dir);
    engine::resetLogSink();
}
BENCHMARK(BM_NavMeshFromCache)->Unit(benchmark::kMillisecond);

NavigationWorld& builtHouse() {
    // The mesh is built once, on first use, and shared by the path queries for every argument. It
    // is never deleted and lives until the process ends.
    static NavigationWorld* nav = [] {
        quietLog();
        auto* n = new NavigationWorld;
        n->buildFromGeometry(house().xyz, house().tris);
        engine::resetLogSink();
        return n;
    }();
    return *nav;
}

// Arg 0: two rooms apart, diagonally (a chase); 1: across the ground floor, corner to corner;
// 2: from a far ground room to the upper storey.
void BM_PathQuery(benchmark::State& state) {
    NavigationWorld& nav = builtHouse();
    const Vec3 from = state.range(0) == 0 ? Vec3(14, 0, 10) : Vec3(30, 0, 22);
    // The points are room centres, such as 14 = 3 * 4 + 2. For argument 2 the goal lies straight
    // above the start, 3 m up, so the path has to go by the stairs and come back.
    const Vec3 to = state.range(0) == 0 ? Vec3(22, 0, 18) : state.range(0) == 1 ? Vec3(2, 0, 6) : Vec3(30, 3, 22);
    std::vector<Vec3> corners;
    // An untimed query first, so a missing path is reported instead of being measured as a quick
    // failure.
    if (!nav.calculatePath(from, to, corners)) state.SkipWithError("no path");
    for (auto _ : state) {
        nav.calculatePath(from, to, corners);
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["corners"] = double(corners.size());
}
BENCHMARK(BM_PathQuery)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A room door's obstacle switching on and off: the tiles under it are rebuilt.
void BM_CarveToggle(benchmark::State& state) {
    quietLog();
    engine::registerNavigationComponents();
    engine::World world;
    auto& nav = world.addService(std::make_unique<NavigationWorld>());
    engine::NavMeshSettings s;
    if (state.range(0)) s.tileSize = int(state.range(0));
    nav.setSettings(s);
    nav.buildFromGeometry(house().xyz, house().tris);
    auto& door = world.createObject("Door");
    // This is x = 12, z = 10, the middle of a doorway whose gap runs from z = 9.5 to 10.5; the
    // obstacle's size of 1.0 along z matches that gap.
    door.setPosition({kRoom * 3, 1.25f, kRoom * 2.5f});
    auto* obstacle = door.addComponent<engine::NavMeshObstacle>();
    obstacle->size = {0.1f, 2.5f, 1.0f};
    bool on = false;
    for (auto _ : state) {
        // Each iteration makes one switch, on and off in turn, so the reported time is a mean of
        // both directions.
        on = !on;
        obstacle->carve = on;
        nav.syncObstacles();
    }
    engine::resetLogSink();
}
BENCHMARK(BM_CarveToggle)->Arg(0)->Arg(32)->ArgName("tile")->Unit(benchmark::kMillisecond);

// Twenty agents crossing the house, one frame each iteration (re-planned when they arrive).
void BM_AgentsStep(benchmark::State& state) {
    quietLog();
    engine::registerNavigationComponents();
    engine::World world;
    auto& nav = world.addService(std::make_unique<NavigationWorld>());
    nav.buildFromGeometry(house().xyz, house().tris);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        auto& o = world.createObject("Agent");
        // Room centres again, eight to a row: agent 19 starts at x = 14, z = 10.
        o.setPosition({2 + float(i % 8) * kRoom, 0, 2 + float(i / 8) * kRoom});
        agents.push_back(o.addComponent<engine::NavMeshAgent>());
    }
    world.step(1 / 60.0f);
    int trip = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->hasPath() || agents[i]->velocity() == Vec3(0)) {
                ++trip;
                // All agents share the trip counter, which spreads the goals over the rooms: agent
                // 3 on trip 1 goes to column (15 + 1) % 8 = 0 and row 1, that is x = 2, z = 6.
                agents[i]->setDestination({2 + float((i * 5 + size_t(trip)) % 8) * kRoom, 0, 2 + float(trip % 6) * kRoom});
            }
        world.step(1 / 60.0f);
    }
    engine::resetLogSink();
}
BENCHMARK(BM_AgentsStep)->Unit(benchmark::kMicrosecond);

} // namespace
