#include "enemy/EnemyAIHagwen.h"

#include <algorithm>
#include <cmath>

#include "days/furnitureControlls.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "enemy/hooks.h"
#include "enemy/names.h"
#include "house/fadeUpDownTeddyMusic.h"

namespace enemy {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr const char* kWho = "EnemyAIHagwen";
/// Patrol pace: agent speed and "Walk" clip speed.
constexpr float kPatrolSpeed = 1.2f;
constexpr float kPatrolClip = 0.9f;
/// Within this of `target` she has arrived, metres.
constexpr float kArrive = 4.0f;
constexpr float kDwell = 10.0f;
constexpr float kGuard = 60.0f;
constexpr float kLostSight = 5.0f;
constexpr float kSearch = 8.0f;
constexpr float kTeddyEyes = 7.0f;
constexpr float kDoorRayLength = 3.0f;
constexpr float kGroundRayLength = 5.0f;
constexpr float kChaseStoppingDistance = 2.0f;
constexpr engine::Color kRedEyes{0.612f, 0, 0, 1};
constexpr engine::Color kGreyEyes{0.588f, 0.588f, 0.588f, 1};

GameObject* live(const ObjRef& r) {
    GameObject* o = r.get();
    return o && !o->destroyed() ? o : nullptr;
}

/// The object, or null with one logged line naming the field.
GameObject* need(const ObjRef& r, const char* field) {
    GameObject* o = live(r);
    if (!o) engine::logErrorOnce(kWho, ": ", field, r.empty() ? " is not set" : " was destroyed");
    return o;
}

/// Rotates `from` toward `to` by at most maxRadians, keeping the length of `from`.
Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return from;
    const Vec3 a = from / lf, b = to / lt;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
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

// ---------------------------------------------------------------- helpers

engine::NavMeshAgent* EnemyAIHagwen::agent() {
    engine::NavMeshAgent* a = navComponent.get();
    if (!a) {
        a = gameObject().getComponent<engine::NavMeshAgent>();
        if (a) navComponent.reset(a);
        else engine::logErrorOnce(kWho, " on ", gameObject().path(), ": no NavMeshAgent");
    }
    return a;
}

engine::ClipPlayer* EnemyAIHagwen::clips() {
    GameObject* o = need(animationHolder, "animationHolder");
    if (!o) return nullptr;
    auto* c = o->getComponent<engine::ClipPlayer>();
    if (!c) engine::logErrorOnce(kWho, ": animationHolder (", o->path(), ") has no ClipPlayer");
    return c;
}

engine::Animator* EnemyAIHagwen::animator() {
    GameObject* o = need(playerModel, "playerModel");
    if (!o) return nullptr;
    auto* a = o->getComponent<engine::Animator>();
    if (!a) engine::logErrorOnce(kWho, ": playerModel (", o->path(), ") has no Animator");
    return a;
}

void EnemyAIHagwen::crossFadeClip(std::string_view clip) {
    if (auto* c = clips()) c->crossFade(clip);
}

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

void EnemyAIHagwen::headFor(Vec3 point) {
    engine::NavMeshAgent* a = agent();
    if (!a) return;
    // Asked every step; the agent keeps its path, so only a moved target or a lost path plans again.
    if (a->hasPath() && hasDestination_ && glm::length(point - destination_) < 0.05f) return;
    if (a->setDestination(point)) {
        destination_ = point;
        hasDestination_ = true;
    } else {
        hasDestination_ = false;
    }
}

bool EnemyAIHagwen::agentStopped() {
    auto* a = agent();
    return !a || a->velocity() == Vec3(0);
}

GameObject* EnemyAIHagwen::patrolPoint(int index) const {
    const ObjRef* points[] = {&nav1, &nav2, &nav3, &nav4, &nav5, &nav6, &nav7, &nav8,
                              &nav9, &nav10, &nav11, &nav12, &nav13, &nav14, &nav15, &nav16};
    if (index < 1 || index > names::PatrolPoints) return nullptr;
    return live(*points[index - 1]);
}

int EnemyAIHagwen::patrolIndex(float draw) {
    if (!(draw >= 1 && draw <= 2 * names::PatrolPoints)) return 0;
    return int(std::ceil(draw / 2.0f));
}

void EnemyAIHagwen::drawNumber() { number = float(world().random.rangeInt(1, 2 * names::PatrolPoints + 1)); }

void EnemyAIHagwen::turnToward(Vec3 point, float dt) {
    GameObject& self = gameObject();
    const Vec3 dir = point - self.position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = rotateTowards(self.forward(), dir, speed * dt);
    if (glm::length(f) < 1e-6f) return;
    self.setRotation(engine::lookRotation(glm::normalize(f)));
}

void EnemyAIHagwen::laugh() {
    GameObject* o = need(hagwenSounds, "hagwenSounds");
    auto* s = o ? o->getComponent<HagwenSounds>() : nullptr;
    if (!s) {
        if (o) engine::logErrorOnce(kWho, ": hagwenSounds (", o->path(), ") has no HagwenSounds");
        return;
    }
    if (playerInPrison && prisondoorClosed) s->hagwenSkrattar();
    else s->startHagwenSound();
}

// ---------------------------------------------------------------- start-up

void EnemyAIHagwen::start() {
    engine::World& w = world();
    hitByArrow = hitByGun = bastuKilled = playerInPrison = false;
    target = nav1;

    drawNumber();
    const std::string first = std::string(names::NavPrefix) + std::to_string(patrolIndex(number));
    target.reset(w.find(first));
    if (!target) engine::logError(kWho, ": no patrol point \"", first, "\" to start at");

    navComponent.reset(gameObject().getComponent<engine::NavMeshAgent>());
    if (!navComponent) engine::logError(kWho, " on ", gameObject().path(), ": no NavMeshAgent");
    player.reset(w.find(names::Player));
    if (!player) engine::logError(kWho, ": no object \"", names::Player, "\"");
    playerPos.reset(w.find(names::MainCamera));
    if (!playerPos) engine::logError(kWho, ": no object \"", names::MainCamera, "\"");
    ObjRef* points[] = {&nav1, &nav2, &nav3, &nav4, &nav5, &nav6, &nav7, &nav8,
                        &nav9, &nav10, &nav11, &nav12, &nav13, &nav14, &nav15, &nav16};
    for (int i = 0; i < names::PatrolPoints; ++i) {
        const std::string n = std::string(names::NavPrefix) + std::to_string(i + 1);
        points[i]->reset(w.find(n));
        if (!*points[i]) engine::logError(kWho, ": no patrol point \"", n, "\"");
    }

    setAgentSpeed(kPatrolSpeed);

    const int diff = w.preferences() ? w.preferences()->getInt(names::DiffData) : 0;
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

void EnemyAIHagwen::teddyEyes(float dt) {
    auto paint = [&](engine::Color c) {
        GameObject* o = need(hagwenEyeColor, "hagwenEyeColor");
        if (!o) return;
        if (auto* r = o->getComponent<engine::MeshRenderer>()) r->material().color = c;
        else engine::logErrorOnce(kWho, ": hagwenEyeColor (", o->path(), ") has no renderer");
    };
    auto music = [&](bool on) {
        GameObject* o = need(teddyMusicHolder, "teddyMusicHolder");
        if (!o) return;
        if (auto* m = o->getComponent<house::fadeUpDownTeddyMusic>()) m->startFade = on;
        else engine::logErrorOnce(kWho, ": teddyMusicHolder (", o->path(), ") has no fadeUpDownTeddyMusic");
    };
    if (playerHaveTeddy) {
        paint(kRedEyes);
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
    if (GameObject* t = live(target)) distanceWaypoint = glm::length(t->position() - self.position());
    GameObject* view = live(playerPos);
    GameObject* eye = live(hagwenEye);
    if (view && eye) distance = glm::length(view->position() - eye->position());
}

void EnemyAIHagwen::lostTarget() {
    if (knockedOut() || live(target)) return;
    target = nav1;
    if (!live(target)) engine::logErrorOnce(kWho, ": lost her target and there is no \"Nav1\" to fall back to");
}

void EnemyAIHagwen::safeGuard(float dt) {
    if (hagwenIsFollow || hagwenLookUnderBed || knockedOut()) return;
    safeTimer += dt;
    if (safeTimer < kGuard) return;
    safeTimer = 0;
    GameObject* t = live(target);
    if (t && t->name() == names::Player) return;
    hagwenHearPlayer = false;
    hagwenHearObject = false;
    drawNumber();
    newNav();
}

// SEAM (knock-out issue): an arrow or the shotgun starts the knock-out here (ragdollSpawn,
// speed 0, the "arrowHit" clip and hagwenHitByArrow, or hagwenHitByGun).
void EnemyAIHagwen::knockOutStart() {}

void EnemyAIHagwen::motionPoses() {
    if (hagwenLookUnderBed || knockedOut()) return;
    if (agentStopped()) {
        startWalk = false;
        HagwenMoving = false;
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

void EnemyAIHagwen::destinationAndArrival() {
    GameObject* t = live(target);
    if (!t || hagwenLookUnderBed || knockedOut()) return;
    headFor(t->position());
    if (seePlayer || hagwenIsFollow || HagwenSearching) return;
    if (!prisondoorClosed && distanceWaypoint >= kArrive) {
        if (!waypointStop) waypointStart = true;
        return;
    }
    if (!waypointStart || waypointStop) return;
    waypointStop = true;
    waypointStart = false;
    timer = 0;
    if (t->name() == names::LiveMarker) {
        startTimerSearch = true;
        HagwenSearching = true;
        startSequence(cleaning(), "cleaning");
    } else if (t->name() == names::PlayerNoiseMarker) {
        startTimerSearch = true;
        HagwenSearching = true;
    }
}

void EnemyAIHagwen::dwell(float dt) {
    if (!waypointStop || knockedOut() || startTimerSearch || (hagwenHearPlayer && hagwenHearObject)) return;
    timer += dt;
    if (timer < kDwell || hagwenLookUnderBed) return;
    waypointStop = false;
    waypointStart = true;
    timer = 0;
    if (!hagwenIsFollow) {
        drawNumber();
        if (!(hagwenHearPlayer && hagwenHearObject)) newNav();
    }
}

void EnemyAIHagwen::chaseAndLostSight(float dt) {
    if (knockedOut()) return;
    if ((seePlayer || playerHaveTeddy) && !hagwenLookUnderBed) {
        hagwenHearObject = false;
        hagwenHearPlayer = false;
        timerSee = 0;
        safeTimer = 0;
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

void EnemyAIHagwen::search(float dt) {
    if (!startTimerSearch || hagwenLookUnderBed || knockedOut()) return;
    if (HagwenSearching) {
        setAgentSpeed(0);
        if (!HagwenSearch && agentStopped()) lookPose();
    }
    timerSearch += dt;
    if (timerSearch < kSearch) return;
    if (!agentStopped()) walkPose();
    else idlePose();
    setWalkClipSpeed(kPatrolClip);
    hagwenHearObject = false;
    hagwenHearPlayer = false;
    if (hagwenIsFollow) return;
    startTimerSearch = false;
    HagwenSearching = false;
    HagwenSearch = false;
    timerSearch = 0;
    if (!hagwenSeeDoor && !hagwenSeeLockedDoor) setAgentSpeed(kPatrolSpeed);
    drawNumber();
    newNav();
    startSequence(dropBearTrap(), "dropBearTrap");
    laugh();
}

// ---------------------------------------------------------------- doors and stairs

void EnemyAIHagwen::resume() {
    const bool moving = !agentStopped();
    setAgentSpeed(hagwenIsFollow ? hagwensVarSpeed : kPatrolSpeed);
    if (moving) walkPose();
    else crossFadeClip(names::ClipIdle);
    setWalkClipSpeed(hagwenIsFollow ? hagwensAnimSpeed : kPatrolClip);
}

void EnemyAIHagwen::standClip() {
    if (agentStopped()) crossFadeClip(names::ClipIdle);
}

void EnemyAIHagwen::giveUp(bool setStopSeeLocked) {
    if (!hagwenSeeLockedDoor || seeClosedDoorTimer < 10) return;
    hagwenSeeLockedDoor = false;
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
        engine::logErrorOnce(kWho, ": door ", door.path(), " has no ClipPlayer for \"", clip, "\"");
        return;
    }
    c->play(clip);
}

void EnemyAIHagwen::doorRayStage(float dt) {
    GameObject* origin = need(doorRay, "doorRay");
    if (!origin) return;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin->position(), origin->forward(), hit, kDoorRayLength,
                                          engine::kAllLayers) ||
        !hit.gameObject) {
        hagwenSeeDoor = false;
        hagwenSeeLockedDoor = false;
        stopSeeLockedDoor = false;
        return;
    }
    if (knockedOut()) return;
    GameObject& door = *hit.gameObject;
    const std::string& tag = door.tag();

    // A closed room door and a small door: stop (unless she sees the player), wait 2 s, open.
    auto closedDoor = [&](std::string_view openClip, bool animatorToo) {
        hagwenSeeDoor = true;
        if (!seePlayer) {
            if (playerHaveTeddy) {
                if (animatorToo) idlePose();
                else crossFadeClip(names::ClipIdle);
            } else {
                setAgentSpeed(0);
            }
        }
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
        if (!seePlayer) {
            if (playerHaveTeddy) crossFadeClip(names::ClipIdle);
            else setAgentSpeed(0);
        }
        standClip();
        if (seeClosedDoorTimer <= 2) playOn(door, names::ClipDoorLocked);
        if (seeClosedDoorTimer >= 4) {
            playOn(door, names::ClipDoorOpen);
            resume();
        }
        giveUp(true);
    } else if (tag == names::TagSaunaBarred) {
        if (stopSeeLockedDoor) return;
        hagwenSeeLockedDoor = true;
        seeClosedDoorTimer += dt;
        if (!seePlayer) {
            crossFadeClip(names::ClipIdle);
            setAgentSpeed(0);
        }
        standClip();
        if (seeClosedDoorTimer >= 4) resume();
        giveUp(false);
    } else if (tag == names::TagSmallDoorClosed) {
        closedDoor(names::ClipSmallDoorOpen, false);
    } else if (tag == names::TagWardrobeClosed) {
        hagwenSeeDoor = true;
        if (!hagwenIsFollow) return;
        if (seePlayer) {
            seePlayerTimer = false;
            timerSee = 0;
            safeTimer = 0;
            return;
        }
        if (playerHiding) {
            setAgentSpeed(0);
            seeClosedDoorTimer += dt;
            standClip();
            if (seeClosedDoorTimer >= 2) {
                playOn(door, names::ClipWardrobeOpen);
                resume();
                seeClosedDoorTimer = 0;
            }
        }
        seePlayerTimer = true;
    } else if (tag == names::TagUntagged) {
        hagwenSeeDoor = false;
        hagwenSeeLockedDoor = false;
        stopSeeLockedDoor = false;
    }
}

void EnemyAIHagwen::groundRayStage() {
    GameObject* origin = need(checkGround, "checkGround");
    if (!origin) return;
    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(origin->position(), Vec3(0, -1, 0), hit, kGroundRayLength) || !hit.gameObject)
        return;
    GameObject& ground = *hit.gameObject;
    HagwenFootstep* steps = nullptr;
    if (GameObject* holder = live(animationHolder)) steps = holder->getComponent<HagwenFootstep>();
    if (ground.name() == names::StairCollider && !seeStairs) {
        seeStairs = true;
        attackDistance = 4.5f;
    } else if (ground.name() == names::FloorAfterStairs && seeStairs) {
        seeStairs = false;
        attackDistance = 4.0f;
        if (steps) steps->walkGrus = false;
    }
    if (!steps) return;
    if (ground.compareTag(names::TagGravel)) steps->walkGrus = true;
    else if (ground.compareTag(names::TagFloor)) steps->walkGrus = false;
}

// SEAM (capture issue): within attackDistance of a player she sees she captures them here.
void EnemyAIHagwen::attackTest() {}

// SEAM (capture issue): the bed, coffin and car checks; the "none of these" row calls
// followPlayer every step while she chases a player who hides nowhere.
void EnemyAIHagwen::hidingChecks() {}

void EnemyAIHagwen::hearing() {
    engine::World& w = world();
    auto headFor = [&](std::string_view marker) {
        if (GameObject* m = w.find(marker)) target.reset(m);
        else target = nav1;
        if (!hagwenSeeDoor && !hagwenSeeLockedDoor) setAgentSpeed(hagwensVarSpeed);
        setWalkClipSpeed(hagwensAnimSpeed);
        droppingBeartrap = false;
    };
    if (hagwenHearPlayer && !seePlayer && !hagwenIsFollow) {
        headFor(names::PlayerNoiseMarker);
        hagwenHearObject = false;
    }
    if (hagwenHearObject && !seePlayer && !hagwenIsFollow) {
        headFor(names::LiveMarker);
        hagwenHearPlayer = false;
    }
}

// SEAM (capture issue): a player she saw get into a bed, coffin or the car becomes her target here.
void EnemyAIHagwen::hidingTargets() {}

void EnemyAIHagwen::HagwenDecisions() {
    if (knockedOut()) return;
    if (hagwenIsFollow) {
        if (distance < 4) facePlayer();
        else if (distance > 6) playerNearHagwen = false;
        return;
    }
    GameObject* t = live(target);
    const bool targetIsPlayer = t && t == live(player);
    if (distance > 6 && !targetIsPlayer && !HagwenGonnaSmack) playerNearHagwen = false;
}

void EnemyAIHagwen::facePlayer() {
    if (knockedOut()) return;
    if (GameObject* t = live(target)) turnToward(t->position(), world().time.deltaTime);
}

void EnemyAIHagwen::facing(float dt) {
    if (!playerNearHagwen || playerGetCaught || playerHiding) return;
    if (GameObject* view = live(playerPos)) turnToward(view->position(), dt);
}

// SEAM (capture issue): she faces the occupied hiding place at once.
void EnemyAIHagwen::facePlayerBed() {}

// SEAM (knock-out issue): the force ragdoll, her body hidden and the message.
void EnemyAIHagwen::hagwenHitByGun() {}

// ---------------------------------------------------------------- the sauna

void EnemyAIHagwen::saunaDoorTurns() {
    bastuTimeOff = true;
    if (GameObject* door = need(bastuDoor, "bastuDoor")) door->setTag(std::string(names::TagDoorLocked));
    if (auto* carve = bastuDoorCarv.get()) carve->carve = false;
    else engine::logErrorOnce(kWho, ": bastuDoorCarv is not set");
}

void EnemyAIHagwen::saunaCountdown(float dt) {
    if (!hagwenInBastu) return;
    if (bastuswitchOn && bastuBomNere) {
        bastuTimer -= dt;
        bastuDoorTimer -= dt;
        if (bastuTimer <= 0) {
            hagwenInBastu = false;
            bastuKilled = true;
            startSequence(hagwenHitByArrow(), "hagwenHitByArrow");
        }
        if (!bastuTimeOff && bastuDoorTimer <= 0) saunaDoorTurns();
    }
    if (!hagwenInBastu || bastuswitchOn) return;
    if (!bastuBomNere) {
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
    if (StartbastuSafeTimer) {
        bastuSafeTimer += dt;
        if (bastuSafeTimer >= 30) {
            StartbastuSafeTimer = false;
            if (GameObject* door = need(bastuDoor, "bastuDoor")) playOn(*door, names::ClipDoorOpen);
        }
    }
}

// ---------------------------------------------------------------- operations

void EnemyAIHagwen::newNav() {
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
        startSequence(cleaning(), "cleaning");
    }
    setWalkClipSpeed(kPatrolClip);
    if (GameObject* t = live(target)) headFor(t->position());
    setAgentSpeed(kPatrolSpeed);
    waypointWaitTime = 0;
    if (GameObject* p = patrolPoint(patrolIndex(number))) target.reset(p);
    else if (patrolIndex(number) != 0) engine::logErrorOnce(kWho, ": patrol point ", patrolIndex(number), " is missing");
}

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
    if (!other.gameObject().compareTag(names::TagPlayer) || knockedOut() || playerHiding) return;
    playerNearHagwen = true;
    HagwenGonnaSmack = true;
    target = player;
}

void EnemyAIHagwen::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(names::TagPlayer)) HagwenGonnaSmack = false;
}

