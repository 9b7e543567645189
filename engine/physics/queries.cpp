// Ray casts, sphere casts and overlap tests.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_impl.h"

namespace engine::detail {

namespace {

// Far enough for any level, short enough for float precision along the ray.
constexpr float kLongestCast = 1.0e4f;

// Slack added to a cast's length so that a surface right at the requested distance isn't lost to
// rounding. For a length of 100 it is 0.0001 + 0.001 = 0.0011. The queries clamp the reported
// distance back to the requested length.
float tolerance(float length) { return 1e-4f + length * 1e-5f; }

/// Where a ray from `from` along unit `dir` first enters a box, sphere or capsule (Bullet's
/// convex cast is a couple of millimetres off on round shapes; the length rule needs better).
/// -1: not one of those shapes; 0: missed; 1: hit.
int exactEntry(const ColliderState& s, const btTransform& t, const btVector3& from, const btVector3& dir, float& distance,
                btVector3& normal) {
    // The test runs in the shape's own space. The transform only rotates and moves, so distances
    // along `d` are also world distances, and the transposed basis serves as the inverse rotation.
    const btVector3 o = t.invXform(from);
    const btVector3 d = t.getBasis().transpose() * dir;
    // Nearer root of t² + 2bt + cc = 0, which relies on `d` being unit length. With o - c =
    // (-5,0,0), d = (1,0,0) and r = 1: b = -5, cc = 24, disc = 1, hitT = 4. A negative root means
    // the ray starts inside or past the sphere and counts as a miss.
    auto sphere = [&](const btVector3& c, float r, float& hitT) {
        const btVector3 oc = o - c;
        const float b = oc.dot(d), cc = oc.dot(oc) - r * r;
        const float disc = b * b - cc;
        if (disc < 0) return false;
        hitT = -b - std::sqrt(disc);
        return hitT >= 0;
    };
    btVector3 localNormal;
    switch (s.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Slab method: the ray is inside the box while it is between both faces on all three axes,
        // so entry is the latest `t0` and exit the earliest `t1`. With h = (1,1,1), o =
        // (-3,0.5,0), d = (1,0,0), the x slab gives 2 and 4, so the distance is 2 and the normal
        // (-1,0,0).
        const btVector3 h = static_cast<const btBoxShape*>(s.shape.get())->getHalfExtentsWithMargin();
        float tNear = -1e30f, tFar = 1e30f;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces never crosses them: it misses if it starts
            // outside them, otherwise the axis sets no limit. This also keeps the division below
            // away from zero.
            if (std::abs(d[i]) < 1e-12f) {
                if (std::abs(o[i]) > h[i]) return 0;
                continue;
            }
            float t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            // The axis entered last is the face that gets hit, so it decides the normal.
            if (t0 > tNear) {
                tNear = t0;
                axis = i;
            }
            tFar = std::min(tFar, t1);
            if (tNear > tFar) return 0;
        }
        // Box behind the ray, or start inside it: a miss. The small negative allowance lets a
        // start on the face, give or take rounding, still count as a hit at distance 0.
        if (axis < 0 || tFar < 0 || tNear < -1e-5f) return 0;
        distance = std::max(tNear, 0.0f);
        localNormal = btVector3(0, 0, 0);
        // The normal faces back against the ray.
        localNormal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape*>(s.shape.get())->getRadius();
        if (!sphere(btVector3(0, 0, 0), r, distance)) return 0;
        localNormal = (o + d * distance).normalized();
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCapsuleShape*>(s.shape.get());
        const int up = c->getUpAxis();
        const float r = c->getRadius(), half = c->getHalfHeight();
        float best = 1e30f;
        // The side: a cylinder about the axis, between the cap centres.
        btVector3 o2 = o, d2 = d;
        // Removing the axis component turns the side test into a ray against a circle in the plane
        // across the axis.
        o2[up] = 0;
        d2[up] = 0;
        const float a = d2.dot(d2);
        // `d2` is no longer unit length, so `a` stays in the quadratic. When it is almost zero the
        // ray runs along the axis and can only enter through a cap.
        if (a > 1e-12f) {
            const float b = o2.dot(d2), cc = o2.dot(o2) - r * r;
            const float disc = b * b - a * cc;
            if (disc >= 0) {
                const float tc = (-b - std::sqrt(disc)) / a;
                // The cylinder is endless in this equation, so a hit counts only at a height
                // between the cap centres.
                if (tc >= 0 && std::abs(o[up] + d[up] * tc) <= half) best = tc;
            }
        }
        for (float sgn : {1.0f, -1.0f}) {
            btVector3 cap(0, 0, 0);
            cap[up] = sgn * half;
            float tc;
            // Only the outer half of each cap sphere is surface; the inner half lies within the
            // cylinder. With half = 1 and r = 0.5, a ray straight down the axis from height 5
            // meets the top cap at 3.5, at height 1.5, which is accepted.
            if (sphere(cap, r, tc) && tc < best && sgn * (o[up] + d[up] * tc) >= half) best = tc;
        }
        if (best >= 1e30f) return 0;
        distance = best;
        btVector3 p = o + d * best;
        // Leaves the vector from the nearest point of the inner segment to the hit. On the side
        // the axis part becomes 0, giving a radial normal; at height 1.5 with half = 1, 0.5
        // remains and points out of the cap.
        p[up] -= std::clamp(p[up], -half, half);
        localNormal = p.normalized();
        break;
    }
    default: return -1;
    }
    normal = t.getBasis() * localNormal;
    return 1;
}

