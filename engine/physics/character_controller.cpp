// The character controller: a kinematic capsule moved by sweeps.
//
// A move first pushes the capsule out of anything it overlaps (a door that swung into it),
// then slides: sweep, stop a contact gap short of what was hit, take the hit surface's plane
// off the rest of the motion, and go on, up to four times. A walk blocked by a wall is tried
// again lifted by the step offset and put down after; the way that got further wins. Last, a
// short probe down finds the ground, and keeps a walk down stairs on them.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_impl.h"

namespace engine::detail {

namespace {

constexpr float kFloorNormalY = 0.05f; ///< normals above this count as ground, below as ceiling
const btVector3 kUpAxis(0, 1, 0);

btVector3 horizontal(const btVector3& v) { return {v.x(), 0, v.z()}; }

/// Takes off the part of v that goes into the plane with normal n.
btVector3 clip(const btVector3& v, const btVector3& n) {
    const float d = v.dot(n);
    return d < 0 ? v - n * d : v;
}

struct HitRecord {
    ObjectId object;
    uint64_t serial;
    btVector3 point, normal;
    float moveLength;
};

struct Pass {
    btVector3 pos;
    CollisionFlags flags = CollisionFlags::None;
    bool blocked = false; ///< a wall or a steep slope stopped the walk
    float travelled = 0;
    std::vector<HitRecord> hits;
};

const Owner* ownerOf(const btBroadphaseProxy* proxy) {
    return static_cast<const Owner*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsImpl& impl;
    const ColliderState& self;
    btVector3 dir;
    SweepHit best;

    SweepCallback(const PhysicsImpl& i, const ColliderState& s, const btVector3& d) : impl(i), self(s), dir(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Owner* o = ownerOf(proxy);
        if (!o) return false;
        if (o->collider) return impl.blocks(self, *o->collider);
        return o->body && !o->body->hollow;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = impl.resolve(r.m_hitCollisionObject, nullptr, child);
        if (!s || !impl.blocks(self, *s)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // Moving along a surface or away from it is never blocked by it; this is what keeps
        // the capsule from sticking to what it already touches.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        if (!best.hit || r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            best.hit = true;
            best.fraction = r.m_hitFraction;
            best.point = r.m_hitPointLocal;
            best.normal = n;
            best.collider = s;
        }
        return m_closestHitFraction;
    }
};

struct RayProbe : btCollisionWorld::RayResultCallback {
    const PhysicsImpl& impl;
    const ColliderState& self;
    btVector3 normal{0, 1, 0};

    RayProbe(const PhysicsImpl& i, const ColliderState& s) : impl(i), self(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Owner* o = ownerOf(proxy);
        if (!o) return false;
        if (o->collider) return impl.blocks(self, *o->collider);
        return o->body && !o->body->hollow;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = impl.resolve(r.m_collisionObject, nullptr, child);
        if (!s || !impl.blocks(self, *s) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.length2() > 0) normal.normalize();
        return m_closestHitFraction;
    }
};

struct PenetrationPush {
    const ColliderState* other;
    btVector3 push;
    float depth;
};

// The buffers of one move, kept between moves so a step allocates nothing; a move made from
// inside a hit call of another takes a set of its own.
struct MoveBuffers {
    std::vector<HitRecord> direct, stepped, touched;
    std::vector<PenetrationPush> pushes;
};
thread_local std::vector<MoveBuffers> tSpareBuffers;

} // namespace

void keepMoveBuffers() {
    // Two sets (a move from inside a hit call of another takes a second), with room for a
    // step's hits, so the first moves allocate nothing either.
    constexpr size_t kHitRoom = 32;
    tSpareBuffers.reserve(4);
    while (tSpareBuffers.size() < 2) {
        MoveBuffers b;
        b.direct.reserve(kHitRoom);
        b.stepped.reserve(kHitRoom);
        b.touched.reserve(kHitRoom);
        b.pushes.reserve(kHitRoom);
        tSpareBuffers.push_back(std::move(b));
    }
}

namespace {

MoveBuffers takeBuffers() {
    if (tSpareBuffers.empty()) return {};
    MoveBuffers b = std::move(tSpareBuffers.back());
    tSpareBuffers.pop_back();
    return b;
}

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsImpl& impl;
    const ColliderState& self;
    const btCollisionObject* probe;
    using Push = PenetrationPush;
    std::vector<Push>& pushes; ///< the deepest of each collider

