// Rigid bodies and hinge joints.
//
// A Rigidbody makes its object (and the colliders on it and its children) move by physics: the
// body's pose is written back to the object after every fixed step. A kinematic body follows
// its object's transform instead and pushes dynamic bodies out of its way.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace detail {
struct BodyState;
struct JointState;
class PhysicsImpl;
} // namespace detail

class Rigidbody : public Component {
public:
    static void reflect(ClassBuilder<Rigidbody>& c);

    ~Rigidbody() override;

    // Fields may be written at any time; the next fixed step applies them.
    float mass = 1.0f;          ///< kilograms, > 0
    bool isKinematic = false;   ///< moved by its transform, not by forces
    bool useGravity = true;
    float drag = 0.0f;          ///< linear damping per second (0 none, 10 heavy)
    float angularDrag = 0.05f;  ///< angular damping per second

    /// Metres per second of the body's centre (kinematic: over the last step).
    Vec3 velocity() const;
    /// Ignored for kinematic bodies. Wakes the body.
    void setVelocity(Vec3 v);
    /// Radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: it also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Writes isKinematic and applies it now; going dynamic starts at rest.
    void setKinematic(bool kinematic);
    void sleep();
    void wakeUp();
    bool isSleeping() const;
    /// Moves the body to a world pose in the next fixed step (kinematic bodies sweep there and
    /// push what is in the way; dynamic ones are placed).
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    /// World centre of mass (the middle of the colliders).
    Vec3 worldCenterOfMass() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class detail::PhysicsImpl;
    detail::PhysicsImpl* physics_ = nullptr;
    detail::BodyState* state_ = nullptr;
};

/// Hinges the Rigidbody on this object to `connectedBody` (or to the world when empty) about
/// `axis` through `anchor`. The angle is 0 in the pose the joint was made in and grows by the
/// right-hand rule about the axis. Destroying or switching off the component breaks the joint.
class HingeJoint : public Component {
public:
    static void reflect(ClassBuilder<HingeJoint>& c);

    ~HingeJoint() override;

    Ref<Rigidbody> connectedBody; ///< empty: hinged to the world; once set and gone: broken
    Vec3 anchor{0};               ///< hinge point, local to this object
    Vec3 axis{1, 0, 0};           ///< hinge axis, local to this object
    bool useLimits = false;
    float minAngle = 0;           ///< degrees, with useLimits
    float maxAngle = 0;           ///< degrees, with useLimits

    /// Current hinge angle in degrees; 0 while the joint is not made.
    float angle() const;
    /// True while the joint holds (both bodies there).
    bool connected() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class detail::PhysicsImpl;
    detail::PhysicsImpl* physics_ = nullptr;
    detail::JointState* state_ = nullptr;
};

} // namespace engine