// The range check comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. Layers outside 0 to 31 match no mask.
bool inMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// A ray that skips triggers, layers outside the mask and colliders around its origin.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsImpl& impl;
    btVector3 origin, dir;
    // Hit fractions are relative to this, not to the distance the caller asked for.
    float reach; ///< length of the (lengthened) ray
    uint32_t mask;
    bool all;
    // Stays null with `all`, where results go to `hits` and the closest fraction is left alone, so
    // a near hit doesn't cut off farther ones.
    ColliderState* best = nullptr;
    btVector3 bestNormal{0, 1, 0};
    struct Hit {
        ColliderState* s;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits; ///< with `all`: the nearest of each collider

    RayCallback(const PhysicsImpl& i, const btVector3& o, const btVector3& d, float r, uint32_t m, bool a)
        : impl(i), origin(o), dir(d), reach(r), mask(m), all(a) {
        // Mesh triangles met from behind are ignored.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Coarse filter per Bullet object. An object with a single collider can be judged here; a body
    // may combine colliders of different layers, so its children are filtered later in `accepts`.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider) return !owner->collider->trigger && inMask(mask, owner->collider->object->layer());
        return owner->body && !owner->body->hollow;
    }

    bool accepts(const ColliderState* s) const {
        return s && !s->trigger && inMask(mask, s->object->layer()) && !impl.contains(*s, origin);
    }

    // Records a hit. exactEntry knows no length limit, so a fraction above 1 can arrive here: with
    // a reach of 10, a box at 12 gives 1.2 and is dropped.
    void offer(ColliderState* s, float fraction, const btVector3& n, const btCollisionObject* o) {
        if (fraction > 1) return;
        if (all) {
            auto it = std::find_if(hits.begin(), hits.end(), [s](const Hit& h) { return h.s == s; });
            if (it == hits.end()) hits.push_back({s, fraction, n});
            else if (fraction < it->fraction) *it = {s, fraction, n};
            return;
        }
        // The closest fraction starts at 1, so without `!best` a first hit at exactly 1 would be
        // refused. On a tie the earlier hit stays.
        if (fraction < m_closestHitFraction || !best) {
            m_closestHitFraction = fraction;
            m_collisionObject = o;
            best = s;
            bestNormal = n;
        }
    }

    /// Boxes, spheres and capsules are met here directly, without Bullet's convex cast.
    bool direct(ColliderState* s, const btCollisionObject* o) {
        float distance;
        btVector3 n;
        const int known = exactEntry(*s, impl.shapeWorld(*s), origin, dir, distance, n);
        // False sends the caller on to Bullet's own test. A known shape returns true even when
        // missed or filtered out, since the answer is then final.
        if (known < 0) return false;
        if (known == 1 && accepts(s)) offer(s, distance / reach, n, o);
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child index in `m_triangleIndex`.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = impl.resolve(r.m_collisionObject, nullptr, child);
        if (!accepts(s)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        float fraction = r.m_hitFraction;
        float exact;
        btVector3 exactNormal;
        // Bullet's hit is only a candidate for the simple shapes: the exact test replaces its
        // fraction and normal, or discards it on a miss. Other shapes keep Bullet's values.
        const int known = exactEntry(*s, impl.shapeWorld(*s), origin, dir, exact, exactNormal);
        if (known == 0) return m_closestHitFraction;
        if (known == 1) {
            fraction = exact / reach;
            n = exactNormal;
        }
        offer(s, fraction, n, r.m_collisionObject);
        return m_closestHitFraction;
    }
};

/// Walks the broadphase along a ray and hands each candidate to a RayCallback.
struct BroadphaseRay : btBroadphaseRayCallback {
    RayCallback& cb;
    btTransform from, to;

    BroadphaseRay(RayCallback& c, const btVector3& a, const btVector3& b)
        : cb(c), from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b) {
        const btVector3 d = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. The signs tell
            // the broadphase which bound of a box the ray meets first on each axis.
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The ray's length, beyond which the broadphase needs no candidates.
        m_lambda_max = d.dot(b - a);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0, so further candidates are skipped.
        if (!cb.all && cb.best && cb.m_closestHitFraction <= 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        auto* owner = static_cast<const Owner*>(o->getUserPointer());
        // The shortcut is for objects with one collider. Compounds go through Bullet, and
        // addSingleResult then refines each child hit.
        if (owner->collider && owner->collider->shape && cb.direct(owner->collider, o)) return true;
        btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        return true;
    }
};

// Keeps the nearest collider a moving sphere touches. Unlike RayCallback it uses Bullet's
// fraction, point and normal as they come.
struct SphereSweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsImpl& impl;
    btVector3 origin;
    uint32_t mask;
    ColliderState* best = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};

    SphereSweepCallback(const PhysicsImpl& i, const btVector3& o, uint32_t m) : impl(i), origin(o), mask(m) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider) return !owner->collider->trigger && inMask(mask, owner->collider->object->layer());
        return owner->body && !owner->body->hollow;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = impl.resolve(r.m_hitCollisionObject, nullptr, child);
        if (!s || s->trigger || !inMask(mask, s->object->layer())) return m_closestHitFraction;
        // Already overlapping at the start: skipped, like a ray inside a collider.
        if (r.m_hitFraction <= 0 || impl.contains(*s, origin)) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction || !best) {
            m_closestHitFraction = r.m_hitFraction;
            best = s;
            // Despite its name, Bullet gives this point in world space for a sweep, so it needs no
            // transform.
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (normal.length2() > 0) normal.normalize();
        }
        return m_closestHitFraction;
    }
};

