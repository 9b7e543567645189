/*
 * Pointer events update one record per finger, and frame() turns the records into that frame's
 * touches. A record outlives its release until the end has been reported, so a press and release
 * between two frames are both seen. Tap counts come from comparing a new finger with the last tap
 * that ended.
 */
#include "engine/backends/touch_tracker.h"

#include <algorithm>

namespace engine {

// Skips fingers that are lifted or canceled but not yet reported, since a device value may come
// back before frame() has dropped its old record.
TouchTracker::Finger* TouchTracker::held(int64_t device) {
    for (Finger& f : fingers_)
        if (f.device == device && !f.lifted && !f.canceled) return &f;
    return nullptr;
}

// Lowest number no record uses: with 0 and 2 taken it gives 1. Records waiting to report their end
// still occupy theirs.
int TouchTracker::freeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.fingerId == id; });
        if (!used) return id;
    }
}

void TouchTracker::down(int64_t device, Vec2 p) {
    if (Finger* f = held(device)) up(device, f->position); // a lost release
    Finger f;
    f.device = device;
    f.fingerId = freeFingerId();
    f.position = f.reported = f.start = p;
    fingers_.push_back(f);
}

void TouchTracker::move(int64_t device, Vec2 p) {
    if (Finger* f = held(device)) {
        f->position = p;
        // Measured from the start and never reset, so coming back to the start does not make a tap
        // of it.
        if (glm::length(p - f->start) > config_.tapRadius) f->wandered = true;
    }
}

void TouchTracker::up(int64_t device, Vec2 p) {
    if (Finger* f = held(device)) {
        f->position = p;
        if (glm::length(p - f->start) > config_.tapRadius) f->wandered = true;
        f->lifted = true;
    }
}

void TouchTracker::cancelAll() {
    // Lifted fingers are left alone and still report Ended.
    for (Finger& f : fingers_)
        if (!f.lifted) f.canceled = true;
}

std::vector<Touch> TouchTracker::frame(double now) {
    // A reused low id sits at the back of the list, so sorting restores finger order. It must come
    // before the loop, because the removal below matches out[i] to fingers_[i].
    std::sort(fingers_.begin(), fingers_.end(), [](const Finger& a, const Finger& b) { return a.fingerId < b.fingerId; });
    std::vector<Touch> out;
    out.reserve(fingers_.size());
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        // Began wins over a lift or cancel that already happened; that one is reported by the next
        // call.
        if (!f.beganReported) {
            f.beganReported = true;
            // With the default config, a tap reported as ended at 1.0 s and a finger beginning at
            // 1.2 s within 40 pixels give a count one higher; at 1.4 s the count restarts at 1.
            const bool near = lastTap_.valid && now - lastTap_.time <= config_.tapInterval &&
                              glm::length(f.start - lastTap_.position) <= config_.tapRadius;
            f.tapCount = near ? lastTap_.count + 1 : 1;
            t.phase = TouchPhase::Began;
            t.position = f.start; // where it went down; any movement shows next frame
            t.deltaPosition = Vec2(0);
            f.reported = f.start;
        } else {
            t.deltaPosition = f.position - f.reported;
            if (f.canceled) t.phase = TouchPhase::Canceled;
            else if (f.lifted) t.phase = TouchPhase::Ended;
            else if (f.position != f.reported) t.phase = TouchPhase::Moved;
            else t.phase = TouchPhase::Stationary;
            f.reported = f.position;
        }
        t.tapCount = f.tapCount;
        out.push_back(t);
        if (t.phase == TouchPhase::Ended) {
            // A drag or a cancel breaks the chain, so the next tap counts as 1.
            if (f.wandered) lastTap_ = {};
            else lastTap_ = {true, now, f.start, f.tapCount};
        } else if (t.phase == TouchPhase::Canceled) {
            lastTap_ = {};
        }
    }
    // Those reported as ended or canceled this frame are gone.
    std::vector<Finger> keep;
    keep.reserve(fingers_.size());
    for (size_t i = 0; i < fingers_.size(); ++i) {
        const TouchPhase ph = out[i].phase;
        if (ph != TouchPhase::Ended && ph != TouchPhase::Canceled) keep.push_back(fingers_[i]);
    }
    fingers_ = std::move(keep);
    return out;
}

} // namespace engine
