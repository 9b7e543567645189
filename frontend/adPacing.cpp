#include "frontend/adPacing.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/services/ads.h"
#include "frontend/DURL.h"
#include "frontend/services.h"

namespace frontend {

namespace {

/// The first instance is kept across loads; a copy destroys its own object. True when kept.
template <class T> bool keepFirst(T& self, T*& instance) {
    if (instance && instance != &self) {
        self.world().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.world().keepAcrossLoads(self.gameObject());
    return true;
}

DURL* config(const engine::Component& self, const char* what) {
    if (!DURL::instance)
        noteOnce(engine::concat(self.className(), " on ", self.gameObject().path(), ": there is no DURL instance, so ",
                                what, " is skipped"));
    return DURL::instance;
}

} // namespace

// --- iterstitial ---------------------------------------------------------------------------

iterstitial::~iterstitial() {
    if (instance == this) instance = nullptr;
}

void iterstitial::onCreate() { keepFirst(*this, instance); }

void iterstitial::update() {
    if (instance != this || gameObject().destroyed()) return;
    if (DURL::getedurlinter) {
        DURL::getedurlinter = false;
        engine::logInfo("iterstitial: an interstitial unit ID arrived");
    }
    if (activeads) {
        showInterstitialAd();
        activeads = false;
    }
    if (countads == 1) {
        showInterstitialAd();
        countads = 0;
    }
}

void iterstitial::showInterstitialAd() {
    // Requests, not shown ads, take turns: a request that finds no ad still uses its turn.
    const int turn = core::prefs::readInt(world(), core::prefs::Adsfreq);
    if (turn != 0) {
        core::prefs::writeInt(world(), core::prefs::Adsfreq, 0);
        return;
    }
    if (DURL* d = config(*this, "the interstitial")) d->showInterstitial();
    core::prefs::writeInt(world(), core::prefs::Adsfreq, turn + 1);
}

void iterstitial::RequestInterstitialAds() {}
void iterstitial::InterstitialClosed(const std::string&) {}

void iterstitial::reflect(engine::ClassBuilder<iterstitial>& c) {
    ENGINE_FIELDS(c, hasShownAdOneTime);
    ENGINE_OPS(c, showInterstitialAd, RequestInterstitialAds);
}

// --- banner --------------------------------------------------------------------------------

banner::~banner() {
    if (instance == this) instance = nullptr;
}

void banner::onCreate() { keepFirst(*this, instance); }

void banner::update() {
    if (instance != this || gameObject().destroyed()) return;
    if (!DURL::getedurlbann) return;
    if (DURL* d = config(*this, "the banner")) d->showBanner();
    DURL::getedurlbann = false;
}

void banner::showBannerAd() {
    if (DURL* d = config(*this, "the banner")) d->showBanner();
}

void banner::showBanner() {
    if (!DURL::getedurlbann) return;
    if (DURL* d = config(*this, "the banner")) d->showBanner();
}

void banner::hideBanner() {
    if (!DURL::getedurlbann) return;
    if (DURL* d = config(*this, "hiding the banner")) d->hideBanner();
}

void banner::reflect(engine::ClassBuilder<banner>& c) { ENGINE_OPS(c, showBannerAd, showBanner, hideBanner); }

// --- enabledisablebanner -------------------------------------------------------------------

void enabledisablebanner::onEnable() {
    banner* b = banner::instance;
    if (!b) {
        noteOnce(engine::concat("enabledisablebanner on ", gameObject().path(), ": there is no banner instance"));
        return;
    }
    if (shwoBanner) b->showBanner();
    else b->hideBanner();
}

void enabledisablebanner::reflect(engine::ClassBuilder<enabledisablebanner>& c) { ENGINE_FIELDS(c, shwoBanner); }

// --- downloadingScript ---------------------------------------------------------------------

void downloadingScript::onEnable() {
    if (DURL* d = config(*this, "the offer check"); d && d->cpaLink.empty()) core::show(*this, CPAPanel, false);
}

void downloadingScript::onDisable() {
    // A panel torn down with its scene is not closed by the player.
    if (gameObject().destroyed()) return;
    if (core::prefs::readInt(world(), core::prefs::Isfirstplay) <= 1) return;
    if (DURL* d = config(*this, "the offer"); d && !d->cpaLink.empty()) core::show(*this, CPAPanel, true);
}

void downloadingScript::showads() {
    core::show(*this, ddd, true);
    gameObject().setActive(false);
    if (DURL::getedurlbann)
        if (DURL* d = config(*this, "the banner")) d->showBanner();
}

void downloadingScript::reflect(engine::ClassBuilder<downloadingScript>& c) {
    ENGINE_FIELDS(c, ddd, CPAPanel);
    ENGINE_OPS(c, showads);
}

// --- NoMoreAds -----------------------------------------------------------------------------

void NoMoreAds::start() {
    if (core::prefs::readInt(world(), core::prefs::ADSon) == 0) core::show(*this, noAdsButton, true);
}

void NoMoreAds::PlayerHaveNoAds() {
    core::prefs::writeInt(world(), core::prefs::ADSon, 1);
    core::show(*this, noAdsButton, false);
}

void NoMoreAds::PlayerHaveAds() { core::prefs::writeInt(world(), core::prefs::ADSon, 0); }

void NoMoreAds::reflect(engine::ClassBuilder<NoMoreAds>& c) {
    ENGINE_FIELDS(c, noAdsButton);
    ENGINE_OPS(c, PlayerHaveNoAds, PlayerHaveAds);
}

// --- InterScript ---------------------------------------------------------------------------

InterScript::~InterScript() {
    if (instance == this) instance = nullptr;
}

void InterScript::onCreate() { keepFirst(*this, instance); }

void InterScript::update() {
    if (instance != this || gameObject().destroyed() || !activeads) return;
    showInterstitialAd();
    activeads = false;
}

void InterScript::showInterstitialAd() {
    engine::AdMediation* a = ads(*this);
    if (a && a->isInterstitialLoaded()) a->showInterstitial();
}

void InterScript::reflect(engine::ClassBuilder<InterScript>& c) {
    ENGINE_FIELDS(c, hasShownAdOneTime, Interid);
    ENGINE_OPS(c, showInterstitialAd);
}

} // namespace frontend
