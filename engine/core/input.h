// Input state of one frame: touches, virtual axes and the accelerometer.
// A backend (desktop, a test, an input log) writes it before the frame; components read it.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;     ///< stable for the life of one finger on the screen
    Vec2 position{};      ///< pixels, origin at the bottom left of the screen
    Vec2 deltaPosition{}; ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1; ///< taps at about this place within 0.3 s, counting this one
    bool operator==(const Touch&) const = default;
};

/// What a device (or a log) feeds into one frame, before the touch-controls layer derives axes.
struct InputFrame {
    std::vector<Touch> touches;
    /// Axis values from keys, mouse or a test, by axis name ("Horizontal", "Mouse X", ...).
    std::map<std::string, float, std::less<>> rawAxes;
    Vec3 acceleration{}; ///< in g; zero where the device has no accelerometer
    bool operator==(const InputFrame&) const = default;
};

class Input {
public:
    /// Touches of this frame in finger order.
    const std::vector<Touch>& touches() const { return frame_.touches; }
    int touchCount() const { return int(frame_.touches.size()); }
    const Touch& touch(int i) const { return frame_.touches.at(size_t(i)); }
    Vec3 acceleration() const { return frame_.acceleration; }

    /// Virtual axis value (raw input plus what the touch-controls layer adds), 0 when unknown.
    float axis(std::string_view name) const;
    /// Written by the touch-controls layer after the frame's raw input is in.
    void addAxis(std::string_view name, float value);

    /// Screen size in pixels; the backend writes it (headless: 1280x720).
    Vec2 screenSize{1280, 720};

    /// Starts a frame: replaces touches and raw axes, clears derived axes.
    void beginFrame(InputFrame frame);
    const InputFrame& rawFrame() const { return frame_; }

private:
    InputFrame frame_;
    std::map<std::string, float, std::less<>> axes_;
};

/// Input recorded frame by frame, for replaying a run exactly.
struct InputLog {
    /// Frames with any input; frames not listed had none.
    std::map<int64_t, InputFrame> frames;

    bool load(const std::string& path, std::string& error);
    bool save(const std::string& path, std::string& error) const;
};

} // namespace engine
