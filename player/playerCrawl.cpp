/*
 * Switches the player between the two rows of the posture table. Touches ending on this object's
 * own texture drive the switch in update(), while standUp() lets other code force the standing
 * row. Both go through apply(), which writes one row to the rig, the head and the flag, then plays
 * the matching sound. PlayerHukarSig decides both the next toggle and the button image.
 */
#include "player/playerCrawl.h"

#include "core/buttons.h"
#include "core/checked.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/screen/screen_elements.h"
#include "player/FPSControllerNEW.h"
#include "player/soundEffects.h"

namespace player {

void playerCrawl::reflect(engine::ClassBuilder<playerCrawl>& c) {
    ENGINE_FIELDS(c, player, playerHead, hagwenParent, hagwen, soundHolder, PlayerHukarSig, standTexture, crouchTexture,
                  button);
    ENGINE_OPS(c, standUp);
}

void playerCrawl::apply(const Posture& p) {
    if (auto* cc = core::on<engine::CharacterController>(*this, player)) cc->height = p.capsuleHeight;
    if (auto* fps = core::on<FPSControllerNEW>(*this, player)) {
        fps->forwardSpeed = p.forward;
        fps->backwardSpeed = p.backward;
        fps->sidestepSpeed = p.sideways;
        fps->playerCrouch = p.crouch;
    }
    if (engine::GameObject* head = core::need(*this, playerHead)) head->setLocalPosition(p.headLocalPosition);
    PlayerHukarSig = p.crouch;
    if (auto* fx = core::need(*this, soundHolder)) {
        if (p.crouch) fx->hukarSig();
        else fx->standUp();
    }
}

void playerCrawl::standUp() { apply(kStanding); }

void playerCrawl::update() {
    if (auto* own = gameObject().getComponent<engine::ScreenTexture>()) {
        // The flag is read again on each pass because apply() changes it: two touches ending in
        // one frame crouch a standing player and stand them up again.
        for (int n = core::endedTouchesOver(*own); n > 0; --n) apply(PlayerHukarSig ? kStanding : kCrouched);
    } else {
        engine::logErrorOnce("playerCrawl on ", gameObject().path(), ": the object has no ScreenTexture");
    }
    // Set here rather than in apply(), so the image also follows a standUp() called from
    // elsewhere.
    if (engine::ScreenTexture* b = core::need(*this, button))
        b->texture = PlayerHukarSig ? crouchTexture : standTexture;
}

} // namespace player
