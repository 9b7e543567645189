// The well: once the crank handle is fitted (the use ray's "brunn" target), looking at it and
// holding the on-screen crank button turns the crank and the winch and winds the rope until the
// rope's end reaches its stop; after that the well is done for good.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Collider;
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// Crank ray length (metres), the crank's turn per rendered frame (degrees) and the rope's speed
/// (metres per second): the crank's turning follows the frame rate, the rope does not.
inline constexpr float kCrankReach = 4.0f;
inline constexpr float kCrankDegreesPerFrame = 2.5f;
inline constexpr float kRopeSpeed = 0.5f;

class vevarBrunnLjud;

/// On the player rig.
class playerVevar : public engine::Component {
public:
    /// Layers of the crank ray: 256 when created, inverted once when it starts (all but 8).
    int layerMask = 256;
    /// The crank button is held (written by vevaBrunnsVev, cleared here and by the rope stop).
    bool playerHoldButton = false;
    /// The on-screen crank button, shown while the ray rests on the fitted crank.
    engine::Ref<engine::GameObject> brunnsVevButton;
    /// Origin and forward axis of the crank ray.
    engine::Ref<engine::GameObject> doorRay;
    /// No ray while set; nothing in the game's code sets it.
    bool playerTaken = false;
    /// Nothing uses it.
    bool playSound = false;
    /// The rope (wound along its own negative forward axis) and the winch (turned with the crank).
    engine::Ref<engine::GameObject> rope;
    engine::Ref<engine::GameObject> winch;
    /// The rope has reached its stop (written by stopRopeTrigger).
    bool noMoreVev = false;
    /// The crank handle is fitted (written by the use ray's "brunn" target).
    bool vevInPlace = false;
    /// The well's crank sound.
    engine::Ref<vevarBrunnLjud> brunnsLjud;

    static void reflect(engine::ClassBuilder<playerVevar>& c);
    void start() override;
    void update() override;

private:
    void release();
};

/// On the crank button's screen texture: a still touch on it holds the crank, a touch that ends on
/// it lets go. A touch that moves on it does neither.
class vevaBrunnsVev : public engine::Component {
public:
    engine::Ref<playerVevar> brunnsVevScriptHolder;
    engine::Ref<vevarBrunnLjud> brunnsLjud;

    static void reflect(engine::ClassBuilder<vevaBrunnsVev>& c);
    void update() override;
};

/// On the well's audio source: the crank sound plays while the crank turns.
class vevarBrunnLjud : public engine::Component {
public:
    /// The source on this object, fetched when it starts.
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef vevLjud;
    /// The crank is turning (written by playerVevar, the button and the rope stop).
    bool PlayerVevar = false;
    bool soundPlaying = false;

    static void reflect(engine::ClassBuilder<vevarBrunnLjud>& c);
    void start() override;
    void update() override;
    /// Starts / stops the crank sound. No caller in the game's code.
    void vevar();
    void vevarInte();

private:
    engine::AudioSource* source();
};

/// A trigger volume where the rope's end (tagged "stoprope") stops: the well is finished.
class stopRopeTrigger : public engine::Component {
public:
    engine::Ref<playerVevar> vevaHolder;
    /// The fitted crank handle (tagged "brunnsvev" while usable) and the crank button.
    engine::Ref<engine::GameObject> vev;
    engine::Ref<engine::GameObject> vevButton;
    engine::Ref<vevarBrunnLjud> brunnsLjud;

    static void reflect(engine::ClassBuilder<stopRopeTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace house
