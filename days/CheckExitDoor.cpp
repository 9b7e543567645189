/*
 * Places the extra locks on the exit door and runs the escape once the needed locks are off. Each
 * frame update reads the stored difficulty and extra-locks option and, once per difficulty, calls
 * the placement methods, which also show the code note or the battery at the place the stored set
 * picks. openExitdoor asks allLocksOff, which judges by the same two stored values and the lock
 * flags. A refusal shows a hint and ends; otherwise the player and the enemy are stopped, Fade
 * darkens the screen and the end scene loads.
 */
#include "days/CheckExitDoor.h"

#include "core/checked.h"
#include "core/fade.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/hooks.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"
#include "house/openDoors.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/pickUp.h"
#include "player/soundEffects.h"

namespace days {

namespace {
constexpr float kQuickEscapeDelay = 15.0f; // seconds from the third counted removal
constexpr float kEscapeHold = 5.0f;        // black screen before the ending loads
constexpr float kQuickEscapeBefore = 3.0f; // the rule fires only on days 1 and 2
} // namespace

void CheckExitDoor::reflect(engine::ClassBuilder<CheckExitDoor>& c) {
    ENGINE_FIELDS(c, blackScreen, blackScreenTexture, Hagwen, player, playerStop, playerStopscript, swipe,
                  footstepScriptHolder, joystick, crouchButton, removeBar, trapButton, trapBar, dooropener, seeHolder,
                  soundHolder, fadeBlackSpeed, lampa1ok, lampa2ok, planka1Bort, planka2Bort, hangLockBort,
                  DpadlockBort, batteryLockOk, extremeLockOk, CantopenDoorYetText, gameController, counter, ELtimer,
                  startTimer, extraLock, extraLockHard, extraLockExtreme, extraLockOK, extraLockPlaced,
                  padlockCodePL1, padlockCodePL2, padlockCodePL3, padlockCodePL4, padlockCodePL5, battery1, battery2,
                  battery3, battery4, battery5, easyDiff, normalDiff, hardDiff, extremeDiff, ExtraLockOnDoorText);
    ENGINE_OPS(c, ExtralockTimer, ExtralockTimerHard);
}

// The stored values are read every frame: the options may still change them before the locks
// of a difficulty are placed.
void CheckExitDoor::update() {
    engine::World& w = world();
    const int diff = core::prefs::readInt(w, core::prefs::DiffData); // 0..3: the door can always open
    const bool option = core::prefs::readInt(w, core::prefs::TwoLocksOnOff) == 1;
    // Each case has its own done flag and placing only adds locks: a difficulty changed later in
    // the game puts its own locks on top of those already on the door.
    switch (diff) {
    case 1:
        if (easyDiff) break;
        if (option) {
            // Tested before the quick-escape rule: turning the option on during the 15-second
            // delay places all three locks at once, and easyDiff then keeps the delay from being
            // counted further.
            ExtralockTimerHard();
            core::show(*this, extraLockExtreme, true);
            ExtralockTimer();
            easyDiff = true;
            break;
        }
        // With daysCounter at 2 the third counted removal starts the delay; at 3 the test 3 < 3
        // fails and no lock is added. extraLockOK ends the checking, so a delay begun on day 2
        // runs on into day 3.
        if (!extraLockOK && counter >= 3) {
            auto* hub = core::on<startNewDay>(*this, gameController);
            if (hub && hub->daysCounter < kQuickEscapeBefore) {
                extraLockOK = true;
                startTimer = true;
            }
        }
        // In a game that stayed on easy, extraLockPlaced is still false while this counts, so the
        // door opens with just the five base locks off.
        if (startTimer) {
            ELtimer += w.time.deltaTime;
            if (ELtimer >= kQuickEscapeDelay) {
                startTimer = false;
                if (auto* notice = core::on<enemy::HagwenGoneText>(*this, ExtraLockOnDoorText))
                    notice->textOnOff = true;
                ExtralockTimer();
                easyDiff = true;
            }
        }
        break;
    case 0:
        if (normalDiff) break;
        normalDiff = true;
        if (option) {
            ExtralockTimerHard();
            core::show(*this, extraLockExtreme, true);
        }
        ExtralockTimer();
        break;
    case 2:
        if (hardDiff) break;
        hardDiff = true;
        // Hard has the code padlock and the battery lock in any case; the option adds only the
        // lever lock. allLocksOff makes the same split, so the two must change together.
        if (option) core::show(*this, extraLockExtreme, true);
        ExtralockTimer();
        ExtralockTimerHard();
        break;
    case 3:
        if (extremeDiff) break;
        extremeDiff = true;
        // Extreme does not look at the option: all three locks go on.
        ExtralockTimer();
        ExtralockTimerHard();
        core::show(*this, extraLockExtreme, true);
        break;
    default: break;
    }
}

// The one place that sets extraLockPlaced. allLocksOff demands that flag on hard and extreme, so a
// case of update that left out this call would keep the door shut for good.
void CheckExitDoor::ExtralockTimer() {
    extraLockPlaced = true;
    core::show(*this, extraLock, true);
    // The list is shifted by one and wraps: set 1 shows padlockCodePL2, set 4 shows padlockCodePL5
    // and set 5 shows padlockCodePL1.
    const Obj* places[] = {&padlockCodePL2, &padlockCodePL3, &padlockCodePL4, &padlockCodePL5, &padlockCodePL1};
    const int set = core::prefs::readInt(world(), core::prefs::RandomNR);
    // Set 0, read before any set is stored, would index places[-1]; it shows no note.
    if (set >= 1 && set <= 5) core::show(*this, *places[set - 1], true);
}

void CheckExitDoor::ExtralockTimerHard() {
    core::show(*this, extraLockHard, true);
    // Same shift as for the code note, so set 3 pairs battery4 with padlockCodePL4.
    const Obj* places[] = {&battery2, &battery3, &battery4, &battery5, &battery1};
    const int set = core::prefs::readInt(world(), core::prefs::RandomNR);
    if (set >= 1 && set <= 5) core::show(*this, *places[set - 1], true);
}

bool CheckExitDoor::allLocksOff() const {
    if (!(lampa1ok && lampa2ok && planka1Bort && planka2Bort && hangLockBort)) return false;
    const int diff = core::prefs::readInt(world(), core::prefs::DiffData);
    const bool option = core::prefs::readInt(world(), core::prefs::TwoLocksOnOff) == 1;
    const bool all3 = extraLockPlaced && DpadlockBort && batteryLockOk && extremeLockOk;
    switch (diff) {
    case 2: return option ? all3 : extraLockPlaced && DpadlockBort && batteryLockOk;
    case 3: return all3;
    // On easy without the option, !extraLockPlaced passes until the quick-escape rule has put the
    // code padlock on; from then on DpadlockBort must be true. On normal, update places that
    // padlock at once, so the code is needed.
    default: return option ? all3 : !extraLockPlaced || DpadlockBort; // normal and easy
    }
}

// The callbacks hold a Ref instead of `this`, since the component can go away while the fade runs.
// The speed is then 1, as a fade at speed 0 would never end, and alpha writes are skipped.
engine::Sequence CheckExitDoor::Fade(float startLevel, float endLevel, float /*duration*/) {
    engine::Ref<CheckExitDoor> self(this);
    engine::World* w = &world();
    auto speed = [self] {
        CheckExitDoor* me = core::live(self);
        return me ? me->fadeBlackSpeed : 1.0f;
    };
    auto write = [self](float a) {
        CheckExitDoor* me = core::live(self);
        if (!me) return;
        if (auto* tex = core::need(*me, me->blackScreen)) tex->setAlpha(a);
    };
    if (fadeBlackSpeed <= 0) engine::logErrorOnce("CheckExitDoor on ", gameObject().path(), ": fadeBlackSpeed is not positive");
    co_await core::fade(startLevel, endLevel, speed, write, [w] { return w->time.deltaTime; });
}

// Members are used directly only before the first co_await; after each one the component is
// fetched again through self.
engine::Sequence CheckExitDoor::openExitdoor() {
    engine::Ref<CheckExitDoor> self(this);
    auto* hub = core::on<player::pickUp>(*this, seeHolder);
    if (!allLocksOff()) {
        core::show(*this, CantopenDoorYetText, true);
        if (hub) {
            // Setting the timer back to 0 on each refused use starts the hint's time over.
            hub->textTimerOnOff = true;
            hub->textTimer = 0;
        }
        co_return;
    }
    // The escape: nobody moves any more, the screen goes black with the door sound.
    engine::World& w = world();
    engine::GameObject* cam = w.find(core::objects::MainCamera);
    playerStop = cam;
    playerStopscript = cam ? cam->getComponent("CameraFollowExample") : nullptr;
    if (!cam) engine::logError("CheckExitDoor: no \"Main Camera\" to stop");
    // Nothing stopped or hidden from here on is restored by this sequence; it ends in a scene
    // load.
    if (auto* enemyBrain = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) enemyBrain->setEnabled(false);
    if (auto* steps = core::on<player::Footsteps>(*this, footstepScriptHolder)) steps->stopwalk();
    if (auto* fps = core::on<player::FPSControllerNEW>(*this, player)) {
        fps->forwardSpeed = 0;
        fps->backwardSpeed = 0;
        fps->sidestepSpeed = 0;
    }
    if (auto* lookScript = core::need(*this, playerStopscript)) lookScript->setEnabled(false);
    core::show(*this, swipe, false);
    core::show(*this, joystick, false);
    core::show(*this, crouchButton, false);
    core::show(*this, trapButton, false);
    if (auto* bar = core::need(*this, removeBar)) bar->setFillAmount(0);
    core::show(*this, trapBar, false);
    if (auto* doors = core::on<house::openDoors>(*this, dooropener)) doors->playerTaken = true;
    if (hub) hub->playerTaken = true;
    core::show(*this, blackScreenTexture, true);
    if (auto* fx = core::on<player::soundEffects>(*this, soundHolder)) fx->openExitDoor();

    co_await startSequence(Fade(0, 0.5f, 0), "Fade");
    CheckExitDoor* me = core::live(self);
    if (!me) co_return;
    // Pins the opaque value, so the hold is fully black whatever alpha the fade wrote last.
    if (auto* tex = core::need(*me, me->blackScreen)) tex->setAlpha(0.5f);
    co_await engine::wait(kEscapeHold);
    // If the component went away during the hold, the ending is not loaded.
    if (!core::live(self)) co_return;
    w.loadScene(core::scenes::End);
}

} // namespace days
