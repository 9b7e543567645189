/*
 * Carries the first day from scene load to the moment the player gets control, and holds the fade
 * routines and the day-text sound. start() launches gameStart, which makes the start choices,
 * shows the day text, plays the wake-up and ends in handOver. finishStart reaches the same end
 * state without the waits, using the same helper steps. The flags choicesMade_ and handedOver_
 * keep the two routes from doing the choices or the hand-over twice.
 */
#include "days/startNewDay.h"

#include "core/checked.h"
#include "core/fade.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/screen/screen_elements.h"
#include "enemy/EnemyAIHagwen.h"
#include "frontend/rewardManager.h"
#include "frontend/saveSensitivityData.h"
#include "house/backgroundSound.h"

namespace days {

namespace {
// The far clip plane: short in the fog option's fog, so nothing pops out of it.
constexpr float kFarClipFog = 18;
constexpr float kFarClipClear = 35;
// Screen textures are fully opaque at alpha 0.5.
constexpr float kStickAlpha = 0.5f;
} // namespace

void startNewDay::reflect(engine::ClassBuilder<startNewDay>& c) {
    ENGINE_FIELDS(c, fadeBlackSpeed, fadeTextSpeed, blackScreen, blackScreenTexture, bloodscreen, bloodOnBed, day1, day2,
                  day3, day4, day5, day6, day1Text, day2Text, day3Text, day4Text, day5Text, day6Text, day5LastDay,
                  day5LastDayText, animationHolder, playerInBed, Player, playerCam, clipPlaneHolder, playerHead,
                  joystick, joystickTexture, joystickRingTexture, crouchButton, optionButton, allBedButtons, mittPrick,
                  Hagwen, HagwenEye, HagwenEyeColor, daysCounter, doorRoom1, doorRoom2, doorklocka1, doorklocka2,
                  gameController, soundHolder, soundHolder2, musicHolder, kliverUrBedLjud, haveToLeaveText,
                  KnarrandeGolv, KnarrandeGolvExtreme, adsPauseContinueButton, savedValue, scriptC, RandomNR, OP1,
                  OP1_2, OP1_5, OP1_6, OP1_7, OP2, OP2_3, OP2_4, OP3, OP3_2, OP3_3, OP3_4, OP3_5, OP4, OP4_2, OP4_3,
                  OP4_4, OP4_5, OP5, OP5_2, OP5_3, OP5_4, RandomNRTavelbitar, tavla, tavelbitar, tavelbit1, tavelbit2,
                  tavelbit3, tavelbit4, allaTavelbitarOnPlace, playerGetExtraDay, tavelBitPlace1, tavelBitPlace2,
                  tavelBitPlace3, Teddy, TeddyPos, vorthaineAppeard, allTexts);
    ENGINE_OPS(c, finishStart);
}


// ----------------------------------------------------------------------------- the start

void startNewDay::start() {
    if (handedOver_) return; // finished before the first frame
    // The handle is kept so that finishStart can stop the sequence midway.
    startRun_ = startSequence(gameStart(), "startNewDay.start");
}

// Called by both gameStart and finishStart. The guard matters because a second pass would draw
// again or move the stored item set on by one.
void startNewDay::makeStartChoices() {
    if (choicesMade_) return;
    choicesMade_ = true;
    engine::World& w = world();
    const int diff = core::prefs::readInt(w, core::prefs::DiffData);
    bool painting = false;
    // Difficulties 0 and 1 get the painting; 0 and 2 get the ordinary creaking floor, 1 gets none,
    // and 3 swaps it for the extreme one.
    switch (diff) {
    case 0: core::show(*this, KnarrandeGolv, true); painting = true; break;
    case 1: core::show(*this, KnarrandeGolv, false); painting = true; break;
    case 2: core::show(*this, KnarrandeGolv, true); break;
    case 3:
        core::show(*this, KnarrandeGolvExtreme, true);
        core::show(*this, KnarrandeGolv, false);
        break;
    default: break; // the reader never gives another value
    }
    if (painting) {
        core::show(*this, tavla, true);
        // The upper bound is excluded, so this gives 1, 2 or 3, and subtracting 1 below turns it
        // into an index from 0 to 2.
        RandomNRTavelbitar = float(w.random.rangeInt(1, 4));
        const Obj* places[] = {&tavelBitPlace1, &tavelBitPlace2, &tavelBitPlace3};
        core::show(*this, *places[int(RandomNRTavelbitar) - 1], true);
    }

    const int slide = core::prefs::readInt(w, core::prefs::SlideData);
    // A stored 0 stands for no chosen sensitivity and is replaced by the default.
    frontend::saveSensitivityData::setSliderValue(w, slide != 0 ? float(slide) : float(core::prefs::kDefaultSensitivity));

    // The sets rotate from game to game; the first game draws one. Out-of-range stored values
    // read as 0, so a broken store draws anew rather than leaving every set off for good.
    const int stored = core::prefs::readInt(w, core::prefs::RandomNR);
    if (stored == 0) {
        // Draws 1 to 5. The number is stored unchanged, and the next game reads it as its own set.
        RandomNR = float(w.random.rangeInt(1, 6));
        switchItemSet(int(RandomNR));
        core::prefs::writeInt(w, core::prefs::RandomNR, int(RandomNR));
    } else if (stored >= 1 && stored <= 5) {
        // The stored number is this game's set, and the following one is written back: 4 stores 5,
        // and 5 wraps to 1. It must never become 0, which would mean a new draw. RandomNR is not
        // updated on this path.
        switchItemSet(stored);
        core::prefs::writeInt(w, core::prefs::RandomNR, stored == 5 ? 1 : stored + 1);
    }

    // Only 0 is replaced, so a day already set is kept.
    if (daysCounter == 0) daysCounter = 1;
    const bool fog = core::prefs::readInt(w, core::prefs::FogOnExtreme) == 1 || core::prefs::readInt(w, core::prefs::FogOnOff) == 1;
    engine::renderSettings(w).fog = fog;
    core::show(*this, allTexts, true);
}

// Sets are numbered from 1, hence the subtraction at the lookup; a number outside 1 to 5 switches
// nothing on.
void startNewDay::switchItemSet(int set) {
    const std::vector<const Obj*> sets[] = {
        {&OP1, &OP1_2, &OP1_5, &OP1_6, &OP1_7},      {&OP2, &OP2_3, &OP2_4},
        {&OP3, &OP3_2, &OP3_3, &OP3_4, &OP3_5},      {&OP4, &OP4_2, &OP4_3, &OP4_4, &OP4_5},
        {&OP5, &OP5_2, &OP5_3, &OP5_4},
    };
    if (set < 1 || set > 5) return;
    for (const Obj* o : sets[set - 1]) core::show(*this, *o, true);
}

engine::Sequence startNewDay::gameStart() {
    makeStartChoices();
    co_await engine::wait(5);

    if (auto* snd = core::on<SoundEffectsPlayerInBed>(*this, soundHolder)) snd->startTextSound();
    co_await FadeText1(0, 1, 0);
    co_await engine::wait(2);

    // The text came in at the scene's speed; from here it leaves in one second. The same speed
    // later drives FadeJoy.
    fadeTextSpeed = 1;
    // Raised before the text fades out, so the ambience can rise along with it.
    if (auto* bed = core::on<house::backgroundSound>(*this, soundHolder2)) bed->fadeUp = true;
    co_await FadeText1(1, 0, 0);

    endTextAndWake(true);
    co_await Fade(0.5f, 0, 0);

    // The fade never writes its end level, so a faint black may remain; switching the object off
    // removes it.
    core::show(*this, blackScreenTexture, false);
    co_await engine::wait(6);

    // The stick's parent has to be on before FadeJoy, or the fade would not be seen.
    showBedEnd();
    co_await FadeJoy(0, kStickAlpha, 0);

    handOver();
}

// playWakeUp is false when the start is skipped: the climbing clip and its sound are then left
// out, while the texts and music are treated the same.
void startNewDay::endTextAndWake(bool playWakeUp) {
    core::show(*this, day1Text, false);
    core::show(*this, allTexts, false);
    if (playWakeUp) {
        if (auto* clips = core::on<engine::ClipPlayer>(*this, animationHolder)) clips->crossFade("PlayerInBed");
        core::show(*this, kliverUrBedLjud, true);
    }
    // For this setting 0 means music is on.
    if (core::prefs::readInt(world(), core::prefs::MusikOnOff) == 0) core::show(*this, musicHolder, true);
}

void startNewDay::showBedEnd() {
    core::show(*this, playerInBed, false);
    core::show(*this, Player, true);
    // Only the FogOnOff option shortens the view to 18; fog that comes from FogOnExtreme alone
    // leaves it at 35.
    if (auto* cam = core::on<engine::Camera>(*this, clipPlaneHolder))
        cam->farClipPlane = core::prefs::readInt(world(), core::prefs::FogOnOff) == 1 ? kFarClipFog : kFarClipClear;
    core::show(*this, joystick, true);
}

void startNewDay::handOver() {
    // FadeJoy touches only the knob and stops just short of its end level, so both knob and ring
    // are set to full strength here.
    for (const Tex* t : {&joystickTexture, &joystickRingTexture})
        if (auto* tex = core::need(*this, *t)) tex->setAlpha(kStickAlpha);
    core::show(*this, crouchButton, true);
    if (frontend::rewardManager::Instance) {
        if (auto* button = core::live(frontend::rewardManager::Instance->VideoButton)) button->setActive(true);
        else engine::logInfo("startNewDay: the rewarded-video button is missing; skipped");
    } else {
        engine::logInfo("startNewDay: no rewardManager instance in the scene; no video button to show");
    }
    core::show(*this, optionButton, true);
    // The enemy's brain is enabled only at the hand-over, once the player can move.
    if (auto* brain = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) brain->setEnabled(true);
    core::show(*this, mittPrick, true);
    core::show(*this, kliverUrBedLjud, false);
    // Set last; from now on both start() and finishStart return at once.
    handedOver_ = true;
}

// Works before the first frame, when there is no sequence to stop and no choices are made yet, and
// also partway through the wake-up.
void startNewDay::finishStart() {
    if (handedOver_) return;
    // Stopped before anything is changed, so gameStart cannot resume later and repeat its
    // switches.
    if (!startRun_.empty()) stopSequence(startRun_);
    makeStartChoices();
    fadeTextSpeed = 1;
    if (auto* bed = core::on<house::backgroundSound>(*this, soundHolder2)) bed->fadeUp = true;
    // The stopped sequence may have left the text half faded, so its alpha is cleared here, as is
    // that of the black screen below.
    if (auto* text = core::live(day1)) text->setAlpha(0);
    endTextAndWake(false);
    if (auto* black = core::live(blackScreen)) black->setAlpha(0);
    core::show(*this, blackScreenTexture, false);
    showBedEnd();
    handOver();
}

// ----------------------------------------------------------------------------- the fades

engine::Sequence startNewDay::fadeAlpha(const Tex* target, float from, float to, const float* speed) {
    // The texture is looked up at each write, so one that disappears midway costs only the writes
    // and the fade keeps its timing.
    auto write = [this, target](float a) {
        if (auto* tex = core::need(*this, *target)) tex->setAlpha(a);
    };
    float t = 0;
    // The start level is written before the first wait, so no frame shows the old alpha once the
    // fade has begun.
    write(engine::lerp(from, to, t));
    do co_await engine::nextFrame();
    while (core::fadeStep(t, from, to, *speed, world().time.deltaTime, write));
}

// These wrappers only choose the texture and the speed field and return the sequence from
// fadeAlpha; the unnamed third argument is ignored.
engine::Sequence startNewDay::FadeText1(float s, float e, float) { return fadeAlpha(&day1, s, e, &fadeTextSpeed); }
engine::Sequence startNewDay::FadeText2(float s, float e, float) { return fadeAlpha(&day2, s, e, &fadeTextSpeed); }
engine::Sequence startNewDay::FadeText3(float s, float e, float) { return fadeAlpha(&day3, s, e, &fadeTextSpeed); }
engine::Sequence startNewDay::FadeText4(float s, float e, float) { return fadeAlpha(&day4, s, e, &fadeTextSpeed); }
engine::Sequence startNewDay::FadeText5(float s, float e, float) { return fadeAlpha(&day5, s, e, &fadeTextSpeed); }
engine::Sequence startNewDay::FadeText6(float s, float e, float) { return fadeAlpha(&day6, s, e, &fadeTextSpeed); }
engine::Sequence startNewDay::FadeText5LD(float s, float e, float) {
    return fadeAlpha(&day5LastDay, s, e, &fadeTextSpeed);
}
// Has its own speed field, so changes to fadeTextSpeed do not affect the black screen.
engine::Sequence startNewDay::Fade(float s, float e, float) { return fadeAlpha(&blackScreen, s, e, &fadeBlackSpeed); }
engine::Sequence startNewDay::FadeJoy(float s, float e, float) {
    return fadeAlpha(&joystickTexture, s, e, &fadeTextSpeed);
}

// ----------------------------------------------------------------------------- the day-text sound

void SoundEffectsPlayerInBed::reflect(engine::ClassBuilder<SoundEffectsPlayerInBed>& c) {
    ENGINE_FIELDS(c, startText);
    ENGINE_OPS(c, startTextSound);
}

void SoundEffectsPlayerInBed::startTextSound() {
    auto* src = gameObject().getComponent<engine::AudioSource>();
    if (!src) {
        engine::logErrorOnce("SoundEffectsPlayerInBed on ", gameObject().path(), ": no audio source");
        return;
    }
    // The clip is assigned before each play, so the source cannot sound whatever clip it held
    // before.
    src->clip = startText;
    src->play();
}

} // namespace days
