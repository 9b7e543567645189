#include "player/register.h"

#include "engine/core/reflection.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/items.h"
#include "player/pickUp.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

namespace player {

void registerPlayerComponents() {
    auto& r = engine::ComponentRegistry::global();
    // movement and look
    r.add<FPSControllerNEW>("FPSControllerNEW");
    r.add<Joystick>("Joystick");
    r.add<InputController>("InputController");
    r.add<pushRigidbody>("pushRigidbody");
    r.add<playerResetFloor>("playerResetFloor");
    r.add<CameraFollowExample>("CameraFollowExample");
    r.add<playerCrawl>("playerCrawl");
    // sounds and overlays
    r.add<Footsteps>("Footsteps");
    r.add<headBobStep>("headBobStep");
    r.add<playerFallingSound>("playerFallingSound");
    r.add<playerLandBR>("playerLandBR");
    r.add<FootstepScript>("FootstepScript");
    r.add<FlashlightButton>("FlashlightButton");
    r.add<HealthBarStretch>("HealthBarStretch");
    r.add<soundEffects>("soundEffects");
    r.add<soundEffectsBeds>("soundEffectsBeds");
    r.add<playerInBeartrap>("playerInBeartrap");
    // items
    r.add<pickUp>("pickUp");
    r.add<SeeObjects>("SeeObjects");
    r.add<dropObjects>("dropObjects");
    r.add<handObjectMoves>("handObjectMoves");
    r.add<RandomDunkPlace>("RandomDunkPlace");
    r.add<RandomKeyPlace>("RandomKeyPlace");
    r.add<RandomKofotPlace>("RandomKofotPlace");
    r.add<haveObjects>("haveObjects");
    r.add<CountKeys>("CountKeys");
}

} // namespace player
