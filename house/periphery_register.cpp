/*
 * Fills the engine's global component registry with the classes of the scares, props, render
 * helpers and second monster. One function does it in a straight run of add calls through a single
 * reference to the registry, and it keeps no state of its own. Each class goes in under a string
 * spelled exactly like the class.
 */
#include "house/periphery_register.h"

#include "engine/core/reflection.h"
#include "house/apparitions.h"
#include "house/maniacZones.h"
#include "house/props.h"
#include "house/render_utils.h"
#include "house/secondMonster.h"

namespace house {

// A new class needs both its header included above and a line here. The compiler checks the
// template argument but not the text, so a typo in the string still builds and registers the class
// under the wrong name.
void registerPeripheryComponents() {
    auto& r = engine::ComponentRegistry::global();
    // scares and props
    r.add<vorthaineAppear>("vorthaineAppear");
    r.add<deactivateVorthaine>("deactivateVorthaine");
    r.add<soundEffects2>("soundEffects2");
    r.add<manikinMove>("manikinMove");
    r.add<TriggerBats>("TriggerBats");
    r.add<resetFloorTrigger>("resetFloorTrigger");
    r.add<destroyBats>("destroyBats");
    r.add<startMomHead>("startMomHead");
    r.add<selfDestructMomFly>("selfDestructMomFly");
    r.add<MomHead>("MomHead");
    r.add<boxFall>("boxFall");
    r.add<carbumberTrigger>("carbumberTrigger");
    r.add<destroyInSeconds>("destroyInSeconds");
    r.add<disableKinematic>("disableKinematic");
    // render utilities
    r.add<InvinsibleObj>("InvinsibleObj");
    r.add<FadeInFadeOut>("FadeInFadeOut");
    r.add<CombineMesh>("CombineMesh");
    r.add<CombineMesh2>("CombineMesh2");
    r.add<WaterMovement>("WaterMovement");
    r.add<TemplateLightmapData>("TemplateLightmapData");
    r.add<animationSpeed>("animationSpeed");
    // Differs from the class one line up only in the case of its first letter. They are two
    // separate types, so both lines are needed and the case of either key matters.
    r.add<AnimationSpeed>("AnimationSpeed");
    r.add<destroyObjects>("destroyObjects");
    // the second monster and its cluster
    r.add<AIfollow>("AIfollow");
    r.add<maniacBreath>("maniacBreath");
    r.add<maniacScream>("maniacScream");
    r.add<batsTrigger>("batsTrigger");
    r.add<TeleportMonster>("TeleportMonster");
    r.add<MomTeleport>("MomTeleport");
    r.add<teleportAwayTrigger>("teleportAwayTrigger");
    r.add<triggerCloseGarderobdoor>("triggerCloseGarderobdoor");
    r.add<IfgarderobDoorOpens>("IfgarderobDoorOpens");
    r.add<IfHgarderobDoorOpens>("IfHgarderobDoorOpens");
    r.add<SeeDooropener>("SeeDooropener");
    r.add<lockerdoorscript>("lockerdoorscript");
    r.add<ManiacArmSmash>("ManiacArmSmash");
    r.add<NPCMovement>("NPCMovement");
    r.add<OpenCloseOldDoor>("OpenCloseOldDoor");
    r.add<OpenCloseLeftOldDoor>("OpenCloseLeftOldDoor");
    r.add<floor1Trigger>("floor1Trigger");
    r.add<floor2Trigger>("floor2Trigger");
    r.add<floor3Trigger>("floor3Trigger");
    r.add<checkMapFloor>("checkMapFloor");
    r.add<checkplayerPos>("checkplayerPos");
}

} // namespace house
