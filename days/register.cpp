/*
 * Adds the day-cycle component classes to the global registry, each under a name equal to its
 * class name.
 */
#include "days/register.h"

#include "days/CheckExitDoor.h"
#include "days/endDay.h"
#include "days/endScene.h"
#include "days/furnitureControlls.h"
#include "days/hagwenRestart.h"
#include "days/playerCaught.h"
#include "days/playerCaughtUnderBed.h"
#include "days/playerDead.h"
#include "days/resetDay.h"
#include "days/startNewDay.h"
#include "engine/core/reflection.h"

namespace days {

void registerDaysComponents() {
    auto& r = engine::ComponentRegistry::global();
    r.add<playerCaught>("playerCaught");
    r.add<furnitureControlls>("furnitureControlls");
    r.add<startNewDay>("startNewDay");
    // Declared in startNewDay.h, just as endSound and gameOverScenes come from playerDead.h, so
    // none of them has an include of its own.
    r.add<SoundEffectsPlayerInBed>("SoundEffectsPlayerInBed");
    r.add<CheckExitDoor>("CheckExitDoor");
    // capture, end of day, restore
    r.add<endDay>("endDay");
    r.add<playerCaughtUnderBed>("playerCaughtUnderBed");
    r.add<resetDay>("resetDay");
    // Game over and the escape ending.
    r.add<playerDead>("playerDead");
    r.add<endSound>("endSound");
    r.add<gameOverScenes>("gameOverScenes");
    // A component class, not the playerDead method of the same name.
    r.add<startEndScene>("startEndScene");
    r.add<animationSpeed1>("animationSpeed1");
    r.add<playEndMusic>("playEndMusic");
    // her respawn after a knock-out
    r.add<hagwenRestart>("hagwenRestart");
}

} // namespace days
