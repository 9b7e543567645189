#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navmesh_build.h"

namespace engine {

void NavMeshAgent::reflect(ClassBuilder<NavMeshAgent>& c) {
    ENGINE_FIELDS(c, speed, angularSpeed, acceleration, stoppingDistance, radius, height, baseOffset, updateRotation,
                  autoBraking, isStopped);
    ENGINE_OPS(c, resetPath);
}

namespace {
constexpr int kMaxPath = 1024;
constexpr int kMaxCorners = 16;
constexpr float kExtents[3] = {1.0f, 2.0f, 1.0f};
/// Closer than this to the stopping point counts as arrived, m.
constexpr float kArriveEpsilon = 0.005f;
/// The object was moved by someone else when it is this far from where the agent put it, m.
constexpr float kExternalMove = 1e-4f;

dtQueryFilter makeFilter() {
    dtQueryFilter f;
    f.setIncludeFlags(navdetail::kWalkFlag);
    f.setExcludeFlags(0);
    return f;
}
const dtQueryFilter& filter() {
    static const dtQueryFilter f = makeFilter();
    return f;
}
Vec3 v3(const float* p) { return {p[0], p[1], p[2]}; }
/// Distances along the path are measured flat: a stair corner's height is that of its
/// polygon, not of the step the agent stands on, and would otherwise stall the approach.
float flat(Vec3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// `p` lifted onto the detail surface of polygon `ref`. The corridor's own lift asks for the
/// height strictly inside the polygon and keeps the old height when that fails; corners put
/// a walker right on polygon rims (up a stair ramp along its wall), so the rim counts too.
Vec3 onSurface(const dtNavMeshQuery& q, dtPolyRef ref, Vec3 p) {
    float c[3];
    if (dtStatusSucceed(q.closestPointOnPoly(ref, &p.x, c, nullptr)) && std::isfinite(c[1])) p.y = c[1];
    return p;
}
} // namespace

struct NavMeshAgent::State {
    dtPathCorridor corridor;
    bool placed = false;
    bool needsPlacement = true;
    uint32_t version = 0;   // mesh version the placement and path belong to
    Vec3 pos{0};            // on the mesh surface
    Vec3 requested{0};      // what setDestination asked for
    bool hasDestination = false;
    Vec3 goal{0};           // end of the current path
    Vec3 written{0};        // object position the agent wrote last
    bool wrote = false;
    float speedNow = 0;     // along the path, m/s
    float remaining = 0;    // along the path, m
    float corners[kMaxCorners * 3] = {};
    int cornerCount = 0;
    std::vector<dtPolyRef> planned; // the corridor before this frame's move
    State() {
        corridor.init(kMaxPath);
        planned.reserve(kMaxPath);
    }
};

NavMeshAgent::NavMeshAgent() : s_(std::make_unique<State>()) {}
NavMeshAgent::~NavMeshAgent() = default;

NavigationWorld* NavMeshAgent::service() {
    if (!nav_) nav_ = world().service<NavigationWorld>();
    if (!nav_) logErrorOnce("NavMeshAgent on ", gameObject().path(), ": no navigation service");
    return nav_;
}

void NavMeshAgent::onEnable() {
    if (NavigationWorld* nav = service()) nav->addAgent(*this);
    // Wherever the object was put while the agent was off, it starts from there.
    s_->needsPlacement = true;
    s_->speedNow = 0;
    velocity_ = Vec3(0);
}

void NavMeshAgent::onDisable() {
    if (nav_) nav_->removeAgent(*this);
    s_->speedNow = 0;
    velocity_ = Vec3(0);
}

void NavMeshAgent::onDestroy() {
    if (nav_) nav_->removeAgent(*this);
}

bool NavMeshAgent::place(NavigationWorld& nav, Vec3 at) {
    State& s = *s_;
    dtNavMeshQuery* q = nav.query();
    dtPolyRef ref = 0;
    float pt[3];
    if (q && finite(at)) q->findNearestPoly(&at.x, kExtents, &filter(), &ref, pt);
    if (!ref) {
        s.placed = false;
        return false;
    }
    s.corridor.reset(ref, pt);
    s.pos = v3(pt);
    s.placed = true;
    s.version = nav.meshVersion();
    if (s.hasDestination) plan(nav);
    else hasPath_ = false;
    return true;
}

bool NavMeshAgent::keepPlaced(NavigationWorld& nav) {
    State& s = *s_;
    if (!nav.hasMesh()) {
        s.placed = false;
        return false;
    }
    const Vec3 objectPos = gameObject().position();
    const bool external = s.wrote && glm::length(objectPos - s.written) > kExternalMove;
    if (s.placed && !s.needsPlacement && !external && s.version == nav.meshVersion()) return true;
    const Vec3 at = (!s.placed || s.needsPlacement || external) ? objectPos - kUp * offset() : s.pos;
    s.needsPlacement = false;
    if (place(nav, at)) return true;
    logErrorOnce("NavMeshAgent on ", gameObject().path(), ": not on the navigation mesh");
    return false;
}

void NavMeshAgent::measure(NavigationWorld& nav) {
    State& s = *s_;
    s.cornerCount = 0;
    s.remaining = 0;
    if (!hasPath_ || !nav.query()) return;
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    s.cornerCount = s.corridor.findCorners(s.corners, flags, polys, kMaxCorners, nav.query(), &filter());
    Vec3 p = s.pos;
    for (int i = 0; i < s.cornerCount; ++i) {
        const Vec3 c = v3(&s.corners[i * 3]);
        s.remaining += flat(c - p);
        p = c;
    }
    // The corner list may stop short of a long path; the rest counts as straight.
    if (s.cornerCount == kMaxCorners && !(flags[kMaxCorners - 1] & DT_STRAIGHTPATH_END))
        s.remaining += flat(s.goal - p);
}

bool NavMeshAgent::plan(NavigationWorld& nav) {
    State& s = *s_;
    dtNavMeshQuery* q = nav.query();
    dtPolyRef endRef = 0;
    float endPt[3];
    dtPolyRef path[kMaxPath];
    int n = 0;
    dtStatus st = DT_FAILURE;
    if (q) q->findNearestPoly(&s.requested.x, kExtents, &filter(), &endRef, endPt);
    if (endRef) st = q->findPath(s.corridor.getFirstPoly(), endRef, &s.pos.x, endPt, &filter(), path, &n, kMaxPath);
    if (!endRef || dtStatusFailed(st) || n == 0) {
        hasPath_ = false;
        pathComplete_ = false;
        s.corridor.reset(s.corridor.getFirstPoly(), &s.pos.x);
        measure(nav);
        return false;
    }
    pathComplete_ = path[n - 1] == endRef && !(st & DT_PARTIAL_RESULT);
    float goal[3] = {endPt[0], endPt[1], endPt[2]};
    if (!pathComplete_) q->closestPointOnPoly(path[n - 1], endPt, goal, nullptr);
    s.corridor.setCorridor(goal, path, n);
    s.goal = v3(goal);
    hasPath_ = true;
    measure(nav);
    return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    NavigationWorld* nav = service();
    if (!nav) return false;
    if (!finite(target)) {
        logErrorOnce("NavMeshAgent on ", gameObject().path(), ": destination is not a finite point");
        return false;
    }
    nav->syncObstacles();
    if (!keepPlaced(*nav)) {
        logErrorOnce("NavMeshAgent on ", gameObject().path(), ": setDestination needs an agent on the navigation mesh");
        return false;
    }
    State& s = *s_;
    dtNavMeshQuery* q = nav->query();
    dtPolyRef endRef = 0;
    float endPt[3];
    q->findNearestPoly(&target.x, kExtents, &filter(), &endRef, endPt);
    if (!endRef) return false;
    // A target that moved within the last polygon of a full path (a chase) needs no new search.
    if (hasPath_ && pathComplete_ && s.hasDestination && endRef == s.corridor.getLastPoly() &&
        s.corridor.moveTargetPosition(endPt, q, &filter())) {
        s.requested = target;
        s.goal = v3(s.corridor.getTarget());
        measure(*nav);
        return true;
    }
    s.requested = target;
    s.hasDestination = true;
    if (plan(*nav)) return true;
    s.hasDestination = false;
    return false;
}

Vec3 NavMeshAgent::destination() const {
    if (s_->hasDestination) return s_->goal;
    return s_->placed ? s_->pos : gameObject().position() - kUp * offset();
}

float NavMeshAgent::remainingDistance() const { return hasPath_ ? s_->remaining : 0.0f; }

float NavMeshAgent::offset() const { return std::isfinite(baseOffset) ? baseOffset : 0.0f; }

bool NavMeshAgent::isOnNavMesh() const { return s_->placed && nav_ && nav_->hasMesh(); }

void NavMeshAgent::resetPath() {
    State& s = *s_;
    s.hasDestination = false;
    hasPath_ = false;
    pathComplete_ = true;
    s.speedNow = 0;
    s.remaining = 0;
    s.cornerCount = 0;
    velocity_ = Vec3(0);
    if (s.placed) s.corridor.reset(s.corridor.getFirstPoly(), &s.pos.x);
}

bool NavMeshAgent::warp(Vec3 position) {
    NavigationWorld* nav = service();
    if (!nav) return false;
    nav->syncObstacles();
    if (!nav->hasMesh() || !place(*nav, position)) return false;
    s_->needsPlacement = false;
    s_->speedNow = 0;
    velocity_ = Vec3(0);
    writeTransform(0, Vec3(0));
    return true;
}

void NavMeshAgent::navigationStep(NavigationWorld& nav, float dt) {
    if (!(dt > 0)) return; // paused: nothing moves, velocity as it was
    State& s = *s_;
    if (!keepPlaced(nav)) {
        s.speedNow = 0;
        velocity_ = Vec3(0);
        return;
    }
    const Vec3 before = s.pos;
    Vec3 heading(0);
    bool moved = false;
    if (hasPath_ && !isStopped && speed > 0) {
        measure(nav);
        const float stopAt = std::max(0.0f, stoppingDistance);
        const float toStop = s.remaining - stopAt;
        if (s.cornerCount > 0 && toStop > kArriveEpsilon) {
            float want = speed;
            if (autoBraking && acceleration > 0) want = std::min(want, std::sqrt(2 * acceleration * toStop));
            if (acceleration > 0) {
                const float dv = acceleration * dt;
                s.speedNow = s.speedNow < want ? std::min(want, s.speedNow + dv) : std::max(want, s.speedNow - dv);
            } else {
                s.speedNow = want;
            }
            s.speedNow = std::min(s.speedNow, speed);
            // Walk the corner polyline, so corners are turned, not cut, and never passed.
            float left = std::min(s.speedNow * dt, toStop);
            Vec3 p = s.pos;
            for (int i = 0; i < s.cornerCount && left > 0; ++i) {
                Vec3 c = v3(&s.corners[i * 3]);
                c.y = p.y;
                const float d = flat(c - p);
                if (d >= left) {
                    p += (c - p) * (left / d);
                    left = 0;
                } else {
                    p = c;
                    left -= d;
                }
            }
            heading = v3(s.corners) - s.pos;
            heading.y = 0;
            dtNavMeshQuery& q = *nav.query();
            s.planned.assign(s.corridor.getPath(), s.corridor.getPath() + s.corridor.getPathCount());
            if (s.corridor.movePosition(&p.x, &q, &filter())) {
                s.pos = onSurface(q, s.corridor.getFirstPoly(), v3(s.corridor.getPos()));
                // A step through a vertex that several polygons share (a tile corner) may end
                // in a polygon off the planned path. The corridor then keeps the way round that
                // vertex in front of the agent: its next corner lies behind it, and the agent
                // rocks about it for ever. A polygon off the path gets a path of its own.
                if (std::find(s.planned.begin(), s.planned.end(), s.corridor.getFirstPoly()) == s.planned.end())
                    plan(nav);
            }
            moved = true;
            measure(nav);
            if (s.remaining - stopAt <= kArriveEpsilon) s.speedNow = 0;
        } else {
            s.speedNow = 0;
        }
    } else {
        s.speedNow = 0;
    }
    // Flat too: stepping onto a stair polygon lifts the agent at once, which is no speed.
    Vec3 delta = s.pos - before;
    delta.y = 0;
    velocity_ = moved && glm::dot(delta, delta) > 0 ? delta / dt : Vec3(0);
    writeTransform(dt, velocity_ == Vec3(0) ? Vec3(0) : heading);
}

void NavMeshAgent::writeTransform(float dt, Vec3 heading) {
    State& s = *s_;
    GameObject& o = gameObject();
    o.setPosition(s.pos + kUp * offset());
    s.written = o.position();
    s.wrote = true;
    if (!updateRotation || !(dt > 0) || heading.x * heading.x + heading.z * heading.z < 1e-10f) return;
    const Vec3 f = o.forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
    float turn = std::remainder(wanted - current, 360.0f);
    const float maxTurn = std::max(0.0f, angularSpeed) * dt;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    o.setRotation(glm::angleAxis(glm::radians(current + turn), kUp));
}

} // namespace engine
