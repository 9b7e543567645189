// Physics on Bullet: the PhysicsWorld service, casts, triggers, the layer collision matrix,
// and the components in colliders.h and rigidbody.h.
//
//   installPhysics(world, options);             // once, before the scene loads
//   RaycastHit hit;
//   if (physics(world).raycast(eye, forward, hit, 2.5f)) use(hit.gameObject);
//
// Stepping: one Bullet step of the fixed 0.02 s inside each fixed step, after the components'
// fixed updates. Before it, static colliders and kinematic bodies take their objects' poses
// (only those that changed); after it, dynamic bodies write theirs back, then trigger events go
// out. Game code never sees Bullet.
//
// Triggers: a trigger volume and another collider report enter / stay (each step) / exit to the
// components of both objects, and of the body's object for a collider on a body's child. What
// moves is what is tested: controllers, colliders of rigid bodies and static colliders whose
// object moved (an animated door); two static colliders that never moved never meet, and two
// volumes meet only when one rides on a rigid body. Colliders of one body, one object or one
// static subtree never meet each other. Switching a collider off (or its object) drops its
// pairs without exits; switching a controller or body on inside a volume, or a volume on around
// one, gives an enter. Calls come in the order
// of the pair's collider serials, after the step; anything switched off or destroyed by an
// earlier call gets no later one.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/service.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct EngineOptions;
namespace detail {
class PhysicsImpl;
}

class PhysicsWorld : public Service {
public:
    /// A world with no engine world behind it hits nothing (the fallback of physics()).
    explicit PhysicsWorld(World* world);
    ~PhysicsWorld() override;

    // --- settings ---
    Vec3 gravity() const;
    void setGravity(Vec3 g);
    /// Whether colliders on layers a and b meet (both ways); all pairs do at first.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// Stops (or restores) contacts and trigger events between two colliders; also for a
    /// character controller against a collider. Kept until either is destroyed. A collider of
    /// a rigid body with several colliders ignores the pair for the whole body.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isCollisionIgnored(const Collider& a, const Collider& b) const;

    // --- casts: triggers and colliders that contain the origin are skipped; a hit at exactly
    // maxDistance counts. `direction` need not be unit length. ---
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = kDefaultRaycastLayers);
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                 uint32_t layerMask = kDefaultRaycastLayers);
    bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, uint32_t layerMask = kDefaultRaycastLayers);
    bool linecast(Vec3 from, Vec3 to, uint32_t layerMask = kDefaultRaycastLayers);
    /// Every collider on the ray (nearest hit of each), nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = kDefaultRaycastLayers);
    /// A sphere swept along the ray; `distance` is how far its centre went.
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers);
    /// Colliders overlapping a sphere, in creation order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false);

    // --- Service ---
    void fixedStep(World& world, float dt) override;
    /// Makes room for what the new scene switches on while it plays.
    void sceneLoaded(World& world) override;

    /// Trigger pairs overlapping after the last step (tests, debugging).
    size_t triggerPairCount() const;
    detail::PhysicsImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

/// Adds the physics service to a world (once).
PhysicsWorld& installPhysics(World& world, const EngineOptions& options);
/// Registers Collider classes, Rigidbody, CharacterController and HingeJoint.
void registerPhysicsComponents();
/// The world's physics service; with none installed, one logged error and a world that hits
/// nothing.
PhysicsWorld& physics(World& world);

} // namespace engine
