// The day hub on "GameController": the day counter, the painting-piece flags and the scene
// references the day cycle switches on and off. Its public fields are a shared type: the new
// day, the end of day, the use targets, the painting frame, the cradle and the exit door read
// and write them.
//
// The start sequence (once per load of the scene) and the nine fade routines live here too; the
// new day is in days/newDay.cpp.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class ScreenTexture;
}

namespace days {

class startNewDay : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    using Tex = engine::Ref<engine::ScreenTexture>;

    /// Speed of the black-screen fade `Fade`, per second of t; scene value, > 0.
    float fadeBlackSpeed = 0;
    /// Speed of the day-text fades and `FadeJoy`; scene value until the code sets 1 or 3.
    float fadeTextSpeed = 0;
    /// The full-screen black texture and the object carrying it.
    Tex blackScreen;
    Obj blackScreenTexture;
    /// Blood overlays the wake-ups of days 4 and 6 switch on.
    Obj bloodscreen, bloodOnBed;
    /// The day texts 1..6 and their objects.
    Tex day1, day2, day3, day4, day5, day6;
    Obj day1Text, day2Text, day3Text, day4Text, day5Text, day6Text;
    /// The day-5 text that announces the last day, and its object.
    Tex day5LastDay;
    Obj day5LastDayText;
    /// Carries the clip player with "PlayerInBed", "PlayerInBed2", "PlayerInBed3".
    Obj animationHolder;
    /// The in-bed view shown during a wake-up.
    Obj playerInBed;
    /// The player rig (FPSControllerNEW) and its camera (Footsteps).
    Obj Player;
    Obj playerCam;
    /// Carries the camera whose far clip plane the start sets.
    Obj clipPlaneHolder;
    Obj playerHead; ///< nothing reads it
    /// The movement stick's parent ("JoystickParent"), its knob and ring (screen textures:
    /// alpha 0.5 is fully opaque).
    Obj joystick;
    Tex joystickTexture, joystickRingTexture;
    /// Crouch button ("CrouchButtonParent"), in-game option button, the bed hide buttons' parent
    /// ("AllBedButtons").
    Obj crouchButton, optionButton, allBedButtons;
    /// The crosshair.
    Obj mittPrick;
    /// The enemy (EnemyAIHagwen), her eye (EnemyEye) and her eye mesh.
    Obj Hagwen, HagwenEye, HagwenEyeColor;
    /// The current day, 1..7; 0 until the start sequence sets 1. Read by the exit door.
    float daysCounter = 0;
    /// Two room doors whose door-state tags the new day writes.
    Obj doorRoom1, doorRoom2;
    Obj doorklocka1, doorklocka2; ///< nothing reads them
    /// Carries playerDead.
    Obj gameController;
    /// Carries SoundEffectsPlayerInBed; carries the ambience fader backgroundSound.
    Obj soundHolder, soundHolder2;
    /// The game music, switched on at the start when music is on.
    Obj musicHolder;
    /// The climbing-out-of-bed sound, on during a wake-up.
    Obj kliverUrBedLjud;
    /// The hint switched on when day 2 begins.
    Obj haveToLeaveText;
    /// The creaking-floor set and its extreme-difficulty variant.
    Obj KnarrandeGolv, KnarrandeGolvExtreme;
    Obj adsPauseContinueButton, savedValue, scriptC; ///< nothing reads them
    /// The item-placement set drawn on the first game (1..5).
    float RandomNR = 0;
    /// The five item-placement sets, switched on together in this order.
    Obj OP1, OP1_2, OP1_5, OP1_6, OP1_7;
    Obj OP2, OP2_3, OP2_4;
    Obj OP3, OP3_2, OP3_3, OP3_4, OP3_5;
    Obj OP4, OP4_2, OP4_3, OP4_4, OP4_5;
    Obj OP5, OP5_2, OP5_3, OP5_4;
    /// The drawn place of the painting pieces (1..3).
    float RandomNRTavelbitar = 0;
    /// The painting frame, switched on on normal and easy only.
    Obj tavla;
    Obj tavelbitar; ///< nothing reads it
    /// Painting piece N is in the frame (set by the painting frame).
    bool tavelbit1 = false, tavelbit2 = false, tavelbit3 = false, tavelbit4 = false;
    /// All four pieces placed: the extra day is earned.
    bool allaTavelbitarOnPlace = false;
    /// Carries the timed message that announces the extra day.
    Obj playerGetExtraDay;
    /// The three alternative places of the painting pieces.
    Obj tavelBitPlace1, tavelBitPlace2, tavelBitPlace3;
    /// The teddy's template, created again by the new day's teddy reset, and where it goes.
    std::string Teddy;
    Obj TeddyPos;
    /// The teddy lies in the cradle and the ghost child has appeared: no more teddy resets.
    bool vorthaineAppeard = false;
    /// The parent of all day texts, on while a day text shows.
    Obj allTexts;

