/*
 * Runs a patrolling, listening and hunting enemy as a chain of stages inside one fixed step.
 * fixedUpdate() first measures distances, then works the timers, poses and destination, and then
 * the chase, the search, the door and ground rays, the attack and the hiding places. The stages
 * pass control through shared flags, the timers beside them and `target`, which
 * destinationAndArrival() turns into the agent's path. Several stages write the agent's speed in
 * the same step, so the last writer wins and the stage order matters. Actions that take time, such
 * as the capture, the fall and the bear trap, run as sequences started from the stages.
 */
#include "enemy/EnemyAIHagwen.h"

#include <algorithm>
#include <cmath>

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/furnitureControlls.h"
#include "days/playerCaught.h"
#include "days/playerCaughtUnderBed.h"
#include "days/playerDead.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "enemy/hooks.h"
#include "enemy/names.h"
#include "frontend/rewardManager.h"
#include "house/fadeUpDownTeddyMusic.h"
#include "player/hideButtons.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

namespace engine {
// Stores the patrol points as a JSON array of object references and hands each element to the
// codec for a single reference. The array may be shorter than the fixed table, but not longer.
template <> struct FieldCodec<enemy::PatrolPoints> {
    using Element = FieldCodec<Ref<GameObject>>;
    static bool read(const Json& j, enemy::PatrolPoints& v, LoadContext& ctx, std::string& err) {
        if (!j.is_array() || j.size() > v.size()) {
            err = "expected an array of at most " + std::to_string(v.size()) + " object paths";
            return false;
        }
        // Clearing first leaves the slots past the end of a short array empty instead of holding
        // earlier references. An array that is too long is refused before this, so `v` is then
        // untouched; a bad element further on leaves the ones read before it in place.
        v = {};
        for (size_t i = 0; i < j.size(); ++i)
            if (!Element::read(j[i], v[i], ctx, err)) {
                // Puts the position in front of the element's own message, so a failure in the
                // third entry reads "[2]: ...".
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        return true;
    }
    // Writes every slot, empty ones included, so that positions in the array stay the same when it
    // is read back.
    static Json write(const enemy::PatrolPoints& v, const SaveContext& ctx) {
        Json a = Json::array();
        for (const auto& r : v) a.push_back(Element::write(r, ctx));
        return a;
    }
};
} // namespace engine

namespace enemy {

using core::live;
using core::need;
using engine::GameObject;
using engine::Vec3;

namespace {

/// Patrol pace: agent speed and "Walk" clip speed.
constexpr float kPatrolSpeed = 1.2f;
constexpr float kPatrolClip = 0.9f;
/// Within this of `target` she has arrived, metres...
constexpr float kArrive = 4.0f;
/// ...standing on its floor (the first surface below it), give or take this, metres: a step
/// of the stairs that lead there does not count.
constexpr float kOnItsFloor = 0.3f;
// Seconds she stays at a reached point before dwell() draws the next one.
constexpr float kDwell = 10.0f;
// Seconds without a chase after which safeGuard() gives her a new patrol point, in case she never
// reaches the current one.
constexpr float kGuard = 60.0f;
// Seconds the chase goes on without sight of the player. A search follows, so about 5 + 8 = 13
// seconds pass between losing him and the next patrol point.
constexpr float kLostSight = 5.0f;
// Seconds a search lasts, both after a lost chase and at a noise she walked to.
constexpr float kSearch = 8.0f;
// Seconds the red eyes and the music outlast the teddy being held.
constexpr float kTeddyEyes = 7.0f;
constexpr float kDoorRayLength = 3.0f;
// Used by both floorUnder() and groundRayStage(); a floor further below than this is not found.
constexpr float kGroundRayLength = 5.0f;
// Metres she keeps from the player; see destinationAndArrival() for why this also holds when she
// has not seen him.
constexpr float kChaseStoppingDistance = 2.0f;
constexpr float kHidingCheckReach = 4.0f; // metres from the hiding place's target
constexpr float kHidingCheck = 3.0f;      // seconds she stands there before she looks
constexpr float kArrowFallTime = 3.0f;    // the arrow's falling clip before the ragdoll
constexpr float kArrowHitClipSpeed = 0.8f;
constexpr engine::Color kRedEyes{0.612f, 0, 0, 1};
constexpr engine::Color kGreyEyes{0.588f, 0.588f, 0.588f, 1};

/// Rotates `from` toward `to` by at most maxRadians, keeping the length of `from`.
Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return from;
    const Vec3 a = from / lf, b = to / lt;
    // Rounding can push the dot product of two unit vectors slightly past 1, and acos would then
    // give NaN, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // A target within reach is taken exactly, so the turn ends on it without overshooting. With
    // 0.05 rad to go and a limit of 0.1, the result is `to`'s direction at `from`'s length.
    if (angle <= maxRadians || angle < 1e-6f) return b * lf;
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: turn about any axis square to `a`, up first.
        axis = glm::cross(a, engine::kUp);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(a, engine::kRight);
    }
    return glm::angleAxis(std::max(0.0f, maxRadians), glm::normalize(axis)) * a * lf;
}

} // namespace

// ---------------------------------------------------------------- reflection

void EnemyAIHagwen::reflect(engine::ClassBuilder<EnemyAIHagwen>& c) {
    // scene references
    ENGINE_FIELDS(c, hagwenEye, animationHolder, playerModel, doorRay, checkGround, hagwenSounds, gameController,
                  bearTrap, bearTrapSP, hagwenEyeColor, teddyMusicHolder, speed, attackDistance);
    ENGINE_FIELDS(c, bedtargetTemp1, bedtargetTemp2, bedtargetTemp3, coffintargetTemp4, coffintargetTempBY,
                  cartargetTemp, bedCam1, bedCam2, bedCam3, soundHolder1, soundHolder2, soundHolder3, allBedButtons,
                  optionButton, playerHukaKnapp, playerHukaKnappParent, Player, PlayerCoffinPos, PlayerCoffinBYPos,
                  PlayerCarPos, coffinHead1, coffinHead2, carHead, coffinLock, coffinLockBY, playerSounds);
    ENGINE_FIELDS(c, bastuDoor, bastuDoorCarv, hagwenRagdoll, hagwenForceRagdoll, hagwenDisaper, hagwenGoneText1,
                  hagwenGoneText2, hagwenGoneText3, hagwenGoneText4);
    // found at start-up
    ENGINE_FIELDS(c, navComponent, player, playerPos, nav, target, number, NPoints, hagwensVarSpeed, hagwensAnimSpeed);
    // input contract
    ENGINE_FIELDS(c, seePlayer, playerHiding, playerInHole, playerHidingUnderBed, hidingUnderBed1, hidingUnderBed2,
                  hidingUnderBed3, playerHidingInCoffin, hidingInCoffin4, playerHidingInCoffinBackyard,
                  hidingInCoffinBY, playerHidingInCar, hidingInCar, playerNearHagwen, hagwenHearObject,
                  startTimerSearch, HagwenSearching, timerSearch, hagwenIsFollow, playerHaveTeddy, hitByArrow, hitByGun,
                  bastuKilled, ragdollSpawn);
    ENGINE_FIELDS(c, hagwenInBastu, bastuswitchOn, bastuBomNere, bastuTimeOff, bastuTimer, bastuDoorTimer,
                  StartbastuSafeTimer, bastuSafeTimer, playerInPrison, prisondoorClosed, playerGetCaught,
                  playerFallDeath, attackingPlayer, huntPlayer, hagwenLookUnderBed, timerBed, playerCaughtLastTime);
    // internal state
    ENGINE_FIELDS(c, safeTimer, timer, timerSee, seePlayerTimer, waypointStart, waypointStop, distanceWaypoint,
                  distance, stopWalk, startWalk, HagwenMoving, HagwenSearch, hagwenHearPlayer, HagwenGonnaSmack,
                  droppingBeartrap, hagwenEyeColorTimerOn, hagwenEyeColorTimer, seeClosedDoorTimer, hagwenSeeDoor,
                  hagwenSeeLockedDoor, stopSeeLockedDoor, seeStairs, soundPlaying);
    ENGINE_FIELDS(c, myTransform, bastuBom, playerHand, batBlood, startAttack, turnFacePlayer, checkInstansName,
                  offScreenDot, timerOnOff, waypointWaitTime);
    ENGINE_OPS(c, newNav, followPlayer, HagwenDecisions, facePlayer, facePlayerBed, hagwenHitByGun);
}

