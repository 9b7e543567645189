// The dormant second monster in its own test scene ("SecondMonster"): how it draws its patrol
// points, that it patrols them, that a freeze is for good, that its chase and attack never
// touch the player, and the cluster around it (the wardrobe it opens, the old doors, the
// teleport and bats zones, the floor trackers, the door-button ray).
#include <set>

#include "app/game_setup.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/setup.h"
#include "fixture.h"
#include "house/maniacZones.h"
#include "house/secondMonster.h"
#include "player/FPSControllerNEW.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Loads the whole test scene into a world of its own. The raw pointers belong to that world and
// are good only while it and their objects live. The constructor uses EXPECT because gtest's fatal
// ASSERT macros need a function returning void.
struct MonsterScene {
    std::unique_ptr<engine::World> world;
    house::AIfollow* brain = nullptr;
    GameObject* maniac = nullptr;
    GameObject* player = nullptr;

    /// `farAway`: the monster starts 7 m or more from every patrol point, so its first point
    /// stands until it gets there.
    explicit MonsterScene(uint64_t seed = 5, bool farAway = false) {
        // Component types are registered and services installed before the scene loads, so that
        // the scene's components can be created and find what they need.
        engine::registerEngineComponents();
        app::registerGameComponents();
        world = std::make_unique<engine::World>(
            engine::WorldConfig{.seed = seed, .contentDir = HAGWEN_CONTENT_DIR});
        engine::installServices(*world, engine::EngineOptions{});
        EXPECT_TRUE(world->loadSceneNow("SecondMonster"));
        maniac = world->findPath("Maniac");
        player = world->findPath("Player");
        EXPECT_NE(maniac, nullptr);
        EXPECT_NE(player, nullptr);
        brain = maniac ? maniac->getComponent<house::AIfollow>() : nullptr;
        EXPECT_NE(brain, nullptr);
        // Moved before the first frame runs, so the monster is never near a patrol point while a
        // frame is stepped and does not swap its first target.
        if (farAway && maniac) maniac->setPosition({0, 0, -40});
        frames(1);
    }
    engine::World& w() { return *world; }
    void frames(int n) { support::stepFrames(*world, n); }
    void seconds(double s) { support::stepFor(*world, s); }
    GameObject& at(const std::string& path) {
        GameObject* o = world->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::NavMeshAgent& agent() { return *maniac->getComponent<engine::NavMeshAgent>(); }
    engine::ClipPlayer& body() { return *at("Maniac/ManiacAnim").getComponent<engine::ClipPlayer>(); }
    size_t played(const std::string& clip) const {
        return world->service<engine::AudioService>()->timesPlayed(clip);
    }
    /// The patrol point the target is, 0 for anything else.
    int targetIndex() const {
        // The target is tested for null first, otherwise an empty target would match a patrol
        // point that is missing too. Points count from 1, which leaves 0 free for the player or no
        // target.
        for (int i = 1; i <= house::AIfollow::kPatrolPoints; ++i)
            if (brain->target.get() && brain->target.get() == brain->patrolPoint(i)) return i;
        return 0;
    }
    void putPlayer(Vec3 feet) {
        // Callers give the position of the feet, while the player object's own origin is 1.39
        // higher. The two frames let the trigger zones notice the new place before the test goes
        // on.
        player->setPosition(feet + Vec3(0, 1.39f, 0));
        frames(2);
    }
    /// Places the monster, facing along `facing` (flat), and keeps it there.
    void holdManiac(Vec3 feet, Vec3 facing) {
        maniac->setPosition(feet);
        maniac->setRotation(engine::lookRotation(facing));
        // Both settings are needed: a stopped agent no longer walks off, and without
        // updateRotation it does not turn away from the facing the door and button rays depend on.
        agent().isStopped = true;
        agent().updateRotation = false;
        frames(2);
    }
};

TEST(SecondMonsterScene, LoadsCleanlyWithEveryTagDeclaredAndNineteenPatrolPoints) {
    // Made before the scene, so that messages logged during loading are caught as well.
    support::LogCapture log;
    MonsterScene s;
    s.seconds(30);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    for (GameObject* o : s.w().allObjects())
        EXPECT_TRUE(o->tag() == "Untagged" || s.w().isKnownTag(o->tag())) << o->path() << ": " << o->tag();
    for (int i = 1; i <= 19; ++i)
        EXPECT_NE(s.brain->patrolPoint(i), nullptr) << "Nav" << i;
    // Together with the loop above this fixes the count at exactly nineteen.
    EXPECT_EQ(s.w().find("Nav20"), nullptr);
}

TEST(SecondMonsterPatrol, TheFirstPointIsAnyOfTheNineteen) {
    support::LogCapture quiet; // far off the mesh its agent complains
    std::set<int> first;
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        // The far start matters here: near a point the monster could already have drawn again, and
        // the target would no longer be the first one.
        MonsterScene s(seed, true);
        const int i = s.targetIndex();
        ASSERT_GE(i, 1) << "seed " << seed;
        // Numbers 1 and 2 give point 1, 7 gives 3.5 and so point 4, and 37 and 38 give point 19.
        EXPECT_EQ(i, int(std::ceil(s.brain->number / 2))) << "draws 1..38 pair up";
        first.insert(i);
    }
    // With an even draw 150 seeds should reach every point. The seeds are fixed, so the result is
    // the same on each run.
    EXPECT_EQ(first.size(), 19u);
}

