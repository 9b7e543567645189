#include "house/periphery_register.h"

#include "engine/core/reflection.h"
#include "house/apparitions.h"
#include "house/maniacZones.h"
#include "house/props.h"
#include "house/render_utils.h"
#include "house/secondMonster.h"

namespace house {

void registerPeripheryComponents() {
    auto& r = engine::ComponentRegistry::global();
    // scares and props
    ENGINE_ADD(r, vorthaineAppear, deactivateVorthaine, soundEffects2, manikinMove, TriggerBats,
               resetFloorTrigger, destroyBats, startMomHead, selfDestructMomFly, MomHead, boxFall,
               carbumberTrigger, destroyInSeconds, disableKinematic);
    // render utilities
    ENGINE_ADD(r, InvinsibleObj, FadeInFadeOut, CombineMesh, CombineMesh2, WaterMovement, TemplateLightmapData,
               animationSpeed, AnimationSpeed, destroyObjects);
    // the second monster and its cluster
    ENGINE_ADD(r, AIfollow, maniacBreath, maniacScream, batsTrigger, TeleportMonster, MomTeleport,
               teleportAwayTrigger, triggerCloseGarderobdoor, IfgarderobDoorOpens, IfHgarderobDoorOpens,
               SeeDooropener, lockerdoorscript, ManiacArmSmash, NPCMovement, OpenCloseOldDoor,
               OpenCloseLeftOldDoor, floor1Trigger, floor2Trigger, floor3Trigger, checkMapFloor,
               checkplayerPos);
}

} // namespace house
