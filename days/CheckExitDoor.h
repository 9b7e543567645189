// The exit door's locks and the escape, on "GameController". Five base locks shut the door in
// every game (two cables, two planks, the padlock); the code padlock, the battery lock and the
// lever lock join them by difficulty and the extra-locks option, placed from the first frame
// (on easy without the option only by the quick-escape rule). The lock flags and `counter` are
// written by the use targets of pickUp and never cleared during a game.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class ScreenTexture;
class UIImage;
template <class T> class ClassBuilder;
} // namespace engine

namespace days {

class CheckExitDoor : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    /// The full-screen black texture (alpha 0.5 is fully opaque) and its object.
    engine::Ref<engine::ScreenTexture> blackScreen;
    Obj blackScreenTexture;
    /// The enemy (EnemyAIHagwen), the rig (FPSControllerNEW).
    Obj Hagwen;
    Obj player;
    /// "Main Camera" and its look script; looked up by the escape itself.
    Obj playerStop;
    engine::Ref<engine::Component> playerStopscript;
    /// Controls the escape switches off.
    Obj swipe;
    Obj footstepScriptHolder; ///< carries Footsteps
    Obj joystick;
    Obj crouchButton;
    engine::Ref<engine::UIImage> removeBar; ///< the bear-trap release bar
    Obj trapButton, trapBar;
    Obj dooropener; ///< carries openDoors
    Obj seeHolder;  ///< carries pickUp
    Obj soundHolder; ///< carries soundEffects
    /// Speed of Fade, per second of t; scene value, > 0 (0 never ends).
    float fadeBlackSpeed = 0;
    // Lock flags, set by the use targets.
    bool lampa1ok = false;      ///< the first cable is cut
    bool lampa2ok = false;      ///< the second cable is cut
    bool planka1Bort = false;   ///< the first plank is off
    bool planka2Bort = false;   ///< the second plank is off
    bool hangLockBort = false;  ///< the padlock is open
    bool DpadlockBort = false;  ///< the code padlock is open
    bool batteryLockOk = false; ///< the battery lock is open
    bool extremeLockOk = false; ///< the lever lock is open
    /// The hint shown when the door cannot open yet.
    Obj CantopenDoorYetText;
    /// Carries startNewDay (the day counter).
    Obj gameController;
    /// Counted removals: each cable, each plank after the first, the padlock.
    float counter = 0;
    /// Seconds since the quick-escape rule fired, and whether that delay runs.
    float ELtimer = 0;
    bool startTimer = false;
    /// The code padlock, the battery lock and the lever lock on the door.
    Obj extraLock, extraLockHard, extraLockExtreme;
    /// The quick-escape rule has fired; the code padlock is on the door.
    bool extraLockOK = false;
    bool extraLockPlaced = false;
    /// The five places of the code note and of the battery (switched off in the scene).
    Obj padlockCodePL1, padlockCodePL2, padlockCodePL3, padlockCodePL4, padlockCodePL5;
    Obj battery1, battery2, battery3, battery4, battery5;
    /// The extra locks of that difficulty have been placed.
    bool easyDiff = false, normalDiff = false, hardDiff = false, extremeDiff = false;
    /// Carries HagwenGoneText: the notice that a lock was added.
    Obj ExtraLockOnDoorText;

    static void reflect(engine::ClassBuilder<CheckExitDoor>& c);
    void update() override;

    /// The exit-door sequence: a hint while a needed lock is on, else the escape to "EndScene".
    /// Run on pickUp each time the door is used with the exit key.
    engine::Sequence openExitdoor();
    /// Places the code padlock and its note at the place the stored "randomNR" picks.
    void ExtralockTimer();
    /// Places the battery lock and its battery likewise.
    void ExtralockTimerHard();
    /// The black-screen fade at fadeBlackSpeed; `duration` has no effect.
    engine::Sequence Fade(float startLevel, float endLevel, float duration);

    /// Whether every lock the stored difficulty and option ask for is off.
    bool allLocksOff() const;
};

} // namespace days