TEST(SecondMonsterPatrol, ANewPointAtAWaypointIsAmongTheFirstSevenAWanderAmongAllNineteen) {
    MonsterScene s;
    std::set<int> atWaypoint, wander;
    for (int i = 0; i < 300; ++i) {
        // Set again before each call, because randomNav draws a new point only once the wait at
        // the waypoint is over, at 10 s.
        s.brain->timerOnOff = true;
        s.brain->timer = 10;
        s.brain->randomNav();
        atWaypoint.insert(s.targetIndex());
    }
    EXPECT_EQ(atWaypoint, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));

    s.brain->timer = 3; // before its 10 s at the point: it only waits
    s.brain->timerOnOff = true;
    const int kept = s.targetIndex();
    s.brain->randomNav();
    EXPECT_TRUE(s.brain->waypointWaitTime);
    EXPECT_EQ(s.targetIndex(), kept);

    int keptOn38 = 0;
    for (int i = 0; i < 600; ++i) {
        // Remembered because a draw of 38 must leave the target alone. Such a draw is not added to
        // the wander set, so a target that was merely kept does not count as newly picked.
        const int before = s.targetIndex();
        s.brain->randomNavAfterAttack();
        if (s.brain->number == 38) {
            EXPECT_EQ(s.targetIndex(), before) << "38 keeps the target";
            ++keptOn38;
        } else {
            wander.insert(s.targetIndex());
        }
    }
    EXPECT_EQ(wander.size(), 19u);
    // Makes sure the branch above ran at least once. An even draw out of 38 would bring it up
    // about sixteen times in 600.
    EXPECT_GT(keptOn38, 0);
}

TEST(SecondMonsterPatrol, LeftAloneItWalksItsPointsAndNeverChases) {
    // The seed is fixed so that the ten minutes follow the same route each time, which is what
    // makes the lower bounds on points and distance dependable.
    MonsterScene s(11);
    const Vec3 playerAt = s.player->position();
    std::set<int> reached;
    Vec3 last = s.maniac->position();
    float walked = 0;
    support::stepFor(s.w(), 600, [&] {
        const int i = s.targetIndex();
        // The target's index is read in the same frame as the distance, so a point counts only
        // while it is the one being approached. Index 0, no patrol point, is left out.
        if (i && s.brain->distanceWaypoint < 2.5f) reached.insert(i);
        // Adds up the movement of each frame rather than the distance from the start, so walking
        // to and fro between points counts in full.
        walked += glm::length(s.maniac->position() - last);
        last = s.maniac->position();
        EXPECT_FALSE(s.brain->seePlayer || s.brain->FollowPlayer || s.brain->attackingPlayer);
        // Ends the run at the first failure, so one broken frame does not print the same message
        // for the rest of the ten minutes.
        return ::testing::Test::HasFailure();
    });
    EXPECT_GE(reached.size(), 6u) << "it reached " << reached.size() << " points in ten minutes";
    EXPECT_GT(walked, 200.0f);
    EXPECT_NEAR(glm::length(s.player->position() - playerAt), 0, 0.05f);
    EXPECT_EQ(s.played("maniacSeePlayer"), 0u);
}

