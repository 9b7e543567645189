/*
 * Checks mesh building from end to end: the built-in primitives, OBJ parsing and lookup, merging
 * placed parts into one mesh, and texture coordinates measured in metres. The later tests use the
 * primitives as input and rely on a box having 24 vertices and 36 indices, because they find a
 * part's vertices in a merged mesh by offset. Where a mesh should be shared, the tests compare
 * pointers, not contents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/content.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "render_fixture.h"

using namespace engine;

namespace {

/// Every non-degenerate triangle faces away from `inside(point)`; returns the count checked.
template <class Inside> size_t expectOutward(const Mesh& m, Inside inside) {
    size_t checked = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // The winding order decides which way this points, and its length is twice the triangle's
        // area. Slivers, which have no usable direction, are skipped and not counted.
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue;
        const Vec3 mid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(n, mid - inside(mid)), 0) << m.name << " triangle " << i / 3 << " faces inwards";
        // Vertex normals agree with the face.
        EXPECT_GT(glm::dot(n, m.normals[m.indices[i]]), 0) << m.name << " normal " << i / 3;
        ++checked;
    }
    return checked;
}

TEST(Primitives, SizesAndOutwardFaces) {
    struct Case {
        const char* name;
        Vec3 min, max;
    } cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = primitiveMesh(c.name);
        ASSERT_TRUE(m);
        std::string err;
        EXPECT_TRUE(m->validate(err)) << err;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->bounds.min[k], c.min[k], 1e-3f);
            EXPECT_NEAR(m->bounds.max[k], c.max[k], 1e-3f);
        }
        EXPECT_EQ(primitiveMesh(c.name), m) << "made once";
    }
    const auto centre = [](Vec3) { return Vec3(0); };
    EXPECT_EQ(expectOutward(*primitiveMesh("box"), centre), 12u);
    EXPECT_GT(expectOutward(*primitiveMesh("sphere"), centre), 600u);
    // One centre does not suit a long shape. Side triangles are compared with the axis point at
    // their own height, which leaves a purely radial direction; cap triangles, at y near 1 or -1,
    // are compared with the origin, as their own axis point would lie in the cap's plane and give
    // a dot product of 0.
    EXPECT_GT(expectOutward(*primitiveMesh("cylinder"), [](Vec3 p) { return Vec3(0, std::abs(p.y) > 0.99f ? 0 : p.y, 0); }), 90u);
    // The clamp gives the nearest point of the capsule's core segment: a midpoint at y 0.9 is
    // compared with (0, 0.5, 0), the centre of the upper half sphere.
    EXPECT_GT(expectOutward(*primitiveMesh("capsule"), [](Vec3 p) { return Vec3(0, glm::clamp(p.y, -0.5f, 0.5f), 0); }), 300u);
    // A flat mesh has no inside, so a point one unit behind the surface stands in for it.
    EXPECT_EQ(expectOutward(*primitiveMesh("plane"), [](Vec3 p) { return p - Vec3(0, 1, 0); }), 200u);
    // The quad faces -z: seen by a camera that looks along +z.
    EXPECT_EQ(expectOutward(*primitiveMesh("quad"), [](Vec3 p) { return p + Vec3(0, 0, 1); }), 2u);
    EXPECT_EQ(primitiveMesh("cube"), nullptr);
}

TEST(Obj, ParsesPolygonsNegativeIndicesAndMakesNormals) {
    Mesh m;
    std::string err;
    // Indices count from 1, and negative ones count back from the latest vertex: with four
    // vertices, -4 -2 -1 means 1 3 4. The four-cornered face gives two triangles and the second
    // face one. The text has no normals, and its second face no texture coordinates, yet both
    // arrays must match the positions in length.
    ASSERT_TRUE(parseObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\n"
                         "f 1/1 2/1 3/2 4/2\nf -4 -2 -1\n",
                         m, err))
        << err;
    EXPECT_EQ(m.triangleCount(), 3u);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    for (Vec3 n : m.normals) EXPECT_NEAR(glm::length(n), 1, 1e-5f);
    EXPECT_EQ(m.uvs.size(), m.positions.size());

    struct Bad {
        const char* text;
        const char* mentions;
    } bad[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0\n", "line 1"},
        {"v 0 0 x\n", "bad number"},
        {"v 0 0 0\nf 1 1\n", "three corners"},
        {"# nothing\n", "no faces"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", "out of range"},
    };
    for (const auto& b : bad) {
        Mesh x;
        std::string e;
        EXPECT_FALSE(parseObj(b.text, x, e)) << b.text;
        EXPECT_NE(e.find(b.mentions), std::string::npos) << e;
    }
}

TEST(Obj, FindMeshReadsContentAndReportsMissingOnce) {
    Content content(RENDER_TEST_DATA);
    auto wedge = findMesh(content, "wedge");
    ASSERT_TRUE(wedge);
    EXPECT_EQ(wedge->triangleCount(), 3u);
    EXPECT_EQ(findMesh(content, "wedge"), wedge);
    test::ErrorLog log;
    EXPECT_EQ(findMesh(content, "no_such_mesh"), nullptr);
    EXPECT_EQ(findMesh(content, "no_such_mesh"), nullptr);
    // Both lookups return null but leave one line between them, so a miss has to be remembered as
    // well as a hit.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(CombineMeshes, PlacesPartsAndKeepsMirroredPartsFacingOut) {
    auto box = primitiveMesh("box");
    const Mat4 moved = glm::translate(Mat4(1), Vec3(10, 0, 0));
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1), Vec3(-10, 0, 0)), Vec3(-1, 2, 1));
    // The entry without a mesh is skipped, leaving two boxes: 48 vertices and 72 indices. The
    // scale of -1 on x turns the winding inside out, so that part's triangles must be reversed for
    // the outward check below to pass.
    auto combined = combineMeshes({{box, moved, {1, 1, 0, 0}}, {nullptr, Mat4(1), {1, 1, 0, 0}}, {box, mirrored, {0.5f, 0.5f, 0.5f, 0}}});
    ASSERT_EQ(combined->positions.size(), 48u);
    ASSERT_EQ(combined->indices.size(), 72u);
    EXPECT_NEAR(combined->bounds.min.x, -10.5f, 1e-5f);
    EXPECT_NEAR(combined->bounds.max.x, 10.5f, 1e-5f);
    EXPECT_NEAR(combined->bounds.max.y, 1.0f, 1e-5f);
    expectOutward(*combined, [](Vec3 p) { return Vec3(p.x > 0 ? 10 : -10, 0, 0); });
    // Lightmap coordinates take the part's scale and offset.
    EXPECT_EQ(combined->uvs2[24 + 2], box->uvs[2] * 0.5f + Vec2(0.5f, 0));
    EXPECT_NE(combined->id(), box->id());
    Mesh copy = *combined;
    EXPECT_NE(copy.id(), combined->id()) << "a copy is a new mesh for GPU caches";
}


/// The span of texture coordinates over the vertices whose normal is n.
std::pair<Vec2, Vec2> uvSpan(const Mesh& m, Vec3 n, uint32_t first = 0, uint32_t count = ~0u) {
    // Starts inside out so that the first match sets both ends; if no vertex has this normal, lo
    // stays above hi.
    Vec2 lo(1e9f), hi(-1e9f);
    // Written as a difference because first + count would wrap for the default count: 24 + ~0u is
    // 23. The subtraction cannot wrap, as i starts at first.
    for (uint32_t i = first; i < m.positions.size() && i - first < count; ++i)
        if (glm::length(m.normals[i] - n) < 1e-4f) {
            lo = glm::min(lo, m.uvs[i]);
            hi = glm::max(hi, m.uvs[i]);
        }
    return {lo, hi};
}

TEST(MetreUvs, FacesRunRightAndUpAsSeenFromInFront) {
    // Walls: u to the right as seen from in front, v up; floors and ceilings: x and z.
    struct Case {
        Vec3 n, point;
        Vec2 uv;
    } cases[] = {
        {{0, 0, -1}, {2, 3, 7}, {2, 3}},  // facing -z, seen looking along +z: right is +x
        {{0, 0, 1}, {2, 3, 7}, {-2, 3}},  // facing +z: right is -x
        {{1, 0, 0}, {2, 3, 7}, {7, 3}},   // facing +x: right is +z
        {{-1, 0, 0}, {2, 3, 7}, {-7, 3}}, // facing -x: right is -z
        {{0, 1, 0}, {2, 3, 7}, {2, 7}},
        {{0, -1, 0}, {2, 3, 7}, {2, 7}},
    };
    for (const auto& c : cases) EXPECT_NEAR(glm::length(metreUv(c.point, c.n) - c.uv), 0, 1e-5f) << c.n.x << c.n.y << c.n.z;
    // A roof slope: a metre up the slope is a metre of v, a metre along the ridge a metre of u.
    const Vec3 n = glm::normalize(Vec3(0, 0.8f, -0.6f)), up = glm::normalize(Vec3(0, 0.6f, 0.8f));
    // The vector up lies in the slope, since 0.8 * 0.6 - 0.6 * 0.8 is 0. Differences between
    // points are compared, so the test does not fix where v starts on a slope.
    const Vec2 a = metreUv({1, 5, 2}, n), b = metreUv(Vec3(1, 5, 2) + up, n), c = metreUv(Vec3(2, 5, 2), n);
    EXPECT_NEAR(glm::length(b - a - Vec2(0, 1)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(c - a - Vec2(1, 0)), 0, 1e-5f);
}

TEST(MetreUvs, CombinedBoxesRepeatPerMetreAndContinueAcrossPieces) {
    auto box = primitiveMesh("box");
    auto sphere = primitiveMesh("sphere");
    ASSERT_TRUE(box->flatFaces);
    EXPECT_FALSE(sphere->flatFaces);
    EXPECT_FALSE(primitiveMesh("quad")->flatFaces) << "quads are pictures: 0..1";
    // Two pieces of one wall (4 m and 2 m long, 3 m high) side by side, and a sphere.
    auto piece = [&](Vec3 centre, Vec3 size) {
        MeshInstance in;
        in.mesh = box;
        in.transform = glm::scale(glm::translate(Mat4(1), centre), size);
        in.metreUvs = true;
        return in;
    };
    MeshInstance ball;
    ball.mesh = sphere;
    ball.metreUvs = true;
    ball.uvScale = {3, 2};
    auto m = combineMeshes({piece({2, 1.5f, 0}, {4, 3, 0.2f}), piece({5, 1.5f, 0}, {2, 3, 0.2f}), ball});
    // Parts keep their order: vertices 0 to 23 are the first piece, 24 to 47 the second, and the
    // sphere starts at 48. The pieces cover x 0 to 4 and 4 to 6, so u must meet at 4.
    const auto [lo1, hi1] = uvSpan(*m, {0, 0, -1}, 0, 24);
    EXPECT_NEAR(hi1.x - lo1.x, 4, 1e-4f) << "4 m of wall: u runs 4";
    EXPECT_NEAR(hi1.y - lo1.y, 3, 1e-4f);
    const auto [lo2, hi2] = uvSpan(*m, {0, 0, -1}, 24, 24);
    EXPECT_NEAR(hi2.x - lo2.x, 2, 1e-4f);
    EXPECT_NEAR(lo2.x, hi1.x, 1e-4f) << "the second piece carries on where the first ends";
    const auto [loTop, hiTop] = uvSpan(*m, {0, 1, 0}, 0, 24);
    EXPECT_NEAR(hiTop.y - loTop.y, 0.2f, 1e-4f) << "the top of the wall is 20 cm deep";
    // The sphere keeps its own mapping, scaled; every part keeps 0..1 for the lightmap.
    for (size_t i = 0; i < sphere->uvs.size(); ++i) EXPECT_EQ(m->uvs[48 + i], sphere->uvs[i] * Vec2(3, 2));
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(m->uvs2[i], box->uvs[i]);
}

TEST(MetreUvs, MovingBoxesAreMappedInTheirOwnScaleOnce) {
    auto box = primitiveMesh("box");
    // The positions stay those of the unit box, so the object still needs this scale in its
    // transform; the front face's coordinates then run 1 by 2.1.
    auto door = withMetreUvs(box, {1, 2.1f, 0.05f});
    ASSERT_NE(door, box);
    const auto [lo, hi] = uvSpan(*door, {0, 0, -1});
    EXPECT_NEAR(hi.x - lo.x, 1, 1e-5f);
    EXPECT_NEAR(hi.y - lo.y, 2.1f, 1e-5f);
    EXPECT_EQ(door->positions, box->positions) << "only the texture coordinates change";
    EXPECT_EQ(door->uvs2, box->uvs);
    EXPECT_EQ(withMetreUvs(box, {1, 2.1f, 0.05f}), door) << "one per mesh and scale";
    EXPECT_NE(withMetreUvs(box, {1, 2.2f, 0.05f}), door);
    auto quad = primitiveMesh("quad");
    // A mesh without flat faces comes back as the same pointer, not a copy, and null stays null.
    EXPECT_EQ(withMetreUvs(quad, {3, 3, 1}), quad);
    EXPECT_EQ(withMetreUvs(nullptr, {1, 1, 1}), nullptr);
}

} // namespace
