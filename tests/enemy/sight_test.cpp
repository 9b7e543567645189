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

TEST_F(SightFixture, APlayerWithinHerReachIsSeenStandingOrCrouched) {
    // She faces +x; her left is +z. Below and beside her view, but within her reach or the
    // lower edge of her view, a player is seen; behind her back, not.
    struct Row {
        const char* where;
        Vec3 offset; ///< from her feet to the player's rig
        bool crouched, seen;
    };
    const Row rows[] = {
        {"standing a metre ahead", {1.0f, 1.4f, 0}, false, true},
        {"standing ahead to her left", {0.8f, 1.4f, 0.8f}, false, true},
        {"standing ahead to her right", {1.2f, 1.4f, -0.8f}, false, true},
        {"crouched one and a half metres ahead", {1.5f, 0.92f, 0}, true, true},
        {"crouched beyond her reach", {2.5f, 0.92f, 0}, true, true},
        {"standing behind her back", {-0.8f, 1.4f, 0}, false, false},
    };
    auto* crawl = h.world->findComponent<player::playerCrawl>();
    auto* capsule = player->getComponent<engine::CharacterController>();
    ASSERT_TRUE(crawl && capsule);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        crawl->PlayerHukarSig = r.crouched;
        capsule->height = r.crouched ? 1.8f : 2.76f;
        playerAt(kHer + r.offset);
        EXPECT_EQ(seenAfter(false), r.seen);
    }
}

TEST_F(SightFixture, AWallInsideHerReachStillHidesThePlayer) {
    playerAt(kHer + Vec3(1.4f, 1.4f, 0));
    auto& wall = h.world->createObject("TestWall");
    wall.setPosition(kHer + Vec3(0.7f, 1.5f, 0));
    wall.addComponent<engine::BoxCollider>()->size = {0.1f, 3, 3};
    h.frame();
    EXPECT_FALSE(seenAfter(true));
}

TEST_F(SightFixture, HerFieldOfViewDoesNotFollowTheWindowShape) {
    // 30 degrees to her side she sees; 55 degrees she does not, on any screen.
    const Vec3 e0 = eye->myTransform->position();
    auto aside = [&](float degrees) {
        const float a = glm::radians(degrees);
        return Vec3(e0.x + 12 * std::cos(a), 1.4f, e0.z + 12 * std::sin(a));
    };
    for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{720, 1280}, engine::Vec2{2560, 720}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        h.world->input.screenSize = screen;
        playerAt(aside(30));
        EXPECT_TRUE(seenAfter(false));
        playerAt(aside(-55));
        EXPECT_FALSE(seenAfter(true));
    }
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
