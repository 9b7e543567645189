// Private to engine/physics: the Bullet world behind PhysicsWorld and the per-component state.
#pragma once
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool finite(const btTransform& t) {
    return finite(t.getOrigin()) && finite(t.getBasis()[0]) && finite(t.getBasis()[1]) && finite(t.getBasis()[2]);
}

struct ColliderState;
struct BodyState;

/// User pointer of every Bullet collision object we own: a collider's own object or a body.
struct Owner {
    ColliderState* collider = nullptr;
    BodyState* body = nullptr;
};

/// One object of the chain from a collider's object up to its body (or the root), as last seen.
struct Link {
    ObjectId id;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

/// A concave mesh shared by every collider that uses it (scaled per collider).
struct SharedMesh {
    btTriangleMesh triangles;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

/// Makes this thread's character-move buffers ahead (character_controller.cpp).
void keepMoveBuffers();

struct ColliderState {
    Collider* component = nullptr;
    uint64_t serial = 0;
    ObjectId objectId;
    GameObject* object = nullptr; ///< stable while the component lives
    Collider::Shape kind = Collider::Shape::Box;

    // Fields as last built, to see writes by game code.
    bool trigger = false;
    Vec3 center{0}, size{0};
    float radius = 0, height = 0;
    int direction = 1;
    std::string mesh;
    std::shared_ptr<const Mesh> codeMesh; ///< MeshCollider::sharedMesh as last built
    bool convex = false;
    Vec3 scale{1};

    std::shared_ptr<const Mesh> meshData;
    std::shared_ptr<SharedMesh> sharedMesh;
    std::unique_ptr<btCollisionShape> shape;   ///< null when the collider has no geometry
    std::unique_ptr<btCapsuleShape> inflated;  ///< controllers: the capsule grown by the contact gap
    std::unique_ptr<btCollisionObject> bullet; ///< own Bullet object (static, trigger, controller)
    Owner owner;

    BodyState* body = nullptr;  ///< attached body (its compound holds us unless we are a trigger)
    btTransform localInBody = btTransform::getIdentity();

    std::vector<Link> chain;
    bool needsBuild = true;
    bool moved = false;        ///< a static collider whose object moved before this step
    bool evaluated = false;    ///< trigger pairs re-tested this step
    bool fresh = true;         ///< built since the last trigger test: tested once whatever it is
    bool arrival = false;      ///< a static collider just switched on: tested against moving things once
    bool onlyMoving = false;   ///< this step's test looks at controllers and bodies only
    btVector3 sweepFrom{0, 0, 0}; ///< origin at the last trigger evaluation (or before the move)
    btTransform testedAt = btTransform::getIdentity(); ///< pose at the last trigger test
};

struct JointState;

struct BodyState {
    Rigidbody* component = nullptr;
    uint64_t serial = 0;
    GameObject* object = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> hollowShape; ///< a body without colliders still falls
    std::unique_ptr<btRigidBody> body;
    Owner owner;
    std::vector<ColliderState*> colliders; ///< compound children, by serial
    std::vector<ColliderState*> triggers;  ///< trigger colliders moving with the body
    Vec3 centerOfMass{0}; ///< offset of the Bullet body from the object, in the object's rotation frame
    bool dirty = true;
    bool hollow = false;
    // Fields as applied.
    float mass = 0, drag = 0, angularDrag = 0;
    bool kinematic = false, gravity = true;
    // Local pose written after the last step: a different one means code moved the object.
    Vec3 writtenPosition{0};
    Quat writtenRotation{1, 0, 0, 0};
    ObjectId writtenParent;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0};
    Quat moveRotation{1, 0, 0, 0};
};

struct JointState {
    HingeJoint* component = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    bool pending = true;
    // As made.
    Vec3 anchor{0}, axis{0};
    uint64_t connectedSerial = 0;
    bool useLimits = false;
    float minAngle = 0, maxAngle = 0;
};

/// A trigger pair, lower collider serial first.
struct TriggerPair {
    uint64_t serialA = 0, serialB = 0;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool swept = false; ///< met only along a sweep (or its ignore state changed): decided again next step
    bool operator<(const TriggerPair& o) const {
        return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
    }
    bool operator==(const TriggerPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
};

enum class EventType { Enter, Stay, Exit };

struct TriggerEvent {
    EventType type;
    ObjectId objectA, objectB;
    uint64_t serialA, serialB;
    /// The colliders as found when the events were made (null: destroyed already); good
    /// while the world's removals stay as they were then.
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
};

struct SweepHit {
    bool hit = false;
    float fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    ColliderState* collider = nullptr;
};

class PhysicsImpl;

/// Our dispatcher: applies the layer matrix and ignored pairs each step, and drops the
/// contacts of a pair that has just been filtered out.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, PhysicsImpl& impl);
    PhysicsImpl& impl;
};

class PhysicsImpl {
public:
    explicit PhysicsImpl(World* world);
    ~PhysicsImpl();

    World* world;

    // --- registration (component hooks) ---
    void registerCollider(Collider& c);
    void unregisterCollider(Collider& c);
    void forgetCollider(uint64_t serial);
    void registerBody(Rigidbody& rb);
    void unregisterBody(Rigidbody& rb);
    void registerJoint(HingeJoint& j);
    void unregisterJoint(HingeJoint& j);
    /// Builds what registration and field writes left pending. Cheap when nothing is.
    void flush();

    // --- stepping ---
    void fixedStep(float dt);
    /// Refills the kept states and makes the scene's by-object entries (after a load).
    void keepRoom(World& w);

