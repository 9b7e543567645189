// The cage door and its two hinge pins.
//
// The door follows the door-state protocol with its own clips: "prisondoorClose" shuts it
// (1 s later it rests "prisondoorlocked" and the pins become use targets), "prisondoorOpen"
// opens it for good. Both pins pulled, the door falls out of its frame and is gone 15 s later.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine
namespace enemy {
class EnemyAIHagwen;
}

namespace house {

class camLampBlink;

/// On the cage door (clip player, sound source, mesh collider first, then its trigger volume).
class prisonDoorOpenClose : public engine::Component {
public:
    /// The door stands open; set again when the scene starts.
    bool DoorOpen = true;
    /// Set from the frame the door starts to close until the next frame; drives the
    /// collision rule.
    bool DoorMoving = false;
    /// Open and close sounds.
    engine::AudioClipRef doorOpen, doorClose;
    /// Scene data only; the use ray plays its own locked sound.
    engine::AudioClipRef doorLockedLjud;
    /// The rattle has been seen or the trap has just shut the door; the close timer clears it.
    bool doorLocked = false;
    /// Pin 1, pin 2 pulled. Written by the item ray.
    bool sprint1Bort = false;
    bool sprint2Bort = false;
    /// The two pins ("Sprint1", "Sprint2"), each with a sprintScript.
    engine::Ref<engine::GameObject> sprint1, sprint2;
    /// Both pins are out and the door is falling.
    bool doorFree = false;
    /// Sparkles over the pins ("Sparkle1", "Sparkle2"), shown 30 s after the door locked.
    engine::Ref<engine::GameObject> sparcle1, sparcle2;
    /// The bars: their own collider is enabled at the release, the extra colliders go off.
    engine::Ref<engine::GameObject> galler, gallerColliders;
    /// The enemy's zone at the cage door.
    engine::Ref<engine::GameObject> doorTrigger;
    /// The camera zone, switched off when the cage opens.
    engine::Ref<engine::GameObject> camSeeTrigger;
    /// The camera lamp.
    engine::Ref<camLampBlink> camSound;
    /// Scene data only.
    engine::Ref<engine::GameObject> bottomCollider;
    /// She has opened the door; she does it once per game.
    bool doorOpenAgain = false;
    /// The enemy.
    engine::Ref<enemy::EnemyAIHagwen> hagwen;

    static void reflect(engine::ClassBuilder<prisonDoorOpenClose>& c);
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence timerDoorclosed();
    engine::Sequence timerDooropen();
    engine::Sequence releaseDoor();
};

/// On each pin (clip player with "sprintAnim", kinematic body): once pulled it drops 1 s later
/// and is gone 5 s after that.
class sprintScript : public engine::Component {
public:
    /// The pull has been seen.
    bool sprintGone = false;
    /// This pin's sparkle.
    engine::Ref<engine::GameObject> sparcle1;

    static void reflect(engine::ClassBuilder<sprintScript>& c);
    void update() override;

private:
    engine::Sequence drop();
};

} // namespace house
