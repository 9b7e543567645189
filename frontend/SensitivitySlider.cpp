#include "frontend/SensitivitySlider.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "frontend/rewardManager.h"
#include "frontend/saveSensitivityData.h"

namespace frontend {

void SensitivitySlider::start() {
    const int stored = core::prefs::readInt(world(), core::prefs::SlideData);
    if (stored != 0) {
        hSliderValue = float(stored);
    } else {
        core::prefs::writeInt(world(), core::prefs::SlideData, core::prefs::kDefaultSensitivity);
        hSliderValue = float(core::prefs::kDefaultSensitivity);
    }
}

void SensitivitySlider::update() { saveSensitivityData::setSliderValue(world(), hSliderValue); }

void SensitivitySlider::onGui() {
    const engine::Vec2 screen = world().input.screenSize;
    const int w = int(screen.x) / 2, h = int(screen.y) / 2;
    engine::GuiSkin& skin = engine::Gui::skin();
    skin.horizontalSlider = style;
    skin.horizontalSliderThumb = style1;
    hSliderValue = engine::Gui::horizontalSlider(
        engine::Rect(0.69f * float(w), float(h), 0.60732985f * float(w), 0.10240964f * float(h)), hSliderValue, 10, 600);
    // The skin's thumb is this slider's own style, so the width set here is the one the next
    // pass copies in.
    style1.fixedWidth = 0.06f * float(w);
    skin.horizontalSliderThumb.fixedWidth = style1.fixedWidth;
}

void SensitivitySlider::onEnable() { showVideoButton(false); }

void SensitivitySlider::onDisable() {
    // A panel torn down with its scene is not closed by the player.
    if (gameObject().destroyed()) return;
    showVideoButton(true);
}

void SensitivitySlider::showVideoButton(bool on) {
    rewardManager* rewards = rewardManager::Instance;
    if (!rewards) {
        engine::logErrorOnce("SensitivitySlider on ", gameObject().path(),
                             ": there is no rewardManager instance, so the video button stays as it is");
        return;
    }
    core::show(*rewards, rewards->VideoButton, on);
}

void SensitivitySlider::reflect(engine::ClassBuilder<SensitivitySlider>& c) {
    ENGINE_FIELDS(c, hSliderValue, style, style1, defaultRect, gui, scriptC, savedValue);
}

} // namespace frontend
