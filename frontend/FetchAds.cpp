#include "frontend/FetchAds.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "frontend/adPacing.h"

namespace frontend {

void FetchAds::start() { (void)core::prefs::readInt(world(), core::prefs::ADSon); }

void FetchAds::toMainMenu() {
    world().time.timeScale = 1;
    core::show(*this, blackScreen, true);
    core::show(*this, optionMenu, false);
    core::show(*this, hagwen, false);
    iterstitial::activeload = true;
    iterstitial::activeads = true;
    // Only 0 and 1 are ever stored; any other value used to strand the player behind the black
    // cover, so it goes on to the menu as 0 does.
    const int adsOn = core::prefs::readInt(world(), core::prefs::ADSon);
    if (adsOn != 0 && adsOn != 1)
        engine::logErrorOnce("FetchAds on ", gameObject().path(), ": \"ADSon\" holds ", adsOn,
                             "; going to the menu as with 0");
    readyToMainMenu();
}

void FetchAds::readyToMainMenu() {
    world().time.timeScale = 1;
    world().loadScene(core::scenes::Menu);
}

void FetchAds::adState(std::string_view state) {
    if (state == "failed" || state == "hide" || state == "audio_finished") {
        engine::AudioListener::setPaused(world(), false);
        world().time.timeScale = 1;
        readyToMainMenu();
    } else if (state == "audio_starting") {
        engine::AudioListener::setPaused(world(), true);
        world().time.timeScale = 0;
    }
}

void FetchAds::onInterstitialState(std::string_view state, std::string_view) { adState(state); }
void FetchAds::onVideoState(std::string_view state, std::string_view) { adState(state); }
void FetchAds::onBannerState(std::string_view state, std::string_view) { adState(state); }

void FetchAds::reflect(engine::ClassBuilder<FetchAds>& c) {
    ENGINE_FIELDS(c, blackScreen, optionMenu, hagwen);
    ENGINE_OPS(c, toMainMenu, readyToMainMenu);
}

} // namespace frontend
