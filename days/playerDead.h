// The game over: when the days run out the new day starts one of two scripted sequences on the
// game controller's playerDead, each staged behind black fades, ending with the game-over text
// and the return to the menu (FetchAds.toMainMenu).
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace days {

class playerDead : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    using Tex = engine::Ref<engine::ScreenTexture>;

    /// The full-screen black texture faded by Fade (alpha 0.5 is fully black), and its object.
    Tex blackScreen;
    Obj blackScreenTexture;
    /// Speed of Fade and FadeGO (t per second); the scene value (> 0) until a sequence sets it.
    float fadeBlackSpeed = 0;
    /// The two cameras of the enemy-over-player sequence.
    Obj cam1, cam2;
    /// The guillotine's staging.
    Obj endScene2;
    Obj player;
    Obj hagwen;
    /// The enemy standing over the player, and the clip player with "HagwenEnd".
    Obj hagwenOverPlayer, hagwenOverPlayerAnim;
    /// Where the enemy is put in the first sequence.
    Obj HagwenEndPos;
    Obj cellarDoor;
    /// Carries playerInBeartrap and FetchAds.
    Obj gameController;
    Obj bloodscreenEnd;
    /// The game-over text and its texture, faded by FadeGO.
    Obj gameOverText;
    Tex gameOverTexture;
    /// Carries endSound; inactive until the first sequence, so its fog switch happens then.
    Obj soundHolder;
    Obj musicHolder;
    Obj BGnoiceHolder;
    Obj playerInBed;
    /// The first sequence has started: the enemy then ignores shotgun hits. Never cleared.
    bool endSceneRunning = false;
    /// The guillotine sequence has started; nothing reads it. Never cleared.
    bool endSceneRunning2 = false;
    /// The guillotine's clip player ("giljotinOn") and its sound object.
    Obj giljoAnimHolder, giljoSoundHolder;
    /// The enemy model's clip player in the guillotine staging ("HagwenLooking",
    /// "HagwenPullGiljotin").
    Obj hagwenAnimHolder;

    static void reflect(engine::ClassBuilder<playerDead>& c);

    /// The enemy standing over the player; started on startNewDay.
    engine::Sequence startEndScene();
    /// The guillotine; started on startNewDay.
    engine::Sequence startEndScene2();
    /// Fade blackScreen / gameOverTexture from startLevel to endLevel at fadeBlackSpeed, read
    /// every frame; `duration` has no effect. Awaited by the caller.
    engine::Sequence Fade(float startLevel, float endLevel, float duration);
    engine::Sequence FadeGO(float startLevel, float endLevel, float duration);
    /// The shared end of both game overs.
    engine::Sequence showGameOverAndLeave();

private:
    void beginGameOver();
    void setAlpha(const Tex& texture, float alpha);
    void toMainMenu();
};

/// Plays the game-over sound; when its object starts, switches fog off.
class endSound : public engine::Component {
public:
    engine::AudioClipRef playerEnd;

    void start() override;
    /// `playerEnd` once at this object's position.
    void startEndSound();
    static void reflect(engine::ClassBuilder<endSound>& c);
};

/// Keeps its object across scene loads; nothing else refers to it. Only the first instance is
/// kept: a copy arrives with every load of the game scene and would pile up otherwise, so a
/// later one is left to go with its scene.
class gameOverScenes : public engine::Component {
public:
    float GameOverScenes = 0; ///< nothing reads or writes it

    ~gameOverScenes() override;
    void onCreate() override;
    static void reflect(engine::ClassBuilder<gameOverScenes>& c);

    /// The kept instance, or null.
    static inline gameOverScenes* instance = nullptr;
};

} // namespace days
