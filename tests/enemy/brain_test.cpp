// The brain's own rules in the real house: patrol draws, the difficulty's speeds, dwell, the
// 60-s guard, the proximity rule, her upright rotation, the lost target, the sauna countdown
// and the sauna and cage-door zones; and the house at rest alerts nobody.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/reflection.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/colliders.h"
#include "core/names.h"
#include "days/hagwenRestart.h"
#include "enemy/zones.h"
#include "house/camLampBlink.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vec3;
using enemy::EnemyAIHagwen;

// A little longer than the 0.02 s fixed step. A change is noticed only after the step that makes
// it, so a measured time may be off by one of these, or by two when both its start and its end are
// observed that way.
constexpr double kTick = 0.021;

// Draws pair up on the points: 1 and 2 give point 1, 3 and 4 give point 2, 17 gives 9 and 32 gives
// 16. A draw outside 1 to 32 gives 0, which stands for no point.
TEST(PatrolDraw, TwoDrawsPerPointAndNeverOutsideOneToThirtyTwo) {
    const std::pair<float, int> table[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {17, 9}, {31, 16}, {32, 16}, {0, 0}, {33, 0}, {-4, 0}};
    for (auto [draw, point] : table) EXPECT_EQ(EnemyAIHagwen::patrolIndex(draw), point) << draw;

    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    std::map<int, int> seen;
    // With 32 possible values, 2000 even draws make a missing value practically impossible, so the
    // size check below does not depend on luck.
    for (int i = 0; i < 2000; ++i) {
        h.her().drawNumber();
        // The map sorts its keys, so its first and last entries are the lowest and highest draws
        // seen.
        seen[int(h.her().number)]++;
    }
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 32);
    EXPECT_EQ(seen.size(), 32u);
}

TEST(PatrolDraw, ThePointsAreOneFieldOfTheSixteenScenePoints) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.05);
    const engine::Json fields = engine::writeFields(h.her(), {});
    ASSERT_TRUE(fields.contains("nav"));
    ASSERT_EQ(fields["nav"].size(), 16u);
    // The fields are written out as object names, so this also fixes the order: array slot 0 holds
    // Nav1 and slot 15 holds Nav16.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(fields["nav"][i], "Nav" + std::to_string(i + 1));

    engine::LoadContext ctx;
    ctx.world = h.world.get();
    engine::Json seventeen = engine::Json::array();
    // One entry more than the field takes. They are null, so the last slot still naming Nav16
    // shows that the refusal came before anything was written there.
    for (int i = 0; i < 17; ++i) seventeen.push_back(nullptr);
    std::string error;
    EXPECT_FALSE(engine::readFields(h.her(), {{"nav", seventeen}}, ctx, error));
    EXPECT_NE(error.find("at most 16"), std::string::npos) << error;
    EXPECT_EQ(h.her().nav[15]->name(), "Nav16") << "a refused array leaves the points alone";
}

TEST(Difficulty, ChaseSpeedsByStoredDifficulty) {
    const struct {
        int diff;
        float agent, clip;
    } rows[] = {{0, 4.3f, 2.0f}, {1, 3.0f, 1.5f}, {2, 5.0f, 2.7f}, {3, 7.0f, 3.3f}, {9, 4.3f, 2.0f}, {-1, 4.3f, 2.0f}};
    // The difficulty is handed to the house when it is built, so each row needs a fresh one.
    for (auto r : rows) {
        House h(r.diff);
        ASSERT_TRUE(h.loaded);
        h.run(0.05);
        EXPECT_FLOAT_EQ(h.her().hagwensVarSpeed, r.agent) << "DiffData " << r.diff;
        EXPECT_FLOAT_EQ(h.her().hagwensAnimSpeed, r.clip) << "DiffData " << r.diff << " (outside 0..3 reads as normal)";
        // The stored chase speed must not leak into her patrol: the agent walks at 1.2 on every
        // difficulty, and 4.3 or 7.0 waits in her fields until she hunts.
        EXPECT_FLOAT_EQ(h.agent().speed, 1.2f);
        // A prefix test: rfind with start 0 returns 0 only when the name begins with Nav. Which
        // point she drew is random, so the number is left open.
        EXPECT_EQ(h.targetName().rfind("Nav", 0), 0u);
    }
}