    PenetrationCallback(const PhysicsImpl& i, const ColliderState& s, const btCollisionObject* p, std::vector<Push>& into)
        : impl(i), self(s), probe(p), pushes(into) {
        pushes.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Owner* o = ownerOf(proxy);
        if (!o) return false;
        if (o->collider) return impl.blocks(self, *o->collider);
        return o->body && !o->body->hollow;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const float d = cp.getDistance();
        if (d >= -1e-5f) return 0;
        const bool weAreA = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = weAreA ? w1 : w0;
        const ColliderState* s = impl.resolve(other->getCollisionObject(), other->getCollisionShape(), other->m_index);
        if (!s || !impl.blocks(self, *s)) return 0;
        const btVector3 n = weAreA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        for (Push& p : pushes)
            if (p.other == s) {
                if (-d > p.depth) p = {s, n * -d, -d};
                return 0;
            }
        pushes.push_back({s, n * -d, -d});
        return 0;
    }
};

class Mover {
public:
    Mover(PhysicsImpl& impl, ColliderState& s, const CharacterController& c, std::vector<PenetrationPush>& pushes)
        : impl_(impl), s_(s), pushes_(pushes), shape_(static_cast<btConvexShape*>(s.shape.get())),
          cosSlope_(std::cos(glm::radians(std::clamp(c.slopeLimit, 0.0f, 90.0f)))),
          stepOffset_(std::max(0.0f, c.stepOffset)), skin_(std::max(0.0f, c.skinWidth)) {}

