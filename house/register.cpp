#include "house/register.h"

#include "engine/core/reflection.h"
#include "house/BearTrap.h"
#include "house/PlayerWindowController.h"
#include "house/ambience.h"
#include "house/backgroundSound.h"
#include "house/camLampBlink.h"
#include "house/doors.h"
#include "house/fadeMusic.h"
#include "house/fadeUpDownTeddyMusic.h"
#include "house/giljotinTrigger.h"
#include "house/openDoors.h"
#include "house/playerVevar.h"
#include "house/prisonDoorOpenClose.h"
#include "house/skruvplatta.h"
#include "house/periphery_register.h"

namespace house {

namespace {

// The reactor family, each member under its table row's class name.
template <class... Member> void addReactors(engine::ComponentRegistry& r) {
    static_assert(sizeof...(Member) == kReactorCount, "every row of the reactor table is a member");
    (r.add<Member>(std::string(reactorRow(Member::kind).className)), ...);
}

} // namespace

void registerHouseComponents() {
    auto& r = engine::ComponentRegistry::global();
    addReactors<OpenCloseDoors, OpenCloseDoorVind, OpenCloseBackdoor, OpenCloseSmallDoors, OpenCloseGarde1,
                OpenCloseKitchenDoor1, OpenCloseKitchenDoor2, OpenCloseKyl, OpenCloseLoda1, OpenCloseLoda2,
                openCloseVitrindoorL, openCloseVitrindoorR, openCloseVitrindoorVRL, openCloseVitrindoorVRR,
                openCloseBaklucka, openCloseMotorhuv>(r);
    r.add<OpenCloseDoorV>("OpenCloseDoorV");
    r.add<objectIsMoving>("objectIsMoving");
    r.add<enableDisableCarve>("enableDisableCarve");

    r.add<openDoors>("openDoors");
    r.add<pressOpenDoor>("pressOpenDoor");
    r.add<destroyCarDoor>("destroyCarDoor");
    r.add<openSecretDoorTrigger>("openSecretDoorTrigger");
    r.add<moveTunnellock>("moveTunnellock");
    // What the use targets write into the puzzles and traps.
    r.add<skruvplatta>("skruvplatta");
    r.add<skruvplattaOutside>("skruvplattaOutside");
    r.add<giljotinTrigger>("giljotinTrigger");
    r.add<playerVevar>("playerVevar");
    r.add<prisonDoorOpenClose>("prisonDoorOpenClose");

    r.add<PlayerWindowController>("PlayerWindowController");
    r.add<CanJumpIn>("CanJumpIn");
    r.add<CanJumpOut>("CanJumpOut");

    r.add<backgroundSound>("backgroundSound");
    r.add<fadeBGsounds>("fadeBGsounds");
    r.add<fadeBGsoundsBR>("fadeBGsoundsBR");
    r.add<FadeNightSound>("FadeNightSound");
    r.add<TriggerNightSoundHigh>("TriggerNightSoundHigh");
    r.add<TriggerNightSoundLow>("TriggerNightSoundLow");
    r.add<fadecrickers>("fadecrickers");
    r.add<triggerForestSound>("triggerForestSound");
    r.add<generatorSound>("generatorSound");
    r.add<playSkiva>("playSkiva");
    r.add<fadeUpDownTeddyMusic>("fadeUpDownTeddyMusic");
    r.add<fadeMusic>("fadeMusic");
    r.add<camLampBlink>("camLampBlink");
    r.add<BearTrap>("BearTrap");
    registerPeripheryComponents();
}

} // namespace house