// ---------------------------------------------------------------- helpers

engine::NavMeshAgent* EnemyAIHagwen::agent() {
    // Looked up again whenever the stored reference is no longer live, so callers can ask at every
    // step and need only handle null.
    if (!live(navComponent)) navComponent.reset(gameObject().getComponent<engine::NavMeshAgent>());
    return need(*this, navComponent);
}

engine::ClipPlayer* EnemyAIHagwen::clips() { return need(*this, animationHolder); }

engine::Animator* EnemyAIHagwen::animator() { return need(*this, playerModel); }

void EnemyAIHagwen::crossFadeClip(std::string_view clip) {
    if (auto* c = clips()) c->crossFade(clip);
}

// Two players have to agree: the clip player moves the body and the animator moves the limbs.
// Changing only one of them would leave the other in its old pose.
void EnemyAIHagwen::walkPose() {
    crossFadeClip(names::ClipWalk);
    if (auto* a = animator()) a->play(names::StateWalk);
}

void EnemyAIHagwen::idlePose() {
    crossFadeClip(names::ClipIdle);
    if (auto* a = animator()) a->play(names::StateIdle);
}

void EnemyAIHagwen::lookPose() {
    crossFadeClip(names::ClipLook);
    if (auto* a = animator()) a->play(names::StateLook);
}

void EnemyAIHagwen::setWalkClipSpeed(float s) {
    if (auto* c = clips()) c->setSpeed(names::ClipWalk, s);
    // Her limbs (the animator's walk) keep step with the body's walk clip.
    if (auto* a = animator()) a->setSpeed(names::StateWalk, s);
}

void EnemyAIHagwen::setAgentSpeed(float s) {
    if (auto* a = agent()) a->speed = s;
}

// Sends the agent to `point`, but plans a path only when it has to. A target that moved 0.03 m
// keeps the path; one that moved 0.05 m or more is planned anew.
void EnemyAIHagwen::headFor(Vec3 point) {
    engine::NavMeshAgent* a = agent();
    if (!a) return;
    // Asked every step; the agent keeps its path, so only a moved target or a lost path plans again.
    if (a->hasPath() && hasDestination_ && glm::length(point - destination_) < 0.05f) return;
    if (a->setDestination(point)) {
        destination_ = point;
        hasDestination_ = true;
    } else {
        // A refused destination is forgotten, so the next step tries again even if the point has
        // not moved.
        hasDestination_ = false;
    }
}

// Compares with exactly zero, so an agent still slowing down counts as moving. Without an agent
// she counts as stopped.
bool EnemyAIHagwen::agentStopped() {
    auto* a = agent();
    return !a || a->velocity() == Vec3(0);
}

// `index` counts from 1, as patrolIndex() returns it; 0 and anything past the table give null.
GameObject* EnemyAIHagwen::patrolPoint(int index) const {
    if (index < 1 || index > names::PatrolPoints) return nullptr;
    return live(nav[size_t(index - 1)]);
}

// Finds the height of the first surface below an object and remembers it for that object at that
// place. destinationAndArrival() may ask at every step, and a target that stays put costs only one
// ray.
float EnemyAIHagwen::floorUnder(GameObject& o) {
    const Vec3 p = o.position();
    if (!(live(floorOf_) == &o && glm::length(p - floorAt_) < 0.05f)) {
        floorOf_.reset(&o);
        floorAt_ = p;
        engine::RaycastHit hit;
        // The ray starts 5 cm up so that an object lying exactly on the floor still hits it. If
        // nothing is hit, the object's own height stands in for the floor.
        floorY_ = engine::physics(world()).raycast(p + Vec3(0, 0.05f, 0), Vec3(0, -1, 0), hit, kGroundRayLength)
                      ? hit.point.y
                      : p.y;
    }
    return floorY_;
}

// Turns a draw into a patrol point counted from 1, with two draws for each point: 1 and 2 give 1,
// 3 and 4 give 2, 5 gives ceil(2.5) = 3.
int EnemyAIHagwen::patrolIndex(float draw) {
    // Written as a negated range so that NaN fails as well. The result 0 means "no point", and
    // newNav() then keeps the target it has.
    if (!(draw >= 1 && draw <= 2 * names::PatrolPoints)) return 0;
    return int(std::ceil(draw / 2.0f));
}

// The draw must stay within 1 and twice the number of points, because start() uses patrolIndex()
// of it as an array index without testing for 0.
void EnemyAIHagwen::drawNumber() { number = float(world().random.rangeInt(1, 2 * names::PatrolPoints + 1)); }

// Turns her by at most `speed` * dt radians per call: with speed 5 and a step of 0.02 s, that is
// 0.1 rad, or about 6 degrees. Here `speed` is a turning rate, not the agent's walking speed.
void EnemyAIHagwen::turnToward(Vec3 point, float dt) {
    // About the vertical only: a point above or below her must not lean her back or forward.
    auto flat = [](Vec3 v) { return Vec3(v.x, 0, v.z); };
    GameObject& self = gameObject();
    const Vec3 dir = flat(point - self.position());
    const Vec3 forward = flat(self.forward());
    // A point straight above or below her, or a forward that is vertical, has no heading in the
    // plane. Normalising it would divide by zero, so she keeps her rotation.
    if (glm::length(dir) < 1e-6f || glm::length(forward) < 1e-6f) return;
    const Vec3 f = rotateTowards(glm::normalize(forward), dir, speed * dt);
    if (glm::length(f) < 1e-6f) return;
    self.setRotation(engine::lookRotation(glm::normalize(f)));
}

void EnemyAIHagwen::laugh() {
    HagwenSounds* s = need(*this, hagwenSounds);
    if (!s) return;
    if (playerInPrison && prisondoorClosed) s->hagwenSkrattar();
    else s->startHagwenSound();
}

// ---------------------------------------------------------------- start-up

