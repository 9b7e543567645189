/*
 * Builds what both ways of running need: preferences, a world, the registered components and the
 * services. Components are registered and the preferences handed over before the services are
 * installed, and the scene is loaded later by a separate call.
 */
#include "app/session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/game_setup.h"
#include "engine/setup.h"
#include "frontend/services.h"

namespace app {

static std::string preferencesFile(const Options& o) {
    const std::string dir = o.dataDir.empty() ? engine::Preferences::defaultDataDir() : o.dataDir;
    return (std::filesystem::path(dir) / "preferences.json").string();
}

// The options are kept by reference for loadFirstScene, so the caller's object must outlive the
// session.
Session::Session(const Options& o, bool headless)
    : prefs(preferencesFile(o)), world({o.seed, o.contentDir}), options_(o) {
    engine::registerEngineComponents();
    registerGameComponents();
    world.setPreferences(&prefs);
    engine::EngineOptions eo;
    eo.headless = headless;
    eo.fontPath = o.fontPath;
    engine::installServices(world, eo);
    // The player may point the game at their own configuration; the flag wins over the variable.
    std::string address = o.configUrl;
    // A variable that is set but empty adds no service, just like an unset one.
    if (address.empty())
        if (const char* env = std::getenv("HAGWEN_CONFIG_URL")) address = env;
    if (!address.empty()) world.addService(std::make_unique<frontend::ConfigAddress>(address));
}

bool Session::loadFirstScene() {
    if (world.loadSceneNow(options_.scene)) return true;
    std::fprintf(stderr, "hagwen: scene \"%s\" could not be loaded (see the error above)\n", options_.scene.c_str());
    return false;
}

} // namespace app