    // --- settings ---
    btVector3 gravity() const { return dynamics_->getGravity(); }
    void setGravity(const btVector3& g);
    uint32_t layerRow[32];
    bool layersCollide(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return (layerRow[a] >> b) & 1u;
    }
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    void setIgnored(Collider& a, Collider& b, bool ignore);
    bool pairIgnored(uint64_t a, uint64_t b) const {
        if (ignored.empty()) return false;
        return ignored.count(a < b ? std::make_pair(a, b) : std::make_pair(b, a)) > 0;
    }
    /// Whether Bullet should make contacts between two of our objects now.
    bool objectsMeet(const btCollisionObject* a, const btCollisionObject* b) const;

    // --- queries (queries.cpp) ---
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t mask);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask);
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t mask);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t mask, bool includeTriggers);
    /// The collider a Bullet result names: an own object, or a child of a body's compound.
    ColliderState* resolve(const btCollisionObject* object, const btCollisionShape* shape, int childIndex) const;
    /// Point strictly inside a convex collider.
    bool contains(const ColliderState& s, const btVector3& p) const;
    RaycastHit makeHit(const ColliderState& s, const btVector3& point, const btVector3& normal, float distance) const;

    // --- character controller (character_controller.cpp) ---
    CollisionFlags move(CharacterController& c, Vec3 motion);
    /// Whether `other` stops the controller `self` (not a trigger, not carried by it, layers
    /// meet, not ignored).
    bool blocks(const ColliderState& self, const ColliderState& other) const;

    // --- colliders ---
    btTransform colliderWorld(const ColliderState& s) const;
    /// World transform of the collider's shape as Bullet has it now.
    btTransform shapeWorld(const ColliderState& s) const;
    Bounds bounds(const ColliderState& s) const;
    int layerOf(const ColliderState& s) const { return s.object->layer(); }
    bool paramsMatch(const ColliderState& s) const;

    // --- bodies ---
    btTransform bodyFrame(const BodyState& b) const;
    void applyBodyFields(BodyState& b);
    /// The component's body with its fields applied and built; null when it has none.
    BodyState* readyBody(const Rigidbody& rb);
    ColliderState* readyCollider(const Collider& c);
    JointState* readyJoint(const HingeJoint& j);

    /// Components of one Bullet world, by serial.
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<JointState>> joints;
    std::vector<TriggerPair> pairs; ///< overlapping after the last step, sorted
    /// Controllers and colliders of bodies: re-tested for triggers whenever they move.
    std::vector<ColliderState*> mobile;
    /// Static colliders that moved since the last trigger test.
    std::vector<ColliderState*> moved;
    /// Static colliders switched on since the last trigger test.
    std::vector<ColliderState*> arrivals;
    /// Colliders by their object, for the objects whose pose moved.
    std::unordered_map<const GameObject*, std::vector<ColliderState*>> byObject;
    void markMoved(ColliderState& s) {
        if (!s.moved) moved.push_back(&s);
        s.moved = true;
    }

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    const btDiscreteDynamicsWorld& dynamics() const { return *dynamics_; }
    /// Two collision objects that belong to no world, for tests of a shape at a pose.
    btCollisionObject scratchA, scratchB;

private:
    void build(ColliderState& s);
    void detach(ColliderState& s);
    btCollisionShape* makeShape(ColliderState& s, bool forceConvex);
    BodyState* findBody(GameObject* o) const;
    void rebuildBody(BodyState& b);
    void removeBody(BodyState& b);
    void breakJointsOf(BodyState& b);
    void makeJoint(JointState& j);
    void snapshotChain(ColliderState& s);
    enum class ChainChange { Same, Moved, Reparented };
    ChainChange compareChain(const ColliderState& s) const;
    void syncBeforeStep();
    /// Follows a collider whose object (or an ancestor) moved since the last step.
    void syncMoved(ColliderState& s);
    std::vector<ObjectId> movedObjects_;
    /// Buffers of the trigger pass, kept between steps.
    struct TriggerScratch {
        std::vector<ColliderState*> evaluated, others;
        std::vector<TriggerPair> next, before;
        std::vector<btCollisionObject*> found;
        std::vector<TriggerEvent> events;
    } scratch_;
    std::vector<ColliderState*> movedColliders_;
    /// States of unregistered colliders and bodies, reset and kept for the next registration.
    std::vector<std::unique_ptr<ColliderState>> spareColliders_;
    std::vector<std::unique_ptr<BodyState>> spareBodies_;
    std::vector<ColliderState*> attachedScratch_; ///< unregisterBody's list
    std::vector<btTransform> localsScratch_;      ///< rebuildBody's collider poses
    /// Marks every collider at or below `o` for a rebuild (active ones, as getComponentsInChildren finds them).
    void markForBuild(const GameObject& o);
    void writeBack();
    void placeTrigger(ColliderState& s);
    void wakeAround(const btCollisionObject& o);
    // triggers.cpp
    void evaluateTriggers();
    void deliverTriggerEvents(const std::vector<TriggerPair>& before, const std::vector<TriggerPair>& after);
    void dropPairs(const ColliderState& s);
    bool overlapTest(ColliderState& a, ColliderState& b);
    btCollisionObject* objectFor(ColliderState& s, btCollisionObject& scratch);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<FilteringDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::map<const Mesh*, std::shared_ptr<SharedMesh>> meshCache_;
    bool dirty_ = false;
};

/// Gap the controller keeps from every surface, metres.
inline constexpr float kContactGap = 0.01f;

} // namespace engine::detail
