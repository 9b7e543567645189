// Trigger overlaps: which pairs touch after a step, and the enter / stay / exit calls.
//
// Only what moves is tested again each step: controllers, colliders of rigid bodies and static
// colliders whose object moved since the last step (and anything just switched on). A pair of two things that did not move
// keeps its state. Two trigger volumes meet only when one belongs to a rigid body. A collider that moved further than half its own size also sweeps its path,
// so a fast agent or a long frame cannot skip a thin volume.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_impl.h"

namespace engine::detail {

namespace {

struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>& found;
    explicit CandidateCollector(std::vector<btCollisionObject*>& into) : found(into) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) hit = true;
        return 0;
    }
};

struct AnySweepHit : btCollisionWorld::ConvexResultCallback {
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
        hit = true;
        return 0;
    }
};

// Colliders that move as one never report each other: one body, one object, or static
// colliders of one subtree (a door and its own trigger, a controller and what it carries).
bool sameActor(const ColliderState& a, const ColliderState& b) {
    if (a.object == b.object) return true;
    if (a.body && a.body == b.body) return true;
    if (!a.body && !b.body) return a.object->isDescendantOf(*b.object) || b.object->isDescendantOf(*a.object);
    return false;
}

} // namespace

void PhysicsImpl::dropPairs(const ColliderState& s) {
    std::erase_if(pairs, [&s](const TriggerPair& p) { return p.a == &s || p.b == &s; });
}

btCollisionObject* PhysicsImpl::objectFor(ColliderState& s, btCollisionObject& scratch) {
    if (s.bullet) return s.bullet.get();
    scratch.setCollisionShape(s.shape.get());
    scratch.setWorldTransform(shapeWorld(s));
    return &scratch;
}

bool PhysicsImpl::overlapTest(ColliderState& a, ColliderState& b) {
    btCollisionObject* oa = objectFor(a, scratchA);
    btCollisionObject* ob = objectFor(b, scratchB);
    AnyContact cb;
    dynamics_->contactPairTest(oa, ob, cb);
    return cb.hit;
}

void PhysicsImpl::evaluateTriggers() {
    // The buffers are members: a step allocates nothing once they have grown.
    std::vector<ColliderState*>& evaluated = scratch_.evaluated;
    evaluated.clear();
    for (auto* list : {&mobile, &moved, &arrivals})
        for (ColliderState* s : *list) {
            const bool placed = s->shape && (s->bullet || (s->body && s->body->body));
            if (!placed || s->evaluated) continue;
            // A body at rest (asleep, or kinematic and not moved) keeps its pairs like a wall.
            if (list == &mobile && !s->fresh) {
                const btTransform now = shapeWorld(*s);
                if (now.getOrigin() == s->testedAt.getOrigin() && now.getBasis() == s->testedAt.getBasis()) continue;
            }
            // A volume switched on around a resting player finds it; other static things it
            // does not meet until one of them moves.
            s->onlyMoving = list == &arrivals;
            s->evaluated = true;
            evaluated.push_back(s);
        }

    std::vector<TriggerPair>& next = scratch_.next;
    next.clear();
    for (const TriggerPair& p : pairs)
        if (!p.swept && !p.a->evaluated && !p.b->evaluated) next.push_back(p);

    CandidateCollector candidates(scratch_.found);
    std::vector<ColliderState*>& others = scratch_.others;
    for (ColliderState* m : evaluated) {
        const btTransform at = shapeWorld(*m);
        btVector3 mn, mx;
        m->shape->getAabb(at, mn, mx);
        const btVector3 travel = at.getOrigin() - m->sweepFrom;
        bool sweep = false;
        if (travel.length2() > 1e-10f) {
            const btVector3 e = mx - mn;
            sweep = m->shape->isConvex() && travel.length() > 0.5f * std::min({e.x(), e.y(), e.z()});
            mn.setMin(mn - travel);
            mx.setMax(mx - travel);
        }
        candidates.found.clear();
        broadphase_->aabbTest(mn, mx, candidates);
        others.clear();
        for (btCollisionObject* o : candidates.found) {
            auto* owner = static_cast<Owner*>(o->getUserPointer());
            if (!owner) continue;
            if (owner->collider) others.push_back(owner->collider);
            else if (owner->body) others.insert(others.end(), owner->body->colliders.begin(), owner->body->colliders.end());
        }
        for (ColliderState* c : others) {
            if (c == m || !c->shape || (!m->trigger && !c->trigger)) continue;
            if (m->onlyMoving && c->kind != Collider::Shape::Controller && !c->body) continue;
            // Two volumes meet only when one of them rides on a body (as a thrown item's does).
            if (m->trigger && c->trigger && !m->body && !c->body) continue;
            if (sameActor(*m, *c) || !layersCollide(layerOf(*m), layerOf(*c)) || pairIgnored(m->serial, c->serial)) continue;
            const bool overlapping = overlapTest(*m, *c);
            bool touching = overlapping;
            if (!touching && sweep) {
                btTransform from = at;
                from.setOrigin(m->sweepFrom);
                btCollisionObject* oc = objectFor(*c, scratchB);
                AnySweepHit hit;
                btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(m->shape.get()), from, at, oc,
                                                    oc->getCollisionShape(), oc->getWorldTransform(), hit, 0);
                touching = hit.hit;
            }
            if (!touching) continue;
            TriggerPair p;
            if (m->serial < c->serial) p = {m->serial, c->serial, m, c, !overlapping};
            else p = {c->serial, m->serial, c, m, !overlapping};
            next.push_back(p);
        }
    }
    // A pair found both ways is swept only if neither way saw it overlap.
    std::sort(next.begin(), next.end(), [](const TriggerPair& x, const TriggerPair& y) {
        return x < y || (x == y && !x.swept && y.swept);
    });
    next.erase(std::unique(next.begin(), next.end()), next.end());
    pairs.swap(next);

    for (ColliderState* m : moved) m->moved = false;
    moved.clear();
    for (ColliderState* m : arrivals) m->arrival = false;
    arrivals.clear();
    for (ColliderState* m : evaluated) {
        m->testedAt = shapeWorld(*m);
        m->sweepFrom = m->testedAt.getOrigin();
        m->evaluated = false;
        m->fresh = false;
    }
}

