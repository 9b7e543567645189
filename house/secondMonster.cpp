/*
 * Drives a monster that walks between numbered points, chases and strikes the player, opens doors
 * in its way and can be hurt or frozen. The frame update works through numbered sections in a
 * fixed order, and later sections use what earlier ones have set. Longer actions run as sequences
 * that write the same fields as the frame code, so a change to a flag has to be checked in both.
 * The field stopFollow tells the two main modes apart: true on patrol, false in a chase. Two small
 * classes at the end put breath and scream clips on their own audio sources.
 */
#include "house/secondMonster.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics.h"
#include "house/periphery_util.h"

namespace house {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr std::string_view kWho = "AIfollow";
// start() joins this with 1 to 19 to find the patrol points by object name, and overwrites
// whatever the nav fields held before.
constexpr std::string_view kNavPrefix = "Nav";

// clips on animationHolder
constexpr std::string_view kIdle = "idle";
constexpr std::string_view kWalk = "Walk";
constexpr std::string_view kAttack = "attack";
constexpr std::string_view kHurt = "hurt";
constexpr std::string_view kHeadAnim = "ManiacHeadAnim";
// door clips played on what its door ray hits
constexpr std::string_view kInnerdoorOpen = "InnerdoorOpen";
constexpr std::string_view kInnerdoorLeftOpen = "InnerdoorLeftOpen";
constexpr std::string_view kVgarderobDoorOpen = "VgarderobDoorOpen";
constexpr std::string_view kHgarderobDoorOpen = "HgarderobDoorOpen";
// tags
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kDoorClosed = "doorClosed";
constexpr std::string_view kDoorLeftClosed = "doorLeftClosed";
constexpr std::string_view kGarderobDoorV = "garderobDoorV";
constexpr std::string_view kGarderobDoorH = "garderobDoorH";

constexpr float kWalkClipSpeed = 1.4f;
constexpr float kChaseClipSpeed = 2.0f;
constexpr float kAttackClipSpeed = 1.2f;
constexpr float kPatrolSpeed = 3.8f;
constexpr float kChaseSpeed = 7.6f;
constexpr float kChaseStoppingDistance = 4.5f;
constexpr float kStartTimer = 15;
constexpr float kWaypointSeconds = 10;
// Two radii round the target: inside 7 the waiting timer runs and a new point may be drawn, while
// crossing 3 only picks the pose again.
constexpr float kNearWaypoint = 7;
constexpr float kPatrolPoseDistance = 3;
// How long the monster goes on seeing the player after the sight ray last hit; hiding cuts the
// rest to the shorter time below.
constexpr float kSightSeconds = 10;
constexpr float kHidingSightSeconds = 4;
constexpr float kDoorSeconds = 3;
constexpr float kDoorRayLength = 6;
// update() tests the hurt timer for exact equality with this value, so the timer has to be reset
// to this same constant.
constexpr float kHurtSeconds = 2;
constexpr float kStuckSeconds = 40;
constexpr int kWaypointDraw = 7; // a new point at a waypoint: "Nav1".."Nav7"

bool tagIs(const GameObject& o, std::string_view tag) {
    return o.compareTag(tag);
}

} // namespace

// ---------------------------------------------------------------- reflection

