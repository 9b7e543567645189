/*
 * Gives components shared access to the world's ad and platform services, a log that prints a text
 * once, and a reset of class-wide values. The lookups log and return null when a service is
 * absent, so callers must test the result.
 */
#include "frontend/services.h"

#include <set>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/ads.h"
#include "engine/services/platform.h"
#include "frontend/DURL.h"
#include "frontend/adPacing.h"
#include "frontend/menuButtons.h"
#include "frontend/privacyBox.h"
#include "frontend/rewardManager.h"
#include "frontend/saveSensitivityData.h"

namespace frontend {

engine::AdMediation* ads(const engine::Component& self) {
    auto* a = self.world().service<engine::AdMediation>();
    if (!a)
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(),
                             ": the world has no ad-mediation service; no ad is asked for");
    return a;
}

engine::Platform* platform(const engine::Component& self) {
    auto* p = self.world().service<engine::Platform>();
    if (!p)
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": the world has no platform service");
    return p;
}

bool consentWasSet(const engine::Component& self) {
    const engine::AdMediation* a = ads(self);
    // False also covers a world without an ad service, not just consent that was never set.
    return a && a->consentWasSet();
}

void initializeAdPackage(const engine::Component& self) {
    engine::AdMediation* a = ads(self);
    const DURL* d = DURL::instance;
    if (!a) return;
    if (!d) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(),
                             ": there is no DURL instance for the ad adapters to read their unit IDs from");
        return;
    }
    // Two groups of three IDs, each in the order banner, interstitial, reward; they are passed by
    // position, so the order must be kept.
    a->initialize({d->bannerID, d->interstitialID, d->rewardID}, {d->FANbannerID, d->FANinterstitialID, d->FANrewardID});
}

void noteOnce(const std::string& text) {
    // The set lasts as long as the process, so a note raised every frame is logged once. A text
    // that varies between calls would be logged anew and grow the set.
    static std::set<std::string> seen;
    if (seen.insert(text).second) engine::logInfo(text);
}

void resetClassWideState() {
    // Static members outlive a world, so without this a new run in the same process would begin
    // with the last one's values.
    DURL::getedurlbann = DURL::getedurlinter = DURL::getedurlreward = false;
    iterstitial::activeads = false;
    iterstitial::countads = 0;
    iterstitial::activeload = true;
    iterstitial::Interid.clear();
    banner::bannerid.clear();
    // The starting values differ by class: activeads goes back to true here but to false in
    // iterstitial.
    InterScript::activeads = true;
    InterScript::activeload = true;
    ClickPlayButton::nameofButt.clear();
    saveSensitivityData::forget();
    // The instances clear themselves when their components go with their world.
}

} // namespace frontend
