/*
 * Plays the gameplay sounds and fades the two blood overlays. The event methods of soundEffects
 * pass their own clip to playOwn(), which plays it on the object's source, while the bed variant
 * plays its clip at a point in the world. An overlay is driven by a flag and its texture's alpha:
 * playerStuck() and playerHit() set the flag and fill the alpha, then update() lowers it frame by
 * frame and clears the flag when the fade ends.
 */
#include "player/soundEffects.h"

#include "core/checked.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace player {

void soundEffects::reflect(engine::ClassBuilder<soundEffects>& c) {
    ENGINE_FIELDS(c, PCaught, exitDoorOpen, playerHit, hukaSig, stand, bedNer, bedUpp, manakin, crossbowShoot,
                  crossbowLoad, inCoffin, OutCoffin, landSound, landBRSound, fallFloor, placeTavelbit, gunShot, inCar,
                  outCar, shotgunLoad, shotgunEmpty, pickUpLoaded);
    ENGINE_OPS(c, playerCaught, openExitDoor, playerGetHit, hukarSig, standUp, underBed, fromBed, manakinLook,
               CrossbowShoot, CrossbowLoad, CoffinIn, CoffinUt, playerLandSound, playerLandBRSound, playerFallFloor,
               tavelbitPlace, GunShoot, CarIn, CarOut, loadShotgun, emptyShotgun, loadedPickup);
}

void soundEffectsBeds::reflect(engine::ClassBuilder<soundEffectsBeds>& c) {
    ENGINE_FIELDS(c, PCaught);
    ENGINE_OPS(c, playerCaught);
}

void playerInBeartrap::reflect(engine::ClassBuilder<playerInBeartrap>& c) {
    ENGINE_FIELDS(c, bloodScreen, bloodScreenHit, bloodScreenTexture, bloodScreenHitTexture, bloodON, bloodHitON);
    ENGINE_OPS(c, playerStuck, playerHit);
}

// The log finds the field's name from the address of clip, so callers must pass the member itself
// and not a copy.
void soundEffects::playOwn(const engine::AudioClipRef& clip) {
    if (!clip) {
        engine::logErrorOnce("soundEffects on ", gameObject().path(), ": no clip in ", engine::fieldName(*this, &clip));
        return;
    }
    // One-shots overlap on the one source, so no effect cuts another off.
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(clip);
    else engine::logErrorOnce("soundEffects on ", gameObject().path(), ": the object has no AudioSource");
}

void soundEffects::playerCaught() { playOwn(PCaught); }
void soundEffects::openExitDoor() { playOwn(exitDoorOpen); }
void soundEffects::playerGetHit() { playOwn(playerHit); }
void soundEffects::hukarSig() { playOwn(hukaSig); }
void soundEffects::standUp() { playOwn(stand); }
void soundEffects::underBed() { playOwn(bedNer); }
void soundEffects::fromBed() { playOwn(bedUpp); }
void soundEffects::manakinLook() { playOwn(manakin); }
void soundEffects::CrossbowShoot() { playOwn(crossbowShoot); }
void soundEffects::CrossbowLoad() { playOwn(crossbowLoad); }
void soundEffects::CoffinIn() { playOwn(inCoffin); }
void soundEffects::CoffinUt() { playOwn(OutCoffin); }
void soundEffects::playerLandSound() { playOwn(landSound); }
void soundEffects::playerLandBRSound() { playOwn(landBRSound); }
void soundEffects::playerFallFloor() { playOwn(fallFloor); }
void soundEffects::tavelbitPlace() { playOwn(placeTavelbit); }
void soundEffects::GunShoot() { playOwn(gunShot); }
void soundEffects::CarIn() { playOwn(inCar); }
void soundEffects::CarOut() { playOwn(outCar); }
void soundEffects::loadShotgun() { playOwn(shotgunLoad); }
void soundEffects::emptyShotgun() { playOwn(shotgunEmpty); }
void soundEffects::loadedPickup() { playOwn(pickUpLoaded); }

void soundEffectsBeds::playerCaught() {
    if (!PCaught) {
        engine::logErrorOnce("soundEffectsBeds on ", gameObject().path(), ": no clip in ",
                             engine::fieldName(*this, &PCaught));
        return;
    }
    // Unlike playOwn(), this looks for no AudioSource on the object; the clip gets the bed's
    // position at the time of the call.
    engine::AudioSource::playClipAtPoint(world(), PCaught, gameObject().position());
}

// ---------------------------------------------------------------- playerInBeartrap
namespace {
constexpr float kOverlayStart = 0.5f; // fully opaque for a screen texture
constexpr float kOverlayGone = 0.02f;
// Both fades run from 0.5 down to 0.02, a span of 0.48: 0.48 / 0.02 = 24 s for the stuck overlay,
// 0.48 / 0.08 = 6 s for the hit overlay.
constexpr float kStuckFade = 0.02f;   // per second: 24 s from full to gone
constexpr float kHitFade = 0.08f;     // per second: 6 s

// Serves a first start and a repeat during a fade alike: the alpha is set, not added to, so a
// second hit at alpha 0.3 goes back to 0.5 and gets its full 6 s again.
void restart(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& tex,
             const engine::Ref<engine::GameObject>& obj) {
    core::show(self, obj, true);
    if (engine::ScreenTexture* t = core::need(self, tex)) t->color.a = kOverlayStart;
}

// One frame of a fade; returns false once the overlay has gone (or cannot be read).
bool fade(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& tex, float rate, float dt) {
    engine::ScreenTexture* t = core::need(self, tex);
    // False makes update() clear the flag, so an overlay without a texture is not tried again
    // until its next event.
    if (!t) return false;
    // Scaled by the frame time, so the fade's length does not depend on the frame rate: in a 0.05
    // s frame the hit overlay loses 0.08 * 0.05 = 0.004.
    t->color.a -= rate * dt;
    return t->color.a >= kOverlayGone;
}
} // namespace

void playerInBeartrap::playerStuck() {
    bloodON = true;
    restart(*this, bloodScreen, bloodScreenTexture);
}

void playerInBeartrap::playerHit() {
    bloodHitON = true;
    restart(*this, bloodScreenHit, bloodScreenHitTexture);
}

void playerInBeartrap::update() {
    const float dt = world().time.deltaTime;
    // The flag is tested first, so fade() leaves the texture alone while the overlay is off. Each
    // overlay has its own flag, texture and object, so both can fade at once.
    if (bloodON && !fade(*this, bloodScreen, kStuckFade, dt)) {
        bloodON = false;
        core::show(*this, bloodScreenTexture, false);
    }
    if (bloodHitON && !fade(*this, bloodScreenHit, kHitFade, dt)) {
        bloodHitON = false;
        core::show(*this, bloodScreenHitTexture, false);
    }
}

} // namespace player
