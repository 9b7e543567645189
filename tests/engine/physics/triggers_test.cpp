/*
 * Checks which objects hear that they entered, stayed in or left a trigger volume, and in what
 * order. Recorders write each call into the fixture's shared log, and the tests compare counts,
 * positions or the whole log after stepping the world. Movement comes from setting poses, from
 * controller moves or from falling, so the same rules are tried on several kinds of object. Other
 * tests switch off, destroy or add things during a visit, where forgotten pairs and the order of
 * calls matter most.
 */
#include "physics_fixture.h"

using namespace engine;
using test::count;
using test::PhysicsFixture;

namespace {

struct TriggerTest : PhysicsFixture {
    // A missing line gives the largest size_t, so it sorts after every real index. An order check
    // can therefore pass when the later line is missing, which is why expectFullVisit counts the
    // lines first.
    size_t first(const std::string& line) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == line) return i;
        return size_t(-1);
    }
    /// A kinematic 1 m cube.
    Rigidbody& mover(const std::string& name, Vec3 at) {
        Rigidbody& rb = body(name, at);
        rb.isKinematic = true;
        return rb;
    }
    /// Moves `o` along x by `dx` a frame until it passes `toX`.
    void sweepX(GameObject& o, float dx, float toX, float dt = test::kFrame) {
        // `dx` must be positive or the loop does not end. Each shift gets its own step, so the
        // physics sees the path in small pieces.
        while (o.position().x < toX) {
            o.translate({dx, 0, 0});
            world.step(dt);
        }
        // One more step at rest, so that a leave caused by the last shift can still be reported.
        world.step(dt);
    }
    void expectFullVisit(const std::string& a, const std::string& b) {
        // Runs the same checks from each side, as both objects are to be told of the other.
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            SCOPED_TRACE(self + " with " + other);
            EXPECT_EQ(count(log, self + ".enter:" + other), 1);
            EXPECT_GT(count(log, self + ".stay:" + other), 2);
            EXPECT_EQ(count(log, self + ".exit:" + other), 1);
            EXPECT_LT(first(self + ".enter:" + other), first(self + ".stay:" + other));
            EXPECT_LT(first(self + ".stay:" + other), first(self + ".exit:" + other));
        }
    }
};

TEST_F(TriggerTest, AKinematicBodyMovedByItsPoseEntersStaysAndLeaves) {
    record(trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject());
    GameObject& cube = mover("Cube", {-5, 0, 0}).gameObject();
    record(cube);
    // The zone reaches 1 m from the origin and the cube 0.5 m from its centre, so they overlap
    // between x = -1.5 and 1.5, about 30 frames.
    sweepX(cube, 0.1f, 5);
    expectFullVisit("Zone", "Cube");
}

TEST_F(TriggerTest, AStaticColliderMovedLikeAnAnimatedDoorCountsToo) {
    record(trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject());
    // Has no Rigidbody: changing the pose of a plain collider must be enough to be noticed.
    GameObject& door = box("Door", {-5, 0, 0}, {1, 2, 0.2f}).gameObject();
    record(door);
    sweepX(door, 0.1f, 5);
    expectFullVisit("Zone", "Door");
}

TEST_F(TriggerTest, AControllerWalkingThroughTellsBothSides) {
    floor();
    record(trigger("Zone", {0, 1, 0}, {2, 2, 2}).gameObject());
    CharacterController& c = controller({-5, 0, 0});
    record(c.gameObject());
    // 200 frames at 3 m/s cover 10 m, from -5 to 5 and right through the zone.
    for (int i = 0; i < 200; ++i) {
        c.move(Vec3(3, -9.81f, 0) * test::kFrame);
        world.step(test::kFrame);
    }
    expectFullVisit("Zone", "Player");
}

TEST_F(TriggerTest, AFallingBodyEntersAVolumeOnTheFloor) {
    floor();
    record(trigger("Puddle", {0, 0.1f, 0}, {2, 0.2f, 2}).gameObject());
    record(body("Crate", {0, 3, 0}).gameObject());
    steps(120);
    EXPECT_EQ(count(log, "Puddle.enter:Crate"), 1);
    EXPECT_EQ(count(log, "Crate.enter:Puddle"), 1);
    // The crate comes to rest on the floor with its lower part still in the volume, so it must not
    // be told that it left.
    EXPECT_EQ(count(log, "Puddle.exit:Crate"), 0);
}

