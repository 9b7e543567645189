#include "enemy/register.h"

#include "engine/core/reflection.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/EnemyEye.h"
#include "enemy/hooks.h"
#include "enemy/noises.h"
#include "enemy/zones.h"

namespace enemy {

void registerEnemyComponents() {
    auto& r = engine::ComponentRegistry::global();
    r.add<EnemyAIHagwen>("EnemyAIHagwen");
    r.add<EnemyEye>("EnemyEye");
    r.add<hagwenSeePlayerTrigger>("hagwenSeePlayerTrigger");
    r.add<HagwenModelScript>("HagwenModelScript");
    r.add<HagwenSounds>("HagwenSounds");
    r.add<HagwenFootstep>("HagwenFootstep");
    r.add<HagwenGoneText>("HagwenGoneText");
    r.add<FadeHuntMusic>("FadeHuntMusic");
    r.add<objectFallFloor>("objectFallFloor");
    r.add<ObjectFallFloorMultiple>("ObjectFallFloorMultiple");
    r.add<ObjectFallFloorDestroys>("ObjectFallFloorDestroys");
    r.add<ljusstakeFallFloar>("ljusstakeFallFloar");
    r.add<objectsFallFloorTavla>("objectsFallFloorTavla");
    r.add<PlanksMakesSound>("PlanksMakesSound");
    r.add<KartongMakeSound>("KartongMakeSound");
    r.add<arrowFalls>("arrowFalls");
    r.add<HandObjectFalls>("HandObjectFalls");
    r.add<noiceObjectFalls>("noiceObjectFalls");
    r.add<HagwenHear>("HagwenHear");
    r.add<klockaTrigger>("klockaTrigger");
    r.add<klockaRinger>("klockaRinger");
    r.add<onlySound>("onlySound");
    r.add<rivNerTavla>("rivNerTavla");
    r.add<destroyTempNav>("destroyTempNav");
    r.add<BastuTrigger>("BastuTrigger");
    r.add<hagwenClosePrisondoor>("hagwenClosePrisondoor");
}

} // namespace enemy
