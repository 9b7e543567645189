/*
 * Checks the angle and rotation helpers against results worked out by hand or by converting there
 * and back, with room for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace engine;

namespace {

TEST(Math, EulerAnglesApplyRollThenPitchThenYaw) {
    // Yaw 90 turns forward (+z) to +x; pitch 90 turns forward down to -y.
    EXPECT_NEAR(glm::distance(eulerDegrees({0, 90, 0}) * kForward, Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(eulerDegrees({90, 0, 0}) * kForward, Vec3(0, -1, 0)), 0, 1e-5);
    // With both, the pitch happens in the yawed frame.
    EXPECT_NEAR(glm::distance(eulerDegrees({45, 90, 0}) * kForward, glm::normalize(Vec3(1, -1, 0))), 0, 1e-5);
}

TEST(Math, EulerRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {80, 200, 15}, {0, 359, 0}, {300, 45, 270}};
    for (Vec3 e : cases) {
        const Quat q = eulerDegrees(e);
        const Quat back = eulerDegrees(toEulerDegrees(q));
        // A quaternion and its negative are the same rotation, so the dot product may be near -1;
        // the angles themselves may come back different.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, PingPongAndLookRotation) {
    EXPECT_FLOAT_EQ(pingPong(0.5f, 1), 0.5f);
    // With length 1 the value turns back at 1, so 1.5 gives 2 - 1.5 = 0.5. Length 0 gives 0.
    EXPECT_FLOAT_EQ(pingPong(1.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(pingPong(2.0f, 1), 0.0f);
    EXPECT_FLOAT_EQ(pingPong(3, 0), 0.0f);
    EXPECT_NEAR(glm::distance(lookRotation({1, 0, 0}) * kForward, Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(lookRotation({0, 1, 0}) * kForward, Vec3(0, 1, 0)), 0, 1e-5);
}

} // namespace