TEST(Patrol, SheDwellsTenSecondsCountedFromReachingFourMetresOfThePoint) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    h.placeHer({19.5f, 0, 2.0f}, 0); // the kitchen
    // From (19.5, 2) to (17.5, 4) is about 2.8 m, inside the 4 m that count as arrival, so the
    // dwell begins without a walk to time.
    e.target.reset(&h.need("Nav6"));  // (17.5, 0, 4): she is within 4 m at once
    // Puts her in the walking state by hand; arrival is then visible as waypointStop turning true.
    e.waypointStart = true;
    e.waypointStop = false;
    ASSERT_TRUE(h.runUntil([&] { return e.waypointStop; }, 0.5));
    const double arrived = h.now();
    EXPECT_LT(e.distanceWaypoint, 4.0f);
    EXPECT_FALSE(e.startTimerSearch) << "a patrol point starts no search";
    ASSERT_TRUE(h.runUntil([&] { return !e.waypointStop; }, 10.5));
    // Two ticks of tolerance, because both the arrival and the departure are noticed only at the
    // end of a step.
    EXPECT_NEAR(h.now() - arrived, 10.0, 2 * kTick);
    EXPECT_TRUE(e.waypointStart);
}

TEST(Patrol, TheGuardDropsANoiseSheHasNotReachedAfterSixtySecondsWithoutAChase) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    // a marker she can never reach: on the roof of the garage
    h.world->instantiate(std::string(core::objects::MarkerTemplate), {32, 3.8f, 10}, engine::Quat(1, 0, 0, 0));
    // Stands in for the noise itself: with the flag set and a live marker in the world, she takes
    // the marker as her target in the next steps.
    e.hagwenHearObject = true;
    // Starts the 60 s guard at 50, so the test waits 10 s instead of a minute.
    e.safeTimer = 50;
    h.run(0.1);
    EXPECT_EQ(h.targetName(), core::objects::LiveMarker);
    ASSERT_TRUE(h.runUntil([&] { return !e.hagwenHearObject; }, 10.5));
    // The guard restarts its own timer when it fires, so a value near zero tells that it was the
    // guard that dropped the noise.
    EXPECT_LT(e.safeTimer, 0.1f);
    EXPECT_EQ(h.targetName().rfind("Nav", 0), 0u);
    // The markers are gone only some steps after she is back on patrol, so the check needs this
    // short run.
    h.run(0.1);
    EXPECT_EQ(h.find(std::string(core::objects::LiveMarker)), nullptr) << "her patrol removes the markers";
}

TEST(Patrol, TheGuardLeavesATargetThatIsThePlayer) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    e.target.reset(&h.need("Player"));
    e.hagwenHearObject = true;
    // A hundredth of a second before the limit: the guard fires within the run below, and the
    // timer then reads under 0.2 because it has restarted. The noise flag has to survive that
    // firing.
    e.safeTimer = 59.99f;
    h.run(0.1);
    EXPECT_LT(e.safeTimer, 0.2f);
    EXPECT_TRUE(e.hagwenHearObject) << "the name test: nothing dropped while she heads for the player";
}

TEST(Proximity, ThePlayerInHerVolumeBecomesHerTargetAndSheTurnsToThem) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    h.placeHer({19.5f, 0, 4.0f}, 0);
    // Her turning rate in radians per second. It is set here so that the angles below can be
    // worked out from it.
    e.speed = 2.0f;
    // With her script off and the agent stopped, she stays where she was put and faces yaw 0 until
    // the test begins.
    e.setEnabled(false);
    h.agent().isStopped = true;
    h.run(0.1);
    e.setEnabled(true);
    h.playerHidden = false;
    e.playerHiding = e.playerInHole = false;
    // she cannot see (no eye, no sight trigger): only the volume acts
    e.hagwenEye->setActive(false);
    h.body().findChild("HagwenSeeTrigger")->setActive(false);
    h.placePlayer({20.5f, 1.4f, 4.0f}); // 1 m to her right, out of her view
    ASSERT_TRUE(h.runUntil([&] { return e.playerNearHagwen; }, 0.5));
    EXPECT_TRUE(e.HagwenGonnaSmack);
    EXPECT_EQ(h.targetName(), "Player");
    // She turns toward the player's view at `speed` radians per second, about the vertical
    // (a quarter of a second holds 12 or 13 fixed steps).
    const float yaw0 = h.body().eulerAngles().y;
    h.run(0.25);
    const float turned = h.body().eulerAngles().y - yaw0;
    // Twelve steps of 0.02 s at 2 radians per second make 0.48 radians, about 27.5 degrees;
    // thirteen make 0.52, about 29.8. The hundredth of a degree allows for rounding.
    EXPECT_GE(turned, glm::degrees(2.0f * 0.02f * 12) - 0.01f);
    EXPECT_LE(turned, glm::degrees(2.0f * 0.02f * 13) + 0.01f);
    h.run(2.0);
    Vec3 f = h.body().forward(), to = h.need("Player").position() - h.body().position();
    // Height is dropped from both vectors, since the rig stands 1.4 m above her origin and would
    // otherwise lower the dot product even when she faces him squarely.
    f.y = to.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(f), glm::normalize(to)), 0.7f) << "she has turned to the player (from square to them)";
    h.need("Player").setPosition({12, 1.4f, 2.5f}); // walking off, not switched off: she sees it leave
    h.run(0.2);
    EXPECT_FALSE(e.HagwenGonnaSmack) << "leaving her volume";

    // The flag is set before he comes back, so that her volume finds him already hiding. Nav6 as
    // the target makes a wrong switch to the player visible by name.
    e.playerHiding = true;
    e.target.reset(&h.need("Nav6"));
    h.placePlayer({20.5f, 1.4f, 4.0f});
    h.run(0.3);
    EXPECT_EQ(h.targetName(), "Nav6") << "a hiding player is left alone";
}

