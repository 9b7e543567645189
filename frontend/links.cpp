/*
 * Builds the app's store address and stands in front of the engine's openUrl: open drops an empty
 * link, refuses one that openable rejects and passes on the rest, so callers can hand it
 * configured text unchecked.
 */
#include "frontend/links.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/browser.h"
#include "engine/services/platform.h"

namespace frontend::links {

std::string storeDetailsPage(const engine::World& world) {
    const engine::Platform* p = world.service<engine::Platform>();
    if (!p) engine::logErrorOnce("links: the world has no platform service; the store page uses the built-in identifier");
    return std::string(kStorePagePrefix) + (p ? p->applicationIdentifier() : engine::Platform::kApplicationIdentifier);
}

bool openable(std::string_view url) { return engine::Browser::isOpenable(url); }

void open(const engine::Component& self, std::string_view url) {
    // Tested before openable, so a link that is merely not configured leaves no error in the log.
    if (url.empty()) return;
    if (!openable(url)) {
        engine::logError(self.className(), " on ", self.gameObject().path(), ": not opening a link that is not a plain ",
                         "http(s) address (", url.size(), " bytes)");
        return;
    }
    engine::openUrl(self.world(), url);
}

} // namespace frontend::links
