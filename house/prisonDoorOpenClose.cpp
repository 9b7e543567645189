#include "house/prisonDoorOpenClose.h"

#include "engine/core/reflection.h"

namespace house {

void prisonDoorOpenClose::reflect(engine::ClassBuilder<prisonDoorOpenClose>& c) {
    ENGINE_FIELDS(c, sprint1Bort, sprint2Bort);
}

} // namespace house
