/*
 * Simulates an ad service with two networks: it draws placeholder ads, contacts no network and
 * reports results through callbacks. showInterstitial() and showRewardedVideo() record what is
 * showing and since when, present() draws it on the overlay band, and beginFrame() withholds input
 * from the game until the close button is released, then calls close(). Only one full-screen ad
 * can be open at a time, tracked by showing_. Requests and closings are also logged as strings in
 * calls_, which count() searches.
 */
#include "engine/services/ads.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/screen/screen.h"
#include "engine/setup.h"

namespace engine {

namespace {
// The package's own keys in the shared store.
constexpr std::string_view kUserConsent = "UserConsent";
constexpr std::string_view kCcpaConsent = "CcpaConsent";
} // namespace

bool AdMediation::consentWasSet() const {
    const Preferences* p = world_.preferences();
    // The presence of either key counts, not its value, so a refusal is a given answer too.
    return p && (p->hasKey(kUserConsent) || p->hasKey(kCcpaConsent));
}

void AdMediation::setUserConsent(bool accepted) {
    record(accepted ? "setUserConsent true" : "setUserConsent false");
    if (Preferences* p = world_.preferences()) p->setInt(kUserConsent, accepted ? 1 : 0);
    else logErrorOnce("AdMediation: no preference store; the consent answer is not kept");
}

void AdMediation::setCcpaConsent(bool accepted) {
    record(accepted ? "setCcpaConsent true" : "setCcpaConsent false");
    if (Preferences* p = world_.preferences()) p->setInt(kCcpaConsent, accepted ? 1 : 0);
    else logErrorOnce("AdMediation: no preference store; the consent answer is not kept");
}

void AdMediation::initialize(const Units& first, const Units& second) {
    record("initialize");
    // The first call's units stay in force; a second call is still recorded before it is turned
    // away.
    if (initialized_) {
        logError("AdMediation: initialised twice; the second call is ignored");
        return;
    }
    initialized_ = true;
    first_ = first;
    second_ = second;
    logInfo("AdMediation: stand-in initialised (banner ", bannerLoaded() ? "loaded" : "none", ", interstitial ",
            isInterstitialLoaded() ? "loaded" : "none", ", rewarded video ", isRewardedVideoLoaded() ? "loaded" : "none",
            ")");
}

// The member pointer selects the ad format, and the first network with a unit for it wins: 0 for
// the first, 1 for the second, -1 for none or before initialize(). With an interstitial unit only
// in second_, interstitials are served by 1.
int AdMediation::servingNetwork(std::string Units::*format) const {
    if (!initialized_) return -1;
    if (!(first_.*format).empty()) return 0;
    if (!(second_.*format).empty()) return 1;
    return -1;
}

void AdMediation::showBanner(BannerPosition position, BannerSize) {
    record(position == BannerPosition::Top ? "showBanner top" : "showBanner bottom");
    // Only the wish is stored; present() does the drawing, and leaves the banner out while a
    // full-screen ad is open.
    bannerAsked_ = true;
}

void AdMediation::hideBanner() {
    record("hideBanner");
    bannerAsked_ = false;
}

bool AdMediation::isInterstitialLoaded() const {
    // While an ad is open nothing counts as loaded, which is what stops a second one from
    // replacing it and its callback.
    return showing_ == Showing::None && servingNetwork(&Units::interstitial) >= 0;
}

void AdMediation::showInterstitial(ClosedCallback closed) {
    record("showInterstitial");
    // On this path the callback is dropped without being called, so callers that wait for it
    // should ask isInterstitialLoaded() first.
    if (!isInterstitialLoaded()) {
        logInfo("AdMediation: no interstitial loaded; nothing is shown");
        return;
    }
    showing_ = Showing::Interstitial;
    servedBy_ = servingNetwork(&Units::interstitial);
    openedAt_ = world_.time.realtimeSinceStartup;
    closed_ = std::move(closed);
}

bool AdMediation::isRewardedVideoLoaded() const {
    return showing_ == Showing::None && servingNetwork(&Units::rewarded) >= 0;
}

void AdMediation::showRewardedVideo(RewardCallback done) {
    record("showRewardedVideo");
    if (!isRewardedVideoLoaded()) {
        logInfo("AdMediation: no rewarded video loaded; nothing is shown");
        return;
    }
    showing_ = Showing::RewardedVideo;
    // The check above guarantees 0 or 1 here, so close() can use it as an index into
    // kNetworkNames.
    servedBy_ = servingNetwork(&Units::rewarded);
    openedAt_ = world_.time.realtimeSinceStartup;
    rewarded_ = std::move(done);
}

// Used for both drawing and hit testing, so the two agree. On a 1280x720 screen the side is
// round(64.8) = 65 and the corner lies at (1199, 639); on a screen 400 px high the minimum of 48
// applies.
Rect AdMediation::closeButtonRect() const {
    const Vec2 screen = world_.input.screenSize;
    const float side = std::max(48.0f, std::round(screen.y * 0.09f));
    return {screen.x - side - 16, screen.y - side - 16, side, side};
}

int AdMediation::count(std::string_view call) const {
    return int(std::count(calls_.begin(), calls_.end(), call));
}

void AdMediation::record(std::string call) {
    // The oldest call makes room once kMaxCalls is reached, so count() covers only the calls still
    // kept.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin());
    calls_.push_back(std::move(call));
}

void AdMediation::close() {
    const Showing was = showing_;
    // The state is reset before the callback runs, so the callback may open another ad at once.
    showing_ = Showing::None;
    if (was == Showing::Interstitial) {
        record("interstitialClosed");
        // Moved out first: a callback that shows a new ad stores its own closure in closed_, which
        // must not be cleared or replaced while this one is running.
        ClosedCallback cb = std::move(closed_);
        closed_ = {};
        if (cb) cb();
    } else if (was == Showing::RewardedVideo) {
        // The small tolerance keeps rounding in the time difference from denying a reward at
        // exactly kRewardedSeconds.
        const bool completed = world_.time.realtimeSinceStartup - openedAt_ >= kRewardedSeconds - 1e-9;
        record(completed ? "rewardedVideoClosed completed" : "rewardedVideoClosed early");
        RewardCallback cb = std::move(rewarded_);
        rewarded_ = {};
        if (cb) cb(completed, kNetworkNames[servedBy_]);
    }
}

void AdMediation::beginFrame(World& world) {
    if (showing_ == Showing::None) return;
    const Rect button = closeButtonRect();
    // The touches are read before the input is emptied, and close() waits until afterwards, so its
    // callback already runs with no touches left.
    bool closing = false;
    for (const Touch& t : world.input.touches())
        if (t.phase == TouchPhase::Ended && button.contains(t.position)) closing = true;
    // The game sees nothing of this frame's input, the closing touch included.
    world.input.beginFrame({});
    if (closing) close();
}

void AdMediation::present(World& world) {
    auto* layer = world.service<ScreenLayer>();
    if (!layer) return;
    const Vec2 screen = world.input.screenSize;
    // Sizes are given for a screen 720 px high: at 1080 the unit is 1.5 and the 50 px banner
    // becomes 75 px.
    const float unit = screen.y / 720.0f;
    auto quad = [&](Rect r, Color c, int depth) {
        ScreenQuad q;
        q.rectPx = r.toVec4();
        q.color = c;
        layer->submitQuad(q, {ScreenBand::Overlay, depth, 0});
    };
    auto text = [&](const std::string& s, Vec2 at, float px, TextAnchor anchor, int depth) {
        ScreenTextRun run;
        run.text = s;
        run.positionPx = at;
        run.fontPx = px * unit;
        run.color = {1, 1, 1, 1};
        run.anchor = int(anchor);
        layer->submitText(run, {ScreenBand::Overlay, depth, 0});
    };
    if (bannerVisible() && showing_ == Showing::None) {
        const float h = std::round(50 * unit);
        quad({0, screen.y - h, screen.x, h}, {0.16f, 0.2f, 0.3f, 0.92f}, 1);
        text("AD PLACEHOLDER - banner (no ad network is contacted)", {screen.x * 0.5f, screen.y - h * 0.5f}, 20,
             TextAnchor::MiddleCenter, 2);
    }
    if (showing_ == Showing::None) return;
    // Depths 10 to 13 stack the backdrop, the texts, the button and its mark in that order, all
    // above the banner's 1 and 2.
    quad({0, 0, screen.x, screen.y}, {0.08f, 0.1f, 0.16f, 0.97f}, 10);
    const bool video = showing_ == Showing::RewardedVideo;
    text(video ? "AD PLACEHOLDER - rewarded video" : "AD PLACEHOLDER - interstitial", screen * 0.5f + Vec2(0, 40 * unit),
         40, TextAnchor::MiddleCenter, 11);
    std::string sub = "No real ad network is contacted. Close it with the button at the top right.";
    if (video) {
        const double left = kRewardedSeconds - (world.time.realtimeSinceStartup - openedAt_);
        // Rounded up, so 2.3 s left reads "3 s" and the text does not reach 0 while closing would
        // still give no reward.
        sub = left > 0 ? "Closing it in the next " + std::to_string(int(std::ceil(left))) + " s gives no reward."
                       : "Watched: closing it now gives the reward.";
    }
    text(sub, screen * 0.5f - Vec2(0, 20 * unit), 24, TextAnchor::MiddleCenter, 11);
    const Rect b = closeButtonRect();
    quad(b, {0.85f, 0.85f, 0.85f, 1}, 12);
    // Built by hand because the helper above fixes white text and scales by unit; this mark is
    // dark and follows the button, 45.5 px for a side of 65.
    ScreenTextRun x;
    x.text = "X";
    x.positionPx = b.center();
    x.fontPx = b.height * 0.7f;
    x.color = {0.1f, 0.1f, 0.1f, 1};
    x.anchor = int(TextAnchor::MiddleCenter);
    layer->submitText(x, {ScreenBand::Overlay, 13, 0});
}

void installAds(World& world, const EngineOptions&) {
    // A second install keeps the existing service with its recorded calls and any open ad.
    if (world.service<AdMediation>()) return;
    world.addService(std::make_unique<AdMediation>(world));
}

} // namespace engine