/// She stands in the open kitchen, the player's rig ready for the proximity tests; `blind` takes her
/// eye and her sight trigger away, so only her volume acts.
/// Clear of the kitchen table and counter.
constexpr Vec3 kOpenKitchen{17.5f, 0, 2.5f};

// Loads the house and prepares a player she may notice. The pointers stay null when the house
// fails to load, so a test has to assert h.loaded before it uses anything else here.
struct NearFixture {
    House h;
    EnemyAIHagwen* e = nullptr;
    GameObject* player = nullptr;

    explicit NearFixture(bool blind) {
        if (!h.loaded) return;
        h.run(0.1);
        e = &h.her();
        player = &h.need("Player");
        if (blind) {
            e->hagwenEye->setActive(false);
            h.body().findChild("HagwenSeeTrigger")->setActive(false);
        }
        // She leaves a hiding player alone, so these flags are cleared before a test brings him
        // near her.
        h.playerHidden = false;
        e->playerHiding = e->playerInHole = false;
    }
    /// Her at `at` facing `yaw`, standing (the agent holds her where she is).
    void standHer(Vec3 at, float yaw) {
        h.placeHer(at, yaw);
        // The agent stays stopped after this returns. A test that wants her to walk has to clear
        // isStopped itself.
        h.agent().isStopped = true;
        // A known target that is not the player, so that a later change to Player can only come
        // from her noticing him.
        e->target.reset(&h.need("Nav6"));
        h.run(0.1);
    }
    // Measured on the ground plane, so the 1.4 m between the rig's height and her feet does not
    // count.
    float flat() const { return flatDistance(h.body().position(), player->position()); }
};

TEST(Proximity, APlayerBehindHerWhileSheDwellsIsSeenWithinSeconds) {
    NearFixture f(false);
    ASSERT_TRUE(f.h.loaded);
    // Standing on the point itself puts her within the 4 m of arrival, which starts the dwell at
    // once.
    f.h.placeHer(f.h.need("Nav6").position(), 0); // she dwells at the kitchen's patrol point
    f.e->target.reset(&f.h.need("Nav6"));
    ASSERT_TRUE(f.h.runUntil([&] { return f.e->waypointStop; }, 1.0));
    // She faces yaw 0, which is along +z, so an offset of -1 in z is directly behind her and out
    // of her view.
    f.h.placePlayer(f.h.body().position() + Vec3(0, 1.4f, -1.0f));
    EXPECT_TRUE(f.h.runUntil([&] { return f.e->seePlayer; }, 3.0)) << "she turns to the player beside her and sees them";
    EXPECT_TRUE(f.h.runUntil([&] { return f.e->hagwenIsFollow; }, 0.2));
}

