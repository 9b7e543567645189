// The player's component classes: movement, look, footsteps, sounds, crouch and items.
#pragma once

namespace player {
/// Registers every player component class (idempotent).
void registerPlayerComponents();
} // namespace player
