// The look-sensitivity slider on the in-game option panel, drawn in the immediate-mode GUI
// pass (10..600). The look follows it at once: every frame it sets
// saveSensitivityData.sliderValue, which stores each value above 10.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/screen/gui.h"
#include "engine/screen/rect.h"

namespace frontend {

class SensitivitySlider : public engine::Component {
public:
    /// The slider's value.
    float hSliderValue = 0;
    /// The track's style and the thumb's; the thumb's fixed width is set to 6 % of half the
    /// screen width on each pass, so it applies from the next one.
    engine::GuiStyle style;
    engine::GuiStyle style1;
    /// Take part in no behaviour.
    engine::Rect defaultRect;
    engine::Ref<engine::GameObject> gui;
    engine::Ref<engine::GameObject> scriptC;
    float savedValue = 0;

    void start() override;
    void update() override;
    void onGui() override;
    /// The open slider hides the rewarded-video button; closing it shows the button again.
    void onEnable() override;
    void onDisable() override;
    static void reflect(engine::ClassBuilder<SensitivitySlider>& c);

private:
    void showVideoButton(bool on);
};

} // namespace frontend