void PhysicsImpl::deliverTriggerEvents(const std::vector<TriggerPair>& before, const std::vector<TriggerPair>& after) {
    if (!world || (before.empty() && after.empty())) return;
    World& w = *world;
    // Every collider of a pair is registered here, so its object is alive: found is what a
    // look-up by serial would find.
    auto found = [](const ColliderState& s) -> Collider* {
        return s.object->destroyed() || s.component->destroyed() ? nullptr : s.component;
    };
    std::vector<TriggerEvent>& events = scratch_.events;
    events.clear();
    auto add = [&](EventType t, const TriggerPair& p) {
        events.push_back({t, p.a->objectId, p.b->objectId, p.serialA, p.serialB, found(*p.a), found(*p.b)});
    };
    size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i] < after[j])) add(EventType::Exit, before[i++]);
        else if (i == before.size() || after[j] < before[i]) add(EventType::Enter, after[j++]);
        else {
            add(EventType::Stay, after[j]);
            ++i;
            ++j;
        }
    }
    const uint64_t made = w.removals();

    // A serial names one component for the life of the world: the one found is the collider.
    // Once a call has destroyed anything, each look-up goes by serial again.
    auto collider = [&w, made](ObjectId id, uint64_t serial, Collider* atStart) {
        return w.removals() == made ? atStart : static_cast<Collider*>(w.componentBySerial(id, serial));
    };
    auto reacts = [](const ComponentClass* cls, EventType type) {
        if (!cls) return true; // an unregistered class may override anything
        switch (type) {
        case EventType::Enter: return cls->hasTriggerEnter;
        case EventType::Stay: return cls->hasTriggerStay;
        case EventType::Exit: return cls->hasTriggerExit;
        }
        return true;
    };
    // Calls one side: the collider's object, and its body's object when that is another.
    auto side = [&](EventType type, ObjectId selfObject, uint64_t selfSerial, Collider* selfAtStart, ObjectId otherObject,
                    uint64_t otherSerial, Collider* otherAtStart) {
        Collider* self = collider(selfObject, selfSerial, selfAtStart);
        if (!self) return;
        ObjectId targets[2] = {selfObject, {}};
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
            targets[1] = rb->gameObject().id();
        for (ObjectId target : targets) {
            GameObject* o = w.object(target);
            if (!o) continue;
            for (size_t k = 0; k < o->components().size(); ++k) {
                if (o->destroyed() || !o->activeInHierarchy()) break;
                Component* c = o->components()[k].get();
                // Started and without this call: nothing would happen to it.
                if (c->started() && !reacts(c->componentClass(), type)) continue;
                if (c->destroyed() || !c->isActiveAndEnabled()) continue;
                Collider* other = collider(otherObject, otherSerial, otherAtStart);
                if (!other) return;
                if (!w.ensureStarted(*c)) continue;
                switch (type) {
                case EventType::Enter: c->onTriggerEnter(*other); break;
                case EventType::Stay: c->onTriggerStay(*other); break;
                case EventType::Exit: c->onTriggerExit(*other); break;
                }
            }
        }
    };
    for (const TriggerEvent& e : events) {
        side(e.type, e.objectA, e.serialA, e.colliderA, e.objectB, e.serialB, e.colliderB);
        side(e.type, e.objectB, e.serialB, e.colliderB, e.objectA, e.serialA, e.colliderA);
    }
}

} // namespace engine::detail
