/*
 * Answers whether a network is reachable from a forced value, a fixed default or the machine's
 * interfaces, in that order, and remembers a request to quit.
 */
#include "engine/services/platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/setup.h"

namespace engine {

Platform::Reachability Platform::reachability() const {
    if (forced_) return *forced_;
    if (!probeNetwork_) return Reachability::LocalNetwork;
    // Any interface that is up, not the loopback and has an address counts as a local network.
    ifaddrs* list = nullptr;
    // On failure no list was allocated, so there is nothing to free.
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool any = false;
    for (ifaddrs* a = list; a && !any; a = a->ifa_next) {
        // ifa_addr may be null, so it is tested before its family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        // Link-layer entries do not count, so an interface that is up without an IP address is not
        // a network.
        any = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return any ? Reachability::LocalNetwork : Reachability::NotReachable;
}

void Platform::quit() {
    // Repeated requests log once.
    if (!quit_) logInfo("Platform: the game asked to quit");
    quit_ = true;
}

void installPlatform(World& world, const EngineOptions& options) {
    if (world.service<Platform>()) return;
    world.addService(std::make_unique<Platform>(Platform::kApplicationIdentifier, !options.headless));
}

} // namespace engine
