// Rewarded hints in the game scene: the video button offers a hint for a watched rewarded
// video; each watched video shows the next of a fixed series of hint pictures on the tips panel.
// The series runs in a circle and its position is stored in "rewardedHint", so each hint is new
// until all have been seen.
//
// The game scene shows and hides the button directly (rewardManager::Instance->VideoButton):
// shown at each day start and when the sensitivity slider closes, hidden by the captures, the
// game-over sequences, the back-to-menu button and the open slider. While a rewarded video is
// loaded, the kept rewardedVideoAds shows it again every frame.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class rewardManager : public engine::Component {
public:
    /// The game scene's instance, set when it starts; null outside "Scene" (cleared when the
    /// instance goes with its scene).
    static inline rewardManager* Instance = nullptr;

    /// The rewarded-video button.
    engine::Ref<engine::GameObject> VideoButton;
    /// The panel that shows a hint, and the one that says no video could be shown.
    engine::Ref<engine::GameObject> PanelTips;
    engine::Ref<engine::GameObject> PanelFailed;
    /// One hint picture each, in series order.
    std::vector<engine::Ref<engine::GameObject>> allHintsImages;

    ~rewardManager() override;
    void start() override;
    /// The video button: a rewarded video when any network is reachable, else the failed panel.
    void ShowRewardAds();
    /// Time scale 0 / 1 (bound to the button and the panels' close controls).
    void pauseGame();
    void resumeGame();
    /// Shows the next hint picture and stores the index after it.
    void giveHint();
    /// Has no effect.
    void requestVideAds();
    static void reflect(engine::ClassBuilder<rewardManager>& c);
};

/// Talks to the ad package for the rewarded hints; one instance kept across scene loads.
class rewardedVideoAds : public engine::Component {
public:
    static inline rewardedVideoAds* Instance = nullptr;

    /// No behaviour.
    std::string Reward;
    /// A rewarded video was last seen loaded.
    bool isVideLoaded = false;

    ~rewardedVideoAds() override;
    void onCreate() override;
    /// In "Scene", while a video is loaded: shows the video button.
    void update() override;
    /// Shows a loaded video (completion to CompleteMethod), else the failed panel.
    void showVideo();
    /// Does nothing.
    void Starting();
    /// Watched: the tips panel and the next hint. Closed early, in "Scene": the failed panel and
    /// time scale 1.
    void CompleteMethod(bool completed, const std::string& network);
    static void reflect(engine::ClassBuilder<rewardedVideoAds>& c);
};

} // namespace frontend
