/*
 * Closes a day that ended under a bed and puts the scene back for the next one. EndDayUnderBed
 * waits, fades to black, switches the player's rig on for a moment so that he drops what he holds,
 * and then does the whole reset without another wait. The bed helpers run twice, before and after
 * that moment, and touch just what is still active. At the end it starts the furniture restore and
 * startNewDay's newDay side by side, without waiting for either.
 */
#include "days/playerCaughtUnderBed.h"

#include <array>

#include "core/checked.h"
#include "days/restore.h"
#include "core/fade.h"
#include "core/names.h"
#include "days/endDay.h"
#include "days/furnitureControlls.h"
#include "days/resetDay.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "house/backgroundSound.h"
#include "house/fadeUpDownTeddyMusic.h"
#include "house/openDoors.h"
#include "player/CameraFollowExample.h"
#include "player/hideButtons.h"
#include "player/pickUp.h"

namespace days {

namespace {
constexpr float kFirstWait = 1.7f;
constexpr float kDarkWait = 3;
constexpr float kDropWait = 0.1f; // the rig is on this long, so the held item is dropped
// Negative, so the bed clip runs backwards: at 50 times its speed a 5 second clip is back at its
// start in 0.1 seconds.
constexpr float kRewind = -50;

} // namespace

void playerCaughtUnderBed::reflect(engine::ClassBuilder<playerCaughtUnderBed>& c) {
    ENGINE_FIELDS(c, blackScreen, blackScreenTexture, fadeBlackSpeed2, daysCountHolder, playerBedAnim, playerInBedCam,
                  Hagwen, Player, PlayerStartPos, HagwenStartPos, playerCam, playerHead, joystick, joystickTexture,
                  joystickRingTexture, crouchButton, optionButton, mittPrick, furnitureHolder, bloodScreen,
                  bloodScreenTexture, beartraps, allBedButtons, bedCam1Holder, bedCam2Holder, bedCam3Holder, bedCam1,
                  bedCam2, bedCam3, bedButton1, bedButton2, bedButton3, playerStop, DoorHolder, PickUpHolder,
                  dropButtonHolder, shootButtonHolder, dropButton, soundHolder2, teddyMusicHolder, bastuSteamHolder);
    ENGINE_OPS(c, beartrapDestroy);
}

// The callables capture this, so this component has to outlive the fade, although she hosts the
// sequence that awaits it.
engine::Sequence playerCaughtUnderBed::Fade2(float startLevel, float endLevel, float /*duration*/) {
    return core::fade(
        startLevel, endLevel, [this] { return fadeBlackSpeed2; },
        [this](float a) { if (auto* t = core::live(blackScreen)) t->setAlpha(a); }, [this] { return world().time.deltaTime; });
}

void playerCaughtUnderBed::beartrapDestroy() { destroySprungTraps(world(), beartraps); }

void playerCaughtUnderBed::resetBedCameras() {
    struct Bed {
        const Obj& holder;
        const Obj& cam;
        float yaw;
    };
    // The number is the heading each bed camera returns to, in degrees; 270 is the same heading as
    // -90.
    const std::array<Bed, 3> beds{{{bedCam1Holder, bedCam1, -90}, {bedCam2Holder, bedCam2, 90},
                                   {bedCam3Holder, bedCam3, 270}}};
    for (const Bed& b : beds) {
        engine::GameObject* holder = core::live(b.holder);
        // Only the bed he lay under has an active holder. If the holder is still off at the second
        // call in EndDayUnderBed, that call does nothing.
        if (!holder || !holder->activeInHierarchy()) continue;
        // Stops the camera from following her and gives the view back to its look script while the
        // holder is still on; once it is off, the check above skips the bed.
        if (auto* eyes = core::on<player::BedEyes>(*this, b.cam)) {
            eyes->lookAtHagwen = false;
            if (auto* look = core::live(eyes->playerStopscript)) look->setEnabled(true);
        }
        if (engine::GameObject* cam = core::live(b.cam)) cam->setLocalEulerAngles({0, b.yaw, 0});
        holder->setActive(false);
    }
}

void playerCaughtUnderBed::resetBedButtons() {
    for (const Obj* ref : {&bedButton1, &bedButton2, &bedButton3}) {
        engine::GameObject* b = core::live(*ref);
        // activeInHierarchy counts the parents too, so allBedButtons has to be shown before this
        // method is called, as EndDayUnderBed does both times; otherwise a button would be skipped
        // and keep its PlayerHiding.
        if (!b || !b->activeInHierarchy()) continue;
        if (auto* button = core::on<player::BedHideButton>(*this, *ref)) button->PlayerHiding = false;
        b->setActive(false);
    }
}

// With fadeBlackSpeed2 at 0.5 the fade takes 2 seconds, and the reset begins 1.7 + 2 + 3 + 0.1 =
// 6.8 seconds after the start.
engine::Sequence playerCaughtUnderBed::EndDayUnderBed() {
    co_await engine::wait(kFirstWait);

    if (auto* music = core::on<house::fadeUpDownTeddyMusic>(*this, teddyMusicHolder)) music->playerCaught = true;
    core::show(*this, blackScreenTexture, true);
    co_await Fade2(0, 1, 1);

    setAlpha(*this, blackScreen, 0.5f);
    if (auto* bed = core::on<house::backgroundSound>(*this, soundHolder2)) bed->fadeDown = true;
    co_await engine::wait(kDarkWait);

    // 4. out from under the bed for a moment, so the held item drops
    core::show(*this, allBedButtons, true);
    resetBedCameras();
    resetBedButtons();
    core::show(*this, Player, true);
    auto* doors = core::on<house::openDoors>(*this, DoorHolder);
    auto* hub = core::on<player::pickUp>(*this, PickUpHolder);
    if (doors) doors->playerTaken = true;
    if (hub) hub->playerTaken = true;
    engine::GameObject* mainCam = world().find(core::objects::MainCamera);
    playerStop = mainCam;
    auto* look = mainCam ? mainCam->getComponent<player::CameraFollowExample>() : nullptr;
    playerStopscript = look;
    // The script keeps its own angle, so it is zeroed together with the camera's rotation below;
    // one alone could leave the two out of step.
    if (look) look->rotationx = 0;
    else engine::logErrorOnce("playerCaughtUnderBed: no \"Main Camera\" with its look script");
    if (auto* cam = core::need(*this, playerCam)) cam->setLocalEulerAngles({0, 0, 0});
    // Raised only now that the rig is active; the wait gives pickUp time to act on it before
    // playerTaken is lowered.
    if (hub) hub->dropObject = true;
    co_await engine::wait(kDropWait);

    // 5. the reset
    if (doors) doors->playerTaken = false;
    if (hub) hub->playerTaken = false;
    core::show(*this, Player, false);
    core::show(*this, dropButtonHolder, true);
    core::show(*this, shootButtonHolder, true);
    core::show(*this, dropButton, false);
    core::show(*this, playerInBedCam, true);
    placeAt(*this, Player, PlayerStartPos);
    // She hosts this sequence: switching her off ends it at its next wait, and there is none.
    sendHome(*this, Hagwen, HagwenStartPos);
    setAlpha(*this, joystickTexture, 0.5f);
    setAlpha(*this, joystickRingTexture, 0.5f);
    core::show(*this, joystick, false);
    core::show(*this, crouchButton, false);
    core::show(*this, optionButton, false);
    core::show(*this, bloodScreen, true);
    setAlpha(*this, bloodScreenTexture, 0.5f);
    core::show(*this, bloodScreen, false);
    core::show(*this, allBedButtons, true);
    core::show(*this, bastuSteamHolder, false);
    resetBedCameras();
    resetBedButtons();
    if (auto* her = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) {
        her->playerGetCaught = false;
        her->attackingPlayer = false;
        her->huntPlayer = false;
        // Her component stays off until startNewDay's restore switches it on again, once the
        // player has his controls.
        her->setEnabled(false);
        her->hagwenLookUnderBed = false;
        her->hidingUnderBed1 = false;
        her->hidingUnderBed2 = false;
        her->hidingUnderBed3 = false;
        her->playerHidingUnderBed = false;
        her->playerInHole = false;
    }
    core::show(*this, mittPrick, false);
    if (auto* clips = core::on<engine::ClipPlayer>(*this, playerBedAnim)) {
        clips->play("PlayerInBed");
        clips->setSpeed("PlayerInBed", kRewind);
    }
    if (auto* furniture = core::on<furnitureControlls>(*this, furnitureHolder))
        startSequence(furniture->cleanUp(), "furnitureControlls.cleanUp");
    // Started, not awaited: resetDays and the trap removal below run at once, long before the
    // wake-up.
    if (auto* days = core::on<startNewDay>(*this, daysCountHolder)) startSequence(days->newDay(), "startNewDay.newDay");
    if (auto* restore = core::on<resetDay>(*this, daysCountHolder)) restore->resetDays();
    beartrapDestroy();
}

} // namespace days
