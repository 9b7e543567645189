// Maths vocabulary of the engine: glm types, Euler angles in degrees applied z, x, then y.
#pragma once
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear colour with alpha, each channel 0..1 by convention (screen textures use 0.5 as opaque).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

/// Rotation from Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
Quat eulerDegrees(Vec3 degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of eulerDegrees.
Vec3 toEulerDegrees(Quat q);

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
/// Bounces t between 0 and length.
float pingPong(float t, float length);
/// Rotates `from` towards `to` by at most maxDegrees.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// Rotation whose forward (+z) axis looks along dir, with up as close to `up` as it can be.
Quat lookRotation(Vec3 dir, Vec3 up = kUp);

} // namespace engine
