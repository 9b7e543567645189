// The house world's component classes.
#pragma once

namespace house {
/// Registers every house component class (idempotent).
void registerHouseComponents();
} // namespace house