    SweepHit sweep(const btVector3& from, const btVector3& to) const {
        const btVector3 d = to - from;
        if (d.length2() < 1e-14f) return {};
        SweepCallback cb(impl_, s_, d.normalized());
        impl_.dynamics().convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), from),
                                         btTransform(btQuaternion::getIdentity(), to), cb, 0);
        return cb.best;
    }

    /// Pushes a capsule at `pos` out of what it overlaps, to the contact gap.
    btVector3 depenetrate(btVector3 pos) const {
        btCollisionObject probe;
        probe.setCollisionShape(s_.inflated.get());
        for (int i = 0; i < 4; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
            PenetrationCallback cb(impl_, s_, &probe, pushes_);
            impl_.dynamics().contactTest(&probe, cb);
            if (cb.pushes.empty()) break;
            btVector3 total(0, 0, 0);
            for (auto& p : cb.pushes) total += p.push;
            if (total.length2() < 1e-12f) break;
            pos += total;
        }
        return pos;
    }

    bool walkableNormal(const btVector3& n) const { return n.y() >= cosSlope_ - 1e-4f; }

    /// Ground under a hit: a walkable surface, or the flat top beyond an edge the capsule rests on.
    bool walkableGround(const SweepHit& h, const btVector3& capsuleCenter) const {
        if (walkableNormal(h.normal)) return true;
        if (h.normal.y() <= kFloorNormalY) return false;
        btVector3 out = horizontal(h.point - capsuleCenter);
        if (out.length2() > 1e-10f) out.normalize();
        const btVector3 from = h.point + out * 0.02f + kUpAxis * 0.05f;
        const btVector3 to = from - kUpAxis * 0.1f;
        RayProbe ray(impl_, s_);
        impl_.dynamics().rayTest(from, to, ray);
        return ray.hasHit() && walkableNormal(ray.normal);
    }

    void record(Pass& p, const SweepHit& h) const {
        p.hits.push_back({h.collider->objectId, h.collider->serial, h.point, h.normal, p.travelled});
    }

    void slide(Pass& p, const btVector3& motion) const {
        btVector3 remaining = motion;
        btVector3 intent = motion; // what the move still wants: standing ground ends its fall
        btVector3 planes[4];
        int planeCount = 0;
        for (int iteration = 0; iteration < 4; ++iteration) {
            const float len = remaining.length();
            if (len < 1e-6f) break;
            const btVector3 dir = remaining / len;
            const SweepHit h = sweep(p.pos, p.pos + remaining);
            if (!h.hit) {
                p.pos += remaining;
                p.travelled += len;
                break;
            }
            // Stop short so the capsule stays a gap away from the surface.
            const float approach = std::max(-dir.dot(h.normal), 0.1f);
            const float travel = std::max(0.0f, h.fraction * len - kContactGap / approach);
            p.pos += dir * travel;
            p.travelled += travel;
            record(p, h);

            btVector3 left = dir * (len - travel);
            const btVector3 n = h.normal;
            if (n.y() > kFloorNormalY) {
                p.flags |= CollisionFlags::Below;
                if (walkableNormal(n)) {
                    // Standing ground: no sliding down it.
                    if (left.y() < 0) left.setY(0);
                    if (intent.y() < 0) intent.setY(0);
                    left = clip(left, n);
                } else {
                    // Too steep: a wall to walk into, a slope to slide down.
                    btVector3 wall = horizontal(n);
                    wall.normalize();
                    btVector3 walk = horizontal(left);
                    btVector3 fall(0, left.y(), 0);
                    if (walk.dot(wall) < 0) p.blocked = true;
                    walk = clip(walk, wall);
                    if (fall.y() < 0) fall = clip(fall, n);
                    left = walk + fall;
                }
            } else if (n.y() < -kFloorNormalY) {
                p.flags |= CollisionFlags::Above;
                left = clip(left, n);
            } else {
                p.flags |= CollisionFlags::Sides;
                if (horizontal(left).dot(n) < 0) p.blocked = true;
                left = clip(left, n);
            }
            // Into an earlier plane again: slide along the crease of the two, or stop in a corner.
            for (int k = 0; k < planeCount; ++k) {
                if (left.dot(planes[k]) >= -1e-6f) continue;
                btVector3 crease = planes[k].cross(n);
                if (crease.length2() < 1e-10f) {
                    left.setZero();
                    break;
                }
                crease.normalize();
                left = crease * crease.dot(left);
                for (int q = 0; q < planeCount; ++q)
                    if (q != k && left.dot(planes[q]) < -1e-6f) left.setZero();
                break;
            }
            if (planeCount < 4) planes[planeCount++] = n;
            if (left.dot(intent) <= 0) break; // never turn back against the move
            remaining = left;
        }
    }

    /// Puts the capsule down on ground within `distance` below; false (and no change) without.
    bool land(Pass& p, float distance) const {
        const SweepHit h = sweep(p.pos, p.pos - kUpAxis * distance);
        if (!h.hit || !walkableGround(h, p.pos - kUpAxis * (h.fraction * distance))) return false;
        const float drop = std::max(0.0f, h.fraction * distance - kContactGap / std::max(h.normal.y(), 0.1f));
        p.pos -= kUpAxis * drop;
        p.travelled += drop;
        p.flags |= CollisionFlags::Below;
        record(p, h);
        return true;
    }

    float stepOffset() const { return stepOffset_; }
    float skin() const { return skin_; }

private:
    PhysicsImpl& impl_;
    ColliderState& s_;
    std::vector<PenetrationPush>& pushes_;
    btConvexShape* shape_;
    float cosSlope_, stepOffset_, skin_;
};

} // namespace

bool PhysicsImpl::blocks(const ColliderState& self, const ColliderState& other) const {
    if (&other == &self || other.trigger || !other.shape) return false;
    if (other.object == self.object || other.object->isDescendantOf(*self.object)) return false;
    if (!layersCollide(self.object->layer(), other.object->layer())) return false;
    return !pairIgnored(self.serial, other.serial);
}