void EnemyAIHagwen::start() {
    engine::World& w = world();
    // Cleared whatever values the fields were loaded with, so that she starts on her feet.
    hitByArrow = hitByGun = bastuKilled = playerInPrison = false;
    target = nav[0];

    // A look-up by name that misses is logged with what was looked for.
    auto find = [&](std::string_view name) {
        GameObject* o = w.find(name);
        if (!o) engine::logError(className(), " on ", gameObject().path(), ": no object \"", name, "\"");
        return o;
    };
    drawNumber();
    // Looked up by name rather than taken from `nav`, because the table is only filled further
    // down. The -1 turns the count from 1 into an array index.
    target.reset(find(names::PatrolPointNames[size_t(patrolIndex(number) - 1)]));

    navComponent.reset(gameObject().getComponent<engine::NavMeshAgent>());
    need(*this, navComponent);
    player.reset(find(core::objects::Player));
    playerPos.reset(find(core::objects::MainCamera));
    for (size_t i = 0; i < nav.size(); ++i) nav[i].reset(find(names::PatrolPointNames[i]));

    if (engine::ClipPlayer* c = need(*this, animationHolder)) {
        // The footstep component sits on the animated object, not on hers. groundRayStage() does
        // without it when it is absent.
        footsteps_.reset(c->gameObject().getComponent<HagwenFootstep>());
        if (!footsteps_)
            engine::logError(className(), " on ", gameObject().path(), ": ", engine::fieldName(*this, &animationHolder),
                             " carries no HagwenFootstep");
    }
    setAgentSpeed(kPatrolSpeed);

    // The difficulty sets her hurrying speed and the walk clip speed that goes with it. Keep each
    // pair matched, or her feet slide over the floor. The values do not rise with the number: 1 is
    // slower than 0.
    const int diff = core::prefs::readInt(w, core::prefs::DiffData);
    switch (diff) {
    case 0: hagwensVarSpeed = 4.3f; hagwensAnimSpeed = 2.0f; break;
    case 1: hagwensVarSpeed = 3.0f; hagwensAnimSpeed = 1.5f; break;
    case 2: hagwensVarSpeed = 5.0f; hagwensAnimSpeed = 2.7f; break;
    case 3: hagwensVarSpeed = 7.0f; hagwensAnimSpeed = 3.3f; break;
    default: break; // the scene's values stay
    }
}

// ---------------------------------------------------------------- the fixed step

void EnemyAIHagwen::fixedUpdate() {
    const float dt = world().time.deltaTime;
    // Stays come every step while the player is in her volume; a rig switched off or moved
    // away inside it sends no exit, so a step without one means he is not there.
    if (!playerStayed_) HagwenGonnaSmack = false;
    playerStayed_ = false;
    teddyEyes(dt);       // 1
    measures();          // 2
    if (playerGetCaught) { // 3: she stands; only the attack test (idle while caught) and the sauna run
        if (playerFallDeath) {
            setAgentSpeed(0);
            idlePose();
        }
        attackTest();      // 14
        saunaCountdown(dt); // 17
        return;
    }
    lostTarget();          // 4
    safeGuard(dt);         // 5
    knockOutStart();       // 6
    motionPoses();         // 7
    destinationAndArrival(); // 8
    dwell(dt);             // 9
    chaseAndLostSight(dt); // 10
    search(dt);            // 11
    doorRayStage(dt);      // 12
    groundRayStage();      // 13
    attackTest();          // 14
    if (!playerGetCaught && !knockedOut()) { // 15
        hidingChecks();
        hearing();
        hidingTargets();
        HagwenDecisions();
    }
    facing(dt);            // 16
    saunaCountdown(dt);    // 17
}

// Colours the eyes and switches the music while the teddy is held, then waits out kTeddyEyes
// before undoing both.
void EnemyAIHagwen::teddyEyes(float dt) {
    auto paint = [&](engine::Color c) {
        if (auto* r = need(*this, hagwenEyeColor)) r->material().color = c;
    };
    auto music = [&](bool on) {
        if (auto* m = need(*this, teddyMusicHolder)) m->startFade = on;
    };
    if (playerHaveTeddy) {
        paint(kRedEyes);
        // Restarted at every step he holds it, so the delay counts from the moment the teddy is
        // let go. Picking it up again after 6 seconds gives a full 7 once more.
        hagwenEyeColorTimer = 0;
        hagwenEyeColorTimerOn = true;
        music(true);
    } else if (hagwenEyeColorTimerOn) {
        hagwenEyeColorTimer += dt;
        if (hagwenEyeColorTimer > kTeddyEyes) {
            hagwenEyeColorTimer = 0;
            hagwenEyeColorTimerOn = false;
            paint(kGreyEyes);
            music(false);
        }
    }
}

// Keeps her upright and takes the two distances the later stages rely on. It has to run before
// them, since arrival, attack and hiding checks all read these values and not the positions.
void EnemyAIHagwen::measures() {
    if (knockedOut()) return;
    GameObject& self = gameObject();
    engine::Quat q = self.rotation();
    if (q.x != 0) {
        // Only the x component goes; renormalised so the rotation stays a rotation.
        q.x = 0;
        const float len = glm::length(q);
        self.setRotation(len > 1e-6f ? q / len : engine::Quat(1, 0, 0, 0));
    }
    // Without a live target the last distance stays. This is measured before later stages may
    // change `target`, so a new target has its distance from the next step on.
    if (GameObject* t = live(target)) distanceWaypoint = glm::length(t->position() - self.position());
    GameObject* view = live(playerPos);
    GameObject* eye = live(hagwenEye);
    // Measured from her eye to the player's camera, not between the two bodies; `attackDistance`
    // is compared with this value.
    if (view && eye) distance = glm::length(view->position() - eye->position());
}

// Falls back to the first patrol point when the target has been destroyed, as happens to a noise
// marker that newNav() clears away.
void EnemyAIHagwen::lostTarget() {
    if (knockedOut() || live(target)) return;
    target = nav[0];
    need(*this, nav[0]);
}

// Gets her going again when patrol or a noise has led nowhere for a minute. chaseAndLostSight()
// and the hiding checks put the clock back to zero.
void EnemyAIHagwen::safeGuard(float dt) {
    if (hagwenIsFollow || hagwenLookUnderBed || knockedOut()) return;
    safeTimer += dt;
    if (safeTimer < kGuard) return;
    // Reset before the test on the target, so if she is heading for the player she is left alone
    // for a whole further minute, not just for one step.
    safeTimer = 0;
    GameObject* t = live(target);
    if (t && t->name() == core::objects::Player) return;
    // Both are cleared before newNav(), which removes the noise markers only for noises she no
    // longer follows.
    hagwenHearPlayer = false;
    hagwenHearObject = false;
    drawNumber();
    newNav();
}

// `ragdollSpawn` makes this happen once, although the hit flags stay set. If both flags are set in
// the same step, the arrow's slower fall wins.
void EnemyAIHagwen::knockOutStart() {
    if (ragdollSpawn) return;
    if (hitByArrow) {
        ragdollSpawn = true;
        setAgentSpeed(0);
        // Nothing gives the tag back: arrows, the shot and her zones leave her be from now on.
        gameObject().setTag(std::string(core::tags::Untagged));
        crossFadeClip(names::ClipArrowHit);
        if (auto* c = clips()) c->setSpeed(names::ClipArrowHit, kArrowHitClipSpeed);
        // The arrow leaves time for its falling clip and brings the ragdoll after kArrowFallTime;
        // the gun branch swaps her for one at once.
        startSequence(hagwenHitByArrow(), "hagwenHitByArrow");
    } else if (hitByGun) {
        ragdollSpawn = true;
        setAgentSpeed(0);
        hagwenHitByGun();
    }
}

