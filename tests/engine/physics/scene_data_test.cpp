// The physics classes as scene data names them, and what bad data does.
#include "physics_fixture.h"

using namespace engine;
using test::PhysicsFixture;

namespace {

struct SceneDataTest : PhysicsFixture {};

// Sends each class's fields in through readFields and out through writeFields, and expects the
// same values back.
TEST_F(SceneDataTest, EveryClassReadsAndWritesItsFieldsByName) {
    // The first string is both the name given to addComponent and the object's name. A field
    // renamed in the engine but not here makes the test fail, which protects existing scene data.
    const std::pair<const char*, Json> classes[] = {
        {"BoxCollider", {{"isTrigger", true}, {"center", {1, 2, 3}}, {"size", {2, 3, 4}}}},
        {"SphereCollider", {{"isTrigger", false}, {"center", {0, 1, 0}}, {"radius", 0.25}}},
        {"CapsuleCollider", {{"isTrigger", true}, {"center", {0, 0, 1}}, {"radius", 0.3}, {"height", 1.5}, {"direction", 2}}},
        {"MeshCollider", {{"isTrigger", false}, {"mesh", "cylinder"}, {"convex", true}}},
        {"CharacterController",
         {{"height", 2.76}, {"radius", 0.4}, {"center", {0, 0.1, 0}}, {"stepOffset", 0.35}, {"slopeLimit", 50}, {"skinWidth", 0.05}}},
        {"Rigidbody", {{"mass", 3}, {"isKinematic", true}, {"useGravity", false}, {"drag", 0.5}, {"angularDrag", 0.1}}},
        {"HingeJoint", {{"anchor", {0.5, 0, 0}}, {"axis", {0, 1, 0}}, {"useLimits", true}, {"minAngle", -45}, {"maxAngle", 30}}},
    };
    for (auto& [name, fields] : classes) {
        SCOPED_TRACE(name);
        GameObject& o = world.createObject(name);
        Component* c = o.addComponent(name);
        ASSERT_NE(c, nullptr);
        LoadContext ctx;
        ctx.world = &world;
        std::string error;
        ASSERT_TRUE(readFields(*c, fields, ctx, error)) << error;
        const Json written = writeFields(*c, SaveContext{});
        // Goes through the fields that were given, so a class may write further ones without
        // failing.
        for (auto& [field, value] : fields.items()) {
            ASSERT_TRUE(written.contains(field)) << field;
            // Numbers are compared as floats with a tolerance because a value such as 0.3 changes
            // slightly between double and float. Booleans and strings must match exactly.
            if (value.is_array())
                for (size_t i = 0; i < value.size(); ++i) EXPECT_NEAR(written[field][i].get<float>(), value[i].get<float>(), 1e-6f) << field;
            else if (value.is_number()) EXPECT_NEAR(written[field].get<float>(), value.get<float>(), 1e-6f) << field;
            else EXPECT_EQ(written[field], value) << field;
        }
    }
    steps(3); // everything read above builds and steps
}

TEST_F(SceneDataTest, AHingeFindsItsConnectedBodyByPath) {
    GameObject& frame = world.createObject("Frame");
    frame.addComponent<BoxCollider>();
    // Kinematic, so the frame holds still while the lid hangs from it.
    frame.addComponent<Rigidbody>()->isKinematic = true;
    GameObject& lid = world.createObject("Lid");
    lid.setPosition({1, 0, 0});
    lid.addComponent<BoxCollider>();
    lid.addComponent<Rigidbody>();
    auto* hinge = lid.addComponent<HingeJoint>();
    // Taken once both objects exist, since the path is looked up among these roots. The context
    // keeps just a pointer, so the vector has to outlive the fixups.
    std::vector<GameObject*> roots = world.roots();
    LoadContext ctx;
    ctx.world = &world;
    ctx.sceneRoots = &roots;
    std::string error;
    ASSERT_TRUE(readFields(*hinge, Json{{"connectedBody", "Frame"}}, ctx, error)) << error;
    // Reading the field leaves the reference to be resolved by the queued fixups; before they run
    // the link cannot be relied on.
    for (auto& fix : ctx.fixups) fix();
    EXPECT_EQ(hinge->connectedBody.get(), frame.getComponent<Rigidbody>());
    // The joint itself is made while stepping, so connected() is asked after some frames.
    steps(2);
    EXPECT_TRUE(hinge->connected());
}

TEST_F(SceneDataTest, BadNumbersAreLoggedAndNothingBreaks) {
    // Must exist before the first bad value is used, or its message would be missed.
    support::LogCapture log;
    floor();
    BoxCollider& wall = box("Wall", {0, 1, 3}, {-2, 2, 0.2f}); // a negative size is its size
    Rigidbody& rb = body("Crate", {0, 2, 0});
    rb.mass = 0;
    auto& pill = world.createObject("Pill");
    pill.setPosition({5, 1, 0});
    pill.addComponent<CapsuleCollider>()->direction = 7;
    auto& odd = world.createObject("Odd");
    odd.addComponent<MeshCollider>()->mesh = "no such mesh";
    auto& loose = world.createObject("Loose");
    loose.addComponent<HingeJoint>(); // no body to hinge
    // Lets the physics take up the odd field values first, so that the non-finite numbers below
    // reach bodies that already exist.
    steps(2);
    wall.gameObject().setPosition({std::nanf(""), 0, 0});
    rb.addForce({std::nanf(""), 0, 0});
    // An infinite speed that got through would spoil the position for good, so the finite check
    // after 90 frames also shows that it was dropped.
    rb.setVelocity({0, std::numeric_limits<float>::infinity(), 0});
    steps(90);
    EXPECT_TRUE(std::isfinite(rb.gameObject().position().y));
    // The crate is a 1 m cube, so it rests with its centre at half its size.
    EXPECT_NEAR(rb.gameObject().position().y, 0.5f, 0.05f) << "falls and lands with the clamped mass";
    EXPECT_FALSE(physics->raycast({std::nanf(""), 0, 0}, {1, 0, 0}));
    RaycastHit hit;
    // The wall was sent to a NaN position above; hitting it here shows that its old place was
    // kept.
    ASSERT_TRUE(physics->raycast({0, 1, 0}, {0, 0, 1}, hit)) << "the wall stays where it was";
    // The near face is at 3 - 0.1 = 2.9 from the ray's start at z = 0.
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    EXPECT_TRUE(log.contains("mass"));
    EXPECT_TRUE(log.contains("direction"));
    EXPECT_TRUE(log.contains("no such mesh"));
    EXPECT_TRUE(log.contains("HingeJoint on Loose"));
    EXPECT_TRUE(log.contains("not finite"));
}

} // namespace