TEST(Proximity, SheDwellsBesideAPlayerSheCannotSeeAndWalksOn) {
    NearFixture f(true);
    ASSERT_TRUE(f.h.loaded);
    f.standHer(kOpenKitchen, 0);
    // standHer left the agent stopped; without this she could not walk on after the dwell.
    f.h.agent().isStopped = false;
    f.h.placePlayer(kOpenKitchen + Vec3(0, 1.4f, -1.0f)); // a metre behind her
    ASSERT_TRUE(f.h.runUntil([&] { return f.h.targetName() == "Player"; }, 0.5));
    float closest = f.flat();
    // Thirty seconds hold the 10 s dwell and the walk away. The smallest distance is sampled on
    // the way, because a brief step into the player would not show in the end position.
    const bool left = f.h.runUntil(
        [&] {
            closest = std::min(closest, f.flat());
            return f.flat() > 6.0f;
        },
        30.0);
    EXPECT_TRUE(left) << "after her dwell she picks a patrol point and goes";
    EXPECT_GT(closest, 0.9f) << "she never walks into the player";
    // She is now more than 6 m away; five more seconds show that the player she left does not
    // become her target again.
    f.h.run(5);
    EXPECT_NE(f.h.targetName(), "Player");
}

TEST(Proximity, APlayerWhoLeftWithoutAnExitIsHerTargetAgainWhenHeComesBack) {
    NearFixture f(true);
    ASSERT_TRUE(f.h.loaded);
    f.standHer(kOpenKitchen, 0);
    const Vec3 near = kOpenKitchen + Vec3(0, 1.4f, -1.0f);
    f.h.placePlayer(near);
    ASSERT_TRUE(f.h.runUntil([&] { return f.h.targetName() == "Player"; }, 0.5));
    // The target is taken from the player by hand, so it can read Player again only if his return
    // is noticed as a new arrival.
    f.e->target.reset(&f.h.need("Nav6"));
    f.h.placePlayer({12, 1.4f, 2.5f}); // switched off, moved and on again: no exit comes
    f.h.run(0.1);
    // No exit event was sent, so the flag must also clear when he is simply no longer in her
    // volume. If it stayed set, his return could not be told from his never having left.
    EXPECT_FALSE(f.e->HagwenGonnaSmack);
    EXPECT_EQ(f.h.targetName(), "Nav6");
    f.h.placePlayer(near);
    EXPECT_TRUE(f.h.runUntil([&] { return f.h.targetName() == "Player"; }, 0.5));
}

TEST(Proximity, SheTurnsAboutTheVerticalOnly) {
    // The player's view is above her and to her side: turning toward it never leans her.
    for (bool blind : {true, false}) {
        for (float yaw : {90.0f, 180.0f, -90.0f, -150.0f}) {
            SCOPED_TRACE(testing::Message() << (blind ? "facing stage" : "chase") << ", facing " << yaw);
            NearFixture f(blind);
            ASSERT_TRUE(f.h.loaded);
            f.standHer(kOpenKitchen, yaw);
            // Puts him 1.3 m away and 70 degrees to her right whatever way she faces. For yaw 90
            // the angle is 160, which gives an offset of about 0.44 in x and -1.22 in z.
            const float a = glm::radians(yaw + 70);
            f.h.placePlayer(kOpenKitchen + Vec3(1.3f * std::sin(a), 1.4f, 1.3f * std::cos(a)));
            float tilt = 0;
            f.h.run(1.5, [&] {
                // The angle between her up axis and the vertical. Rounding can push the cosine
                // slightly past 1, where acos gives no number, hence the clamp. The largest value
                // is kept, so a lean in the middle of the turn is caught too.
                tilt = std::max(tilt, glm::degrees(std::acos(std::clamp(f.h.body().up().y, -1.0f, 1.0f))));
                // False keeps the run going for its full 1.5 s; the callback is here only to
                // sample.
                return false;
            });
            EXPECT_LT(tilt, 0.01f) << "she stays upright";
            Vec3 to = f.player->position() - f.h.body().position();
            to.y = 0;
            // A dot product of 0.99 allows about 8 degrees between her facing and the player.
            EXPECT_GT(glm::dot(f.h.body().forward(), glm::normalize(to)), 0.99f) << "and faces the player";
        }
    }
}

