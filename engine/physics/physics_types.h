// Plain results and settings shared by the physics components and the physics world.
#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

/// Layer 2 is skipped by casts unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = ~0u;
/// Every layer but kIgnoreRaycastLayer.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// What a cast met. Pointers stay valid until the end of the frame at least (destruction is
/// deferred); keep a Ref for longer.
struct RaycastHit {
    Collider* collider = nullptr;     ///< the collider hit
    GameObject* gameObject = nullptr; ///< the collider's own object
    Rigidbody* rigidbody = nullptr;   ///< the body the collider belongs to, or null (static)
    Vec3 point{0};                    ///< world point of contact, metres
    Vec3 normal{0};                   ///< surface normal at `point`, unit length
    float distance = 0;               ///< metres from the origin along the cast direction
};

/// One collider touched by CharacterController::move, sent to onControllerHit of every
/// component of the controller's object once per collider and move.
struct ControllerHit {
    Collider* collider = nullptr;     ///< what was touched
    GameObject* gameObject = nullptr; ///< the collider's own object
    Rigidbody* rigidbody = nullptr;   ///< its body, or null
    Vec3 point{0};                    ///< world contact point
    Vec3 normal{0};                   ///< surface normal at the contact, pointing at the controller
    Vec3 moveDirection{0};            ///< unit direction of the whole move call
    float moveLength = 0;             ///< metres travelled in this move before the touch
};

enum class ForceMode {
    Force,          ///< newtons, spread over the next fixed step
    Acceleration,   ///< metres per second squared, ignores mass
    Impulse,        ///< newton seconds, at once
    VelocityChange, ///< metres per second, at once, ignores mass
};

/// Where the controller touched something during its last move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(uint8_t(a) | uint8_t(b)); }
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) { return CollisionFlags(uint8_t(a) & uint8_t(b)); }
inline constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) { return (set & flag) != CollisionFlags::None; }

/// World-space axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0}; ///< half the size on each axis
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool intersects(const Bounds& o) const {
        const Vec3 d = glm::abs(o.center - center);
        const Vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

} // namespace engine
