// Agents and obstacles in a running world: stairs, stopping, zero velocity, carving doors,
// moves while switched off, unreachable targets.
#include <cmath>
#include <functional>

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_alloc.h"
#include "engine/navigation/navigation.h"
#include "tests/engine/navigation/nav_fixture.h"
#include "tests/support/support.h"

namespace {

using engine::GameObject;
using engine::NavigationWorld;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::Vec3;

using support::kFrame;

struct Harness {
    engine::World world;
    NavigationWorld* nav;
    explicit Harness(const navtest::Geometry& g) {
        engine::registerNavigationComponents();
        nav = &world.addService(std::make_unique<NavigationWorld>());
        EXPECT_TRUE(nav->buildFromGeometry(g.xyz, g.tris));
    }
    NavMeshAgent& agent(Vec3 at, const char* name = "Agent") {
        GameObject& o = world.createObject(name);
        o.setPosition(at);
        return *o.addComponent<NavMeshAgent>();
    }
    NavMeshObstacle& door(Vec3 at, Vec3 size) {
        GameObject& o = world.createObject("Door");
        o.setPosition(at);
        auto* ob = o.addComponent<NavMeshObstacle>();
        ob->size = size;
        return *ob;
    }
    /// Steps frames until `done` holds (true) or the time runs out (false).
    bool runUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        return support::stepFor(world, seconds, [&] {
            if (each) each();
            return done();
        });
    }
    void run(float seconds, const std::function<void()>& each = {}) {
        runUntil([] { return false; }, seconds, each);
    }
};

bool stopped(const NavMeshAgent& a) { return a.velocity() == Vec3(0); }
Vec3 pos(const NavMeshAgent& a) { return a.gameObject().position(); }

/// Where a walk crossed the wall at x = 5 (z of the first frame past it).
struct CrossingRecorder {
    const NavMeshAgent& agent;
    float lastX;
    float crossingZ = -1;
    void operator()() {
        const Vec3 p = pos(agent);
        if ((lastX - 5) * (p.x - 5) <= 0 && crossingZ < 0) crossingZ = p.z;
        lastX = p.x;
    }
};

TEST(NavAgent, WalksUpTheStairsToTheUpperStorey) {
    Harness h(navtest::twoStoreys());
    NavMeshAgent& a = h.agent({1, 1, 6});
    a.baseOffset = 1.0f;
    h.world.step(kFrame);
    EXPECT_NEAR(pos(a).y, 1.0f, 0.05f); // stands on the ground floor, origin 1 m up
    ASSERT_TRUE(a.setDestination({10, 3, 6}));
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.pathComplete());
    EXPECT_GT(a.remainingDistance(), 12.0f);

    bool onFlight = false;
    float fastest = 0;
    const bool arrived = h.runUntil([&] { return stopped(a) && a.remainingDistance() < 0.01f; }, 30, [&] {
        const Vec3 p = pos(a);
        if (p.x > 4.5f && p.x < 7.5f && p.z < 1.4f && p.y > 1.5f && p.y < 3.5f) onFlight = true;
        fastest = std::max(fastest, glm::length(a.velocity()));
    });
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(onFlight);
    EXPECT_LE(fastest, a.speed * 1.02f); // sliding round a corner may add a little
    EXPECT_NEAR(pos(a).x, 10, 0.02f);
    EXPECT_NEAR(pos(a).z, 6, 0.02f);
    EXPECT_NEAR(pos(a).y, 4.0f, 0.1f);
    EXPECT_TRUE(a.hasPath());
    // It stays put with zero velocity once there.
    h.run(0.5f);
    EXPECT_TRUE(stopped(a));
    EXPECT_NEAR(pos(a).x, 10, 0.02f);
}

