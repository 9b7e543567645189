#include "days/register.h"

#include "days/furnitureControlls.h"
#include "days/playerCaught.h"
#include "engine/core/reflection.h"

namespace days {

void registerDaysComponents() {
    auto& r = engine::ComponentRegistry::global();
    r.add<playerCaught>("playerCaught");
    r.add<furnitureControlls>("furnitureControlls");
}

} // namespace days
