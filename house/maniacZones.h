// The second monster's cluster around it: the zones that set it chasing or move it, the
// wardrobe it opens and the player hides in, the door-button ray, the two old doors it can pass
// (members of the door-reactor family, without sounds), and a few floor-tracking components
// nothing refers to. All dormant: they act only where scene data places them.
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace house {

class AIfollow;

/// The player walking in makes the monster see them and chase; the bats and the next trigger
/// come on, this trigger goes off.
class batsTrigger : public engine::Component {
  public:
    /// The monster (carries AIfollow).
    engine::Ref<engine::GameObject> NOS;
    engine::Ref<engine::GameObject> nextTrigger, bats;

    static void reflect(engine::ClassBuilder<batsTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The player walking in moves the monster to `teleportPoint` (off, moved, on), unless it sees
/// the player.
class TeleportMonster : public engine::Component {
  public:
    engine::Ref<engine::GameObject> monster, teleportPoint;

    static void reflect(engine::ClassBuilder<TeleportMonster>& c);
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    void teleport(const engine::Ref<engine::GameObject>& who);
};

/// The same, its monster field named `mom`.
class MomTeleport : public TeleportMonster {
  public:
    engine::Ref<engine::GameObject> mom;

    static void reflect(engine::ClassBuilder<MomTeleport>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The monster walking in (a collider tagged "Maniac") is moved to `teleportPointNOS`.
class teleportAwayTrigger : public engine::Component {
  public:
    engine::Ref<engine::GameObject> teleportPointNOS, NOS;

    static void reflect(engine::ClassBuilder<teleportAwayTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// Inside the wardrobe: the player walking in closes both doors on them and hides.
class triggerCloseGarderobdoor : public engine::Component {
  public:
    engine::Ref<engine::GameObject> doorV, doorH;
    bool playerInLocker = false;
    /// The on-screen open-door button, shown while hiding.
    engine::Ref<engine::GameObject> doorButton;
    /// The monster (carries AIfollow).
    engine::Ref<engine::GameObject> nos;
    /// The player rig (carries FPSControllerNEW).
    engine::Ref<engine::GameObject> player;
    engine::AudioClipRef gardeDoorsClose;

    static void reflect(engine::ClassBuilder<triggerCloseGarderobdoor>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// On wardrobe door V: once its open clip plays while it was closed, the other door opens too,
/// the doors are untagged, the player leaves the hiding state at full speed again.
class IfgarderobDoorOpens : public engine::Component {
  public:
    engine::Ref<engine::GameObject> gardeDoorH, doorButton, nos, doorV, doorH;
    bool doorsClosed = true;
    engine::Ref<engine::GameObject> player;
    engine::AudioClipRef gardeDoorsOpen;

    static void reflect(engine::ClassBuilder<IfgarderobDoorOpens>& c);
    void update() override;
};

/// The mirror image on door H, without the sound.
class IfHgarderobDoorOpens : public engine::Component {
  public:
    engine::Ref<engine::GameObject> gardeDoorV, doorButton, nos, doorV, doorH;
    bool doorsClosed = true;
    engine::Ref<engine::GameObject> player;

    static void reflect(engine::ClassBuilder<IfHgarderobDoorOpens>& c);
    void update() override;
};

/// A 4 m ray from `yellowRay1`: shows `hitDoorButton` while it hits a "dooropener".
class SeeDooropener : public engine::Component {
  public:
    engine::Ref<engine::GameObject> yellowRay1, hitDoorButton;

    static void reflect(engine::ClassBuilder<SeeDooropener>& c);
    void update() override;
};

/// Follows a locker door's own open and close clips.
class lockerdoorscript : public engine::Component {
  public:
    bool doorOpen = false;

    static void reflect(engine::ClassBuilder<lockerdoorscript>& c);
    void update() override;
};

/// No behaviour.
class ManiacArmSmash : public engine::Component {
  public:
    engine::AudioClipRef smashSound;
    static void reflect(engine::ClassBuilder<ManiacArmSmash>& c);
};

/// No behaviour.
class NPCMovement : public engine::Component {
  public:
    static void reflect(engine::ClassBuilder<NPCMovement>& c);
};

// ---------------------------------------------------------------- the old doors

/// Old door: follows its open and close clips like the room doors, without sounds; its
/// collider is off while it moves (2 s), its door stop's carving follows it, and while
/// `DoorBlocked` it is tagged "doorLockedNoKey".
class OldDoorReactor : public engine::Component {
  public:
    bool DoorOpen = false;
    /// Carries enableDisableCarve.
    engine::Ref<engine::GameObject> doorStop;
    bool DoorBlocked = false;

    static void reflect(engine::ClassBuilder<OldDoorReactor>& c);
    void update() override;

    struct Clips {
        std::string_view open, close, openTag, closedTag;
    };

  protected:
    explicit OldDoorReactor(const Clips& clips) : clips_(clips) {}

  private:
    void moving(bool opening);
    void setCollider(bool on);
    engine::Sequence timerDooropen();
    engine::Sequence timerDoorclosed();
    const Clips& clips_;
};

class OpenCloseOldDoor : public OldDoorReactor {
  public:
    OpenCloseOldDoor();
    static void reflect(engine::ClassBuilder<OpenCloseOldDoor>& c);
};

class OpenCloseLeftOldDoor : public OldDoorReactor {
  public:
    OpenCloseLeftOldDoor();
    static void reflect(engine::ClassBuilder<OpenCloseLeftOldDoor>& c);
};

// ---------------------------------------------------------------- floor tracking (unreferenced)

class checkMapFloor : public engine::Component {
  public:
    bool playerFloor1 = false, playerFloor2 = false, playerFloor3 = false;
    bool haveFirstLapp = false, havesecondLapp = false, havethirdLapp = false;
    static void reflect(engine::ClassBuilder<checkMapFloor>& c);
};

/// The player walking in marks floor N on the game controller's checkMapFloor.
class FloorTrigger : public engine::Component {
  public:
    engine::Ref<engine::GameObject> gameController;
    static void reflect(engine::ClassBuilder<FloorTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    explicit FloorTrigger(int floor) : floor_(floor) {}

  private:
    int floor_;
};

class floor1Trigger : public FloorTrigger {
  public:
    floor1Trigger() : FloorTrigger(1) {}
    static void reflect(engine::ClassBuilder<floor1Trigger>& c);
};
class floor2Trigger : public FloorTrigger {
  public:
    floor2Trigger() : FloorTrigger(2) {}
    static void reflect(engine::ClassBuilder<floor2Trigger>& c);
};
class floor3Trigger : public FloorTrigger {
  public:
    floor3Trigger() : FloorTrigger(3) {}
    static void reflect(engine::ClassBuilder<floor3Trigger>& c);
};

/// No behaviour.
class checkplayerPos : public engine::Component {
  public:
    engine::Ref<engine::GameObject> player;
    static void reflect(engine::ClassBuilder<checkplayerPos>& c);
};

} // namespace house
