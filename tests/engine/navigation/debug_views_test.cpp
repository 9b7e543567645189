// The debug views: the mesh as OBJ and the plan picture of one storey.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/world.h"
#include "engine/navigation/debug_views.h"
#include "engine/navigation/navigation.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using engine::NavigationWorld;
using engine::Vec3;

// Each test gets its own directory and a world whose navigation service knows where its geometry
// comes from but has no mesh until the test calls build().
class DebugViews : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests that run side by side from deleting each other's files in
        // TearDown.
        dir = std::filesystem::temp_directory_path() /
              ("hagwen-navviews-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        // The world owns the service; nav only borrows it.
        nav = &world.addService(std::make_unique<NavigationWorld>());
        nav->setGeometrySource([](const engine::World&, std::vector<float>& xyz, std::vector<int>& tris) {
            auto g = navtest::twoStoreys();
            xyz = g.xyz;
            tris = g.tris;
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    engine::World world;
    NavigationWorld* nav = nullptr;
};

TEST_F(DebugViews, ObjHoldsEveryWalkableTriangle) {
    const std::string path = (dir / "mesh.obj").string();
    EXPECT_FALSE(engine::writeNavMeshObj(world, path)); // no mesh yet
    ASSERT_TRUE(nav->build(world));
    ASSERT_TRUE(engine::writeNavMeshObj(world, path));
    std::ifstream in(path);
    std::string line;
    int vertices = 0, faces = 0;
    // Starts far below the geometry, so the first vertex read replaces it.
    float top = -1e9f;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "v") {
            float x, y, z;
            s >> x >> y >> z;
            top = std::max(top, y);
            ++vertices;
        } else if (tag == "f") {
            int a, b, c;
            s >> a >> b >> c;
            // OBJ indices count from 1. Comparing with the vertices read so far also demands that
            // a face comes after its corners.
            EXPECT_TRUE(a >= 1 && b >= 1 && c >= 1 && a <= vertices && b <= vertices && c <= vertices) << line;
            ++faces;
        }
    }
    // A polygon splits into one or more triangles, so faces can outnumber polygons.
    EXPECT_GE(faces, nav->buildInfo().polygons);
    // Triangles share no vertices: 10 faces need 30 "v" lines.
    EXPECT_EQ(vertices, faces * 3);
    EXPECT_NEAR(top, 3.0f, 0.15f); // the upper storey is in it
    EXPECT_FALSE(engine::writeNavMeshObj(world, (dir / "missing" / "x.obj").string()));
}

TEST_F(DebugViews, PlanPictureShowsFloorMeshAndMarkers) {
    ASSERT_TRUE(nav->build(world));
    const std::string path = (dir / "ground.png").string();
    // The height band holds the ground floor at 0 and ends below the upper storey at 3.
    ASSERT_TRUE(engine::writePlanPicture(world, path, -0.5f, 2.5f, {{"Nav1", {2, 0, 6}}, {"Player", {10, 0, 2}}}));
    int w = 0, h = 0, comp = 0;
    // The final 3 forces RGB whatever the file holds, which the three-byte stride in at() relies
    // on.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &comp, 3);
    ASSERT_NE(px, nullptr);
    // 12 x 8 m plus a metre each side, at 20 pixels a metre; +z is up in the picture.
    EXPECT_EQ(w, 280);
    EXPECT_EQ(h, 200);
    // World metres to pixel: (2, 6) gives column (2 + 1) * 20 = 60 and row (9 - 6) * 20 = 60.
    // There is no bounds check, so x must stay in [-1, 13) and z in (-1, 9].
    auto at = [&](float x, float z) {
        const int ix = int((x + 1) * 20), iy = int((8 + 1 - z) * 20);
        const unsigned char* p = px + (size_t(iy) * size_t(w) + size_t(ix)) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto marker = at(2, 6);
    EXPECT_GT(marker[0], 200);
    EXPECT_LT(marker[1], 80);
    // 2.5 m, or 50 pixels, from the Nav1 marker.
    const auto walkable = at(2, 3.5f);
    EXPECT_GT(walkable[2], walkable[0] + 30); // blue over the grey floor
    const auto outside = at(-0.5f, 4);        // the margin: background
    EXPECT_LT(outside[0], 40);
    stbi_image_free(px);

    // A band whose bottom lies above its top is refused.
    EXPECT_FALSE(engine::writePlanPicture(world, path, 3, 1, {}));
    EXPECT_FALSE(engine::writePlanPicture(world, (dir / "missing" / "x.png").string(), 0, 1, {}));
    // A world without a navigation service has nothing to draw.
    engine::World bare;
    EXPECT_FALSE(engine::writePlanPicture(bare, path, 0, 1, {}));
}

} // namespace
