// The start scene's hub, kept across scene loads as the one instance: it asks once for ad
// consent, downloads the remote text configuration (ad unit IDs of two networks and four web
// links), runs the loading bar that leads to "Menu", and once ads are initialised keeps the
// banner shown in "Menu" and hidden elsewhere with a check every second.
//
// The configuration is one plain text; each value stands between its start and end marker
// ("bannerIDBegin" ... "bannerIDLast", "rewardIDBegin" ... "rewardIDlast", ...), found by
// their first occurrence anywhere, so a first-network block must come before its second-network
// twin ("FANbannerIDBegin" holds "bannerIDBegin"). It lives in memory only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UIImage;
class UIText;
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class DURL : public engine::Component {
public:
    /// The kept instance, or null until the first is created (and after it is destroyed).
    static inline DURL* instance = nullptr;
    /// A banner, interstitial, rewarded unit ID arrived. The ad pacing reads and clears the first
    /// two; nothing reads the third.
    static inline bool getedurlbann = false;
    static inline bool getedurlinter = false;
    static inline bool getedurlreward = false;

    /// Address of the configuration; scene data (or --config-url), never written by the game.
    std::string url;
    /// Rating page: configured, else the store details page of this app.
    std::string rateUsLink;
    /// More-games page: configured, else the store details page of this app.
    std::string moreGamesLink;
    /// The first ad network's unit IDs.
    std::string bannerID;
    std::string interstitialID;
    std::string rewardID;
    /// The second ad network's unit IDs.
    std::string FANbannerID;
    std::string FANinterstitialID;
    std::string FANrewardID;
    /// The whole downloaded text, kept after parsing.
    std::string data;
    /// Takes part in no behaviour.
    std::string reward;
    /// The consent panel and the loading panel with the bar.
    engine::Ref<engine::GameObject> GDPR_Panel;
    engine::Ref<engine::GameObject> DownloadPanel;
    /// Takes part in no behaviour.
    engine::Ref<engine::GameObject> myCanvas;
    /// Terms page: configured, else the built-in privacy-policy page.
    std::string termsOfServiceLink;
    /// Offer page: configured only; empty when absent (the offer is then not shown).
    std::string cpaLink;
    /// Counts creations of this component; nothing reads it.
    int32_t numberLoading = 0;
    /// Takes part in no behaviour.
    int32_t sceneID = 0;
    /// The bar (its fill shows the progress) and the percentage under it.
    engine::Ref<engine::UIImage> LoadingImg;
    engine::Ref<engine::UIText> progressText;
    /// The bar's progress, 0 at creation; "Menu" loads when it reaches 1.
    float urlProgression = 0;
    /// Takes part in no behaviour.
    bool isSceneLoaded = false;

    ~DURL() override;

    /// Creation: the first instance is kept (and asks for consent or starts the download);
    /// any later one destroys its object and does nothing more.
    void onCreate() override;
    /// Does nothing.
    void start() override;
    /// The loading bar, while the scene is "first", the bar is not past 1 and consent is set.
    void update() override;

    /// The consent panel's accept control: stores consent, shows the bar, starts the download.
    void personalizedAds();
    /// Opens the terms page; with no link yet, the built-in privacy-policy page.
    void termsOfService();
    /// Open the rating or more-games page when there is one.
    void RateUs();
    void moreGames();
    /// The download sequence: one GET of `url`, then the parse; runs once per launch.
    engine::Sequence players();
    /// The text between the first `start` in `source` and the first `end` after it; empty when
    /// either marker is missing or `end` comes only before. Nothing is trimmed.
    static std::string getBetween(std::string_view source, std::string_view start, std::string_view end);
    /// Shows the banner on arriving in "Menu", hides it on arriving anywhere else (run every
    /// second once ads are initialised, by name).
    void bannercheck();
    /// Ask the package for the banner at the top in the smart size, or to hide it.
    void showBanner();
    void hideBanner();
    /// Asks the package for an interstitial (the ad pacing calls this).
    void showInterstitial();
    void InterstitialClosed();
    /// Ask the package for a rewarded video; their callbacks only log.
    void showRewardedVideo();
    void showRewardedAdsForHint();
    void CompleteMethod(bool completed, const std::string& network);
    void CompleteMethodHint(bool completed, const std::string& network);
    /// Does nothing.
    void bannerTest();

    /// Parses a downloaded text into the ten values, sets the flags, applies the fallbacks and,
    /// with a banner and an interstitial unit ID, initialises ads and the banner check.
    void apply(std::string text);

    static void reflect(engine::ClassBuilder<DURL>& c);

private:
    void startDownload();
    bool downloadStarted_ = false;
    bool menuRequested_ = false;
};

} // namespace frontend
