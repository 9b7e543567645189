// The mesh and its queries: storeys joined by stairs, door openings, bad input, the cache.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/navigation.h"
#include "tests/engine/navigation/nav_fixture.h"
#include "tests/support/support.h"

namespace {

using engine::NavigationWorld;
using engine::Vec3;

using support::LogCapture;

// Sums the straight segments between neighbouring corners. Starting at index 1 gives an empty or
// one-corner path a length of 0 without reading outside the vector.
float pathLength(const std::vector<Vec3>& c) {
    float len = 0;
    for (size_t i = 1; i < c.size(); ++i) len += glm::length(c[i] - c[i - 1]);
    return len;
}

TEST(NavMesh, StairsJoinTheStoreys) {
    NavigationWorld nav;
    auto g = navtest::twoStoreys();
    ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris));
    EXPECT_GT(nav.buildInfo().polygons, 0);

    std::vector<Vec3> corners;
    ASSERT_TRUE(nav.calculatePath({1, 0, 6}, {10, 3, 6}, corners));
    // Start and end both lie at z 6, while the flight runs in the strip z 0..1.4. A route that
    // uses it must turn aside and come back, so two corners alone would mean a line straight
    // through the upper floor.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().y, 0, 0.1);
    EXPECT_NEAR(corners.back().x, 10, 0.05);
    EXPECT_NEAR(corners.back().y, 3, 0.1);
    // The way up is the flight itself: every corner in the stair strip, or on a floor.
    for (const Vec3& c : corners) {
        // The flight covers x 4..8 and z 0..1.4, widened a little here. Outside that strip a
        // corner has to be within 0.15 of one of the two floors, so a corner at y 1.5 over x 2, z
        // 5 fails.
        const bool onStairs = c.x > 3.9f && c.x < 8.2f && c.z < 1.5f;
        EXPECT_TRUE(onStairs || std::fabs(c.y) < 0.15f || std::fabs(c.y - 3) < 0.15f) << c.x << "," << c.y << "," << c.z;
    }
    // And back down again.
    EXPECT_TRUE(nav.reachable({10, 3, 6}, {1, 0, 6}));
    // Under the upper floor the ground storey stays walkable.
    Vec3 p;
    // Both storeys cover x 2, z 5, so the search radius decides which one answers. From y 0.5 a
    // radius of 1 reaches the ground but not the upper floor 2.5 m away; from y 3.5 it is the
    // other way round.
    ASSERT_TRUE(nav.samplePosition({2, 0.5f, 5}, 1.0f, p));
    EXPECT_NEAR(p.y, 0, 0.1);
    ASSERT_TRUE(nav.samplePosition({2, 3.5f, 5}, 1.0f, p));
    EXPECT_NEAR(p.y, 3, 0.1);
}

TEST(NavMesh, OneMetreDoorsPassAndNarrowGapsDoNot) {
    struct Case {
        float width;
        bool passes;
    };
    // The fixture applies the width to both doors, so the narrow case cannot succeed by a detour
    // through door B. At 0.6 door A still spans z 1.2..1.8 in the triangles; it is the built mesh
    // that has to refuse it.
    for (Case c : {Case{1.0f, true}, Case{0.9f, true}, Case{0.6f, false}}) {
        NavigationWorld nav;
        auto g = navtest::wallWithDoors(c.width);
        ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris));
        EXPECT_EQ(nav.reachable({2, 0, 1.5f}, {8, 0, 1.5f}), c.passes) << "door width " << c.width;
    }
}

