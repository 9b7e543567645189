#include "days/register.h"

#include "days/CheckExitDoor.h"
#include "days/endDay.h"
#include "days/furnitureControlls.h"
#include "days/playerCaughtUnderBed.h"
#include "days/playerDead.h"
#include "days/resetDay.h"
#include "days/playerCaught.h"
#include "days/startNewDay.h"
#include "engine/core/reflection.h"

namespace days {

void registerDaysComponents() {
    auto& r = engine::ComponentRegistry::global();
    r.add<playerCaught>("playerCaught");
    r.add<furnitureControlls>("furnitureControlls");
    r.add<startNewDay>("startNewDay");
    r.add<SoundEffectsPlayerInBed>("SoundEffectsPlayerInBed");
    r.add<CheckExitDoor>("CheckExitDoor");
    // capture, end of day, restore, game over
    r.add<endDay>("endDay");
    r.add<playerCaughtUnderBed>("playerCaughtUnderBed");
    r.add<resetDay>("resetDay");
    r.add<playerDead>("playerDead");
}

} // namespace days