CollisionFlags PhysicsImpl::move(CharacterController& c, Vec3 motion) {
    flush();
    ColliderState* s = c.state_;
    if (s && (!paramsMatch(*s) || s->object->lossyScale() != s->scale)) {
        s->needsBuild = true;
        dirty_ = true;
        flush();
        s = c.state_;
    }
    if (!s || !s->bullet || !s->shape) {
        logErrorOnce("CharacterController.move on ", c.gameObject().path(), " while it is switched off");
        return CollisionFlags::None;
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        logErrorOnce("CharacterController.move on ", c.gameObject().path(), ": motion is not finite");
        return c.flags_;
    }

    const bool wasGrounded = c.isGrounded();
    MoveBuffers buffers = takeBuffers();
    struct GiveBack {
        MoveBuffers& b;
        ~GiveBack() { tSpareBuffers.push_back(std::move(b)); }
    } giveBack{buffers};
    Mover mover(*this, *s, c, buffers.pushes);
    GameObject& object = *s->object;
    const btVector3 center = colliderWorld(*s).getOrigin();
    const btVector3 offset = center - bt(object.position());
    const btVector3 start = mover.depenetrate(center);
    const btVector3 m = bt(motion);

    Pass direct;
    direct.hits.swap(buffers.direct);
    direct.hits.clear();
    struct KeepHits {
        Pass& p;
        std::vector<HitRecord>& into;
        ~KeepHits() { into.swap(p.hits); }
    } keepDirect{direct, buffers.direct};
    direct.pos = start;
    mover.slide(direct, m);
    Pass* chosen = &direct;

    // Blocked while walking on the ground: try it once more a step higher.
    Pass stepped;
    stepped.hits.swap(buffers.stepped);
    stepped.hits.clear();
    KeepHits keepStepped{stepped, buffers.stepped};
    const btVector3 walk = horizontal(m);
    if (direct.blocked && mover.stepOffset() > 0 && walk.length2() > 1e-12f && m.y() <= 1e-4f &&
        (wasGrounded || hasFlag(direct.flags, CollisionFlags::Below))) {
        stepped.pos = start;
        const SweepHit up = mover.sweep(start, start + kUpAxis * mover.stepOffset());
        const float lift = up.hit ? std::max(0.0f, up.fraction * mover.stepOffset() - kContactGap) : mover.stepOffset();
        stepped.pos += kUpAxis * lift;
        stepped.travelled = lift;
        if (up.hit) mover.record(stepped, up);
        mover.slide(stepped, walk);
        if (mover.land(stepped, lift + std::max(0.0f, -m.y()) + kContactGap)) {
            const float directGain = horizontal(direct.pos - start).length();
            const float steppedGain = horizontal(stepped.pos - start).length();
            if (steppedGain > directGain + 1e-4f) chosen = &stepped;
        }
    }

    Pass& result = *chosen;
    if (!hasFlag(result.flags, CollisionFlags::Below) && m.y() <= 1e-4f) {
        // The ground probe: ground within the skin still counts, and a walk down stairs stays on them.
        mover.land(result, mover.skin() + kContactGap + (wasGrounded ? mover.stepOffset() : 0.0f));
    }

    const btVector3 final = result.pos;
    c.flags_ = result.flags;
    const float dt = world ? world->time.deltaTime : 0.0f;
    c.velocity_ = dt > 0 ? toVec(final - start) / dt : Vec3(0);
    object.setPosition(toVec(final - offset));
    s->bullet->setWorldTransform(btTransform(btQuaternion::getIdentity(), final));
    dynamics_->updateSingleAabb(s->bullet.get());
    const CollisionFlags flags = result.flags;

    // Each collider touched once, in the order met.
    std::vector<HitRecord>& hits = buffers.touched;
    hits.clear();
    for (const HitRecord& h : result.hits)
        if (std::none_of(hits.begin(), hits.end(), [&h](const HitRecord& x) { return x.serial == h.serial; }))
            hits.push_back(h);
    if (hits.empty() || !world) return flags;
    World& w = *world;
    const ObjectId selfId = s->objectId;
    const float length = glm::length(motion);
    const Vec3 direction = length > 0 ? motion / length : Vec3(0);
    for (const HitRecord& h : hits) {
        GameObject* self = w.object(selfId);
        if (!self || self->destroyed() || !self->activeInHierarchy()) break;
        for (size_t k = 0; k < self->components().size(); ++k) {
            if (self->destroyed() || !self->activeInHierarchy()) break;
            auto* touched = dynamic_cast<Collider*>(w.componentBySerial(h.object, h.serial));
            if (!touched) break;
            Component* comp = self->components()[k].get();
            if (comp->destroyed() || !comp->isActiveAndEnabled() || !w.ensureStarted(*comp)) continue;
            ControllerHit hit;
            hit.collider = touched;
            hit.gameObject = &touched->gameObject();
            hit.rigidbody = touched->attachedRigidbody();
            hit.point = toVec(h.point);
            hit.normal = toVec(h.normal);
            hit.moveDirection = direction;
            hit.moveLength = h.moveLength;
            comp->onControllerHit(hit);
        }
    }
    return flags;
}

} // namespace engine::detail
