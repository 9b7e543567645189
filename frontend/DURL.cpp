#include "frontend/DURL.h"

#include <cmath>

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/ui.h"
#include "engine/services/ads.h"
#include "engine/services/download.h"
#include "frontend/links.h"
#include "frontend/services.h"

namespace frontend {

// A destroyed instance must never be reached through the class-wide pointer.
DURL::~DURL() {
    if (instance == this) instance = nullptr;
}

void DURL::onCreate() {
    ++numberLoading;
    if (instance && instance != this) {
        // No flow loads "first" twice; a copy goes and does nothing in the frame it dies in.
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().keepAcrossLoads(gameObject());
    if (const auto* address = world().service<ConfigAddress>()) url = address->url;
    if (consentWasSet(*this)) {
        core::show(*this, GDPR_Panel, false);
        core::show(*this, DownloadPanel, true);
        startDownload();
    } else {
        core::show(*this, GDPR_Panel, true);
        core::show(*this, DownloadPanel, false);
    }
}

void DURL::start() {}

void DURL::update() {
    if (instance != this || gameObject().destroyed()) return;
    if (world().activeSceneName() != core::scenes::First || urlProgression > 1 || !consentWasSet(*this)) return;
    const int k = world().random.rangeInt(10, 15); // 10..14, drawn anew every frame
    urlProgression += world().time.deltaTime / float(k);
    if (engine::UIImage* bar = core::need(*this, LoadingImg)) bar->setFillAmount(urlProgression);
    engine::UIText* text = core::need(*this, progressText);
    if (urlProgression < 1) {
        // Whole percent, halves away from zero, in single precision (0.005 shows 1%).
        if (text) text->text = std::to_string(std::lround(urlProgression * 100.0f)) + "%";
        return;
    }
    if (text) text->text = "100 %";
    // A progress that stays at 1 (time scale 0) would ask again every frame.
    if (!menuRequested_) {
        menuRequested_ = true;
        world().loadScene(core::scenes::Menu);
    }
}

void DURL::personalizedAds() {
    if (instance != this || gameObject().destroyed()) return;
    if (engine::AdMediation* a = ads(*this)) {
        a->setUserConsent(true);
        a->setCcpaConsent(true);
    }
    core::show(*this, GDPR_Panel, false);
    core::show(*this, DownloadPanel, true);
    startDownload();
}

void DURL::startDownload() {
    if (downloadStarted_) return; // once per launch
    downloadStarted_ = true;
    startSequence(players(), "DURL.players");
}

engine::Sequence DURL::players() {
    std::string text;
    if (engine::Downloads* downloads = world().service<engine::Downloads>()) {
        const engine::Downloads::Id id = downloads->get(world(), url);
        co_await engine::waitUntil([downloads, id] { return downloads->finished(id); });
        // No status check: whatever came back is parsed; a failure is an empty text.
        text = downloads->take(id).body;
    } else {
        engine::logErrorOnce("DURL on ", gameObject().path(), ": the world has no download service; the offline "
                             "fallbacks apply");
    }
    apply(std::move(text));
}

std::string DURL::getBetween(std::string_view source, std::string_view start, std::string_view end) {
    const size_t s = source.find(start);
    if (s == std::string_view::npos || source.find(end) == std::string_view::npos) return {};
    const size_t begin = s + start.size();
    const size_t e = source.find(end, begin);
    if (e == std::string_view::npos) return {};
    return std::string(source.substr(begin, e - begin));
}

void DURL::apply(std::string text) {
    data = std::move(text);
    bannerID = getBetween(data, "bannerIDBegin", "bannerIDLast");
    if (!bannerID.empty()) getedurlbann = true;
    interstitialID = getBetween(data, "interstitialIDBegin", "interstitialIDLast");
    if (!interstitialID.empty()) getedurlinter = true;
    rewardID = getBetween(data, "rewardIDBegin", "rewardIDlast");
    if (!rewardID.empty()) getedurlreward = true;
    FANbannerID = getBetween(data, "FANbannerIDBegin", "FANbannerIDLast");
    FANinterstitialID = getBetween(data, "FANinterstitialIDBegin", "FANinterstitialIDLast");
    FANrewardID = getBetween(data, "FANrewardIDBegin", "FANrewardIDLast");
    rateUsLink = getBetween(data, "rateUsLinkBegin", "rateUsLinkLast");
    moreGamesLink = getBetween(data, "moreGamesLinkBegin", "moreGamesLinkLast");
    termsOfServiceLink = getBetween(data, "termsOfServiceLinkBegin", "termsOfServiceLinkLast");
    cpaLink = getBetween(data, "cpaLinkBegin", "cpaLinkLast");

    // A link from the network that is not a plain http(s) address counts as absent.
    auto fallback = [&](std::string& link, const char* what, std::string instead) {
        if (link.empty() || links::openable(link)) {
            if (link.empty()) link = std::move(instead);
            return;
        }
        engine::logError("DURL: the configured ", what, " is not a plain http(s) link (", link.size(),
                         " bytes); it is not used");
        link = std::move(instead);
    };
    fallback(rateUsLink, "rating link", links::storeDetailsPage(world()));
    fallback(moreGamesLink, "more-games link", links::storeDetailsPage(world()));
    fallback(termsOfServiceLink, "terms link", std::string(links::kPrivacyPolicyPage));
    fallback(cpaLink, "offer link", std::string());

    if (!bannerID.empty() && !interstitialID.empty()) {
        initializeAdPackage(*this);
        invokeRepeating("bannercheck", 1, 1);
    } else {
        engine::logInfo("DURL: the configuration has no banner and interstitial unit IDs; no ads in this launch");
    }
    if (consentWasSet(*this)) {
        // The bar may be gone with its scene; then there is nothing to finish.
        if (engine::UIImage* bar = core::live(LoadingImg)) bar->setFillAmount(1);
        if (engine::UIText* t = core::live(progressText)) t->text = "100%";
    }
}

void DURL::termsOfService() {
    // Before the download the link is empty (the consent panel): the built-in page stands in.
    links::open(*this, termsOfServiceLink.empty() ? links::kPrivacyPolicyPage : std::string_view(termsOfServiceLink));
}

void DURL::RateUs() { links::open(*this, rateUsLink); }
void DURL::moreGames() { links::open(*this, moreGamesLink); }

void DURL::bannercheck() {
    const std::string current = world().activeSceneName();
    const std::string stored = core::prefs::readString(world(), core::prefs::SceneName);
    if (current == stored) return;
    if (current == core::scenes::Menu) showBanner();
    else hideBanner();
    core::prefs::writeString(world(), core::prefs::SceneName, current);
}

void DURL::showBanner() {
    engine::logError("DURL: show the banner");
    if (engine::AdMediation* a = ads(*this))
        a->showBanner(engine::AdMediation::BannerPosition::Top, engine::AdMediation::BannerSize::Smart);
}

void DURL::hideBanner() {
    engine::logError("DURL: hide the banner");
    if (engine::AdMediation* a = ads(*this)) a->hideBanner();
}

void DURL::showInterstitial() {
    engine::AdMediation* a = ads(*this);
    if (!a) return;
    a->showInterstitial([self = engine::Ref<DURL>(this)] {
        if (DURL* d = self.get()) d->InterstitialClosed();
    });
}

void DURL::InterstitialClosed() { engine::logInfo("DURL: the interstitial closed"); }

void DURL::showRewardedVideo() {
    engine::AdMediation* a = ads(*this);
    if (!a) return;
    a->showRewardedVideo([self = engine::Ref<DURL>(this)](bool completed, std::string network) {
        if (DURL* d = self.get()) d->CompleteMethod(completed, network);
    });
}

void DURL::showRewardedAdsForHint() {
    engine::AdMediation* a = ads(*this);
    if (!a) return;
    a->showRewardedVideo([self = engine::Ref<DURL>(this)](bool completed, std::string network) {
        if (DURL* d = self.get()) d->CompleteMethodHint(completed, network);
    });
}

void DURL::CompleteMethod(bool completed, const std::string& network) {
    engine::logInfo("DURL: rewarded video from ", network, completed ? " watched" : " closed early");
}

void DURL::CompleteMethodHint(bool completed, const std::string& network) {
    engine::logInfo("DURL: rewarded hint video from ", network, completed ? " watched" : " closed early");
}

void DURL::bannerTest() {}

void DURL::reflect(engine::ClassBuilder<DURL>& c) {
    ENGINE_FIELDS(c, url, rateUsLink, moreGamesLink, bannerID, interstitialID, rewardID, FANbannerID, FANinterstitialID,
                  FANrewardID, data, reward, GDPR_Panel, DownloadPanel, myCanvas, termsOfServiceLink, cpaLink,
                  numberLoading, sceneID, LoadingImg, progressText, urlProgression, isSceneLoaded);
    ENGINE_OPS(c, personalizedAds, termsOfService, RateUs, moreGames, bannercheck, showBanner, hideBanner,
               showInterstitial, showRewardedVideo, showRewardedAdsForHint, bannerTest);
}

} // namespace frontend
