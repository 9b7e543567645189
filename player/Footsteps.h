// Footsteps and head bob, the falling wind, the one-shot landing zone, and three classes
// that do nothing in the game but are kept for the scene data that names them.
//
// The head-bob clips drive the steps: while the player walks, Footsteps plays the day's
// head-bob clip on `headBob`, and each step event of that clip calls step(), which plays a
// random floor or gravel footstep.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/screen/rect.h"

namespace engine {
class ClipPlayer;
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace player {

class soundEffects;

/// The head-bob clip of the day: day 2's set wins over day 3's.
std::string_view headBobClip(bool day2, bool day3);

/// On "Main Camera".
class Footsteps : public engine::Component {
public:
    /// Floor step clips, one is picked at random per step.
    std::vector<engine::AudioClipRef> footstepConcrete;
    /// Gravel step clips.
    std::vector<engine::AudioClipRef> footstepGrus;
    /// The player moves horizontally. Written every physics step by FPSControllerNEW.
    bool isWalking = true;
    /// The ground under the player is gravel. Written by FPSControllerNEW's ground ray.
    bool walkGrus = false;
    /// The clip player that holds "HeadBobAnimation", "HeadBobAnimation2",
    /// "HeadBobAnimation3" and "playerHurt".
    engine::Ref<engine::ClipPlayer> headBob;
    /// Head-bob set of the day. Written by the new day.
    bool day2 = false;
    bool day3 = false;

    static void reflect(engine::ClassBuilder<Footsteps>& c);

    /// One random step of the current ground on this object's audio source, if walking.
    /// Called by the head-bob clips' step events.
    void step();
    /// Plays the day's head-bob clip while walking, stops it otherwise; does nothing while
    /// "playerHurt" plays.
    void walk();
    /// Stops this object's audio source and the day's head-bob clip.
    void stopwalk();
};

/// Sits beside the head-bob clip player and hands the clips' step events to Footsteps
/// (events reach only the animated object's own components; Footsteps is on the camera).
class headBobStep : public engine::Component {
public:
    /// Footsteps on "Main Camera".
    engine::Ref<Footsteps> footstepScriptHolder;
    static void reflect(engine::ClassBuilder<headBobStep>& c);
    void step();
};

/// The falling wind, on its own object with an audio source.
class playerFallingSound : public engine::Component {
public:
    engine::AudioClipRef fallWindSound;
    /// The wind is wanted (set by playerFalling, cleared by playerFallingNot).
    bool soundPlaying = false;
    /// The wind fades up (2.2 per second) until full volume.
    bool fadingSound = false;

    static void reflect(engine::ClassBuilder<playerFallingSound>& c);

    /// Every airborne physics step while the fall timer is armed.
    void playerFalling();
    /// Every grounded physics step.
    void playerFallingNot();
    void update() override;
};

/// A trigger zone that plays the landing sound once when the player enters, then switches
/// its own object off until something switches it on again.
class playerLandBR : public engine::Component {
public:
    engine::Ref<soundEffects> soundHolder;
    static void reflect(engine::ClassBuilder<playerLandBR>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// An old timed-step player. With its defaults no step ever starts, and nothing calls walk().
class FootstepScript : public engine::Component {
public:
    std::vector<engine::AudioClipRef> footstepConcrete;
    bool step = true;
    bool startWalking = true;
    /// Seconds between steps.
    float audioStepLengthWalk = 0.45f;

    static void reflect(engine::ClassBuilder<FootstepScript>& c);
    void walk();
    void stopwalk();
    void update() override;

private:
    engine::Sequence stepOnce();
};

/// No fields and no behaviour.
class FlashlightButton : public engine::Component {};

/// Fields only; its start and per-frame work do nothing.
class HealthBarStretch : public engine::Component {
public:
    float scaledWidth = 0;
    float scaledHeight = 0;
    engine::Rect defaultRect;
    engine::Ref<engine::ScreenTexture> gui;
    static void reflect(engine::ClassBuilder<HealthBarStretch>& c);
};

} // namespace player
