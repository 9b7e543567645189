// The kept look sensitivity: one value for the whole app, read by every look script each
// frame and set by the game start and the in-game slider. It outlives scene loads.
#pragma once

namespace engine {
class World;
}

namespace frontend {

class saveSensitivityData {
public:
    /// The kept sensitivity. While nothing is kept (0) it loads "slideData" from the world's
    /// preferences, clamped to the slider's 10..600, and falls back to 150 when that is 0 or
    /// absent. Never returns 0.
    static float sliderValue(const engine::World& world);
    /// Keeps v and stores it truncated under "slideData" when v is above 10 (saturated at the
    /// largest int); anything at or below 10, and infinity, is ignored (nothing stored, the
    /// kept value stays).
    static void setSliderValue(engine::World& world, float v);

    /// The kept value as it is, 0 when nothing is kept yet.
    static float kept() { return kept_; }
    /// Back to the app-start state (nothing kept). For the start of a process and tests.
    static void forget() { kept_ = 0; }

private:
    static inline float kept_ = 0;
};

} // namespace frontend