TEST(NavMesh, UnreachableAndOffMeshPoints) {
    NavigationWorld nav;
    auto g = navtest::wallWithDoors();
    ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris));
    std::vector<Vec3> corners;
    // The island is on the mesh but cut off: a partial path that ends on the near side.
    EXPECT_FALSE(nav.calculatePath({2, 0, 1}, {21, 0, 1}, corners));
    // A false result does not imply an empty list: callers must check the return value to tell a
    // partial path from a complete one.
    ASSERT_FALSE(corners.empty());
    // The main floor ends at x 10 and the island begins at x 20, so a last corner beyond 10 would
    // mean the path had jumped the gap. The extra 0.01 absorbs rounding.
    EXPECT_LT(corners.back().x, 10.01f);
    // Far from any floor: nothing at all.
    EXPECT_FALSE(nav.calculatePath({2, 0, 1}, {50, 0, 50}, corners));
    // The vector still held the partial path from the call before, so this also checks that a
    // failed query clears old corners.
    EXPECT_TRUE(corners.empty());
    Vec3 p;
    EXPECT_FALSE(nav.samplePosition({50, 0, 50}, 2.0f, p));
    EXPECT_FALSE(nav.samplePosition({2, 1.5f, 1}, 1.0f, p)); // 1.5 m above the floor
    EXPECT_TRUE(nav.samplePosition({2, 1.5f, 1}, 2.0f, p));
    // The point lies on the floor, so only the radius can cause the refusal. Comparisons with NaN
    // are false, which lets it slip past a simple check for a negative radius.
    EXPECT_FALSE(nav.samplePosition({2, 0, 1}, std::nanf(""), p));
}

TEST(NavMesh, BadGeometryIsDroppedAndLogged) {
    LogCapture log;
    auto g = navtest::wallWithDoors();
    g.xyz.push_back(std::nanf(""));
    g.xyz.push_back(0);
    g.xyz.push_back(0);
    // Three floats make one vertex, so this is the index of the one just appended. The fixture's
    // five boxes have 40 vertices, 0..39, which makes it 40.
    const int nanVertex = int(g.xyz.size() / 3) - 1;
    g.tris.insert(g.tris.end(), {0, 1, nanVertex});   // non-finite vertex
    g.tris.insert(g.tris.end(), {0, 1, 1 << 20});     // index out of range
    g.tris.insert(g.tris.end(), {-1, 0, 1});          // negative index
    // Has to come last: a single index placed earlier would shift the grouping of the triangles
    // after it.
    g.tris.push_back(0);                              // dangling index
    NavigationWorld nav;
    ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris));
    // The bad triangles are dropped one by one; the sound ones must still give a floor with an
    // open door.
    EXPECT_TRUE(nav.reachable({2, 0, 1.5f}, {8, 0, 1.5f}));
    EXPECT_FALSE(log.lines.empty());

    // Nothing usable: no mesh, and every query says no.
    NavigationWorld empty;
    EXPECT_FALSE(empty.buildFromGeometry({}, {}));
    EXPECT_FALSE(empty.hasMesh());
    std::vector<Vec3> corners;
    Vec3 p;
    EXPECT_FALSE(empty.calculatePath({0, 0, 0}, {1, 0, 1}, corners));
    EXPECT_FALSE(empty.samplePosition({0, 0, 0}, 5, p));
    EXPECT_FALSE(empty.reachable({0, 0, 0}, {1, 0, 1}));
}

TEST(NavMesh, OutOfRangeSettingsAreClampedAndLogged) {
    // Created before the settings are applied, so that messages from both setSettings and the
    // build are captured.
    LogCapture log;
    NavigationWorld nav;
    engine::NavMeshSettings s;
    s.cellSize = -1;
    s.tileSize = 100000;
    s.maxSlope = std::nanf("");
    nav.setSettings(s);
    auto g = navtest::wallWithDoors(1.2f);
    EXPECT_TRUE(nav.buildFromGeometry(g.xyz, g.tris));
    // Three settings are out of range (negative, far too large, NaN), and each is expected to
    // leave at least one line.
    EXPECT_GE(log.lines.size(), 3u);
}

