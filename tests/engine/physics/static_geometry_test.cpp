/*
 * Collects the world's static colliders as one triangle list and checks which colliders take part,
 * where their corners lie and that the faces point outwards. The tests fill a world, call
 * collectStaticGeometry on the fixture's two arrays and read the result back through small
 * helpers. Facing is tested with the sign of a dot product between a triangle's normal and a
 * direction out of the shape.
 */
#include "engine/physics/static_geometry.h"

#include "physics_fixture.h"

using namespace engine;
using test::PhysicsFixture;

namespace {

// Vertices are flat runs of x, y, z, and every three entries in `triangles` are corner numbers, to
// be multiplied by 3 to reach the floats.
struct StaticGeometryTest : PhysicsFixture {
    std::vector<float> vertices;
    std::vector<int> triangles;

    Vec3 vertex(int i) const { return {vertices[size_t(3 * i)], vertices[size_t(3 * i + 1)], vertices[size_t(3 * i + 2)]}; }
    Vec3 normal(size_t t) const {
        const Vec3 a = vertex(triangles[3 * t]), b = vertex(triangles[3 * t + 1]), c = vertex(triangles[3 * t + 2]);
        // Not normalised, as the tests use the direction alone. It points to the side from which
        // the corners run anticlockwise.
        return glm::cross(b - a, c - a);
    }
    Vec3 middle(size_t t) const {
        return (vertex(triangles[3 * t]) + vertex(triangles[3 * t + 1]) + vertex(triangles[3 * t + 2])) / 3.0f;
    }
};

// Of these objects only the wall should come through the first call; each of the others breaks one
// condition.
TEST_F(StaticGeometryTest, OnlyActiveEnabledSolidStaticCollidersGiveTriangles) {
    BoxCollider& b = box("Wall", {1, 2, 3}, {2, 4, 0.5f}, {0, 90, 0});
    b.gameObject().setLocalScale({1, 1, 2});
    trigger("Zone", {0, 0, 0}, Vec3(1));
    body("Crate", {5, 0, 0});
    GameObject& cart = world.createObject("Cart");
    cart.addComponent<Rigidbody>();
    // Has no body of its own: the Rigidbody on its parent is what makes it not static.
    world.createObject("Wheel", &cart).addComponent<SphereCollider>();
    box("Off", {0, 0, 0}, Vec3(1)).gameObject().setActive(false);
    box("Disabled", {0, 0, 0}, Vec3(1)).setEnabled(false);
    controller({0, 0, 0});
    box("Masked", {0, 0, 0}, Vec3(1)).gameObject().setLayer(7);

    // Clears bit 7, the layer of the masked box, and leaves every other layer in.
    collectStaticGeometry(world, vertices, triangles, ~(1u << 7));
    // One box is 12 triangles of three corners, with 8 corners shared between its faces.
    ASSERT_EQ(triangles.size(), 36u);
    ASSERT_EQ(vertices.size(), 8u * 3);
    // Turned a quarter about y with z scaled by 2: x extent 0.5 * 2 / 2, z extent 2 / 2.
    Vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        lo = glm::min(lo, vertex(i));
        hi = glm::max(hi, vertex(i));
    }
    EXPECT_NEAR(lo.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 1.5f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hi.y, 4.0f, 1e-4f);
    EXPECT_NEAR(lo.z, 2.0f, 1e-4f);
    EXPECT_NEAR(hi.z, 4.0f, 1e-4f);
    // In a convex box the way from the centre to the middle of a face leads outwards, so a
    // negative sign means reversed winding.
    for (size_t t = 0; t < triangles.size() / 3; ++t)
        EXPECT_GT(glm::dot(normal(t), middle(t) - Vec3(1, 2, 3)), 0.0f) << "triangle " << t << " faces in";

    collectStaticGeometry(world, vertices, triangles);
    // Two boxes at 36 each. Had the call added to the old contents, this would be 108.
    EXPECT_EQ(triangles.size(), 72u) << "the whole mask takes the masked box too, and the call starts afresh";
}

TEST_F(StaticGeometryTest, MeshesSpheresAndCapsulesFaceOutwards) {
    auto& ground = world.createObject("Ground");
    ground.setPosition({0, -1, 0});
    ground.addComponent<MeshCollider>()->mesh = "plane";
    auto& ball = world.createObject("Ball");
    ball.setPosition({0, 5, 0});
    ball.addComponent<SphereCollider>()->radius = 1;
    auto& pill = world.createObject("Pill");
    pill.setPosition({10, 5, 0});
    auto* cap = pill.addComponent<CapsuleCollider>();
    cap->direction = 2;
    cap->height = 4;

    collectStaticGeometry(world, vertices, triangles);
    ASSERT_GT(triangles.size(), 0u);
    size_t planeTriangles = 0;
    for (size_t t = 0; t < triangles.size() / 3; ++t) {
        const Vec3 m = middle(t), n = normal(t);
        // Sorts triangles by place: the plane lies at y = -1, far below the other shapes, and x =
        // 5 separates the ball from the capsule.
        if (std::abs(m.y + 1) < 1e-4f) {
            ++planeTriangles;
            EXPECT_GT(n.y, 0.0f) << "the floor faces up";
        } else if (m.x < 5) {
            EXPECT_GT(glm::dot(n, m - Vec3(0, 5, 0)), 0.0f) << "ball triangle " << t;
            // With corners on the sphere, a triangle's middle can lie inside the radius but not
            // beyond it.
            EXPECT_LE(glm::length(m - Vec3(0, 5, 0)), 1.0f + 1e-4f);
        } else {
            // A point on the axis, which runs along z, level with the triangle or at the end of
            // the middle stretch. Any point inside a convex shape would do for the sign test.
            const Vec3 axisPoint(10, 5, glm::clamp(m.z, -1.0f, 1.0f));
            EXPECT_GT(glm::dot(n, m - axisPoint), 0.0f) << "capsule triangle " << t;
            // Half of the height of 4, so the height includes the round ends.
            EXPECT_LE(std::abs(m.z), 2.0f + 1e-4f);
        }
    }
    // Without this count the loop would pass even if the plane gave no triangles.
    EXPECT_EQ(planeTriangles, 200u);
}

} // namespace
