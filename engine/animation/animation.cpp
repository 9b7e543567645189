#include "engine/animation/animation.h"

#include "engine/core/reflection.h"

namespace engine {

void registerAnimationComponents() {
    ComponentRegistry::global()
        .add<ClipPlayer>("ClipPlayer")
        .field("clips", &ClipPlayer::clips)
        .field("clip", &ClipPlayer::clip)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .op("play", &ClipPlayer::playDefault)
        .op("stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::stop));
    ComponentRegistry::global()
        .add<Animator>("Animator")
        .field("states", &Animator::states)
        .field("controller", &Animator::controller)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed);
}

void installAnimation(World& world, const EngineOptions&) {
    if (!world.service<AnimationService>()) world.addService(std::make_unique<AnimationService>(world));
}

} // namespace engine