void AIfollow::reflect(engine::ClassBuilder<AIfollow>& c) {
    ENGINE_FIELDS(c, target, nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8, nav9, nav10, nav11, nav12, nav13,
                  nav14, nav15, nav16, nav17, nav18, nav19, player, navComponent, animationHolder, timerOnOff,
                  timerStop, timer, seePlayer, attackingPlayer, FollowPlayer, stopFollow, playerHiding,
                  waypointWaitTime, waypointStop, startHittingPlayer, stopHittingPlayer, stopAndAttackPlayer,
                  PlayerVisible, DoorClosedVisible, ManiacSeeLocker, ManiacOpenLocker, seeLockerDoor,
                  Stucktimer, StucktimerOnOff, number, seeRange, attackRange, RobotRotatespeed, distance,
                  distanceWaypoint, playerVisibleTimer, reduseraTimerHiding, yellowRay1, yellowRay2,
                  yellowRayLenght, maniacHandSmash, monsterHeadAnim, maniacFootstepsWalk,
                  maniacFootstepsFollow, maniacSeePlayer, breathSoundHolder, screamSoundHolder, maniacMoving,
                  footstepPlaying, seeClosedDoorTimer, seeClosedGarderobDoorTimer, monsterHurt, monsterHand,
                  timerCount2, monsterIsFreezed, disableMonster);
    ENGINE_FIELDS(c, myTransform, vorthaine, vorthaineBody, robotdead, monsterSearch, breakDoor,
                  DoorOpenVisible, garderobVisible, vorthaineActive, huntingPlayer, Huntingtimer,
                  HuntingtimerOn, numberRoar, damping, damp, stopFollowRange, soundEffectPlay, robotEyes,
                  RedRay, monsterAnimHandDoor, roboteyeBack, followSoundHolder, roarSoundHolder,
                  FootstepSoundHolder, BreathingSoundHolder, musicHolder, HuntmusicHolder, PlayerDead,
                  seeSmashDoor, LockerButtons, soundeffectsHolder, seeOpenDoorTimer, gameController);
    ENGINE_OPS(c, followPlayer, randomNav, newNav, attackPlayer, randomNavAfterAttack, stopfollowPlayer,
               stopAndAttack, afterFollow, letMomSwing, playerStillHiding);
}

// ---------------------------------------------------------------- helpers

engine::NavMeshAgent* AIfollow::agent() {
    // navComponent serves as a cache: while it is unset or lost, each call looks on the object
    // again. The result can be null, so callers have to check it.
    engine::NavMeshAgent* a = navComponent.get();
    if (!a) {
        a = gameObject().getComponent<engine::NavMeshAgent>();
        if (a)
            navComponent.reset(a);
        else
            engine::logErrorOnce(kWho, " on ", gameObject().path(), ": no NavMeshAgent");
    }
    return a;
}

engine::AudioSource* AIfollow::footsteps() {
    return periphery::ownSource(*this);
}

engine::ClipPlayer* AIfollow::clips() {
    return core::need(*this, animationHolder);
}

// Without an agent the monster counts as standing, which leads callers to the idle pose. The
// comparison is exact, so even the slowest drift counts as moving.
bool AIfollow::agentStands() {
    engine::NavMeshAgent* a = agent();
    return !a || a->velocity() == Vec3(0);
}

void AIfollow::crossFade(std::string_view clip) {
    if (auto* c = clips()) c->crossFade(clip);
}

void AIfollow::setClipSpeed(std::string_view clip, float speed) {
    if (auto* c = clips()) c->setSpeed(clip, speed);
}

void AIfollow::setSpeed(float speed) {
    if (auto* a = agent()) a->speed = speed;
}

void AIfollow::stopFootsteps() {
    engine::AudioSource* s = footsteps();
    if (s && s->isPlaying()) s->stop();
    footstepPlaying = false;
}

// Leaves a sound that is already playing alone, even if it is another clip. The change from
// walking to chase steps is therefore made in section 4 of update(), and the change back in
// patrolPose().
void AIfollow::startFootsteps(const engine::AudioClipRef& clip) {
    engine::AudioSource* s = footsteps();
    if (!s) return;
    if (!s->isPlaying()) {
        s->clip = clip;
        s->play();
    }
    footstepPlaying = true;
}

// Goes by the agent's velocity at this moment, not by a speed that has just been asked for.
void AIfollow::patrolPose() {
    if (agentStands()) {
        crossFade(kIdle);
        stopFootsteps();
        return;
    }
    crossFade(kWalk);
    setClipSpeed(kWalk, kWalkClipSpeed);
    engine::AudioSource* s = footsteps();
    if (!s) return;
    // Comparing names replaces chase steps that are still sounding, while walking steps run on
    // without starting over.
    if (!s->isPlaying() || s->clip.name() != maniacFootstepsWalk.name()) {
        s->clip = maniacFootstepsWalk;
        s->play();
    }
    footstepPlaying = true;
}

