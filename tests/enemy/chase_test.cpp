// The chase in the real house: lost sight (5 s to a standing search, 8 s more to the patrol,
// a trap 10 s after that) and the teddy chase with her eye colours and the chase music.
#include "engine/render/renderers.h"
#include "house/fadeUpDownTeddyMusic.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::Vec3;

// Just over one 0.02 s fixed step, the margin by which a change can be noticed late.
constexpr double kTick = 0.021;

// Each test starts with a chase already under way: SetUp puts the player in front of her and
// returns only once she follows him. A failed assertion in there keeps the test body from running.
struct ChaseFixture : testing::Test {
    House h;
    enemy::EnemyAIHagwen* e = nullptr;
    engine::GameObject* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(h.loaded);
        h.run(0.1);
        e = &h.her();
        player = &h.need("Player");
        // She walks west down the kitchen (clear of the table and its plates); the player stands 6 m ahead.
        h.placeHer({23.0f, 0, 2.0f}, -90);
        // Gives her something to walk to, so that she is on the move before the player appears.
        e->target.reset(&h.need("Nav5"));
        h.run(0.3);
        h.playerHidden = false;
        e->playerHiding = e->playerInHole = false;
        // In 0.3 s at 1.2 m/s she covers at most about 0.4 m from x 23, which leaves a little over
        // 6 m to the player: in view, but well out of her reach.
        h.placePlayer({16.5f, 1.4f, 2.0f});
        ASSERT_TRUE(h.runUntil([&] { return e->hagwenIsFollow; }, 0.5));
    }
    /// The player slips away upstairs, out of her sight and reach.
    void playerGone() {
        h.placePlayer({18.7f, 4.8f, 10.5f});
        h.playerHidden = true;
    }
    engine::Color eyes() const {
        return e->hagwenEyeColor->material().color;
    }
    bool chaseMusic() const {
        return e->teddyMusicHolder->startFade;
    }
};

TEST_F(ChaseFixture, LostSightGivesAStandingSearchAfterFiveSecondsAndThePatrolAfterEightMore) {
    playerGone();
    // The five seconds count from the moment sight is lost and not from the player's move, so the
    // clock is read after this.
    ASSERT_TRUE(h.runUntil([&] { return !e->seePlayer; }, 0.2));
    const double lost = h.now();
    h.run(4.8);
    EXPECT_TRUE(e->hagwenIsFollow) << "4.8 s without sight: still chasing";
    EXPECT_TRUE(e->seePlayerTimer);
    ASSERT_TRUE(h.runUntil([&] { return !e->hagwenIsFollow; }, 0.5));
    EXPECT_NEAR(h.now() - lost, 5.0, 2 * kTick);
    EXPECT_FALSE(e->huntPlayer);
    EXPECT_TRUE(e->startTimerSearch);
    EXPECT_TRUE(e->HagwenSearching);
    EXPECT_FLOAT_EQ(e->timerSee, 0);
    const double searchStart = h.now();
    const size_t laughs = h.laughs();

    h.run(1.0);
    EXPECT_FLOAT_EQ(h.agent().speed, 0.0f) << "a search where she stands";
    EXPECT_EQ(h.agent().velocity(), Vec3(0));
    EXPECT_TRUE(h.clips().isPlaying("Look"));
    EXPECT_EQ(h.animator().currentState(), "Look");

    // One second of the search has already run, so 7.5 more allow up to 8.5 for the 8 s expected.
    ASSERT_TRUE(h.runUntil([&] { return !e->startTimerSearch; }, 7.5));
    EXPECT_NEAR(h.now() - searchStart, 8.0, 2 * kTick);
    EXPECT_EQ(h.laughs(), laughs + 1);
    EXPECT_FLOAT_EQ(h.agent().speed, 1.2f);
    EXPECT_EQ(h.targetName().rfind("Nav", 0), 0u);
    const double searchEnd = h.now();
    // 10 s of waiting and 1 s of laying make 11, with a tenth to spare.
    h.run(searchEnd + 11.1 - h.now());
    EXPECT_NE(h.find("BearTrap(Clone)"), nullptr) << "a trap 10 s after the search, laid over 1 s";
}

TEST_F(ChaseFixture, NoTrapWhenSheChasesAgainBeforeItIsDue) {
    playerGone();
    ASSERT_TRUE(h.runUntil([&] { return e->startTimerSearch; }, 6.0));
    ASSERT_TRUE(h.runUntil([&] { return !e->startTimerSearch; }, 8.5));
    // Half of the 10 s wait for the trap.
    h.run(5);
    e->playerHaveTeddy = true; // she hunts again
    // 5 and 7 make 12 s since the search, past the 11 at which a trap would lie there.
    h.run(7);
    EXPECT_TRUE(e->hagwenIsFollow);
    EXPECT_EQ(h.find("BearTrap(Clone)"), nullptr);
}

TEST_F(ChaseFixture, TheTeddyKeepsHerHuntingWithRedEyesUntilSevenSecondsAfterItIsPutDown) {
    EXPECT_EQ(eyes(), (engine::Color{0.588f, 0.588f, 0.588f, 1}));
    e->playerHaveTeddy = true;
    h.run(0.05);
    EXPECT_EQ(eyes(), (engine::Color{0.612f, 0, 0, 1})) << "red at once";
    EXPECT_TRUE(chaseMusic());

    playerGone();
    // Three times the 5 s that would end a chase without the teddy.
    h.run(15);
    EXPECT_TRUE(e->hagwenIsFollow) << "with the teddy she never loses the player";
    EXPECT_FALSE(e->seePlayer);
    // The lost-sight timer is held near zero while he has the teddy, so the 5 s begin only when he
    // puts it down.
    EXPECT_LT(e->timerSee, 0.05f);
    EXPECT_EQ(h.targetName(), "Player");
    EXPECT_FLOAT_EQ(h.agent().speed, 4.3f);

    e->playerHaveTeddy = false;
    const double down = h.now();
    // Chosen to fall between the two limits: after the 5 s that end the chase, before the 7 s that
    // end the red eyes and the music.
    h.run(6.8);
    EXPECT_EQ(eyes(), (engine::Color{0.612f, 0, 0, 1}));
    EXPECT_TRUE(chaseMusic());
    EXPECT_FALSE(e->hagwenIsFollow) << "5 s without sight and without the teddy: the chase ends";
    ASSERT_TRUE(h.runUntil([&] { return !chaseMusic(); }, 0.5));
    EXPECT_NEAR(h.now() - down, 7.0, 2 * kTick);
    EXPECT_EQ(eyes(), (engine::Color{0.588f, 0.588f, 0.588f, 1}));
}

} // namespace
} // namespace enemytest
