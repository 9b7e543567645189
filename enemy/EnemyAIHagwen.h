// The enemy's brain, on "HagwenParent". There is no state variable: patrol, dwell,
// investigation, search, chase, capture and knock-out are combinations of the flags below,
// and every fixed step runs one fixed sequence of stages over them (see fixedUpdate).
//
// Its public flags are the enemy's whole input contract. Nothing calls her operations: the
// rest of the game writes these fields, switches the component or her object off and on, and
// moves her object.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "enemy/names.h"

namespace engine {
template <class T> class ClassBuilder;
class NavMeshAgent;
class NavMeshObstacle;
class ClipPlayer;
class Animator;
class MeshRenderer;
} // namespace engine
namespace house {
class fadeUpDownTeddyMusic;
}
namespace player {
class playerCrawl;
class soundEffects;
class soundEffectsBeds;
} // namespace player

namespace enemy {

class HagwenFootstep;
class HagwenGoneText;
class HagwenSounds;

using ObjRef = engine::Ref<engine::GameObject>;

/// Her sixteen patrol points, element 0 being "Nav1"; one field, read and written as an array of
/// object paths.
struct PatrolPoints : std::array<ObjRef, names::PatrolPoints> {};

class EnemyAIHagwen : public engine::Component {
public:
    // ------------------------------------------------------------------ scene references
    /// Her eye; distances to the player are measured from it.
    ObjRef hagwenEye;
    /// Her clip player ("idle", "Walk", "Look", "arrowHit", "lookBed", "Hit"); its object carries HagwenFootstep.
    engine::Ref<engine::ClipPlayer> animationHolder;
    /// The animator of her model, with the states "HumanoidIdle", "Walk", "Look", "Hit".
    engine::Ref<engine::Animator> playerModel;
    /// Origin and forward axis of the 3 m door ray.
    ObjRef doorRay;
    /// Origin of the 5 m ground ray.
    ObjRef checkGround;
    /// Her voice.
    engine::Ref<HagwenSounds> hagwenSounds;
    /// The game controller: furnitureControlls, playerCaughtUnderBed, playerInBeartrap, playerDead.
    ObjRef gameController;
    /// Template name of the bear trap she drops.
    std::string bearTrap;
    /// Pose at which a dropped bear trap is created (her feet).
    ObjRef bearTrapSP;
    /// The renderer whose material colour shows her eye colour.
    engine::Ref<engine::MeshRenderer> hagwenEyeColor;
    /// The chase music.
    engine::Ref<house::fadeUpDownTeddyMusic> teddyMusicHolder;
    /// Turn rate toward a target, radians per second. Scene data; nothing in the code sets it.
    float speed = 0;
    /// Capture distance, metres. Scene data first; the ground ray writes 4.5 on the stairs, 4 after them.
    float attackDistance = 4;

    // references the hiding checks and the capture use
    ObjRef bedtargetTemp1, bedtargetTemp2, bedtargetTemp3;
    ObjRef coffintargetTemp4, coffintargetTempBY, cartargetTemp;
    ObjRef bedCam1, bedCam2, bedCam3;
    engine::Ref<player::soundEffectsBeds> soundHolder1, soundHolder2, soundHolder3;
    ObjRef allBedButtons, optionButton;
    /// The crouch state; the crouch button's parent.
    engine::Ref<player::playerCrawl> playerHukaKnapp;
    ObjRef playerHukaKnappParent;
    /// The player rig's root object (`player` below is the transform found by name).
    ObjRef Player;
    ObjRef PlayerCoffinPos, PlayerCoffinBYPos, PlayerCarPos;
    ObjRef coffinHead1, coffinHead2, carHead;
    ObjRef coffinLock, coffinLockBY;
    engine::Ref<player::soundEffects> playerSounds;
    // references of the sauna
    /// The sauna door (a room door); her sauna countdown retags and opens it.
    ObjRef bastuDoor;
    /// The sauna door's navigation obstacle; its carving goes off when the door turns.
    engine::Ref<engine::NavMeshObstacle> bastuDoorCarv;
    // references of the knock-out
    /// Template names of the plain ragdoll and of the one pushed away from the player.
    std::string hagwenRagdoll, hagwenForceRagdoll;
    /// Her visible body, switched off by a knock-out.
    ObjRef hagwenDisaper;
    /// The knocked-out messages for normal, easy, hard and extreme.
    engine::Ref<HagwenGoneText> hagwenGoneText1, hagwenGoneText2, hagwenGoneText3, hagwenGoneText4;

    // ------------------------------------------------------------------ found at start-up
    /// Her navigation agent (on her own object).
    engine::Ref<engine::NavMeshAgent> navComponent;
    /// "Player" and "Main Camera" (the player's view).
    ObjRef player, playerPos;
    /// The patrol points "Nav1".."Nav16" (element 0 is patrol point 1).
    PatrolPoints nav;
    /// Where she walks to.
    ObjRef target;
    /// The last random draw that chose a patrol point, 1..32 (two draws per point).
    float number = 0;
    /// The objects the last clean-up of noise objects removed.
    std::vector<ObjRef> NPoints;