void AIfollow::handCollider(bool on) {
    if (auto* c = core::on<engine::Collider>(*this, monsterHand)) c->setEnabled(on);
}

maniacBreath* AIfollow::breathHooks() {
    return core::on<maniacBreath>(*this, breathSoundHolder);
}
maniacScream* AIfollow::screamHooks() {
    return core::on<maniacScream>(*this, screamSoundHolder);
}

// The distance is measured from the last accepted destination, not from the last point asked for,
// so slow movement adds up: with steps of 0.03 the second one, at 0.06, plans a new path. If the
// agent refuses a point, hasDestination_ turns false and the next call tries again.
void AIfollow::headFor(Vec3 point) {
    engine::NavMeshAgent* a = agent();
    if (!a) return;
    // Asked every frame; the agent keeps its path, so only a moved target or a lost path plans again.
    if (a->hasPath() && hasDestination_ && glm::length(point - destination_) < 0.05f) return;
    hasDestination_ = a->setDestination(point);
    if (hasDestination_) destination_ = point;
}

GameObject* AIfollow::patrolPoint(int index) const {
    // The place in this table is the point's number less one. start() fills the fields through a
    // table of its own, and the two must keep the same order.
    const ObjRef* points[kPatrolPoints] = {&nav1,  &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,
                                           &nav8,  &nav9,  &nav10, &nav11, &nav12, &nav13, &nav14,
                                           &nav15, &nav16, &nav17, &nav18, &nav19};
    if (index < 1 || index > kPatrolPoints) return nullptr;
    return core::live(*points[index - 1]);
}

// A missing point clears the target. update() then gives the agent no new destination, and
// distanceWaypoint keeps its last value.
void AIfollow::setTargetNav(int index) {
    GameObject* p = patrolPoint(index);
    if (!p) engine::logErrorOnce(kWho, " on ", gameObject().path(), ": no patrol point \"Nav", index, "\"");
    target.reset(p);
}

// ---------------------------------------------------------------- start-up

void AIfollow::start() {
    engine::World& w = world();
    if (engine::AudioSource* s = footsteps()) {
        s->clip = maniacFootstepsWalk;
        s->play();
    }
    // Begins on patrol; section 5 of update() handles waypoints only while this is true.
    stopFollow = true;
    ObjRef* points[kPatrolPoints] = {&nav1,  &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,
                                     &nav8,  &nav9,  &nav10, &nav11, &nav12, &nav13, &nav14,
                                     &nav15, &nav16, &nav17, &nav18, &nav19};
    // Draws 1 to 38, two numbers for each point, and the halving below rounds up: 5 gives 2.5 and
    // so Nav3, 38 gives Nav19. The field is a float, so the division keeps its half.
    number = float(w.random.rangeInt(1, 2 * kPatrolPoints + 1));
    for (int i = 0; i < kPatrolPoints; ++i)
        points[i]->reset(periphery::findNamed(*this, std::string(kNavPrefix) + std::to_string(i + 1)));
    // Has to come after the loop, because it reads the nav fields that the loop has just filled.
    setTargetNav(int(std::ceil(number / 2)));
    if (GameObject* head = core::need(*this, monsterHeadAnim)) periphery::playClipOn(*this, head, kHeadAnim);
    setClipSpeed(kWalk, kWalkClipSpeed);
    if (!agentStands()) crossFade(kWalk);
    // Starts beyond the 10 s limit. If the first point is nearer than 7, the first full update
    // draws another at once; otherwise that update just sets the timer back to 0.
    timer = kStartTimer;
    navComponent.reset(gameObject().getComponent<engine::NavMeshAgent>());
    if (!navComponent) engine::logError(kWho, " on ", gameObject().path(), ": no NavMeshAgent");
    player.reset(periphery::findNamed(*this, core::objects::Player));
    StucktimerOnOff = true;
    if (auto* b = breathHooks()) b->maniacBreathSlow();
}

