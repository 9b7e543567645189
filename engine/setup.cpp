#include "engine/setup.h"

// Each service folder adds its include and its two calls below, in frame-stage order.
#include "engine/physics/physics.h"
#include "engine/navigation/navigation.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/input/touch_controls.h"
#include "engine/screen/screen.h"
#include "engine/render/render.h"
#include "engine/services/ads.h"
#include "engine/services/browser.h"
#include "engine/services/download.h"
#include "engine/services/platform.h"

namespace engine {

void registerEngineComponents() {
    registerPhysicsComponents();
    registerNavigationComponents();
    registerAnimationComponents();
    registerAudioComponents();
    registerInputComponents();
    registerScreenComponents();
    registerRenderComponents();
}

void installServices(World& world, const EngineOptions& options) {
    (void)world;
    (void)options;
    installAds(world, options); // first: an open ad takes the touches before anything else
    installInput(world, options);
    installPhysics(world, options);
    installNavigation(world, options);
    installAnimation(world, options);
    installAudio(world, options);
    installScreen(world, options);
    installRender(world, options);
    installBrowser(world, options);
    installDownloads(world, options);
    installPlatform(world, options);
}

} // namespace engine