TEST(Proximity, SheDoesNotTurnWhenKnockedOutOrWhenTheRigIsSwitchedOff) {
    NearFixture f(true);
    ASSERT_TRUE(f.h.loaded);
    f.standHer(kOpenKitchen, 0);
    f.h.placePlayer(kOpenKitchen + Vec3(1.2f, 1.4f, 0));
    ASSERT_TRUE(f.h.runUntil([&] { return f.e->playerNearHagwen; }, 0.5));
    // Compares her rotation before and after half a second. The angle of the relative rotation
    // covers every axis, so a lean would fail as well as a turn. It is called while he is beside
    // her, when she would otherwise turn to him.
    auto still = [&](const char* why) {
        const engine::Quat q = f.h.body().rotation();
        f.h.run(0.5);
        EXPECT_LT(glm::angle(f.h.body().rotation() * glm::inverse(q)), 1e-4f) << why;
    };
    f.e->hitByArrow = true;
    still("knocked out");
    f.e->hitByArrow = false;
    f.player->setActive(false); // inside her volume: no exit comes
    f.h.run(0.05);
    // Both flags have to drop without an exit event, or she would go on turning toward a rig that
    // is switched off.
    EXPECT_FALSE(f.e->playerNearHagwen);
    EXPECT_FALSE(f.e->HagwenGonnaSmack);
    still("the rig is off");
}

TEST(Measures, HerRotationStaysUprightAndALostTargetFallsBackToNavOne) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    // The components are w, x, y, z, so this tips her off the vertical: x is about 0.31 once
    // normalised, and has to be back at 0 a few steps later.
    h.body().setRotation(glm::normalize(engine::Quat(0.9f, 0.3f, 0.2f, 0.1f)));
    h.run(0.05);
    const engine::Quat q = h.body().rotation();
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);

    GameObject& temp = h.world->createObject("Gone");
    e.target.reset(&temp);
    // Destroyed while it is still her target. The next steps have to find the reference empty and
    // fall back to Nav1.
    h.world->destroy(temp);
    h.run(0.1);
    EXPECT_EQ(h.targetName(), "Nav1");
}

TEST(Sauna, ZoneAndCountdown) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    EXPECT_FLOAT_EQ(e.bastuTimer, 15) << "day 1 starts with the values the day restore writes";
    EXPECT_FLOAT_EQ(e.bastuDoorTimer, 20);
    auto* zone = h.need("BastuTrigger").getComponent<enemy::BastuTrigger>();
    auto* body = h.body().getComponent<engine::CapsuleCollider>();
    // Her reach is a trigger box on the same object as her body capsule, so the zone must tell the
    // two colliders apart and not just look at whose they are.
    auto* reach = h.body().getComponent<engine::BoxCollider>();
    auto* playerCapsule = h.need("Player").getComponent<engine::Collider>();
    ASSERT_TRUE(zone && body && reach && reach->isTrigger && playerCapsule);

    // The zone's callbacks are called directly, so these steps need no walking and depend only on
    // which collider is handed in.
    zone->onTriggerEnter(*reach);
    EXPECT_FALSE(e.hagwenInBastu) << "her reach is not her body";
    zone->onTriggerEnter(*body);
    EXPECT_TRUE(e.hagwenInBastu);
    zone->onTriggerEnter(*playerCapsule);
    EXPECT_TRUE(e.playerHiding);
    zone->onTriggerExit(*playerCapsule);
    EXPECT_FALSE(e.playerHiding);
    e.bastuBomNere = true;
    // Any value other than 15 will do: it shows that her leaving resets the heat clock even while
    // the bar keeps her counted as inside.
    e.bastuTimer = 3;
    zone->onTriggerExit(*body);
    EXPECT_TRUE(e.hagwenInBastu) << "with the bar down she still counts as inside";
    EXPECT_FLOAT_EQ(e.bastuTimer, 15);
    e.bastuBomNere = false;
    zone->onTriggerExit(*body);
    EXPECT_FALSE(e.hagwenInBastu);

    // a sauna door of our own, with its obstacle
    GameObject& door = h.world->createObject("TestSaunaDoor");
    auto* clips = door.addComponent<engine::ClipPlayer>();
    clips->playAutomatically = false;
    auto open = std::make_shared<engine::AnimationClip>();
    open->name = "InnerdoorOpen";
    open->length = 1;
    clips->addClip(open);
    door.setTag("bastudoorLocked");
    auto* carve = door.addComponent<engine::NavMeshObstacle>();
    // From here on her sauna logic works on the test's door and obstacle, so the tag, the carving
    // and the clip can be checked there.
    e.bastuDoor.reset(&door);
    e.bastuDoorCarv.reset(carve);

    // heat on, bar down: 15 s of heat kill her; the door turns only if she lives to 20 s
    // (her respawn would clear the sauna state in the middle of the next steps: kept off)
    h.find("GameController")->getComponent<days::hagwenRestart>()->setEnabled(false);
    carve->carve = true;
    // The whole state is set by hand: she is inside, the heat is on and the bar is down, so the
    // heat clock and the door clock start together.
    e.hagwenInBastu = e.bastuswitchOn = e.bastuBomNere = true;
    e.bastuTimer = 15;
    e.bastuDoorTimer = 20;
    const double t0 = h.now();
    ASSERT_TRUE(h.runUntil([&] { return e.bastuKilled; }, 15.5));
    EXPECT_NEAR(h.now() - t0, 15.0, kTick);
    EXPECT_FALSE(e.hagwenInBastu);
    // 15 s and 6 s make 21, past the 20 s of the door clock. The door is still locked, so that
    // clock did not run on to its end after her death.
    h.run(6);
    EXPECT_FALSE(e.bastuTimeOff);
    EXPECT_EQ(door.tag(), "bastudoorLocked");

    // heat off, bar down: 20 s turn the door, 30 s more open it
    e.bastuKilled = false;
    // Her death cleared this, so she has to be put back inside before the second case.
    e.hagwenInBastu = true;
    e.bastuswitchOn = false;
    e.bastuDoorTimer = 20;
    e.bastuSafeTimer = 0;
    const double t1 = h.now();
    // The first of two stages: at 20 s the door changes its tag and stops carving the navigation
    // mesh, but it does not open yet.
    ASSERT_TRUE(h.runUntil([&] { return e.bastuTimeOff; }, 20.5));
    EXPECT_NEAR(h.now() - t1, 20.0, kTick);
    EXPECT_EQ(door.tag(), "innerdoorLocked");
    EXPECT_FALSE(carve->carve);
    EXPECT_TRUE(e.StartbastuSafeTimer);
    ASSERT_TRUE(h.runUntil([&] { return clips->isPlaying("InnerdoorOpen"); }, 30.5));
    // 20 s for the door clock and 30 s for the second timer make 50, with one tick of tolerance
    // for each stage.
    EXPECT_NEAR(h.now() - t1, 50.0, 2 * kTick);
    EXPECT_FALSE(e.StartbastuSafeTimer);

    // heat off, bar up: the door clock is held at 20
    e.bastuBomNere = false;
    // A value well below 20, so that reading 20 afterwards means it was written back and not
    // merely left alone.
    e.bastuDoorTimer = 3;
    h.run(0.1);
    EXPECT_FLOAT_EQ(e.bastuDoorTimer, 20);
}

