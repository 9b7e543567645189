/*
 * Registers the request-counter component with reflection, exposing no fields or operations.
 */
#include "frontend/iterstitial.h"

#include "engine/core/reflection.h"

namespace frontend {

void iterstitial::reflect(engine::ClassBuilder<iterstitial>&) {}

} // namespace frontend
