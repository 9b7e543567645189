#include "engine/setup.h"

// Each service folder adds its include and its two calls below, in frame-stage order.
// physics:    #include "engine/physics/physics.h"
// navigation: #include "engine/navigation/navigation.h"
// animation:  #include "engine/animation/animation.h"
// audio:      #include "engine/audio/audio.h"
// input:      #include "engine/input/touch_controls.h"
// screen:     #include "engine/screen/screen.h"
// render:     #include "engine/render/render.h"

namespace engine {

void registerEngineComponents() {
    // physics:    registerPhysicsComponents();
    // navigation: registerNavigationComponents();
    // animation:  registerAnimationComponents();
    // audio:      registerAudioComponents();
    // input:      registerInputComponents();
    // screen:     registerScreenComponents();
    // render:     registerRenderComponents();
}

void installServices(World& world, const EngineOptions& options) {
    (void)world;
    (void)options;
    // input:      installInput(world, options);
    // physics:    installPhysics(world, options);
    // navigation: installNavigation(world, options);
    // animation:  installAnimation(world, options);
    // audio:      installAudio(world, options);
    // screen:     installScreen(world, options);
    // render:     installRender(world, options);
}

} // namespace engine
