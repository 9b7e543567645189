#include "player/soundEffects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "player/util.h"

namespace player {

void soundEffects::playAtHolder(const engine::AudioClipRef& clip, const char* field) {
    if (!clip) {
        engine::logErrorOnce("soundEffects: no clip in ", field);
        return;
    }
    engine::AudioSource::playClipAtPoint(world(), clip, gameObject().position());
}

void soundEffects::playerCaught() { playAtHolder(PCaught, "PCaught"); }
void soundEffects::openExitDoor() { playAtHolder(exitDoorOpen, "exitDoorOpen"); }
void soundEffects::playerGetHit() { playAtHolder(playerHit, "playerHit"); }
void soundEffects::hukarSig() { playAtHolder(hukaSig, "hukaSig"); }
void soundEffects::standUp() { playAtHolder(stand, "stand"); }
void soundEffects::underBed() { playAtHolder(bedNer, "bedNer"); }
void soundEffects::fromBed() { playAtHolder(bedUpp, "bedUpp"); }
void soundEffects::manakinLook() { playAtHolder(manakin, "manakin"); }
void soundEffects::CrossbowShoot() { playAtHolder(crossbowShoot, "crossbowShoot"); }
void soundEffects::CrossbowLoad() { playAtHolder(crossbowLoad, "crossbowLoad"); }
void soundEffects::CoffinIn() { playAtHolder(inCoffin, "inCoffin"); }
void soundEffects::CoffinUt() { playAtHolder(OutCoffin, "OutCoffin"); }
void soundEffects::playerLandSound() { playAtHolder(landSound, "landSound"); }
void soundEffects::playerLandBRSound() { playAtHolder(landBRSound, "landBRSound"); }
void soundEffects::playerFallFloor() { playAtHolder(fallFloor, "fallFloor"); }
void soundEffects::tavelbitPlace() { playAtHolder(placeTavelbit, "placeTavelbit"); }
void soundEffects::GunShoot() { playAtHolder(gunShot, "gunShot"); }
void soundEffects::CarIn() { playAtHolder(inCar, "inCar"); }
void soundEffects::CarOut() { playAtHolder(outCar, "outCar"); }
void soundEffects::loadShotgun() { playAtHolder(shotgunLoad, "shotgunLoad"); }
void soundEffects::emptyShotgun() { playAtHolder(shotgunEmpty, "shotgunEmpty"); }
void soundEffects::loadedPickup() { playAtHolder(pickUpLoaded, "pickUpLoaded"); }

void soundEffectsBeds::playerCaught() {
    if (!PCaught) {
        engine::logErrorOnce("soundEffectsBeds on ", gameObject().path(), ": no clip in PCaught");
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

void restart(const engine::Ref<engine::ScreenTexture>& tex, const engine::Ref<engine::GameObject>& obj,
             const char* texField, const char* objField) {
    util::show(obj, true, "playerInBeartrap", objField);
    if (engine::ScreenTexture* t = tex.get()) t->color.a = kOverlayStart;
    else engine::logErrorOnce("playerInBeartrap: ", texField, tex.empty() ? " is not set" : " was destroyed");
}

// One frame of a fade; returns false once the overlay has gone (or cannot be read).
bool fade(const engine::Ref<engine::ScreenTexture>& tex, float rate, float dt, const char* texField) {
    engine::ScreenTexture* t = tex.get();
    if (!t) {
        engine::logErrorOnce("playerInBeartrap: ", texField, tex.empty() ? " is not set" : " was destroyed");
        return false;
    }
    t->color.a -= rate * dt;
    return t->color.a >= kOverlayGone;
}
} // namespace

void playerInBeartrap::playerStuck() {
    bloodON = true;
    restart(bloodScreen, bloodScreenTexture, "bloodScreen", "bloodScreenTexture");
}

void playerInBeartrap::playerHit() {
    bloodHitON = true;
    restart(bloodScreenHit, bloodScreenHitTexture, "bloodScreenHit", "bloodScreenHitTexture");
}

void playerInBeartrap::update() {
    const float dt = world().time.deltaTime;
    if (bloodON && !fade(bloodScreen, kStuckFade, dt, "bloodScreen")) {
        bloodON = false;
        util::show(bloodScreenTexture, false, "playerInBeartrap", "bloodScreenTexture");
    }
    if (bloodHitON && !fade(bloodScreenHit, kHitFade, dt, "bloodScreenHit")) {
        bloodHitON = false;
        util::show(bloodScreenHitTexture, false, "playerInBeartrap", "bloodScreenHitTexture");
    }
}

} // namespace player
