// The front end's component classes.
#pragma once

namespace frontend {
/// Registers every front-end component class (idempotent).
void registerFrontendComponents();
} // namespace frontend
