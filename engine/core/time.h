// Frame clock. The world writes it; components read it.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    /// Seconds of the current frame, scaled; inside a fixed step it is fixedDeltaTime.
    float deltaTime = 0;
    /// Seconds of the current frame, not scaled by timeScale.
    float unscaledDeltaTime = 0;
    /// Length of one fixed physics step in seconds (0.02).
    float fixedDeltaTime = 0.02f;
    /// 1 normal, 0 paused: no fixed steps, scaled waits freeze. Written by game code.
    float timeScale = 1;
    /// Largest scaled frame time fed to the fixed-step accumulator, seconds.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Scaled seconds since the game started; inside a fixed step, the fixed clock.
    double time = 0;
    /// Unscaled seconds since the game started.
    double realtimeSinceStartup = 0;
    /// Frames begun since the game started (the first frame is 1).
    int64_t frameCount = 0;
    /// True while fixed steps run.
    bool inFixedStep = false;
};

} // namespace engine
