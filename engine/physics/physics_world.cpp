/*
 * Keeps a Bullet world in step with the scene's collider, rigidbody and hinge components, and
 * answers casts and overlap queries through thin forwarding methods. Registration links a
 * component to a state and marks work as pending; flush() then builds colliders, bodies and joints
 * in that order, because a body's compound needs finished shapes and a hinge needs finished
 * bodies. A fixed step carries edited fields and moved objects into Bullet, steps it, writes
 * dynamic poses back to the objects, then evaluates and delivers trigger events. Marks such as
 * needsBuild, dirty and pending wait until dirty_ is set as well. States and Bullet objects hold
 * raw pointers to each other, so links are cut before either end is freed.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_impl.h"
#include "engine/render/mesh.h"

namespace engine {
namespace detail {

namespace {

// Keeps the list sorted by serial, so the order of iteration does not depend on when a component
// was registered and the lookups below can search by halves. With serials 3, 7 and 9, a new 5 goes
// in front of 7.
template <class T> void insertBySerial(std::vector<std::unique_ptr<T>>& v, std::unique_ptr<T> item) {
    auto pos = std::lower_bound(v.begin(), v.end(), item->serial,
                                [](const std::unique_ptr<T>& x, uint64_t s) { return x->serial < s; });
    v.insert(pos, std::move(item));
}

template <class T> void eraseBySerial(std::vector<std::unique_ptr<T>>& v, uint64_t serial) {
    auto pos = std::lower_bound(v.begin(), v.end(), serial,
                                [](const std::unique_ptr<T>& x, uint64_t s) { return x->serial < s; });
    // lower_bound stops at the first serial that is not smaller, which need not be the one asked
    // for: looking for 6 among 3 and 7 stops at 7. Without the equality test, 7 would be erased.
    if (pos != v.end() && (*pos)->serial == serial) v.erase(pos);
}

/// The same, handing the state over instead of destroying it.
template <class T> std::unique_ptr<T> takeBySerial(std::vector<std::unique_ptr<T>>& v, uint64_t serial) {
    auto pos = std::lower_bound(v.begin(), v.end(), serial,
                                [](const std::unique_ptr<T>& x, uint64_t s) { return x->serial < s; });
    if (pos == v.end() || (*pos)->serial != serial) return nullptr;
    // Moved out before the erase, so the erase destroys an empty pointer and the state lives on
    // with the caller.
    std::unique_ptr<T> gone = std::move(*pos);
    v.erase(pos);
    return gone;
}

// Also the limit: a state that is unregistered while 64 spares are waiting is destroyed instead of
// kept. keepRoom() fills the body spares to a quarter of this, 16.
constexpr size_t kSpareStates = 64; // collider and body states kept for the next registration

/// A state as new, its Bullet parts gone now (as when it was destroyed) but its lists keeping
/// their storage.
void reset(ColliderState& s) {
    // Bullet's parts go in the order the destructor would take them (last declared first).
    s.bullet.reset();
    s.inflated.reset();
    s.shape.reset();
    s.sharedMesh.reset();
    s.meshData.reset();
    s.codeMesh.reset();
    // The containers are moved out because the assignment below would replace them with new ones
    // and lose their storage. They are cleared and put back afterwards.
    std::vector<Link> chain = std::move(s.chain);
    std::string mesh = std::move(s.mesh);
    // Returns every remaining field to its default, so the next component to use this state
    // inherits no flag, list mark or body pointer from the last one.
    s = ColliderState{};
    chain.clear();
    mesh.clear();
    s.chain = std::move(chain);
    s.mesh = std::move(mesh);
}
// The rigid body goes before the shapes it points at. The collider pointers kept for their storage
// are cleared, not followed, so the colliders may be gone already.
void reset(BodyState& b) {
    b.body.reset();
    b.hollowShape.reset();
    b.compound.reset();
    std::vector<ColliderState*> colliders = std::move(b.colliders), triggers = std::move(b.triggers);
    b = BodyState{};
    colliders.clear();
    triggers.clear();
    b.colliders = std::move(colliders);
    b.triggers = std::move(triggers);
}


// Serial order holds here even when one collider is rebuilt on its own much later; appending would
// make a compound's child order depend on the history of rebuilds.
void insertSorted(std::vector<ColliderState*>& v, ColliderState* s) {
    auto pos = std::lower_bound(v.begin(), v.end(), s->serial,
                                [](const ColliderState* x, uint64_t serial) { return x->serial < serial; });
    v.insert(pos, s);
}

// Scales a sphere, which cannot be stretched, by its largest axis, whatever the sign: a scale of
// (1, -3, 2) gives 3.
float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Reads the flag stored at the last build, not the component's field, so the answer agrees with
// the object that is in Bullet now. The owner record of a body names no collider and gives false.
bool isTrigger(const Owner* o) { return o->collider && o->collider->trigger; }

// Triggers never make contacts, and two things that never move never need to.
struct PairFilter : btOverlapFilterCallback {
    // A refused pair is not stored by the broadphase, so this tests things that change along with
    // a rebuild, when the object leaves the world and enters again. Layers and ignored pairs can
    // change while two boxes overlap; filteredNearCallback looks at those.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* oa = static_cast<const Owner*>(a->getUserPointer());
        auto* ob = static_cast<const Owner*>(b->getUserPointer());
        if (!oa || !ob || isTrigger(oa) || isTrigger(ob)) return false;
        // A hollow body carries a small placeholder sphere because Bullet needs some shape; it
        // must not touch anything.
        if ((oa->body && oa->body->hollow) || (ob->body && ob->body->hollow)) return false;
        // At least one side has to be dynamic. A controller is kinematic, so it makes no Bullet
        // contact with static or kinematic objects.
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// Runs for overlapping pairs during each step's collision pass, so a change of layers or ignored
// pairs takes effect without the pair being made again.
void filteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    // The cast holds because the FilteringDispatcher constructor is what installs this callback.
    auto& fd = static_cast<FilteringDispatcher&>(d);
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!fd.impl.objectsMeet(a, b)) {
        // Filtered while touching: forget the old contacts, or the solver keeps pushing.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // activate() also clears the time a body has counted towards sleep, so a body that is
        // awake is left alone and can still come to rest.
        if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject() && !rb->isActive())
            rb->activate(true);
        return true;
    }
};

// Unity-style drag (a share of the speed lost per step) as Bullet's per-second damping.
float dampingFor(float drag, float dt) {
    // Also keeps the division by dt below from meeting zero.
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet multiplies speed by (1 - damping)^dt each step, so the per-step share is raised to
    // 1/dt to cancel that. Drag 1 at dt 0.02 keeps 0.98 per step; 0.98^50 is about 0.364, so the
    // damping is about 0.636, and 0.364^0.02 is 0.98 again.
    const float perStep = 1.0f - drag * dt;
    // Drag 60 at dt 0.02 would leave 1 - 1.2 = -0.2 of the speed. That counts as a full stop, and
    // pow() is spared a negative base.
    if (perStep <= 0) return 1;
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

} // namespace

// Only the reference is stored here, since the PhysicsImpl behind it is still being constructed at
// this point.
FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* config, PhysicsImpl& i)
    : btCollisionDispatcher(config), impl(i) {
    setNearCallback(filteredNearCallback);
}

PhysicsImpl::PhysicsImpl(World* w) : world(w) {
    // Bit b of row a says whether layers a and b meet; all bits set means that every layer meets
    // every other until setLayerCollision() clears some.
    for (auto& row : layerRow) row = ~0u;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to the four parts made above, so they come first and must
    // outlive it.
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Static objects sleep; we update their boxes when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    pairFilter_ = std::make_unique<PairFilter>();
    // The pair cache keeps the raw pointer; pairFilter_ holds the ownership.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // The trigger pass's lists grow with what meets; room enough that a house's steps rarely
    // need more (more still grows as before).
    constexpr size_t kPairRoom = 1024;
    pairs.reserve(kPairRoom);
    scratch_.before.reserve(kPairRoom);
    scratch_.next.reserve(kPairRoom);
    scratch_.evaluated.reserve(kPairRoom);
    scratch_.others.reserve(kPairRoom);
    scratch_.found.reserve(kPairRoom);
    scratch_.events.reserve(kPairRoom);
    mobile.reserve(kPairRoom);
    moved.reserve(kPairRoom);
    arrivals.reserve(kPairRoom);
    movedColliders_.reserve(kPairRoom);
    spareColliders_.reserve(kSpareStates);
    spareBodies_.reserve(kSpareStates);
    // States for what a scene switches on while it plays (a rig, a day's props).
    attachedScratch_.reserve(16);
    localsScratch_.reserve(16);
    keepMoveBuffers();
}

// Constraints leave the world before the bodies they join. Each component's pointers are cleared,
// so a component that outlives the physics world does not follow a dead state.
PhysicsImpl::~PhysicsImpl() {
    for (auto& j : joints) {
        if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
        j->component->physics_ = nullptr;
        j->component->state_ = nullptr;
    }
    joints.clear();
    for (auto& b : bodies) {
        if (b->body) dynamics_->removeRigidBody(b->body.get());
        b->component->physics_ = nullptr;
        b->component->state_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->bullet) dynamics_->removeCollisionObject(c->bullet.get());
        c->component->physics_ = nullptr;
        c->component->state_ = nullptr;
    }
    // Bodies go before colliders because their compounds point at shapes that the collider states
    // own.
    bodies.clear();
    colliders.clear();
}

void PhysicsImpl::setGravity(const btVector3& g) {
    dynamics_->setGravity(g);
    // Bullet hands a new world gravity to awake bodies and passes over sleeping ones. This loop
    // reaches those too and wakes them, or a resting body would stay where the old gravity left
    // it.
    for (auto& b : bodies)
        if (b->body && b->gravity && !b->kinematic) {
            b->body->setGravity(g);
            b->body->activate(true);
        }
}

// Decides whether two overlapping objects may make contacts, by layer first and then by ignored
// pairs. An object without an owner record meets everything.
bool PhysicsImpl::objectsMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    auto* oa = static_cast<const Owner*>(a->getUserPointer());
    auto* ob = static_cast<const Owner*>(b->getUserPointer());
    if (!oa || !ob) return true;
    // A body counts with the layer of its own object; the layers of child objects that carry its
    // colliders play no part here. Layers are read live, so a changed layer works from the next
    // step on.
    const int la = oa->collider ? oa->collider->object->layer() : oa->body->object->layer();
    const int lb = ob->collider ? ob->collider->object->layer() : ob->body->object->layer();
    if (!layersCollide(la, lb)) return false;
    if (ignored.empty()) return true;
    // Calls f with the serial of the owner's single collider, or of each solid collider of its
    // body, and stops at the first true.
    auto each = [](const Owner* o, auto&& f) {
        if (o->collider) return f(o->collider->serial);
        for (ColliderState* c : o->body->colliders)
            if (f(c->serial)) return true;
        return false;
    };
    // A compound is one Bullet object, so one ignored pair keeps the two objects apart as a whole:
    // if a body holds colliders 4 and 5, and 4 ignores 9, then 5 does not touch 9 either.
    const bool anyIgnored = each(oa, [&](uint64_t sa) { return each(ob, [&](uint64_t sb) { return pairIgnored(sa, sb); }); });
    return !anyIgnored;
}

void PhysicsImpl::keepRoom(World& w) {
    // States for what the scene switches on while it plays (a rig, a day's props), and the
    // by-object entries of every collider's object, switched on or not.
    while (spareColliders_.size() < kSpareStates) {
        auto c = std::make_unique<ColliderState>();
        c->chain.reserve(8);
        spareColliders_.push_back(std::move(c));
    }
    while (spareBodies_.size() < kSpareStates / 4) spareBodies_.push_back(std::make_unique<BodyState>());
    // operator[] makes the missing entries now, so that a later registerCollider() finds its list
    // with room for two colliders.
    for (Collider* c : w.findComponents<Collider>(true)) byObject[&c->gameObject()].reserve(2);
}

// ---------------------------------------------------------------- registration
/// Marks every collider at or below `o` (active ones, as getComponentsInChildren finds them).
void PhysicsImpl::markForBuild(const GameObject& o) {
    // Sets marks and nothing more; the caller must set dirty_ for flush() to act on them. An
    // inactive object ends the walk for everything below it.
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (!c->destroyed())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->state_) col->state_->needsBuild = true;
    for (int i = 0; i < o.childCount(); ++i)
        if (const GameObject* ch = o.child(i)) markForBuild(*ch);
}

// Links component and state and queues the work; the shape and the Bullet object are made in
// build(). A second call for the same component does nothing.
void PhysicsImpl::registerCollider(Collider& c) {
    if (c.state_) return;
    std::unique_ptr<ColliderState> s;
    if (spareColliders_.empty()) {
        s = std::make_unique<ColliderState>();
        s->chain.reserve(8); // an object and its parents up to the body
    } else {
        s = std::move(spareColliders_.back());
        spareColliders_.pop_back();
    }
    s->component = &c;
    s->serial = c.serial();
    s->object = &c.gameObject();
    s->objectId = c.gameObject().id();
    s->kind = c.shape();
    s->owner.collider = s.get();
    // The raw pointer stays good when the list grows or shifts, because the list moves unique_ptrs
    // and not the states themselves.
    c.state_ = s.get();
    c.physics_ = this;
    byObject[s->object].push_back(s.get());
    // Paired with the call in unregisterCollider(): one true for each registration, one false for
    // its end.
    if (world) world->watchPose(*s->object, true);
    insertBySerial(colliders, std::move(s));
    dirty_ = true;
}

// detach() comes first, as it needs the state's shape and body to undo their links. Afterwards the
// pointer is taken out of each list that could still hold it before the state is reset or freed.
void PhysicsImpl::unregisterCollider(Collider& c) {
    ColliderState* s = c.state_;
    if (!s) return;
    detach(*s);
    dropPairs(*s);
    if (auto it = byObject.find(s->object); it != byObject.end()) {
        std::erase(it->second, s); // an emptied entry keeps its storage for the object's return
        // The map is swept only when it has far outgrown the colliders in use: with 100 of them,
        // at more than 4 * 100 + 4096 = 4496 entries.
        if (byObject.size() > 4 * colliders.size() + 4096)
            std::erase_if(byObject, [](const auto& e) { return e.second.empty(); });
    }
    if (world) world->watchPose(*s->object, false);
    std::erase(movedColliders_, s);
    c.state_ = nullptr;
    c.physics_ = nullptr;
    // The state leaves the list here. With room among the spares it is reset and kept, otherwise
    // it is destroyed at the end of this block, so s must not be used after it.
    if (auto gone = takeBySerial(colliders, s->serial); gone && spareColliders_.size() < kSpareStates) {
        reset(*gone);
        spareColliders_.push_back(std::move(gone));
    }
}

// Ignored pairs are stored by serial, and unregisterCollider() leaves them alone, so a collider
// that is switched off and on keeps them. This drops every pair that names the serial.
void PhysicsImpl::forgetCollider(uint64_t serial) {
    std::erase_if(ignored, [serial](const auto& p) { return p.first == serial || p.second == serial; });
}

// Attaches no collider itself. build() asks findBody() for the nearest body, which can find this
// one once state_ is set, so the colliders below are marked to be built again.
void PhysicsImpl::registerBody(Rigidbody& rb) {
    if (rb.state_) return;
    std::unique_ptr<BodyState> b;
    if (spareBodies_.empty()) b = std::make_unique<BodyState>();
    else {
        b = std::move(spareBodies_.back());
        spareBodies_.pop_back();
    }
    b->component = &rb;
    b->serial = rb.serial();
    b->object = &rb.gameObject();
    b->owner.body = b.get();
    rb.state_ = b.get();
    rb.physics_ = this;
    insertBySerial(bodies, std::move(b));
    // Colliders below may belong to this body now.
    markForBuild(rb.gameObject());
    dirty_ = true;
}

void PhysicsImpl::unregisterBody(Rigidbody& rb) {
    BodyState* b = rb.state_;
    if (!b) return;
    // The Bullet body and its compound go first, so detach() finds no compound to take children
    // from.
    removeBody(*b);
    std::vector<ColliderState*>& attached = attachedScratch_;
    // A copy, because detach() erases from the body's own lists while the loop runs.
    attached.assign(b->colliders.begin(), b->colliders.end());
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderState* c : attached) {
        detach(*c);
        // The next flush() finds these colliders another body further up, or makes them static.
        // rb.state_ is null by then, so findBody() passes over this one.
        c->needsBuild = true;
    }
    rb.state_ = nullptr;
    rb.physics_ = nullptr;
    if (auto gone = takeBySerial(bodies, b->serial); gone && spareBodies_.size() < kSpareStates) {
        reset(*gone);
        spareBodies_.push_back(std::move(gone));
    }
    dirty_ = true;
}

// The hinge itself waits for makeJoint(), since the bodies it joins may not be built yet.
void PhysicsImpl::registerJoint(HingeJoint& j) {
    if (j.state_) return;
    auto s = std::make_unique<JointState>();
    s->component = &j;
    s->serial = j.serial();
    j.state_ = s.get();
    j.physics_ = this;
    insertBySerial(joints, std::move(s));
    dirty_ = true;
}

void PhysicsImpl::unregisterJoint(HingeJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    // Bullet keeps a raw pointer to the constraint, so it has to leave the world before the state
    // that owns it is erased.
    if (s->constraint) dynamics_->removeConstraint(s->constraint.get());
    j.state_ = nullptr;
    j.physics_ = nullptr;
    eraseBySerial(joints, s->serial);
}

// ---------------------------------------------------------------- building
void PhysicsImpl::flush() {
    if (!dirty_) return;
    // Cleared before the work, so a mark set while building, as rebuildBody() does for joints, is
    // not lost and brings the next call back here.
    dirty_ = false;
    // The order matters: building a collider puts it in its body's list and marks the body dirty,
    // rebuilding the body then makes it available to joints, and the joints come last.
    for (auto& s : colliders)
        if (s->needsBuild) build(*s);
    for (auto& b : bodies)
        if (b->dirty) rebuildBody(*b);
    for (auto& j : joints)
        if (j->pending) makeJoint(*j);
}

// Starts at the object itself and climbs, so the nearest enabled and registered Rigidbody wins.
// Null means that the collider stands alone.
BodyState* PhysicsImpl::findBody(GameObject* o) const {
    for (GameObject* g = o; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->destroyed() && rb->state_ && rb->enabled())
                return rb->state_;
    return nullptr;
}

// Undoes what build() attached: the Bullet object, the membership in the work lists and the link
// to the body. The shape is left in place; a caller that frees it must do so after this call.
void PhysicsImpl::detach(ColliderState& s) {
    if (s.bullet) {
        dynamics_->removeCollisionObject(s.bullet.get());
        s.bullet.reset();
    }
    std::erase(mobile, &s);
    if (s.moved) {
        std::erase(moved, &s);
        s.moved = false;
    }
    if (s.arrival) {
        std::erase(arrivals, &s);
        s.arrival = false;
    }
    if (BodyState* b = s.body) {
        if (b->compound && s.shape) {
            // The compound points at the shape, so the child has to go before the shape is freed.
            // The loop runs backwards because Bullet fills the hole with the last child, which has
            // been looked at already.
            for (int i = b->compound->getNumChildShapes() - 1; i >= 0; --i)
                if (b->compound->getChildShape(i) == s.shape.get()) b->compound->removeChildShapeByIndex(i);
        }
        std::erase(b->colliders, &s);
        std::erase(b->triggers, &s);
        // The body's centre and inertia were worked out with this collider in it, so the body is
        // made again from those that remain.
        b->dirty = true;
        dirty_ = true;
        s.body = nullptr;
    }
}

// Compares the component's public fields with the copies taken at the last build; false leads to a
// rebuild. Scale is not looked at here but in syncMoved().
bool PhysicsImpl::paramsMatch(const ColliderState& s) const {
    const Collider& c = *s.component;
    // build() stores false for a controller whatever its isTrigger says. Comparing the two would
    // rebuild a controller with that field set on every step.
    if (s.kind != Collider::Shape::Controller && c.isTrigger != s.trigger) return false;
    switch (s.kind) {
    case Collider::Shape::Box: {
        auto& b = static_cast<const BoxCollider&>(c);
        return b.center == s.center && b.size == s.size;
    }
    case Collider::Shape::Sphere: {
        auto& b = static_cast<const SphereCollider&>(c);
        return b.center == s.center && b.radius == s.radius;
    }
    case Collider::Shape::Capsule: {
        auto& b = static_cast<const CapsuleCollider&>(c);
        return b.center == s.center && b.radius == s.radius && b.height == s.height && b.direction == s.direction;
    }
    case Collider::Shape::Mesh: {
        auto& b = static_cast<const MeshCollider&>(c);
        // The mesh is compared by name and by pointer, so vertices changed in place inside the
        // same mesh do not cause a rebuild.
        return b.convex == s.convex && b.mesh == s.mesh && b.sharedMesh == s.codeMesh;
    }
    case Collider::Shape::Controller: {
        auto& b = static_cast<const CharacterController&>(c);
        return b.center == s.center && b.radius == s.radius && b.height == s.height;
    }
    }
    return true;
}

namespace {
// The mesh another component on the object names (its renderer's "mesh" field).
std::string siblingMeshName(const ColliderState& s) {
    for (auto& c : s.object->components()) {
        if (c.get() == s.component || c->destroyed() || !c->componentClass()) continue;
        // Goes by reflection, so any component class with a "mesh" field counts. The first one, in
        // component order, that writes a non-empty string gives the name; an empty result makes
        // makeShape() give up.
        if (const FieldInfo* f = c->componentClass()->field("mesh")) {
            const Json j = f->write(*c, SaveContext{});
            if (j.is_string() && !j.get<std::string>().empty()) return j.get<std::string>();
        }
    }
    return {};
}
} // namespace

// Makes s.shape from the fields and scale that build() has just copied. The collider's centre is
// not part of the shape; colliderWorld() puts it into the pose. Null means no usable shape, and
// build() then leaves the collider out of the Bullet world. forceConvex is for solid colliders on
// a body, as Bullet's triangle mesh shapes are meant for things that do not move.
btCollisionShape* PhysicsImpl::makeShape(ColliderState& s, bool forceConvex) {
    const Vec3 sc = s.scale;
    switch (s.kind) {
    case Collider::Shape::Box: {
        // abs() takes care of mirrored scales, and the floor keeps a box that is flat on one axis
        // from having no thickness.
        const Vec3 half = glm::max(glm::abs(s.size * sc) * 0.5f, Vec3(1e-4f));
        auto box = std::make_unique<btBoxShape>(bt(half));
        // Bullet counts a box's margin inwards from its faces, so a thin box needs a smaller one:
        // half extents of (1, 0.02, 1) get 0.5 * 0.02 = 0.01 instead of 0.04.
        box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
        s.shape = std::move(box);
        break;
    }
    case Collider::Shape::Sphere:
        s.shape = std::make_unique<btSphereShape>(std::max(s.radius * maxAbs(sc), 1e-4f));
        break;
    case Collider::Shape::Capsule: {
        int dir = s.direction;
        if (dir < 0 || dir > 2) {
            logErrorOnce("CapsuleCollider on ", s.object->path(), ": direction ", dir, " is not 0, 1 or 2; using y");
            dir = 1;
        }
        const Vec3 a = glm::abs(sc);
        const float across = dir == 0 ? std::max(a.y, a.z) : dir == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
        const float r = std::max(s.radius * across, 1e-4f);
        // The component's height includes both round ends, while Bullet wants the length between
        // their centres: height 2 with radius 0.5 gives 1. A height shorter than the two ends
        // gives 0, which is a sphere.
        const float cyl = std::max(0.0f, s.height * a[dir] - 2 * r);
        if (dir == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (dir == 1) s.shape = std::make_unique<btCapsuleShape>(r, cyl);
        else s.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        break;
    }
    case Collider::Shape::Controller: {
        const Vec3 a = glm::abs(sc);
        const float r = std::max(s.radius * std::max(a.x, a.z), 1e-3f);
        const float cyl = std::max(0.0f, s.height * a.y - 2 * r);
        s.shape = std::make_unique<btCapsuleShape>(r, cyl);
        // The same capsule, wider by kContactGap on all sides: the larger radius also moves the
        // round ends outwards, so the cylinder length stays.
        s.inflated = std::make_unique<btCapsuleShape>(r + kContactGap, cyl);
        break;
    }
    case Collider::Shape::Mesh: {
        // A mesh set from code wins over a name on the component, and that wins over the name
        // found on a sibling component.
        const std::string name = s.codeMesh ? s.codeMesh->name : s.mesh.empty() ? siblingMeshName(s) : s.mesh;
        if (!s.codeMesh && name.empty()) {
            logErrorOnce("MeshCollider on ", s.object->path(), " names no mesh and the object has none");
            return nullptr;
        }
        if (!world) return nullptr;
        s.meshData = s.codeMesh ? s.codeMesh : findMesh(world->content(), name);
        if (!s.meshData) return nullptr; // findMesh logged it
        const Mesh& m = *s.meshData;
        if (m.indices.size() < 3 || m.positions.empty()) {
            logErrorOnce("MeshCollider on ", s.object->path(), ": mesh \"", name, "\" has no triangles");
            return nullptr;
        }
        if (s.convex || forceConvex) {
            if (!s.convex)
                logErrorOnce("MeshCollider on ", s.object->path(), " moves with a Rigidbody: collides as its convex hull");
            auto hull = std::make_unique<btConvexHullShape>();
            // The scale is baked into the points. The false puts off the bounding box, which
            // recalcLocalAabb() works out once after the last point.
            for (const Vec3& v : m.positions) hull->addPoint(bt(v * sc), false);
            hull->optimizeConvexHull();
            hull->setMargin(0.001f); // the margin grows a hull: keep casts on its faces
            hull->recalcLocalAabb();
            s.shape = std::move(hull);
        } else {
            // A mesh made in code may die and another take its address: only content meshes
            // (which live as long as the process) share their triangles through the cache.
            std::shared_ptr<SharedMesh> own;
            // A reference, so filling it below also fills the cache slot. For a mesh made in code
            // it refers to the local pointer, and nothing is cached.
            auto& shared = s.codeMesh ? own : meshCache_[&m];
            if (!shared) {
                shared = std::make_shared<SharedMesh>();
                // One or two indices left over at the end are ignored: 7 indices make two
                // triangles.
                for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
                    // A triangle that names a vertex past the end is skipped and the others still
                    // count; a mesh with none left is reported below and gives no shape.
                    if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
                    shared->triangles.addTriangle(bt(m.positions[a]), bt(m.positions[b]), bt(m.positions[c]), false);
                }
                if (shared->triangles.getNumTriangles() == 0) {
                    logErrorOnce("mesh \"", name, "\": no valid triangles for a collider");
                    shared.reset();
                    return nullptr;
                }
                shared->bvh = std::make_unique<btBvhTriangleMeshShape>(&shared->triangles, true);
            }
            s.sharedMesh = shared;
            // The shared triangles and their tree are unscaled; this wrapper adds the collider's
            // own scale, so one mesh serves colliders of different sizes. It points into the
            // shared data, which s.sharedMesh keeps alive.
            s.shape = std::make_unique<btScaledBvhTriangleMeshShape>(shared->bvh.get(), bt(sc));
        }
        break;
    }
    }
    return s.shape.get();
}

// Copies the component's fields, makes the shape and takes one of three ways. A solid collider on
// a body becomes a child of its compound and gets no Bullet object of its own. A trigger on a body
// gets its own object, which is carried along by placeTrigger(). Anything else stands in the world
// alone.
void PhysicsImpl::build(ColliderState& s) {
    const bool rebuilt = s.bullet != nullptr;
    // Read before detach(), which destroys the Bullet object that holds the old pose.
    const btVector3 oldOrigin = rebuilt ? s.bullet->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    // Must come before the shape is reset, since the Bullet object or the body's compound still
    // points at it.
    detach(s);
    s.needsBuild = false;
    s.shape.reset();
    s.inflated.reset();
    s.meshData.reset();
    s.sharedMesh.reset();

    const Collider& c = *s.component;
    s.trigger = s.kind != Collider::Shape::Controller && c.isTrigger;
    switch (s.kind) {
    case Collider::Shape::Box: {
        auto& b = static_cast<const BoxCollider&>(c);
        s.center = b.center;
        s.size = b.size;
        break;
    }
    case Collider::Shape::Sphere: {
        auto& b = static_cast<const SphereCollider&>(c);
        s.center = b.center;
        s.radius = b.radius;
        break;
    }
    case Collider::Shape::Capsule: {
        auto& b = static_cast<const CapsuleCollider&>(c);
        s.center = b.center;
        s.radius = b.radius;
        s.height = b.height;
        s.direction = b.direction;
        break;
    }
    case Collider::Shape::Mesh: {
        auto& b = static_cast<const MeshCollider&>(c);
        s.mesh = b.mesh;
        s.codeMesh = b.sharedMesh;
        s.convex = b.convex;
        s.center = Vec3(0);
        break;
    }
    case Collider::Shape::Controller: {
        auto& b = static_cast<const CharacterController&>(c);
        s.center = b.center;
        s.radius = b.radius;
        s.height = b.height;
        break;
    }
    }
    s.scale = s.object->lossyScale();
    if (!std::isfinite(s.scale.x) || !std::isfinite(s.scale.y) || !std::isfinite(s.scale.z)) {
        logErrorOnce("collider on ", s.object->path(), ": scale is not finite; using 1");
        s.scale = Vec3(1);
    }
    // A controller is left out of any body above it and is moved as an object of its own.
    BodyState* body = s.kind == Collider::Shape::Controller ? nullptr : findBody(s.object);
    // Set for the length of this call because snapshotChain() stops at the body. It is cleared
    // again so that a failed makeShape() does not leave a link to a body whose lists lack this
    // collider.
    s.body = body;
    snapshotChain(s);
    s.body = nullptr;
    s.sweepFrom = colliderWorld(s).getOrigin();
    s.fresh = true;
    if (!makeShape(s, body && !s.trigger)) return;

    if (body && !s.trigger) {
        s.body = body;
        // The compound appears in Bullet as one object that belongs to the body, so the child
        // shape carries the pointer to its own collider.
        s.shape->setUserPointer(&s);
        insertSorted(body->colliders, &s);
        mobile.push_back(&s);
        body->dirty = true;
        dirty_ = true;
        return;
    }
    if (body) {
        s.body = body;
        insertSorted(body->triggers, &s);
    }
    s.bullet = std::make_unique<btCollisionObject>();
    s.bullet->setCollisionShape(s.shape.get());
    s.bullet->setUserPointer(&s.owner);
    s.bullet->setFriction(0.6f);
    int flags = s.bullet->getCollisionFlags();
    // Triggers on a moving body are flagged static as well: they are placed by hand and not moved
    // by Bullet.
    if (s.kind == Collider::Shape::Controller) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.bullet->setCollisionFlags(flags);
    s.bullet->setWorldTransform(colliderWorld(s));
    // Bullet's own group masks are left wide open; PairFilter and objectsMeet() do the filtering.
    dynamics_->addCollisionObject(s.bullet.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Asleep from the start, so Bullet does not refresh its box each step. Whoever moves the
    // object must call updateSingleAabb().
    s.bullet->setActivationState(ISLAND_SLEEPING);
    // After a rebuild the old origin is kept as the start of the sweep, so a change of place that
    // came with the rebuild is not lost.
    s.sweepFrom = rebuilt ? oldOrigin : s.bullet->getWorldTransform().getOrigin();
    // Controllers and triggers on bodies go on the list of things that may move at any step. A
    // static collider is listed once, as moved if it was in the world before and as an arrival if
    // it is new.
    if (s.kind == Collider::Shape::Controller || s.body) {
        mobile.push_back(&s);
    } else if (rebuilt) {
        markMoved(s);
    } else {
        arrivals.push_back(&s);
        s.arrival = true;
    }
}

// Records the local pose of the collider's object and of each parent up to the body, which is left
// out, or up to the root if there is no body. A body that moves as a whole therefore does not make
// its colliders look moved.
void PhysicsImpl::snapshotChain(ColliderState& s) {
    GameObject* stop = s.body ? s.body->object : nullptr;
    s.chain.clear();
    for (GameObject* o = s.object; o && o != stop; o = o->parent())
        s.chain.push_back({o->id(), o->localPosition(), o->localRotation(), o->localScale()});
}

// Walks the parents again beside the recorded links. A difference in pose does not end the walk,
// because a link further up may have another id, and Reparented outranks Moved.
PhysicsImpl::ChainChange PhysicsImpl::compareChain(const ColliderState& s) const {
    GameObject* stop = s.body ? s.body->object : nullptr;
    ChainChange result = ChainChange::Same;
    size_t i = 0;
    GameObject* o = s.object;
    for (; o && o != stop; o = o->parent(), ++i) {
        if (i >= s.chain.size()) return ChainChange::Reparented;
        const Link& l = s.chain[i];
        if (!(l.id == o->id())) return ChainChange::Reparented;
        if (result == ChainChange::Same &&
            (l.position != o->localPosition() || l.rotation != o->localRotation() || l.scale != o->localScale()))
            result = ChainChange::Moved;
    }
    // Catches a chain that is now shorter, and one that reached the root without meeting the body
    // it was recorded under.
    if (i != s.chain.size() || o != stop) return ChainChange::Reparented;
    return result;
}

// The pose that the object asks for, without scale, which is already in the shape. A mesh has no
// centre offset, since its vertices are relative to the object, and a controller ignores rotation
// so that it stays upright.
btTransform PhysicsImpl::colliderWorld(const ColliderState& s) const {
    const GameObject& o = *s.object;
    btTransform t;
    switch (s.kind) {
    case Collider::Shape::Mesh: t = btTransform(bt(o.rotation()), bt(o.position())); break;
    case Collider::Shape::Controller: t = btTransform(btQuaternion::getIdentity(), bt(o.transformPoint(s.center))); break;
    default: t = btTransform(bt(o.rotation()), bt(o.transformPoint(s.center))); break;
    }
    if (finite(t)) return t;
    // Bullet's trees do not survive NaN boxes: keep the last good pose.
    logErrorOnce("collider on ", o.path(), ": its object's pose is not finite; the collider stays where it was");
    return s.bullet ? s.bullet->getWorldTransform() : btTransform::getIdentity();
}

// Where the shape is in Bullet at this moment, which can differ from the object's pose until the
// next sync. A solid child has no object of its own, so its place follows from the body.
btTransform PhysicsImpl::shapeWorld(const ColliderState& s) const {
    if (s.bullet) return s.bullet->getWorldTransform();
    if (s.body && s.body->body) return s.body->body->getWorldTransform() * s.localInBody;
    return colliderWorld(s);
}

// Without a shape this is an empty box at the object's position. Otherwise corners (0, 0, 0) and
// (2, 4, 2) become centre (1, 2, 1) and extents (1, 2, 1).
Bounds PhysicsImpl::bounds(const ColliderState& s) const {
    if (!s.shape) return {s.object->position(), Vec3(0)};
    btVector3 mn, mx;
    s.shape->getAabb(shapeWorld(s), mn, mx);
    return {toVec((mn + mx) * 0.5f), toVec((mx - mn) * 0.5f)};
}

// Finishes pending work first, so a query right after a change sees the new shape. The result is
// null for a collider that is not registered, and its shape may be null if none could be made.
ColliderState* PhysicsImpl::readyCollider(const Collider& c) {
    flush();
    return c.state_;
}

// ---------------------------------------------------------------- bodies
btTransform PhysicsImpl::bodyFrame(const BodyState& b) const {
    const btTransform objectFrame(bt(b.object->rotation()), bt(b.object->position()));
    // Bullet puts a body's origin at its centre of mass, so the object's frame is shifted by that
    // offset. writeBack() takes the same offset off again.
    const btTransform t = objectFrame * btTransform(btQuaternion::getIdentity(), bt(b.centerOfMass));
    if (finite(t)) return t;
    logErrorOnce("Rigidbody on ", b.object->path(), ": its object's pose is not finite; the body stays where it was");
    return b.body ? b.body->getWorldTransform() : btTransform::getIdentity();
}

// A constraint refers to the Bullet bodies it joins and must go before either is destroyed. The
// joint's state stays, marked pending, and flush() tries to make it again.
void PhysicsImpl::breakJointsOf(BodyState& b) {
    for (auto& j : joints) {
        if (j->a != &b && j->b != &b) continue;
        if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
        j->pending = true;
        dirty_ = true;
    }
}

// Takes the joints first, then the body out of the world, then frees the body and last the shapes
// it used. The state and its collider lists stay, which is what rebuildBody() starts from.
void PhysicsImpl::removeBody(BodyState& b) {
    breakJointsOf(b);
    if (b.body) dynamics_->removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    b.hollowShape.reset();
}

void PhysicsImpl::rebuildBody(BodyState& b) {
    b.dirty = false;
    const Rigidbody& rb = *b.component;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    // Speed carries over only when the body was dynamic and remains so; a change to or from
    // kinematic starts from rest.
    if (b.body && !b.kinematic && !rb.isKinematic) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
    }
    removeBody(b);
    b.kinematic = rb.isKinematic;

    // Children relative to the object's unscaled frame; the body sits at their weighted middle.
    btTransform objectFrame(bt(b.object->rotation()), bt(b.object->position()));
    if (!finite(objectFrame)) {
        logErrorOnce("Rigidbody on ", b.object->path(), ": its object's pose is not finite; placed at the origin");
        objectFrame.setIdentity();
    }
    const btTransform toObject = objectFrame.inverse();
    std::vector<btTransform>& locals = localsScratch_;
    locals.clear();
    btVector3 weighted(0, 0, 0);
    float total = 0;
    for (ColliderState* c : b.colliders) {
        const btTransform local = toObject * colliderWorld(*c);
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 e = mx - mn;
        // Each collider weighs as much as its bounding box has volume, with a floor so that flat
        // ones still count. Volume 1 at x = 0 and volume 3 at x = 4 put the centre at 12 / 4 = 3.
        const float w = std::max(e.x() * e.y() * e.z(), 1e-6f);
        weighted += local.getOrigin() * w;
        total += w;
        locals.push_back(local);
    }
    const btVector3 com = total > 0 ? weighted / total : btVector3(0, 0, 0);
    b.centerOfMass = toVec(com);
    b.hollow = b.colliders.empty();
    btCollisionShape* shape;
    if (b.hollow) {
        b.hollowShape = std::make_unique<btSphereShape>(0.05f);
        shape = b.hollowShape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
        for (size_t i = 0; i < b.colliders.size(); ++i) {
            btTransform local = locals[i];
            // Moves the children so that the centre of mass is the compound's origin: with the
            // centre at x = 3, a child at 0 goes to -3.
            local.setOrigin(local.getOrigin() - com);
            b.colliders[i]->localInBody = local;
            b.compound->addChildShape(local, b.colliders[i]->shape.get());
        }
        shape = b.compound.get();
    }

    if (rb.mass <= 0 && !b.kinematic) logErrorOnce("Rigidbody on ", b.object->path(), ": mass ", rb.mass, " is not positive");
    // Bullet reads mass 0 as immovable. That is wanted for a kinematic body, but a dynamic one
    // with zero or negative mass is raised to a tiny positive value.
    const float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // No motion state is given: poses are set on the body and read from it directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 0.6f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    const btTransform frame = objectFrame * btTransform(btQuaternion::getIdentity(), com);
    b.body->setCenterOfMassTransform(frame);
    // Set along with the pose, so that Bullet does not see the placement as movement from the old
    // interpolation pose.
    b.body->setInterpolationWorldTransform(frame);
    if (b.kinematic) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.gravity = rb.useGravity;
    // Has to be set before addRigidBody(), which otherwise gives the body the world's gravity.
    if (!b.gravity) b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const float dt = world ? world->time.fixedDeltaTime : 0.02f;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.body->setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    // Fast small bodies sweep instead of stepping through thin walls.
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 ext = (mx - mn) * 0.5f;
    const float minHalf = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.005f);
    // A box with half size 0.1 is swept once it travels more than 0.05 in a step, with a sphere of
    // radius 0.04 that fits inside it.
    b.body->setCcdMotionThreshold(0.5f * minHalf);
    b.body->setCcdSweptSphereRadius(0.4f * minHalf);
    dynamics_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (b.kinematic) {
        // A sleeping kinematic body would not have its new poses taken up by Bullet, so it is kept
        // from falling asleep.
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
        b.body->activate(true);
    }
    if (!b.gravity) b.body->setGravity(btVector3(0, 0, 0));
    // Sweeps start again from the new place. This needs localInBody and the body's pose, both set
    // above.
    for (ColliderState* c : b.colliders) c->sweepFrom = shapeWorld(*c).getOrigin();
    // The component's own value is kept, not the raised one, or applyBodyFields() would find a
    // difference on every step for a mass that is not positive.
    b.mass = rb.mass;
    // The pose last agreed between object and body. syncBeforeStep() takes any difference from it
    // as a move made by other code.
    b.writtenPosition = b.object->localPosition();
    b.writtenRotation = b.object->localRotation();
    GameObject* parent = b.object->parent();
    b.writtenParent = parent ? parent->id() : ObjectId{};
    for (ColliderState* t : b.triggers) placeTrigger(*t);
    // A joint waiting for this body (or hinged to it) is made again.
    for (auto& j : joints)
        if (!j->constraint) {
            j->pending = true;
            dirty_ = true;
        }
}

// Carries edited Rigidbody fields over to the live Bullet body. A switch of isKinematic needs a
// whole rebuild, which reads the other fields too, so the rest is skipped.
void PhysicsImpl::applyBodyFields(BodyState& b) {
    const Rigidbody& rb = *b.component;
    if (rb.isKinematic != b.kinematic) {
        b.dirty = true;
        dirty_ = true;
        return;
    }
    if (!b.body) return;
    // A kinematic body has mass 0 in Bullet, so an edited mass waits for the rebuild that makes
    // the body dynamic.
    if (!b.kinematic && rb.mass != b.mass) {
        if (rb.mass <= 0) logErrorOnce("Rigidbody on ", b.object->path(), ": mass ", rb.mass, " is not positive");
        const float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
        b.mass = rb.mass;
    }
    if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        if (b.gravity) {
            b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            // Clearing the flag does not bring the force back; the body needs the current world
            // gravity set by hand.
            b.body->setGravity(dynamics_->getGravity());
        } else {
            b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity(btVector3(0, 0, 0));
        }
        b.body->activate(true);
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        const float dt = world ? world->time.fixedDeltaTime : 0.02f;
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.body->setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    }
}

// Applies edited fields before the flush, so a change of isKinematic made just before a call is in
// force when the caller gets the body. Null if it is not registered or has no Bullet body.
BodyState* PhysicsImpl::readyBody(const Rigidbody& rb) {
    BodyState* b = rb.state_;
    if (!b) return nullptr;
    applyBodyFields(*b);
    flush();
    b = rb.state_;
    return b && b->body ? b : nullptr;
}

void PhysicsImpl::placeTrigger(ColliderState& s) {
    if (!s.bullet) return;
    const btTransform t = colliderWorld(s);
    const btTransform& now = s.bullet->getWorldTransform();
    // An exact comparison: a trigger that has not moved at all costs no update of the broadphase
    // tree.
    if (t.getOrigin() == now.getOrigin() && t.getBasis() == now.getBasis()) return;
    s.bullet->setWorldTransform(t);
    dynamics_->updateSingleAabb(s.bullet.get());
}

void PhysicsImpl::wakeAround(const btCollisionObject& o) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    // No handle means that the object is not in the world. The test below uses the box the
    // broadphase holds at the time of the call, so whether updateSingleAabb() ran before decides
    // which place is searched.
    if (!p) return;
    WakeCallback cb;
    broadphase_->aabbTest(p->m_aabbMin, p->m_aabbMax, cb);
}

// ---------------------------------------------------------------- joints
JointState* PhysicsImpl::readyJoint(const HingeJoint& j) {
    flush();
    return j.state_;
}

void PhysicsImpl::makeJoint(JointState& j) {
    // Cleared before the checks, so a joint that cannot be made is not tried on each flush.
    // rebuildBody() marks joints without a constraint again whenever a body is built.
    j.pending = false;
    const HingeJoint& h = *j.component;
    GameObject& o = h.gameObject();
    Rigidbody* rbA = o.getComponent<Rigidbody>();
    BodyState* a = rbA ? rbA->state_ : nullptr;
    if (!a || !a->body) {
        if (!rbA) logErrorOnce("HingeJoint on ", o.path(), " has no Rigidbody on its object");
        return;
    }
    BodyState* b = nullptr;
    // Zero stands for a joint to the world, the same value that syncBeforeStep() works out for an
    // empty connectedBody.
    j.connectedSerial = 0;
    if (!h.connectedBody.empty()) {
        Rigidbody* rbB = h.connectedBody.get();
        if (!rbB) return; // the connected body is gone: the joint stays broken
        b = rbB->state_;
        if (!b || !b->body) return; // made when that body is
        if (b == a) {
            logErrorOnce("HingeJoint on ", o.path(), " is connected to its own body");
            return;
        }
        j.connectedSerial = rbB->serial();
    }
    // Raw copies of the fields, kept to notice later edits.
    j.anchor = h.anchor;
    j.axis = h.axis;
    Vec3 axis = o.transformDirection(h.axis);
    if (glm::length(axis) < 1e-6f) {
        logErrorOnce("HingeJoint on ", o.path(), " has a zero axis; using x");
        axis = o.transformDirection(Vec3(1, 0, 0));
    }
    axis = glm::normalize(axis);
    // Hinge frame: z along the axis.
    const Quat basis(Vec3(0, 0, 1), axis);
    const btTransform frameWorld(bt(basis), bt(o.transformPoint(h.anchor)));
    const btTransform inA = a->body->getCenterOfMassTransform().inverse() * frameWorld;
    if (b) {
        // Both frames are one world frame seen from each body, so the hinge angle is zero in the
        // pose the bodies have now, and limits count from there.
        const btTransform inB = b->body->getCenterOfMassTransform().inverse() * frameWorld;
        j.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, inA, inB);
    } else {
        j.constraint = std::make_unique<btHingeConstraint>(*a->body, inA);
    }
    j.useLimits = h.useLimits;
    j.minAngle = h.minAngle;
    j.maxAngle = h.maxAngle;
    // Bullet takes a lower limit above the upper one as no limit, hence 1 and -1 for a free hinge.
    if (h.useLimits) j.constraint->setLimit(glm::radians(h.minAngle), glm::radians(h.maxAngle));
    else j.constraint->setLimit(1, -1);
    // The true stops the two linked bodies from colliding with each other.
    dynamics_->addConstraint(j.constraint.get(), true);
    // Set once the constraint exists; breakJointsOf() finds a body's joints by these pointers.
    j.a = a;
    j.b = b;
    a->body->activate(true);
}

// ---------------------------------------------------------------- stepping
void PhysicsImpl::syncMoved(ColliderState& s) {
    // build() will read the pose and the parents anew.
    if (s.needsBuild) return;
    if (s.kind == Collider::Shape::Controller) {
        // Code may have moved the controller's object (a teleport).
        if (s.bullet) {
            const btTransform t = colliderWorld(s);
            // Comparing origins is enough, because a controller's rotation is the identity.
            if (t.getOrigin() != s.bullet->getWorldTransform().getOrigin()) {
                s.bullet->setWorldTransform(t);
                dynamics_->updateSingleAabb(s.bullet.get());
            }
        }
        return;
    }
    const ChainChange change = compareChain(s);
    if (change == ChainChange::Same) return;
    // A new parent may mean another body, and scale is baked into the shape, so neither can be
    // handled by moving the object.
    if (change == ChainChange::Reparented || s.object->lossyScale() != s.scale) {
        s.needsBuild = true;
        dirty_ = true;
        return;
    }
    snapshotChain(s);
    if (s.body) {
        // A child moved inside its body (an animated part): its place in the compound follows.
        BodyState& b = *s.body;
        if (!s.bullet && b.compound && b.body) {
            // Taken against the body's pose in Bullet, since compound children are relative to the
            // centre of mass. The body's centre of mass and inertia stay as they were built.
            const btTransform local = b.body->getWorldTransform().inverse() * colliderWorld(s);
            for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
                if (b.compound->getChildShape(i) == s.shape.get()) b.compound->updateChildTransform(i, local, true);
            s.localInBody = local;
            b.body->activate(true);
        }
        return;
    }
    if (!s.bullet) return;
    s.sweepFrom = s.bullet->getWorldTransform().getOrigin();
    s.bullet->setWorldTransform(colliderWorld(s));
    dynamics_->updateSingleAabb(s.bullet.get());
    markMoved(s);
    wakeAround(*s.bullet);
}

// The order carries meaning. Collider fields and moved objects come first, then a flush; body
// fields follow with a second flush, because a switch of isKinematic rebuilds the body. Poses are
// copied after that, into bodies that exist, and joints come last because they are made from those
// poses.
void PhysicsImpl::syncBeforeStep() {
    // Fields are plain public values: compared each step. Poses are watched: only the
    // colliders under an object that moved are looked at.
    for (auto& up : colliders) {
        ColliderState& s = *up;
        if (!s.needsBuild && !paramsMatch(s)) {
            s.needsBuild = true;
            dirty_ = true;
        }
    }
    if (world) world->takeMovedPoses(movedObjects_);
    movedColliders_.clear();
    for (ObjectId id : movedObjects_) {
        GameObject* o = world->object(id);
        // Moves are reported by id, so an object that is gone by now is simply passed over.
        if (!o) continue;
        if (auto it = byObject.find(o); it != byObject.end())
            movedColliders_.insert(movedColliders_.end(), it->second.begin(), it->second.end());
    }
    // Sorted by serial, so the outcome does not depend on the order in which objects were moved.
    std::sort(movedColliders_.begin(), movedColliders_.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
    for (size_t i = 0; i < movedColliders_.size(); ++i) syncMoved(*movedColliders_[i]);
    flush();
    for (auto& b : bodies) applyBodyFields(*b);
    flush();

    for (auto& up : bodies) {
        BodyState& b = *up;
        if (!b.body) continue;
        GameObject& o = *b.object;
        // A requested move goes through the object, and the code below carries the object's pose
        // to Bullet. The request is cleared, so it acts for one step.
        if (b.hasMovePosition) o.setPosition(b.movePosition);
        if (b.hasMoveRotation) o.setRotation(b.moveRotation);
        const bool moveRequested = b.hasMovePosition || b.hasMoveRotation;
        b.hasMovePosition = b.hasMoveRotation = false;
        if (b.kinematic) {
            // Bullet derives the push velocity from the last pose to this one.
            const btTransform t = bodyFrame(b);
            const btTransform& now = b.body->getWorldTransform();
            if (t.getOrigin() != now.getOrigin() || t.getBasis() != now.getBasis()) {
                b.body->setWorldTransform(t);
                wakeAround(*b.body);
            }
            continue;
        }
        GameObject* parent = o.parent();
        const ObjectId parentId = parent ? parent->id() : ObjectId{};
        // Compares local values with those last written, so a parent that moves does not count as
        // a move of the body. Any other change is a teleport: both Bullet poses are set and the
        // body keeps its velocity.
        if (moveRequested || o.localPosition() != b.writtenPosition || o.localRotation() != b.writtenRotation ||
            !(parentId == b.writtenParent)) {
            const btTransform t = bodyFrame(b);
            b.body->setCenterOfMassTransform(t);
            b.body->setInterpolationWorldTransform(t);
            b.body->activate(true);
            dynamics_->updateSingleAabb(b.body.get());
            b.writtenPosition = o.localPosition();
            b.writtenRotation = o.localRotation();
            b.writtenParent = parentId;
        }
    }
    // Triggers of kinematic bodies are placed before the step. Those of dynamic bodies follow in
    // writeBack(), once Bullet has moved the body.
    for (auto& b : bodies)
        if (b->kinematic)
            for (ColliderState* t : b->triggers) placeTrigger(*t);

    for (auto& j : joints) {
        const HingeJoint& h = *j->component;
        // Three cases: 0 for no connected body, its serial, or all bits set when the body is gone.
        // The last differs from the stored serial, so the constraint is removed, and makeJoint()
        // then leaves the joint broken.
        const uint64_t connected = h.connectedBody.empty() ? 0 : (h.connectedBody.get() ? h.connectedBody.get()->serial() : ~0ull);
        if (j->constraint && (h.anchor != j->anchor || h.axis != j->axis || connected != j->connectedSerial)) {
            dynamics_->removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->a = j->b = nullptr;
            j->pending = true;
            dirty_ = true;
            continue;
        }
        // Limits change on the live constraint; making it again would move the zero of the hinge
        // angle to the current pose.
        if (j->constraint && (h.useLimits != j->useLimits || h.minAngle != j->minAngle || h.maxAngle != j->maxAngle)) {
            j->useLimits = h.useLimits;
            j->minAngle = h.minAngle;
            j->maxAngle = h.maxAngle;
            if (h.useLimits) j->constraint->setLimit(glm::radians(h.minAngle), glm::radians(h.maxAngle));
            else j->constraint->setLimit(1, -1);
            if (j->a) j->a->body->activate(true);
        }
    }
    flush();
}

void PhysicsImpl::writeBack() {
    for (auto& up : bodies) {
        BodyState& b = *up;
        // Kinematic bodies follow their objects, not the other way round, and a sleeping body has
        // nothing new to write.
        if (!b.body || b.kinematic || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        const btQuaternion r = t.getRotation();
        const Quat rot = glm::normalize(toQuat(r));
        GameObject& o = *b.object;
        o.setRotation(rot);
        // Undoes the shift made in bodyFrame(): with a centre of mass of (0, 1, 0), no rotation
        // and the Bullet body at (0, 5, 0), the object goes to (0, 4, 0).
        o.setPosition(toVec(t.getOrigin()) - rot * b.centerOfMass);
        // Read back from the object instead of computed, because the way through a parent rounds
        // and the next sync compares exactly.
        b.writtenPosition = o.localPosition();
        b.writtenRotation = o.localRotation();
        for (ColliderState* s : b.triggers) placeTrigger(*s);
    }
}

void PhysicsImpl::fixedStep(float dt) {
    syncBeforeStep();
    // With 0 substeps Bullet advances by exactly dt in one step and does no interpolation or time
    // keeping of its own.
    dynamics_->stepSimulation(dt, 0);
    writeBack();
    // A copy of the pairs from before the evaluation, so that the delivery gets the old and the
    // new list side by side. writeBack() has run by then, and objects already have this step's
    // poses.
    scratch_.before.assign(pairs.begin(), pairs.end());
    evaluateTriggers();
    deliverTriggerEvents(scratch_.before, pairs);
}

void PhysicsImpl::setIgnored(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // The smaller serial comes first, so both argument orders give one entry: 9 and 4 are stored
    // as (4, 9).
    const auto key = a.serial() < b.serial() ? std::make_pair(a.serial(), b.serial()) : std::make_pair(b.serial(), a.serial());
    if (ignore) ignored.insert(key);
    else ignored.erase(key);
    // Wake what the change concerns; its trigger pair is decided again at the next step, even
    // at rest (a moving side is tested again; a pair of two static ones only ends).
    for (Collider* c : {&a, &b}) {
        ColliderState* s = c->state_;
        // A collider that is not registered has no state to wake, but its pair is recorded all the
        // same, by serial.
        if (!s) continue;
        if (s->body && s->body->body) s->body->body->activate(true);
        if (s->kind == Collider::Shape::Controller || s->body) s->fresh = true;
    }
    for (TriggerPair& p : pairs)
        if (p.serialA == key.first && p.serialB == key.second) p.swept = true;
}

} // namespace detail

// ---------------------------------------------------------------- PhysicsWorld
PhysicsWorld::PhysicsWorld(World* world) : impl_(std::make_unique<detail::PhysicsImpl>(world)) {}
// Defined here, where PhysicsImpl is a complete type, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return detail::toVec(impl_->gravity()); }
void PhysicsWorld::setGravity(Vec3 g) { impl_->setGravity(detail::bt(g)); }

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    // Each row has 32 bits, and a shift by a negative number or by 32 and more would be undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        logError("setLayerCollision: layers ", a, " and ", b, " must be 0..31");
        return;
    }
    // Both rows are changed to keep the table symmetric: layers 2 and 5 use bit 5 of row 2 and bit
    // 2 of row 5.
    if (collide) {
        impl_->layerRow[a] |= 1u << b;
        impl_->layerRow[b] |= 1u << a;
    } else {
        impl_->layerRow[a] &= ~(1u << b);
        impl_->layerRow[b] &= ~(1u << a);
    }
    // Sleeping bodies are not tested again by themselves, so one that rests on a layer it no
    // longer meets has to be woken to fall.
    for (auto& b : impl_->bodies)
        if (b->body) b->body->activate(true);
    for (detail::ColliderState* s : impl_->mobile) s->fresh = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const { return impl_->layersCollide(a, b); }

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    impl_->setIgnored(a, b, ignore);
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
    return impl_->pairIgnored(a.serial(), b.serial());
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    // The internal cast takes the hit by pointer; the overload without a hit passes null and gets
    // a plain yes or no.
    return impl_->raycast(origin, direction, &hit, maxDistance, layerMask);
}
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
    return impl_->raycast(origin, direction, nullptr, maxDistance, layerMask);
}
bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RaycastHit& hit, uint32_t layerMask) {
    // The direction goes in at full length with the reach given apart: from (0, 0, 0) to (0, 0, 5)
    // passes direction (0, 0, 5) and 5 metres. The cast must therefore accept directions that are
    // not unit length.
    return impl_->raycast(from, to - from, &hit, glm::length(to - from), layerMask);
}
bool PhysicsWorld::linecast(Vec3 from, Vec3 to, uint32_t layerMask) {
    return impl_->raycast(from, to - from, nullptr, glm::length(to - from), layerMask);
}
std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
    return impl_->raycastAll(origin, direction, maxDistance, layerMask);
}
bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask) {
    return impl_->sphereCast(origin, radius, direction, hit, maxDistance, layerMask);
}
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask, bool includeTriggers) {
    return impl_->overlapSphere(center, radius, layerMask, includeTriggers);
}

void PhysicsWorld::fixedStep(World&, float dt) { impl_->fixedStep(dt); }
void PhysicsWorld::sceneLoaded(World& world) { impl_->keepRoom(world); }

size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

PhysicsWorld& installPhysics(World& world, const EngineOptions&) {
    // A second call returns the service already there, so existing registrations are kept.
    if (auto* p = world.service<PhysicsWorld>()) return *p;
    return world.addService(std::make_unique<PhysicsWorld>(&world));
}

PhysicsWorld& physics(World& world) {
    if (auto* p = world.service<PhysicsWorld>()) return *p;
    logErrorOnce("physics: no physics service installed; casts hit nothing");
    // Made on the first such call and shared by every world without the service until the program
    // ends. Its World is null, which is why PhysicsImpl checks world before using it.
    static PhysicsWorld detached(nullptr);
    return detached;
}

void registerPhysicsComponents() {
    auto& r = ComponentRegistry::global();
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<CharacterController>("CharacterController");
    r.add<Rigidbody>("Rigidbody");
    r.add<HingeJoint>("HingeJoint");
}

} // namespace engine
