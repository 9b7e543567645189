/*
 * Builds and takes apart rotations, and holds a few scalar helpers. eulerDegrees fixes the order
 * of the three turns, and toEulerDegrees reads the matrix entries of exactly that product, so the
 * two must change together. Nothing here keeps state.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat eulerDegrees(Vec3 d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360 itself in float, which must read
    // as 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 toEulerDegrees(Quat q) {
    // Matrix of qy*qx*qz: m[2][1] (row 1, col 2 in column-major glm) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: fold roll into yaw
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

float pingPong(float t, float length) {
    if (length <= 0) return 0;
    const float m = std::fmod(std::fabs(t), length * 2);
    // With length 3, t = 4 folds to 6 - 4 = 2.
    return m > length ? length * 2 - m : m;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float d = glm::dot(from, to);
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (d < 0) { to = -to; d = -d; }
    const float angle = glm::degrees(2.0f * std::acos(glm::clamp(d, -1.0f, 1.0f)));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

Quat lookRotation(Vec3 dir, Vec3 up) {
    if (glm::dot(dir, dir) < 1e-12f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(up, f);
    // Looking along up leaves no cross product to normalise, so another axis stands in.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

} // namespace engine