TEST(SecondMonsterFreeze, AFrozenMonsterStopsForGoodEvenWithAWanderPending) {
    MonsterScene s;
    s.seconds(3);
    s.brain->randomNavAfterAttack(); // its speed comes back 10 s after this, were it not frozen
    // Leaves the wander pending: its speed would return about 9 s after the freeze, well inside
    // the 60 s waited below.
    s.seconds(1);
    s.brain->monsterIsFreezed = true;
    s.frames(1);
    EXPECT_TRUE(s.brain->disableMonster);
    EXPECT_EQ(s.agent().speed, 0.0f);
    EXPECT_EQ(s.body().speed("Walk"), 0.0f);
    EXPECT_EQ(s.body().speed("attack"), 0.0f);
    EXPECT_EQ(s.played("maniacFrozen"), 1u);
    s.frames(30);
    // Taken 30 frames after the freeze, so any last movement in those frames does not count
    // against the check.
    const Vec3 stoppedAt = s.maniac->position();
    s.brain->seePlayer = true; // not even a sighting wakes it
    s.seconds(60);
    EXPECT_TRUE(s.brain->monsterIsFreezed);
    EXPECT_EQ(s.agent().speed, 0.0f);
    EXPECT_NEAR(glm::length(s.maniac->position() - stoppedAt), 0, 1e-4);
    EXPECT_EQ(s.played("maniacFrozen"), 1u) << "the freeze is applied once";
    EXPECT_EQ(s.played("maniacSeePlayer"), 0u);
}

TEST(SecondMonsterChase, ItChasesAndSwingsButNeverTouchesThePlayer) {
    MonsterScene s;
    // The two stand 6 m apart, outside the 4 m reach, so the chase can be checked before any
    // attack starts.
    s.putPlayer({8, 0, 12});
    s.maniac->setPosition({14, 0, 12});
    auto* controls = s.player->getComponent<player::FPSControllerNEW>();
    // Read before the chase, so the checks at the end compare the player's speeds with what they
    // were and not with fixed numbers.
    const float forward = controls->forwardSpeed, sideways = controls->sidestepSpeed;
    // The test sets the sighting itself, so the chase does not depend on where the monster happens
    // to look.
    s.brain->seePlayer = true;
    s.frames(2);
    EXPECT_TRUE(s.brain->FollowPlayer);
    EXPECT_EQ(s.agent().speed, 7.6f);
    EXPECT_EQ(s.brain->target.get(), s.player);
    EXPECT_EQ(s.played("maniacSeePlayer"), 1u);
    EXPECT_EQ(s.played("maniacBreathFast"), 1u);
    s.seconds(2);
    EXPECT_FALSE(s.brain->attackingPlayer) << "it stops 4.5 m short, outside its 4 m reach";
    // The player steps up to it.
    const Vec3 m = s.maniac->position();
    // Two metres away, inside the 4 m reach. The player's position is recorded only after this
    // move, so the move itself is not taken for a push.
    s.putPlayer({m.x - 2, 0, m.z});
    const Vec3 playerAt = s.player->position();
    bool swung = false;
    support::stepFor(s.w(), 4, [&] {
        // Latched with ||, and the three conditions must hold in the same frame: it is attacking,
        // the clip plays, and the hit has begun. A single sample at the end could miss the swing.
        swung = swung ||
                (s.brain->attackingPlayer && s.body().isPlaying("attack") && s.brain->startHittingPlayer);
        return false;
    });
    EXPECT_TRUE(swung) << "within 4 m it attacks: a clip";
    EXPECT_NEAR(glm::length(s.player->position() - playerAt), 0, 0.05f) << "nothing moves the player";
    EXPECT_EQ(controls->forwardSpeed, forward);
    EXPECT_EQ(controls->sidestepSpeed, sideways);
    EXPECT_TRUE(controls->enabled());
    EXPECT_TRUE(s.player->activeSelf());
    EXPECT_EQ(s.played("maniacSwordHit"), 0u);
}