// Matches the pose to whether the agent really moves, not to what she was told to do, so a blocked
// agent does not walk on the spot.
void EnemyAIHagwen::motionPoses() {
    if (hagwenLookUnderBed || knockedOut()) return;
    if (agentStopped()) {
        startWalk = false;
        HagwenMoving = false;
        // `stopWalk` remembers that the standing pose has been given. Without it the fade to idle
        // would begin again at every step and cover poses other stages set while she stands.
        if (!stopWalk) {
            stopWalk = true;
            if (!attackingPlayer && !HagwenSearch && !huntPlayer) {
                if (hagwenHearPlayer || hagwenHearObject) lookPose();
                else idlePose();
            }
        }
        return;
    }
    stopWalk = false;
    HagwenMoving = true;
    if (startWalk) return;
    // In a chase the pose is renewed only while she sees him. On patrol, a door in front of her or
    // a trap being laid keeps this stage from giving back the speed they took away.
    if (hagwenIsFollow) {
        if (seePlayer) {
            walkPose();
            setWalkClipSpeed(hagwensAnimSpeed);
            if (auto* a = agent()) a->stoppingDistance = kChaseStoppingDistance;
        }
    } else if (!hagwenSeeDoor && !hagwenSeeLockedDoor && !droppingBeartrap) {
        walkPose();
        setWalkClipSpeed(kPatrolClip);
        setAgentSpeed(kPatrolSpeed);
    }
}

// Keeps the agent on its way to `target` and notices the arrival. `waypointStart` means under way,
// `waypointStop` means arrived, and dwell() switches back from the second to the first.
void EnemyAIHagwen::destinationAndArrival() {
    GameObject* t = live(target);
    if (!t || hagwenLookUnderBed || knockedOut()) return;
    // Walking up to the player she stops short, seen or not: her body would shove his
    // controller along, or pin it against a wall.
    if (t == live(player))
        if (auto* a = agent()) a->stoppingDistance = std::max(a->stoppingDistance, kChaseStoppingDistance);
    // Before the return below, because the path must follow the target during a chase too; only
    // the arrival test is for patrol and noises.
    headFor(t->position());
    if (seePlayer || hagwenIsFollow || HagwenSearching) return;
    // Near is not enough: she must also stand at the target's floor height. At 3 m from it but on
    // a stair 0.5 m above that floor, she is still under way. With `prisondoorClosed` set, both
    // tests are skipped and she counts as arrived wherever she is.
    if (!prisondoorClosed &&
        (distanceWaypoint >= kArrive || std::fabs(gameObject().position().y - floorUnder(*t)) >= kOnItsFloor)) {
        if (!waypointStop) waypointStart = true;
        return;
    }
    // Only the step that ends the walk gets past here. Later steps find `waypointStop` set, so the
    // search and cleaning() are not started again.
    if (!waypointStart || waypointStop) return;
    waypointStop = true;
    waypointStart = false;
    timer = 0;
    // At a noise she searches first; at an ordinary patrol point only the dwell time runs.
    if (t->name() == core::objects::LiveMarker) {
        startTimerSearch = true;
        HagwenSearching = true;
        startSequence(cleaning(), "cleaning");
    } else if (t->name() == names::PlayerNoiseMarker) {
        startTimerSearch = true;
        HagwenSearching = true;
    }
}

// Counts the stay at a reached point and then sends her on. While a search runs the clock stands
// still, because search() picks the next point itself.
void EnemyAIHagwen::dwell(float dt) {
    if (!waypointStop || knockedOut() || startTimerSearch || (hagwenHearPlayer && hagwenHearObject)) return;
    timer += dt;
    if (timer < kDwell || hagwenLookUnderBed) return;
    waypointStop = false;
    waypointStart = true;
    timer = 0;
    if (!hagwenIsFollow) {
        // Drawn before newNav(), which reads `number` to choose the point.
        drawNumber();
        if (!(hagwenHearPlayer && hagwenHearObject)) newNav();
    }
}

// Starts the chase, keeps it alive and ends it. Sight or the teddy starts it; only a full
// kLostSight without either ends it, and the search takes over.
void EnemyAIHagwen::chaseAndLostSight(float dt) {
    if (knockedOut()) return;
    if ((seePlayer || playerHaveTeddy) && !hagwenLookUnderBed) {
        hagwenHearObject = false;
        hagwenHearPlayer = false;
        // While the teddy is held this runs at every step, so the clock below never gets beyond a
        // single step and the chase does not lapse, even out of sight.
        timerSee = 0;
        safeTimer = 0;
        // `huntPlayer` lets the start through once per chase. It is cleared when sight is lost for
        // good, so that the next sighting can start another.
        if (!huntPlayer) {
            huntPlayer = true;
            if (!hagwenIsFollow) {
                hagwenIsFollow = true;
                followPlayer();
            }
        }
    }
    if (hagwenIsFollow) {
        if (seePlayer) {
            seePlayerTimer = false;
            timerSee = 0;
            safeTimer = 0;
        } else {
            // Only arms the clock; the block below counts. A glimpse after 4.9 seconds puts it
            // back to zero, and she has the full 5 again.
            seePlayerTimer = true;
        }
    }
    if (seePlayerTimer) {
        timerSee += dt;
        if (timerSee >= kLostSight) {
            seePlayerTimer = false;
            hagwenIsFollow = false;
            huntPlayer = false;
            timerSee = 0;
            safeTimer = 0;
            startTimerSearch = true;
            HagwenSearching = true;
        }
    }
}

// Makes her stand and look around for kSearch seconds and then returns her to patrol.
// followPlayer() cancels it by clearing the same flags and the timer.
void EnemyAIHagwen::search(float dt) {
    if (!startTimerSearch || hagwenLookUnderBed || knockedOut()) return;
    if (HagwenSearching) {
        // Set at every step because motionPoses(), earlier in the step, may have given her the
        // patrol speed again.
        setAgentSpeed(0);
        if (!HagwenSearch && agentStopped()) lookPose();
    }
    timerSearch += dt;
    if (timerSearch < kSearch) return;
    if (!agentStopped()) walkPose();
    else idlePose();
    setWalkClipSpeed(kPatrolClip);
    // The noise has been dealt with. With the flags clear, newNav() below removes its markers, and
    // hearing() does not send her back to it.
    hagwenHearObject = false;
    hagwenHearPlayer = false;
    if (hagwenIsFollow) return;
    startTimerSearch = false;
    HagwenSearching = false;
    HagwenSearch = false;
    timerSearch = 0;
    // With a door in her way the speed is left to doorRayStage(), which decides when she may go
    // on.
    if (!hagwenSeeDoor && !hagwenSeeLockedDoor) setAgentSpeed(kPatrolSpeed);
    drawNumber();
    newNav();
    startSequence(dropBearTrap(), "dropBearTrap");
    laugh();
}

// ---------------------------------------------------------------- doors and stairs

void EnemyAIHagwen::stopAt(GameObject& door) {
    setAgentSpeed(0);
    // Remembers which object holds her, so that doorRayStage() can let her go if the ray loses it
    // before it opens.
    heldBy_.reset(&door);
}

// Gives back the speed of whatever she was doing, chase or patrol, and drops the hold. If she was
// standing she keeps the idle clip for now, and motionPoses() changes it on patrol once the agent
// moves and no door is in front.
void EnemyAIHagwen::resume() {
    heldBy_.reset();
    const bool moving = !agentStopped();
    setAgentSpeed(hagwenIsFollow ? hagwensVarSpeed : kPatrolSpeed);
    if (moving) walkPose();
    else crossFadeClip(names::ClipIdle);
    setWalkClipSpeed(hagwenIsFollow ? hagwensAnimSpeed : kPatrolClip);
}

