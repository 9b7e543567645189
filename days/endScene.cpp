/*
 * Plays one of two timed endings and then loads the menu. The chosen ending runs as a sequence
 * that waits, fades the black screen and raises flags, while update does the per-frame work those
 * flags ask for. Both endings share fadeBlackSpeed and finish through leave. The ad-state handlers
 * reach the same menu load through adState, independent of the sequence. Two small components
 * beside it start a camera clip and a sound.
 */
#include "days/endScene.h"

#include "core/checked.h"
#include "core/fade.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"
#include "engine/screen/screen_elements.h"

namespace days {

void startEndScene::reflect(engine::ClassBuilder<startEndScene>& c) {
    ENGINE_FIELDS(c, fadeBlackSpeed, blackScreen, fogEndDistance, fog, hagwen1, hagwen1Anim, hagwen2, cam1, cam2,
                  hagwenAnim, soundEffects, vorthaineTexture, fadeSpeed, vorthaineFade);
    ENGINE_OPS(c, readyToMainMenu);
}

void startEndScene::start() {
    if (core::prefs::readInt(world(), core::prefs::TeddyInPlace) == 1)
        startSequence(startTheEnd2(), "startTheEnd2");
    else
        startSequence(startTheEnd1(), "startTheEnd1");
}

void startEndScene::update() {
    const float dt = world().time.deltaTime;
    if (fog) {
        engine::RenderSettings& settings = engine::renderSettings(world());
        // Changes the world's render setting, not the field of the same name. At 9 a second a
        // distance of 90 is used up in 10 s; clearing the flag at 0 then leaves the setting alone
        // in later frames.
        settings.fogEndDistance -= 9 * dt;
        if (settings.fogEndDistance <= 0) {
            settings.fogEndDistance = 0;
            fog = false;
        }
    }
    if (vorthaineFade) {
        // The rate is per second: with fadeSpeed 1, an alpha of 1 reaches 0 after about 3.3 s.
        if (auto* renderer = core::on<engine::MeshRenderer>(*this, vorthaineTexture))
            renderer->material().color.a -= 0.3f * fadeSpeed * dt;
    }
}

void startEndScene::setBlack(float alpha) {
    if (engine::ScreenTexture* t = core::need(*this, blackScreen)) t->setAlpha(alpha);
}

engine::Sequence startEndScene::Fade(float startLevel, float endLevel, float /*duration*/) {
    // The speed is handed over as a callable on the field, and the callables hold this, so the
    // component must outlive the fade.
    co_await core::fade(
        startLevel, endLevel, [this] { return fadeBlackSpeed; }, [this](float a) { setBlack(a); },
        [this] { return world().time.deltaTime; });
}

void startEndScene::leave() {
    // Only 0 and 1 are ever stored; any other value used to leave the player on the black
    // screen for good, so it goes on as 0 does.
    const int adsOn = core::prefs::readInt(world(), core::prefs::ADSon);
    if (adsOn != 0 && adsOn != 1)
        engine::logErrorOnce("startEndScene on ", gameObject().path(), ": \"ADSon\" holds ", adsOn,
                             "; going to the menu as with 0");
    readyToMainMenu();
}

engine::Sequence startEndScene::startTheEnd1() {
    core::show(*this, hagwen1, true);
    core::show(*this, cam1, true);
    core::show(*this, hagwen2, false);
    core::show(*this, cam2, false);
    co_await Fade(0.5f, 0, 0);
    // Sets the end level outright, whatever the last step of the fade wrote.
    setBlack(0);
    co_await engine::wait(5);
    // From here update draws the fog in while the sequence waits: the closing fade starts 3 s
    // later, when the fog end has come about 27 nearer, unless it reached 0 first.
    fog = true;
    co_await engine::wait(2);
    if (auto* clips = core::on<engine::ClipPlayer>(*this, hagwen1Anim)) clips->play("HagwenMoveCamera");
    if (auto* clips = core::on<engine::ClipPlayer>(*this, hagwenAnim)) clips->play("idle");
    co_await engine::wait(1);
    core::show(*this, soundEffects, true);
    // Overwrites the scene's speed for good, so it has to come after the opening fade and before
    // the closing one.
    fadeBlackSpeed = 0.6f;
    co_await Fade(0, 0.5f, 0);
    setBlack(0.5f);
    co_await engine::wait(3);
    leave();
}

engine::Sequence startEndScene::startTheEnd2() {
    core::show(*this, hagwen2, true);
    core::show(*this, cam2, true);
    core::show(*this, hagwen1, false);
    core::show(*this, cam1, false);
    co_await Fade(0.5f, 0, 0);
    setBlack(0);
    co_await engine::wait(3);
    co_await engine::wait(2);
    // Both flags start together, 5 s after the opening fade. By the closing fade, 3 s on, the
    // material has lost 0.9 × fadeSpeed of alpha.
    vorthaineFade = true;
    fog = true;
    co_await engine::wait(3);
    fadeBlackSpeed = 0.6f;
    co_await Fade(0, 0.5f, 0);
    setBlack(0.5f);
    co_await engine::wait(3);
    leave();
}

void startEndScene::readyToMainMenu() {
    // The time scale is the world's, and adState may have set it to 0, so it is restored before
    // the menu loads.
    world().time.timeScale = 1;
    world().loadScene(core::scenes::Menu);
}

// A state not matched here changes nothing; that includes "failed" when takesFailed is false.
void startEndScene::adState(std::string_view state, bool takesFailed) {
    if (state == "audio_starting") {
        engine::AudioListener::setPaused(world(), true);
        world().time.timeScale = 0;
    } else if (state == "audio_finished" || (takesFailed && state == "failed")) {
        // readyToMainMenu restores only the time scale, so the listener's pause has to be lifted
        // here.
        engine::AudioListener::setPaused(world(), false);
        world().time.timeScale = 1;
        readyToMainMenu();
    }
}

void startEndScene::onInterstitialState1(std::string_view s, std::string_view) { adState(s, true); }
void startEndScene::onVideoState1(std::string_view s, std::string_view) { adState(s, false); }
void startEndScene::onBannerState1(std::string_view s, std::string_view) { adState(s, false); }
void startEndScene::onInterstitialState2(std::string_view s, std::string_view) { adState(s, true); }
void startEndScene::onVideoState2(std::string_view s, std::string_view) { adState(s, false); }
void startEndScene::onBannerState2(std::string_view s, std::string_view) { adState(s, false); }

void animationSpeed1::start() {
    if (auto* clips = core::on<engine::ClipPlayer>(*this, CameraAnim)) {
        // The speed is set before play so that the clip runs at half speed from its start.
        clips->setSpeed("EndBookCamera", 0.5f);
        clips->play("EndBookCamera");
    }
}

void animationSpeed1::reflect(engine::ClassBuilder<animationSpeed1>& c) { ENGINE_FIELDS(c, CameraAnim); }

void playEndMusic::play() {
    if (auto* source = gameObject().getComponent<engine::AudioSource>())
        source->play();
    else
        engine::logErrorOnce("playEndMusic on ", gameObject().path(), ": the object has no AudioSource");
}

void playEndMusic::reflect(engine::ClassBuilder<playEndMusic>& c) { ENGINE_OPS(c, play); }

} // namespace days
