/*
 * Plays scripted pointer events into a TouchTracker and compares the touches it reports frame by
 * frame. Calls to down, move, up and cancelAll gather what happened since the last report;
 * frame(time) then returns the list of touches with their phases, finger ids and tap counts.
 * Events must go in before the frame call that should show them, and the time passed in decides
 * whether presses join into multiple taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/touch_tracker.h"

using namespace engine;

namespace {

// A script: per frame, the events before it; the expected touches as "id:phase:taps".
struct Event {
    char kind; // d(own) m(ove) u(p) c(ancel all)
    // The caller's pointer id, which differs from the reported fingerId: devices 7 and 8 below
    // show up as fingers 0 and 1.
    int64_t device;
    Vec2 at;
};
struct Frame {
    double time;
    std::vector<Event> events;
    // Touches are separated by a space, as in "0:B:1 1:S:1"; an empty string means that none are
    // reported.
    std::string expected;
};

std::string describe(const std::vector<Touch>& touches) {
    // Indexed by the phase's numeric value, so the letters have to stay in the order of the
    // TouchPhase enumerators.
    static const char* names[] = {"B", "M", "S", "E", "C"};
    std::string s;
    for (const auto& t : touches) {
        if (!s.empty()) s += " ";
        s += std::to_string(t.fingerId) + ":" + names[int(t.phase)] + ":" + std::to_string(t.tapCount);
    }
    return s;
}

// In the cases, a press 0.15 s after the lift and about 11 px away raises the tap count, while one
// 0.38 s later or 200 px away starts again at 1. An id stays taken in the frame that reports its
// end, so a pointer lifted and pressed again within one frame comes back as finger 1.
TEST(TouchTracker, PhasesFingerIdsAndTaps) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"press, hold, drag, lift",
         {{0.00, {{'d', 0, {10, 10}}}, "0:B:1"},
          {0.02, {}, "0:S:1"},
          {0.04, {{'m', 0, {30, 10}}}, "0:M:1"},
          {0.06, {{'m', 0, {30, 10}}}, "0:S:1"},
          {0.08, {{'u', 0, {30, 10}}}, "0:E:1"},
          {0.10, {}, ""}}},
        {"down and up in one frame still begins, then ends",
         {{0.0, {{'d', 0, {5, 5}}, {'u', 0, {5, 5}}}, "0:B:1"}, {0.02, {}, "0:E:1"}, {0.04, {}, ""}}},
        {"double and triple taps near one place",
         {{0.00, {{'d', 0, {100, 100}}}, "0:B:1"},
          {0.05, {{'u', 0, {100, 100}}}, "0:E:1"},
          {0.20, {{'d', 0, {110, 95}}}, "0:B:2"},
          {0.25, {{'u', 0, {110, 95}}}, "0:E:2"},
          {0.40, {{'d', 0, {100, 100}}, {'u', 0, {100, 100}}}, "0:B:3"},
          {0.45, {}, "0:E:3"}}},
        {"a tap too late or too far starts over",
         {{0.00, {{'d', 0, {100, 100}}, {'u', 0, {100, 100}}}, "0:B:1"},
          {0.02, {}, "0:E:1"},
          {0.40, {{'d', 0, {100, 100}}, {'u', 0, {100, 100}}}, "0:B:1"},
          {0.42, {}, "0:E:1"},
          {0.50, {{'d', 0, {300, 100}}}, "0:B:1"}}},
        {"a drag is no tap",
         {{0.00, {{'d', 0, {100, 100}}, {'m', 0, {200, 100}}, {'u', 0, {100, 100}}}, "0:B:1"},
          {0.02, {}, "0:E:1"},
          {0.10, {{'d', 0, {100, 100}}}, "0:B:1"}}},
        {"two fingers keep their ids; a new one takes the lowest free id",
         {{0.00, {{'d', 7, {10, 10}}, {'d', 8, {500, 10}}}, "0:B:1 1:B:1"},
          {0.02, {{'u', 7, {10, 10}}, {'m', 8, {510, 10}}}, "0:E:1 1:M:1"},
          {0.04, {{'d', 9, {900, 500}}}, "0:B:1 1:S:1"},
          {0.06, {{'u', 8, {510, 10}}}, "0:S:1 1:E:1"}}},
        {"focus lost cancels every finger once",
         {{0.00, {{'d', 1, {10, 10}}, {'d', 2, {20, 20}}}, "0:B:1 1:B:1"},
          {0.02, {{'c', 0, {}}}, "0:C:1 1:C:1"},
          {0.04, {{'m', 1, {50, 50}}, {'u', 2, {20, 20}}}, ""}}},
        {"a lift and a new press of the same pointer in one frame: both show, and it is a double tap",
         {{0.00, {{'d', 0, {10, 10}}}, "0:B:1"},
          {0.02, {{'u', 0, {10, 10}}, {'d', 0, {12, 10}}}, "0:E:1 1:B:2"},
          {0.04, {}, "1:S:2"}}},
        {"a lost release: pressing again ends the old touch",
         {{0.00, {{'d', 0, {10, 10}}}, "0:B:1"}, {0.02, {{'d', 0, {400, 10}}}, "0:E:1 1:B:1"}}},
        {"events for unknown pointers are ignored",
         {{0.00, {{'m', 3, {1, 1}}, {'u', 3, {1, 1}}}, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tracker per case, so neither finger ids nor tap counts carry over.
        TouchTracker t;
        int n = 0;
        for (const auto& f : c.frames) {
            for (const auto& e : f.events) {
                if (e.kind == 'd') t.down(e.device, e.at);
                else if (e.kind == 'm') t.move(e.device, e.at);
                else if (e.kind == 'u') t.up(e.device, e.at);
                else t.cancelAll();
            }
            // The frame number in the message points to the failing row of the script, counted
            // from 0.
            EXPECT_EQ(describe(t.frame(f.time)), f.expected) << "frame " << n;
            ++n;
        }
    }
}

TEST(TouchTracker, PositionsAndDeltas) {
    TouchTracker t;
    t.down(0, {10, 20});
    t.move(0, {15, 20});
    auto f = t.frame(0);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].position, Vec2(10, 20)) << "a touch begins where it went down";
    EXPECT_EQ(f[0].deltaPosition, Vec2(0));
    t.move(0, {18, 24});
    f = t.frame(0.02);
    // The move to (15, 20) in the first frame was held back, not lost. The delta runs from the
    // last reported position: (18, 24) - (10, 20) = (8, 4).
    EXPECT_EQ(f[0].position, Vec2(18, 24));
    EXPECT_EQ(f[0].deltaPosition, Vec2(8, 4)) << "movement since the last frame's report";
    // Lifting carries a position too, so the last touch still reports the 2 px moved since the
    // frame before.
    t.up(0, {20, 24});
    f = t.frame(0.04);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].deltaPosition, Vec2(2, 0));
    EXPECT_EQ(t.pending(), 0u);
}

} // namespace
