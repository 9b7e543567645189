// Animation: clips (content/clips), the per-object ClipPlayer, the state-machine Animator and
// the service that samples them once a frame after the scripts.
#pragma once
#include "engine/animation/animation_service.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/setup.h"

namespace engine {

/// Registers "ClipPlayer" and "Animator" with their fields and operations (idempotent).
void registerAnimationComponents();
/// Adds the AnimationService to the world (once).
void installAnimation(World& world, const EngineOptions& options);

} // namespace engine