TEST(SecondMonsterChase, OutOfSightItGivesUpIdlesAndWandersOffFifteenSecondsLater) {
    MonsterScene s;
    s.maniac->setPosition({26, 0, 6});
    s.putPlayer({22, 0, 12});
    s.brain->seePlayer = true;
    // Cut to 1 s from the 10 s it goes back to, so losing sight takes one second here. The samples
    // at about 0.7 s and 1.1 s enclose it.
    s.brain->playerVisibleTimer = 1;
    s.frames(1);
    EXPECT_FALSE(s.brain->stopFollow) << "inside its see range it chases";
    s.putPlayer({4, 0, 22}); // behind the middle wall
    s.seconds(0.7);
    EXPECT_TRUE(s.brain->seePlayer);
    s.seconds(0.4);
    EXPECT_FALSE(s.brain->seePlayer);
    EXPECT_EQ(s.brain->playerVisibleTimer, 10.0f);
    EXPECT_TRUE(s.brain->stopFollow);
    EXPECT_FALSE(s.brain->FollowPlayer);
    EXPECT_EQ(s.agent().speed, 0.0f);
    // Just past the 5 s after which a point is picked. Ten seconds more make fifteen in all, and
    // the speed is then 3.8, half the chase speed of 7.6.
    s.seconds(5.2);
    EXPECT_NE(s.brain->target.get(), s.player) << "5 s later it picks a point to wander to";
    EXPECT_EQ(s.agent().speed, 0.0f) << "and waits 10 s more before it walks";
    s.seconds(10);
    EXPECT_EQ(s.agent().speed, 3.8f);
    EXPECT_FALSE(s.brain->attackingPlayer);
}

TEST(SecondMonsterCluster, TheWardrobeClosesOnTheHidingPlayerAndTheMonsterOpensIt) {
    MonsterScene s;
    GameObject& doorV = s.at("Wardrobe/LeafV/Door");
    GameObject& doorH = s.at("Wardrobe/LeafH/Door");
    GameObject& button = s.at("Wardrobe/DoorButton");
    auto* controls = s.player->getComponent<player::FPSControllerNEW>();
    // Held about 10 m from the hiding place and facing it, so the wardrobe can be checked closed
    // before the monster has any part in it.
    s.holdManiac({32.6f, 0, 13}, {0, 0, 1});
    s.putPlayer({33, 0, 23.4f});
    EXPECT_TRUE(s.brain->playerHiding);
    EXPECT_EQ(doorV.tag(), "garderobDoorV");
    EXPECT_EQ(doorH.tag(), "garderobDoorH");
    EXPECT_TRUE(doorV.getComponent<engine::ClipPlayer>()->isPlaying("VgarderobDoorClose"));
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(controls->forwardSpeed, 1.0f);
    EXPECT_EQ(controls->sidestepSpeed, 1.0f);
    EXPECT_EQ(s.w().service<engine::AudioService>()->timesPlayed("wardrobeClose"), 1u);

    // It comes up to the wardrobe knowing where the player is; its door ray meets leaf V.
    s.maniac->setPosition({32.6f, 0, 20});
    s.brain->seePlayer = true;
    s.seconds(2.8);
    EXPECT_EQ(doorV.tag(), "garderobDoorV") << "it faces the door for 3 s first";
    s.seconds(0.5);
    EXPECT_TRUE(doorV.getComponent<engine::ClipPlayer>()->isPlaying("VgarderobDoorOpen"));
    // The second leaf reacts to the first one opening, so it gets two frames before it is checked.
    s.frames(2);
    EXPECT_TRUE(doorH.getComponent<engine::ClipPlayer>()->isPlaying("HgarderobDoorOpen"))
        << "the other leaf follows";
    EXPECT_EQ(doorV.tag(), "Untagged");
    EXPECT_EQ(doorH.tag(), "Untagged");
    // Opening undoes everything hiding did: the flag, the button and the slowed walk, whose speeds
    // come back as 8 and 6.
    EXPECT_FALSE(s.brain->playerHiding);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(controls->forwardSpeed, 8.0f);
    EXPECT_EQ(controls->sidestepSpeed, 6.0f);
    EXPECT_EQ(s.w().service<engine::AudioService>()->timesPlayed("wardrobeOpen"), 1u);
}