// ---------------------------------------------------------------- every frame

void AIfollow::update() {
    // The order of the sections matters. Distances measured in 2 are used in 4, 5, 6 and 9, and
    // sight that runs out in 3 ends the chase in 6 within the same frame.
    const float dt = world().time.deltaTime;
    GameObject& self = gameObject();

    // 1. Frozen for good; hurt for a while.
    if (monsterIsFreezed && !disableMonster) {
        // Makes the freeze take effect once, so the frozen breath is not started again in each
        // frame.
        disableMonster = true;
        setSpeed(0);
        setClipSpeed(kAttack, 0);
        setClipSpeed(kWalk, 0);
        if (auto* b = breathHooks()) b->maniafreezed();
    }
    // The first hurt frame is known by the timer still holding its full 2 s: the clip starts and
    // the hand collider goes off there. With frames of 0.5 s the timer runs 1.5, 1, 0.5, 0, -0.5,
    // and the fifth frame ends the state. A frozen monster counts down too, but without the clip.
    if (monsterHurt) {
        if (!monsterIsFreezed) {
            if (timerCount2 == kHurtSeconds) {
                crossFade(kHurt);
                handCollider(false);
            }
            setSpeed(0);
        }
        timerCount2 -= dt;
        if (timerCount2 < 0) {
            monsterHurt = false;
            handCollider(true);
            timerCount2 = kHurtSeconds;
        }
        // Being hurt skips the rest of the frame, so the sight, waypoint and stuck timers stand
        // still. The speed stays at 0 until followPlayer(), newNav() or the wander sequence sets
        // one.
        return;
    }
    if (monsterIsFreezed) return;

    // 2. Moving or standing.
    if (engine::NavMeshAgent* a = agent()) a->updateRotation = true;
    // If the player or the target is gone, its distance keeps the last measured value.
    if (GameObject* p = core::live(player)) distance = glm::length(p->position() - self.position());
    if (GameObject* t = core::live(target)) distanceWaypoint = glm::length(t->position() - self.position());
    if (agentStands()) {
        maniacMoving = false;
        crossFade(kIdle);
        stopFootsteps();
    } else {
        maniacMoving = true;
        crossFade(kWalk);
        setClipSpeed(kWalk, kWalkClipSpeed);
        startFootsteps(FollowPlayer ? maniacFootstepsFollow : maniacFootstepsWalk);
    }

    // 3. Sight time.
    if (GameObject* hand = core::need(*this, maniacHandSmash)) hand->setActive(seePlayer);
    // Sight does not run out during an attack. Section 7 fills the timer up again whenever the ray
    // hits the player, and it is also refilled on running out, so that the next sighting starts
    // with the full time.
    if (seePlayer && !attackingPlayer) {
        playerVisibleTimer -= dt;
        if (playerVisibleTimer <= 0) {
            seePlayer = false;
            playerVisibleTimer = kSightSeconds;
        }
    }

    // 4. Attack, chase, the wardrobe.
    if (!playerHiding) {
        reduseraTimerHiding = false;
        // Both range tests are strict, so at exactly attackRange neither branch runs. Beyond
        // seeRange this section leaves the flags as they are.
        if (seePlayer && distance < attackRange) {
            if (!seeLockerDoor) {
                attackingPlayer = true;
                target = player;
                attackPlayer();
                stopHittingPlayer = false;
            }
        } else if (seePlayer && distance > attackRange && distance < seeRange) {
            attackingPlayer = false;
            followPlayer();
            if (!FollowPlayer) {
                // followPlayer() has just put the chase clip on the source, so it has to come
                // before play(). The flag keeps the steps from starting over in each frame of the
                // chase.
                FollowPlayer = true;
                if (engine::AudioSource* steps = footsteps())
                    steps->play(); // the chase steps, from the start
                footstepPlaying = true;
            }
        }
    } else {
        // Hiding shortens the remaining sight once: 9 s become 4, while 3 s stay 3. The flag is
        // set only when something was cut, and leaving the hiding place clears it.
        if (!reduseraTimerHiding && playerVisibleTimer > kHidingSightSeconds) {
            reduseraTimerHiding = true;
            playerVisibleTimer = kHidingSightSeconds;
        }
        // PlayerVisible still holds the result of an earlier frame here, since the sight ray is
        // cast further down.
        if (seePlayer && PlayerVisible) {
            if (distance < attackRange) {
                stopHittingPlayer = false;
                attackingPlayer = true;
                attackPlayer();
            } else if (seeLockerDoor) {
                stopHittingPlayer = true;
            }
        } else if (seePlayer) {
            attackingPlayer = false;
            followPlayer();
            if (ManiacSeeLocker)
                ManiacOpenLocker = true;
            else
                stopHittingPlayer = true;
        } else if (!PlayerVisible) {
            if (seeLockerDoor) stopHittingPlayer = true;
            attackingPlayer = false;
        }
    }

    // 5. The waypoint timer.
    if (timerOnOff && !timerStop) timer += dt;
    // randomNav() has to see the timer at 10 s or more before the check below sets it back to 0;
    // in the other order no new point would be drawn. The target counts as reached at a distance
    // of 7, not on the spot.
    if (distanceWaypoint < kNearWaypoint && !attackingPlayer && stopFollow) {
        timerOnOff = true;
        randomNav();
    }
    if (timer >= kWaypointSeconds) {
        timerOnOff = false;
        timer = 0;
    }

    // 6. Where to go.
    if (GameObject* t = core::live(target)) {
        headFor(t->position());
        // waypointStop lets the pose be picked once on setting out and once on arriving, instead
        // of in each frame.
        if (!seePlayer) {
            if (distanceWaypoint > kPatrolPoseDistance && !timerOnOff && !waypointStop) {
                patrolPose();
                waypointStop = true;
            } else if (distanceWaypoint < kPatrolPoseDistance && timerOnOff && waypointStop) {
                patrolPose();
                waypointStop = false;
            }
        }
    }
    if (seePlayer) {
        // The agent has already had its destination for this frame, so a target changed here is
        // followed from the next frame on.
        target = player;
        if (distance < seeRange) {
            stopFollow = false;
            // followPlayer() would bring back the chase speed, while an attack brings the monster
            // to a stop.
            if (!attackingPlayer) followPlayer();
        }
    } else if (!stopFollow) {
        // Setting stopFollow right afterwards lets this block run once for each lost chase, so a
        // single end-of-chase sequence is started.
        stopfollowPlayer();
        stopFollow = true;
        crossFade(kIdle);
        stopFootsteps();
        setSpeed(0);
        FollowPlayer = false;
    }

    // 7. The sight ray.
    if (seePlayer) {
        if (GameObject* eye = core::need(*this, yellowRay1)) {
            engine::RaycastHit hit;
            // The nearest hit decides, so a wall in front of the player hides them. A ray that
            // hits nothing leaves PlayerVisible as it was.
            if (engine::physics(world()).raycast(eye->position(), eye->forward(), hit, yellowRayLenght)) {
                if (hit.gameObject && tagIs(*hit.gameObject, kPlayerTag)) {
                    PlayerVisible = true;
                    DoorClosedVisible = false;
                    playerVisibleTimer = kSightSeconds;
                } else {
                    PlayerVisible = false;
                }
            }
        }
    }

    // 8. Doors ahead.
    doorRay(dt);

    // 9. Turning on the player while attacking unseen.
    if (seePlayer && distance < attackRange && !PlayerVisible) {
        if (GameObject* t = core::live(target)) {
            Vec3 dir = t->position() - self.position();
            dir.y = 0; // it stays upright
            // Normalizing a direction of length zero would give NaN and spoil the rotation.
            if (glm::length(dir) > 1e-5f) {
                // The share of the remaining turn made in this frame: with dt = 0.02 and a
                // RobotRotatespeed of 5 it is a tenth. The clamp stops a long frame from turning
                // too far.
                const float f = engine::clamp01(dt * RobotRotatespeed);
                self.setRotation(glm::slerp(self.rotation(), engine::lookRotation(glm::normalize(dir)), f));
            }
        }
        if (engine::NavMeshAgent* a = agent()) a->stoppingDistance = kChaseStoppingDistance;
    }

    // 10. Stuck for too long: wander off.
    if (StucktimerOnOff) {
        // Counts in each full update, whether the monster moves or not, and a finished wander sets
        // it back. If 40 s pass during a chase, the wander waits for FollowPlayer to drop and then
        // starts in that same update.
        Stucktimer += dt;
        if (Stucktimer > kStuckSeconds && !FollowPlayer) {
            Stucktimer = 0;
            randomNavAfterAttack();
        }
    }
}

