#include "house/playerVevar.h"

#include "engine/core/reflection.h"

namespace house {

void playerVevar::reflect(engine::ClassBuilder<playerVevar>& c) {
    ENGINE_FIELDS(c, vevInPlace);
}

} // namespace house
