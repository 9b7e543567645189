// Scares placed in the house: the ghost girl who fades in and out and vanishes, the trigger that
// removes her, her model's sound hooks, the mannequin that turns after the player, the bats,
// and the mother's face that flashes up. Each acts on its own object when it starts, when a
// collider enters its volume, or from animation events; nothing else reads what they write.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace house {

/// The ghost girl. When her object starts: in for 5 s, out for 4 s, in for 5 s, out for 3 s;
/// then her particles stop, and 4 s later she is gone (21 s after the start).
class vorthaineAppear : public engine::Component {
  public:
    /// The fade runs. Set when the object starts.
    bool VorthaineAppear = false;
    /// false: the alpha rises; true: it falls.
    bool fadeUpDown = false;
    /// The alpha moves by 0.01 x frame time x fadeSpeed a frame (not clamped).
    float fadeSpeed = 0;
    /// Her body and her hair: objects with a renderer whose material colour fades.
    engine::Ref<engine::GameObject> vorthaineTexture, vorthaineHairTexture;
    /// An object with a particle emitter, stopped 17 s after the start.
    engine::Ref<engine::GameObject> particleSys;

    static void reflect(engine::ClassBuilder<vorthaineAppear>& c);
    void start() override;
    void update() override;

  private:
    engine::Sequence appear();
    void fade(const engine::Ref<engine::GameObject>& holder, float delta);
};

/// A volume near the apparition: the player walking in switches her off, and the volume goes.
class deactivateVorthaine : public engine::Component {
  public:
    engine::Ref<engine::GameObject> vorthaine;

    static void reflect(engine::ClassBuilder<deactivateVorthaine>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// On the ghost model's sound source; its operations are called by animation events.
class soundEffects2 : public engine::Component {
  public:
    engine::AudioClipRef sword, pain, die;

    static void reflect(engine::ClassBuilder<soundEffects2>& c);
    void start() override;
    void swordSwing();
    void vorthainePain();
    void vorthaineDie();

  private:
    void playClip(const engine::AudioClipRef& clip);
};

/// The mannequin: each time the player walks into its volume it turns after them (yaw only)
/// for 5 s; its sound plays at the first entry only, and 35 s after that entry it is gone.
class manikinMove : public engine::Component {
  public:
    /// It turns after the player.
    bool startStopMoving = false;
    /// The look sound has been played.
    bool soundPlayed = false;
    /// "Player", found when it starts.
    engine::Ref<engine::GameObject> player;
    /// Turn rate: the slerp factor per second.
    int damping = 2;
    /// "SoundEffects" (the sound library), found when it starts.
    engine::Ref<engine::GameObject> soundHolder;
    /// "GameController", found when it starts; nothing reads it.
    engine::Ref<engine::GameObject> gameController;

    static void reflect(engine::ClassBuilder<manikinMove>& c);
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Sequence lookAfterEntry();
};

/// A volume that releases the bats when a collider tagged "floor" enters it; the volume's
/// holder goes.
class TriggerBats : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bats, triggerHolder;

    static void reflect(engine::ClassBuilder<TriggerBats>& c);
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    virtual std::string_view releasingTag() const;
};

/// The same for the player walking in (the house's floors carry no "floor" tag).
class resetFloorTrigger : public TriggerBats {
  public:
    static void reflect(engine::ClassBuilder<resetFloorTrigger>& c);

  protected:
    std::string_view releasingTag() const override;
};

/// Switches `bats` off 2 s after each time it was switched on.
class destroyBats : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bats;
    /// Seconds the bats still show.
    float timer = 0;

    static void reflect(engine::ClassBuilder<destroyBats>& c);
    void start() override;
    void update() override;
};

/// When its object starts: `head` is switched on 5 s later.
class startMomHead : public engine::Component {
  public:
    engine::Ref<engine::GameObject> head;

    static void reflect(engine::ClassBuilder<startMomHead>& c);
    void start() override;

  private:
    engine::Sequence showHead();
};

/// When its object starts: `head` is destroyed 1 s later.
class selfDestructMomFly : public engine::Component {
  public:
    engine::Ref<engine::GameObject> head;

    static void reflect(engine::ClassBuilder<selfDestructMomFly>& c);
    void start() override;

  private:
    engine::Sequence removeHead();
};

/// The mother's face: once `faceReady` is set (scene data), `momFaceScare` flashes up for 0.1 s,
/// once.
class MomHead : public engine::Component {
  public:
    engine::Ref<engine::GameObject> momFaceScare;
    bool faceReady = false;
    /// The face has flashed.
    bool faceNot = false;
    /// Nothing reads it.
    engine::Ref<engine::GameObject> ljudHolder;

    static void reflect(engine::ClassBuilder<MomHead>& c);
    void update() override;

  private:
    engine::Sequence flash();
};

} // namespace house