void AIfollow::doorRay(float dt) {
    GameObject* origin = core::need(*this, yellowRay2);
    if (!origin) return;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin->position(), origin->forward(), hit, kDoorRayLength) ||
        !hit.gameObject)
        return;
    GameObject& door = *hit.gameObject;
    if (tagIs(door, kDoorClosed)) {
        // Closed doors of both kinds share this timer. Frames in which the ray meets no door do
        // not count it down, so the monster has to face the door for the whole time.
        seeClosedDoorTimer -= dt;
        if (!seePlayer) {
            crossFade(kIdle);
        } else {
            if (agentStands()) {
                crossFade(kIdle);
                stopFootsteps();
            }
            if (!stopFollow) { // chasing: it stops at the door
                crossFade(kIdle);
                stopFootsteps();
            }
        }
        if (seeClosedDoorTimer < 0) {
            periphery::playClipOn(*this, &door, kInnerdoorOpen);
            afterDoorOpened();
        }
    } else if (!seePlayer && tagIs(door, kDoorLeftClosed)) {
        seeClosedDoorTimer -= dt;
        if (seeClosedDoorTimer < 0) {
            periphery::playClipOn(*this, &door, kInnerdoorLeftOpen);
            afterDoorOpened();
        }
    } else if (seePlayer && (tagIs(door, kGarderobDoorV) || tagIs(door, kGarderobDoorH))) {
        seeClosedGarderobDoorTimer -= dt;
        if (agentStands()) {
            crossFade(kIdle);
            stopFootsteps();
        }
        if (seeClosedGarderobDoorTimer < 0) {
            // Refilled straight away, so while the monster goes on facing the wardrobe the clip is
            // asked for about once in 3 s and not in each frame.
            seeClosedGarderobDoorTimer = kDoorSeconds;
            periphery::playClipOn(*this, &door,
                                  tagIs(door, kGarderobDoorV) ? kVgarderobDoorOpen : kHgarderobDoorOpen);
        }
    } else if (seePlayer) {
        // In a chase, a hit on anything else gives the next door its full 3 s. This includes a
        // left-hand door, which is opened only while the player is not seen. On patrol, time
        // already spent is kept.
        seeClosedDoorTimer = kDoorSeconds;
    }
}

