// Seam classes of the house world that the enemy writes or creates before their own issues
// land: the chase and background music faders, the camera lamp and the bear trap.
#pragma once

namespace house {
/// Registers fadeUpDownTeddyMusic, fadeMusic, camLampBlink and BearTrap (idempotent).
void registerEnemySeamComponents();
} // namespace house
