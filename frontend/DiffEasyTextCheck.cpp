#include "frontend/DiffEasyTextCheck.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/reflection.h"

namespace frontend {

void DiffEasyTextCheck::start() {
    const bool greyed = core::prefs::readInt(world(), core::prefs::FogOnExtreme) == 1;
    core::show(*this, grayedBock, greyed);
    core::show(*this, grayedtwoExtraLocks, greyed);
    core::show(*this, originalBock, !greyed);
    core::show(*this, originalTwoLocksBock, !greyed);
}

void DiffEasyTextCheck::update() {
    const int difficulty = core::prefs::readInt(world(), core::prefs::DiffData);
    core::show(*this, diffNormalText, difficulty == 0);
    core::show(*this, diffEasyText, difficulty == 1);
    core::show(*this, diffHardText, difficulty == 2);
    core::show(*this, diffExtremeText, difficulty == 3);
}

void DiffEasyTextCheck::reflect(engine::ClassBuilder<DiffEasyTextCheck>& c) {
    ENGINE_FIELDS(c, diffEasyText, diffHardText, diffNormalText, diffExtremeText, originalBock, grayedBock,
                  originalTwoLocksBock, grayedtwoExtraLocks);
}

} // namespace frontend
