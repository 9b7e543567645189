// Collider components: boxes, spheres, capsules, meshes and the character controller's capsule.
//
// A collider on an object with a Rigidbody (on itself or the nearest parent that has one) moves
// with that body; any other collider is static and follows its object's transform, so animated
// doors and objects moved by code collide where they are drawn. Shape fields may be written at
// any time; the physics world picks the change up before its next step. Sizes are in the
// object's local space and scale with the object.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class Mesh;
namespace detail {
struct ColliderState;
class PhysicsImpl;
} // namespace detail

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh, Controller };

    ~Collider() override;

    /// A trigger reports overlaps (onTriggerEnter/Stay/Exit) and never blocks anything.
    /// Scene data or game code; casts ignore triggers.
    bool isTrigger = false;

    Shape shape() const { return shape_; }
    /// The body this collider moves with: a Rigidbody on its object or the nearest parent
    /// that has an enabled one. Null for static colliders and character controllers.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider as the physics world has it; empty (zero extents at
    /// the object's position) while the collider is switched off.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}

private:
    friend class detail::PhysicsImpl;
    friend class CharacterController;
    Shape shape_;
    detail::PhysicsImpl* physics_ = nullptr;   ///< set while registered
    detail::ColliderState* state_ = nullptr;   ///< owned by the physics world
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec3 center{0};  ///< local centre of the box
    Vec3 size{1};    ///< local edge lengths, metres before scale
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    Vec3 center{0};
    float radius = 0.5f; ///< scaled by the largest axis of the object's scale
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f; ///< overall, caps included
    int direction = 1;   ///< axis of the capsule: 0 x, 1 y, 2 z
};

/// A triangle mesh: a built-in primitive ("box", "plane", "quad", "cylinder", "sphere",
/// "capsule") or an OBJ file under content/meshes/ (name without ".obj"). An empty name takes
/// the "mesh" field of another component on the object (its renderer). Non-convex meshes are
/// static only; a mesh that moves with a Rigidbody is made convex.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    std::string mesh;
    bool convex = false; ///< collide as the convex hull of the mesh's vertices
    /// A mesh made in code (a combined mesh); when set it is used instead of `mesh`. Not
    /// scene data: set it before the collider is first switched on, or switch it off and on.
    std::shared_ptr<const Mesh> sharedMesh;
};

/// A capsule moved by code through move(), sliding along walls, climbing steps up to
/// stepOffset and slopes up to slopeLimit. The capsule is always upright. It blocks rigid
/// bodies, enters trigger volumes and is met by casts like any collider on its object's layer.
class CharacterController : public Collider {
public:
    CharacterController() : Collider(Shape::Controller) {}

    float height = 2.0f;      ///< overall, metres; may change any time (crouching)
    float radius = 0.5f;      ///< metres
    Vec3 center{0};           ///< local centre of the capsule
    float stepOffset = 0.3f;  ///< tallest step climbed without jumping, metres
    float slopeLimit = 45.0f; ///< steepest walkable slope, degrees
    float skinWidth = 0.08f;  ///< how far below the capsule the ground still counts, metres

    /// Moves by `motion` (metres, world space), sliding along what it meets, and calls
    /// onControllerHit on the object's components for each collider touched.
    CollisionFlags move(Vec3 motion);
    /// Moves at `speed` metres per second horizontally (y ignored) for this frame's time,
    /// with gravity of its own. Returns isGrounded().
    bool simpleMove(Vec3 speed);
    /// Touched walkable ground below during the last move.
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    /// Distance actually travelled in the last move over the frame time, metres per second.
    Vec3 velocity() const { return velocity_; }

private:
    friend class detail::PhysicsImpl;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0};
    float fallSpeed_ = 0; ///< simpleMove's own gravity, metres per second (down is negative)
};

} // namespace engine
