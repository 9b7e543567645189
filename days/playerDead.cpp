/*
 * Runs the two game-over sequences, the ending sound and the object kept across scene loads. Both
 * sequences call beginGameOver first, then set up their staging under black, reveal it with timed
 * fades and waits, and finish in showGameOverAndLeave, which hands over to the menu. They share
 * fadeBlackSpeed: a value set before one fade stays in force for the later ones, including those
 * in the shared ending. Missing references cost only their own step, since the lookups are checked
 * before use.
 */
#include "days/playerDead.h"

#include "core/checked.h"
#include "core/fade.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/screen/screen_elements.h"
#include "frontend/FetchAds.h"
#include "frontend/rewardManager.h"
#include "player/soundEffects.h"

namespace days {

namespace {
// The enemy's knocked-out body, made from its template.
constexpr std::string_view kRagdoll = "HagwenRagdoll(Clone)";
} // namespace

void playerDead::reflect(engine::ClassBuilder<playerDead>& c) {
    ENGINE_FIELDS(c, blackScreen, blackScreenTexture, fadeBlackSpeed, cam1, cam2, endScene2, player, hagwen,
                  hagwenOverPlayer, hagwenOverPlayerAnim, HagwenEndPos, cellarDoor, gameController, bloodscreenEnd,
                  gameOverText, gameOverTexture, soundHolder, musicHolder, BGnoiceHolder, playerInBed,
                  endSceneRunning, endSceneRunning2, giljoAnimHolder, giljoSoundHolder, hagwenAnimHolder);
}

void playerDead::setAlpha(const Tex& texture, float alpha) {
    if (engine::ScreenTexture* t = core::need(*this, texture)) t->setAlpha(alpha);
}

// Goes from startLevel to endLevel while t runs from 0 to 1, so the time taken is 1 /
// fadeBlackSpeed: half a second at speed 2, an eighth at speed 8.
engine::Sequence playerDead::Fade(float startLevel, float endLevel, float /*duration*/) {
    // A texture gone mid-fade is logged once by need() and the fade still runs its time.
    co_await core::fade(
        startLevel, endLevel, [this] { return fadeBlackSpeed; }, [this](float a) { setAlpha(blackScreen, a); },
        [this] { return world().time.deltaTime; });
}

engine::Sequence playerDead::FadeGO(float startLevel, float endLevel, float /*duration*/) {
    co_await core::fade(
        startLevel, endLevel, [this] { return fadeBlackSpeed; }, [this](float a) { setAlpha(gameOverTexture, a); },
        [this] { return world().time.deltaTime; });
}

// Common opening of both sequences, run before their first wait. A ragdoll exists only if the
// enemy was knocked out, so not finding one is normal and is not logged.
void playerDead::beginGameOver() {
    if (engine::GameObject* ragdoll = world().find(kRagdoll)) world().destroy(*ragdoll);
    core::show(*this, playerInBed, false);
    core::show(*this, bloodscreenEnd, true);
    if (frontend::rewardManager* rewards = frontend::rewardManager::Instance)
        core::show(*rewards, rewards->VideoButton, false);
    else
        engine::logErrorOnce("playerDead on ", gameObject().path(),
                             ": there is no rewardManager instance, so the video button stays as it is");
}

void playerDead::toMainMenu() {
    if (auto* ads = core::on<frontend::FetchAds>(*this, gameController)) ads->toMainMenu();
}

engine::Sequence playerDead::startEndScene() {
    // Raised ahead of the first wait, so the flag already holds while the scene is being
    // rearranged.
    endSceneRunning = true;
    beginGameOver();
    core::show(*this, soundHolder, true);
    if (auto* sound = core::on<endSound>(*this, soundHolder)) sound->startEndSound();
    core::show(*this, cam1, true);
    core::show(*this, cellarDoor, false);
    if (engine::GameObject* h = core::need(*this, hagwen)) {
        // Moved while off, so her agent picks up at the new place.
        h->setActive(false);
        // Without an end position she stays where she stood, but is still switched on again below.
        if (engine::GameObject* at = core::need(*this, HagwenEndPos)) {
            h->setPosition(at->position());
            h->setRotation(at->rotation());
        }
        h->setActive(true);
    }
    core::show(*this, musicHolder, false);
    // The object stays on for the rest of the sequence, because each later fade draws through it.
    core::show(*this, blackScreenTexture, true);
    co_await Fade(0.5f, 0, 0);

    // From here the black works as a blink: at speed 8 each half lasts 0.125 s, so closing and
    // opening again takes about a quarter of a second.
    fadeBlackSpeed = 8;
    co_await engine::wait(1);

    if (auto* hit = core::on<player::playerInBeartrap>(*this, gameController)) hit->playerHit();
    co_await Fade(0, 0.5f, 0);
    co_await Fade(0.5f, 0, 0);

    // Removed only after playerHit and the blink, so the player object is still active when the
    // hit is played.
    core::show(*this, player, false);
    co_await engine::wait(3.3f);

    fadeBlackSpeed = 2;
    co_await Fade(0, 0.5f, 0);
    co_await engine::wait(1);

    // The cameras are swapped while the screen is still black, which hides the cut. Speed 0.5 then
    // makes the reveal last two seconds.
    fadeBlackSpeed = 0.5f;
    core::show(*this, cam1, false);
    core::show(*this, cam2, true);
    co_await Fade(0.5f, 0, 0);
    co_await engine::wait(2);

    fadeBlackSpeed = 8;
    co_await Fade(0, 0.5f, 0);
    co_await Fade(0.5f, 0, 0);
    co_await engine::wait(4.1f);

    core::show(*this, hagwenOverPlayer, true);
    if (auto* clips = core::on<engine::ClipPlayer>(*this, hagwenOverPlayerAnim)) clips->setSpeed("HagwenEnd", 3);
    co_await engine::wait(0.9f);

    // The speed is still 8 here, so the shared ending closes to black in 0.125 s.
    co_await showGameOverAndLeave();
}

// Both game overs end alike: black, the game-over text, then back to the menu.
engine::Sequence playerDead::showGameOverAndLeave() {
    co_await Fade(0, 0.5f, 0);
    // Sets the end level outright, so the screen is fully black whatever level the last fade step
    // left.
    setAlpha(blackScreen, 0.5f);
    co_await engine::wait(3);

    core::show(*this, gameOverText, true);
    co_await engine::wait(4);

    // FadeGO reads the same speed field as Fade, so this makes the text vanish in half a second,
    // in place of the quick cut used for the black.
    fadeBlackSpeed = 2;
    co_await FadeGO(0.5f, 0, 0);
    setAlpha(gameOverTexture, 0);
    co_await engine::wait(3);

    toMainMenu();
}

// Uses the separate staging under endScene2 with its own enemy model, which is why hagwen is
// switched off here and not moved as in startEndScene.
engine::Sequence playerDead::startEndScene2() {
    endSceneRunning2 = true;
    beginGameOver();
    core::show(*this, BGnoiceHolder, false);
    core::show(*this, endScene2, true);
    core::show(*this, cellarDoor, false);
    core::show(*this, hagwen, false);
    core::show(*this, musicHolder, false);
    core::show(*this, blackScreenTexture, true);
    co_await Fade(0.5f, 0, 0);
    co_await engine::wait(9);

    if (auto* clips = core::on<engine::ClipPlayer>(*this, hagwenAnimHolder)) clips->crossFade("HagwenLooking");
    co_await engine::wait(2.1f);

    // Sound, blade and pull are started in the same step to stay together; the 0.9 s wait sets how
    // much of them is seen before the black.
    core::show(*this, giljoSoundHolder, true);
    if (auto* clips = core::on<engine::ClipPlayer>(*this, giljoAnimHolder)) clips->play("giljotinOn");
    if (auto* clips = core::on<engine::ClipPlayer>(*this, hagwenAnimHolder)) clips->crossFade("HagwenPullGiljotin");
    co_await engine::wait(0.9f);

    // Speed 20 brings the black in within 0.05 s, practically a hard cut.
    fadeBlackSpeed = 20;
    co_await showGameOverAndLeave();
}

// Changes the world's render settings, not something local to this object; startNewDay writes the
// same setting again when its start choices are made.
void endSound::start() { engine::renderSettings(world()).fog = false; }

void endSound::startEndSound() {
    engine::AudioSource::playClipAtPoint(world(), playerEnd, gameObject().position());
}

void endSound::reflect(engine::ClassBuilder<endSound>& c) {
    ENGINE_FIELDS(c, playerEnd);
    ENGINE_OPS(c, startEndSound);
}

// Only the kept instance clears the pointer; a later copy that goes with its scene must leave it
// alone.
gameOverScenes::~gameOverScenes() {
    if (instance == this) instance = nullptr;
}

// An instance already marked destroyed does not block a new one. The new one takes over the
// pointer, and the old one's destructor then leaves it as it is.
void gameOverScenes::onCreate() {
    // A later copy is simply not kept: it goes with its own scene.
    if (instance && instance != this && !instance->destroyed()) return;
    instance = this;
    world().keepAcrossLoads(gameObject());
}

void gameOverScenes::reflect(engine::ClassBuilder<gameOverScenes>& c) { ENGINE_FIELDS(c, GameOverScenes); }

} // namespace days
