// What the desktop loop and the headless runner share: the stored preferences, one world with
// every engine service and game component, and the first scene.
#pragma once
#include "app/options.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"

namespace app {

class Session {
public:
    /// Opens the preferences under --data-dir (or the XDG data dir) and builds the world with its
    /// services; nothing is loaded yet, so a backend can attach first.
    Session(const Options& options, bool headless);
    /// Loads --scene; false, with a message on stderr, when it cannot be loaded.
    bool loadFirstScene();

    engine::Preferences prefs; // declared before the world: it outlives it
    engine::World world;

private:
    const Options& options_;
};

} // namespace app
