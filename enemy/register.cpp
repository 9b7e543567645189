#include "enemy/register.h"

#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/render/camera.h"
#include "engine/screen/screen.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/EnemyEye.h"
#include "enemy/hooks.h"
#include "enemy/noises.h"
#include "enemy/zones.h"

namespace enemy {

namespace {

void registerBrain(engine::ComponentRegistry& r) {
    using E = EnemyAIHagwen;
    r.add<E>("EnemyAIHagwen")
        // scene references
        .field("hagwenEye", &E::hagwenEye)
        .field("animationHolder", &E::animationHolder)
        .field("playerModel", &E::playerModel)
        .field("doorRay", &E::doorRay)
        .field("checkGround", &E::checkGround)
        .field("hagwenSounds", &E::hagwenSounds)
        .field("gameController", &E::gameController)
        .field("bearTrap", &E::bearTrap)
        .field("bearTrapSP", &E::bearTrapSP)
        .field("hagwenEyeColor", &E::hagwenEyeColor)
        .field("teddyMusicHolder", &E::teddyMusicHolder)
        .field("speed", &E::speed)
        .field("attackDistance", &E::attackDistance)
        .field("bedtargetTemp1", &E::bedtargetTemp1)
        .field("bedtargetTemp2", &E::bedtargetTemp2)
        .field("bedtargetTemp3", &E::bedtargetTemp3)
        .field("coffintargetTemp4", &E::coffintargetTemp4)
        .field("coffintargetTempBY", &E::coffintargetTempBY)
        .field("cartargetTemp", &E::cartargetTemp)
        .field("bedCam1", &E::bedCam1)
        .field("bedCam2", &E::bedCam2)
        .field("bedCam3", &E::bedCam3)
        .field("soundHolder1", &E::soundHolder1)
        .field("soundHolder2", &E::soundHolder2)
        .field("soundHolder3", &E::soundHolder3)
        .field("allBedButtons", &E::allBedButtons)
        .field("optionButton", &E::optionButton)
        .field("playerHukaKnapp", &E::playerHukaKnapp)
        .field("playerHukaKnappParent", &E::playerHukaKnappParent)
        .field("Player", &E::Player)
        .field("PlayerCoffinPos", &E::PlayerCoffinPos)
        .field("PlayerCoffinBYPos", &E::PlayerCoffinBYPos)
        .field("PlayerCarPos", &E::PlayerCarPos)
        .field("coffinHead1", &E::coffinHead1)
        .field("coffinHead2", &E::coffinHead2)
        .field("carHead", &E::carHead)
        .field("coffinLock", &E::coffinLock)
        .field("coffinLockBY", &E::coffinLockBY)
        .field("playerSounds", &E::playerSounds)
        .field("bastuDoor", &E::bastuDoor)
        .field("bastuDoorCarv", &E::bastuDoorCarv)
        .field("hagwenRagdoll", &E::hagwenRagdoll)
        .field("hagwenForceRagdoll", &E::hagwenForceRagdoll)
        .field("hagwenDisaper", &E::hagwenDisaper)
        .field("hagwenGoneText1", &E::hagwenGoneText1)
        .field("hagwenGoneText2", &E::hagwenGoneText2)
        .field("hagwenGoneText3", &E::hagwenGoneText3)
        .field("hagwenGoneText4", &E::hagwenGoneText4)
        // found at start-up
        .field("navComponent", &E::navComponent)
        .field("player", &E::player)
        .field("playerPos", &E::playerPos)
        .field("nav1", &E::nav1)
        .field("nav2", &E::nav2)
        .field("nav3", &E::nav3)
        .field("nav4", &E::nav4)
        .field("nav5", &E::nav5)
        .field("nav6", &E::nav6)
        .field("nav7", &E::nav7)
        .field("nav8", &E::nav8)
        .field("nav9", &E::nav9)
        .field("nav10", &E::nav10)
        .field("nav11", &E::nav11)
        .field("nav12", &E::nav12)
        .field("nav13", &E::nav13)
        .field("nav14", &E::nav14)
        .field("nav15", &E::nav15)
        .field("nav16", &E::nav16)
        .field("target", &E::target)
        .field("number", &E::number)
        .field("NPoints", &E::NPoints)
        .field("hagwensVarSpeed", &E::hagwensVarSpeed)
        .field("hagwensAnimSpeed", &E::hagwensAnimSpeed)
        // input contract
        .field("seePlayer", &E::seePlayer)
        .field("playerHiding", &E::playerHiding)
        .field("playerInHole", &E::playerInHole)
        .field("playerHidingUnderBed", &E::playerHidingUnderBed)
        .field("hidingUnderBed1", &E::hidingUnderBed1)
        .field("hidingUnderBed2", &E::hidingUnderBed2)
        .field("hidingUnderBed3", &E::hidingUnderBed3)
        .field("playerHidingInCoffin", &E::playerHidingInCoffin)
        .field("hidingInCoffin4", &E::hidingInCoffin4)
        .field("playerHidingInCoffinBackyard", &E::playerHidingInCoffinBackyard)
        .field("hidingInCoffinBY", &E::hidingInCoffinBY)
        .field("playerHidingInCar", &E::playerHidingInCar)
        .field("hidingInCar", &E::hidingInCar)
        .field("playerNearHagwen", &E::playerNearHagwen)
        .field("hagwenHearObject", &E::hagwenHearObject)
        .field("startTimerSearch", &E::startTimerSearch)
        .field("HagwenSearching", &E::HagwenSearching)
        .field("timerSearch", &E::timerSearch)
        .field("hagwenIsFollow", &E::hagwenIsFollow)
        .field("playerHaveTeddy", &E::playerHaveTeddy)
        .field("hitByArrow", &E::hitByArrow)
        .field("hitByGun", &E::hitByGun)
        .field("bastuKilled", &E::bastuKilled)
        .field("ragdollSpawn", &E::ragdollSpawn)
        .field("hagwenInBastu", &E::hagwenInBastu)
        .field("bastuswitchOn", &E::bastuswitchOn)
        .field("bastuBomNere", &E::bastuBomNere)
        .field("bastuTimeOff", &E::bastuTimeOff)
        .field("bastuTimer", &E::bastuTimer)
        .field("bastuDoorTimer", &E::bastuDoorTimer)
        .field("StartbastuSafeTimer", &E::StartbastuSafeTimer)
        .field("bastuSafeTimer", &E::bastuSafeTimer)
        .field("playerInPrison", &E::playerInPrison)
        .field("prisondoorClosed", &E::prisondoorClosed)
        .field("playerGetCaught", &E::playerGetCaught)
        .field("playerFallDeath", &E::playerFallDeath)
        .field("attackingPlayer", &E::attackingPlayer)
        .field("huntPlayer", &E::huntPlayer)
        .field("hagwenLookUnderBed", &E::hagwenLookUnderBed)
        .field("timerBed", &E::timerBed)
        .field("playerCaughtLastTime", &E::playerCaughtLastTime)
        // internal state
        .field("safeTimer", &E::safeTimer)
        .field("timer", &E::timer)
        .field("timerSee", &E::timerSee)
        .field("seePlayerTimer", &E::seePlayerTimer)
        .field("waypointStart", &E::waypointStart)
        .field("waypointStop", &E::waypointStop)
        .field("distanceWaypoint", &E::distanceWaypoint)
        .field("distance", &E::distance)
        .field("stopWalk", &E::stopWalk)
        .field("startWalk", &E::startWalk)
        .field("HagwenMoving", &E::HagwenMoving)
        .field("HagwenSearch", &E::HagwenSearch)
        .field("hagwenHearPlayer", &E::hagwenHearPlayer)
        .field("HagwenGonnaSmack", &E::HagwenGonnaSmack)
        .field("droppingBeartrap", &E::droppingBeartrap)
        .field("hagwenEyeColorTimerOn", &E::hagwenEyeColorTimerOn)
        .field("hagwenEyeColorTimer", &E::hagwenEyeColorTimer)
        .field("seeClosedDoorTimer", &E::seeClosedDoorTimer)
        .field("hagwenSeeDoor", &E::hagwenSeeDoor)
        .field("hagwenSeeLockedDoor", &E::hagwenSeeLockedDoor)
        .field("stopSeeLockedDoor", &E::stopSeeLockedDoor)
        .field("seeStairs", &E::seeStairs)
        .field("soundPlaying", &E::soundPlaying)
        .field("myTransform", &E::myTransform)
        .field("bastuBom", &E::bastuBom)
        .field("playerHand", &E::playerHand)
        .field("batBlood", &E::batBlood)
        .field("startAttack", &E::startAttack)
        .field("turnFacePlayer", &E::turnFacePlayer)
        .field("checkInstansName", &E::checkInstansName)
        .field("offScreenDot", &E::offScreenDot)
        .field("timerOnOff", &E::timerOnOff)
        .field("waypointWaitTime", &E::waypointWaitTime)
        .op("newNav", &E::newNav)
        .op("followPlayer", &E::followPlayer)
        .op("HagwenDecisions", &E::HagwenDecisions)
        .op("facePlayer", &E::facePlayer)
        .op("facePlayerBed", &E::facePlayerBed)
        .op("hagwenHitByGun", &E::hagwenHitByGun);
}

void registerSight(engine::ComponentRegistry& r) {
    r.add<EnemyEye>("EnemyEye")
        .field("layerMask", &EnemyEye::layerMask)
        .field("myTransform", &EnemyEye::myTransform)
        .field("target", &EnemyEye::target)
        .field("cam", &EnemyEye::cam)
        .field("hagwen", &EnemyEye::hagwen)
        .field("seeRange", &EnemyEye::seeRange)
        .field("playerCrouch", &EnemyEye::playerCrouch);
    r.add<hagwenSeePlayerTrigger>("hagwenSeePlayerTrigger").field("hagwen", &hagwenSeePlayerTrigger::hagwen);
}

void registerHooks(engine::ComponentRegistry& r) {
    r.add<HagwenModelScript>("HagwenModelScript");
    r.add<HagwenSounds>("HagwenSounds")
        .field("Glaugh", &HagwenSounds::Glaugh)
        .field("skratt", &HagwenSounds::skratt)
        .op("startHagwenSound", &HagwenSounds::startHagwenSound)
        .op("hagwenSkrattar", &HagwenSounds::hagwenSkrattar);
    r.add<HagwenFootstep>("HagwenFootstep")
        .field("footstepHagwen", &HagwenFootstep::footstepHagwen)
        .field("footstepGrusHagwen", &HagwenFootstep::footstepGrusHagwen)
        .field("walkGrus", &HagwenFootstep::walkGrus)
        .op("step", &HagwenFootstep::step);
    r.add<HagwenGoneText>("HagwenGoneText")
        .field("textOnOff", &HagwenGoneText::textOnOff)
        .field("timer", &HagwenGoneText::timer)
        .field("text", &HagwenGoneText::text);
    r.add<FadeHuntMusic>("FadeHuntMusic")
        .field("huntingMusic", &FadeHuntMusic::huntingMusic)
        .field("fightVorthaineMusic", &FadeHuntMusic::fightVorthaineMusic)
        .field("headHuntMusic", &FadeHuntMusic::headHuntMusic)
        .field("bookMusic", &FadeHuntMusic::bookMusic)
        .field("playMusic", &FadeHuntMusic::playMusic)
        .field("musicOn", &FadeHuntMusic::musicOn)
        .field("momHunt", &FadeHuntMusic::momHunt)
        .field("stopFade", &FadeHuntMusic::stopFade)
        .field("musicHolder", &FadeHuntMusic::musicHolder)
        .field("volume", &FadeHuntMusic::volume)
        .field("fading", &FadeHuntMusic::fading)
        .op("fightVorthaine", &FadeHuntMusic::fightVorthaine)
        .op("NotfightVorthaine", &FadeHuntMusic::NotfightVorthaine)
        .op("headHuntStarts", &FadeHuntMusic::headHuntStarts)
        .op("bookMusicStarts", &FadeHuntMusic::bookMusicStarts);
}

/// A field declared on a base class of T (member pointers of a base do not deduce as T's).
template <class T, class B, class F>
engine::ClassBuilder<T>& inherited(engine::ClassBuilder<T>& b, const char* name, F B::*member) {
    return b.field(name, static_cast<F T::*>(member));
}

template <class T> engine::ClassBuilder<T> noiseSource(engine::ComponentRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    inherited(b, "Hagwen", &NoiseSource::Hagwen);
    inherited(b, "spawnObject", &NoiseSource::spawnObject);
    return b;
}

template <class T> engine::ClassBuilder<T> fallingNoise(engine::ComponentRegistry& r, const char* name) {
    auto b = noiseSource<T>(r, name);
    inherited(b, "ParentObject", &FallingNoise::ParentObject);
    inherited(b, "ObjectLjud", &FallingNoise::ObjectLjud);
    return b;
}

void registerNoises(engine::ComponentRegistry& r) {
    fallingNoise<objectFallFloor>(r, "objectFallFloor").field("touchGround", &objectFallFloor::touchGround);
    fallingNoise<ObjectFallFloorMultiple>(r, "ObjectFallFloorMultiple");
    fallingNoise<ObjectFallFloorDestroys>(r, "ObjectFallFloorDestroys")
        .field("touchGround", &ObjectFallFloorDestroys::touchGround);
    fallingNoise<ljusstakeFallFloar>(r, "ljusstakeFallFloar");
    noiseSource<objectsFallFloorTavla>(r, "objectsFallFloorTavla")
        .field("ParentObject", &objectsFallFloorTavla::ParentObject)
        .field("ObjectLjud", &objectsFallFloorTavla::ObjectLjud)
        .field("notMore", &objectsFallFloorTavla::notMore);
    fallingNoise<PlanksMakesSound>(r, "PlanksMakesSound")
        .field("touchGround", &PlanksMakesSound::touchGround)
        .field("haveMakedSound", &PlanksMakesSound::haveMakedSound);
    {
        auto b = fallingNoise<KartongMakeSound>(r, "KartongMakeSound");
        inherited(b, "touchGround", &PlanksMakesSound::touchGround);
        inherited(b, "haveMakedSound", &PlanksMakesSound::haveMakedSound);
        b.field("objectResetPos", &KartongMakeSound::objectResetPos);
    }
    fallingNoise<arrowFalls>(r, "arrowFalls").field("objectResetPos", &arrowFalls::objectResetPos);
    {
        auto b = fallingNoise<HandObjectFalls>(r, "HandObjectFalls");
        inherited(b, "objectResetPos", &arrowFalls::objectResetPos);
    }
    noiseSource<noiceObjectFalls>(r, "noiceObjectFalls");
    noiseSource<HagwenHear>(r, "HagwenHear").field("PlayerLjud", &HagwenHear::PlayerLjud);
    noiseSource<klockaTrigger>(r, "klockaTrigger").field("ljudHolder", &klockaTrigger::ljudHolder);
    r.add<klockaRinger>("klockaRinger")
        .field("startKlock", &klockaRinger::startKlock)
        .field("klockljud", &klockaRinger::klockljud);
    r.add<onlySound>("onlySound").field("ObjectLjud", &onlySound::ObjectLjud);
    r.add<rivNerTavla>("rivNerTavla");
    r.add<destroyTempNav>("destroyTempNav");
}

void registerZones(engine::ComponentRegistry& r) {
    r.add<BastuTrigger>("BastuTrigger").field("hagwen", &BastuTrigger::hagwen);
    using Z = hagwenClosePrisondoor;
    r.add<Z>("hagwenClosePrisondoor")
        .field("hagwen", &Z::hagwen)
        .field("noiceObjects", &Z::noiceObjects)
        .field("camSound", &Z::camSound)
        .field("firstTime", &Z::firstTime)
        .field("playerEscaped", &Z::playerEscaped)
        .field("doorClosed", &Z::doorClosed)
        .field("prisonDoor", &Z::prisonDoor)
        .field("hagwenEyes", &Z::hagwenEyes)
        .field("planka1", &Z::planka1)
        .field("planka2", &Z::planka2)
        .field("planka3", &Z::planka3);
}

} // namespace

void registerEnemyComponents() {
    auto& r = engine::ComponentRegistry::global();
    registerBrain(r);
    registerSight(r);
    registerHooks(r);
    registerNoises(r);
    registerZones(r);
}

} // namespace enemy
