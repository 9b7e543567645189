// The return from the game scene to the main menu, on "GameController". The back-to-menu button
// and both game-over sequences end the game through toMainMenu.
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class FetchAds : public engine::Component {
public:
    /// The full-screen black cover shown while the menu loads.
    engine::Ref<engine::GameObject> blackScreen;
    /// The in-game option panel; it may be open when a game over ends the game.
    engine::Ref<engine::GameObject> optionMenu;
    /// The enemy's object; switched off so her brain stops before the load.
    engine::Ref<engine::GameObject> hagwen;

    /// Reads "ADSon" and does nothing with it.
    void start() override;
    /// Time scale 1, black cover on, panel and enemy off, one interstitial request, then
    /// readyToMainMenu.
    void toMainMenu();
    /// Time scale 1 and load "Menu".
    void readyToMainMenu();

    /// Ad-state handlers that nothing registers: "failed", "hide" and "audio_finished" resume
    /// the listener and time and go to the menu; "audio_starting" pauses both.
    void onInterstitialState(std::string_view adState, std::string_view adTag);
    void onVideoState(std::string_view adState, std::string_view adTag);
    void onBannerState(std::string_view adState, std::string_view adTag);

    static void reflect(engine::ClassBuilder<FetchAds>& c);

private:
    void adState(std::string_view state);
};

} // namespace frontend
