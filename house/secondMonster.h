// The dormant second monster, a maniac: its navigation brain `AIfollow` and its sound hooks.
// No game code refers to it; it acts only where scene data places it and wires its fields.
// It patrols "Nav1".."Nav19", chases when told it sees the player (`seePlayer`, written by
// `batsTrigger` or scene data), opens old doors and the wardrobe, and its attack only plays a
// clip: nothing in it can capture or hurt the player.
//
// What the monster's object carries: a NavMeshAgent, an AudioSource for its footsteps, and
// the objects its fields name (a clip player on `animationHolder` with "idle", "Walk",
// "attack" and "hurt").
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class NavMeshAgent;
} // namespace engine

namespace house {

class maniacBreath;
class maniacScream;

class AIfollow : public engine::Component {
  public:
    using ObjRef = engine::Ref<engine::GameObject>;
    static constexpr int kPatrolPoints = 19;

    // --- where it goes ---
    /// Current destination.
    ObjRef target;
    /// Patrol points, found by name "Nav1".."Nav19" when it starts.
    ObjRef nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8, nav9, nav10, nav11, nav12, nav13, nav14, nav15,
        nav16, nav17, nav18, nav19;
    /// "Player", found when it starts.
    ObjRef player;
    /// Its own agent, fetched when it starts.
    engine::Ref<engine::NavMeshAgent> navComponent;
    /// Its body's clip player ("idle", "Walk", "attack", "hurt").
    engine::Ref<engine::ClipPlayer> animationHolder;

    // --- the waypoint timer ---
    /// The timer runs; held while timerStop is set.
    bool timerOnOff = true, timerStop = false;
    /// Seconds; 15 when it starts.
    float timer = 0;
    bool waypointWaitTime = false, waypointStop = false;

    // --- seeing, chasing, attacking ---
    /// The monster sees the player: only batsTrigger or the scene data set it.
    bool seePlayer = false;
    bool attackingPlayer = false, FollowPlayer = false;
    /// The chase has ended (set when it starts).
    bool stopFollow = false;
    /// The player is in the wardrobe (written by the wardrobe components).
    bool playerHiding = false;
    bool startHittingPlayer = false, stopHittingPlayer = false, stopAndAttackPlayer = false;
    /// The sight ray hits the player.
    bool PlayerVisible = false, DoorClosedVisible = false;
    /// Wardrobe checks (ManiacOpenLocker is only written).
    bool ManiacSeeLocker = false, ManiacOpenLocker = false, seeLockerDoor = false;
    /// Seconds counted while StucktimerOnOff (set when it starts); reset by each wander.
    float Stucktimer = 0;
    bool StucktimerOnOff = false;
    /// Last random draw.
    float number = 0;
    /// Chase and attack distances, metres.
    float seeRange = 10, attackRange = 4;
    /// Turn rate factor while attacking.
    float RobotRotatespeed = 0.1f;
    /// To the player, to target (metres).
    float distance = 0, distanceWaypoint = 0;
    /// Seconds it keeps seeing the player without a sight hit.
    float playerVisibleTimer = 0;
    /// The visibility time has been cut once for hiding.
    bool reduseraTimerHiding = false;
    /// Origins of the sight ray and the door ray (their forward axes).
    ObjRef yellowRay1, yellowRay2;
    /// Length of the sight ray, metres.
    float yellowRayLenght = 0;
    /// Switched on while seePlayer.
    ObjRef maniacHandSmash;
    /// Plays "ManiacHeadAnim" when it starts.
    ObjRef monsterHeadAnim;
    engine::AudioClipRef maniacFootstepsWalk, maniacFootstepsFollow;
    /// The see-player sounds have been played.
    bool maniacSeePlayer = false;
    /// Carry maniacBreath and maniacScream.
    ObjRef breathSoundHolder, screamSoundHolder;
    bool maniacMoving = false, footstepPlaying = false;
    /// Seconds before it opens a door (a wardrobe door) it faces.
    float seeClosedDoorTimer = 3, seeClosedGarderobDoorTimer = 3;
    bool monsterHurt = false;
    /// The hand collider, off while hurt.
    ObjRef monsterHand;
    /// Seconds of hurt left.
    float timerCount2 = 2;
    bool monsterIsFreezed = false, disableMonster = false;

    // --- set in scene data; nothing reads them ---
    ObjRef myTransform, vorthaine, vorthaineBody;
    bool robotdead = false, monsterSearch = false, breakDoor = false, DoorOpenVisible = false,
         garderobVisible = false, vorthaineActive = false, huntingPlayer = false, HuntingtimerOn = false,
         soundEffectPlay = false, PlayerDead = false, seeSmashDoor = false;
    float Huntingtimer = 0, numberRoar = 0, damping = 0, damp = 5, stopFollowRange = 4, seeOpenDoorTimer = 5;
    ObjRef robotEyes, RedRay, monsterAnimHandDoor, roboteyeBack, followSoundHolder, roarSoundHolder,
        FootstepSoundHolder, BreathingSoundHolder, musicHolder, HuntmusicHolder, LockerButtons,
        soundeffectsHolder, gameController;

    static void reflect(engine::ClassBuilder<AIfollow>& c);
    void start() override;
    void update() override;

    // --- operations (scene data may bind them) ---
    void followPlayer();
    void randomNav();
    void newNav();
    void attackPlayer();
    void randomNavAfterAttack();
    void stopfollowPlayer();
    void stopAndAttack();
    void afterFollow();
    /// Do nothing.
    void letMomSwing();
    void playerStillHiding();

    /// Patrol point 1..19, or null.
    engine::GameObject* patrolPoint(int index) const;

  private:
    engine::Sequence attackSequence();
    engine::Sequence wanderSequence();
    engine::Sequence endChaseSequence();
    engine::Sequence stopAndAttackSequence();
    engine::Sequence afterFollowSequence();

    engine::NavMeshAgent* agent();
    engine::AudioSource* footsteps();
    engine::ClipPlayer* clips();
    bool agentStands();
    void crossFade(std::string_view clip);
    void setClipSpeed(std::string_view clip, float speed);
    void setSpeed(float speed);
    void stopFootsteps();
    void startFootsteps(const engine::AudioClipRef& clip);
    void patrolPose();
    void handCollider(bool on);
    maniacBreath* breathHooks();
    maniacScream* screamHooks();
    void headFor(engine::Vec3 point);
    void doorRay(float dt);
    void afterDoorOpened();
    void setTargetNav(int index);

    engine::Vec3 destination_{0};
    bool hasDestination_ = false;
};

/// The monster's breathing, on `breathSoundHolder`.
class maniacBreath : public engine::Component {
  public:
    engine::AudioClipRef breathSlow, breathFast, hurt, freezed;

    static void reflect(engine::ClassBuilder<maniacBreath>& c);
    void start() override;
    void maniacBreathSlow();
    void maniacBreathFast();
    void maniachurt();
    void maniafreezed();
    /// Does nothing.
    void stopAudio();

  private:
    void playClip(const engine::AudioClipRef& clip);
};

/// The monster's voice, on `screamSoundHolder`.
class maniacScream : public engine::Component {
  public:
    engine::AudioClipRef seePlayerSound, hitSword, scream;
    /// No effect.
    bool screamNow = false;

    static void reflect(engine::ClassBuilder<maniacScream>& c);
    void maniacSeePlayer();
    void swordHit();
    void ManiacScream();
};

} // namespace house