// Round the foot and the top of the ramp from the side, so the path runs up the rim of the
// ramp polygon along its wall: a walker on a polygon's edge must still get its height.
TEST(NavAgent, KeepsToTheSurfaceOfASteepRampAlongItsWall) {
    Harness h(navtest::rampBetweenWalls());
    const Vec3 below(4, 0, -2), above(4, navtest::kRampRise, 7);
    NavMeshAgent& a = h.agent(below);
    a.speed = 1.2f; // a walking pace, so many frames land on the slope
    h.world.step(kFrame);
    for (const Vec3 to : {above, below}) {
        ASSERT_TRUE(a.setDestination(to));
        float worst = 0, worstZ = 0, nearRim = 1e9f;
        int onRamp = 0;
        const bool arrived = h.runUntil([&] { return stopped(a) && a.remainingDistance() < 0.01f; }, 20, [&] {
            const Vec3 p = pos(a);
            if (p.x < 0 || p.x > navtest::kRampWidth || p.z < 0.4f || p.z > navtest::kRampRun - 0.4f) return;
            ++onRamp;
            nearRim = std::min(nearRim, navtest::kRampWidth - p.x);
            const float off = std::fabs(p.y - navtest::rampHeight(p.z));
            if (off > worst) worst = off, worstZ = p.z;
        });
        ASSERT_TRUE(arrived) << "to y " << to.y;
        EXPECT_GT(onRamp, 100) << "to y " << to.y; // it took the ramp
        EXPECT_LT(nearRim, 0.45f) << "to y " << to.y; // hugging the wall: the case that went wrong
        EXPECT_LT(worst, 0.15f) << "to y " << to.y << ": off the slope at z " << worstZ;
        EXPECT_NEAR(pos(a).y, to.y, 0.05f);
    }
}

TEST(NavAgent, StopsAtItsStoppingDistance) {
    for (bool braking : {true, false}) {
        Harness h(navtest::wallWithDoors());
        NavMeshAgent& a = h.agent({1, 0, 3});
        a.stoppingDistance = 1.0f;
        a.autoBraking = braking;
        ASSERT_TRUE(a.setDestination({4, 0, 3}));
        ASSERT_TRUE(h.runUntil([&] { return stopped(a); }, 10)) << "braking " << braking;
        EXPECT_NEAR(a.remainingDistance(), 1.0f, 0.02f) << "braking " << braking;
        EXPECT_NEAR(pos(a).x, 3.0f, 0.02f) << "braking " << braking;
        h.run(0.5f, [&] { EXPECT_TRUE(stopped(a)); });
        // A destination farther away gets it going again.
        ASSERT_TRUE(a.setDestination({4.5f, 0, 0.8f}));
        h.world.step(kFrame);
        EXPECT_FALSE(stopped(a));
    }
}

TEST(NavAgent, AcceleratesUpToItsSpeed) {
    Harness h(navtest::wallWithDoors());
    NavMeshAgent& a = h.agent({0.5f, 0, 3});
    a.speed = 3.0f;
    a.acceleration = 4.0f;
    ASSERT_TRUE(a.setDestination({4.5f, 0, 3}));
    h.run(0.25f);
    EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 0.1f); // 4 m/s² for a quarter second
    h.run(0.5f);
    EXPECT_NEAR(glm::length(a.velocity()), 3.0f, 0.01f);
    // Instant acceleration when none is given.
    a.acceleration = 0;
    a.speed = 1.0f;
    h.world.step(kFrame);
    EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 0.01f);
}

TEST(NavAgent, VelocityIsExactlyZeroWhenItCannotMove) {
    struct Case {
        const char* what;
        std::function<void(NavMeshAgent&)> set;
    };
    const std::vector<Case> cases = {
        {"speed 0", [](NavMeshAgent& a) { a.speed = 0; }},
        {"stopped", [](NavMeshAgent& a) { a.isStopped = true; }},
        {"path reset", [](NavMeshAgent& a) { a.resetPath(); }},
    };
    for (const Case& c : cases) {
        Harness h(navtest::wallWithDoors());
        NavMeshAgent& a = h.agent({1, 0, 3});
        ASSERT_TRUE(a.setDestination({4, 0, 3}));
        h.run(0.3f);
        ASSERT_FALSE(stopped(a)) << c.what;
        c.set(a);
        h.world.step(kFrame);
        const Vec3 held = pos(a);
        h.run(0.3f, [&] { EXPECT_TRUE(stopped(a)) << c.what; });
        EXPECT_EQ(pos(a), held) << c.what;
    }
    // Resuming after a stop keeps the path.
    Harness h(navtest::wallWithDoors());
    NavMeshAgent& a = h.agent({1, 0, 3});
    ASSERT_TRUE(a.setDestination({4, 0, 3}));
    a.isStopped = true;
    h.run(0.2f);
    a.isStopped = false;
    EXPECT_TRUE(h.runUntil([&] { return stopped(a); }, 10));
    EXPECT_NEAR(pos(a).x, 4, 0.02f);
}

