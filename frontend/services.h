// The front end's way to the device services (the ad-mediation stand-in, the platform) and the
// configuration address given on the command line. A world without a service logs once and
// the caller skips what needed it.
#pragma once
#include <string>

#include "engine/core/service.h"

namespace engine {
class AdMediation;
class Component;
class Platform;
class World;
} // namespace engine

namespace frontend {

/// Where the configuration comes from when the player points the game at their own
/// (--config-url, HAGWEN_CONFIG_URL); DURL takes it over its scene address when created.
class ConfigAddress : public engine::Service {
public:
    explicit ConfigAddress(std::string address) : url(std::move(address)) {}
    std::string url;
};

engine::AdMediation* ads(const engine::Component& self);
engine::Platform* platform(const engine::Component& self);

/// The package's consent query; false without the package.
bool consentWasSet(const engine::Component& self);

/// Starts the ad package's two network adapters; each takes its unit IDs from DURL.instance
/// now (interstitialID, bannerID, rewardID and their FAN forms).
void initializeAdPackage(const engine::Component& self);

/// A plain log line, once per distinct text: a scene loaded on its own (tests, --scene) has no
/// kept instances from the start scene, which is expected, not an error.
void noteOnce(const std::string& text);

/// Every class-wide value of the front end back to its app-start state (a fresh process has
/// them so; tests that run several worlds call this between them).
void resetClassWideState();

} // namespace frontend