void EnemyAIHagwen::standClip() {
    if (agentStopped()) crossFadeClip(names::ClipIdle);
}

// Turns away from a door that has stayed shut for 10 seconds and picks another patrol point. Does
// nothing until then, so callers can run it at every step.
void EnemyAIHagwen::giveUp(bool setStopSeeLocked) {
    if (!hagwenSeeLockedDoor || seeClosedDoorTimer < 10) return;
    hagwenSeeLockedDoor = false;
    // Makes the locked branch ignore the door until the ray meets nothing or something untagged.
    // Without it she would begin the same wait again while still turning away.
    if (setStopSeeLocked) stopSeeLockedDoor = true;
    seeClosedDoorTimer = 0;
    hagwenHearObject = false;
    hagwenHearPlayer = false;
    drawNumber();
    newNav();
}

void EnemyAIHagwen::playOn(GameObject& door, std::string_view clip) {
    // The clip player may sit on the door's object or on a parent of the collider's object.
    auto* c = door.getComponentInParent<engine::ClipPlayer>();
    if (!c) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": door ", door.path(), " has no ClipPlayer for \"",
                             clip, "\"");
        return;
    }
    c->play(clip);
}

void EnemyAIHagwen::doorRayStage(float dt) {
    GameObject* origin = need(*this, doorRay);
    if (!origin) return;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin->position(), origin->forward(), hit, kDoorRayLength,
                                          engine::kAllLayers))
        hit.gameObject = nullptr;
    // A door that stopped her left her ray before she opened it (she turned to the player, or
    // it was taken away): she goes on, or she would stand at speed 0 with nothing to wait for.
    if (!heldBy_.empty() && (!hit.gameObject || hit.gameObject != live(heldBy_))) {
        heldBy_.reset();
        if (!knockedOut() && !HagwenSearching && !droppingBeartrap) resume();
    }
    if (!hit.gameObject) {
        // Nothing ahead, so no door can be holding her; the other stages may set her pace again.
        hagwenSeeDoor = false;
        hagwenSeeLockedDoor = false;
        stopSeeLockedDoor = false;
        return;
    }
    if (knockedOut()) return;
    GameObject& door = *hit.gameObject;
    const std::string& tag = door.tag();

    // A closed room door and a small door: stop (unless she sees the player), wait 2 s, open.
    // Hunting the teddy she keeps her pace and opens it as she comes, not walking through it shut.
    auto closedDoor = [&](std::string_view openClip, bool animatorToo) {
        // Set even when she does not stop: it keeps motionPoses() and hearing() from changing her
        // speed while a door is ahead.
        hagwenSeeDoor = true;
        if (!seePlayer) {
            if (playerHaveTeddy) {
                playOn(door, openClip);
                resume();
                seeClosedDoorTimer = 0;
                return;
            }
            stopAt(door);
        }
        // The clock also runs while she sees the player and keeps walking, so the leaf opens after
        // 2 seconds in front of her either way.
        seeClosedDoorTimer += dt;
        if (agentStopped()) {
            if (animatorToo) idlePose();
            else crossFadeClip(names::ClipIdle);
        }
        if (seeClosedDoorTimer >= 2) {
            playOn(door, openClip);
            resume();
            seeClosedDoorTimer = 0;
        }
    };

    if (tag == names::TagDoorClosed) {
        closedDoor(names::ClipDoorOpen, true);
    } else if (tag == names::TagDoorLocked) {
        if (stopSeeLockedDoor) return;
        hagwenSeeLockedDoor = true;
        seeClosedDoorTimer += dt;
        // With the teddy too she stops: she would run through the locked leaf before it opens at 4 s.
        if (!seePlayer) stopAt(door);
        standClip();
        // A locked door goes by one clock: up to 2 s the locked clip plays, from 4 s the leaf is
        // opened, and if the tag still says locked at 10 s she gives up.
        if (seeClosedDoorTimer <= 2) playOn(door, names::ClipDoorLocked);
        if (seeClosedDoorTimer >= 4) {
            playOn(door, names::ClipDoorOpen);
            // stopAt() above has set the speed to 0 in this same step; resume() comes after it, so
            // from 4 seconds on she walks.
            resume();
        }
        giveUp(true);
    } else if (tag == names::TagSaunaBarred) {
        if (stopSeeLockedDoor) return;
        hagwenSeeLockedDoor = true;
        seeClosedDoorTimer += dt;
        if (!seePlayer) {
            crossFadeClip(names::ClipIdle);
            stopAt(door);
        }
        standClip();
        // The same clock as a locked door, but nothing opens the leaf: she pushes on from 4 s and
        // gives up at 10 s. Passing false lets the wait begin anew if the ray still meets it.
        if (seeClosedDoorTimer >= 4) resume();
        giveUp(false);
    } else if (tag == names::TagSmallDoorClosed) {
        closedDoor(names::ClipSmallDoorOpen, false);
    } else if (tag == names::TagWardrobeClosed) {
        hagwenSeeDoor = true;
        // On patrol a wardrobe is passed by; it matters only in a chase.
        if (!hagwenIsFollow) return;
        if (seePlayer) {
            seePlayerTimer = false;
            timerSee = 0;
            safeTimer = 0;
            return;
        }
        // He went in during the chase, so she stops, waits 2 seconds and opens it.
        if (playerHiding) {
            stopAt(door);
            seeClosedDoorTimer += dt;
            standClip();
            if (seeClosedDoorTimer >= 2) {
                playOn(door, names::ClipWardrobeOpen);
                resume();
                seeClosedDoorTimer = 0;
            }
        }
        // Out of sight at a wardrobe, the lost-sight clock keeps running, so she does not wait
        // here beyond kLostSight.
        seePlayerTimer = true;
    } else if (tag == core::tags::Untagged) {
        // Plain scenery ends the door state just as an empty ray does. Any other tag leaves the
        // flags as they were.
        hagwenSeeDoor = false;
        hagwenSeeLockedDoor = false;
        stopSeeLockedDoor = false;
    }
}

// Looks at what she stands on, to set the reach of her attack on stairs and the sound of her
// steps.
void EnemyAIHagwen::groundRayStage() {
    GameObject* origin = need(*this, checkGround);
    if (!origin) return;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin->position(), Vec3(0, -1, 0), hit, kGroundRayLength) || !hit.gameObject)
        return;
    GameObject& ground = *hit.gameObject;
    HagwenFootstep* steps = live(footsteps_);
    if (ground.name() == names::StairCollider && !seeStairs) {
        seeStairs = true;
        // Changed only on entering and leaving the stairs. Until the first stairs, the value
        // loaded from the scene counts.
        attackDistance = 4.5f;
    } else if (ground.name() == names::FloorAfterStairs && seeStairs) {
        seeStairs = false;
        attackDistance = 4.0f;
        if (steps) steps->walkGrus = false;
    }
    if (!steps) return;
    if (ground.compareTag(core::tags::Grus)) steps->walkGrus = true;
    else if (ground.compareTag(core::tags::Golv)) steps->walkGrus = false;
}

