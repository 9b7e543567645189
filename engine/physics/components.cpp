// The physics components' own calls: registration with the world's physics and the
// Rigidbody and HingeJoint operations.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_impl.h"

namespace engine {

// Connects the physics components to their world's PhysicsImpl and names their fields for
// reflection. Enabling a component looks up the PhysicsWorld service and registers it there;
// disabling or destroying it unregisters it, and physics_ is non-null in between. Calls that need
// the Bullet object go through readyBody, readyCollider or readyJoint, so field writes still
// pending are applied before the object is read or changed. An unregistered component answers with
// zero or its object's own position.
void Collider::reflect(ClassBuilder<Collider>& c) { ENGINE_FIELDS(c, isTrigger); }

void BoxCollider::reflect(ClassBuilder<BoxCollider>& c) {
    // The shared isTrigger field is listed through a builder for the base class, so the derived
    // colliders add just their own shape fields.
    auto base = c.base<Collider>();
    Collider::reflect(base);
    ENGINE_FIELDS(c, center, size);
}

void SphereCollider::reflect(ClassBuilder<SphereCollider>& c) {
    auto base = c.base<Collider>();
    Collider::reflect(base);
    ENGINE_FIELDS(c, center, radius);
}

void CapsuleCollider::reflect(ClassBuilder<CapsuleCollider>& c) {
    auto base = c.base<Collider>();
    Collider::reflect(base);
    ENGINE_FIELDS(c, center, radius, height, direction);
}

void MeshCollider::reflect(ClassBuilder<MeshCollider>& c) {
    auto base = c.base<Collider>();
    Collider::reflect(base);
    ENGINE_FIELDS(c, mesh, convex);
}

// The controller's capsule is never a trigger, so it has no isTrigger field.
void CharacterController::reflect(ClassBuilder<CharacterController>& c) {
    ENGINE_FIELDS(c, height, radius, center, stepOffset, slopeLimit, skinWidth);
}

void Rigidbody::reflect(ClassBuilder<Rigidbody>& c) {
    ENGINE_FIELDS(c, mass, isKinematic, useGravity, drag, angularDrag);
    ENGINE_OPS(c, sleep, wakeUp);
}

void HingeJoint::reflect(ClassBuilder<HingeJoint>& c) {
    ENGINE_FIELDS(c, connectedBody, anchor, axis, useLimits, minAngle, maxAngle);
}

namespace {
// Rejects a vector with any NaN or infinite component and logs it once, naming the object. The
// setters test with it before touching Bullet, where one NaN would spread through the body's
// velocity and pose.
bool usable(const Component& c, Vec3 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    logErrorOnce(c.className(), " on ", c.gameObject().path(), ": ", what, " is not finite; ignored");
    return false;
}

// Returns null after logging once when the world has no physics service; the onEnable hooks then
// skip registration and the component stays inert.
detail::PhysicsImpl* physicsOf(Component& c) {
    if (auto* p = c.world().service<PhysicsWorld>()) return &p->impl();
    logErrorOnce("no physics service: ", c.className(), " on ", c.gameObject().path(), " does nothing");
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------- Collider
Collider::~Collider() {
    if (physics_) physics_->unregisterCollider(*this);
}

void Collider::onEnable() {
    if (auto* p = physicsOf(*this)) p->registerCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->unregisterCollider(*this);
}

// Asks the world for the service instead of using physics_, which is null if the collider was
// already switched off. Ignored pairs are keyed by serial and outlast disabling, so forgetCollider
// is called here and not in onDisable.
void Collider::onDestroy() {
    if (physics_) physics_->unregisterCollider(*this);
    if (auto* p = world().service<PhysicsWorld>()) p->impl().forgetCollider(serial());
}

Rigidbody* Collider::attachedRigidbody() const {
    // A controller is moved by code, so it reports no body even when a parent has a Rigidbody.
    if (!physics_ || shape_ == Shape::Controller) return nullptr;
    detail::ColliderState* s = physics_->readyCollider(*this);
    return s && s->body ? s->body->component : nullptr;
}

Bounds Collider::bounds() const {
    if (!physics_) return {gameObject().position(), Vec3(0)};
    detail::ColliderState* s = physics_->readyCollider(*this);
    return s ? physics_->bounds(*s) : Bounds{gameObject().position(), Vec3(0)};
}

// ---------------------------------------------------------------- CharacterController
CollisionFlags CharacterController::move(Vec3 motion) {
    if (!physics_) {
        logErrorOnce("CharacterController.move on ", gameObject().path(), " while it is switched off");
        return CollisionFlags::None;
    }
    return physics_->move(*this, motion);
}

// Keeps its own fall speed between calls and ignores speed.y. With gravity -9.81 and a 0.02 s
// frame, the first airborne call gives -0.196 m/s and the second -0.392 m/s; the call after
// landing starts again from 0.
bool CharacterController::simpleMove(Vec3 speed) {
    const float dt = world().time.deltaTime;
    const float g = physics_ ? physics_->gravity().y() : -9.81f;
    // isGrounded() here still describes the previous move, so this has to run before move()
    // replaces the flags.
    fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + g * dt;
    move(Vec3(speed.x, fallSpeed_, speed.z) * dt);
    return isGrounded();
}

// ---------------------------------------------------------------- Rigidbody
Rigidbody::~Rigidbody() {
    if (physics_) physics_->unregisterBody(*this);
}

void Rigidbody::onEnable() {
    if (auto* p = physicsOf(*this)) p->registerBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->unregisterBody(*this);
}

Vec3 Rigidbody::velocity() const {
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    return b ? detail::toVec(b->body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!usable(*this, v, "velocity")) return;
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    // Kinematic bodies take their pose from the object, so a velocity written to one is dropped.
    if (!b || b->kinematic) return;
    b->body->setLinearVelocity(detail::bt(v));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect until something else did.
    b->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    return b ? detail::toVec(b->body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!usable(*this, w, "angular velocity")) return;
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    if (!b || b->kinematic) return;
    b->body->setAngularVelocity(detail::bt(w));
    b->body->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!usable(*this, force, "force")) return;
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = detail::bt(force);
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet multiplies a force by the inverse mass, so scaling by the mass first cancels it: 3
    // m/s² on a 2 kg body is applied as 6 N. Returning early for kinematic bodies keeps their zero
    // inverse mass out of this division.
    case ForceMode::Acceleration: body.applyCentralForce(f * (1.0f / body.getInvMass())); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    // Adds to the present velocity at once, whatever the mass, while the Force modes accumulate
    // until the step integrates them.
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
    }
    body.activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!usable(*this, force, "force") || !usable(*this, position, "position")) return;
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = detail::bt(force);
    // Bullet wants the point relative to the centre of mass, in world axes. The turning part is
    // arm × force: 10 N along z at an arm of 1 m along x gives a torque of -10 about y.
    const btVector3 arm = detail::bt(position) - body.getCenterOfMassPosition();
    const float mass = 1.0f / body.getInvMass();
    switch (mode) {
    case ForceMode::Force: body.applyForce(f, arm); break;
    case ForceMode::Acceleration: body.applyForce(f * mass, arm); break;
    case ForceMode::Impulse: body.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body.applyImpulse(f * mass, arm); break;
    }
    body.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!usable(*this, torque, "torque")) return;
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 t = detail::bt(torque);
    switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    // Inverting the world inverse inertia gives the inertia tensor, so the torque yields the
    // requested angular acceleration about whichever axis it points along.
    case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t); break;
    }
    body.activate(true);
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    // Called for its side effect: the changed field reaches the Bullet body now instead of waiting
    // for the next step.
    if (physics_) physics_->readyBody(*this);
}

