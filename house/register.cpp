/*
 * Fills the engine's global component registry with the house classes. A single call does the
 * whole job: the reactor family goes in first through a template that takes class names from the
 * reactor table, the other classes follow in groups through ENGINE_ADD, and the periphery classes
 * come last through a function of their own.
 */
#include "house/register.h"

#include "engine/core/reflection.h"
#include "house/BearTrap.h"
#include "house/PlayerWindowController.h"
#include "house/ambience.h"
#include "house/backgroundSound.h"
#include "house/camLampBlink.h"
#include "house/cameraSeeTrigger.h"
#include "house/doors.h"
#include "house/fadeMusic.h"
#include "house/fadeUpDownTeddyMusic.h"
#include "house/floorHole.h"
#include "house/giljotinTrigger.h"
#include "house/openDoors.h"
#include "house/painting.h"
#include "house/playerVevar.h"
#include "house/prisonDoorOpenClose.h"
#include "house/sauna.h"
#include "house/skruvplatta.h"
#include "house/slidingPlates.h"
#include "house/periphery_register.h"

namespace house {

namespace {

// The reactor family, each member under its table row's class name.
template <class... Member> void addReactors(engine::ComponentRegistry& r) {
    // Compares counts, not kinds: a table row added without a class in the list below, or a class
    // without a row, stops the build here.
    static_assert(sizeof...(Member) == kReactorCount, "every row of the reactor table is a member");
    (r.add<Member>(std::string(reactorRow(Member::kind).className)), ...);
}

} // namespace

void registerHouseComponents() {
    auto& r = engine::ComponentRegistry::global();
    // The order of this list does not matter, since each class finds its row by its own kind. The
    // registered name is the one in that row, not the C++ identifier.
    addReactors<OpenCloseDoors, OpenCloseDoorVind, OpenCloseBackdoor, OpenCloseSmallDoors, OpenCloseGarde1,
                OpenCloseKitchenDoor1, OpenCloseKitchenDoor2, OpenCloseKyl, OpenCloseLoda1, OpenCloseLoda2,
                openCloseVitrindoorL, openCloseVitrindoorR, openCloseVitrindoorVRL, openCloseVitrindoorVRR,
                openCloseBaklucka, openCloseMotorhuv>(r);
    // These stand outside the reactor list, so they do not count towards kReactorCount.
    ENGINE_ADD(r, OpenCloseDoorV, objectIsMoving, enableDisableCarve);

    ENGINE_ADD(r, openDoors, pressOpenDoor, destroyCarDoor, openSecretDoorTrigger, moveTunnellock);
    // What the use targets write into the puzzles and traps.
    ENGINE_ADD(r, skruvplatta, skruvplattaOutside, giljotinTrigger, playerVevar, prisonDoorOpenClose);
    // The puzzles.
    ENGINE_ADD(r, movePlatta, plattaflyttas, TriggerU, TriggerH, TriggerN, TriggerV, tryckplatta, doorSlide);
    ENGINE_ADD(r, vevaBrunnsVev, vevarBrunnLjud, stopRopeTrigger);
    ENGINE_ADD(r, triggerFallFloor, placePlanka, placePlankaHole, plankaHitSpot, stopHagwen, stratFallTimer);
    ENGINE_ADD(r, tavelbitTrigger, teddyInVagga, teddyFalls, TextInactivate, TextInactive2, NeedToGetOuttrigger,
               CountBooks);

    ENGINE_ADD(r, PlayerWindowController, CanJumpIn, CanJumpOut);
    // The sauna and the cage traps.
    ENGINE_ADD(r, bomDestroyTrigger, TriggerBastuOn, TriggerBastuOff, cameraSeeTrigger, sprintScript);

    ENGINE_ADD(r, backgroundSound, fadeBGsounds, fadeBGsoundsBR, FadeNightSound, TriggerNightSoundHigh,
               TriggerNightSoundLow, fadecrickers, triggerForestSound, generatorSound, playSkiva,
               fadeUpDownTeddyMusic, fadeMusic, camLampBlink, BearTrap, seeBearTrap, removeBeartrap);
    // The header promises that a repeated call does no harm, so this function has to keep that
    // promise too.
    registerPeripheryComponents();
}

} // namespace house
