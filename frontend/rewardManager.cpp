/*
 * Runs the rewarded hints from the button press to the picture shown. ShowRewardAds checks that a
 * network is reachable and hands over to the kept rewardedVideoAds, which plays a loaded video and
 * receives the result in CompleteMethod. A completed video opens the tips panel and calls
 * giveHint, which moves a stored index through the pictures. The two components find each other
 * through static Instance pointers that can be null, so both directions test them before use.
 */
#include "frontend/rewardManager.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/services/ads.h"
#include "engine/services/platform.h"
#include "frontend/services.h"

namespace frontend {

namespace {
// Returns the manager only while it exists and its object is not destroyed, otherwise null after a
// note. The text in what names the step that is given up.
rewardManager* scenes(const engine::Component& self, const char* what) {
    rewardManager* r = rewardManager::Instance;
    if (!r || r->gameObject().destroyed())
        noteOnce(engine::concat(self.className(), " on ", self.gameObject().path(),
                                ": there is no rewardManager instance, so ", what, " is skipped"));
    return r && !r->gameObject().destroyed() ? r : nullptr;
}
} // namespace

// --- rewardManager -------------------------------------------------------------------------

rewardManager::~rewardManager() {
    if (Instance == this) Instance = nullptr;
}

void rewardManager::start() { Instance = this; }

void rewardManager::ShowRewardAds() {
    engine::Platform* p = platform(*this);
    if (p && p->reachability() != engine::Platform::Reachability::NotReachable) {
        if (rewardedVideoAds* v = rewardedVideoAds::Instance) v->showVideo();
        else noteOnce(engine::concat("rewardManager on ", gameObject().path(), ": there is no rewardedVideoAds instance"));
        return;
    }
    core::show(*this, PanelFailed, true);
}

void rewardManager::pauseGame() { world().time.timeScale = 0; }
void rewardManager::resumeGame() { world().time.timeScale = 1; }

void rewardManager::giveHint() {
    // Without pictures even index 0 would be out of range below, so this returns before the stored
    // index is touched.
    if (allHintsImages.empty()) {
        engine::logErrorOnce("rewardManager on ", gameObject().path(), ": allHintsImages is empty; no hint to give");
        return;
    }
    // An index at or past the end wraps to 0 before use. With 5 pictures, a stored 4 shows the
    // last one and stores 5; the next call turns 5 into 0, shows the first and stores 1. This also
    // covers a list shorter than the stored index.
    const int count = int(allHintsImages.size());
    // The key reads a negative value as 0.
    if (core::prefs::readInt(world(), core::prefs::RewardedHint) >= count)
        core::prefs::writeInt(world(), core::prefs::RewardedHint, 0);
    // Hiding the whole series first removes the picture left from the previous hint.
    for (auto& picture : allHintsImages) core::show(*this, picture, false);
    const int i = core::prefs::readInt(world(), core::prefs::RewardedHint);
    core::show(*this, allHintsImages[size_t(i)], true);
    core::prefs::writeInt(world(), core::prefs::RewardedHint, i + 1);
}

void rewardManager::requestVideAds() {}

void rewardManager::reflect(engine::ClassBuilder<rewardManager>& c) {
    ENGINE_FIELDS(c, VideoButton, PanelTips, PanelFailed, allHintsImages);
    ENGINE_OPS(c, ShowRewardAds, pauseGame, resumeGame, giveHint, requestVideAds);
}

// --- rewardedVideoAds ----------------------------------------------------------------------

rewardedVideoAds::~rewardedVideoAds() {
    if (Instance == this) Instance = nullptr;
}

void rewardedVideoAds::onCreate() {
    if (Instance && Instance != this) {
        // A second instance gives up its own object and leaves the kept one in charge. Its
        // destructor then finds Instance pointing elsewhere and does not clear it.
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
}

void rewardedVideoAds::update() {
    if (Instance != this || gameObject().destroyed()) return;
    engine::AdMediation* a = ads(*this);
    if (!a || !a->isRewardedVideoLoaded() || world().activeSceneName() != core::scenes::Game) return;
    isVideLoaded = true;
    if (rewardManager* r = scenes(*this, "showing the video button")) core::show(*r, r->VideoButton, true);
}

void rewardedVideoAds::showVideo() {
    engine::AdMediation* a = ads(*this);
    if (a && a->isRewardedVideoLoaded()) {
        // The result can arrive after this component is gone, so the callback holds a Ref and
        // resolves it when it runs; a null result drops the outcome.
        a->showRewardedVideo([self = engine::Ref<rewardedVideoAds>(this)](bool completed, std::string network) {
            if (rewardedVideoAds* v = self.get()) v->CompleteMethod(completed, network);
        });
        return;
    }
    isVideLoaded = false;
    if (rewardManager* r = scenes(*this, "the failed panel")) core::show(*r, r->PanelFailed, true);
}

void rewardedVideoAds::Starting() {}

void rewardedVideoAds::CompleteMethod(bool completed, const std::string& network) {
    engine::logInfo("rewardedVideoAds: video from ", network, completed ? " watched" : " closed early");
    if (completed) {
        // After leaving the game scene there is no hint to give.
        rewardManager* r = scenes(*this, "the hint");
        if (!r || world().activeSceneName() != core::scenes::Game) return;
        core::show(*r, r->PanelTips, true);
        core::show(*r, r->PanelFailed, false);
        isVideLoaded = true;
        r->giveHint();
        return;
    }
    // Tested before scenes() is called, so an early close outside the game scene logs no missing
    // manager and leaves the time scale alone.
    if (world().activeSceneName() != core::scenes::Game) return;
    if (rewardManager* r = scenes(*this, "the failed panel")) core::show(*r, r->PanelFailed, true);
    // The completed branch does not touch the time scale; there resumeGame is what sets it back to
    // 1.
    world().time.timeScale = 1;
}

void rewardedVideoAds::reflect(engine::ClassBuilder<rewardedVideoAds>& c) {
    ENGINE_FIELDS(c, Reward, isVideLoaded);
    ENGINE_OPS(c, showVideo, Starting);
}

} // namespace frontend