    // ------------------------------------------------------------------ difficulty, set at start-up
    /// Agent speed while she chases or runs to a noise, m/s.
    float hagwensVarSpeed = 4.3f;
    /// Playback speed of the "Walk" clip at chase pace.
    float hagwensAnimSpeed = 2.0f;

    // ------------------------------------------------------------------ input contract
    /// She sees the player. Her eye and the sight trigger set it; the crawl zones and the window climb clear it.
    bool seePlayer = false;
    /// The player is in a hiding zone (wardrobe, holes, crawl zones, the cage, the sauna room).
    bool playerHiding = false;
    /// The player is in a crawl space or hole: cannot be seen or captured.
    bool playerInHole = false;
    /// The player lies under a bed, and which (bed buttons).
    bool playerHidingUnderBed = false, hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false;
    /// The player lies in the house coffin, the backyard coffin, the car (coffin and car buttons).
    bool playerHidingInCoffin = false, hidingInCoffin4 = false;
    bool playerHidingInCoffinBackyard = false, hidingInCoffinBY = false;
    bool playerHidingInCar = false, hidingInCar = false;
    /// The player is inside her trigger volume. Set by her trigger; cleared by the hide buttons, the new day and her distance rules.
    bool playerNearHagwen = false;
    /// She heard a noise and goes to the noise marker. Set by every noise source.
    bool hagwenHearObject = false;
    /// A search is under way; she stands while HagwenSearching. Noise sources clear both.
    bool startTimerSearch = false, HagwenSearching = false;
    /// Search clock, seconds; the search ends at 8. Noise sources write 0, the cage zone 4.
    float timerSearch = 0;
    /// She chases the player. Only she writes it.
    bool hagwenIsFollow = false;
    /// The player carries the teddy; she hunts the player while it is set. Written by pickUp.
    bool playerHaveTeddy = false;
    /// Knocked out by an arrow, by the shotgun (set by the weapons, cleared by the respawn).
    bool hitByArrow = false, hitByGun = false;
    /// Killed by the sauna heat; the knock-out ragdoll exists.
    bool bastuKilled = false, ragdollSpawn = false;
    // sauna state
    /// She is in the sauna (the sauna zone writes it).
    bool hagwenInBastu = false;
    /// The heat is on; the bar is down (the sauna trap writes both).
    bool bastuswitchOn = false, bastuBomNere = false;
    /// The barred door has turned into a locked door.
    bool bastuTimeOff = false;
    /// Heat she still survives, seconds (15 from the zone and the respawn, 20 after a switch-off).
    float bastuTimer = 15;
    /// Time until the barred door turns into a locked one, seconds.
    float bastuDoorTimer = 20;
    /// The 30 s count until the turned door opens by itself runs; its clock in seconds.
    bool StartbastuSafeTimer = false;
    float bastuSafeTimer = 0;
    /// The player is locked in the cage; she has found the cage door shut.
    bool playerInPrison = false, prisondoorClosed = false;
    /// The player is caught or dead for this day (her attack test, the fall death).
    bool playerGetCaught = false;
    /// The player died from a fall (the movement controller's deadly landing).
    bool playerFallDeath = false;
    /// Capture under way; chase latched. Cleared by the end of day.
    bool attackingPlayer = false, huntPlayer = false;
    /// She looks under a bed; hiding-check clock in seconds.
    bool hagwenLookUnderBed = false;
    float timerBed = 0;
    /// Selects the capture presentation; scene data only.
    bool playerCaughtLastTime = false;

    // ------------------------------------------------------------------ internal state (public for tests and debugging)
    /// Time without a chase, seconds; at 60 she drops what she heard and picks a new patrol point.
    float safeTimer = 0;
    /// Dwell clock at a reached target, seconds (10).
    float timer = 0;
    /// Time without sight while chasing, seconds (5).
    float timerSee = 0;
    /// The lost-sight clock runs.
    bool seePlayerTimer = false;
    /// She is on her way to `target`; she has arrived and dwells.
    bool waypointStart = true, waypointStop = false;
    /// Her distance to `target`, metres (written each step).
    float distanceWaypoint = 0;
    /// Distance from her eye to the player's view, metres (written each step).
    float distance = 0;
    /// Pose latches of the motion stage. Nothing sets startWalk; nothing reads HagwenMoving.
    bool stopWalk = false, startWalk = false, HagwenMoving = false;
    /// Blocks the look pose while set; nothing sets it.
    bool HagwenSearch = false;
    /// The player-noise hearing flag; nothing in the game sets it (scene data may).
    bool hagwenHearPlayer = false;
    /// The player is inside her trigger volume right now.
    bool HagwenGonnaSmack = false;
    /// She is laying a bear trap.
    bool droppingBeartrap = false;
    /// Teddy eye colour clock, seconds (7).
    bool hagwenEyeColorTimerOn = false;
    float hagwenEyeColorTimer = 0;
    /// Door clock, seconds, shared by every door.
    float seeClosedDoorTimer = 0;
    /// The door ray sees a closed door (or the wardrobe); a locked one.
    bool hagwenSeeDoor = false, hagwenSeeLockedDoor = false;
    /// She gave up on a locked room door; locked doors are ignored until the ray sees "Untagged" or nothing.
    bool stopSeeLockedDoor = false;
    /// She stands on the stairs.
    bool seeStairs = false;
    /// One bed capture sound per find.
    bool soundPlaying = false;