void AIfollow::afterDoorOpened() {
    // A chasing monster keeps its timer, so the clip is asked for again each frame it faces the door.
    if (!stopFollow) return;
    crossFade(kIdle);
    stopFootsteps();
    seeClosedDoorTimer = kDoorSeconds;
}

// ---------------------------------------------------------------- operations

void AIfollow::followPlayer() {
    if (monsterIsFreezed) return;
    // This method runs in each frame of a chase and can run twice in one, from sections 4 and 6.
    // The flag keeps the fast breath and the scream from starting over each time.
    if (!maniacSeePlayer) {
        if (auto* b = breathHooks()) b->maniacBreathFast();
        if (auto* s = screamHooks()) s->maniacSeePlayer();
        maniacSeePlayer = true;
    }
    if (engine::AudioSource* s = footsteps()) s->clip = maniacFootstepsFollow;
    if (engine::NavMeshAgent* a = agent()) a->stoppingDistance = kChaseStoppingDistance;
    setSpeed(kChaseSpeed);
    if (agentStands()) {
        crossFade(kIdle);
    } else {
        crossFade(kWalk);
        // Section 2 has already set this clip to the patrol speed of 1.4 in the same frame; coming
        // later, this call wins.
        setClipSpeed(kWalk, kChaseClipSpeed);
    }
    startHittingPlayer = false;
}

