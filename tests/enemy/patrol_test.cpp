// Ten minutes of the real house at a fixed seed with no input: her patrol covers the house and
// she never stands longer than her 60-s guard allows.
#include <set>

#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

TEST(PatrolRun, TenMinutesOfTheHouse) {
    House h; // the player lies in a hole: she neither sees nor reaches them
    ASSERT_TRUE(h.loaded);
    auto& e = h.her();
    std::set<std::string> reached;
    bool wasStopped = false;
    engine::Vec3 anchor = h.body().position();
    double since = 0, longestStill = 0;
    h.run(600, [&] {
        if (e.waypointStop && !wasStopped && h.targetName().rfind("Nav", 0) == 0) reached.insert(h.targetName());
        wasStopped = e.waypointStop;
        // standing still: staying within half a metre of one spot
        const engine::Vec3 p = h.body().position();
        if (glm::length(p - anchor) > 0.5f) {
            anchor = p;
            since = h.now();
        }
        longestStill = std::max(longestStill, h.now() - since);
        return false;
    });
    EXPECT_GE(reached.size(), 8u);
    EXPECT_LE(longestStill, 60.0 + 0.1) << "the guard moves her on";
    EXPECT_FALSE(e.hagwenIsFollow);
}

} // namespace
} // namespace enemytest