TEST(NavMesh, TileCountDoesNotChangeTheMesh) {
    // Threads build tiles side by side; the result is the same with one.
    auto g = navtest::twoStoreys();
    std::vector<Vec3> a, b;
    for (int threads : {1, 4}) {
        NavigationWorld nav;
        engine::NavMeshSettings s;
        s.buildThreads = threads;
        // The small tile size is the same in both runs, so the thread count is the only difference
        // between them.
        s.tileSize = 16;
        nav.setSettings(s);
        ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris));
        ASSERT_TRUE(nav.calculatePath({1, 0, 6}, {10, 3, 6}, threads == 1 ? a : b));
    }
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without a tolerance, so the order in which threads finish must not show in
    // the corners at all.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    // Guards against two equally wrong short paths. The end points are already sqrt(81 + 9), about
    // 9.5, apart in a straight line, so a complete route is longer than 9.
    EXPECT_GT(pathLength(a), 9.0f);
}

// Gives a test its own directory under the system's temporary one. The test name is part of the
// path, so the cache tests, which use the same geometry name, do not read one another's files.
class NavCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("hagwen-navcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left behind; an old cache file would make the
        // first build report fromCache. A missing directory is not an error for remove_all.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(NavCache, SecondBuildReadsTheFileAndAnswersAlike) {
    auto g = navtest::twoStoreys();
    std::vector<Vec3> built, cached;
    {
        NavigationWorld nav;
        nav.setCacheDir(dir.string());
        // With a threshold of 0 ms even a quick build is written to disk. The second world below
        // leaves the threshold alone, since it only has to read.
        nav.setCacheThresholdMs(0);
        ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris, "House"));
        EXPECT_FALSE(nav.buildInfo().fromCache);
        ASSERT_TRUE(nav.calculatePath({1, 0, 6}, {10, 3, 6}, built));
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "navmesh-House.bin"));
    // The first world is gone by now, so an equal answer has to come from the file.
    NavigationWorld nav;
    nav.setCacheDir(dir.string());
    ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris, "House"));
    EXPECT_TRUE(nav.buildInfo().fromCache);
    ASSERT_TRUE(nav.calculatePath({1, 0, 6}, {10, 3, 6}, cached));
    EXPECT_EQ(built, cached);

    // Other geometry under the same name: the key differs, so it is built again.
    auto other = navtest::wallWithDoors();
    ASSERT_TRUE(nav.buildFromGeometry(other.xyz, other.tris, "House"));
    EXPECT_FALSE(nav.buildInfo().fromCache);
}

TEST_F(NavCache, BrokenFilesAreRebuiltNotTrusted) {
    auto g = navtest::twoStoreys();
    {
        NavigationWorld nav;
        nav.setCacheDir(dir.string());
        nav.setCacheThresholdMs(0);
        ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris, "House"));
    }
    const auto file = dir / "navmesh-House.bin";
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Makes sure there is a real file to damage, so that a third of it and its middle byte are
    // meaningful.
    ASSERT_GT(bytes.size(), 200u);
    struct Damage {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<Damage> damages;
    auto flipped = bytes;
    // XOR with a non-zero value is certain to change the byte while the file keeps its length, so
    // a size check alone would not notice.
    flipped[bytes.size() / 2] ^= 0x5a;
    damages.push_back({"flipped byte", flipped});
    damages.push_back({"truncated", std::vector<char>(bytes.begin(), bytes.begin() + long(bytes.size() / 3))});
    damages.push_back({"garbage", std::vector<char>(64, 'x')});
    for (auto& d : damages) {
        {
            // The original damage is written afresh on each pass, replacing whatever the previous
            // rebuild left. The inner scope closes the stream, so the bytes are on file before the
            // build reads them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(d.bytes.data(), std::streamsize(d.bytes.size()));
        }
        // A new capture per pass, so each kind of damage has to produce its own message.
        LogCapture log;
        NavigationWorld nav;
        nav.setCacheDir(dir.string());
        ASSERT_TRUE(nav.buildFromGeometry(g.xyz, g.tris, "House")) << d.what;
        EXPECT_FALSE(nav.buildInfo().fromCache) << d.what;
        EXPECT_FALSE(log.lines.empty()) << d.what;
        EXPECT_TRUE(nav.reachable({1, 0, 6}, {10, 3, 6})) << d.what;
    }
}

} // namespace