TEST(SecondMonsterCluster, ItOpensTheOldDoorsItFacesAndTheyRestOpenAfterTwoSeconds) {
    struct Case {
        std::string door;
        float z;
        std::string clip, openTag;
    };
    for (const Case& c : {Case{"OldDoor", 6, "InnerdoorOpen", "doorOpen"},
                          Case{"OldDoorLeft", 18, "InnerdoorLeftOpen", "doorLeftOpen"}}) {
        SCOPED_TRACE(c.door);
        MonsterScene s;
        GameObject& door = s.at(c.door + "/Frame/Door");
        auto* collider = door.getComponent<engine::BoxCollider>();
        auto* stop = s.at(c.door + "/DoorStop").getComponent<engine::NavMeshObstacle>();
        // Both doors are faced along +x from x = 14.5 and differ only in z, so one set-up serves
        // both.
        s.holdManiac({14.5f, 0, c.z}, {1, 0, 0});
        // 2.9 s and then 3.2 s enclose the 3 s the monster faces the door before opening it.
        s.seconds(2.9);
        EXPECT_FALSE(door.getComponent<engine::ClipPlayer>()->isPlaying(c.clip));
        s.seconds(0.3);
        EXPECT_TRUE(door.getComponent<engine::ClipPlayer>()->isPlaying(c.clip));
        s.frames(2);
        // While the leaf swings it has no door tag and no collider. Both come back once it rests,
        // with the tag now naming an open door.
        EXPECT_EQ(door.tag(), "Untagged");
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(stop->carve) << "its door stop carves where the open leaf lies";
        s.seconds(2.1);
        EXPECT_EQ(door.tag(), c.openTag);
        EXPECT_TRUE(collider->enabled());
    }
}

TEST(SecondMonsterCluster, ABlockedOldDoorReadsLockedAndItsCloseOnlyRestoresTheCollider) {
    MonsterScene s;
    GameObject& door = s.at("OldDoor/Frame/Door");
    auto* reactor = door.getComponent<house::OpenCloseOldDoor>();
    // Only the clip is started and no method of the door component is called: it follows the
    // animation, so whatever plays the clip gets the same tags and collider changes.
    door.getComponent<engine::ClipPlayer>()->play("InnerdoorOpen");
    s.seconds(2.5);
    EXPECT_EQ(door.tag(), "doorOpen");
    reactor->DoorBlocked = true;
    s.frames(1);
    EXPECT_EQ(door.tag(), "doorLockedNoKey");
    door.getComponent<engine::ClipPlayer>()->play("InnerdoorClose");
    s.frames(2);
    EXPECT_FALSE(reactor->DoorOpen);
    EXPECT_FALSE(door.getComponent<engine::BoxCollider>()->enabled());
    // The collider is off while the door closes and returns after 1 s. The blocked door keeps its
    // locked tag throughout, instead of getting the tag of a closed one.
    s.seconds(1.1);
    EXPECT_TRUE(door.getComponent<engine::BoxCollider>()->enabled()) << "1 s when blocked";
    EXPECT_EQ(door.tag(), "doorLockedNoKey");
}

