// What the app asks of the device: its identifier, whether any network is reachable, and
// quitting. Headless the reachability is fixed (reachable unless a test says otherwise) so a
// run does not depend on the machine it runs on; on the desktop the network interfaces are asked.
#pragma once
#include <optional>
#include <string>

#include "engine/core/service.h"

namespace engine {

struct EngineOptions;

class Platform : public Service {
public:
    enum class Reachability { NotReachable, CarrierData, LocalNetwork };

    Platform(std::string applicationIdentifier, bool probeNetwork)
        : applicationIdentifier_(std::move(applicationIdentifier)), probeNetwork_(probeNetwork) {}

    /// The application identifier the store knows the game by.
    const std::string& applicationIdentifier() const { return applicationIdentifier_; }

    Reachability reachability() const;
    /// Fixes the answer (tests: airplane mode); nullopt goes back to the default.
    void setReachability(std::optional<Reachability> r) { forced_ = r; }

    /// Asks the app to end; the desktop loop and the headless runner stop after this frame.
    void quit();
    bool quitRequested() const { return quit_; }

    static constexpr const char* kApplicationIdentifier = "io.hagwen.game";

private:
    std::string applicationIdentifier_;
    bool probeNetwork_;
    std::optional<Reachability> forced_;
    bool quit_ = false;
};

/// Adds the platform service (probing the network only on the desktop).
void installPlatform(World& world, const EngineOptions& options);

} // namespace engine
