// Her sight: the range table by posture and difficulty, and the eye's rules in the real house
// (out of range keeps the flag, out of view clears it, a wall clears it, the cage and the
// holes leave it), and the sight trigger.
#include "engine/physics/colliders.h"
#include "enemy/EnemyEye.h"
#include "player/playerCrawl.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::Vec3;
using enemy::EnemyEye;

TEST(SightRange, PostureByDifficulty) {
    struct Row {
        bool crouched, hiding;
        float normal, hardOrExtreme, easy;
    };
    const Row rows[] = {
        {true, true, 300, 400, 100},
        {true, false, 500, 600, 150},
        {false, true, 500, 600, 150},
        {false, false, 700, 800, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "crouched " << r.crouched << " hiding " << r.hiding);
        EXPECT_EQ(EnemyEye::rangeFor(r.crouched, r.hiding, 0), r.normal);
        EXPECT_EQ(EnemyEye::rangeFor(r.crouched, r.hiding, 2), r.hardOrExtreme);
        EXPECT_EQ(EnemyEye::rangeFor(r.crouched, r.hiding, 3), r.hardOrExtreme);
        EXPECT_EQ(EnemyEye::rangeFor(r.crouched, r.hiding, 1), r.easy);
        EXPECT_EQ(EnemyEye::rangeFor(r.crouched, r.hiding, 7), r.easy) << "any other non-zero value counts as easy";
    }
}

/// She stands still on the grass behind the house looking east along an open line; the eye
/// alone writes her flag.
struct SightFixture : testing::Test {
    House h;
    enemy::EnemyAIHagwen* e = nullptr;
    EnemyEye* eye = nullptr;
    engine::GameObject* player = nullptr;
    static constexpr Vec3 kHer{-8, 0, 24};

    void SetUp() override {
        ASSERT_TRUE(h.loaded);
        h.run(0.1);
        e = &h.her();
        h.placeHer(kHer, 90);
        e->setEnabled(false); // no brain: she neither walks nor turns
        h.agent().isStopped = true;
        h.playerHidden = false;
        e->playerHiding = e->playerInHole = false;
        eye = e->hagwenEye->getComponent<EnemyEye>();
        player = &h.need("Player");
        h.run(0.1);
    }
    /// The player at `metres` from her eye straight ahead (the eye is 1.06 m above the
    /// player's centre), or at an explicit point.
    void playerAhead(float metres) {
        const Vec3 e0 = eye->myTransform->position();
        const float drop = e0.y - 1.4f;
        const float flat = std::sqrt(std::max(0.0f, metres * metres - drop * drop));
        playerAt({e0.x + flat, 1.4f, e0.z});
    }
    void playerAt(Vec3 p) {
        h.placePlayer(p);
        h.run(0.1);
    }
    bool seenAfter(bool before) {
        e->seePlayer = before;
        h.frame();
        h.frame();
        return e->seePlayer;
    }
};

TEST_F(SightFixture, InViewAndRangeSetsTheFlag) {
    playerAhead(12);
    EXPECT_TRUE(seenAfter(false));
    EXPECT_FLOAT_EQ(eye->seeRange, 700);
}

TEST_F(SightFixture, OutOfRangeKeepsWhateverTheFlagWas) {
    playerAhead(27.5f); // beyond the standing player's sqrt(700) = 26.5 m
    EXPECT_FALSE(seenAfter(false));
    EXPECT_TRUE(seenAfter(true)) << "a chase that began close goes on at any distance";
}

TEST_F(SightFixture, OutOfViewClearsTheFlag) {
    playerAt({kHer.x - 6, 1.4f, kHer.z}); // behind her
    EXPECT_FALSE(seenAfter(true));
}

TEST_F(SightFixture, SomethingInBetweenClearsTheFlag) {
    playerAhead(12);
    auto& wall = h.world->createObject("TestWall");
    wall.setPosition(eye->myTransform->position() + Vec3(5, -1.2f, 0));
    wall.addComponent<engine::BoxCollider>()->size = {0.3f, 4, 4};
    h.frame();
    EXPECT_FALSE(seenAfter(true));
}

TEST_F(SightFixture, CageAndHolesLeaveTheFlagAsItWas) {
    playerAhead(10);
    for (bool prison : {true, false}) {
        e->playerInPrison = prison;
        e->playerInHole = !prison;
        EXPECT_FALSE(seenAfter(false));
        EXPECT_TRUE(seenAfter(true));
    }
}

TEST_F(SightFixture, CrouchedHiddenPlayerIsSeenOnlyWithinTheShortRange) {
    auto* crawl = h.world->findComponent<player::playerCrawl>();
    ASSERT_NE(crawl, nullptr);
    crawl->PlayerHukarSig = true;
    e->playerHiding = true;
    playerAhead(16.5f); // inside sqrt(300) = 17.3 m
    EXPECT_TRUE(seenAfter(false));
    EXPECT_FLOAT_EQ(eye->seeRange, 300);
    playerAhead(18.0f);
    EXPECT_FALSE(seenAfter(false));
}

TEST(SightRangeEasy, StandingPlayerBeyondFourteenMetresIsNotSeen) {
    House h(1);
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    h.placeHer({-8, 0, 24}, 90);
    e.setEnabled(false);
    h.agent().isStopped = true;
    h.playerHidden = false;
    e.playerHiding = e.playerInHole = false;
    auto* eye = e.hagwenEye->getComponent<EnemyEye>();
    h.run(0.1);
    const Vec3 e0 = eye->myTransform->position();
    for (auto [flat, seen] : {std::pair{13.0f, true}, std::pair{14.5f, false}}) {
        h.placePlayer({e0.x + flat, 1.4f, e0.z});
        h.run(0.1);
        e.seePlayer = false;
        h.run(0.05);
        EXPECT_EQ(e.seePlayer, seen) << flat << " m";
        EXPECT_FLOAT_EQ(eye->seeRange, 200);
    }
}

TEST(SightTrigger, StayingAndLeavingBothSetTheFlagWhileThePlayerIsNear) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    auto* trigger = h.body().findChild("HagwenSeeTrigger")->getComponent<enemy::hagwenSeePlayerTrigger>();
    ASSERT_NE(trigger, nullptr);
    auto* playerCollider = h.need("Player").getComponent<engine::Collider>();
    auto* floor = h.need("Golv").getComponent<engine::Collider>();
    ASSERT_TRUE(playerCollider && floor);
    for (bool leave : {false, true}) {
        auto touch = [&](engine::Collider& c) { leave ? trigger->onTriggerExit(c) : trigger->onTriggerStay(c); };
        e.seePlayer = false;
        e.playerNearHagwen = false;
        touch(*playerCollider);
        EXPECT_FALSE(e.seePlayer) << "not near her: nothing";
        e.playerNearHagwen = true;
        touch(*floor);
        EXPECT_FALSE(e.seePlayer) << "only the player counts";
        touch(*playerCollider);
        EXPECT_TRUE(e.seePlayer) << (leave ? "leaving" : "staying");
    }
}

} // namespace
} // namespace enemytest
