#include "days/register.h"

#include "days/furnitureControlls.h"
#include "days/playerCaught.h"
#include "days/startNewDay.h"
#include "engine/core/reflection.h"

namespace days {

void registerDaysComponents() {
    engine::ComponentRegistry::global()
        .add<playerCaught>("playerCaught")
        .field("hagwenTakePlayer", &playerCaught::hagwenTakePlayer)
        .field("stopFOV", &playerCaught::stopFOV)
        .field("startFOV", &playerCaught::startFOV)
        .field("soundPlaying", &playerCaught::soundPlaying);
    engine::ComponentRegistry::global().add<startNewDay>("startNewDay");
    engine::ComponentRegistry::global().add<SoundEffectsPlayerInBed>("SoundEffectsPlayerInBed");
    registerFurnitureControlls();
}

} // namespace days
