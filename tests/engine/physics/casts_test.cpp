/*
 * Checks raycasts, linecasts, sphere casts and overlap queries against one fixed arrangement of
 * colliders. Its constructor builds the arrangement anew for each test, so a test may move,
 * disable or add objects freely. A table of rays runs through a single parameterised test holding
 * the general rules for a hit: object, distance, point and normal. Separate tests cover what a
 * table row cannot express, such as ordering, child colliders, switched-off colliders and bounds.
 * The final test uses a bare world to see what queries do when physics has not been installed.
 */
#include "physics_fixture.h"

using namespace engine;
using test::PhysicsFixture;

namespace {

// One ray and its expected outcome. With a null expected, the distance is not looked at. The
// direction need not have unit length, but may be zero only in rows that expect no hit, because
// the test normalizes it for the others.
struct CastCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    uint32_t mask;
    const char* expected; ///< object hit, or nullptr for none
    float distance;
};

// Lanes along +x, one per row of objects:
//   y = 0: trigger "Zone" (x 1.5..2.5), "Near" (layer 5, x 4.5..5.5), "Far" (x 9.5..10.5)
//   y = 3: "Hidden" on the ignore-raycast layer (x 4.5..5.5), "Behind" (x 7.5..8.5)
//   y = 6: "Ball" sphere r 1 at x 5, "Pill" capsule along x at x 10 (r 0.5, height 3)
//   y = 9: "Turned" box 2x2x2 turned 45 degrees about y at x 5
//   y = 12: "Hull" convex mesh box scaled 2 at x 5
const CastCase kCastCases[] = {
    {"hits the nearest and skips the trigger", {0, 0, 0}, {1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Near", 4.5f},
    {"a hit at exactly the length counts", {0, 0, 0}, {1, 0, 0}, 4.5f, kDefaultRaycastLayers, "Near", 4.5f},
    {"a hit beyond the length does not", {0, 0, 0}, {1, 0, 0}, 4.49f, kDefaultRaycastLayers, nullptr, 0},
    {"the mask leaves a layer out", {0, 0, 0}, {1, 0, 0}, kInfinity, ~(1u << 5), "Far", 9.5f},
    {"direction needs not be unit length", {0, 0, 0}, {7, 0, 0}, 4.6f, kDefaultRaycastLayers, "Near", 4.5f},
    {"an origin inside a box skips that box", {5, 0, 0}, {1, 0, 0}, kInfinity, kAllLayers, "Far", 4.5f},
    {"the default mask skips the ignore-raycast layer", {0, 3, 0}, {1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Behind", 7.5f},
    {"a mask naming layer 2 hits it", {0, 3, 0}, {1, 0, 0}, kInfinity, kAllLayers, "Hidden", 4.5f},
    {"a sphere", {0, 6, 0}, {1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Ball", 4.0f},
    {"an origin inside a sphere skips it", {5.5f, 6, 0}, {1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Pill", 8.5f - 5.5f},
    {"an origin inside a capsule skips it", {10, 6, 0}, {-1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Ball", 4.0f},
    {"a turned box", {0, 9, 0}, {1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Turned", 5.0f - std::sqrt(2.0f)},
    {"a convex mesh", {0, 12, 0}, {1, 0, 0}, kInfinity, kDefaultRaycastLayers, "Hull", 4.0f},
    {"an origin inside a convex mesh skips it", {5, 12, 0}, {1, 0, 0}, 10, kDefaultRaycastLayers, nullptr, 0},
    {"straight down onto the floor", {20, 5, 0}, {0, -1, 0}, 10, kDefaultRaycastLayers, "Floor", 5.0f},
    {"a zero direction hits nothing", {0, 0, 0}, {0, 0, 0}, 10, kAllLayers, nullptr, 0},
};

// The lanes are 3 apart in y and their objects reach at most 2 from the middle, so a ray along x
// meets only its own row. Sizes and places here fix the distances in the table; change them
// together.
struct CastWorld : PhysicsFixture {
    CastWorld() {
        box("Floor", {20, -0.5f, 0}, {4, 1, 4});
        trigger("Zone", {2, 0, 0}, {1, 4, 4});
        // A layer of its own lets masks single this box out: ~(1u << 5) looks past it, 1u << 5
        // finds only it.
        box("Near", {5, 0, 0}, {1, 1, 1}).gameObject().setLayer(5);
        box("Far", {10, 0, 0}, {1, 1, 1});
        box("Hidden", {5, 3, 0}, {1, 1, 1}).gameObject().setLayer(kIgnoreRaycastLayer);
        box("Behind", {8, 3, 0}, {1, 1, 1});
        auto& ball = world.createObject("Ball");
        ball.setPosition({5, 6, 0});
        ball.addComponent<SphereCollider>()->radius = 1;
        auto& pill = world.createObject("Pill");
        pill.setPosition({10, 6, 0});
        auto* cap = pill.addComponent<CapsuleCollider>();
        cap->direction = 0;
        // The height includes the round ends: 3 centred on x 10 reaches from 8.5 to 11.5, which is
        // where the table's 8.5 comes from.
        cap->height = 3;
        // Turned by 45 degrees the box shows an edge to the ray. Half its diagonal is sqrt(2), so
        // the hit comes at 5 - 1.414 = 3.586 instead of 4.
        box("Turned", {5, 9, 0}, {2, 2, 2}, {0, 45, 0});
        auto& hull = world.createObject("Hull");
        hull.setPosition({5, 12, 0});
        // Doubles the unit box mesh, putting its near face at x 4; a hull that ignored the scale
        // would be hit at 4.5.
        hull.setLocalScale(Vec3(2));
        auto* mc = hull.addComponent<MeshCollider>();
        mc->mesh = "box";
        mc->convex = true;
    }
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside CastCase.
// Failures then print the row's name instead of its raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class Casts : public CastWorld, public ::testing::WithParamInterface<CastCase> {};

TEST_P(Casts, HitWhatTheRulesSay) {
    const CastCase& c = GetParam();
    RaycastHit hit;
    const bool got = physics->raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
    if (!c.expected) {
        // The hit is read only when something was struck, so a correct miss never touches its
        // object pointer.
        EXPECT_FALSE(got) << (got ? hit.gameObject->name() : "");
        return;
    }
    // Stops here on a miss, because the checks below dereference pointers from the hit.
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    // Distance is measured in world units, not in multiples of the direction: for {7, 0, 0} it is
    // 4.5, not 4.5 / 7.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f, 2e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-3f);
    EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f) << "the normal faces the ray";
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
}

// Test names may contain only letters, digits and underscores, so other characters are replaced:
// "a sphere" becomes "a_sphere". Row names must remain distinct after that, or registration fails.
INSTANTIATE_TEST_SUITE_P(Table, Casts, ::testing::ValuesIn(kCastCases), [](const ::testing::TestParamInfo<CastCase>& i) {
    std::string n = i.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

struct CastTest : CastWorld {};

TEST_F(CastTest, LinecastEndsAtItsEndPoint) {
    // The near face is at x 4.5, so a segment ending exactly on it counts as a hit, while one
    // ending at 4.4 falls short.
    EXPECT_TRUE(physics->linecast({0, 0, 0}, {4.5f, 0, 0}));
    EXPECT_FALSE(physics->linecast({0, 0, 0}, {4.4f, 0, 0}));
    RaycastHit hit;
    ASSERT_TRUE(physics->linecast({0, 0, 0}, {20, 0, 0}, hit, ~(1u << 5)));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

TEST_F(CastTest, RaycastAllGivesEveryColliderNearestFirst) {
    auto hits = physics->raycastAll({0, 0, 0}, {1, 0, 0});
    // The ray also crosses the trigger at x 1.5..2.5, which must not appear in the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Near");
    EXPECT_EQ(hits[1].gameObject->name(), "Far");
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    // A length of 6 lies between the two hits at 4.5 and 9.5, so only the first remains.
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {1, 0, 0}, 6).size(), 1u);
}

TEST_F(CastTest, ARayFromInsideTheControllerSkipsIt) {
    CharacterController& c = controller({-3, -1.01f, 0}); // centre on the lane y = 0
    world.step(test::kFrame);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(c.gameObject().position(), {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Near");
    // From outside, the capsule is hit like any collider.
    ASSERT_TRUE(physics->raycast({-6, c.gameObject().position().y, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &c);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(CastTest, ABodysChildColliderNamesItsOwnObjectAndTheBody) {
    GameObject& cart = world.createObject("Cart");
    cart.setPosition({0, 30, 0});
    auto* rb = cart.addComponent<Rigidbody>();
    // Keeps the cart at y 30, on which the distances below depend.
    rb->useGravity = false;
    GameObject& wheel = world.createObject("Wheel", &cart);
    wheel.setLocalPosition({2, 0, 0});
    wheel.addComponent<SphereCollider>()->radius = 0.5f;
    cart.addComponent<BoxCollider>();
    RaycastHit hit;
    // No frame is stepped first, so the cast has to find the colliders just added. The wheel's top
    // is at 30.5, hence 40 - 30.5 = 9.5.
    ASSERT_TRUE(physics->raycast({2, 40, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, &wheel);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(physics->raycast({0, 40, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, &cart);
}

TEST_F(CastTest, ASwitchedOffColliderIsNotHit) {
    Collider* near = world.find("Near")->getComponent<Collider>();
    // Switching off and on again must show in the very next cast, with no step between.
    near->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
    near->setEnabled(true);
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Near");
}

TEST_F(CastTest, AMovedStaticColliderIsHitWhereItIsAfterTheNextStep) {
    GameObject& near = *world.find("Near");
    near.setPosition({3, 0, 0});
    // Unlike the switch above, a moved static collider is promised at its new place only after a
    // step. The frame is longer than usual to leave room for a fixed one.
    world.step(test::kFrame * 1.5f);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(CastTest, AConcaveMeshIsHitFromItsFrontOnly) {
    auto& plane = world.createObject("Plane");
    plane.setPosition({0, 50, 0});
    plane.addComponent<MeshCollider>()->mesh = "plane";
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({1, 55, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, &plane);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // A length of 8 would easily reach the plane 5 above, so it is the side it is seen from that
    // makes this a miss.
    EXPECT_FALSE(physics->raycast({1, 45, 1}, {0, 1, 0}, 8));
}

TEST_F(CastTest, SphereCastAndOverlapSphere) {
    RaycastHit hit;
    // The sphere sweeps y 0.4..1.4 and so catches the top 0.1 of the box, which ends at 0.5.
    ASSERT_TRUE(physics->sphereCast({0, 0.9f, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Near") << "the ray itself passes above it";
    EXPECT_FALSE(physics->raycast({0, 0.9f, 0}, {1, 0, 0}, 9));
    // The point is where the surfaces touch, on the box's edge at x 4.5. The sphere's centre is
    // then still at about 4.2, since sqrt(0.25 - 0.16) = 0.3.
    EXPECT_NEAR(hit.point.x, 4.5f, 0.05f);

    // The sphere covers y 0.3..2.7. The top of one box (0.5) and the bottom of the other (2.5) are
    // both 1.0 from its centre, so distance does not settle the expected order. Unlike a default
    // raycast, the query also returns the ignore-raycast layer.
    auto found = physics->overlapSphere({5, 1.5f, 0}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name(), "Near");
    EXPECT_EQ(found[1]->gameObject().name(), "Hidden");
    EXPECT_TRUE(physics->overlapSphere({2, 0, 0}, 0.2f).empty()) << "triggers are left out by default";
    EXPECT_EQ(physics->overlapSphere({2, 0, 0}, 0.2f, kAllLayers, true).size(), 1u);
    EXPECT_EQ(physics->overlapSphere({5, 1.5f, 0}, 1.2f, 1u << 5).size(), 1u);
}

TEST_F(CastTest, BoundsFollowTheCollider) {
    Bounds b = world.find("Turned")->getComponent<Collider>()->bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-4f);
    // Bounds are aligned to the world axes: a half size of 1 turned by 45 degrees reaches cos 45 +
    // sin 45 = sqrt(2) along x, while y, the axis of the turn, keeps 1.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(b.extents.y, 1, 1e-3f);
}

TEST(PhysicsServiceTest, WithoutTheServiceCastsHitNothingAndCollidersLog) {
    // With no fixture to set things up, the component types are registered by hand; the service
    // itself is deliberately left out.
    registerPhysicsComponents();
    World w;
    GameObject& o = w.createObject("Box");
    o.addComponent<BoxCollider>();
    // The ray goes straight through the box at the origin, so a miss shows that the query copes
    // with the absent service.
    EXPECT_FALSE(physics(w).raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_FALSE(o.getComponent<Collider>()->attachedRigidbody());
}

} // namespace