engine::Sequence EnemyAIHagwen::cleaning() {
    co_await engine::wait(15);
    GameObject* gc = need(gameController, "gameController");
    auto* f = gc ? gc->getComponent<days::furnitureControlls>() : nullptr;
    if (!f) {
        if (gc) engine::logErrorOnce(kWho, ": gameController (", gc->path(), ") has no furnitureControlls");
        co_return;
    }
    startSequence(f->cleanUp(), "cleanUp");
}

engine::Sequence EnemyAIHagwen::dropBearTrap() {
    co_await engine::wait(10);
    if (hagwenIsFollow || hitByArrow || hitByGun || hagwenInBastu || bastuKilled) co_return;
    setAgentSpeed(0);
    droppingBeartrap = true;
    co_await engine::wait(1);
    if (bearTrap.empty()) {
        engine::logErrorOnce(kWho, ": bearTrap (the template) is not set");
    } else if (GameObject* at = need(bearTrapSP, "bearTrapSP")) {
        if (!world().instantiate(bearTrap, at->position(), at->rotation()))
            engine::logErrorOnce(kWho, ": could not create the bear trap \"", bearTrap, "\"");
    }
    co_await engine::wait(1);
    droppingBeartrap = false;
    setAgentSpeed(kPatrolSpeed);
    if (!agentStopped()) walkPose();
    else idlePose();
}

// SEAM (capture issue): the plain hand-over or the pull-out presentation.
engine::Sequence EnemyAIHagwen::Playercaught() { co_return; }

// SEAM (knock-out issue): 3 s of falling, then the ragdoll, her body hidden and the message.
engine::Sequence EnemyAIHagwen::hagwenHitByArrow() { co_return; }

} // namespace enemy
