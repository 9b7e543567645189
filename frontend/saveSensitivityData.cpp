#include "frontend/saveSensitivityData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"

namespace frontend {

namespace {
constexpr float kDefaultSensitivity = 150;
// The slider's range; a stored value outside it (an old or edited file) is read at its edge,
// so a negative one cannot invert the look.
constexpr int kSliderMin = 10;
constexpr int kSliderMax = 600;
} // namespace

float saveSensitivityData::sliderValue(const engine::World& world) {
    if (std::fabs(kept_) < std::numeric_limits<float>::denorm_min()) {
        if (const engine::Preferences* prefs = world.preferences()) {
            const int stored = prefs->getInt(core::prefs::SlideData);
            if (stored != 0) kept_ = float(std::clamp(stored, kSliderMin, kSliderMax));
        } else {
            engine::logErrorOnce("saveSensitivityData: the world has no preference store; using ",
                                 kDefaultSensitivity);
        }
        if (std::fabs(kept_) < std::numeric_limits<float>::denorm_min()) kept_ = kDefaultSensitivity;
    }
    return kept_;
}

void saveSensitivityData::setSliderValue(engine::World& world, float v) {
    if (!(v > 10) || !std::isfinite(v)) return;
    // Truncated, and saturated where it would not fit an int (converting it would be undefined).
    constexpr double kIntMax = std::numeric_limits<int>::max();
    const double whole = std::trunc(double(v));
    const int stored = whole >= kIntMax ? std::numeric_limits<int>::max() : int(whole);
    if (engine::Preferences* prefs = world.preferences())
        prefs->setInt(core::prefs::SlideData, stored);
    else
        engine::logErrorOnce("saveSensitivityData: the world has no preference store; the sensitivity is not stored");
    kept_ = v;
}

} // namespace frontend