    static void reflect(engine::ClassBuilder<startNewDay>& c);

    /// Counts the day change as an interstitial request at once and returns the new-day
    /// sequence; the end of day and the under-bed end start it on their own component.
    engine::Sequence newDay();
    /// The painting check: the fourth piece in the frame earns the extra day, once a game.
    void update() override;
    /// Ad-state callbacks of the new day (nothing registers them): "failed", "hide" and
    /// "audio_finished" resume the game and its sound, "audio_starting" holds both.
    void HandleShowResult(const std::string& adState);
    void HandleAdStateChanged(const std::string& adState);

    // --- the game start and the fades ---------------------------------------------------
    /// Starts the start sequence: its first step (the game's fixed choices) runs at once.
    void start() override;
    /// The wake-up of the first day; ends by handing control over and waking the enemy.
    engine::Sequence gameStart();

    /// The fade routines: each fades its target's alpha from `startLevel` to `endLevel` while
    /// t grows by frame time x its speed field (read every frame); the level for t >= 1 is
    /// never written. `duration` has no effect. Start them on this component and await them.
    engine::Sequence FadeText1(float startLevel, float endLevel, float duration);
    engine::Sequence FadeText2(float startLevel, float endLevel, float duration);
    engine::Sequence FadeText3(float startLevel, float endLevel, float duration);
    engine::Sequence FadeText4(float startLevel, float endLevel, float duration);
    engine::Sequence FadeText5(float startLevel, float endLevel, float duration);
    engine::Sequence FadeText6(float startLevel, float endLevel, float duration);
    engine::Sequence FadeText5LD(float startLevel, float endLevel, float duration);
    /// `blackScreen` at `fadeBlackSpeed`.
    engine::Sequence Fade(float startLevel, float endLevel, float duration);
    /// `joystickTexture` at `fadeTextSpeed`.
    engine::Sequence FadeJoy(float startLevel, float endLevel, float duration);

    /// Skips the rest of the wake-up: the start's choices are made if they were not yet, and
    /// the scene is left as after the hand-over. For tests and the desktop's --skip-intro.
    void finishStart();
    /// The hand-over of the first day has happened (by the sequence or finishStart).
    bool startHandedOver() const { return handedOver_; }

private:
    // the new day (days/newDay.cpp)
    engine::Sequence dayChange();
    void onCreate() override;
    engine::Sequence wakeUp(int day, bool lastDayText);
    engine::Sequence teddyReset();
    void restore();
    void gameOver();
    /// One fade of a screen texture that is one of this component's fields.
    engine::Sequence fadeAlpha(const Tex* target, float from, float to, const float* speed);
    /// Steps 1 to 6 of the start: difficulty objects, sensitivity, item set, day, fog, texts.
    void makeStartChoices();
    void switchItemSet(int set);
    /// The start's switches from the end of the day-1 text on, without the waits.
    void endTextAndWake(bool playWakeUp);
    void showBedEnd();
    void handOver();

    engine::SequenceHandle startRun_;
    bool choicesMade_ = false;
    bool handedOver_ = false;
};

/// Plays the day-text sound on its own object's audio source.
class SoundEffectsPlayerInBed : public engine::Component {
public:
    engine::AudioClipRef startText;

    static void reflect(engine::ClassBuilder<SoundEffectsPlayerInBed>& c);
    /// Sets the source's clip to `startText` and plays it.
    void startTextSound();
};

} // namespace days