TEST(NavAgent, CarvingDoorReroutesAtOnceAndBack) {
    struct Case {
        const char* what;
        std::function<void(NavMeshObstacle&, bool)> block;
    };
    const std::vector<Case> cases = {
        {"carve flag", [](NavMeshObstacle& d, bool on) { d.carve = on; }},
        {"component switch", [](NavMeshObstacle& d, bool on) { d.setEnabled(on); }},
        {"object switch", [](NavMeshObstacle& d, bool on) { d.gameObject().setActive(on); }},
    };
    for (const Case& c : cases) {
        Harness h(navtest::wallWithDoors());
        NavMeshObstacle& doorA = h.door({5, 1.25f, 1.5f}, {0.2f, 2.5f, 1.0f});
        doorA.carve = c.what != std::string("carve flag");
        c.block(doorA, false);
        NavMeshAgent& a = h.agent({2, 0, 1.5f});
        ASSERT_TRUE(a.setDestination({8, 0, 1.5f}));
        h.run(0.3f);
        const float viaA = a.remainingDistance();

        c.block(doorA, true);
        // A query made right after the switch already sees the door shut.
        std::vector<Vec3> corners;
        ASSERT_TRUE(h.nav->calculatePath({2, 0, 1.5f}, {8, 0, 1.5f}, corners)) << c.what;
        bool viaB = false;
        for (auto& k : corners) viaB = viaB || k.z > 3.5f;
        EXPECT_TRUE(viaB) << c.what;
        h.world.step(kFrame);
        EXPECT_GT(a.remainingDistance(), viaA + 2) << c.what;

        CrossingRecorder cross{a, pos(a).x};
        ASSERT_TRUE(h.runUntil([&] { return stopped(a); }, 20, std::ref(cross))) << c.what;
        EXPECT_NEAR(pos(a).x, 8, 0.02f) << c.what;
        EXPECT_GT(cross.crossingZ, 3.9f) << c.what;
        EXPECT_LT(cross.crossingZ, 5.1f) << c.what;

        // Open again: the way back is through door A.
        c.block(doorA, false);
        ASSERT_TRUE(a.setDestination({2, 0, 1.5f}));
        CrossingRecorder back{a, pos(a).x};
        ASSERT_TRUE(h.runUntil([&] { return stopped(a); }, 20, std::ref(back))) << c.what;
        EXPECT_GT(back.crossingZ, 0.9f) << c.what;
        EXPECT_LT(back.crossingZ, 2.1f) << c.what;
    }
}

// Quiet frames between two switches must not lose the carves that stay: a tile rebuilt for
// one door keeps the other door's hole.
TEST(NavAgent, ACarveStaysWhileAnotherInItsTileSwitches) {
    Harness h(navtest::wallWithDoors());
    NavMeshObstacle& doorA = h.door({5, 1.25f, 1.5f}, {0.2f, 2.5f, 1.0f});
    NavMeshObstacle& doorB = h.door({5, 1.25f, 4.5f}, {0.2f, 2.5f, 1.0f});
    doorA.carve = doorB.carve = true;
    h.run(0.5f);
    std::vector<Vec3> corners;
    EXPECT_FALSE(h.nav->calculatePath({2, 0, 1.5f}, {8, 0, 1.5f}, corners));
    for (int round = 0; round < 2; ++round) {
        doorB.carve = false;
        h.run(0.5f);
        ASSERT_TRUE(h.nav->calculatePath({2, 0, 1.5f}, {8, 0, 1.5f}, corners)) << round;
        bool viaB = false;
        for (auto& k : corners) viaB = viaB || k.z > 3.5f;
        EXPECT_TRUE(viaB) << "door A let the path through, round " << round;
        doorB.carve = true;
        h.run(0.5f);
        EXPECT_FALSE(h.nav->calculatePath({2, 0, 1.5f}, {8, 0, 1.5f}, corners)) << round;
    }
}