TEST_F(TriggerTest, SwitchedOffInsideGetsNoExitAndSwitchedOnInsideGetsAnEnter) {
    record(trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject());
    GameObject& cube = mover("Cube", {0, 0, 0}).gameObject();
    record(cube);
    steps(5);
    EXPECT_EQ(count(log, "Zone.enter:Cube"), 1);
    // Switching off drops the pair silently: neither side gets an exit.
    cube.setActive(false);
    steps(5);
    EXPECT_EQ(count(log, "Zone.exit:Cube"), 0);
    EXPECT_EQ(count(log, "Cube.exit:Zone"), 0);
    // Counted after the cube is off, so the three steps that follow must add nothing.
    const int staysBefore = count(log, "Zone.stay:Cube");
    steps(3);
    EXPECT_EQ(count(log, "Zone.stay:Cube"), staysBefore);
    cube.setActive(true);
    steps(5);
    // The pair was forgotten while the cube was off, so finding it again counts as a new visit.
    EXPECT_EQ(count(log, "Zone.enter:Cube"), 2);
    EXPECT_EQ(count(log, "Cube.enter:Zone"), 2);
    // The old pair must have been replaced, not kept beside the new one.
    EXPECT_EQ(physics->triggerPairCount(), 1u);
}

TEST_F(TriggerTest, AVolumeSwitchedOnAroundAPlayerAtRestFindsIt) {
    floor();
    CharacterController& c = controller({0, 0, 0});
    record(c.gameObject());
    GameObject& zone = trigger("Zone", {0, 1, 0}, {3, 3, 3}).gameObject(); // reaches into the floor
    record(zone);
    steps(3);
    zone.setActive(false);
    steps(3);
    // The first three steps already logged an enter, which would make the counts below wrong.
    log.clear();
    // The player makes no move here, so the volume itself has to find what is inside when it comes
    // on.
    zone.setActive(true);
    steps(3);
    EXPECT_EQ(count(log, "Zone.enter:Player"), 1);
    EXPECT_EQ(count(log, "Player.enter:Zone"), 1);
    // Both are static, and two static things do not form a pair even though they overlap.
    EXPECT_EQ(count(log, "Zone.enter:Floor"), 0);
}

TEST_F(TriggerTest, SwitchingOnlyTheColliderOffAndOnWorksTheSame) {
    record(trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject());
    GameObject& cube = mover("Cube", {0, 0, 0}).gameObject();
    record(cube);
    steps(3);
    // The object stays active and keeps its body; losing the collider alone must end the visit,
    // again with no exit.
    cube.getComponent<Collider>()->setEnabled(false);
    steps(3);
    cube.getComponent<Collider>()->setEnabled(true);
    steps(3);
    EXPECT_EQ(count(log, "Zone.enter:Cube"), 2);
    EXPECT_EQ(count(log, "Zone.exit:Cube"), 0);
}

TEST_F(TriggerTest, DestroyedInsideGetsNothingMore) {
    record(trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject());
    GameObject& cube = mover("Cube", {0, 0, 0}).gameObject();
    record(cube);
    steps(3);
    world.destroy(cube);
    steps(5);
    EXPECT_EQ(count(log, "Zone.exit:Cube"), 0);
    // A pair left behind would still refer to a destroyed collider.
    EXPECT_EQ(physics->triggerPairCount(), 0u);
}

// Destroys the other side from its own trigger call; the other object must then get nothing.
class Smasher : public Component {
public:
    void onTriggerEnter(Collider& other) override { world().destroy(other.gameObject()); }
};

TEST_F(TriggerTest, AnObjectDestroyedByTheFirstSideIsNotCalled) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject();
    // Added before the Recorder, so it gets the enter call first and destroys the cube before the
    // others are told.
    zone.addComponent<Smasher>();
    record(zone);
    GameObject& cube = mover("Cube", {0, 0, 0}).gameObject();
    record(cube);
    steps(3);
    EXPECT_EQ(count(log, "Cube.enter:Zone"), 0);
    // The Recorder is on the zone, which still exists, but it would be handed a collider whose
    // object has been destroyed.
    EXPECT_EQ(count(log, "Zone.enter:Cube"), 0) << "its argument went first";
    EXPECT_EQ(world.find("Cube"), nullptr);
}

// Switches a later component of its object off.
class Silencer : public Component {
public:
    // Must be set before the first enter call, which uses it without a null check.
    Component* target = nullptr;
    void onTriggerEnter(Collider&) override { target->setEnabled(false); }
};

