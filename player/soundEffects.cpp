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

void soundEffects::playAtHolder(const engine::AudioClipRef& clip) {
    if (!clip) {
        engine::logErrorOnce("soundEffects on ", gameObject().path(), ": no clip in ", engine::fieldName(*this, &clip));
        return;
    }
    engine::AudioSource::playClipAtPoint(world(), clip, gameObject().position());
}

void soundEffects::playerCaught() { playAtHolder(PCaught); }
void soundEffects::openExitDoor() { playAtHolder(exitDoorOpen); }
void soundEffects::playerGetHit() { playAtHolder(playerHit); }
void soundEffects::hukarSig() { playAtHolder(hukaSig); }
void soundEffects::standUp() { playAtHolder(stand); }
void soundEffects::underBed() { playAtHolder(bedNer); }
void soundEffects::fromBed() { playAtHolder(bedUpp); }
void soundEffects::manakinLook() { playAtHolder(manakin); }
void soundEffects::CrossbowShoot() { playAtHolder(crossbowShoot); }
void soundEffects::CrossbowLoad() { playAtHolder(crossbowLoad); }
void soundEffects::CoffinIn() { playAtHolder(inCoffin); }
void soundEffects::CoffinUt() { playAtHolder(OutCoffin); }
void soundEffects::playerLandSound() { playAtHolder(landSound); }
void soundEffects::playerLandBRSound() { playAtHolder(landBRSound); }
void soundEffects::playerFallFloor() { playAtHolder(fallFloor); }
void soundEffects::tavelbitPlace() { playAtHolder(placeTavelbit); }
void soundEffects::GunShoot() { playAtHolder(gunShot); }
void soundEffects::CarIn() { playAtHolder(inCar); }
void soundEffects::CarOut() { playAtHolder(outCar); }
void soundEffects::loadShotgun() { playAtHolder(shotgunLoad); }
void soundEffects::emptyShotgun() { playAtHolder(shotgunEmpty); }
void soundEffects::loadedPickup() { playAtHolder(pickUpLoaded); }

void soundEffectsBeds::playerCaught() {
    if (!PCaught) {
        engine::logErrorOnce("soundEffectsBeds on ", gameObject().path(), ": no clip in ",
                             engine::fieldName(*this, &PCaught));
        return;
    }
    engine::AudioSource::playClipAtPoint(world(), PCaught, gameObject().position());
}

// ---------------------------------------------------------------- playerInBeartrap
namespace {
constexpr float kOverlayStart = 0.5f; // fully opaque for a screen texture
constexpr float kOverlayGone = 0.02f;
constexpr float kStuckFade = 0.02f;   // per second: 24 s from full to gone
constexpr float kHitFade = 0.08f;     // per second: 6 s

void restart(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& tex,
             const engine::Ref<engine::GameObject>& obj) {
    core::show(self, obj, true);
    if (engine::ScreenTexture* t = core::need(self, tex)) t->color.a = kOverlayStart;
}

// One frame of a fade; returns false once the overlay has gone (or cannot be read).
bool fade(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& tex, float rate, float dt) {
    engine::ScreenTexture* t = core::need(self, tex);
    if (!t) return false;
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
