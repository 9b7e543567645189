// The new day: the day counter, the day's text, the teddy reset, the wake-up, the controls and
// the enemy's per-day state, and the last-day rules. The sequence runs on the end-of-day
// component that started it; the fades and the game-over sequence it starts run here.
#include <string>

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/playerDead.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/EnemyEye.h"
#include "enemy/hooks.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "engine/screen/screen_elements.h"
#include "frontend/adPacing.h"
#include "frontend/rewardManager.h"
#include "house/backgroundSound.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"

namespace days {

namespace {
// These go into fadeTextSpeed, 3 before a text comes in and 1 before it goes out. The text fades
// get the same duration both ways, so the shared member has to be set before each one starts.
constexpr float kTextSpeed = 3;
constexpr float kOutSpeed = 1;
constexpr float kTeddyWait = 0.5f;
// teddyReset searches this name twice, for the copy to remove and for its replacement. A copy
// renamed to kTeddy is no longer found, so a later reset leaves it alone.
constexpr std::string_view kDroppedTeddy = "Teddy(Clone)";
constexpr std::string_view kTeddy = "Teddy";
} // namespace

// No coroutine itself: the request is counted at the call, before the returned sequence does
// anything.
engine::Sequence startNewDay::newDay() {
    // Every day change is an interstitial request, the one that ends the game too.
    frontend::iterstitial::countads += 1;
    return dayChange();
}

// Relies on a sequence running none of its body until it is started; otherwise dayChange would
// count a day here.
void startNewDay::onCreate() {
    // Their frames are made now and kept, so a day's change allocates none.
    engine::Sequence change = dayChange(), wake = wakeUp(0, false);
    // Her eye's own material too, so the restore recolours it without a copy mid-game.
    if (auto* eye = core::live(HagwenEyeColor))
        if (auto* r = eye->getComponent<engine::MeshRenderer>()) r->material();
}

engine::Sequence startNewDay::dayChange() {
    daysCounter += 1;
    const int day = int(daysCounter);
    // The counter is a float, so a fraction shows in the round trip: 2.5 gives day 2, which
    // differs from 2.5. A counter of 0 becomes 1 and is refused too. It keeps the raised value
    // after a refusal.
    if (float(day) != daysCounter || day < 2 || day > 7) {
        engine::logError("startNewDay.newDay: no day ", daysCounter);
        co_return;
    }
    if (day == 7) {
        gameOver();
        co_return;
    }
    core::show(*this, allTexts, true);
    // "ADSon" is read here but no value stops the change to day 3 (only 0 and 1 are ever stored).
    if (day == 3) (void)core::prefs::readInt(world(), core::prefs::ADSon);
    const bool allPieces = tavelbit1 && tavelbit2 && tavelbit3 && tavelbit4;
    if (day == 6 && !allPieces) {
        gameOver();
        co_return;
    }
    // Chooses between the two day-5 texts, here and in wakeUp, and ends nothing: the change to day
    // 6 looks at the four pieces alone. With DiffData 0, three pieces give the last-day text and
    // four the ordinary one.
    const bool lastDay = day == 5 && (core::prefs::readInt(world(), core::prefs::DiffData) == 2 || !allPieces);
    fadeTextSpeed = kTextSpeed;
    if (auto* sound = core::on<SoundEffectsPlayerInBed>(*this, soundHolder)) sound->startTextSound();
    // Only days 2 to 6 get this far, so default means 6. The fade is awaited, so wakeUp starts
    // with the text fully in.
    switch (day) {
    case 2: co_await startSequence(FadeText2(0, 1, 1), "startNewDay.FadeText2"); break;
    case 3: co_await startSequence(FadeText3(0, 1, 1), "startNewDay.FadeText3"); break;
    case 4: co_await startSequence(FadeText4(0, 1, 1), "startNewDay.FadeText4"); break;
    case 5:
        if (lastDay)
            co_await startSequence(FadeText5LD(0, 1, 1), "startNewDay.FadeText5LD");
        else
            co_await startSequence(FadeText5(0, 1, 1), "startNewDay.FadeText5");
        break;
    default: co_await startSequence(FadeText6(0, 1, 1), "startNewDay.FadeText6"); break;
    }
    co_await wakeUp(day, lastDay);
}

engine::Sequence startNewDay::wakeUp(int day, bool lastDayText) {
    co_await engine::wait(2);
    // The teddy is put back once per change: here, with the text still up, or on day 5 after the
    // text has been switched off.
    if (day != 5) co_await teddyReset();
    fadeTextSpeed = kOutSpeed;
    if (auto* bed = core::on<house::backgroundSound>(*this, soundHolder2)) bed->fadeUp = true;
    switch (day) {
    case 2: co_await startSequence(FadeText2(1, 0, 1), "startNewDay.FadeText2"); break;
    case 3: co_await startSequence(FadeText3(1, 0, 1), "startNewDay.FadeText3"); break;
    case 4: co_await startSequence(FadeText4(1, 0, 1), "startNewDay.FadeText4"); break;
    case 5:
        if (lastDayText) co_await startSequence(FadeText5LD(1, 0, 1), "startNewDay.FadeText5LD");
        else co_await startSequence(FadeText5(1, 0, 1), "startNewDay.FadeText5");
        break;
    default: co_await startSequence(FadeText6(1, 0, 1), "startNewDay.FadeText6"); break;
    }
    // Has to name the text the switch above faded out. Any day but 2, 3, 4 and 6 ends up with a
    // day-5 text, so a further day needs an entry in both places.
    const Obj* text = day == 2 ? &day2Text
                      : day == 3 ? &day3Text
                      : day == 4 ? &day4Text
                      : day == 6 ? &day6Text
                      : lastDayText ? &day5LastDayText
                                    : &day5Text;
    core::show(*this, *text, false);
    core::show(*this, allTexts, false);
    if (day == 2)
        if (auto* door = core::need(*this, doorRoom1)) door->setTag(std::string(core::tags::InnerdoorClosed));
    if (day == 3)
        if (auto* door = core::need(*this, doorRoom2)) door->setTag(std::string(core::tags::InnerdoorLocked));
    if (day == 5) co_await teddyReset();
    if (auto* clips = core::on<engine::ClipPlayer>(*this, animationHolder)) {
        clips->crossFade(day == 3 ? "PlayerInBed3" : day == 5 ? "PlayerInBed" : "PlayerInBed2");
        // EndDayUnderBed leaves this clip at speed -50. Putting it back to 1 on each day, not just
        // on day 5 where it plays, keeps the rewind out of the wake-up.
        clips->setSpeed("PlayerInBed", 1);
    }
    core::show(*this, kliverUrBedLjud, true);
    if (day == 4 || day == 6) {
        core::show(*this, bloodscreen, true);
        core::show(*this, bloodOnBed, true);
    }
    // 0.5 is the level EndDayUnderBed leaves the black screen at, so the fade begins without a
    // jump.
    co_await startSequence(Fade(0.5f, 0, 1), "startNewDay.Fade");
    core::show(*this, blackScreenTexture, false);
    co_await engine::wait(6);
    core::show(*this, playerInBed, false);
    core::show(*this, Player, true);
    if (day == 2 || day == 3) {
        auto* move = core::on<player::FPSControllerNEW>(*this, Player);
        auto* steps = core::on<player::Footsteps>(*this, playerCam);
        if (day == 2) core::show(*this, haveToLeaveText, true);
        for (bool* f : {move ? &move->day2 : nullptr, steps ? &steps->day2 : nullptr})
            if (f) *f = day == 2;
        // Days 4 to 6 touch neither flag, so day3 stays set as far as this sequence goes, while
        // day2 was cleared on day 3.
        if (day == 3)
            for (bool* f : {move ? &move->day3 : nullptr, steps ? &steps->day3 : nullptr})
                if (f) *f = true;
    }
    core::show(*this, joystick, true);
    co_await startSequence(FadeJoy(0, 0.5f, 1), "startNewDay.FadeJoy");
    // Has to come last: it switches the enemy back on, and before this the player has no rig or no
    // controls.
    restore();
}

engine::Sequence startNewDay::teddyReset() {
    if (vorthaineAppeard) co_return;
    engine::GameObject* dropped = world().find(kDroppedTeddy);
    if (!dropped) co_return;
    world().destroy(*dropped);
    engine::GameObject* at = core::need(*this, TeddyPos);
    if (at) world().instantiate(Teddy, at->position(), at->rotation());
    co_await engine::wait(kTeddyWait);
    // The old copy is gone by now: this is the fresh one.
    if (engine::GameObject* fresh = world().find(kDroppedTeddy)) fresh->setName(std::string(kTeddy));
}

// Has no wait, so her component goes on and her fields are reset in one step, before her next
// update.
void startNewDay::restore() {
    for (const Tex* t : {&joystickTexture, &joystickRingTexture})
        if (auto* tex = core::need(*this, *t)) tex->setAlpha(0.5f);
    core::show(*this, crouchButton, true);
    core::show(*this, optionButton, true);
    core::show(*this, allBedButtons, true);
    if (auto* ads = frontend::rewardManager::Instance) core::show(*ads, ads->VideoButton, true);
    else engine::logErrorOnce("startNewDay: no rewardManager instance for the video button");
    auto* her = core::on<enemy::EnemyAIHagwen>(*this, Hagwen);
    if (her) her->setEnabled(true);
    if (auto* eye = core::on<enemy::EnemyEye>(*this, HagwenEye)) eye->seeRange = 200;
    if (her) {
        her->timerBed = 0;
        her->playerNearHagwen = false;
        her->playerHaveTeddy = false;
    }
    if (auto* eyeColor = core::on<engine::MeshRenderer>(*this, HagwenEyeColor))
        eyeColor->material().color = engine::Color{0.588f, 0.588f, 0.588f, 1};
    core::show(*this, mittPrick, true);
    core::show(*this, kliverUrBedLjud, false);
    if (her) {
        her->playerHiding = false;
        her->hagwenInBastu = false;
        her->bastuTimer = 15;
        her->bastuDoorTimer = 20;
        her->bastuTimeOff = false;
    }
}

// The stored value flips before the ending starts. From 0, the first game over plays startEndScene
// and stores 1, the next plays startEndScene2 and stores 0; any value but 1 counts as 0.
void startNewDay::gameOver() {
    auto* dead = core::on<playerDead>(*this, gameController);
    // The two endings take turns over the installation's life.
    if (core::prefs::readInt(world(), core::prefs::DiffGOsceneData) == 1) {
        core::prefs::writeInt(world(), core::prefs::DiffGOsceneData, 0);
        if (dead) startSequence(dead->startEndScene2(), "playerDead.startEndScene2");
    } else {
        core::prefs::writeInt(world(), core::prefs::DiffGOsceneData, 1);
        if (dead) startSequence(dead->startEndScene(), "playerDead.startEndScene");
    }
}

// The latch goes up before the notice is looked up, so a missing holder is not tried again each
// frame. dayChange tests the four pieces itself, not the latch.
void startNewDay::update() {
    if (allaTavelbitarOnPlace || !(tavelbit1 && tavelbit2 && tavelbit3 && tavelbit4)) return;
    allaTavelbitarOnPlace = true;
    if (auto* notice = core::on<enemy::HagwenGoneText>(*this, playerGetExtraDay)) notice->textOnOff = true;
}

namespace {
// Resuming sets the time scale to 1 whatever it was before; an unknown state changes nothing. Both
// callbacks below come here, and a repeated state just sets the same values again.
void adState(engine::World& world, const std::string& state) {
    if (state == "failed" || state == "hide" || state == "audio_finished") {
        engine::AudioListener::setPaused(world, false);
        world.time.timeScale = 1;
    } else if (state == "audio_starting") {
        engine::AudioListener::setPaused(world, true);
        world.time.timeScale = 0;
    }
}
} // namespace

void startNewDay::HandleShowResult(const std::string& state) { adState(world(), state); }
void startNewDay::HandleAdStateChanged(const std::string& state) { adState(world(), state); }

} // namespace days