void EnemyAIHagwen::attackTest() {
    // Not under a bed either: a stale sight of a player who has just slid under one would
    // catch him, the capture would only stop her there, and the day would never end. The bed
    // find takes him instead.
    if (!(distance < attackDistance) || !seePlayer || hagwenLookUnderBed || playerHidingInCoffin ||
        playerHidingInCoffinBackyard || playerHidingInCar || playerHidingUnderBed || knockedOut() || playerInHole ||
        playerGetCaught)
        return;
    // Set before the sequence starts: this test then fails on later steps, and fixedUpdate() cuts
    // its stages down to the caught ones.
    playerGetCaught = true;
    attackingPlayer = true;
    startSequence(Playercaught(), "Playercaught");
    if (GameObject* view = live(playerPos)) {
        Vec3 dir = view->position() - gameObject().position();
        // Turned in the plane only, and in one go rather than by turnToward(), because the turning
        // stage no longer runs once he is caught.
        dir.y = 0;
        if (glm::length(dir) > 1e-6f) gameObject().setRotation(engine::lookRotation(glm::normalize(dir)));
    }
}

// In a chase, either waits at the place he hides in and then finds him, or renews the pursuit if
// he is not hiding.
void EnemyAIHagwen::hidingChecks() {
    const float dt = world().time.deltaTime;
    const bool inBed = playerHidingUnderBed, inCoffin = playerHidingInCoffin, inCoffinBY = playerHidingInCoffinBackyard,
               inCar = playerHidingInCar;
    // Uses the distance to `target`, which hidingTargets() has set to the hiding place. If he
    // hides but she is further off, nothing here happens and she walks on towards it.
    if (distanceWaypoint < kHidingCheckReach && hagwenIsFollow && (inBed || inCoffin || inCoffinBY || inCar)) {
        if (inBed) {
            if (!hagwenLookUnderBed && !agentStopped()) crossFadeClip(names::ClipIdle);
            setAgentSpeed(0);
            facePlayerBed();
            if (!hagwenLookUnderBed) timerBed += dt;
            // A bed has an ending of its own, so it goes to bedFind(); the coffins and the car go
            // to Playercaught() below.
            if (timerBed >= kHidingCheck && playerHidingUnderBed) bedFind();
            return;
        }
        setAgentSpeed(0);
        facePlayerBed();
        if (!agentStopped()) crossFadeClip(names::ClipIdle);
        if (!hagwenLookUnderBed) timerBed += dt;
        if (timerBed >= kHidingCheck && (playerHidingInCoffin || playerHidingInCoffinBackyard || playerHidingInCar)) {
            // No playerGetCaught here: the capture clears the hiding flags, and until then the
            // check may start the hand-over again after another 3 s.
            core::show(*this, optionButton, false);
            timerBed = 0;
            safeTimer = 0;
            core::show(*this, allBedButtons, false);
            startSequence(Playercaught(), "Playercaught");
        }
        return;
    }
    // A hidden player must not reach followPlayer(), which would replace the hiding place with the
    // player as her target and give his position away.
    if (inBed || inCoffin || inCoffinBY || inCar || !hagwenIsFollow) return;
    // The chase is renewed every step, but a door her ray holds her at keeps its pace: the
    // door stage stops her at a closed or locked leaf and lets her on when it opens.
    const bool doorHolds = hagwenSeeDoor || hagwenSeeLockedDoor;
    auto* a = agent();
    const float pace = a ? a->speed : 0;
    followPlayer();
    if (doorHolds && a) a->speed = pace;
}

// Begins the find under the bed. Setting `hagwenLookUnderBed` also halts walking, searching, the
// attack and `timerBed`, so none of them cuts into the scene.
void EnemyAIHagwen::bedFind() {
    core::show(*this, optionButton, false);
    if (auto* c = clips()) c->crossFade(names::ClipLookBed);
    hagwenLookUnderBed = true;
    timerBed = 0;
    safeTimer = 0;
    core::show(*this, allBedButtons, false);
    struct Bed {
        bool hiding;
        const ObjRef& cam;
        const engine::Ref<player::soundEffectsBeds>& sound;
    };
    const Bed beds[] = {{hidingUnderBed1, bedCam1, soundHolder1},
                        {hidingUnderBed2, bedCam2, soundHolder2},
                        {hidingUnderBed3, bedCam3, soundHolder3}};
    for (const Bed& b : beds) {
        if (!b.hiding) continue;
        if (auto* eyes = core::on<player::BedEyes>(*this, b.cam)) eyes->lookAtHagwen = true;
        // One capture sound is enough, even if more than one bed flag is set; the cameras are
        // still turned for each of them.
        if (soundPlaying) continue;
        soundPlaying = true;
        if (auto* s = need(*this, b.sound)) s->playerCaught();
    }
    if (auto* end = core::on<days::playerCaughtUnderBed>(*this, gameController))
        startSequence(end->EndDayUnderBed(), "playerCaughtUnderBed.EndDayUnderBed");
    soundPlaying = false;
}

// Makes a heard noise her target and hurries her towards it. It runs at every step while the flag
// is set, because motionPoses() has put her back to patrol pace earlier in the step.
void EnemyAIHagwen::hearing() {
    engine::World& w = world();
    // Hides the method of the same name and only changes `target`; the agent gets the new place
    // from destinationAndArrival() on the next step.
    auto headFor = [&](std::string_view marker) {
        if (GameObject* m = w.find(marker)) target.reset(m);
        else target = nav[0];
        if (!hagwenSeeDoor && !hagwenSeeLockedDoor) setAgentSpeed(hagwensVarSpeed);
        setWalkClipSpeed(hagwensAnimSpeed);
        droppingBeartrap = false;
    };
    if (hagwenHearPlayer && !seePlayer && !hagwenIsFollow) {
        headFor(names::PlayerNoiseMarker);
        // The player's noise comes before an object's: clearing this flag here makes the test
        // below fail in the same step.
        hagwenHearObject = false;
    }
    if (hagwenHearObject && !seePlayer && !hagwenIsFollow) {
        headFor(core::objects::LiveMarker);
        hagwenHearPlayer = false;
    }
}

void EnemyAIHagwen::hidingTargets() {
    // Only a hiding place she saw him get into: the lost-sight clock then gives her 5 s there.
    if (!seePlayer || !hagwenIsFollow) return;
    auto aim = [&](const ObjRef& at) {
        if (GameObject* t = need(*this, at)) target.reset(t);
    };
    // The flag says he is under some bed; the numbered ones say which, and so which spot she walks
    // to.
    if (playerHidingUnderBed) {
        if (hidingUnderBed1) aim(bedtargetTemp1);
        if (hidingUnderBed2) aim(bedtargetTemp2);
        if (hidingUnderBed3) aim(bedtargetTemp3);
        // Ends the sighting, so the lost-sight clock starts. Unless sight returns or he holds the
        // teddy, she has 5 seconds, and kHidingCheck takes 3 of them: starting from zero, she must
        // be within 4 m after about 2.
        seePlayer = false;
        if (auto* a = agent()) a->stoppingDistance = 2;
        droppingBeartrap = false;
    } else if (playerHidingInCoffin) {
        aim(coffintargetTemp4);
    } else if (playerHidingInCoffinBackyard) {
        aim(coffintargetTempBY);
    } else if (playerHidingInCar) {
        aim(cartargetTemp);
    }
}