// Gathers each collider touching `self` once, however many contact points it produces.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsImpl& impl;
    const btCollisionObject* self;
    uint32_t mask;
    bool triggers;
    std::vector<ColliderState*> found;

    OverlapCallback(const PhysicsImpl& i, const btCollisionObject* s, uint32_t m, bool t) : impl(i), self(s), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider) return (triggers || !owner->collider->trigger) && inMask(mask, owner->collider->object->layer());
        return owner->body && !owner->body->hollow;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports near contacts; a positive distance is a gap, not an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        // For a compound the wrapper holds the child shape, which leads `resolve` straight to its
        // collider.
        ColliderState* s = impl.resolve(other->getCollisionObject(), other->getCollisionShape(), other->m_index);
        if (!s || (s->trigger && !triggers) || !inMask(mask, s->object->layer())) return 0;
        if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
        return 0;
    }
};

// Checks the arguments and yields a unit direction and a capped length. Direction (0,0,5) with an
// infinite maximum gives (0,0,1) and 10000.
bool castSetup(Vec3 origin, Vec3 direction, float maxDistance, btVector3& dir, float& length) {
    if (!finite(bt(origin)) || !finite(bt(direction))) return false;
    const float len = glm::length(direction);
    // The comparisons are negated so that NaN fails them as well. A maximum of 0 is accepted.
    if (!(len > 1e-12f) || !(maxDistance >= 0) || std::isnan(maxDistance)) return false;
    dir = bt(direction / len);
    length = std::min(maxDistance, kLongestCast);
    return true;
}

} // namespace

// Maps a Bullet object to its collider. A compound's child is found by its shape, as in overlaps,
// or else by index, as in casts. Returns null if neither identifies one, and callers must check
// for that.
ColliderState* PhysicsImpl::resolve(const btCollisionObject* object, const btCollisionShape* shape, int childIndex) const {
    auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    const BodyState* b = owner->body;
    if (!b || !b->compound) return nullptr;
    if (shape && shape->getUserPointer()) return static_cast<ColliderState*>(shape->getUserPointer());
    if (childIndex >= 0 && childIndex < b->compound->getNumChildShapes())
        return static_cast<ColliderState*>(b->compound->getChildShape(childIndex)->getUserPointer());
    return nullptr;
}