void AIfollow::randomNav() {
    if (monsterIsFreezed || !timerOnOff) return;
    waypointWaitTime = true;
    // Near a waypoint this is called in each frame, and the calls before the 10 s are up only mark
    // the monster as waiting.
    if (timer < kWaypointSeconds) return;
    setSpeed(0);
    patrolPose();
    number = float(world().random.rangeInt(1, kWaypointDraw + 1));
    newNav();
}

// Takes number as the point itself, whereas start() and wanderSequence() store a draw there that
// runs about twice as high. A caller therefore has to set number to a point from 1 to 19 first.
void AIfollow::newNav() {
    setSpeed(kPatrolSpeed);
    waypointWaitTime = false;
    setTargetNav(int(number));
}

void AIfollow::attackPlayer() {
    startSequence(attackSequence(), "AIfollow.attackPlayer");
}
void AIfollow::randomNavAfterAttack() {
    startSequence(wanderSequence(), "AIfollow.randomNavAfterAttack");
}
void AIfollow::stopfollowPlayer() {
    startSequence(endChaseSequence(), "AIfollow.stopfollowPlayer");
}
void AIfollow::stopAndAttack() {
    startSequence(stopAndAttackSequence(), "AIfollow.stopAndAttack");
}
void AIfollow::afterFollow() {
    startSequence(afterFollowSequence(), "AIfollow.afterFollow");
}
void AIfollow::letMomSwing() {}
void AIfollow::playerStillHiding() {}

// ---------------------------------------------------------------- sequences
// Each also looks at the freeze after its waits: a frozen monster stays put for good, even
// when a wander was pending at the moment it froze.

engine::Sequence AIfollow::attackSequence() {
    if (monsterIsFreezed) co_return;
    FollowPlayer = false;
    // The hit is announced half a second into the swing, not at its beginning. With
    // stopHittingPlayer set there is neither a clip nor a wait.
    if (!stopHittingPlayer) {
        setClipSpeed(kAttack, kAttackClipSpeed);
        crossFade(kAttack);
        co_await engine::wait(0.5f);
        if (monsterIsFreezed) co_return;
        stopFootsteps();
        startHittingPlayer = true;
    } else {
        startHittingPlayer = false;
        stopFootsteps();
    }
    // Reached on both paths; in a swing that is after the wait, so the monster can still close in
    // during the first half second.
    setSpeed(0);
}

engine::Sequence AIfollow::wanderSequence() {
    if (monsterIsFreezed) co_return;
    stopFollow = true;
    FollowPlayer = false;
    // 2k-1 and 2k: Nav k up to 18; 37 and 39: Nav19; 38 keeps the target.
    const int draw = world().random.rangeInt(1, 2 * kPatrolPoints + 2);
    // The halving that follows uses whole numbers: draws 7 and 8 both give 4, as 8 / 2 and 9 / 2.
    number = float(draw);
    if (draw <= 2 * (kPatrolPoints - 1))
        setTargetNav((draw + 1) / 2);
    else if (draw != 2 * kPatrolPoints)
        setTargetNav(kPatrolPoints);
    // The new target already holds during this wait, but the patrol speed comes after it. After a
    // chase the speed is 0, so the monster stands; on patrol it walks to the new point at the
    // speed it has.
    co_await engine::wait(10);
    if (monsterIsFreezed) co_return;
    setSpeed(kPatrolSpeed);
    patrolPose();
    attackingPlayer = false;
    Stucktimer = 0;
}

