/*
 * Adds the player's component classes to the engine's one global registry. They are handed over in
 * five groups: movement, hiding, sounds and overlays, items, and weapons.
 */
#include "player/register.h"

#include "engine/core/reflection.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/hideButtons.h"
#include "player/hidingZones.h"
#include "player/items.h"
#include "player/pickUp.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"
#include "player/weapons.h"

namespace player {

void registerPlayerComponents() {
    // Held by reference, so the classes go into the shared registry itself and stay there after
    // this function returns. ENGINE_ADD names the types directly, so the header that declares a
    // new class has to be included above before the class can join a group.
    auto& r = engine::ComponentRegistry::global();
    // movement and look
    ENGINE_ADD(r, FPSControllerNEW, Joystick, InputController, pushRigidbody, playerResetFloor,
               CameraFollowExample, playerCrawl);
    // hiding
    ENGINE_ADD(r, gardeTrigger, hideTrigger, closePrisonDoorSimple, crawlHoleTrigger, crawlVentilTrumma,
               hideCrouchButton, bedButton, bedButton2, bedButton3, coffinButton, coffinButtonBackyard,
               insideCarButton, bedTrigger, bedEyes, bedEyes2, bedEyes3, coffinEyes);
    // sounds and overlays
    ENGINE_ADD(r, Footsteps, headBobStep, playerFallingSound, playerLandBR, FootstepScript, FlashlightButton,
               HealthBarStretch, soundEffects, soundEffectsBeds, playerInBeartrap);
    // items
    ENGINE_ADD(r, pickUp, SeeObjects, dropObjects, handObjectMoves, RandomDunkPlace, RandomKeyPlace,
               RandomKofotPlace, haveObjects, CountKeys);
    // weapons
    ENGINE_ADD(r, ShootArrow, arrowHit, shootGun, shootArrowButton, shootGunButton, DeliverShotgunParts);
}

} // namespace player
