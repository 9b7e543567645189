#include "frontend/saveSensitivityData.h"

#include <cmath>
#include <limits>

#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"

namespace frontend {

namespace {
constexpr float kDefaultSensitivity = 150;
}

float saveSensitivityData::sliderValue(const engine::World& world) {
    if (std::fabs(kept_) < std::numeric_limits<float>::denorm_min()) {
        if (const engine::Preferences* prefs = world.preferences())
            kept_ = float(prefs->getInt(core::prefs::SlideData));
        else
            engine::logErrorOnce("saveSensitivityData: the world has no preference store; using ",
                                 kDefaultSensitivity);
        if (std::fabs(kept_) < std::numeric_limits<float>::denorm_min()) kept_ = kDefaultSensitivity;
    }
    return kept_;
}

void saveSensitivityData::setSliderValue(engine::World& world, float v) {
    if (!(v > 10)) return;
    if (engine::Preferences* prefs = world.preferences())
        prefs->setInt(core::prefs::SlideData, int(std::trunc(v)));
    else
        engine::logErrorOnce("saveSensitivityData: the world has no preference store; the sensitivity is not stored");
    kept_ = v;
}

} // namespace frontend
