// Interstitial pacing, the banner and the loading panel's offer. Every interstitial request of
// the game goes to the one kept `iterstitial`, which shows an ad on every second request,
// counted across launches in "adsfreq" (0: the next request shows). Requests are class-wide
// writes that it consumes in its next frame:
//
//   iterstitial::activeads = true;   // entering the game, returning to the menu
//   iterstitial::countads += 1;      // each day change
//
// The persistent ones (`iterstitial`, `banner`, `InterScript`) keep the first instance created
// and its object across scene loads; a later copy destroys its own object.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class iterstitial : public engine::Component {
public:
    /// One request pending (entering the game, returning to the menu).
    static inline bool activeads = false;
    /// Day-change requests; one paced request when it holds exactly 1.
    static inline int32_t countads = 0;
    /// Set again on returning to the menu; nothing reads it.
    static inline bool activeload = true;
    /// No behaviour.
    static inline std::string Interid;
    /// The kept instance, or null.
    static inline iterstitial* instance = nullptr;

    /// No behaviour.
    bool hasShownAdOneTime = false;

    ~iterstitial() override;
    void onCreate() override;
    /// Consumes the requests: the arrival flag, then a pending request, then a day change.
    void update() override;
    /// One paced request: skip when "adsfreq" is not 0 (storing 0), else show and store 1.
    void showInterstitialAd();
    /// Do nothing.
    void RequestInterstitialAds();
    void InterstitialClosed(const std::string& network);
    static void reflect(engine::ClassBuilder<iterstitial>& c);
};

/// Shows the banner once, in the frame after a banner unit ID arrived.
class banner : public engine::Component {
public:
    static inline banner* instance = nullptr;
    /// No behaviour.
    static inline std::string bannerid;

    ~banner() override;
    void onCreate() override;
    void update() override;
    /// DURL.showBanner.
    void showBannerAd();
    /// DURL.showBanner / hideBanner, only while DURL.getedurlbann is still set.
    void showBanner();
    void hideBanner();
    static void reflect(engine::ClassBuilder<banner>& c);
};

/// Asks for the banner (or its hiding) whenever its object is enabled; acts only between the
/// arrival of a banner unit ID and the banner's next frame.
class enabledisablebanner : public engine::Component {
public:
    bool shwoBanner = false;

    void onEnable() override;
    static void reflect(engine::ClassBuilder<enabledisablebanner>& c);
};

/// A loading panel that hands over to `ddd`, and shows the offer panel when it closes from the
/// second start of the difficulty dropdown on, while an offer link is configured.
class downloadingScript : public engine::Component {
public:
    /// Shown when the panel hands over.
    engine::Ref<engine::GameObject> ddd;
    /// The offer panel.
    engine::Ref<engine::GameObject> CPAPanel;

    void onEnable() override;
    void onDisable() override;
    /// Bound to the panel: shows ddd, hides the panel (and asks for the banner while its unit ID
    /// has just arrived).
    void showads();
    static void reflect(engine::ClassBuilder<downloadingScript>& c);
};

/// The no-ads flag "ADSon" and its button. No ad request reads the flag: it hides the no-ads
/// buttons and the menu privacy box.
class NoMoreAds : public engine::Component {
public:
    engine::Ref<engine::GameObject> noAdsButton;

    void start() override;
    /// Stores "ADSon" 1 and hides the button.
    void PlayerHaveNoAds();
    /// Stores "ADSon" 0.
    void PlayerHaveAds();
    static void reflect(engine::ClassBuilder<NoMoreAds>& c);
};

/// An older interstitial requester: asks once, at its first frame, for a loaded interstitial.
/// Nothing in the game's flows refers to it.
class InterScript : public engine::Component {
public:
    static inline bool activeads = true;
    static inline bool activeload = true;
    static inline InterScript* instance = nullptr;

    bool hasShownAdOneTime = false;
    std::string Interid;

    ~InterScript() override;
    void onCreate() override;
    void update() override;
    /// Shows a loaded interstitial without a callback.
    void showInterstitialAd();
    static void reflect(engine::ClassBuilder<InterScript>& c);
};

} // namespace frontend
