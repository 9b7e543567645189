/*
 * Drives core::fadeStep with a fixed frame time until it returns false, then checks how many
 * values it wrote and the last one.
 */
#include <gtest/gtest.h>

#include "core/fade.h"

namespace {

TEST(Fade, AdvancesByFrameTimeTimesSpeedAndNeverWritesTheEnd) {
    struct Case {
        float from, to, speed, dt;
        int writes;
        float last;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 0.25f, 3, 0.125f}, // t = .25 .5 .75 written, t = 1 not
        {0.0f, 1.0f, 2.0f, 0.1f, 4, 0.8f},
        {0.0f, 1.0f, 0.0f, 0.1f, 100, 0.0f},  // speed 0 never ends on its own
    };
    for (const Case& c : cases) {
        float t = 0, last = -1;
        int writes = 0;
        // The cap of 100 steps ends the speed 0 case and is where its 100 writes come from.
        for (int i = 0; i < 100 && core::fadeStep(t, c.from, c.to, c.speed, c.dt, [&](float v) { last = v; ++writes; }); ++i) {}
        EXPECT_EQ(writes, c.writes);
        EXPECT_NEAR(last, c.last, 1e-5);
    }
}

} // namespace
