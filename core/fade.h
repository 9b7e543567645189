// The game's fade: an alpha moves linearly from `from` to `to` while t grows by frame time
// times a speed that is read anew every frame. The level for t >= 1 is never written, so a
// fade to 0 ends just above 0.
#pragma once
#include <functional>

#include "engine/core/sequence.h"

namespace core {

/// One frame of a fade: advances t and writes the level while t < 1. Returns false when done.
/// Kept separate from the sequence so components that fade in update() share the rule.
bool fadeStep(float& t, float from, float to, float speed, float dt, const std::function<void(float)>& write);

/// A sequence that fades until t reaches 1; `speed` is read every frame, `write` gets the level.
engine::Sequence fade(float from, float to, std::function<float()> speed, std::function<void(float)> write,
                      std::function<float()> deltaTime);

} // namespace core
