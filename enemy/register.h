// The enemy's component classes.
#pragma once

namespace enemy {
/// Registers every enemy component class (idempotent).
void registerEnemyComponents();
} // namespace enemy
