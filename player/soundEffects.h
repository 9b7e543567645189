// The gameplay sound library, one bed's capture sound, and the two blood overlays.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace player {

/// On "SoundEffects": one clip and one operation per gameplay event. Each operation plays
/// its clip once as a one-shot on this object's plain (2D) source: these are the player's own
/// sounds, heard at full volume wherever the player is, and they overlap without cutting each
/// other off.
class soundEffects : public engine::Component {
public:
    engine::AudioClipRef PCaught, exitDoorOpen, playerHit, hukaSig, stand, bedNer, bedUpp, manakin, crossbowShoot,
        crossbowLoad, inCoffin, OutCoffin, landSound, landBRSound, fallFloor, placeTavelbit, gunShot, inCar, outCar,
        shotgunLoad, shotgunEmpty, pickUpLoaded;

    static void reflect(engine::ClassBuilder<soundEffects>& c);

    void playerCaught();
    void openExitDoor();
    void playerGetHit();
    void hukarSig();
    void standUp();
    void underBed();
    void fromBed();
    void manakinLook();
    void CrossbowShoot();
    void CrossbowLoad();
    void CoffinIn();
    void CoffinUt();
    void playerLandSound();
    void playerLandBRSound();
    void playerFallFloor();
    void tavelbitPlace();
    void GunShoot();
    void CarIn();
    void CarOut();
    void loadShotgun();
    void emptyShotgun();
    void loadedPickup();

private:
    void playOwn(const engine::AudioClipRef& clip);
};

/// One bed's capture sound, played at the bed when the enemy finds the player under it.
class soundEffectsBeds : public engine::Component {
public:
    engine::AudioClipRef PCaught;
    static void reflect(engine::ClassBuilder<soundEffectsBeds>& c);
    void playerCaught();
};

/// On "GameController": the stuck overlay (bear trap, fades 0.02 per second) and the hit
/// overlay (fades 0.08 per second). Both start at alpha 0.5, which is fully opaque.
class playerInBeartrap : public engine::Component {
public:
    /// Screen textures of the stuck and the hit overlay.
    engine::Ref<engine::ScreenTexture> bloodScreen;
    engine::Ref<engine::ScreenTexture> bloodScreenHit;
    /// The overlays' objects, switched on while they show.
    engine::Ref<engine::GameObject> bloodScreenTexture;
    engine::Ref<engine::GameObject> bloodScreenHitTexture;
    /// The stuck / hit overlay is fading.
    bool bloodON = false;
    bool bloodHitON = false;

    static void reflect(engine::ClassBuilder<playerInBeartrap>& c);

    /// A bear trap closed on the player.
    void playerStuck();
    /// The player is hurt.
    void playerHit();
    void update() override;
};

} // namespace player