    // fields nothing uses (kept for scene data written against the full block)
    ObjRef myTransform, bastuBom, playerHand, batBlood;
    bool startAttack = false, turnFacePlayer = false;
    std::string checkInstansName;
    /// Written but never read.
    float offScreenDot = 0.8f;
    bool timerOnOff = true;
    float waypointWaitTime = 0;

    // ------------------------------------------------------------------ operations
    /// Knocked out: an arrow, the shotgun or the sauna heat.
    bool knockedOut() const { return hitByArrow || hitByGun || bastuKilled; }
    /// Moves `target` to the patrol point that `number` draws.
    void newNav();
    /// Switches to the chase.
    void followPlayer();
    /// The distance rules.
    void HagwenDecisions();
    /// Turns toward `target` at `speed` radians per second.
    void facePlayer();
    /// Faces the occupied hiding place at once.
    void facePlayerBed();
    /// Back to her patrol pace (the respawn, when she does not hunt the teddy).
    void resumePatrol();
    /// The shotgun knock-out: the force ragdoll, her body hidden, the message.
    void hagwenHitByGun();

    /// Waits 15 s, then runs the furniture restore on her own component.
    engine::Sequence cleaning();
    /// 10 s after a search: stops, lays a bear trap at her feet, walks on.
    engine::Sequence dropBearTrap();
    /// The capture: the plain hand-over, or (with playerCaughtLastTime) the pull-out presentation.
    engine::Sequence Playercaught();
    /// The arrow (and sauna) knock-out: 3 s of falling, then the plain ragdoll, her body hidden, the message.
    engine::Sequence hagwenHitByArrow();

    /// Patrol index 1..16 for a draw 1..32 (fractions raised), 0 for any other value.
    static int patrolIndex(float draw);
    /// A new draw of `number`, 1..32.
    void drawNumber();

    static void reflect(engine::ClassBuilder<EnemyAIHagwen>& c);
    void start() override;
    void fixedUpdate() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // the stages of one fixed step, in order
    void teddyEyes(float dt);         // 1
    void measures();                  // 2
    void lostTarget();                // 4
    void safeGuard(float dt);         // 5
    void knockOutStart();             // 6
    /// The ragdoll in her place, her body off and the difficulty's message; nothing over the game over.
    void fallDown(const std::string& ragdoll);
    void motionPoses();               // 7
    void destinationAndArrival();     // 8
    void dwell(float dt);             // 9
    void chaseAndLostSight(float dt); // 10
    void search(float dt);            // 11
    void doorRayStage(float dt);      // 12
    void groundRayStage();            // 13
    void attackTest();                // 14
    void hidingChecks();              // 15a
    void hearing();                   // 15b
    void hidingTargets();             // 15c
    void bedFind();
    void handOver();
    void hitMove();
    void facing(float dt);            // 16
    void saunaCountdown(float dt);    // 17

    // door helpers
    /// Agent speed 0 in front of `door`, until she opens it, gives up, or it leaves her ray.
    void stopAt(engine::GameObject& door);
    void resume();
    void standClip();
    void giveUp(bool setStopSeeLocked);
    void playOn(engine::GameObject& door, std::string_view clip);
    void saunaDoorTurns();

    // poses and paces
    void walkPose();
    void idlePose();
    void lookPose();
    void crossFadeClip(std::string_view clip);
    void setWalkClipSpeed(float s);
    void setAgentSpeed(float s);
    bool agentStopped();
    /// The agent's destination, planned again only when the point moved or the path was lost.
    void headFor(engine::Vec3 point);
    void turnToward(engine::Vec3 point, float dt);
    engine::NavMeshAgent* agent();
    engine::ClipPlayer* clips();
    engine::Animator* animator();
    engine::GameObject* patrolPoint(int index) const;
    /// Height of the first surface below `o` (its own height with none), cast once per place.
    float floorUnder(engine::GameObject& o);
    void laugh();

    /// The footsteps beside her clip player, found at start-up (the ground ray picks their set).
    engine::Ref<HagwenFootstep> footsteps_;
    /// A stay of the player in her volume came since her last step.
    bool playerStayed_ = false;
    /// The door she stands still for (set, though it may since have been destroyed).
    ObjRef heldBy_;
    /// floorUnder's last answer, for this object at this place.
    ObjRef floorOf_;
    engine::Vec3 floorAt_{0};
    float floorY_ = 0;
    engine::Vec3 destination_{0};
    bool hasDestination_ = false;
};

} // namespace enemy
