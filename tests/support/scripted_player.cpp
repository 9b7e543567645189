/*
 * Plays the game through input frames alone: mouse axes, the walking axis and touches on the
 * buttons. Every frame goes through step(), which logs the input, advances the world and notices
 * when control is lost. use() ties the rest together: it picks places to stand, walkTo() goes
 * there and opens doors, aimAt() turns the camera and tap() presses the button. The hooks
 * beforeWalk, danger, openTheWay and goRound let a scenario step into a walk. Methods that return
 * bool report failure instead of throwing, mostly with a line in trace, so callers must check the
 * result.
 */
#include "tests/support/scripted_player.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/names.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "player/CameraFollowExample.h"
#include "player/pickUp.h"
#include "tests/support/support.h"

namespace support {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr const char* kRig = "Player";
constexpr const char* kCamera = "Player/CameraShakeAnim/HeadBob/Main Camera";
constexpr const char* kSeeRay = "Player/CameraShakeAnim/HeadBob/Main Camera/SeeRay";
constexpr const char* kStick = "UI/JoystickParent";
constexpr float kLookGain = 1.2f;        // degrees per axis unit, second and sensitivity point
constexpr float kMaxTurnPerFrame = 9.0f; // a brisk flick of the mouse
constexpr float kEye = 1.3f;             // camera above the rig's centre, about

// Tags of doors that open with the door button (the locked ones only rattle).
constexpr std::string_view kClosedDoorTags[] = {"innerdoorClosed", "smalldoorClosed", "garde1Closed",
                                                "innerdoorHClosed", "innerdoorVClosed", "doorClosed"};

// Doors that stay shut whatever the player does with the door button.
constexpr std::string_view kLockedDoorTags[] = {"innerdoorLocked", "bastudoorLocked", "prisondoorlocked",
                                                "doorLockedNoKey", "exitdoor"};

// Distance on the floor plan from p to the segment a..b; heights are ignored. With a (0, 0), b (4,
// 0) and p (1, 2) in x and z, t is 0.25 and the distance 2. Beyond an end t is clamped, and a
// segment of no length counts as the point a.
float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

// Brings a difference of two angles to the short way round: from -170 to 170 degrees is 340, which
// becomes -20.
float wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// Yaw 0 looks along +z and 90 along +x, hence x before z in atan2.
float yawOf(Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
float pitchOf(Vec3 v) {
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    return glm::degrees(std::atan2(v.y, flat));
}

} // namespace

// A ray may hit a child's collider, so the search climbs from the hit object to its parents. A
// null hit is part of nothing.
bool isPartOf(const GameObject* hit, const GameObject& target) {
    for (; hit; hit = hit->parent())
        if (hit == &target) return true;
    return false;
}

// The box's centre is given in the object's own axes and is turned with it. For a hinged door this
// is the middle of the leaf, while the position may be at its edge.
Vec3 aimPoint(const GameObject& target) {
    Vec3 t = target.position();
    if (auto* box = target.getComponent<engine::BoxCollider>()) t += target.rotation() * box->center;
    return t;
}

void ScriptedPlayer::note(std::string line) {
    std::ostringstream s;
    s << "[" << frame_ << "] " << line;
    trace.push_back(s.str());
}

void ScriptedPlayer::step(engine::InputFrame in) {
    // Counted before the world moves, so the first step is frame 1 in the log, the trace and the
    // hashes alike.
    ++frame_;
    // Empty frames are not stored, so whoever replays the log must step an empty frame for each
    // missing number. The copy has to be made before the input is moved into the world.
    if (in != engine::InputFrame{}) log_.frames[frame_] = in;
    world_.step(kFrame, std::move(in));
    if (frame_ % 60 == 0) hashes.emplace_back(frame_, world_.stateHash());
    const bool control = hasControl();
    // Set at the moment control goes from present to absent. It stays set, even if control comes
    // back, until caught() or waitForControl() clears it.
    if (wasInControl_ && !control) caught_ = true;
    wasInControl_ = control;
}

void ScriptedPlayer::idle(double seconds) {
    // Rounds to the nearest frame at 60 a second: 0.2 s gives 12 steps.
    const int64_t n = int64_t(seconds * 60.0 + 0.5);
    for (int64_t i = 0; i < n; ++i) step();
}

GameObject* ScriptedPlayer::rig() const { return world_.findPath(kRig); }
GameObject* ScriptedPlayer::camera() const { return world_.findPath(kCamera); }
GameObject* ScriptedPlayer::seeRay() const { return world_.findPath(kSeeRay); }

bool ScriptedPlayer::shown(std::string_view path) const {
    GameObject* o = world_.findPath(std::string(path));
    return o && o->activeInHierarchy();
}

// Three things must hold: the rig is active, the stick is on screen and the hub does not say the
// player is taken. A rig without a hub passes the last one.
bool ScriptedPlayer::hasControl() const {
    GameObject* r = rig();
    if (!r || !r->activeInHierarchy() || !shown(kStick)) return false;
    auto* hub = r->getComponent<player::pickUp>();
    return !hub || !hub->playerTaken;
}

bool ScriptedPlayer::waitForControl(double maxSeconds) {
    const int64_t n = int64_t(maxSeconds * 60.0);
    // Checks before it steps, so control that is already there costs no frame.
    for (int64_t i = 0; i < n; ++i) {
        if (hasControl()) {
            caught_ = false;
            return true;
        }
        step();
    }
    note("no control after the wait");
    return false;
}

// Reading clears the flag, so one loss of control is reported once.
bool ScriptedPlayer::caught() {
    const bool c = caught_;
    caught_ = false;
    return c;
}

Vec3 ScriptedPlayer::feet() const {
    GameObject* r = rig();
    if (!r) return {};
    // The rig's position is the middle of its capsule, so the feet are half the height below. This
    // value serves when there is no character controller.
    float half = 1.38f;
    if (auto* cc = r->getComponent<engine::CharacterController>()) half = cc->height / 2;
    return r->position() - Vec3{0, half, 0};
}

// Writes mouse axes into the frame but does not step: the caller may add more input and must step
// itself. The result tells whether the camera was already within tolerance before this turn.
bool ScriptedPlayer::lookToward(Vec3 dir, engine::InputFrame& in, float toleranceDeg) const {
    GameObject* cam = camera();
    if (!cam || glm::length(dir) < 1e-4f) return false;
    auto* look = cam->getComponent<player::CameraFollowExample>();
    // Kept at 1 or more because the axis value is found by dividing by it.
    const float yawSpeed = look ? std::max(look->YawSpeed, 1.0f) : 150.0f;
    const float pitchSpeed = look && look->PitchSpeed > 0 ? look->PitchSpeed : yawSpeed * 0.5f;
    const Vec3 f = cam->forward();
    const float yawErr = wrap180(yawOf(dir) - yawOf(f));
    const float pitchErr = pitchOf(dir) - pitchOf(f);
    // Degrees that one axis unit turns in a frame. With a yaw speed of 150 and 1/60 s it is 150 /
    // 60 * 1.2 = 3, so a turn of 9 degrees needs an axis value of 3.
    const float perUnitYaw = kFrame * yawSpeed * kLookGain;
    const float perUnitPitch = kFrame * pitchSpeed * kLookGain;
    const float turn = std::clamp(yawErr, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    const float tilt = std::clamp(pitchErr, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    if (std::fabs(turn) > 0.05f) in.rawAxes["Mouse X"] = turn / perUnitYaw;
    if (std::fabs(tilt) > 0.05f) in.rawAxes["Mouse Y"] = tilt / perUnitPitch;
    return std::fabs(yawErr) < toleranceDeg && std::fabs(pitchErr) < toleranceDeg;
}

GameObject* ScriptedPlayer::closedDoorNear(Vec3 p, float radius) const {
    GameObject* best = nullptr;
    // Starts at the radius, so it is both the limit of the search and the best distance so far.
    float bestD = radius;
    for (std::string_view tag : kClosedDoorTags) {
        for (GameObject* d : world_.findAllWithTag(std::string(tag))) {
            const Vec3 c = aimPoint(*d);
            const float dist = glm::length(Vec3{c.x - p.x, 0, c.z - p.z});
            // doors stand on the floor they open: their foot within a step of the point
            if (std::fabs(d->position().y - p.y) < 1.0f && dist < bestD) bestD = dist, best = d;
        }
    }
    return best;
}

// Returns a locked door whose middle is within 0.6 of a leg on the floor plan and whose foot is at
// most 1 below or above that leg's height range. The height test keeps a door on another floor
// from blocking the way. A way with fewer than two points has no legs and gives null.
GameObject* ScriptedPlayer::lockedDoorOn(const std::vector<Vec3>& way) const {
    for (std::string_view tag : kLockedDoorTags) {
        for (GameObject* d : world_.findAllWithTag(std::string(tag))) {
            if (!d->activeInHierarchy()) continue;
            const Vec3 c = aimPoint(*d);
            for (size_t i = 1; i < way.size(); ++i) {
                const float y = std::min(way[i - 1].y, way[i].y);
                if (d->position().y < y - 1.0f || d->position().y > std::max(way[i - 1].y, way[i].y) + 1.0f) continue;
                if (segmentDistance(c, way[i - 1], way[i]) < 0.6f) return d;
            }
        }
    }
    return nullptr;
}

// Asks without walking. False for no navigation, for a way that does not reach the goal and for a
// locked door on it; out is written on success alone and may be null.
bool ScriptedPlayer::wayOpen(Vec3 from, Vec3 to, std::vector<Vec3>* out) const {
    auto* nav = world_.service<engine::NavigationWorld>();
    if (!nav) return false;
    std::vector<Vec3> way;
    if (!nav->calculatePath(from, to, way)) return false;
    if (GameObject* d = lockedDoorOn(way)) {
        // note() adds to the trace, which a const method may not do, hence the cast.
        const_cast<ScriptedPlayer*>(this)->note("locked on the way: " + d->path());
        return false;
    }
    if (out) *out = std::move(way);
    return true;
}

namespace {
constexpr float kSpotMargin = 0.6f; // the capsule's radius and a little

/// The flat segment a..b meets the box (centre, half) grown by `grow`.
bool crosses(Vec3 a, Vec3 b, Vec3 centre, Vec3 half, float grow) {
    const float lo[2] = {centre.x - half.x - grow, centre.z - half.z - grow};
    const float hi[2] = {centre.x + half.x + grow, centre.z + half.z + grow};
    const float p[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z};
    // t0..t1 is the part of the segment still inside the box, narrowed by x and then by z. From x
    // 0 to 10 past a box that spans 3 to 7, x leaves 0.3 to 0.7. If the range becomes empty, the
    // segment misses.
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        // The segment runs along the other axis, so dividing by d would blow up: it is either
        // within this range all the way or never.
        if (std::fabs(d[k]) < 1e-6f) {
            if (p[k] < lo[k] || p[k] > hi[k]) return false;
            continue;
        }
        float ta = (lo[k] - p[k]) / d[k], tb = (hi[k] - p[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}
bool inside(Vec3 p, Vec3 centre, Vec3 half, float grow) {
    return std::fabs(p.x - centre.x) <= half.x + grow && std::fabs(p.z - centre.z) <= half.z + grow;
}
} // namespace

// Gives the point to head for now: c itself when the straight line is clear, otherwise a corner
// beside a spot in the way. If no corner qualifies it falls back to c. The walk asks again each
// frame, so going round a spot is a series of such answers.
Vec3 ScriptedPlayer::roundSpots(Vec3 at, Vec3 c) const {
    auto* nav = world_.service<engine::NavigationWorld>();
    std::vector<Spot> spots;
    auto keep = [&](const Spot& s) {
        // Spots on another floor, the one he stands on, or the way's corner itself: nothing to
        // step round.
        if (std::fabs(s.centre.y - at.y) > 1.5f) return;
        // A spot around his own feet would cross every line from here and leave no corner clear,
        // so it is left out.
        if (inside(at, s.centre, s.half, 0.3f) || inside(c, s.centre, s.half, 0.3f)) return;
        spots.push_back(s);
    };
    for (const Spot& s : avoid) keep(s);
    for (GameObject* trap : world_.findAllWithTag("beartrap")) // her open traps, where they lie now
        if (trap->activeInHierarchy()) keep({trap->position(), {0.28f, 0.15f, 0.28f}});
    auto clear = [&](Vec3 a, Vec3 b, float grow) {
        for (const Spot& s : spots)
            if (crosses(a, b, s.centre, s.half, grow)) return false;
        return true;
    };
    if (clear(at, c, kSpotMargin - 0.1f)) return c;
    // Beside the spots in the way: the corner points round each, the shortest way on that
    // keeps clear of all of them.
    Vec3 best = c;
    float bestLength = 1e9f;
    for (const Spot& s : spots) {
        if (!crosses(at, c, s.centre, s.half, kSpotMargin - 0.1f)) continue;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                // The corner stands 0.75 outside the box. The mesh may shift it by up to 0.15,
                // which leaves 0.6, still more than the 0.4 asked of the line towards it below.
                const Vec3 q{s.centre.x + sx * (s.half.x + kSpotMargin + 0.15f), at.y,
                             s.centre.z + sz * (s.half.z + kSpotMargin + 0.15f)};
                Vec3 onMesh;
                if (!nav || !nav->samplePosition(q, 0.3f, onMesh)) continue;
                if (glm::length(Vec3{onMesh.x - q.x, 0, onMesh.z - q.z}) > 0.15f) continue; // a wall there
                // Without this the corner he stands at would stay the shortest choice and the walk
                // would not move on.
                if (glm::length(Vec3{onMesh.x - at.x, 0, onMesh.z - at.z}) < 0.4f) continue; // reached: the next side
                if (!clear(at, onMesh, kSpotMargin - 0.2f)) continue;
                // The leg from the corner on to c counts by its length and is not checked for
                // spots; a later call deals with it from the new place.
                const float length = glm::length(onMesh - at) + glm::length(c - onMesh);
                if (length < bestLength) bestLength = length, best = onMesh;
            }
        }
    }
    return best;
}

bool ScriptedPlayer::openDoor(GameObject& door) {
    note("opening " + door.path());
    // A door changes its tag when it opens, so a changed tag is the sign of success at the end.
    const std::string before = door.tag();
    if (!aimAt(door)) return false;
    // The button appears some frames after the aim meets the door; up to 30 are allowed.
    for (int i = 0; i < 30 && !shown("DoorUI/OpenDoorButton"); ++i) step();
    if (!shown("DoorUI/OpenDoorButton")) {
        note("no door button at " + door.path());
        return false;
    }
    tap("DoorUI/OpenDoorButton");
    idle(1.3); // the leaf swings; the carving goes when it has turned
    return door.tag() != before;
}

// The outermost walk asks beforeWalk first; walks started from inside a leg, such as the one to a
// door, do not. The hook is moved out while it runs, so a walk of its own does not call it again,
// and is then put back.
bool ScriptedPlayer::walkTo(Vec3 dest, float within, double maxSeconds) {
    if (walkDepth_ == 0 && beforeWalk) {
        auto ask = std::move(beforeWalk); // the wait may walk too (into a hideout)
        beforeWalk = nullptr;
        ask(dest);
        beforeWalk = std::move(ask);
        if (!hasControl()) return false;
    }
    ++walkDepth_;
    const bool reached = walkLeg(dest, within, maxSeconds);
    --walkDepth_;
    return reached;
}

// Each round checks control, danger and arrival, plans again when due, picks the next corner and
// makes one step. A branch that opened a door or went round sets replanAt to now and starts the
// round again, because its old corners no longer hold.
bool ScriptedPlayer::walkLeg(Vec3 dest, float within, double maxSeconds) {
    auto* nav = world_.service<engine::NavigationWorld>();
    if (!nav) {
        note("no navigation");
        return false;
    }
    lastDestination = dest;
    std::ostringstream what;
    what << "walk to (" << dest.x << ", " << dest.y << ", " << dest.z << ")";
    note(what.str());
    std::vector<Vec3> corners;
    size_t next = 0;
    int64_t replanAt = 0, progressAt = frame_;
    Vec3 progressFrom = feet();
    int doorsOpened = 0, stuck = 0;
    const int64_t end = frame_ + int64_t(maxSeconds * 60);
    while (frame_ < end) {
        if (!hasControl()) {
            const Vec3 f = feet();
            GameObject* r = rig();
            auto* hub = r ? r->getComponent<player::pickUp>() : nullptr;
            std::ostringstream why;
            why << "lost control at (" << f.x << ", " << f.y << ", " << f.z << "): rig "
                << (r && r->activeInHierarchy() ? "on" : "off") << ", stick " << (shown(kStick) ? "on" : "off")
                << ", taken " << (hub && hub->playerTaken);
            note(why.str());
            return false;
        }
        if (danger && danger(dest)) {
            note("danger: the walk stops");
            return false;
        }
        const Vec3 at = feet();
        const Vec3 flat{dest.x - at.x, 0, dest.z - at.z};
        // The height check keeps a place straight above or below the goal, on another floor, from
        // counting as arrival.
        if (glm::length(flat) < within && std::fabs(dest.y - at.y) < 1.6f) return true;

        if (frame_ >= replanAt) {
            corners.clear();
            // Corner 0 is where the path starts, so the walk heads for the next one.
            next = 1;
            const bool whole = nav->calculatePath(at, dest, corners);
            if (corners.empty()) {
                note("no path from here");
                return false;
            }
            if (!whole) {
                // A closed door cuts the way: walk to where the way ends and open it.
                const Vec3 stop = corners.back();
                // Counts the times the way was cut, whether or not a door was found: thirteen are
                // dealt with, the fourteenth ends the walk. This stops an endless loop at a door
                // that will not open.
                if (doorsOpened++ > 12) {
                    note("the way stays cut");
                    return false;
                }
                // With no closed door within 3 of the cut, openTheWay gets its chance; if that
                // hook is missing or fails, the walk ends.
                GameObject* door = closedDoorNear(stop, 3.0f);
                if (door) {
                    const Vec3 flatStop{stop.x - at.x, 0, stop.z - at.z};
                    // The inner walk gets the full maxSeconds again, while this walk's own end
                    // time stays as it was.
                    if (glm::length(flatStop) > 1.2f && !walkTo(stop, 1.0f, maxSeconds)) return false;
                    if (!openDoor(*door)) note("the door did not open");
                } else if (!openTheWay || !openTheWay(*this, stop)) {
                    std::ostringstream cut;
                    cut << "the way is cut at (" << stop.x << ", " << stop.y << ", " << stop.z << ")";
                    note(cut.str());
                    return false;
                }
                replanAt = frame_;
                continue;
            }
            if (GameObject* locked = lockedDoorOn(corners)) {
                note("a locked door bars the way: " + locked->path());
                if (!goRound) return false;
                auto round = std::move(goRound); // its own legs may meet the same door
                goRound = nullptr;
                const bool went = round(*this, dest);
                goRound = std::move(round);
                if (!went) return false;
                replanAt = frame_;
                continue;
            }
            // Plans afresh every 90 frames, 1.5 s, since the player drifts from the line and doors
            // may change.
            replanAt = frame_ + 90;
        }
        while (next < corners.size()) {
            const Vec3 c = corners[next];
            if (glm::length(Vec3{c.x - at.x, 0, c.z - at.z}) > 0.35f) break;
            ++next;
        }
        // All corners may be within 0.35 while the goal asks for less, so the last corner stays
        // the aim until the arrival check passes.
        if (next >= corners.size()) next = corners.size() - 1;
        // Stepping round a spot that leaves no room beside it stalls the walk: then straight on.
        const Vec3 c = stuck ? corners[next] : roundSpots(at, corners[next]);

        Vec3 dir{c.x - at.x, 0, c.z - at.z};
        // A shut room door just ahead on the way: open it before walking into it.
        GameObject* door = closedDoorNear(at, 1.9f);
        // Just these two kinds are opened in passing; other closed doors are left to the branch
        // for a cut way.
        if (door && door->tag() != "innerdoorClosed" && door->tag() != "smalldoorClosed") door = nullptr;
        if (door) {
            const Vec3 dc = aimPoint(*door);
            const Vec3 toDoor{dc.x - at.x, 0, dc.z - at.z};
            // A dot product above 0.4 means the door lies within about 66 degrees of the walking
            // direction; one beside or behind him stays shut. Lengths near zero are kept out
            // because normalizing them would divide by zero.
            if (glm::length(dir) > 1e-3f && glm::length(toDoor) > 1e-3f &&
                glm::dot(glm::normalize(dir), glm::normalize(toDoor)) > 0.4f) {
                openDoor(*door);
                replanAt = frame_;
                continue;
            }
        }
        engine::InputFrame in;
        const bool facing = lookToward(dir, in, 25.0f);
        GameObject* cam = camera();
        // Walking needs the yaw within 40 degrees, even if the tilt is still off. With a larger
        // error he turns on the spot rather than walking off the way.
        const float yawErr = cam ? std::fabs(wrap180(yawOf(dir) - yawOf(cam->forward()))) : 180.0f;
        if (facing || yawErr < 40.0f) in.rawAxes["Vertical"] = 1.0f;
        step(std::move(in));

        if (frame_ - progressAt >= 120) {
            const Vec3 now = feet();
            // Less than 0.3 of ground in 120 frames counts as stuck; the fifth time ends the walk.
            // The counter is not reset, so after the first time the walk no longer steps round
            // spots.
            if (glm::length(Vec3{now.x - progressFrom.x, 0, now.z - progressFrom.z}) < 0.3f) {
                if (++stuck > 4) {
                    std::ostringstream at;
                    at << "stuck at (" << now.x << ", " << now.y << ", " << now.z << ")";
                    note(at.str());
                    return false;
                }
                if (GameObject* door = closedDoorNear(now, 2.5f)) openDoor(*door);
                replanAt = frame_;
            }
            progressAt = frame_;
            progressFrom = now;
        }
    }
    note("out of time walking");
    return false;
}

// Looks along the same ray as the game's eye, up to 5 away and on the hub's layers. Without a hub
// all layers count.
GameObject* ScriptedPlayer::rayHit() const {
    GameObject* eye = seeRay();
    GameObject* r = rig();
    if (!eye || !r) return nullptr;
    auto* hub = r->getComponent<player::pickUp>();
    engine::RaycastHit hit;
    if (!engine::physics(world_).raycast(eye->position(), eye->forward(), hit, 5.0f,
                                         uint32_t(hub ? hub->layerMask : ~0)))
        return nullptr;
    return hit.gameObject;
}

bool ScriptedPlayer::rayMeets(GameObject& target) const {
    GameObject* hit = rayHit();
    return hit && isPartOf(hit, target);
}

bool ScriptedPlayer::aimAt(GameObject& target, double maxSeconds) {
    const int64_t end = frame_ + int64_t(maxSeconds * 60);
    while (frame_ < end) {
        GameObject* cam = camera();
        if (!cam || !hasControl()) return false;
        engine::InputFrame in;
        // The direction is worked out anew each frame, so a moving target is followed. Being on
        // the point is not enough: if something else is in front, the loop goes on until it clears
        // or the time runs out.
        const bool there = lookToward(aimPoint(target) - cam->position(), in, 1.0f);
        if (there && rayMeets(target)) return true;
        step(std::move(in));
    }
    note("cannot aim at " + target.path());
    return false;
}

// Walks straight at the point without planning a way. Neither walls nor a loss of control ends it,
// just done() or the time, so done() should cover what the caller wants to stop for.
bool ScriptedPlayer::pushToward(Vec3 point, double maxSeconds, const std::function<bool()>& done, float speed) {
    const int64_t end = frame_ + int64_t(maxSeconds * 60);
    while (frame_ < end) {
        if (done()) return true;
        const Vec3 at = feet();
        engine::InputFrame in;
        const Vec3 dir{point.x - at.x, 0, point.z - at.z};
        if (glm::length(dir) > 0.05f) lookToward(dir, in, 20.0f);
        in.rawAxes["Vertical"] = speed;
        step(std::move(in));
    }
    return done();
}

// Turns to a point in space, with no check of what the ray meets and no need for control.
bool ScriptedPlayer::lookAt(Vec3 point, double maxSeconds) {
    const int64_t end = frame_ + int64_t(maxSeconds * 60);
    while (frame_ < end) {
        GameObject* cam = camera();
        if (!cam) return false;
        engine::InputFrame in;
        if (lookToward(point - cam->position(), in, 1.0f)) return true;
        step(std::move(in));
    }
    return false;
}

bool ScriptedPlayer::hold(std::string_view buttonPath, double maxSeconds, const std::function<bool()>& done) {
    GameObject* b = world_.findPath(std::string(buttonPath));
    auto* t = b ? b->getComponent<engine::ScreenTexture>() : nullptr;
    if (!t) {
        note("no button " + std::string(buttonPath));
        return false;
    }
    // Taken once, so the finger stays at this place even if the button moves or disappears while
    // held.
    const engine::Vec2 px = t->screenRect().center();
    engine::InputFrame down;
    down.touches.push_back({0, px, {}, engine::TouchPhase::Began, 1});
    step(std::move(down));
    const int64_t end = frame_ + int64_t(maxSeconds * 60);
    bool ok = false;
    while (frame_ < end && !(ok = done())) {
        engine::InputFrame still;
        still.touches.push_back({0, px, {}, engine::TouchPhase::Stationary, 1});
        step(std::move(still));
    }
    // Sent after a timeout as well: otherwise the finger would stay down for the steps that
    // follow.
    engine::InputFrame up;
    up.touches.push_back({0, px, {}, engine::TouchPhase::Ended, 1});
    step(std::move(up));
    return ok;
}

void ScriptedPlayer::tap(std::string_view buttonPath) {
    GameObject* b = world_.findPath(std::string(buttonPath));
    auto* t = b ? b->getComponent<engine::ScreenTexture>() : nullptr;
    if (!t) {
        note("no button " + std::string(buttonPath));
        return;
    }
    const engine::Vec2 px = t->screenRect().center();
    engine::InputFrame down, up;
    down.touches.push_back({0, px, {}, engine::TouchPhase::Began, 1});
    up.touches.push_back({0, px, {}, engine::TouchPhase::Ended, 1});
    // Press and release take a frame each, so the game sees both phases.
    step(std::move(down));
    step(std::move(up));
}

// Collects standing places round the target, sorts them and tries them one by one until the button
// could be tapped. True means that the tap was made, not that it had the wished effect; take()
// checks that for itself.
bool ScriptedPlayer::use(GameObject& target, std::string_view button) {
    auto* nav = world_.service<engine::NavigationWorld>();
    if (!nav) return false;
    note("use " + target.path());
    const Vec3 t = aimPoint(target);
    // Stand where the mesh is, within an arm's reach, and where the eye sees the target; first
    // the places walkable from here, then those behind a door.
    std::vector<std::pair<float, Vec3>> open;
    // shut holds places with no complete way yet, which walkTo() may reach through a door. hidden
    // holds places from which something blocks the sight.
    std::vector<Vec3> shut, hidden;
    for (float r : {1.2f, 1.7f, 0.8f, 2.3f}) {
        for (int k = 0; k < 8; ++k) {
            // Eight directions 45 degrees apart on four rings give up to 32 places.
            const float a = float(k) * 0.785398f;
            Vec3 spot;
            const float x = t.x + r * std::cos(a), z = t.z + r * std::sin(a);
            // the floor below a thing on a table, or below one on the wall higher up
            if (!nav->samplePosition({x, t.y - 0.6f, z}, 1.2f, spot) && !nav->samplePosition({x, t.y - 1.9f, z}, 1.2f, spot))
                continue;
            // The mesh may have moved the point, so its reach is checked again: at most 2.6 on the
            // floor, and the same between the target and a height of 1 above the floor.
            if (glm::length(Vec3{spot.x - t.x, 0, spot.z - t.z}) > 2.6f || std::fabs(spot.y + 1.0f - t.y) > 2.6f)
                continue;
            engine::RaycastHit seen;
            // Floor to the capsule's middle is 1.38, and the eye is 1.3 above that: 2.68 in all.
            const Vec3 eye = spot + Vec3{0, 1.38f + kEye, 0};
            const Vec3 d = t - eye;
            // The ray runs 0.3 past the aim point. Hitting nothing counts as a free view, since
            // the target itself may have no collider there.
            if (engine::physics(world_).raycast(eye, glm::normalize(d), seen, glm::length(d) + 0.3f) &&
                !isPartOf(seen.gameObject, target)) {
                hidden.push_back(spot); // something stands between, seen from about here
                continue;
            }
            std::vector<Vec3> way;
            if (!nav->calculatePath(feet(), spot, way)) {
                shut.push_back(spot);
                continue;
            }
            float length = 0;
            for (size_t i = 1; i < way.size(); ++i) length += glm::length(way[i] - way[i - 1]);
            open.emplace_back(length, spot);
        }
    }
    // The shortest way comes first. A stable sort keeps equal lengths in the order found, so the
    // same scene gives the same choice.
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec3> spots;
    for (const auto& o : open) spots.push_back(o.second);
    spots.insert(spots.end(), shut.begin(), shut.end());
    if (spots.empty()) spots = hidden; // the eye may still find it from close by
    for (const Vec3& spot : spots) {
        if (!walkTo(spot, 0.45f)) {
            // Caught, or she is near: give up for now. Only stuck on the way: try the next place.
            if (!hasControl() || (danger && danger(spot))) return false;
            continue;
        }
        if (!aimAt(target)) {
            // Another thing lies on the same spot in front of it: take that first (the hand
            // puts back what it held), as a person would, and look again.
            GameObject* front = rayHit();
            // This applies to picking up alone, and to a thing within 0.6 of the target while the
            // button is showing. In other cases the next place is tried.
            if (!front || isPartOf(front, target) || glm::length(front->position() - target.position()) > 0.6f ||
                button != "UI/PickUpButton" || !shown(button))
                continue;
            note("first out of the way: " + front->path());
            tap(button);
            idle(0.3);
            if (!aimAt(target)) continue;
        }
        for (int i = 0; i < 20 && !shown(button); ++i) step();
        // A target in view may still offer no button from here, so the next place is tried.
        if (!shown(button)) continue;
        tap(button);
        step();
        return true;
    }
    note("no place to use " + target.path() + " from");
    return false;
}

// Tries the first active object with the tag; if that one cannot be used, the others are not
// tried.
bool ScriptedPlayer::useTagged(std::string_view tag, std::string_view button) {
    for (GameObject* o : world_.findAllWithTag(std::string(tag)))
        if (o->activeInHierarchy()) return use(*o, button);
    note("nothing tagged " + std::string(tag));
    return false;
}

bool ScriptedPlayer::take(std::string_view tag) {
    GameObject* r = rig();
    auto* hub = r ? r->getComponent<player::pickUp>() : nullptr;
    if (!hub) return false;
    // The tag doubles as the name of the held item. Already holding it is success, without a step.
    if (hub->heldItem() == tag) return true;
    if (!useTagged(tag)) return false;
    // The tap may have picked up a neighbour, so after 12 frames the hand itself decides the
    // result.
    idle(0.2);
    if (hub->heldItem() != tag) note("took something else than " + std::string(tag));
    return hub->heldItem() == tag;
}

} // namespace support
