// Part of the whole engine rather than of the navigation library: the default geometry is the
// physics module's static colliders, and the navigation library itself stays free of physics.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/setup.h"

#include "engine/physics/static_geometry.h"

#ifndef HAGWEN_NAV_CACHE_DIR
#define HAGWEN_NAV_CACHE_DIR ""
#endif

namespace engine {

NavigationWorld& installNavigation(World& world, const EngineOptions& options) {
    (void)options;
    if (auto* existing = world.service<NavigationWorld>()) {
        logError("installNavigation: already installed");
        return *existing;
    }
    auto& nav = world.addService(std::make_unique<NavigationWorld>());
    nav.setGeometrySource([](const World& w, std::vector<float>& xyz, std::vector<int>& tris) {
        collectStaticGeometry(w, xyz, tris, ~0u);
    });
    nav.setCacheDir(HAGWEN_NAV_CACHE_DIR);
    return nav;
}

} // namespace engine