// Every tile's polygons and detail triangles, in tile-grid order (links left out: they
// depend on the order tiles were joined).
std::vector<float> meshShape(const NavigationWorld& nav) {
    std::vector<float> out;
    const dtNavMesh& m = *nav.navMesh();
    for (int z = 0; z < 64; ++z)
        for (int x = 0; x < 64; ++x) {
            const dtMeshTile* t = m.getTileAt(x, z, 0);
            if (!t || !t->header) continue;
            out.insert(out.end(), {float(x), float(z), float(t->header->polyCount)});
            out.insert(out.end(), t->verts, t->verts + t->header->vertCount * 3);
            for (int p = 0; p < t->header->polyCount; ++p)
                for (int k = 0; k < t->polys[p].vertCount; ++k) out.push_back(float(t->polys[p].verts[k]));
            out.insert(out.end(), t->detailVerts, t->detailVerts + t->header->detailVertCount * 3);
            for (int i = 0; i < t->header->detailTriCount * 4; ++i) out.push_back(float(t->detailTris[i]));
        }
    return out;
}

TEST(NavAgent, SwitchingACarveOffGivesBackTheSameMesh) {
    Harness h(navtest::wallWithDoors());
    const auto original = meshShape(*h.nav);
    NavMeshObstacle& d = h.door({5, 1.25f, 1.5f}, {0.2f, 2.5f, 1.0f});
    for (int round = 0; round < 2; ++round) {
        d.carve = true;
        h.world.step(kFrame);
        EXPECT_NE(meshShape(*h.nav), original);
        d.carve = false;
        h.world.step(kFrame);
        EXPECT_EQ(meshShape(*h.nav), original) << "round " << round;
    }
}

// After the first switch (which keeps the tiles' voxels), a door going on and off rebuilds
// its tiles from kept storage: the arena, the kept Detour blocks, no malloc.
TEST(NavAgent, CarveRebuildsAfterTheFirstTakeNothingFromMalloc) {
    if (!engine::navdetail::keepsStorage()) GTEST_SKIP() << "every block goes to malloc under the sanitizer";
    Harness h(navtest::wallWithDoors());
    NavMeshObstacle& d = h.door({5, 1.25f, 1.5f}, {0.2f, 2.5f, 1.0f});
    d.carve = true;
    h.world.step(kFrame);
    d.carve = false;
    h.world.step(kFrame);
    const uint64_t before = engine::navdetail::libraryMallocs();
    const auto version = h.nav->meshVersion();
    for (int round = 0; round < 3; ++round) {
        d.carve = true;
        h.world.step(kFrame);
        d.carve = false;
        h.world.step(kFrame);
    }
    EXPECT_EQ(h.nav->meshVersion(), version + 6) << "every switch rebuilt";
    EXPECT_EQ(engine::navdetail::libraryMallocs() - before, 0u);
}

TEST(NavAgent, MovingObstaclesCarveWhereTheyComeToRest) {
    Harness h(navtest::wallWithDoors());
    NavMeshObstacle& d = h.door({5, 1.25f, 1.5f}, {0.2f, 2.5f, 1.0f});
    auto through = [&](float z) { // whether the way across at this z stays near it
        std::vector<Vec3> c;
        EXPECT_TRUE(h.nav->calculatePath({2, 0, z}, {8, 0, z}, c));
        for (auto& k : c)
            if (std::fabs(k.z - z) > 1.2f) return false;
        return true;
    };
    d.carve = true;
    h.world.step(kFrame);
    EXPECT_FALSE(through(1.5f));
    EXPECT_TRUE(through(4.5f));
    // Slid over to door B: no hole while it moves, then one where it stops.
    for (int i = 1; i <= 30; ++i) {
        d.gameObject().setPosition({5, 1.25f, 1.5f + 3.0f * float(i) / 30.0f});
        h.world.step(kFrame);
        if (i >= 2) {
            EXPECT_TRUE(through(1.5f)) << i;
            EXPECT_TRUE(through(4.5f)) << i;
        }
    }
    h.run(0.6f);
    EXPECT_TRUE(through(1.5f));
    EXPECT_FALSE(through(4.5f));

    // Switched on while it swings back: nothing until it rests, then a hole at door A.
    d.carve = false;
    h.world.step(kFrame);
    const uint32_t version = h.nav->meshVersion();
    for (int i = 1; i <= 30; ++i) {
        d.gameObject().setPosition({5, 1.25f, 4.5f - 3.0f * float(i) / 30.0f});
        if (i == 10) d.carve = true;
        h.world.step(kFrame);
    }
    EXPECT_EQ(h.nav->meshVersion(), version);
    h.run(0.6f);
    EXPECT_FALSE(through(1.5f));
    EXPECT_TRUE(through(4.5f));
}

