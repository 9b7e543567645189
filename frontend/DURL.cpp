#include "frontend/DURL.h"

#include "engine/core/reflection.h"

namespace frontend {

// A destroyed instance must never be reached through the class-wide pointer.
DURL::~DURL() {
    if (instance == this) instance = nullptr;
}

void DURL::reflect(engine::ClassBuilder<DURL>& c) { ENGINE_FIELDS(c, cpaLink); }

} // namespace frontend
