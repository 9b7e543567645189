// The house's periphery: scares and props, the render utilities, the dormant second monster.
#pragma once

namespace house {
/// Registers the periphery's component classes (idempotent).
void registerPeripheryComponents();
} // namespace house