TEST(SecondMonsterCluster, TeleportsBatsFloorsAndTheDoorButtonRay) {
    MonsterScene s;
    GameObject& pointA = s.at("Zones/TeleportPointA");
    // The player's zone moves the monster, but not while it sees them.
    s.brain->seePlayer = true;
    s.putPlayer({2, 0, 22});
    EXPECT_GT(glm::length(s.maniac->position() - pointA.position()), 3.0f);
    // The player steps out before the flag is cleared, because the zone acts on an entry and
    // standing in it already would prove nothing.
    s.putPlayer({6, 0, 14});
    s.brain->seePlayer = false;
    s.putPlayer({2, 0, 22});
    EXPECT_NEAR(glm::length(s.maniac->position() - pointA.position()), 0, 0.3f);

    // The monster walking into the far corner is sent back to point A.
    s.putPlayer({6, 0, 14});
    // The player is out of the teleport zone by now, so this jump can only come from the monster's
    // own entry into the corner.
    s.maniac->setPosition({35, 0, 20.5f});
    s.frames(3);
    EXPECT_NEAR(glm::length(s.maniac->position() - pointA.position()), 0, 0.3f);

    // The door-button ray: facing the locker within 4 m shows the button, another tag leaves
    // it, nothing within 4 m hides it.
    GameObject& button = s.at("Locker/DoorOpenerButton");
    s.putPlayer({12, 0, 2.5f});
    s.player->setRotation(engine::lookRotation({0, 0, -1}));
    s.frames(2);
    EXPECT_TRUE(button.activeSelf());
    s.player->setRotation(engine::lookRotation({0, 0, 1}));
    // Two metres in front of the turned player, so the ray hits the monster, whose tag is not the
    // locker's. The button stays as it was, which is on.
    s.holdManiac({12, 0, 4.5f}, {1, 0, 0});
    EXPECT_TRUE(button.activeSelf()) << "a hit on the monster leaves it";
    // With the monster out of the way the ray finds nothing within 4 m, the one case of the three
    // that hides the button.
    s.maniac->setPosition({30, 0, 12});
    s.frames(3);
    EXPECT_FALSE(button.activeSelf());

    // The bats zone: the monster sees and follows, the bats show for 2 s, the next zone comes on.
    GameObject& bats = s.at("Zones/BatCloud");
    GameObject& next = s.at("Zones/MomTeleportZone");
    s.putPlayer({27, 0, 6});
    EXPECT_TRUE(s.brain->seePlayer);
    EXPECT_TRUE(bats.activeSelf());
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(s.at("Zones/BatsZone").activeSelf());
    s.seconds(2.2);
    EXPECT_FALSE(bats.activeSelf());

    // Floors: each zone marks its own floor and clears the others.
    auto* map = s.at("GameController").getComponent<house::checkMapFloor>();
    s.putPlayer({8, 0, 12});
    EXPECT_TRUE(map->playerFloor1 && !map->playerFloor2 && !map->playerFloor3);
    // Goes straight from one floor zone to the other, so the second entry has to clear the first
    // floor's flag as well as set its own.
    s.putPlayer({27, 0, 18});
    EXPECT_TRUE(!map->playerFloor1 && map->playerFloor2 && !map->playerFloor3);
}

TEST(SecondMonsterCluster, HurtItStandsTwoSecondsWithItsHandOff) {
    MonsterScene s;
    s.seconds(2);
    auto* hand = s.at("Maniac/ManiacAnim/HagwenModel/ArmR/Hand").getComponent<engine::BoxCollider>();
    s.brain->monsterHurt = true;
    s.frames(1);
    EXPECT_EQ(s.agent().speed, 0.0f);
    EXPECT_FALSE(hand->enabled());
    EXPECT_TRUE(s.body().isPlaying("hurt"));
    // 1.9 s and then 2.1 s enclose the two seconds. At the end the timer is back at 2, ready for
    // the next hurt.
    s.seconds(1.9);
    EXPECT_TRUE(s.brain->monsterHurt);
    s.seconds(0.2);
    EXPECT_FALSE(s.brain->monsterHurt);
    EXPECT_TRUE(hand->enabled());
    EXPECT_EQ(s.brain->timerCount2, 2.0f);
}

} // namespace