TEST(CageDoor, FirstArrivalSilencesTheLampAndStartsAFourSecondSearch) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto& e = h.her();
    GameObject& zoneObject = *h.world->findPath("HagwenZones/HagwenClosePrisondoor"); // off until the trap springs
    auto* zone = zoneObject.getComponent<enemy::hagwenClosePrisondoor>();
    auto* body = h.body().getComponent<engine::CapsuleCollider>();
    auto* lamp = zone->camSound.get();
    ASSERT_TRUE(zone && body && lamp && zone->noiceObjects);
    // Switched on first, so that finding it off later shows the zone did it.
    zone->noiceObjects->setActive(true);
    e.playerInPrison = true;
    e.hagwenHearObject = true;

    // An arrival while she sees the player must not use up the first time, so the same call is
    // made again once she has lost sight of him.
    e.seePlayer = true;
    zone->onTriggerEnter(*body);
    EXPECT_FALSE(zone->firstTime) << "not while she sees the player";
    e.seePlayer = false;
    zone->onTriggerEnter(*body);
    EXPECT_TRUE(zone->firstTime);
    EXPECT_TRUE(e.prisondoorClosed);
    EXPECT_FALSE(e.hagwenHearObject);
    EXPECT_TRUE(e.startTimerSearch);
    // The search timer runs without the searching flag. In a search where she stands, both are
    // set; here only the clock counts down.
    EXPECT_FALSE(e.HagwenSearching) << "she keeps walking";
    EXPECT_FLOAT_EQ(e.timerSearch, 4);
    EXPECT_FALSE(zone->noiceObjects->activeSelf());
    EXPECT_TRUE(lamp->soundOff);

    // The count is taken beforehand and compared as a difference, so an earlier laugh would not
    // upset the check.
    const size_t prisoner = h.audio().timesPlayed("hagwenLaughPrisoner");
    ASSERT_TRUE(h.runUntil([&] { return !e.startTimerSearch; }, 4.5));
    EXPECT_EQ(h.audio().timesPlayed("hagwenLaughPrisoner"), prisoner + 1) << "she laughs at the prisoner";
    EXPECT_TRUE(h.audio().lastPlayed("hagwenLaughPrisoner")->atPoint);

    zone->onTriggerEnter(*body);
    EXPECT_FALSE(e.prisondoorClosed) << "every later arrival clears it";
    auto* playerCapsule = h.need("Player").getComponent<engine::Collider>();
    // Set so that the next call has something to clear: the player's own passage through the zone
    // ends both his imprisonment and his hiding.
    e.playerHiding = true;
    zone->onTriggerEnter(*playerCapsule);
    EXPECT_FALSE(e.playerInPrison);
    EXPECT_FALSE(e.playerHiding);
    EXPECT_TRUE(zone->playerEscaped);
    zone->onTriggerEnter(*body);
    EXPECT_FALSE(e.prisondoorClosed) << "after the player walked out, she is ignored";
}