void EnemyAIHagwen::HagwenDecisions() {
    if (knockedOut()) return;
    if (hagwenIsFollow) {
        // Between 4 and 6 metres nothing changes, which keeps `playerNearHagwen` from flickering
        // at a single limit.
        if (distance < 4) facePlayer();
        else if (distance > 6) playerNearHagwen = false;
        return;
    }
    GameObject* t = live(target);
    const bool targetIsPlayer = t && t == live(player);
    // Off the chase, distance alone does not clear it: not while she heads for the player or he is
    // still in her volume.
    if (distance > 6 && !targetIsPlayer && !HagwenGonnaSmack) playerNearHagwen = false;
}

// Turns towards `target`, which in a chase may be a hiding place rather than the player.
void EnemyAIHagwen::facePlayer() {
    if (knockedOut()) return;
    if (GameObject* t = live(target)) turnToward(t->position(), world().time.deltaTime);
}

// Lets her turn to a player close by, even one she has not noticed. Runs after the decisions so
// that it uses this step's `playerNearHagwen`.
void EnemyAIHagwen::facing(float dt) {
    // A rig switched off inside her volume sends no exit: it is not near her any more.
    if (GameObject* rig = live(player); !rig || !rig->activeInHierarchy()) playerNearHagwen = false;
    if (!playerNearHagwen || playerGetCaught || playerHiding || knockedOut()) return;
    if (GameObject* view = live(playerPos)) turnToward(view->position(), dt);
}

void EnemyAIHagwen::facePlayerBed() {
    const float limit = speed * world().time.deltaTime;
    // Chosen by the flag of each place, not by `target`. If several are set, the last one in the
    // table decides where she faces.
    const std::pair<bool, const ObjRef*> places[] = {
        {hidingUnderBed1, &bedtargetTemp1},    {hidingUnderBed2, &bedtargetTemp2}, {hidingUnderBed3, &bedtargetTemp3},
        {hidingInCoffin4, &coffintargetTemp4}, {hidingInCoffinBY, &coffintargetTempBY}, {hidingInCar, &cartargetTemp}};
    GameObject& self = gameObject();
    for (auto [hiding, ref] : places) {
        if (!hiding) continue;
        GameObject* t = need(*this, *ref);
        if (!t) continue;
        Vec3 dir = t->position() - self.position();
        dir.y = 0; // about the vertical only, as every turn of hers
        if (glm::length(dir) < 1e-6f) continue;
        self.setRotation(engine::lookRotation(glm::normalize(dir)));
        const Vec3 f = rotateTowards(self.forward(), dir, limit);
        if (glm::length(f) > 1e-6f) self.setRotation(engine::lookRotation(glm::normalize(f)));
    }
}

void EnemyAIHagwen::resumePatrol() { setAgentSpeed(kPatrolSpeed); }

void EnemyAIHagwen::hagwenHitByGun() { fallDown(hagwenForceRagdoll); }

// Shared end of the gun, the arrow and the sauna: puts a ragdoll where she stands, hides her and
// shows a message.
void EnemyAIHagwen::fallDown(const std::string& ragdoll) {
    // Over the enemy-over-player game over she stays where she is, knocked out, and is not brought back.
    if (auto* dead = core::on<days::playerDead>(*this, gameController); dead && dead->endSceneRunning) return;
    GameObject& me = gameObject();
    if (!world().instantiate(ragdoll, me.position(), me.rotation()))
        engine::logError(className(), " on ", me.path(), ": no ragdoll template \"", ragdoll, "\"");
    core::show(*this, hagwenDisaper, false);
    const engine::Ref<HagwenGoneText>* texts[] = {&hagwenGoneText1, &hagwenGoneText2, &hagwenGoneText3,
                                                  &hagwenGoneText4};
    const int diff = core::prefs::readInt(world(), core::prefs::DiffData);
    // The four messages match difficulties 0 to 3. Any other stored value shows none, which also
    // keeps the index inside the table.
    if (diff < 0 || diff > 3) return;
    if (auto* t = need(*this, *texts[diff])) t->textOnOff = true;
}

// ---------------------------------------------------------------- the sauna

void EnemyAIHagwen::saunaDoorTurns() {
    // Marks the door as turned, so that saunaCountdown() does this only once.
    bastuTimeOff = true;
    // With this tag doorRayStage() treats the door as a locked one, which she opens after 4
    // seconds.
    if (GameObject* door = need(*this, bastuDoor)) door->setTag(std::string(names::TagDoorLocked));
    // The obstacle stops cutting the door out of the navigation mesh, so that a path can lead
    // through it.
    if (auto* carve = need(*this, bastuDoorCarv)) carve->carve = false;
}

// Two clocks run while she is in the sauna: `bastuTimer` ends in her death, `bastuDoorTimer` in
// her way out. It is also called while the player is caught, so a capture does not freeze them.
void EnemyAIHagwen::saunaCountdown(float dt) {
    if (!hagwenInBastu) return;
    if (bastuswitchOn && bastuBomNere) {
        bastuTimer -= dt;
        bastuDoorTimer -= dt;
        if (bastuTimer <= 0) {
            // Leaving this set would start the fall again at every step, since the timer stays
            // below zero.
            hagwenInBastu = false;
            bastuKilled = true;
            startSequence(hagwenHitByArrow(), "hagwenHitByArrow");
        }
        if (!bastuTimeOff && bastuDoorTimer <= 0) saunaDoorTurns();
    }
    if (!hagwenInBastu || bastuswitchOn) return;
    if (!bastuBomNere) {
        // Refilled for as long as `bastuBomNere` is false, so the 20 seconds count from when it
        // becomes true, with the switch off.
        bastuDoorTimer = 20;
        return;
    }
    if (!bastuTimeOff) {
        bastuDoorTimer -= dt;
        if (bastuDoorTimer <= 0) {
            saunaDoorTurns();
            StartbastuSafeTimer = true;
        }
    }
    // Starts once the door has turned and opens it after 30 more seconds if she has not got out:
    // with the switch off, about 20 + 30 = 50 in all.
    if (StartbastuSafeTimer) {
        bastuSafeTimer += dt;
        if (bastuSafeTimer >= 30) {
            StartbastuSafeTimer = false;
            if (GameObject* door = need(*this, bastuDoor)) playOn(*door, names::ClipDoorOpen);
        }
    }
}

// ---------------------------------------------------------------- operations

void EnemyAIHagwen::newNav() {
    // Callers draw `number` first and clear the hearing flags of the noises that are over. What is
    // still being heard keeps its markers, as she may be walking to one of them.
    if (knockedOut()) return;
    engine::World& w = world();
    droppingBeartrap = false;
    if (!hagwenHearPlayer) {
        if (GameObject* m = w.find(names::PlayerNoiseMarker)) w.destroy(*m);
        if (GameObject* m = w.find(names::RetiredPlayerNoiseMarker)) w.destroy(*m);
    }
    if (!hagwenHearObject) {
        NPoints.clear();
        for (GameObject* o : w.findAllWithTag(names::TagNoiseObject)) NPoints.emplace_back(o);
        for (ObjRef& r : NPoints)
            if (GameObject* o = r.get()) w.destroy(*o);
        // Starts the delayed tidying as well, since the noise objects have just been removed.
        startSequence(cleaning(), "cleaning");
    }
    setWalkClipSpeed(kPatrolClip);
    if (GameObject* t = live(target)) headFor(t->position());
    setAgentSpeed(kPatrolSpeed);
    waypointWaitTime = 0;
    // Only stores the new target; destinationAndArrival() sends the agent there on the next step.
    // A draw outside the range leaves the target alone.
    if (patrolIndex(number) != 0)
        if (GameObject* p = need(*this, nav[size_t(patrolIndex(number) - 1)])) target.reset(p);
}

