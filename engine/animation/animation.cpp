/*
 * Registers the two animation components by name and gives a world its AnimationService, unless it
 * already has one.
 */
#include "engine/animation/animation.h"

#include "engine/core/reflection.h"

namespace engine {

void registerAnimationComponents() {
    auto& r = ComponentRegistry::global();
    r.add<ClipPlayer>("ClipPlayer");
    r.add<Animator>("Animator");
}

void installAnimation(World& world, const EngineOptions&) {
    if (!world.service<AnimationService>()) world.addService(std::make_unique<AnimationService>(world));
}

} // namespace engine