TEST(HouseAtRest, HerOwnRoadsPassTheFurnitureBy) {
    // From the back room to the living room her road crosses the hall past the pedestal with
    // the vase: at patrol pace to a patrol point, at chase pace to a noise.
    for (bool toANoise : {false, true}) {
        SCOPED_TRACE(toANoise ? "to a noise" : "on patrol");
        House h;
        ASSERT_TRUE(h.loaded);
        h.run(0.1);
        auto& e = h.her();
        GameObject& noises = h.need("Noises");
        std::map<std::string, Vec3> start;
        // Positions are kept by name. A noise object that has fallen no longer carries its old
        // name, so a failed lookup later means it fell, and a found one is still checked for
        // having been pushed.
        for (int i = 0; i < noises.childCount(); ++i) start[noises.child(i)->name()] = noises.child(i)->position();
        h.placeHer(h.need("Nav8").position(), -90);
        GameObject* goal = &h.need("Nav4");
        if (toANoise) {
            // The marker lies exactly on Nav4, so both passes take the same road and differ only
            // in pace and in the kind of target.
            goal = h.world->instantiate(std::string(core::objects::MarkerTemplate), goal->position(),
                                        engine::Quat(1, 0, 0, 0));
            e.hagwenHearObject = true;
        }
        e.target.reset(goal);
        bool heardItself = false;
        ASSERT_TRUE(h.runUntil(
            [&] {
                // Latched over the whole walk, because a retired marker may be gone again by the
                // time she arrives. One that appears means a newer noise took the place of hers.
                heardItself = heardItself || h.find(std::string(core::objects::RetiredMarker)) != nullptr;
                return flatDistance(h.body().position(), goal->position()) < 1.5f;
            },
            30.0))
            << "she gets there";
        // Gives something she brushed at the end of her road time to topple before the positions
        // are compared.
        h.run(1.0);
        EXPECT_FALSE(heardItself) << "no noise replaced the one she was sent to";
        for (int i = 0; i < noises.childCount(); ++i) {
            GameObject* c = noises.child(i);
            auto it = start.find(c->name());
            ASSERT_NE(it, start.end()) << c->name() << " fell";
            EXPECT_LT(glm::length(c->position() - it->second), 0.1f) << c->name() << " moved";
        }
        EXPECT_NE(h.find("Kruka"), nullptr);
    }
}

TEST(HouseAtRest, NothingFallsOrAlertsHerOnItsOwn) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    // Her script is off and the agent stopped, so whatever moves or makes a noise in the next 20 s
    // does so by itself.
    h.her().setEnabled(false);
    h.agent().isStopped = true;
    GameObject& noises = h.need("Noises");
    std::map<std::string, Vec3> start;
    for (int i = 0; i < noises.childCount(); ++i) start[noises.child(i)->name()] = noises.child(i)->position();
    h.run(20);
    EXPECT_FALSE(h.her().hagwenHearObject);
    EXPECT_EQ(h.find(std::string(core::objects::LiveMarker)), nullptr);
    for (int i = 0; i < noises.childCount(); ++i) {
        GameObject* c = noises.child(i);
        auto it = start.find(c->name());
        ASSERT_NE(it, start.end()) << c->name() << " carries a fallen mark";
        EXPECT_LT(glm::length(c->position() - it->second), 0.1f) << c->name() << " moved";
    }
}

} // namespace
} // namespace enemytest
