// Turns pointer events (mouse button, touch points) into the touches of each frame, with
// stable finger ids, phases and tap counts. Plain events in, engine Touch records out, so it
// is the same on every backend and testable without a window.
//
// Per finger the phases run: Began (the frame it went down, even if it also lifted then),
// Moved / Stationary while held, then Ended (or Canceled) once, after which it is gone.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/input.h"

namespace engine {

class TouchTracker {
public:
    struct Config {
        double tapInterval = 0.3; ///< seconds from one tap's end to the next one's start
        float tapRadius = 40;     ///< pixels between them (and moved while held)
    };
    TouchTracker() = default;
    explicit TouchTracker(Config config) : config_(config) {}

    /// A pointer went down. `device` names it for the events that follow (any value unique
    /// among the pointers held); positions are pixels, origin bottom left.
    void down(int64_t device, Vec2 position);
    void move(int64_t device, Vec2 position);
    void up(int64_t device, Vec2 position);
    /// Every held pointer is lost (focus gone, window hidden): each reports Canceled once.
    void cancelAll();

    /// The touches of the frame that starts at `now` seconds (a clock that only goes up),
    /// in finger order. Call once per frame, after that frame's events.
    std::vector<Touch> frame(double now);
    /// Pointers held or still to be reported.
    size_t pending() const { return fingers_.size(); }

private:
    struct Finger {
        int64_t device = 0;
        int fingerId = 0;
        Vec2 position{}, reported{}, start{};
        bool beganReported = false;
        bool lifted = false;
        bool canceled = false;
        bool wandered = false; ///< moved past the tap radius: not a tap
        int tapCount = 1;
    };
    Finger* held(int64_t device);
    int freeFingerId() const;

    Config config_;
    std::vector<Finger> fingers_;
    struct LastTap {
        bool valid = false;
        double time = 0;
        Vec2 position{};
        int count = 0;
    } lastTap_;
};

} // namespace engine