TEST_F(TriggerTest, AComponentSwitchedOffMeanwhileGetsNothing) {
    GameObject& zone = trigger("Zone", {0, 0, 0}, {4, 4, 4}).gameObject();
    auto* silencer = zone.addComponent<Silencer>();
    record(zone);
    // Takes the Recorder that record has just added as the last component, so nothing may be added
    // between the two lines. The Silencer comes before it and is called first.
    silencer->target = zone.components().back().get();
    mover("Cube", {0, 0, 0});
    steps(3);
    EXPECT_EQ(count(log, "Zone.enter:Cube"), 0);
    EXPECT_EQ(count(log, "Zone.stay:Cube"), 0);
}

TEST_F(TriggerTest, AFastAgentCannotSkipAThinVolume) {
    record(trigger("Line", {0, 0, 0}, {0.05f, 4, 4}).gameObject());
    GameObject& agent = world.createObject("Agent");
    agent.setPosition({-1.2f, 0, 0});
    agent.addComponent<SphereCollider>()->radius = 0.3f;
    record(agent);
    // Lets the physics take in the starting place, from which the path of the next frame is
    // measured.
    world.step(1.0f / 3.0f);
    // The agent jumps from x = -1.2 to about 1.13. With a radius of 0.3 it touches the 0.05 m
    // volume at neither end, so the stretch between has to be tested.
    agent.translate({7.0f / 3.0f, 0, 0}); // one long frame at 7 m/s, past the line
    world.step(1.0f / 3.0f);
    // The agent has already passed, so this extra step is where the exit may still come.
    world.step(1.0f / 3.0f);
    EXPECT_EQ(count(log, "Line.enter:Agent"), 1);
    EXPECT_EQ(count(log, "Agent.enter:Line"), 1);
    EXPECT_EQ(count(log, "Line.exit:Agent"), 1) << "met only along its path";
    EXPECT_EQ(physics->triggerPairCount(), 0u);
}

TEST_F(TriggerTest, AChildColliderOfABodyAlsoTellsTheBodysObject) {
    record(trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject());
    GameObject& cart = world.createObject("Cart");
    cart.setPosition({-5, 0, 0});
    // The cart has a body but no collider; the child below supplies the shape.
    cart.addComponent<Rigidbody>()->isKinematic = true;
    GameObject& bumper = world.createObject("Bumper", &cart);
    bumper.addComponent<BoxCollider>();
    record(cart);
    record(bumper);
    world.step(test::kFrame);
    cart.setPosition({0, 0, 0});
    steps(2);
    // The zone is told of the object that holds the collider, not of the one that holds the body.
    EXPECT_EQ(count(log, "Zone.enter:Bumper"), 1);
    EXPECT_EQ(count(log, "Bumper.enter:Zone"), 1);
    // The call is also passed up to the body's object, once and not once for each of the two
    // objects.
    EXPECT_EQ(count(log, "Cart.enter:Zone"), 1);
}

TEST_F(TriggerTest, EventsOfOneStepComeInSerialOrder) {
    record(trigger("ZoneA", {0, 0, 0}, {2, 2, 2}).gameObject());
    record(trigger("ZoneB", {0.5f, 0, 0}, {2, 2, 2}).gameObject());
    GameObject& cube = mover("Cube", {-5, 0, 0}).gameObject();
    record(cube);
    world.step(test::kFrame);
    // The cube now covers x from -0.3 to 0.7 and lies in both zones, so one step finds two new
    // pairs.
    cube.setPosition({0.2f, 0, 0});
    world.step(test::kFrame * 1.2f);
    const std::vector<std::string> expected = {"ZoneA.enter:Cube", "Cube.enter:ZoneA", "ZoneB.enter:Cube", "Cube.enter:ZoneB"};
    // Compares the whole log: ZoneA was created before ZoneB, and within a pair the zone hears
    // first. A stay line would fail this too.
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, IgnoredPairsAndThingsThatNeverMoveStayQuiet) {
    floor();
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject(); // half in the floor
    record(zone);
    GameObject& cube = mover("Cube", {0, 0.5f, 0}).gameObject();
    record(cube);
    // Set before the first step, so the pair must not be reported even once.
    physics->ignoreCollision(*zone.getComponent<Collider>(), *cube.getComponent<Collider>());
    steps(10);
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    // Neither object moves after this, so lifting the rule must by itself cause the pair to be
    // looked at again.
    physics->ignoreCollision(*zone.getComponent<Collider>(), *cube.getComponent<Collider>(), false);
    steps(2);
    EXPECT_EQ(count(log, "Zone.enter:Cube"), 1) << "restored while both rest";
    EXPECT_EQ(count(log, "Zone.enter:Floor"), 0);
    physics->ignoreCollision(*zone.getComponent<Collider>(), *cube.getComponent<Collider>());
    steps(2);
    // Unlike switching off, ignoring a pair during a visit does end it with an exit, as both sides
    // are still there to hear it.
    EXPECT_EQ(count(log, "Zone.exit:Cube"), 1) << "ignored while inside";
    EXPECT_EQ(physics->triggerPairCount(), 0u);
}

