// Developer leftovers the menu's scene data may place: small tools and samples that nothing in
// the game's flows depends on. Kept so the data that names them loads.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class UIImage;
class UIText;
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

/// Plays its source when it starts; the fades move the volume by 0.2 x frame time per call.
class PlayMusic : public engine::Component {
public:
    engine::Ref<engine::AudioSource> screenSound;
    float volume = 1;
    bool fading = false;

    void start() override;
    void fadeUp();
    void fadeDown();
    void stopAudio();
    static void reflect(engine::ClassBuilder<PlayMusic>& c);
};

/// Pauses and unpauses the audio listener.
class StopAllSound : public engine::Component {
public:
    void stopSounds();
    void startSounds();
    static void reflect(engine::ClassBuilder<StopAllSound>& c);
};

/// Time scale 0.4 from its start.
class SlowMotion : public engine::Component {
public:
    void start() override;
    static void reflect(engine::ClassBuilder<SlowMotion>& c);
};

/// A trailer shot: time scale 0.13 for 5 s (scaled), then 1 and the second camera.
class StartTrailer : public engine::Component {
public:
    engine::Ref<engine::GameObject> Cam1;
    engine::Ref<engine::GameObject> Cam2;

    void start() override;
    static void reflect(engine::ClassBuilder<StartTrailer>& c);

private:
    engine::Sequence shot();
};

/// Destroys its own object when it starts in the start scene (build index 0).
class DestroyInMainScene : public engine::Component {
public:
    void start() override;
    static void reflect(engine::ClassBuilder<DestroyInMainScene>& c);
};

/// Keeps its own object across scene loads; its fields are read by nothing.
class BetweenScenesValues : public engine::Component {
public:
    bool difficultyEasy = false;
    bool difficultyMedium = false;
    bool difficultyHard = false;

    void onCreate() override;
    static void reflect(engine::ClassBuilder<BetweenScenesValues>& c);
};

/// 5 s after it is enabled it asks for "openNextScene", which no component has: nothing happens.
class DownloadScript : public engine::Component {
public:
    int32_t sceneID = 0;
    engine::Ref<engine::UIImage> LoadingImg;
    engine::Ref<engine::UIText> progressText;

    void onEnable() override;
    static void reflect(engine::ClassBuilder<DownloadScript>& c);
};

/// Frames per second on the ScreenText of its object, every updateInterval seconds.
class FPS : public engine::Component {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int32_t frames = 0;
    float timeleft = 0;

    void start() override;
    void update() override;
    static void reflect(engine::ClassBuilder<FPS>& c);
};

/// Logs "Right" or "Left" for a touch that begins soon after one ended, well to its side.
class SwipeScript : public engine::Component {
public:
    float fingerStartTime = 0;
    engine::Vec2 fingerStartPos{0, 0};
    bool isSwipe = false;
    float minSwipeDist = 50;
    float maxSwipeTime = 3.5f;
    engine::Ref<engine::GameObject> animationHolder;

    void update() override;
    static void reflect(engine::ClassBuilder<SwipeScript>& c);
};

/// Logs when a 3 m ray forward hits anything not tagged "innerdoorclosed".
class seeDoors : public engine::Component {
public:
    engine::Ref<engine::GameObject> myTransform;
    float seeRange = 3;

    void fixedUpdate() override;
    static void reflect(engine::ClassBuilder<seeDoors>& c);
};

/// Set while the player is inside its trigger volume; nothing reads it.
class turnOffGeyes : public engine::Component {
public:
    bool Onvinden = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    static void reflect(engine::ClassBuilder<turnOffGeyes>& c);
};

/// Logs a particle hit on an object tagged "vas".
class particleCollider : public engine::Component {
public:
    void onParticleCollision(engine::GameObject& other) override;
    static void reflect(engine::ClassBuilder<particleCollider>& c);
};

/// An editor drawing aid; in the game it only logs its child count when it starts.
class OrbGizmo : public engine::Component {
public:
    void start() override;
    static void reflect(engine::ClassBuilder<OrbGizmo>& c);
};

/// An editor drawing aid (a navigation path to `target`); nothing in the game.
class CalculatePathTest : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    static void reflect(engine::ClassBuilder<CalculatePathTest>& c);
};

/// Animator name hashes, computed when created; nothing reads them.
class HashIDs : public engine::Component {
public:
    int32_t dyingState = 0;
    int32_t locomotionState = 0;
    int32_t shoutState = 0;
    int32_t deadBool = 0;
    int32_t speedFloat = 0;
    int32_t sneakingBool = 0;
    int32_t shoutingTrigger = 0;
    int32_t playerInSightBool = 0;
    int32_t shotFloat = 0;
    int32_t aimWeightFloat = 0;
    int32_t angularSpeedFloat = 0;
    int32_t openBool = 0;

    void onCreate() override;
    /// A stable 32-bit hash of a name (FNV-1a).
    static int32_t hash(std::string_view name);
    static void reflect(engine::ClassBuilder<HashIDs>& c);
};

/// Compares two positions every frame and does nothing else.
class LastPlayerSighting : public engine::Component {
public:
    engine::Vec3 position{1000, 1000, 1000};
    engine::Vec3 resetPosition{1000, 1000, 1000};
    float lightHighIntensity = 0.25f;
    float lightLowIntensity = 0;
    float fadeSpeed = 7;
    float musicFadeSpeed = 1;
    engine::Ref<engine::GameObject> mainLight;
    engine::Ref<engine::GameObject> panicAudio;
    std::vector<engine::Ref<engine::GameObject>> sirens;

    void update() override;
    static void reflect(engine::ClassBuilder<LastPlayerSighting>& c);
};

// Components with no behaviour.
class OpenMetalBox : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<OpenMetalBox>& c);
};
class PlayHouseLock : public engine::Component {
public:
    bool kugg1OK = false;
    bool kugg2OK = false;
    static void reflect(engine::ClassBuilder<PlayHouseLock>& c);
};
class PlayerHealthOwn : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<PlayerHealthOwn>& c);
};
class PressBackButton : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<PressBackButton>& c);
};
class PressNoThanks : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<PressNoThanks>& c);
};
class SetRotationHead : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<SetRotationHead>& c);
};
class ExtraLockPlaceLjud : public engine::Component {
public:
    bool lockPlaced = false;
    static void reflect(engine::ClassBuilder<ExtraLockPlaceLjud>& c);
};
class AdManager : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<AdManager>& c);
};
class turnOffFog : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<turnOffFog>& c);
};

} // namespace frontend
