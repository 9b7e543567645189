#include "house/register.h"

#include "engine/core/reflection.h"
#include "engine/navigation/nav_obstacle.h"
#include "house/PlayerWindowController.h"
#include "house/backgroundSound.h"
#include "house/doors.h"
#include "house/enemy_seams.h"
#include "house/openDoors.h"
#include "house/periphery_register.h"

namespace house {

namespace {

using engine::ClassBuilder;
using engine::ComponentRegistry;

// A member pointer of a base class as one of the registered class.
template <class T, class F, class B> F T::*own(F B::*member) { return static_cast<F T::*>(member); }

// Each member registers exactly the fields its table row gives it.
template <class T> ClassBuilder<T> reactor(Reactor r) {
    const ReactorRow& row = reactorRow(r);
    auto b = ComponentRegistry::global().add<T>(std::string(row.className));
    b.field("DoorOpen", own<T>(&T::DoorOpen));
    if (row.rule != CollisionRule::None) b.field("DoorMoving", own<T>(&T::DoorMoving));
    if (row.carving) b.field("Innerdoor", own<T>(&T::Innerdoor));
    return b;
}

template <class T> void roomDoor(Reactor r) {
    reactor<T>(r)
        .field("doorOpen", own<T>(&T::doorOpen))
        .field("doorClose", own<T>(&T::doorClose))
        .field("doorLockedLjud", own<T>(&T::doorLockedLjud))
        .field("doorUnLockedLjud", own<T>(&T::doorUnLockedLjud))
        .field("doorLocked", own<T>(&T::doorLocked));
}

template <class T> ClassBuilder<T> cabinet(Reactor r) {
    return reactor<T>(r).field("doorLjud", own<T>(&T::doorLjud));
}

template <class T> void drawer(Reactor r) {
    reactor<T>(r).field("LodaUt", own<T>(&T::LodaUt)).field("LodaIn", own<T>(&T::LodaIn));
}

void registerReactors() {
    roomDoor<OpenCloseDoors>(Reactor::OpenCloseDoors);
    roomDoor<OpenCloseDoorVind>(Reactor::OpenCloseDoorVind);
    roomDoor<OpenCloseBackdoor>(Reactor::OpenCloseBackdoor);
    roomDoor<openCloseBaklucka>(Reactor::openCloseBaklucka);
    roomDoor<openCloseMotorhuv>(Reactor::openCloseMotorhuv);
    reactor<OpenCloseSmallDoors>(Reactor::OpenCloseSmallDoors)
        .field("doorOpen", own<OpenCloseSmallDoors>(&OpenCloseSmallDoors::doorOpen))
        .field("doorClose", own<OpenCloseSmallDoors>(&OpenCloseSmallDoors::doorClose));
    cabinet<OpenCloseGarde1>(Reactor::OpenCloseGarde1).field("doorLjud2", &OpenCloseGarde1::doorLjud2);
    cabinet<OpenCloseKitchenDoor1>(Reactor::OpenCloseKitchenDoor1);
    cabinet<OpenCloseKitchenDoor2>(Reactor::OpenCloseKitchenDoor2);
    cabinet<OpenCloseKyl>(Reactor::OpenCloseKyl);
    cabinet<openCloseVitrindoorL>(Reactor::openCloseVitrindoorL);
    cabinet<openCloseVitrindoorR>(Reactor::openCloseVitrindoorR);
    cabinet<openCloseVitrindoorVRL>(Reactor::openCloseVitrindoorVRL);
    cabinet<openCloseVitrindoorVRR>(Reactor::openCloseVitrindoorVRR);
    drawer<OpenCloseLoda1>(Reactor::OpenCloseLoda1);
    drawer<OpenCloseLoda2>(Reactor::OpenCloseLoda2);

    auto& r = ComponentRegistry::global();
    r.add<OpenCloseDoorV>("OpenCloseDoorV")
        .field("doorOpen", &OpenCloseDoorV::doorOpen)
        .field("doorHealth", &OpenCloseDoorV::doorHealth)
        .field("doorDead", &OpenCloseDoorV::doorDead)
        .field("doorStop", &OpenCloseDoorV::doorStop)
        .field("doorDeadLjud", &OpenCloseDoorV::doorDeadLjud);
    r.add<objectIsMoving>("objectIsMoving");
    r.add<enableDisableCarve>("enableDisableCarve")
        .field("Innerdoor", &enableDisableCarve::Innerdoor)
        .field("doorOpenCarve", &enableDisableCarve::doorOpenCarve);
}

void registerUseRay() {
    auto& r = ComponentRegistry::global();
    r.add<openDoors>("openDoors")
        .field("layerMask", &openDoors::layerMask)
        .field("doorRay", &openDoors::doorRay)
        .field("openDoorButton", &openDoors::openDoorButton)
        .field("openTheDoor", &openDoors::openTheDoor)
        .field("playSound", &openDoors::playSound)
        .field("playerTaken", &openDoors::playerTaken)
        .field("canJumpOut", &openDoors::canJumpOut)
        .field("canJumpIn", &openDoors::canJumpIn)
        .field("checkPcrouch", &openDoors::checkPcrouch)
        .field("winController", &openDoors::winController)
        .field("objectsHolder", &openDoors::objectsHolder)
        .field("needCarkeyText", &openDoors::needCarkeyText)
        .field("textTimerOnOff", &openDoors::textTimerOnOff)
        .field("textTimer", &openDoors::textTimer)
        .field("bakluckaLocked", &openDoors::bakluckaLocked)
        .field("doorLockedLjud", &openDoors::doorLockedLjud)
        .field("garageportAnimHolder", &openDoors::garageportAnimHolder)
        .field("garagePortSound", &openDoors::garagePortSound)
        .field("microDoor", &openDoors::microDoor)
        .field("microSparks", &openDoors::microSparks)
        .field("footstepScriptHolder", &openDoors::footstepScriptHolder)
        .field("bloodScreenHolder", &openDoors::bloodScreenHolder)
        .field("playerFanHurt", &openDoors::playerFanHurt)
        .field("fingerFan", &openDoors::fingerFan)
        .field("giljotin", &openDoors::giljotin)
        .field("giljotinLjud", &openDoors::giljotinLjud)
        .field("secretDoor", &openDoors::secretDoor)
        .field("secretDoorTrigger", &openDoors::secretDoorTrigger)
        .field("secretDoorButton", &openDoors::secretDoorButton)
        .field("brokenCarDoor", &openDoors::brokenCarDoor);
    r.add<pressOpenDoor>("pressOpenDoor").field("doorScriptHolder", &pressOpenDoor::doorScriptHolder);
    r.add<destroyCarDoor>("destroyCarDoor")
        .field("brokenCardoorTimer", &destroyCarDoor::brokenCardoorTimer)
        .field("destroyBrokenCardorr", &destroyCarDoor::destroyBrokenCardorr);
    r.add<openSecretDoorTrigger>("openSecretDoorTrigger")
        .field("door", &openSecretDoorTrigger::door)
        .field("doorljud", &openSecretDoorTrigger::doorljud)
        .field("doorTrigger", &openSecretDoorTrigger::doorTrigger);
    r.add<moveTunnellock>("moveTunnellock")
        .field("LockMoved", &moveTunnellock::LockMoved)
        .field("ObjectLjud", &moveTunnellock::ObjectLjud);
}

void registerWindow() {
    auto& r = ComponentRegistry::global();
    r.add<PlayerWindowController>("PlayerWindowController")
        .field("player", &PlayerWindowController::player)
        .field("hagwen", &PlayerWindowController::hagwen)
        .field("window", &PlayerWindowController::window)
        .field("camIndoor", &PlayerWindowController::camIndoor)
        .field("camOutdoor", &PlayerWindowController::camOutdoor)
        .field("PlayerOutPos", &PlayerWindowController::PlayerOutPos)
        .field("PlayerInPos", &PlayerWindowController::PlayerInPos)
        .field("crouchButton", &PlayerWindowController::crouchButton)
        .field("holeCollider", &PlayerWindowController::holeCollider)
        .field("SoundOut", &PlayerWindowController::SoundOut)
        .field("SoundIn", &PlayerWindowController::SoundIn)
        .op("jumpOut", &PlayerWindowController::jumpOut)
        .op("jumpIn", &PlayerWindowController::jumpIn);
    r.add<CanJumpIn>("CanJumpIn").field("player", &CanJumpIn::player);
    r.add<CanJumpOut>("CanJumpOut").field("player", &CanJumpOut::player);
}

void registerAmbience() {
    ComponentRegistry::global()
        .add<backgroundSound>("backgroundSound")
        .field("fadeUp", &backgroundSound::fadeUp)
        .field("fadeDown", &backgroundSound::fadeDown)
        .field("knappLjud", &backgroundSound::knappLjud)
        .op("buttonClick", &backgroundSound::buttonClick);
}

} // namespace

void registerHouseComponents() {
    registerReactors();
    registerUseRay();
    registerWindow();
    registerAmbience();
    registerEnemySeamComponents();
    registerPeripheryComponents();
}

} // namespace house
