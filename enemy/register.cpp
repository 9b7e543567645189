/*
 * Puts the enemy's component classes into the global ComponentRegistry through two ENGINE_ADD
 * lists.
 */
#include "enemy/register.h"

#include "engine/core/reflection.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/EnemyEye.h"
#include "enemy/hooks.h"
#include "enemy/noises.h"
#include "enemy/ragdoll.h"
#include "enemy/zones.h"

namespace enemy {

// The registry is global, so one call serves the whole program. A new enemy component needs its
// header included above and its class name in one of the lists.
void registerEnemyComponents() {
    auto& r = engine::ComponentRegistry::global();
    ENGINE_ADD(r, EnemyAIHagwen, EnemyEye, hagwenSeePlayerTrigger, HagwenModelScript, HagwenSounds,
               HagwenFootstep, HagwenGoneText, FadeHuntMusic, objectFallFloor, ObjectFallFloorMultiple,
               ObjectFallFloorDestroys, ljusstakeFallFloar, objectsFallFloorTavla, PlanksMakesSound,
               KartongMakeSound, arrowFalls, HandObjectFalls, noiceObjectFalls, HagwenHear, klockaTrigger,
               klockaRinger, onlySound, rivNerTavla, destroyTempNav, BastuTrigger, hagwenClosePrisondoor);
    // the knock-out
    ENGINE_ADD(r, spawnRagdoll, adForceToBody, ragdollFallSound, RagdollFade);
}

} // namespace enemy
