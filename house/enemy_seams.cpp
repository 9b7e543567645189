/*
 * Binds four component classes to the global component registry by name, so that generic code can
 * reach their fields and one method through strings. It only describes the classes and creates no
 * objects; their behaviour stays in their own update and trigger code.
 */
#include "house/enemy_seams.h"

#include "engine/core/reflection.h"
#include "house/BearTrap.h"
#include "house/camLampBlink.h"
#include "house/fadeMusic.h"
#include "house/fadeUpDownTeddyMusic.h"

namespace house {

// Each entry pairs a string with a member pointer. Renaming the C++ member breaks the build here,
// but changing only the string compiles and silently alters the name under which the field is
// known.
void registerEnemySeamComponents() {
    auto& r = engine::ComponentRegistry::global();
    r.add<fadeUpDownTeddyMusic>("fadeUpDownTeddyMusic")
        .field("playerCaught", &fadeUpDownTeddyMusic::playerCaught)
        .field("startFade", &fadeUpDownTeddyMusic::startFade)
        .field("musicOn", &fadeUpDownTeddyMusic::musicOn)
        .field("startMusic", &fadeUpDownTeddyMusic::startMusic)
        .field("stopMusic", &fadeUpDownTeddyMusic::stopMusic)
        .field("volume", &fadeUpDownTeddyMusic::volume);
    // These are the same eight names, in the same order, that fadeMusic::reflect lists, so a field
    // added to or removed from one list belongs in the other too.
    r.add<fadeMusic>("fadeMusic")
        .field("Music", &fadeMusic::Music)
        .field("BookMusic", &fadeMusic::BookMusic)
        .field("volume", &fadeMusic::volume)
        .field("fading", &fadeMusic::fading)
        .field("playMusic", &fadeMusic::playMusic)
        .field("musicOn", &fadeMusic::musicOn)
        .field("momHunting", &fadeMusic::momHunting)
        .field("stopFade", &fadeMusic::stopFade);
    r.add<camLampBlink>("camLampBlink")
        .field("startBlink", &camLampBlink::startBlink)
        .field("soundOff", &camLampBlink::soundOff)
        .field("red", &camLampBlink::red)
        .field("grey", &camLampBlink::grey)
        .field("pipljud", &camLampBlink::pipljud);
    // Besides its fields this class registers an op: beartrapDestroyed is a method, bound by name
    // so it can be invoked without a compile-time call.
    r.add<BearTrap>("BearTrap")
        .field("beartrapOn", &BearTrap::beartrapOn)
        .field("beartrapShot", &BearTrap::beartrapShot)
        .field("Hagwen", &BearTrap::Hagwen)
        .field("spawnObject", &BearTrap::spawnObject)
        .field("joystick", &BearTrap::joystick)
        .field("footstepScriptHolder", &BearTrap::footstepScriptHolder)
        .field("player", &BearTrap::player)
        .field("playerHead", &BearTrap::playerHead)
        .field("HagwenEye", &BearTrap::HagwenEye)
        .field("crawlButtonParent", &BearTrap::crawlButtonParent)
        .field("crawlButton", &BearTrap::crawlButton)
        .field("allBedButtons", &BearTrap::allBedButtons)
        .field("ObjectLjud", &BearTrap::ObjectLjud)
        .field("BeartrapOnFloor", &BearTrap::BeartrapOnFloor)
        .field("timer", &BearTrap::timer)
        .field("timerStart", &BearTrap::timerStart)
        .field("playerStuck", &BearTrap::playerStuck)
        .field("gameController", &BearTrap::gameController)
        .op("beartrapDestroyed", &BearTrap::beartrapDestroyed);
}

} // namespace house