// True only when `p` is deeper than `eps` inside. A point on the surface is outside, so a ray
// starting there can still hit that collider.
bool PhysicsImpl::contains(const ColliderState& s, const btVector3& p) const {
    if (!s.shape) return false;
    const btTransform t = shapeWorld(s);
    const btVector3 local = t.invXform(p);
    constexpr float eps = 1e-5f;
    switch (s.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape*>(s.shape.get())->getHalfExtentsWithMargin();
        return std::abs(local.x()) < h.x() - eps && std::abs(local.y()) < h.y() - eps && std::abs(local.z()) < h.z() - eps;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape*>(s.shape.get())->getRadius();
        return local.length() < r - eps;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCapsuleShape*>(s.shape.get());
        const int up = c->getUpAxis();
        btVector3 q = local;
        // Folds both halves together and removes the straight part, leaving a sphere test. With
        // half = 1 and r = 0.5, (0.2, 1.3, 0) becomes (0.2, 0.3, 0), length about 0.36: inside.
        q[up] = std::max(0.0f, std::abs(q[up]) - c->getHalfHeight());
        return q.length() < c->getRadius() - eps;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
        // A margin of 0 makes the query a bare point; the signed distance is negative inside the
        // hull.
        btGjkEpaSolver2::sResults r;
        return btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(s.shape.get()), t, r) < -eps;
    }
    default: return false; // a concave mesh has no inside
    }
}

RaycastHit PhysicsImpl::makeHit(const ColliderState& s, const btVector3& point, const btVector3& normal, float distance) const {
    RaycastHit h;
    h.collider = s.component;
    h.gameObject = s.object;
    h.rigidbody = s.body ? s.body->component : nullptr;
    h.point = toVec(point);
    h.normal = toVec(normal);
    h.distance = distance;
    return h;
}

bool PhysicsImpl::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t mask) {
    // Runs before the arguments are checked, so even a refused cast flushes.
    flush();
    btVector3 dir;
    float length;
    if (!castSetup(origin, direction, maxDistance, dir, length)) return false;
    const float reach = length + tolerance(length);
    const btVector3 from = bt(origin), to = from + dir * reach;
    RayCallback cb(*this, from, dir, reach, mask, false);
    BroadphaseRay walk(cb, from, to);
    broadphase_->rayTest(from, to, walk);
    if (!cb.best) return false;
    // `hit` may be null when only the yes or no matters, and it is left untouched on a miss. The
    // distance is clamped because the ray was lengthened: asked for 10, it reaches 10.0002.
    if (hit) *hit = makeHit(*cb.best, from.lerp(to, cb.m_closestHitFraction), cb.bestNormal,
                            std::min(cb.m_closestHitFraction * reach, length));
    return true;
}

std::vector<RaycastHit> PhysicsImpl::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask) {
    flush();
    std::vector<RaycastHit> out;
    btVector3 dir;
    float length;
    if (!castSetup(origin, direction, maxDistance, dir, length)) return out;
    const float reach = length + tolerance(length);
    const btVector3 from = bt(origin), to = from + dir * reach;
    RayCallback cb(*this, from, dir, reach, mask, true);
    BroadphaseRay walk(cb, from, to);
    broadphase_->rayTest(from, to, walk);
    // Nearest first; equal fractions fall back to `serial`, so the order doesn't depend on how the
    // broadphase was walked.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.s->serial < b.s->serial;
    });
    for (auto& h : cb.hits)
        out.push_back(makeHit(*h.s, from.lerp(to, h.fraction), h.normal, std::min(h.fraction * reach, length)));
    return out;
}

bool PhysicsImpl::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t mask) {
    flush();
    btVector3 dir;
    float length;
    // `!(radius > 0)` refuses NaN along with zero and negative radii.
    if (!castSetup(origin, direction, maxDistance, dir, length) || !(radius > 0)) return false;
    const float reach = length + tolerance(length);
    const btVector3 from = bt(origin), to = from + dir * reach;
    btSphereShape sphere(radius);
    SphereSweepCallback cb(*this, from, mask);
    dynamics_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb, 0);
    if (!cb.best) return false;
    // The distance is how far the sphere's centre travelled, not the distance from the origin to
    // the contact point.
    hit = makeHit(*cb.best, cb.point, cb.normal, std::min(cb.m_closestHitFraction * reach, length));
    return true;
}

std::vector<Collider*> PhysicsImpl::overlapSphere(Vec3 center, float radius, uint32_t mask, bool includeTriggers) {
    flush();
    std::vector<Collider*> out;
    if (!(radius > 0) || !finite(bt(center))) return out;
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world; it and its shape only need to outlive
    // the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCallback cb(*this, &probe, mask, includeTriggers);
    dynamics_->contactTest(&probe, cb);
    // Contacts arrive in Bullet's order, so sorting by `serial` makes the result repeatable.
    std::sort(cb.found.begin(), cb.found.end(), [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
    for (ColliderState* s : cb.found) out.push_back(s->component);
    return out;
}

} // namespace engine::detail
