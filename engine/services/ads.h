// A stand-in for the ad-mediation package over two ad networks. No ad network is contacted:
// it keeps the package's state, records every call (for tests) and draws a labelled
// placeholder over the screen (built headless too, so tests can read it).
//
// - Consent: the answers live in the preference store under "UserConsent" and "CcpaConsent";
//   consent counts as set when either is there.
// - initialize() takes each network's unit IDs at that moment. Until then nothing is loaded;
//   afterwards a format is loaded while either network has a unit ID for it, served by the
//   first network when it has one.
// - An interstitial covers the screen and takes every touch until its close button is used.
//   A rewarded video does the same and reports completed when closed at least
//   kRewardedSeconds (unscaled) after it opened, not completed when closed before.
//   Callbacks run on the main thread at the frame boundary of the closing touch.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/screen/rect.h"

namespace engine {

struct EngineOptions;

class AdMediation : public Service {
public:
    struct Units {
        std::string banner, interstitial, rewarded;
    };
    enum class BannerPosition { Top, Bottom };
    enum class BannerSize { Smart };
    enum class Showing { None, Interstitial, RewardedVideo };
    using ClosedCallback = std::function<void()>;
    using RewardCallback = std::function<void(bool completed, std::string network)>;

    explicit AdMediation(World& world) : world_(world) {}

    // --- consent ---
    bool consentWasSet() const;
    void setUserConsent(bool accepted);
    void setCcpaConsent(bool accepted);

    // --- life ---
    /// Starts both network adapters with their unit IDs; a second call is logged and ignored.
    void initialize(const Units& first, const Units& second);
    bool initialized() const { return initialized_; }
    const Units& units(int network) const { return network == 0 ? first_ : second_; }

    // --- banner ---
    void showBanner(BannerPosition position, BannerSize size);
    void hideBanner();
    /// A banner is on the screen (asked for, and a banner unit loaded).
    bool bannerVisible() const { return bannerAsked_ && bannerLoaded(); }

    // --- interstitial ---
    bool isInterstitialLoaded() const;
    /// Shows one when loaded; `closed` runs when it is closed. Nothing happens otherwise.
    void showInterstitial(ClosedCallback closed = {});

    // --- rewarded video ---
    bool isRewardedVideoLoaded() const;
    /// Shows one when loaded; `done` runs once when it closes. Nothing happens otherwise.
    void showRewardedVideo(RewardCallback done);

    // --- what is on the screen ---
    Showing showing() const { return showing_; }
    /// The close button of a full-screen ad, pixels from the bottom left.
    Rect closeButtonRect() const;
    /// Seconds a rewarded video must stay open to count as watched.
    static constexpr double kRewardedSeconds = 5;
    /// Names of the two networks, as the reward callback reports them.
    static constexpr const char* kNetworkNames[2] = {"first network", "second network"};

    /// Every call, in order ("initialize", "showBanner", "showInterstitial", ...); the last
    /// kMaxCalls are kept.
    const std::vector<std::string>& calls() const { return calls_; }
    int count(std::string_view call) const;
    void clearCalls() { calls_.clear(); }
    static constexpr size_t kMaxCalls = 1000;

    /// While a full-screen ad is open: looks for a touch ending on its close button, then takes
    /// every touch and axis of the frame away from the game.
    void beginFrame(World& world) override;
    /// Submits the placeholders to the screen layer.
    void present(World& world) override;

private:
    bool bannerLoaded() const { return initialized_ && (!first_.banner.empty() || !second_.banner.empty()); }
    int servingNetwork(std::string Units::*format) const;
    void record(std::string call);
    void close();

    World& world_;
    bool initialized_ = false;
    Units first_, second_;
    bool bannerAsked_ = false;
    Showing showing_ = Showing::None;
    int servedBy_ = 0;
    double openedAt_ = 0;
    ClosedCallback closed_;
    RewardCallback rewarded_;
    std::vector<std::string> calls_;
};

/// Adds the stand-in; it goes before the input and screen services, so an open ad takes the
/// touches before anything else sees them.
void installAds(World& world, const EngineOptions& options);

} // namespace engine