void Rigidbody::sleep() {
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    if (!b || b->kinematic) return;
    // Velocities are cleared first, otherwise the body would carry on with its old motion when
    // woken.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    if (b) b->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    // A kinematic body reports false here even if Bullet has it inactive.
    return b && !b->kinematic && !b->body->isActive();
}

// With a body state the target is stored for the physics world to take up, and a later call
// overwrites an earlier one; without one the object is placed immediately.
void Rigidbody::movePosition(Vec3 position) {
    if (!usable(*this, position, "position")) return;
    if (!state_) {
        gameObject().setPosition(position);
        return;
    }
    state_->hasMovePosition = true;
    state_->movePosition = position;
}

void Rigidbody::moveRotation(Quat rotation) {
    if (!state_) {
        gameObject().setRotation(rotation);
        return;
    }
    state_->hasMoveRotation = true;
    // Normalized because a rotation must be a unit quaternion; scaled input such as (2, 0, 0, 0)
    // becomes the identity.
    state_->moveRotation = glm::normalize(rotation);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    auto* b = physics_ ? physics_->readyBody(*this) : nullptr;
    return b ? detail::toVec(b->body->getCenterOfMassPosition()) : gameObject().position();
}

// ---------------------------------------------------------------- HingeJoint
HingeJoint::~HingeJoint() {
    if (physics_) physics_->unregisterJoint(*this);
}

void HingeJoint::onEnable() {
    if (auto* p = physicsOf(*this)) p->registerJoint(*this);
}

void HingeJoint::onDisable() {
    if (physics_) physics_->unregisterJoint(*this);
}

float HingeJoint::angle() const {
    auto* j = physics_ ? physics_->readyJoint(*this) : nullptr;
    // Bullet measures the hinge in radians. A joint whose constraint has not been made reads as 0,
    // so connected() is needed to tell that from a hinge at rest.
    return j && j->constraint ? glm::degrees(j->constraint->getHingeAngle()) : 0.0f;
}

bool HingeJoint::connected() const {
    auto* j = physics_ ? physics_->readyJoint(*this) : nullptr;
    return j && j->constraint;
}

} // namespace engine
