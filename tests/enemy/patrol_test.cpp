// Her patrol in the real house at a fixed seed: ten minutes with the player hidden (her own
// roads: she covers the house and never stands longer than her 60-s guard allows), and the
// real game with no input, the player standing where he wakes: she patrols until she finds
// him, then sees him and chases.
#include <set>

#include "days/startNewDay.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

/// Records the patrol points she reaches.
struct PatrolLog {
    std::set<std::string> reached;
    bool wasStopped = false;
    void step(const House& h) {
        const auto& e = h.her();
        if (e.waypointStop && !wasStopped && h.targetName().rfind("Nav", 0) == 0) reached.insert(h.targetName());
        wasStopped = e.waypointStop;
    }
};

TEST(PatrolRun, TenMinutesOfTheHouse) {
    House h; // the player lies in a hole: she neither sees nor reaches them
    ASSERT_TRUE(h.loaded);
    auto& e = h.her();
    PatrolLog log;
    engine::Vec3 anchor = h.body().position();
    double since = 0, longestStill = 0;
    h.run(600, [&] {
        log.step(h);
        // standing still: staying within half a metre of one spot
        const engine::Vec3 p = h.body().position();
        if (glm::length(p - anchor) > 0.5f) {
            anchor = p;
            since = h.now();
        }
        longestStill = std::max(longestStill, h.now() - since);
        return false;
    });
    EXPECT_GE(log.reached.size(), 8u);
    EXPECT_LE(longestStill, 60.0 + 0.1) << "the guard moves her on";
    EXPECT_FALSE(e.hagwenIsFollow);
}

TEST(NoInputGame, ShePatrolsFindsSeesChasesAndCatchesThePlayerWhoWakesOnTheNextDay) {
    House h(0, 1, /*playStart=*/true); // the game as it starts: black screen, wake-up, hand-over
    ASSERT_TRUE(h.loaded);
    h.playerHidden = false; // he stands where he wakes
    auto& e = h.her();
    engine::GameObject& rig = *h.world->findPath("Player");
    // From the hand-over of the wake-up on: his rig on, her brain on.
    ASSERT_TRUE((rig.activeInHierarchy() && e.enabled()) ||
                h.runUntil([&] { return rig.activeInHierarchy() && e.enabled(); }, 60));
    const engine::Vec3 wake = rig.position();
    PatrolLog log;
    // Beside him on his storey without seeing him: never more than a moment.
    double unseenSince = -1, longestUnseen = 0;
    auto besideUnseen = [&] {
        const bool beside = flatDistance(h.body().position(), rig.position()) < 3.0f &&
                            std::fabs(h.body().position().y - (rig.position().y - 1.4f)) < 1.0f;
        if (beside && !e.seePlayer) {
            if (unseenSince < 0) unseenSince = h.now();
            longestUnseen = std::max(longestUnseen, h.now() - unseenSince);
        } else {
            unseenSince = -1;
        }
    };
    ASSERT_TRUE(h.runUntil(
        [&] {
            log.step(h);
            besideUnseen();
            return e.hagwenIsFollow;
        },
        600))
        << "she finds him within ten minutes";
    EXPECT_GE(log.reached.size(), 3u) << "she patrols first";
    EXPECT_TRUE(e.seePlayer);
    EXPECT_EQ(h.targetName(), "Player");

    // The chase ends in a capture within her reach, and he wakes on the next day.
    float reachAtCapture = 0, distanceAtCapture = 0;
    engine::Vec3 caughtAt{0};
    ASSERT_TRUE(h.run(30, [&] {
        besideUnseen();
        if (e.playerGetCaught) {
            reachAtCapture = e.attackDistance;
            distanceAtCapture = e.distance;
            caughtAt = rig.position();
            return true;
        }
        return false;
    })) << "she catches him";
    EXPECT_LT(distanceAtCapture, reachAtCapture);
    EXPECT_LT(flatDistance(caughtAt, wake), 0.2f) << "without shoving him";
    auto* days = h.need("GameController").getComponent<days::startNewDay>();
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(h.run(40, [&] { return days->daysCounter == 2 && rig.activeInHierarchy() && e.enabled(); }))
        << "he wakes on the next day";
    EXPECT_LT(flatDistance(rig.position(), h.need("PlayerStartPos").position()), 0.3f);
    EXPECT_LT(longestUnseen, 2.0) << "a player beside her is seen";
}

} // namespace
} // namespace enemytest