// Stays 5 s where the chase ended, then hands over to the wander sequence, which takes another 10
// s before it sets the patrol speed.
engine::Sequence AIfollow::endChaseSequence() {
    if (monsterIsFreezed) co_return;
    if (maniacSeePlayer)
        if (auto* b = breathHooks()) b->maniacBreathSlow();
    waypointWaitTime = true;
    timerStop = false;
    co_await engine::wait(5);
    if (monsterIsFreezed) co_return;
    randomNavAfterAttack();
    FollowPlayer = false;
}

engine::Sequence AIfollow::stopAndAttackSequence() {
    co_await engine::wait(3);
    // Tested after the wait, so overlapping runs do not both turn the monster. If one starts at 0
    // s and another at 1 s, the first raises the flag at 3 s, the second wakes at 4 s and gives
    // up, and the flag falls at 9 s.
    if (monsterIsFreezed || stopAndAttackPlayer) co_return;
    if (GameObject* t = core::live(target)) {
        Vec3 dir = t->position() - gameObject().position();
        dir.y = 0;
        // Turns in one go, unlike the gradual turn in section 9 of update(); the direction is
        // flattened as well, so the monster stays upright.
        if (glm::length(dir) > 1e-5f) gameObject().setRotation(engine::lookRotation(glm::normalize(dir)));
    }
    stopAndAttackPlayer = true;
    co_await engine::wait(6);
    stopAndAttackPlayer = false;
}

engine::Sequence AIfollow::afterFollowSequence() {
    co_await engine::wait(8);
}

// ---------------------------------------------------------------- sound hooks

void maniacBreath::reflect(engine::ClassBuilder<maniacBreath>& c) {
    ENGINE_FIELDS(c, breathSlow, breathFast, hurt, freezed);
    ENGINE_OPS(c, maniacBreathSlow, maniacBreathFast, maniachurt, maniafreezed, stopAudio);
}

void maniacBreath::start() {
    if (engine::AudioSource* s = periphery::ownSource(*this)) {
        s->play();
        s->clip = breathSlow;
    }
}

// There is one source for all the breaths, so a new clip takes the place of the one that is
// sounding.
void maniacBreath::playClip(const engine::AudioClipRef& clip) {
    if (engine::AudioSource* s = periphery::ownSource(*this)) {
        s->clip = clip;
        s->play();
    }
}

void maniacBreath::maniacBreathSlow() {
    playClip(breathSlow);
}
void maniacBreath::maniacBreathFast() {
    playClip(breathFast);
}
void maniacBreath::maniachurt() {
    playClip(hurt);
}
void maniacBreath::maniafreezed() {
    playClip(freezed);
}
void maniacBreath::stopAudio() {}

void maniacScream::reflect(engine::ClassBuilder<maniacScream>& c) {
    ENGINE_FIELDS(c, seePlayerSound, hitSword, scream, screamNow);
    ENGINE_OPS(c, maniacSeePlayer, swordHit, ManiacScream);
}

void maniacScream::maniacSeePlayer() {
    if (engine::AudioSource* s = periphery::ownSource(*this)) {
        s->clip = seePlayerSound;
        s->play();
    }
}

// Played at a position and not through the object's own source, so it leaves the clip set by
// maniacSeePlayer() in place.
void maniacScream::swordHit() {
    engine::AudioSource::playClipAtPoint(world(), hitSword, gameObject().position());
}
void maniacScream::ManiacScream() {
    engine::AudioSource::playClipAtPoint(world(), scream, gameObject().position());
}

} // namespace house