// Sets pace, pose and target for the pursuit and cancels a running search. It does not set
// `hagwenIsFollow`, which belongs to the caller, and it must bear being called at every step, as
// hidingChecks() does.
void EnemyAIHagwen::followPlayer() {
    if (knockedOut()) return;
    droppingBeartrap = false;
    setAgentSpeed(hagwensVarSpeed);
    if (auto* a = agent()) a->stoppingDistance = kChaseStoppingDistance;
    if (!agentStopped()) walkPose();
    else crossFadeClip(names::ClipIdle);
    setWalkClipSpeed(hagwensAnimSpeed);
    startTimerSearch = false;
    HagwenSearching = false;
    timerSearch = 0;
    target = player;
}

void EnemyAIHagwen::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Player)) return;
    // Noted before the tests below: he is in her volume even when she ignores him, and
    // fixedUpdate() needs to know that.
    playerStayed_ = true;
    if (knockedOut() || playerHiding) return;
    playerNearHagwen = true;
    // The player becomes her target as they come into her volume, not at every step they stay:
    // once she has dwelt beside a player she cannot see, she walks on.
    if (!HagwenGonnaSmack) target = player;
    HagwenGonnaSmack = true;
}

void EnemyAIHagwen::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(core::tags::Player)) HagwenGonnaSmack = false;
}

// Waits 15 seconds and then runs the clean-up of the furniture controller, if there is one.
engine::Sequence EnemyAIHagwen::cleaning() {
    co_await engine::wait(15);
    if (auto* f = core::on<days::furnitureControlls>(*this, gameController)) startSequence(f->cleanUp(), "cleanUp");
}

// Lays a trap some time after a search: 10 seconds of walking, 1 of standing, the trap, 1 more of
// standing.
engine::Sequence EnemyAIHagwen::dropBearTrap() {
    co_await engine::wait(10);
    // Tested after the wait, because a chase, a hit or the sauna may have come up during those 10
    // seconds.
    if (hagwenIsFollow || hitByArrow || hitByGun || hagwenInBastu || bastuKilled) co_return;
    setAgentSpeed(0);
    // Keeps motionPoses() from restoring the patrol speed, and doorRayStage() from resuming, while
    // she stands to lay the trap.
    droppingBeartrap = true;
    co_await engine::wait(1);
    if (bearTrap.empty()) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": ", engine::fieldName(*this, &bearTrap),
                             " (the template) is not set");
    } else if (GameObject* at = need(*this, bearTrapSP)) {
        if (!world().instantiate(bearTrap, at->position(), at->rotation()))
            engine::logErrorOnce(className(), ": could not create the bear trap \"", bearTrap, "\"");
    }
    co_await engine::wait(1);
    droppingBeartrap = false;
    setAgentSpeed(kPatrolSpeed);
    if (!agentStopped()) walkPose();
    else idlePose();
}

// Passes the player to his own capture component. She looks for it on the rig she found by name at
// start-up, and without it the hand-over is logged and dropped.
void EnemyAIHagwen::handOver() {
    GameObject* rig = live(player);
    auto* caught = rig ? rig->getComponent<days::playerCaught>() : nullptr;
    if (!caught) {
        engine::logErrorOnce(className(), ": no playerCaught on \"Player\" to hand the player over to");
        return;
    }
    caught->startFOV = true;
    caught->hagwenTakePlayer = true;
}

// The visible blow: she stops, he is stood up from crawling, and the hit plays on her body and on
// the separate model script.
void EnemyAIHagwen::hitMove() {
    setAgentSpeed(0);
    if (auto* crawl = need(*this, playerHukaKnapp)) crawl->standUp();
    core::show(*this, playerHukaKnappParent, false);
    crossFadeClip(names::ClipHit);
    if (HagwenModelScript::instance) HagwenModelScript::instance->playAnimation(std::string(names::ClipHit));
    else engine::logErrorOnce(className(), ": no HagwenModelScript for the hit");
}

// The capture, in a short form and a long one chosen by `playerCaughtLastTime`. The short one only
// stands him up and hands him over; the long one takes him out of his hiding place and strikes him
// first.
engine::Sequence EnemyAIHagwen::Playercaught() {
    if (knockedOut() || playerInHole) co_return;
    if (!playerCaughtLastTime) {
        // Under a bed she only stops in both forms, because bedFind() brings that ending.
        if (playerHidingUnderBed) {
            setAgentSpeed(0);
            co_return;
        }
        if (auto* crawl = need(*this, playerHukaKnapp)) crawl->standUp();
        core::show(*this, playerHukaKnappParent, false);
        if (agentStopped()) idlePose();
        handOver();
        HagwenGonnaSmack = false;
        setAgentSpeed(0);
        co_return;
    }
    // The pull-out presentation: out of the hiding place, struck, handed over.
    if (playerHidingUnderBed) {
        setAgentSpeed(0);
        co_return;
    }
    GameObject* rig = live(Player) ? live(Player) : live(player);
    auto pullOut = [&](const ObjRef& at, const ObjRef& head) {
        // Moved before being switched on, so he does not appear for a moment at the place where he
        // went into hiding.
        if (GameObject* p = need(*this, at); p && rig) rig->setPosition(p->position());
        if (rig) rig->setActive(true);
        core::show(*this, head, false);
    };
    // Read now and kept, because the capture clears the hiding flags and they may be gone after
    // the waits below.
    const bool open = !playerHidingInCoffin && !playerHidingInCoffinBackyard && !playerHidingInCar;
    if (playerHidingInCoffin) {
        pullOut(PlayerCoffinPos, coffinHead1);
        if (GameObject* lid = need(*this, coffinLock)) lid->setLocalEulerAngles({-153.846f, 0, 0});
        hitMove();
        handOver();
    } else if (playerHidingInCoffinBackyard) {
        pullOut(PlayerCoffinBYPos, coffinHead2);
        if (GameObject* lid = need(*this, coffinLockBY)) lid->setLocalEulerAngles({165.669f, 0, 0});
        hitMove();
        handOver();
    } else if (playerHidingInCar) {
        pullOut(PlayerCarPos, carHead);
        hitMove();
        handOver();
        if (auto* s = need(*this, playerSounds)) s->CarOut();
    } else {
        if (auto* ads = frontend::rewardManager::Instance) core::show(*ads, ads->VideoButton, false);
        else engine::logErrorOnce(className(), ": no rewardManager for the video button");
        playerNearHagwen = false;
        HagwenGonnaSmack = false;
        hitMove();
        handOver();
    }
    // The sound of the blow comes 0.6 seconds into the hit clip and the blood 0.3 later, at 0.9.
    // Both waits belong to that clip and must change with it.
    co_await engine::wait(0.6f);
    if (auto* s = need(*this, playerSounds)) s->playerGetHit();
    co_await engine::wait(0.3f);
    if (auto* blood = core::on<player::playerInBeartrap>(*this, gameController)) blood->playerHit();
    // In the open this was already cleared above; after a hiding place it stays set until the blow
    // is over.
    if (!open) HagwenGonnaSmack = false;
    setAgentSpeed(0);
}

// Also used for the sauna death, so both endings leave the same 3 seconds before the ragdoll takes
// her place.
engine::Sequence EnemyAIHagwen::hagwenHitByArrow() {
    co_await engine::wait(kArrowFallTime);
    fallDown(hagwenRagdoll);
}

} // namespace enemy