TEST(NavAgent, MovedWhileSwitchedOffStartsFromTheNewPlace) {
    Harness h(navtest::wallWithDoors());
    NavMeshAgent& a = h.agent({1, 0, 1});
    ASSERT_TRUE(a.setDestination({4, 0, 1}));
    h.run(0.3f);
    GameObject& o = a.gameObject();
    o.setActive(false);
    o.setPosition({8, 0, 5});
    h.run(0.2f);
    EXPECT_EQ(o.position(), Vec3(8, 0, 5));
    o.setActive(true);
    h.world.step(kFrame);
    EXPECT_LT(glm::length(o.position() - Vec3(8, 0, 5)), 0.1f);
    // The destination is kept, and reached from there through a door.
    CrossingRecorder cross{a, o.position().x};
    ASSERT_TRUE(h.runUntil([&] { return stopped(a) && a.remainingDistance() < 0.01f; }, 20, std::ref(cross)));
    EXPECT_LT(glm::length(o.position() - Vec3(4, 0, 1)), 0.02f);
    EXPECT_GT(cross.crossingZ, 0);

    // Moved by game code while on: it carries on from there too.
    ASSERT_TRUE(a.setDestination({1, 0, 1}));
    h.world.step(kFrame);
    o.setPosition({2, 0, 3});
    h.world.step(kFrame);
    EXPECT_LT(glm::length(o.position() - Vec3(2, 0, 3)), 0.1f);

    // Warp: there at once, destination kept.
    ASSERT_TRUE(a.warp({3, 0, 5}));
    EXPECT_LT(glm::length(o.position() - Vec3(3, 0, 5)), 0.01f);
    EXPECT_TRUE(h.runUntil([&] { return stopped(a) && a.remainingDistance() < 0.01f; }, 20));
    EXPECT_LT(glm::length(o.position() - Vec3(1, 0, 1)), 0.02f);
    EXPECT_FALSE(a.warp({50, 0, 50}));
}

TEST(NavAgent, UnreachableDestinations) {
    Harness h(navtest::wallWithDoors());
    NavMeshAgent& a = h.agent({8, 0, 1});
    // On the mesh but cut off: it walks as near as it can and stops.
    ASSERT_TRUE(a.setDestination({21, 0, 1}));
    EXPECT_FALSE(a.pathComplete());
    EXPECT_TRUE(a.hasPath());
    ASSERT_TRUE(h.runUntil([&] { return stopped(a); }, 10));
    EXPECT_GT(pos(a).x, 9.3f);
    EXPECT_LT(pos(a).x, 10.0f);
    EXPECT_NEAR(a.destination().x, pos(a).x, 0.02f);

    // Nowhere near the mesh: refused, the old path kept.
    EXPECT_FALSE(a.setDestination({50, 0, 50}));
    EXPECT_TRUE(a.hasPath());

    // An agent off the mesh logs once, and never moves.
    support::LogCapture log;
    NavMeshAgent& lost = h.agent({50, 0, 50}, "Lost");
    EXPECT_FALSE(lost.setDestination({2, 0, 2}));
    h.run(0.2f);
    EXPECT_TRUE(stopped(lost));
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_EQ(pos(lost), Vec3(50, 0, 50));
    EXPECT_FALSE(log.lines.empty());
}