TEST_F(TriggerTest, TwoVolumesMeetOnlyWhenOneRidesOnABody) {
    record(trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject());
    GameObject& plain = trigger("Plain", {-4, 0, 0}, Vec3(1)).gameObject();
    record(plain);
    // Neither volume has a body, so even passing through each other must leave the log empty.
    sweepX(plain, 0.2f, 3);
    EXPECT_TRUE(log.empty());
    Rigidbody& item = mover("Item", {-4, 0, 0});
    // A volume on a kinematic body does take part.
    item.gameObject().getComponent<Collider>()->isTrigger = true;
    record(item.gameObject());
    sweepX(item.gameObject(), 0.2f, 3);
    // Counts lines about the zone alone, because Plain is still parked near x = 3, where Item ends
    // its way and can meet it.
    EXPECT_EQ(count(log, "Zone.enter:Item"), 1);
    EXPECT_EQ(count(log, "Item.exit:Zone"), 1);
}

TEST_F(TriggerTest, TwoCollidersOfOneObjectNeverMeet) {
    GameObject& door = box("Door", {-3, 0, 0}, {1, 2, 0.2f}).gameObject();
    // A second collider on the same object overlaps the first all the way, so any pairing between
    // them would show in the log.
    door.addComponent<BoxCollider>()->isTrigger = true;
    record(door);
    sweepX(door, 0.1f, 0);
    EXPECT_TRUE(log.empty());
}

// Listens to entering only.
class EnterOnly : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(Collider& c) override { log->push_back(gameObject().name() + ".enterOnly:" + c.gameObject().name()); }
};
// Has no trigger calls; notes whether it started inside a fixed step.
class LateStarter : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // The text records when the start happened, which the last test uses to tell a start inside
    // the fixed step from a later one.
    void start() override { log->push_back(gameObject().name() + (world().time.inFixedStep ? ".start in step" : ".start")); }
};
// Adds a LateStarter from its first fixed update, so it waits for its start while the
// physics step of that same fixed step runs.
class LateAdder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    int countdown = 3;
    void fixedUpdate() override {
        // The value compared goes 3, 2, 1, 0, so the fourth call adds the starter. After that the
        // count is negative and adds no more.
        if (countdown-- == 0) gameObject().addComponent<LateStarter>()->log = log;
    }
};

TEST_F(TriggerTest, CallsReachWhatHasThemAndStillStartWhatWaitsForItsStart) {
    auto& r = ComponentRegistry::global();
    r.add<EnterOnly>("EnterOnly");
    r.add<LateStarter>("LateStarter");
    r.add<LateAdder>("LateAdder");
    GameObject& zone = trigger("Zone", {0, 0, 0}, {2, 2, 2}).gameObject();
    zone.addComponent<EnterOnly>()->log = &log;
    zone.addComponent<LateAdder>()->log = &log;
    GameObject& cube = mover("Cube", {-5, 0, 0}).gameObject();
    world.step(test::kFrame);
    cube.setPosition({0, 0, 0});
    // Ten frames with the cube inside let the enter call come first and give the zone further
    // trigger calls after the starter has been added.
    steps(10); // staying inside while the starter comes
    cube.setPosition({5, 0, 0});
    steps(3);
    // No stay or exit lines appear, since EnterOnly does not listen to them. The starter has no
    // trigger calls, yet the physics step must start it in the same fixed step.
    const std::vector<std::string> expected = {"Zone.enterOnly:Cube", "Zone.start in step"};
    EXPECT_EQ(log, expected) << "a trigger call starts a component that waits, whether it has trigger calls or not";
}

} // namespace
