#include "player/playerCrawl.h"

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/screen/screen_elements.h"
#include "player/FPSControllerNEW.h"
#include "player/soundEffects.h"
#include "player/util.h"

namespace player {

void playerCrawl::apply(const Posture& p) {
    engine::GameObject* rig = util::object(player, "playerCrawl", "player");
    if (rig) {
        if (auto* cc = rig->getComponent<engine::CharacterController>()) cc->height = p.capsuleHeight;
        else engine::logErrorOnce("playerCrawl: ", rig->path(), " has no CharacterController");
        if (auto* fps = rig->getComponent<FPSControllerNEW>()) {
            fps->forwardSpeed = p.forward;
            fps->backwardSpeed = p.backward;
            fps->sidestepSpeed = p.sideways;
            fps->playerCrouch = p.crouch;
        } else {
            engine::logErrorOnce("playerCrawl: ", rig->path(), " has no FPSControllerNEW");
        }
    }
    if (engine::GameObject* head = util::object(playerHead, "playerCrawl", "playerHead"))
        head->setLocalPosition(p.headLocalPosition);
    PlayerHukarSig = p.crouch;
    if (auto* fx = util::on<soundEffects>(soundHolder, "playerCrawl", "soundHolder", "soundEffects")) {
        if (p.crouch) fx->hukarSig();
        else fx->standUp();
    }
}

void playerCrawl::standUp() { apply(kStanding); }

void playerCrawl::update() {
    if (engine::ScreenTexture* own = util::ownTexture(*this, "playerCrawl")) {
        for (int n = util::endedTouchesOver(*own); n > 0; --n) apply(PlayerHukarSig ? kStanding : kCrouched);
    }
    if (engine::ScreenTexture* b = button.get()) b->texture = PlayerHukarSig ? crouchTexture : standTexture;
    else engine::logErrorOnce("playerCrawl on ", gameObject().path(), ": button is not set");
}

} // namespace player
