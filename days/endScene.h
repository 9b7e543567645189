// The escape ending, on "EndScene": one of two short endings chosen by the stored
// "teddyInPlace" (1: the fading ghost, otherwise the enemy's camera move), then the main menu.
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace days {

class startEndScene : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    /// Speed of Fade (t per second): the scene value (> 0) opens, the endings set 0.6 to close.
    float fadeBlackSpeed = 0;
    /// The full-screen black texture (alpha 0.5 is fully opaque).
    engine::Ref<engine::ScreenTexture> blackScreen;
    float fogEndDistance = 0; ///< nothing reads it
    /// The fog closes in: the fog end distance falls 9 m a second down to 0.
    bool fog = false;
    /// Ending 1's enemy figure and the clip player with "HagwenMoveCamera".
    Obj hagwen1, hagwen1Anim;
    /// Ending 2's figure.
    Obj hagwen2;
    /// The cameras of ending 1 and ending 2.
    Obj cam1, cam2;
    /// Carries the clip player with "idle".
    Obj hagwenAnim;
    /// A sound object switched on in ending 1.
    Obj soundEffects;
    /// Carries the renderer whose material fades out in ending 2, at 0.3 × fadeSpeed a second.
    Obj vorthaineTexture;
    float fadeSpeed = 0;
    /// The material fade runs; it has no floor and goes on until the scene ends.
    bool vorthaineFade = false;

    void start() override;
    void update() override;
    engine::Sequence startTheEnd1();
    engine::Sequence startTheEnd2();
    /// The black screen from startLevel to endLevel at fadeBlackSpeed; `duration` has no effect.
    engine::Sequence Fade(float startLevel, float endLevel, float duration);
    /// Time scale 1 and load "Menu".
    void readyToMainMenu();

    /// Ad-state handlers that nothing registers, three per ending: "audio_starting" pauses the
    /// listener and time, "audio_finished" resumes both and goes to the menu; the interstitial
    /// ones take "failed" as "audio_finished".
    void onInterstitialState1(std::string_view adState, std::string_view adTag);
    void onVideoState1(std::string_view adState, std::string_view adTag);
    void onBannerState1(std::string_view adState, std::string_view adTag);
    void onInterstitialState2(std::string_view adState, std::string_view adTag);
    void onVideoState2(std::string_view adState, std::string_view adTag);
    void onBannerState2(std::string_view adState, std::string_view adTag);

    static void reflect(engine::ClassBuilder<startEndScene>& c);

private:
    void setBlack(float alpha);
    void leave();
    void adState(std::string_view state, bool takesFailed);
};

/// When its object starts: the camera clip "EndBookCamera" at half speed.
class animationSpeed1 : public engine::Component {
public:
    /// Carries the clip player with "EndBookCamera".
    engine::Ref<engine::GameObject> CameraAnim;

    void start() override;
    static void reflect(engine::ClassBuilder<animationSpeed1>& c);
};

/// Plays the audio source on its own object when the scene data calls play.
class playEndMusic : public engine::Component {
public:
    void play();
    static void reflect(engine::ClassBuilder<playEndMusic>& c);
};

} // namespace days