TEST(NavAgent, NonsenseValuesNeitherCrashNorSpread) {
    Harness h(navtest::wallWithDoors());
    support::LogCapture quiet;
    const float nan = std::nanf("");
    NavMeshAgent& a = h.agent({1, 0, 3});
    a.baseOffset = nan;
    a.stoppingDistance = nan;
    a.angularSpeed = nan;
    a.acceleration = nan;
    EXPECT_FALSE(a.setDestination({nan, 0, 0}));
    EXPECT_FALSE(a.warp({0, nan, 0}));
    ASSERT_TRUE(a.setDestination({4, 0, 3}));
    NavMeshObstacle& bad = h.door({5, 1, 1.5f}, {nan, 1, 1});
    bad.carve = true;
    NavMeshObstacle& huge = h.door({5, 1, 4.5f}, {1e30f, 1, 1});
    huge.carve = true;
    h.run(3, [&] {
        const Vec3 p = pos(a);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    });
    EXPECT_NEAR(pos(a).x, 4, 0.02f);
    std::vector<Vec3> corners;
    Vec3 out;
    EXPECT_FALSE(h.nav->calculatePath({nan, 0, 0}, {1, 0, 1}, corners));
    EXPECT_FALSE(h.nav->samplePosition({1, 0, 1e30f}, 1, out));
    EXPECT_TRUE(h.nav->samplePosition({1, 0, 1}, 1e30f, out));
}

TEST(NavAgent, TurnsTowardsWhereItWalks) {
    for (bool rotate : {true, false}) {
        Harness h(navtest::wallWithDoors());
        NavMeshAgent& a = h.agent({1, 0, 3});
        a.updateRotation = rotate;
        a.angularSpeed = 720;
        ASSERT_TRUE(a.setDestination({4, 0, 3}));
        h.run(0.5f);
        const Vec3 f = a.gameObject().forward();
        if (rotate) EXPECT_NEAR(f.x, 1, 0.01f);
        else EXPECT_NEAR(f.z, 1, 1e-5f);
    }
    // A slow turn rate limits the turn per frame.
    Harness h(navtest::wallWithDoors());
    NavMeshAgent& a = h.agent({1, 0, 3});
    a.angularSpeed = 90;
    ASSERT_TRUE(a.setDestination({4, 0, 3}));
    h.run(0.5f);
    EXPECT_NEAR(a.gameObject().eulerAngles().y, 45, 2);
}

TEST(NavAgent, SceneHooksBuildAndDropTheMesh) {
    engine::registerNavigationComponents();
    engine::World world;
    NavigationWorld& nav = world.addService(std::make_unique<NavigationWorld>());
    nav.setGeometrySource([](const engine::World&, std::vector<float>& xyz, std::vector<int>& tris) {
        auto g = navtest::twoStoreys();
        xyz = g.xyz;
        tris = g.tris;
    });
    GameObject& o = world.createObject("Walker");
    o.setPosition({1, 0, 6});
    auto* a = o.addComponent<NavMeshAgent>();
    EXPECT_FALSE(a->setDestination({10, 3, 6})); // no mesh yet
    nav.sceneLoaded(world);
    ASSERT_TRUE(nav.hasMesh());
    ASSERT_TRUE(a->setDestination({10, 3, 6}));
    world.step(kFrame);
    EXPECT_FALSE(stopped(*a));
    nav.sceneUnloading(world);
    EXPECT_FALSE(nav.hasMesh());
    world.step(kFrame);
    EXPECT_TRUE(stopped(*a));

    // Scene data names the fields.
    auto* agentClass = engine::ComponentRegistry::global().find("NavMeshAgent");
    ASSERT_NE(agentClass, nullptr);
    for (const char* f : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height", "baseOffset",
                          "updateRotation", "autoBraking"})
        EXPECT_NE(agentClass->field(f), nullptr) << f;
    auto* obstacleClass = engine::ComponentRegistry::global().find("NavMeshObstacle");
    ASSERT_NE(obstacleClass, nullptr);
    for (const char* f : {"center", "size", "carve"}) EXPECT_NE(obstacleClass->field(f), nullptr) << f;
}

} // namespace
