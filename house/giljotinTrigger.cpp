#include "house/giljotinTrigger.h"

#include "engine/core/reflection.h"

namespace house {

void giljotinTrigger::reflect(engine::ClassBuilder<giljotinTrigger>& c) {
    ENGINE_FIELDS(c, meloninPlace);
}

} // namespace house
