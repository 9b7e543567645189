/*
 * Drives a CharacterController through small worlds of boxes and checks where its feet end up and
 * what it reports. A table of cases shares one test body: each case builds its obstacles, then in
 * each frame a move comes before the world step, and the case's own check runs on the final state.
 * The tests after the table cover what a walk cannot show, such as hit reports, ignored colliders,
 * a height change and a switched-off controller. Expected positions are worked out from box faces,
 * the capsule radius and a gap of about 0.01 m.
 */
#include <cmath>
#include <functional>

#include "physics_fixture.h"

using namespace engine;
using test::PhysicsFixture;

namespace {

// Used as a steady downward speed, not an acceleration: it is multiplied by the frame time once,
// so a fall in these tests does not gather speed.
constexpr float kGravity = -9.81f;

// Feet of a controller made by PhysicsFixture::controller (default centre).
Vec3 feetOf(const CharacterController& c) { return c.gameObject().position() - Vec3(0, c.height * 0.5f, 0); }

// Filled by position, so a case that needs one of the last fields must also spell out those before
// it; that is why some cases write a height of 2, the default.
struct MoveCase {
    // Also becomes the test's name once other characters are turned into underscores, so two names
    // must still differ after that.
    const char* name;
    std::function<void(PhysicsFixture&)> build;
    Vec3 feet;     ///< start, standing on the floor
    Vec3 walk;     ///< metres per second; the game's gravity is added every frame
    int frames;
    std::function<void(const CharacterController&, Vec3 feet)> check;
    // The ceiling cases depend on this: the box centred at 2.5 m and 1 m thick has its underside
    // at 2.0 m, which stops a height of 2.76 and lets 1.8 pass.
    float height = 2;
    // For a wall this is its near face less the radius, for example 2.9 - 0.5 = 2.4. The centre
    // may use up the gap but may not enter the wall, even for one frame.
    float neverPastX = kInfinity; ///< the capsule's centre stays below this x in every frame
    bool groundedThroughout = false;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Six solid steps standing on the floor, each 0.2 m higher and 0.4 m further along z than the
// last, then a landing level with the top one.
void buildStairs(PhysicsFixture& f) {
    for (int i = 0; i < 6; ++i) {
        // The box is centred at half its height, so its base is at y = 0 and its top at h: 0.2 for
        // the first step, 1.2 for the sixth.
        const float h = 0.2f * float(i + 1);
        f.box("Step" + std::to_string(i), {0, h * 0.5f, 2.2f + 0.4f * float(i)}, {4, h, 0.4f});
    }
    // Runs from z = 4.4, where the sixth step ends (4.2 + 0.2), to z = 8.0, so there is neither a
    // gap nor a lip between them.
    f.box("Landing", {0, 0.6f, 6.2f}, {4, 1.2f, 3.6f});
}

const MoveCase kMoveCases[] = {
    {"falls and lands on the floor", [](PhysicsFixture&) {}, {0, 4, 0}, {0, 0, 0}, 90,
     [](const CharacterController& c, Vec3 feet) {
         // The tolerance must cover the small gap a controller keeps above the floor.
         EXPECT_NEAR(feet.y, 0.0f, 0.03f);
         EXPECT_TRUE(c.isGrounded());
     }},
    {"stands still and grounded", [](PhysicsFixture&) {}, {0, 0, 0}, {0, 0, 0}, 30,
     [](const CharacterController& c, Vec3 feet) {
         EXPECT_NEAR(feet.y, 0.0f, 0.03f);
         EXPECT_NEAR(feet.x, 0.0f, 1e-4f);
         EXPECT_NEAR(feet.z, 0.0f, 1e-4f);
         EXPECT_TRUE(c.isGrounded());
         // Every frame asks for a downward move that the floor blocks, so the velocity has to come
         // from the distance really covered, not from the one asked for.
         EXPECT_NEAR(glm::length(c.velocity()), 0.0f, 0.05f);
     }},
    {"walks into a wall and stops a gap short", [](PhysicsFixture& f) { f.box("Wall", {3, 1.5f, 0}, {0.2f, 3, 10}); },
     {0, 0, 0}, {5, 0, 0}, 60,
     [](const CharacterController& c, Vec3 feet) {
         // The near face is at 3 - 0.1 = 2.9; take off the radius and the gap and the centre stops
         // at 2.39. Unhindered, the walk would cover 5 m.
         EXPECT_NEAR(feet.x, 2.9f - 0.5f - 0.01f, 0.03f);
         EXPECT_TRUE(c.isGrounded());
     },
     2, 2.9f - 0.5f},
    {"slides along a wall met at an angle", [](PhysicsFixture& f) { f.box("Wall", {3, 1.5f, 0}, {0.2f, 3, 20}); },
     {0, 0, 0}, {3.5f, 0, 3.5f}, 90,
     [](const CharacterController&, Vec3 feet) {
         EXPECT_NEAR(feet.x, 2.39f, 0.03f);
         // 90 frames at 3.5 m/s would give 5.25 m along z with no wall, so 4 m leaves some room
         // for loss while sliding.
         EXPECT_GT(feet.z, 4.0f) << "the along-the-wall part of the walk is kept";
     },
     2, 2.9f - 0.5f},
    {"does not pass a thin wall at 5 m/s", [](PhysicsFixture& f) { f.box("Sheet", {3, 1.5f, 0}, {0.02f, 3, 10}); },
     {0, 0, 0}, {5, 0, 0}, 120, [](const CharacterController&, Vec3 feet) { EXPECT_GT(feet.x, 2.4f); }, 2,
     2.99f - 0.5f},
    {"climbs stairs of 0.2 m", buildStairs, {0, 0, 0}, {0, 0, 2}, 240,
     [](const CharacterController& c, Vec3 feet) {
         // The top of the stairs is 1.2 m. Walking 8 m at most in 240 frames ends on the landing,
         // which reaches to z = 8.
         EXPECT_NEAR(feet.y, 1.2f, 0.05f);
         EXPECT_GT(feet.z, 6.0f);
         EXPECT_TRUE(c.isGrounded());
     }},
    {"walks down stairs without leaving the ground", buildStairs, {0, 1.2f, 7.5f}, {0, 0, -2}, 240,
     [](const CharacterController& c, Vec3 feet) {
         // The start at z = 7.5 is on the landing. The grounded check in each frame is the real
         // point here, as a controller that hops from step to step would also end at y = 0.
         EXPECT_NEAR(feet.y, 0.0f, 0.03f);
         EXPECT_LT(feet.z, 1.0f);
         EXPECT_TRUE(c.isGrounded());
     },
     2, kInfinity, true},
    {"is stopped by a step above the step offset", [](PhysicsFixture& f) { f.box("Ledge", {0, 0.25f, 4}, {4, 0.5f, 4}); },
     {0, 0, 0}, {0, 0, 3}, 90,
     [](const CharacterController&, Vec3 feet) {
         EXPECT_LT(feet.y, 0.05f);
         // The ledge is 0.5 m high against a step offset of 0.3 m, and its front face is at 4 - 2
         // = 2.
         EXPECT_NEAR(feet.z, 2.0f - 0.5f - 0.01f, 0.05f);
     }},
    {"walks up a 30 degree slope",
     [](PhysicsFixture& f) { f.box("Ramp", {0, 0, 6}, {4, 0.2f, 10}, {-30, 0, 0}); },
     {0, 0, 0}, {0, 0, 2}, 240,
     [](const CharacterController& c, Vec3 feet) {
         // The ramp's top comes out of the floor near z = 5.8 and rises about 0.58 m per metre, so
         // a full walk to z = 8 would reach roughly 1.27 m.
         EXPECT_GT(feet.y, 0.9f);
         EXPECT_TRUE(c.isGrounded());
     }},
    {"cannot climb a 60 degree slope",
     [](PhysicsFixture& f) { f.box("Cliff", {0, 0, 6}, {4, 0.2f, 10}, {-60, 0, 0}); },
     {0, 0, 0}, {0, 0, 2}, 240, [](const CharacterController&, Vec3 feet) { EXPECT_LT(feet.y, 0.4f); }},
    {"slips past a door frame's edge into the doorway",
     [](PhysicsFixture& f) {
         // The inner edges are at x = -0.7 and 0.7. A capsule of radius 0.5 fits with its centre
         // within 0.2 of the middle, so starting at 0.35 it meets the right frame and has to be
         // pushed sideways by 0.15.
         f.box("FrameLeft", {-3.2f, 1.5f, 3}, {5, 3, 0.2f});
         f.box("FrameRight", {3.2f, 1.5f, 3}, {5, 3, 0.2f});
     },
     {0.35f, 0, 0}, {0, 0, 3}, 120,
     [](const CharacterController&, Vec3 feet) {
         EXPECT_GT(feet.z, 4.5f) << "stuck on the frame";
         EXPECT_LE(std::abs(feet.x), 0.2f);
     }},
    {"stops in an inside corner without passing either side",
     [](PhysicsFixture& f) {
         // The wall's face is at 0.8, so the start at x = 0.3 already has the capsule's side
         // against it. The post fills x from 0.4 to 0.8, leaving no slot between the two.
         f.box("Wall", {0.9f, 1.5f, 0}, {0.2f, 3, 20});
         f.box("Post", {0.6f, 1.5f, 3}, {0.4f, 3, 0.3f});
     },
     {0.3f, 0, 0}, {1, 0, 3}, 60,
     [](const CharacterController&, Vec3 feet) {
         // The post's front face is at 2.85, which puts the stop near z = 2.35. Sliding off one
         // surface must not carry the capsule through the other.
         EXPECT_LT(feet.z, 3.0f - 0.15f - 0.5f + 0.05f) << "through the post";
         EXPECT_LT(feet.x, 0.8f - 0.5f + 0.02f) << "through the wall";
     }},
    {"a tall capsule is stopped by a low ceiling",
     [](PhysicsFixture& f) { f.box("Ceiling", {0, 2.5f, 5}, {4, 1, 4}); }, {0, 0, 0}, {0, 0, 2}, 120,
     [](const CharacterController&, Vec3 feet) { EXPECT_LT(feet.z, 3.0f - 0.49f); }, 2.76f},
    {"a crouched capsule walks under it",
     [](PhysicsFixture& f) { f.box("Ceiling", {0, 2.5f, 5}, {4, 1, 4}); }, {0, 0, 0}, {0, 0, 2}, 180,
     [](const CharacterController&, Vec3 feet) { EXPECT_GT(feet.z, 5.0f); }, 1.8f},
};

class ControllerMoves : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ControllerMoves, EndsWhereExpected) {
    const MoveCase& c = GetParam();
    floor();
    c.build(*this);
    CharacterController& ctl = controller(c.feet, c.height);
    // The table relies on these two values: slopes of 30 and 60 degrees lie on either side of the
    // limit, and steps of 0.2 and 0.5 m on either side of the offset.
    ctl.slopeLimit = 45;
    ctl.stepOffset = 0.3f;
    world.step(test::kFrame);
    for (int i = 0; i < c.frames; ++i) {
        // move takes a distance, so the speeds are scaled by the frame time here.
        ctl.move((c.walk + Vec3(0, kGravity, 0)) * test::kFrame);
        world.step(test::kFrame);
        // Tested in each frame because a capsule that passes a wall and is pushed back would look
        // right at the end. A failure leaves the test before the final check.
        ASSERT_LT(ctl.gameObject().position().x, c.neverPastX) << "frame " << i;
        if (c.groundedThroughout) {
            ASSERT_TRUE(ctl.isGrounded()) << "frame " << i;
        }
    }
    c.check(ctl, feetOf(ctl));
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerMoves, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& i) {
                             std::string n = i.param.name;
                             // GoogleTest allows letters, digits and underscores in names, so
                             // "climbs stairs of 0.2 m" becomes "climbs_stairs_of_0_2_m". The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

struct ControllerTest : PhysicsFixture {};

TEST_F(ControllerTest, FallingFastDoesNotTunnelThroughAThinFloor) {
    box("Thin", {0, 0, 0}, {10, 0.02f, 10});
    CharacterController& c = controller({0, 30, 0});
    for (int i = 0; i < 60; ++i) {
        // Each move is a hundred times the floor's thickness, so testing the end position alone
        // would miss the floor.
        c.move({0, -2.0f, 0}); // 120 m/s
        world.step(test::kFrame);
    }
    EXPECT_NEAR(feetOf(c).y, 0.01f, 0.03f);
    EXPECT_TRUE(c.isGrounded());
}

TEST_F(ControllerTest, ReportsEachTouchedColliderOncePerMoveWithItsContact) {
    floor();
    BoxCollider& wall = box("Wall", {1.2f, 1.5f, 0}, {0.2f, 3, 4});
    CharacterController& c = controller({0, 0, 0});
    record(c.gameObject());
    struct Catch : Component {
        std::vector<ControllerHit> hits;
        void onControllerHit(const ControllerHit& h) override { hits.push_back(h); }
    };
    auto* caught = c.gameObject().addComponent<Catch>();
    world.step(test::kFrame);
    // Leaves the log with the lines of the one move below, which the counts of 1 depend on.
    log.clear();
    c.move({2, -0.1f, 0}); // into the wall and onto the floor in one move
    EXPECT_EQ(test::count(log, "Player.hit:Wall"), 1);
    EXPECT_EQ(test::count(log, "Player.hit:Floor"), 1);
    const ControllerHit* wallHit = nullptr;
    // The pointer goes into the vector of hits, so no further move may follow while it is in use.
    for (auto& h : caught->hits)
        if (h.collider == &wall) wallHit = &h;
    ASSERT_NE(wallHit, nullptr);
    EXPECT_EQ(wallHit->gameObject, &wall.gameObject());
    EXPECT_EQ(wallHit->rigidbody, nullptr);
    // The normal points from the wall towards the controller, and the contact lies on the near
    // face at 1.2 - 0.1 = 1.1.
    EXPECT_NEAR(wallHit->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallHit->point.x, 1.1f, 0.02f);
    EXPECT_NEAR(glm::length(wallHit->moveDirection), 1.0f, 1e-5f);
    EXPECT_TRUE(hasFlag(c.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(hasFlag(c.collisionFlags(), CollisionFlags::Below));
}

TEST_F(ControllerTest, VelocityIsTheDistanceMovedOverTheFrameTime) {
    CharacterController& c = controller({0, 10, 0});
    world.step(test::kFrame);
    c.move({0.05f, 0, 0.1f});
    // Read straight after the move with no step between, so move itself must set the velocity,
    // using the frame time of the last step.
    EXPECT_NEAR(c.velocity().x, 0.05f / world.time.deltaTime, 1e-3f);
    EXPECT_NEAR(c.velocity().z, 0.1f / world.time.deltaTime, 1e-3f);
    EXPECT_FALSE(c.isGrounded());
}

TEST_F(ControllerTest, IgnoredAndMaskedCollidersLetItThrough) {
    floor();
    BoxCollider& ignoredWall = box("Ignored", {2, 1.5f, 0}, {0.2f, 3, 4});
    BoxCollider& otherLayer = box("OtherLayer", {4, 1.5f, 0}, {0.2f, 3, 4});
    otherLayer.gameObject().setLayer(9);
    box("Solid", {6, 1.5f, 0}, {0.2f, 3, 4});
    CharacterController& c = controller({0, 0, 0});
    physics->ignoreCollision(c, ignoredWall);
    physics->setLayerCollision(0, 9, false);
    world.step(test::kFrame);
    for (int i = 0; i < 120; ++i) {
        c.move(Vec3(5, kGravity, 0) * test::kFrame);
        world.step(test::kFrame);
    }
    // Ten metres of walking would pass all three walls; the last has its face at 5.9.
    EXPECT_NEAR(feetOf(c).x, 5.9f - 0.51f, 0.03f) << "only the last wall stops it";

    physics->ignoreCollision(c, ignoredWall, false);
    // Sets the object's centre, not its feet: half the height of 2 plus the 0.01 gap.
    c.gameObject().setPosition({0, 1.01f, 0});
    // No world step runs between these moves, so move itself must see both the new position and
    // the restored pair.
    for (int i = 0; i < 60; ++i) c.move(Vec3(5, kGravity, 0) * test::kFrame);
    EXPECT_NEAR(feetOf(c).x, 1.9f - 0.51f, 0.03f) << "restored";
}

TEST_F(ControllerTest, HeightChangesAtOnceAndPushesOutOfOverlaps) {
    floor();
    CharacterController& c = controller({0, 0, 0}, 1.8f);
    world.step(test::kFrame);
    // The centre stays at 0.91 while half the height grows to 1.38, which would put the bottom at
    // about -0.47.
    c.height = 2.76f; // standing up: the bottom would sink into the floor
    // Even a move of zero length has to take up the new height and resolve the overlap.
    c.move({0, 0, 0});
    EXPECT_GT(feetOf(c).y, -0.02f) << "pushed back out of the floor";
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(c.bounds().size().y, 2.76f, 0.01f);
}

TEST_F(ControllerTest, SimpleMoveAppliesItsOwnGravity) {
    floor();
    CharacterController& c = controller({0, 2, 0});
    for (int i = 0; i < 90; ++i) {
        // Unlike move, this takes a speed: 1 m/s over 90 frames gives the 1.5 m expected below.
        c.simpleMove({1, 5, 0}); // y is ignored
        world.step(test::kFrame);
    }
    EXPECT_NEAR(feetOf(c).y, 0.0f, 0.03f);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(feetOf(c).x, 1.5f, 0.1f);
}

TEST_F(ControllerTest, MoveWhileSwitchedOffLogsAndDoesNothing) {
    CharacterController& c = controller({0, 0, 0});
    c.setEnabled(false);
    const Vec3 before = c.gameObject().position();
    EXPECT_EQ(c.move({1, 0, 0}), CollisionFlags::None);
    // Compared without a tolerance, since a refused move must not write the position at all.
    EXPECT_EQ(c.gameObject().position(), before);
}

} // namespace
