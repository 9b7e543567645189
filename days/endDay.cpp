/*
 * Ends a day: darkens the screen, puts player, enemy, controls and cage back to their morning
 * state behind it, and starts the next day. EndDay is the whole path: a short wait, the fade to
 * black, a dark wait, then one unbroken run of resets. It hands over to furnitureControlls,
 * startNewDay and resetDay, and removes the sprung traps last. enDayStart is raised for the whole
 * sequence, so further starts in that time return at once.
 */
#include "days/endDay.h"

#include "core/checked.h"
#include "core/fade.h"
#include "core/names.h"
#include "days/furnitureControlls.h"
#include "days/playerCaught.h"
#include "days/restore.h"
#include "days/resetDay.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/screen/screen_elements.h"
#include "house/backgroundSound.h"
#include "house/fadeUpDownTeddyMusic.h"
#include "house/openDoors.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/hideButtons.h"
#include "player/pickUp.h"

namespace days {

namespace {
constexpr float kFirstWait = 2;
constexpr float kDarkWait = 3;
// At 50 times normal speed backwards, a two-second clip is back at its start in 0.04 s.
constexpr float kRewind = -50; // the death and bed clips run back to their start at once
constexpr std::string_view kSprungTrap = "BearTrapActivated";

} // namespace

void destroySprungTraps(engine::World& world, std::vector<engine::Ref<engine::GameObject>>& found) {
    // Emptied first, so the list holds the traps of this call alone and stays empty when none was
    // sprung.
    found.clear();
    // Only objects with the sprung tag are destroyed; traps carrying another tag stay where they
    // are.
    for (engine::GameObject* trap : world.findAllWithTag(kSprungTrap)) {
        found.emplace_back(trap);
        world.destroy(*trap);
    }
}

void endDay::reflect(engine::ClassBuilder<endDay>& c) {
    ENGINE_FIELDS(c, blackScreen, blackScreenTexture, fadeBlackSpeed, fadeBlackSpeed2, daysCountHolder, playerBedAnim,
                  playerInBedCam, Hagwen, Player, PlayerStartPos, HagwenStartPos, playerCam, playerHead, joystick,
                  joystickTexture, joystickRingTexture, crouchButton, optionButton, mittPrick, playerStop, swipe,
                  furnitureHolder, DoorHolder, PickUpHolder, bloodScreen, bloodScreenTexture, beartraps, bedButton1,
                  bedButton2, bedButton3, dropButtonHolder, shootButtonHolder, coffinButton1, coffinButton2, carButton,
                  trapButtonGUI, trapButton, trapBar, enDayStart, soundHolder2, Sound1, Sound2, Sound3, cameraSee,
                  prisonDoorTrigger, prisonDoor, prisonGaller, prisonGallerColliders, teddyMusicHolder,
                  brunnsvevButton, bastuSteamHolder);
    ENGINE_OPS(c, beartrapDestroy);
}

engine::Sequence endDay::Fade(float startLevel, float endLevel, float /*duration*/) {
    // The callbacks hold a bare `this`, so this component must outlive the fade. A missing black
    // texture only skips the alpha writes.
    return core::fade(
        startLevel, endLevel, [this] { return fadeBlackSpeed; },
        [this](float a) { if (auto* t = core::live(blackScreen)) t->setAlpha(a); }, [this] { return world().time.deltaTime; });
}

void endDay::beartrapDestroy() { destroySprungTraps(world(), beartraps); }

// Both sequences are held at the same time on purpose: made one after the other, the second could
// reuse the frame of the first and only one would be set aside.
void endDay::onCreate() {
    // Every capture step starts the day's end as it finishes (all but the first return at
    // once): two frames made now and kept are what that needs, and the capture's own.
    engine::Sequence first = EndDay(), second = EndDay();
    if (engine::GameObject* rig = core::live(Player))
        if (auto* caught = rig->getComponent<playerCaught>()) caught->keepCaptureFrames();
}

engine::Sequence endDay::EndDay() {
    // No wait lies between this test and the raising of the flag, so two starts in the same frame
    // cannot both get through.
    if (enDayStart) co_return;
    if (auto* bed = core::on<house::backgroundSound>(*this, soundHolder2)) bed->fadeDown = true;
    enDayStart = true;
    co_await engine::wait(kFirstWait);

    engine::GameObject* mainCam = world().find(core::objects::MainCamera);
    playerStop = mainCam;
    auto* look = mainCam ? mainCam->getComponent<player::CameraFollowExample>() : nullptr;
    // Kept as a Ref because the script is needed again after the waits; the plain pointer `look`
    // is used only before the next one.
    playerStopscript = look;
    if (!look) engine::logErrorOnce("endDay: no \"Main Camera\" with its look script");
    if (auto* music = core::on<house::fadeUpDownTeddyMusic>(*this, teddyMusicHolder)) music->playerCaught = true;
    if (look) look->rotationx = 0;
    core::show(*this, blackScreenTexture, true);
    // The last argument has no effect; fadeBlackSpeed sets how long this takes.
    co_await Fade(0, 0.5f, 1);

    // Pins the end value, so the resets below happen behind a fully dark screen.
    setAlpha(*this, blackScreen, 0.5f);
    if (auto* clips = core::on<engine::ClipPlayer>(*this, playerCam)) {
        // The death pose is rewound during the dark wait, out of the player's sight.
        clips->play("PlayerDie");
        clips->setSpeed("PlayerDie", kRewind);
    }
    co_await engine::wait(kDarkWait);

    // 1. the view
    core::show(*this, playerInBedCam, true);
    if (auto* l = core::live(playerStopscript)) l->setEnabled(true);
    if (auto* cam = core::on<engine::Camera>(*this, playerCam)) cam->fieldOfView = 60;
    core::show(*this, swipe, true);
    if (auto* cam = core::need(*this, playerCam)) cam->setLocalEulerAngles({0, 0, 0});
    // 2. the pace
    if (auto* move = core::on<player::FPSControllerNEW>(*this, Player)) {
        // Fixed walking speeds, written over whatever the rig had, including zeros left by a
        // capture.
        move->forwardSpeed = 5;
        move->backwardSpeed = 4;
        move->sidestepSpeed = 5;
    }
    if (auto* head = core::need(*this, playerHead)) head->setLocalEulerAngles({0, 0, 0});
    // 3. interaction
    if (auto* doors = core::on<house::openDoors>(*this, DoorHolder)) doors->playerTaken = false;
    if (auto* hub = core::on<player::pickUp>(*this, PickUpHolder)) {
        hub->playerTaken = false;
        hub->dropObject = false;
    }
    if (auto* caught = core::on<playerCaught>(*this, Player)) caught->soundPlaying = false;
    // 4. both back at their starts
    core::show(*this, Player, false);
    // From the switching off of the rig to the end there must be no co_await: the rig runs this
    // sequence, so the remaining steps have to finish in one go.
    placeAt(*this, Player, PlayerStartPos);
    sendHome(*this, Hagwen, HagwenStartPos);
    // 5. the controls
    setAlpha(*this, joystickTexture, 0);
    setAlpha(*this, joystickRingTexture, 0);
    core::show(*this, joystick, false);
    core::show(*this, crouchButton, false);
    core::show(*this, optionButton, false);
    core::show(*this, brunnsvevButton, false);
    // 6. the blood overlay, ready at full strength for its next showing
    core::show(*this, bloodScreen, true);
    // The overlay is on only around this write; with no wait before it goes off again, it does not
    // flash up.
    setAlpha(*this, bloodScreenTexture, 0.5f);
    core::show(*this, bloodScreen, false);
    // 7.-9. buttons
    core::show(*this, bedButton1, false);
    core::show(*this, bedButton2, false);
    core::show(*this, bedButton3, false);
    core::show(*this, dropButtonHolder, true);
    core::show(*this, shootButtonHolder, true);
    core::show(*this, bastuSteamHolder, false);
    // The hiding flag is cleared at all three hiding places, whichever was in use, so the next day
    // does not begin with the player counted as hidden.
    if (auto* b = core::on<player::coffinButton>(*this, coffinButton1)) b->PlayerHiding = false;
    core::show(*this, coffinButton1, false);
    if (auto* b = core::on<player::coffinButtonBackyard>(*this, coffinButton2)) b->PlayerHiding = false;
    core::show(*this, coffinButton2, false);
    if (auto* b = core::on<player::insideCarButton>(*this, carButton)) b->PlayerHiding = false;
    core::show(*this, carButton, false);
    core::show(*this, trapButton, true);
    core::show(*this, trapBar, true);
    // The trap button's object is on from the step above, while its button component stays
    // disabled.
    if (auto* gui = core::need(*this, trapButtonGUI)) gui->setEnabled(false);
    // 10.-11. the enemy and the cage
    if (auto* her = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) {
        // The cage is put back inside this block too, because playerInPrison is read from the
        // enemy's script; without that script both are skipped.
        her->playerGetCaught = false;
        her->attackingPlayer = false;
        her->huntPlayer = false;
        her->setEnabled(false);
        her->playerFallDeath = false;
        her->playerInHole = false;
        // Only for a day that ended in the cage. The flag is cleared in here, so the cage is put
        // back once per imprisonment.
        if (her->playerInPrison) {
            her->playerInPrison = false;
            her->prisondoorClosed = false;
            core::show(*this, cameraSee, false);
            core::show(*this, prisonDoorTrigger, false);
            if (engine::GameObject* galler = core::need(*this, prisonGaller)) {
                // The bars' own collider comes back on and the separate set in
                // prisonGallerColliders goes off.
                if (auto* col = galler->getComponent<engine::Collider>()) col->setEnabled(true);
                else engine::logErrorOnce("endDay: prisonGaller has no collider");
            }
            core::show(*this, prisonGallerColliders, false);
            // Looked up by name each time. When nothing is found, the prisonDoor field keeps its
            // earlier value and the tag is left alone.
            if (engine::GameObject* door = world().find("prisonDoor")) {
                prisonDoor = door;
                door->setTag(std::string(core::tags::Untagged));
            } else {
                engine::logErrorOnce("endDay: no active \"prisonDoor\" to retag");
            }
        }
    }
    // 12. ready for the wake-up
    core::show(*this, mittPrick, false);
    if (auto* clips = core::on<engine::ClipPlayer>(*this, playerBedAnim)) {
        // The bed clip is wound back to its start, ready for newDay.
        clips->play("PlayerInBed");
        clips->setSpeed("PlayerInBed", kRewind);
    }
    // 13. the house and the next day, hosted here: the rig that runs this is off now
    if (auto* furniture = core::on<furnitureControlls>(*this, furnitureHolder))
        startSequence(furniture->cleanUp(), "furnitureControlls.cleanUp");
    // Started, not awaited: EndDay carries on at once, so nothing below may count on newDay having
    // finished. resetDays is a plain call and is done before the sounds change.
    if (auto* days = core::on<startNewDay>(*this, daysCountHolder)) startSequence(days->newDay(), "startNewDay.newDay");
    if (auto* doors = core::on<resetDay>(*this, daysCountHolder)) doors->resetDays();
    // 14. the ambience
    if (auto* s = core::on<house::backgroundSound>(*this, Sound1)) s->fadeDown = true;
    if (auto* s = core::on<house::backgroundSound>(*this, Sound3)) s->fadeDown = true;
    if (auto* s = core::on<house::backgroundSound>(*this, Sound2)) s->fadeUp = true;
    // 15.
    beartrapDestroy();
    // Lowered last, once every reset is done. A sequence stopped before this line would leave the
    // flag up, and later days could not end.
    enDayStart = false;
}

} // namespace days
