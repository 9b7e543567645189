/*
 * Checks the order and number of lifecycle calls that components receive as objects are created,
 * switched, reparented and destroyed. A probe component writes its calls to a shared journal as
 * label.call; tests step a world frame by frame, then count entries or compare their positions.
 * The label is set only after the component is added, so calls made during the adding are not
 * found under it. Other small components change the scene from inside a running pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "probe.h"

using namespace engine;
using test::journal;
using test::kFrame;
using test::Probe;

namespace {

struct LifecycleTest : ::testing::Test {
    World world{test::testConfig()};
    Probe* add(GameObject& o, const std::string& label) {
        auto* p = o.addComponent<Probe>();
        p->label = label;
        return p;
    }
};

TEST_F(LifecycleTest, StartRunsOnceAcrossSwitchingOffAndOn) {
    GameObject& o = world.createObject("o");
    add(o, "p");
    world.step(kFrame);
    // Frame two finds the object off, so three frames give two updates.
    o.setActive(false);
    world.step(kFrame);
    o.setActive(true);
    world.step(kFrame);
    add(o, "second"); // a second component does not restart the first
    EXPECT_EQ(journal().count("p.start"), 1);
    EXPECT_EQ(journal().count("p.enable"), 1) << "enabled again on reactivation (the first came before its label)";
    EXPECT_EQ(journal().count("p.disable"), 1);
    EXPECT_EQ(journal().count("p.update"), 2) << "an inactive object gets no per-frame call";
}

TEST_F(LifecycleTest, StartComesBeforeAnyOtherCallIncludingFixedSteps) {
    GameObject& o = world.createObject("o");
    Probe* p = add(o, "p");
    p->setEnabled(false);
    world.step(kFrame);
    EXPECT_EQ(journal().count("p.start"), 0) << "a disabled component does not start";
    p->setEnabled(true);
    world.step(0.05f); // two fixed steps in this frame
    const auto start = journal().indexOf("p.start");
    const auto fixed = journal().indexOf("p.fixed");
    // indexOf gives size_t(-1) for an absent entry. Without these checks a missing fixed call
    // would compare as later than the start and pass.
    ASSERT_NE(start, size_t(-1));
    ASSERT_NE(fixed, size_t(-1));
    EXPECT_LT(start, fixed);
    EXPECT_EQ(journal().count("p.start"), 1);
}

// Switched on by another component's fixed update: it starts before its own first fixed call.
class Switcher : public Component {
public:
    Ref<GameObject> target;
    void fixedUpdate() override {
        if (auto* t = target.get()) t->setActive(true);
    }
};

TEST_F(LifecycleTest, ComponentSwitchedOnDuringFixedStepStartsBeforeItsNextCall) {
    ComponentRegistry::global().add<Switcher>("Switcher");
    GameObject& s = world.createObject("switcher");
    GameObject& late = world.createObject("late");
    late.setActive(false);
    // The object is already off, so the probe's creation is put off as well; by then the label is
    // set, and the entry reads late.create.
    add(late, "late");
    s.addComponent<Switcher>()->target.reset(&late);
    // At 50 fixed steps a second, 0.045 s covers two of 0.02 s, leaving a fixed call for the
    // object after it is switched on.
    world.step(0.045f);
    const auto start = journal().indexOf("late.start");
    ASSERT_NE(start, size_t(-1));
    EXPECT_LT(start, journal().indexOf("late.fixed"));
    EXPECT_EQ(journal().count("late.create"), 1) << "creation waits for the first activation";
}

// What one update does to the others decides who else updates in that same pass: scene order,
// with what is passed already waiting for the next frame.
class PassChanger : public engine::Component {
public:
    std::function<void()> act;
    void update() override {
        // The action is taken out before it runs, so it happens once, and the running function is
        // held by the temporary rather than by the member.
        if (act) std::exchange(act, nullptr)();
    }
};

TEST(LifecycleChanges, InTheFramePassFollowSceneOrder) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& before, GameObject& after)> act;
        // Updates expected in the frame in which the action runs. The earlier object has had its
        // turn by then and counts 1 in each row.
        int beforeUpdates, afterUpdates, newUpdates;
    };
    auto probe = [](GameObject& o) { return o.getComponent<Probe>(); };
    // A later object that is off or destroyed by its turn is skipped, while one switched off and
    // on again in between still updates. A probe added to the later object is reached in this
    // pass; one on the earlier object or on a new object waits.
    const Case cases[] = {
        {"later one disabled", [&](World&, GameObject&, GameObject& a) { probe(a)->setEnabled(false); }, 1, 0, 0},
        {"earlier one disabled and enabled", [&](World&, GameObject& b, GameObject&) {
             probe(b)->setEnabled(false);
             probe(b)->setEnabled(true);
         }, 1, 1, 0},
        {"later object off and on again", [&](World&, GameObject&, GameObject& a) {
             a.setActive(false);
             a.setActive(true);
         }, 1, 1, 0},
        {"later object destroyed", [&](World& w, GameObject&, GameObject& a) { w.destroy(a); }, 1, 0, 0},
        {"probe added to the later object", [&](World&, GameObject&, GameObject& a) {
             a.addComponent<Probe>()->label = "new";
         }, 1, 1, 1},
        {"probe added to the earlier object", [&](World&, GameObject& b, GameObject&) {
             b.addComponent<Probe>()->label = "new";
         }, 1, 1, 0},
        {"new object", [&](World& w, GameObject&, GameObject&) {
             w.createObject("fresh").addComponent<Probe>()->label = "new";
         }, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(test::testConfig());
        ComponentRegistry::global().add<PassChanger>("PassChanger");
        GameObject& before = world.createObject("before");
        before.addComponent<Probe>()->label = "before";
        // Created between the other two, which places its action between their updates.
        PassChanger* switcher = world.createObject("switcher").addComponent<PassChanger>();
        GameObject& after = world.createObject("after");
        after.addComponent<Probe>()->label = "after";
        // A first frame with no action gets the starts done; the journal is then cleared so that
        // only the second frame is counted.
        world.step(kFrame);
        switcher->act = [&] { c.act(world, before, after); };
        journal().lines.clear();
        world.step(kFrame);
        EXPECT_EQ(journal().count("before.update"), c.beforeUpdates);
        EXPECT_EQ(journal().count("after.update"), c.afterUpdates);
        EXPECT_EQ(journal().count("new.update"), c.newUpdates);
        if (c.newUpdates) { EXPECT_LT(journal().indexOf("new.start"), journal().indexOf("new.update")); }
    }
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenInactive) {
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent);
    add(child, "c");
    parent.setActive(false);
    // activeSelf is the object's own switch and stays on; activeInHierarchy also needs the parent
    // on. The disable is counted before the next frame is stepped.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal().count("c.disable"), 1);
    world.step(kFrame);
    EXPECT_EQ(journal().count("c.update"), 0);
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
    GameObject& o = world.createObject("o");
    add(o, "p");
    world.time.timeScale = 0;
    support::stepFrames(world, 10);
    EXPECT_EQ(journal().count("p.fixed"), 0);
    EXPECT_EQ(journal().count("p.update"), 10);
    EXPECT_EQ(world.time.time, 0.0);
    world.time.timeScale = 1;
    // Sixty frames make one second, hence 50 fixed steps; one either way allows for where the last
    // step falls.
    support::stepFrames(world, 60);
    EXPECT_NEAR(journal().count("p.fixed"), 50, 1) << "50 fixed steps per second";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    class Destroyer : public Component {
    public:
        Ref<GameObject> victim;
        bool sawAfter = false;
        void update() override {
            if (GameObject* v = victim.get()) {
                world().destroy(*v);
                sawAfter = v->name() == "victim"; // code after the call still runs on a live object
            }
        }
    };
    ComponentRegistry::global().add<Destroyer>("Destroyer");
    GameObject& victim = world.createObject("victim");
    add(victim, "v");
    GameObject& d = world.createObject("d");
    auto* destroyer = d.addComponent<Destroyer>();
    destroyer->victim.reset(&victim);
    Ref<GameObject> weak(&victim);
    // By the end of this one step the victim is gone: get() gives null while empty() stays false,
    // since the handle was once set.
    world.step(kFrame);
    EXPECT_TRUE(destroyer->sawAfter);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak.empty()) << "stale, not unset";
    EXPECT_EQ(journal().count("v.destroy"), 1);
    EXPECT_EQ(journal().count("v.disable"), 1);
}

TEST_F(LifecycleTest, DelayedDestroy) {
    GameObject& o = world.createObject("o");
    Ref<GameObject> weak(&o);
    world.destroy(o, 0.5f);
    // At 60 frames a second, 29 frames are 0.483 s, short of the delay, and 31 are 0.517 s, past
    // it.
    support::stepFrames(world, 29);
    EXPECT_NE(weak.get(), nullptr);
    support::stepFrames(world, 2);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(LifecycleTest, StaleComponentHandleIsSkippedAndLoggedOnce) {
    support::LogCapture log;
    GameObject& o = world.createObject("o");
    Ref<Probe> ref(add(o, "p"));
    // No frame is stepped after this call, yet the handle is expected to be stale straight away.
    world.destroy(o);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ref.require("LifecycleTest.ref"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("LifecycleTest.ref"));

    // The freed slot is reused by a new object; the old handle must not see it.
    GameObject& fresh = world.createObject("fresh");
    // The same index comes back, so the index alone cannot tell the two objects apart.
    EXPECT_EQ(fresh.id().index, ref.objectId().index);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPose) {
    GameObject& a = world.createObject("a");
    a.setPosition({10, 0, 0});
    a.setEulerAngles({0, 90, 0});
    GameObject& b = world.createObject("b");
    b.setPosition({1, 2, 3});
    // Keeping the world pose means a new local one: (1, 2, 3) less (10, 0, 0) is (-9, 2, 3), and
    // undoing the 90 degree yaw gives (-3, 2, -9) relative to the parent.
    b.setParent(&a);
    EXPECT_NEAR(glm::distance(b.position(), Vec3(1, 2, 3)), 0, 1e-4);
    EXPECT_EQ(b.path(), "a/b");
    b.setParent(nullptr, false);
    EXPECT_FALSE(b.parent());
}

} // namespace
