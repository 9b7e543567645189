/*
 * Runs rigid bodies and hinges through simulated frames and compares the resulting poses and
 * velocities with values worked out by hand. A typical test places objects in the fixture's world,
 * steps it, and reads the result back from the transform or the Rigidbody. Game code and
 * simulation share the pose in both directions: stepping moves the objects, while setting a
 * transform has to move the body. Many changes are therefore checked only after further steps,
 * whereas impulses and velocity changes are read back at once. The last test builds its own worlds
 * to compare two complete runs.
 */
#include "physics_fixture.h"

using namespace engine;
using test::PhysicsFixture;

namespace {

struct BodyTest : PhysicsFixture {};

TEST_F(BodyTest, ABoxFallsSettlesAndSleeps) {
    floor();
    Rigidbody& rb = body("Crate", {0, 3, 0});
    // A turn about y leaves the bottom face level, so the crate can land flat. The check of its up
    // axis below ignores this turn and reacts only to tilt.
    rb.gameObject().setEulerAngles({0, 30, 0});
    steps(180);
    GameObject& o = rb.gameObject();
    EXPECT_NEAR(o.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(o.position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_NEAR(glm::dot(o.up(), kUp), 1.0f, 1e-3f) << "lands flat";
    steps(180);
    EXPECT_TRUE(rb.isSleeping());
    // Waking takes effect at once: no step lies between this call and the check.
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
}

TEST_F(BodyTest, KinematicBodiesHoldTheirPoseUntilSwitched) {
    floor();
    Rigidbody& rb = body("Crate", {0, 3, 0});
    rb.isKinematic = true;
    steps(30);
    // Exact, since a kinematic body must not be touched by gravity even slightly.
    EXPECT_FLOAT_EQ(rb.gameObject().position().y, 3.0f);
    rb.setKinematic(false);
    steps(30);
    EXPECT_LT(rb.gameObject().position().y, 2.0f) << "falls once dynamic";
    rb.setKinematic(true);
    rb.gameObject().setPosition({4, 2, 0});
    steps(10);
    EXPECT_EQ(rb.gameObject().position(), Vec3(4, 2, 0)) << "follows its transform";
    RaycastHit hit;
    // Checks that the collision shape followed as well as the transform. The crate's centre is at
    // y 2 and its top at 2.5, so a ray from y 10 travels 7.5.
    ASSERT_TRUE(physics->raycast({4, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    rb.isKinematic = false; // a plain field write is picked up too
    steps(60);
    EXPECT_NEAR(rb.gameObject().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, AMovingKinematicBodyPushesADynamicOne) {
    floor();
    Rigidbody& crate = body("Crate", {0, 0.5f, 0});
    Rigidbody& paddle = body("Paddle", {-2, 0.5f, 0}, {0.5f, 1, 2});
    paddle.isKinematic = true;
    steps(10);
    // The paddle's front starts at x -1.75 and the crate's near side at -0.5, a gap of 1.25. Sixty
    // moves of 0.05 ask for up to 3 units, enough to close it and push on.
    for (int i = 0; i < 60; ++i) {
        paddle.movePosition(paddle.gameObject().position() + Vec3(0.05f, 0, 0));
        world.step(test::kFrame);
    }
    EXPECT_GT(crate.gameObject().position().x, 0.5f);
    // In contact the centres are 0.25 + 0.5 = 0.75 apart; 0.7 leaves room for a slight overlap.
    EXPECT_GT(crate.gameObject().position().x, paddle.gameObject().position().x + 0.7f) << "not passed through";
}

TEST_F(BodyTest, ForcesImpulsesAndVelocityChanges) {
    Rigidbody& rb = body("Puck", {0, 10, 0}, Vec3(1), 2);
    rb.useGravity = false;
    // One frame first, so that the simulation has taken up the body and its cleared gravity flag
    // before velocities are measured.
    world.step(test::kFrame);
    rb.addForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, and shows without a step.
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
    // Mass plays no part in this mode: the velocity goes from 2 to 3.
    rb.addForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
    rb.setVelocity(Vec3(0));
    rb.addForce({0, 0, 10}, ForceMode::Force); // over one fixed step: dv = F / m * dt
    rb.addForce({0, 5, 0}, ForceMode::Acceleration);
    // Lasts one fixed step of 0.02 s rather than a frame, so the expected values are exact. Along
    // z the force gives 10 / 2 * 0.02 = 0.1; along y the acceleration ignores the mass and gives 5
    // * 0.02 = 0.1.
    world.step(0.02f);
    EXPECT_NEAR(rb.velocity().z, 10.0f / 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 5.0f * 0.02f, 1e-4f);
    world.step(0.02f);
    EXPECT_NEAR(rb.velocity().z, 0.1f, 1e-4f) << "a force lasts one step";

    rb.setVelocity(Vec3(0));
    // The offset crossed with the impulse, (0.5, 0, 0) x (0, 0, 2), is (0, -1, 0), hence the
    // negative spin about y. The linear part is the same as for a central push, 2 / 2 = 1.
    rb.addForceAtPosition({0, 0, 2}, rb.worldCenterOfMass() + Vec3(0.5f, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-4f);
    EXPECT_LT(rb.angularVelocity().y, -0.1f) << "pushed off centre it turns";
    // The spin left by the off-centre push would otherwise add to the torque's result.
    rb.setAngularVelocity(Vec3(0));
    rb.addTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 1e-4f);
}

TEST_F(BodyTest, DragSlowsABody) {
    Rigidbody& free = body("Free", {0, 10, 0});
    Rigidbody& dragged = body("Dragged", {0, 10, 5});
    free.useGravity = dragged.useGravity = false;
    dragged.drag = 2;
    world.step(test::kFrame);
    free.setVelocity({5, 0, 0});
    dragged.setVelocity({5, 0, 0});
    steps(60);
    EXPECT_NEAR(free.velocity().x, 5.0f, 1e-3f);
    EXPECT_LT(dragged.velocity().x, 5.0f * 0.25f);
    // Drag may slow the body but must not stop it dead or turn it round.
    EXPECT_GT(dragged.velocity().x, 0.0f);
}

TEST_F(BodyTest, CodeMovingADynamicBodyPlacesIt) {
    floor();
    Rigidbody& rb = body("Crate", {0, 0.5f, 0});
    steps(30);
    // A dynamic body's pose normally comes from the simulation. If this write did not reach the
    // body, later steps would carry the crate back to x 0.
    rb.gameObject().setPosition({6, 0.5f, 0});
    steps(10);
    EXPECT_NEAR(rb.gameObject().position().x, 6.0f, 0.01f);
}

TEST_F(BodyTest, IgnoredPairsAndMaskedLayersFallThrough) {
    BoxCollider& ground = floor();
    Rigidbody& ghost = body("Ghost", {0, 2, 0});
    Rigidbody& layered = body("Layered", {3, 2, 0});
    Rigidbody& solid = body("Solid", {-3, 2, 0});
    layered.gameObject().setLayer(8);
    physics->ignoreCollision(*ghost.gameObject().getComponent<Collider>(), ground);
    physics->setLayerCollision(8, 0, false);
    // Both questions are asked with the arguments swapped compared with the calls above, so the
    // rules must hold in either order.
    EXPECT_FALSE(physics->layersCollide(0, 8));
    EXPECT_TRUE(physics->isCollisionIgnored(ground, *ghost.gameObject().getComponent<Collider>()));
    steps(60);
    EXPECT_LT(ghost.gameObject().position().y, -1.0f);
    EXPECT_LT(layered.gameObject().position().y, -1.0f);
    // The control: without it, a floor that holds nothing would pass the two checks above.
    EXPECT_NEAR(solid.gameObject().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, CollidersAddedWhileRunningMakeABody) {
    floor();
    GameObject& o = world.createObject("Melon");
    o.setPosition({0, 2, 0});
    steps(2);
    // The body is added before it has any collider; the two must come together by the next step.
    o.addComponent<Rigidbody>();
    auto* mc = o.addComponent<MeshCollider>();
    mc->mesh = "box";
    mc->convex = true;
    steps(120);
    EXPECT_NEAR(o.position().y, 0.5f, 0.03f);
    EXPECT_EQ(mc->attachedRigidbody(), o.getComponent<Rigidbody>());
}

TEST_F(BodyTest, ABodyOfTwoChildrenBalancesOnItsMiddle) {
    floor();
    GameObject& bar = world.createObject("Bar");
    bar.setPosition({0, 2, 0});
    // The bar has no collider of its own. Its shape consists of the children at x -1 and 1, so its
    // centre of mass must be at 0; counting just one child would put it at one end.
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = world.createObject("End", &bar);
        end.setLocalPosition({x, 0, 0});
        end.addComponent<BoxCollider>();
    }
    Rigidbody* rb = bar.addComponent<Rigidbody>();
    steps(120);
    EXPECT_NEAR(bar.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::dot(bar.up(), kUp), 1.0f, 1e-3f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 0.02f);
}

TEST_F(BodyTest, AHingeTurnsWithinItsLimitsAndBreaksWhenDestroyed) {
    Rigidbody& door = body("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
    auto* hinge = door.gameObject().addComponent<HingeJoint>();
    // In the door's local space: its centre is at x 0.5 and it is 1 wide, so the anchor is the
    // edge at world x 0.
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    hinge->useLimits = true;
    hinge->minAngle = -90;
    hinge->maxAngle = 0;
    world.step(test::kFrame);
    EXPECT_TRUE(hinge->connected());
    EXPECT_NEAR(hinge->angle(), 0.0f, 1e-3f);
    float lowest = 0;
    for (int i = 0; i < 120; ++i) {
        // The point is recomputed each frame so that the push stays on the free edge, while its
        // direction stays world +z. At -90 degrees the door itself points along +z and the push
        // has no leverage left.
        door.addForceAtPosition({0, 0, 20}, door.gameObject().transformPoint({0.5f, 0, 0}));
        world.step(test::kFrame);
        // The final angle would not reveal an overshoot that has swung back, so the extreme is
        // kept over all frames.
        lowest = std::min(lowest, hinge->angle());
    }
    // Pushing the free edge along +z turns the door about +y the negative way, to the limit.
    EXPECT_NEAR(hinge->angle(), -90.0f, 1.0f);
    EXPECT_GT(lowest, -105.0f) << "slammed into the limit it overshoots by no more than a step's turn";
    const Vec3 hingePoint = door.gameObject().transformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::length(hingePoint - Vec3(0, 1, 0)), 0.0f, 0.02f) << "the hinge edge stays put";
    EXPECT_NEAR(door.gameObject().position().y, 1.0f, 0.02f) << "held up against gravity";

    // Only the joint goes. There is no floor in this test, so the door, free again, drops below y
    // 0.
    world.destroy(*hinge);
    steps(30);
    EXPECT_LT(door.gameObject().position().y, 0.0f) << "falls once the joint is gone";
}

TEST_F(BodyTest, AHingeToAnotherBodyBreaksWhenThatBodyGoes) {
    Rigidbody& frame = body("Frame", {0, 1, 0}, {0.2f, 2, 0.2f});
    frame.isKinematic = true;
    Rigidbody& lid = body("Lid", {0.6f, 1, 0}, {1, 2, 0.1f});
    auto* hinge = lid.gameObject().addComponent<HingeJoint>();
    // Ties the lid to the frame instead of to a fixed point in the world, as in the test above.
    // The anchor falls at x 0.6 - 0.5 = 0.1, on the frame's side face.
    hinge->connectedBody = &frame;
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    steps(30);
    EXPECT_TRUE(hinge->connected());
    EXPECT_NEAR(lid.gameObject().position().y, 1.0f, 0.02f);
    frame.gameObject().setPosition({0, 3, 0});
    steps(30);
    EXPECT_NEAR(lid.gameObject().position().y, 3.0f, 0.1f) << "carried by the frame";
    // Destroys the body the hinge refers to, while the hinge lives on with the lid and can still
    // be asked.
    world.destroy(frame.gameObject());
    steps(2);
    EXPECT_FALSE(hinge->connected());
}

TEST_F(BodyTest, TheSameRunGivesTheSamePoses) {
    auto run = [](std::vector<Vec3>& out) {
        // Each run has a world of its own, so no contacts or sleeping state carry over from the
        // first to the second.
        World w;
        installPhysics(w, EngineOptions{});
        auto& ground = w.createObject("Floor");
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->size = {20, 1, 20};
        std::vector<GameObject*> crates;
        for (int i = 0; i < 6; ++i) {
            auto& o = w.createObject("Crate");
            // Offsets and tilts vary with i so that the crates strike each other off centre and
            // tumble; crate 3, for example, starts at (0.3, 4.3, 0) tilted by 30 degrees. Such a
            // pile magnifies small differences, which the exact comparison below would expose.
            o.setPosition({0.3f * float(i % 2), 1.0f + 1.1f * float(i), 0.2f * float(i % 3)});
            o.setEulerAngles({10.0f * float(i), 20, 0});
            o.addComponent<BoxCollider>();
            o.addComponent<Rigidbody>();
            crates.push_back(&o);
        }
        support::stepFrames(w, 240);
        for (auto* c : crates) out.push_back(c->position());
    };
    std::vector<Vec3> a, b;
    run(a);
    run(b);
    EXPECT_EQ(a, b);
}

} // namespace
