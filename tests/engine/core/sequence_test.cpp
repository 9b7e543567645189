/*
 * Exercises the coroutine sequences a Component starts on itself, and the calls it schedules by
 * name, by stepping a World and reading the shared journal. Host supplies small sequences that
 * write a line at each stage; a test starts one, steps time, then counts or orders the lines. A
 * started sequence runs at once to its first wait, resumes later from world steps, and ends early
 * when its object is switched off or destroyed. Building the test config clears the journal, so
 * the World has to exist before the lines under test are written.
 */
#include <gtest/gtest.h>

#include "probe.h"

using namespace engine;
using test::journal;
using test::kFrame;

namespace {

class Host : public Component {
public:
    // The name is taken by value so that it lives in the coroutine frame: callers pass
    // temporaries, which are gone by the time a wait resumes. With count 2 the lines are begin,
    // step1, step2 and end, the last two written in the same resumption because no wait lies
    // between them.
    Sequence steps(std::string name, int count, float each) {
        journal().add(name + ".begin");
        for (int i = 0; i < count; ++i) {
            co_await wait(each);
            journal().add(name + ".step" + std::to_string(i + 1));
        }
        journal().add(name + ".end");
    }
    // Switching the object off ends this sequence from inside its own step. A coroutine may only
    // be destroyed while it is suspended, so the code runs on to the next co_await, and that one
    // does not resume.
    Sequence switchOffSelf() {
        journal().add("self.before");
        gameObject().setActive(false);
        journal().add("self.sameStep"); // the running step completes
        co_await nextFrame();
        journal().add("self.never");
    }
    // Writes its line once h has ended, whether h ran to its end or was cut off with its host.
    Sequence awaitOther(SequenceHandle h) {
        co_await h;
        journal().add("awaiter.done");
    }
    void ping() { journal().add("host.ping"); }
    // Awaits the child directly, without startSequence, so the child runs as part of this
    // sequence: child.begin is written in the starting call, right after parent.begin, and
    // parent.end has to wait for child.end.
    Sequence parent() {
        journal().add("parent.begin");
        co_await steps("child", 2, 0.1f);
        journal().add("parent.end");
    }
};

struct SequenceTest : ::testing::Test {
    // Built anew for each test, before SetUp runs, so no journal lines carry over from the test
    // before.
    World world{test::testConfig()};
    GameObject* obj = nullptr;
    Host* host = nullptr;
    void SetUp() override {
        ComponentRegistry::global().add<Host>("Host");
        obj = &world.createObject("host");
        host = obj->addComponent<Host>();
    }
    void run(float seconds) { support::stepFor(world, seconds); }
};

TEST_F(SequenceTest, RunsToItsFirstWaitAtOnceAndStepsOnScaledTime) {
    host->startSequence(host->steps("s", 2, 1.0f), "s");
    EXPECT_EQ(journal().lines, std::vector<std::string>({"s.begin"}));
    // 0.9 s falls short of the first 1 s wait and 1.1 s is past it. About 0.9 s of the second wait
    // is then left, which the five paused seconds must not use up and the last 1.0 s covers.
    run(0.9f);
    EXPECT_EQ(journal().count("s.step1"), 0);
    run(0.2f);
    EXPECT_EQ(journal().count("s.step1"), 1);
    world.time.timeScale = 0;
    run(5);
    EXPECT_EQ(journal().count("s.step2"), 0) << "waits freeze while paused";
    world.time.timeScale = 1;
    run(1.0f);
    EXPECT_EQ(journal().count("s.end"), 1);
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

// A sequence belongs to the object's active state, not to the component's enabled flag. Disabling
// the host component lets it carry on, while losing activity, directly or through a parent, ends
// it for good: switching back on in the same step does not revive it.
TEST(SequenceHostRules, Table) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject&, Host&)> act;
        bool survives;
    };
    const Case cases[] = {
        {"component disabled", [](World&, GameObject&, Host& h) { h.setEnabled(false); }, true},
        {"object switched off", [](World&, GameObject& o, Host&) { o.setActive(false); }, false},
        {"off and on in one step", [](World&, GameObject& o, Host&) { o.setActive(false); o.setActive(true); }, false},
        {"parent switched off", [](World& w, GameObject& o, Host&) {
             GameObject& p = w.createObject("parent");
             o.setParent(&p);
             p.setActive(false);
         }, false},
        {"object destroyed", [](World& w, GameObject& o, Host&) { w.destroy(o); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(test::testConfig());
        ComponentRegistry::global().add<Host>("Host");
        GameObject& obj = world.createObject("host");
        Host* host = obj.addComponent<Host>();
        SequenceHandle h = host->startSequence(host->steps("s", 1, 0.5f), "s");
        // The action has to land while the sequence is waiting, so these six frames must stay
        // under its 0.5 s, and the sixty that follow must pass it. By then the handle reads as not
        // running in every case, because a survivor has finished.
        support::stepFrames(world, 6);
        c.act(world, obj, *host);
        support::stepFrames(world, 60);
        EXPECT_EQ(journal().count("s.end"), c.survives ? 1 : 0);
        EXPECT_FALSE(h.running());
    }
}

// Destroys its target (the object, or the host component on it) at t = 0.5: from its update, or
// from a sequence started before the target's, so it runs first in the same scheduler pass.
class Killer : public Component {
public:
    Host* victim = nullptr;
    bool wholeObject = true;
    bool fromUpdate = true;
    // Set before the destroy call and tested by update, which runs every frame: victim is a raw
    // pointer and must not be used again once its target is gone.
    bool done = false;
    void update() override {
        // The small margin absorbs rounding in the summed time. A sum that lands a hair under 0.5
        // would otherwise put the strike off to the next frame.
        if (fromUpdate && !done && world().time.time >= 0.5 - 1e-9) strike();
    }
    Sequence later() {
        co_await wait(0.5f);
        strike();
    }
    void strike() {
        done = true;
        if (wholeObject) world().destroy(victim->gameObject());
        else world().destroy(*victim);
    }
};

TEST(SequenceHostRules, HostDestroyedInTheFrameRunsNothingDueInIt) {
    ComponentRegistry::global().add<Host>("Host").op("ping", &Host::ping);
    ComponentRegistry::global().add<Killer>("Killer");
    for (bool fromUpdate : {true, false})
        for (bool wholeObject : {true, false}) {
            SCOPED_TRACE(std::string(fromUpdate ? "update" : "earlier sequence") + " destroys the " +
                         (wholeObject ? "object" : "component"));
            World world(test::testConfig());
            Killer* killer = world.createObject("killer").addComponent<Killer>();
            killer->fromUpdate = fromUpdate;
            killer->wholeObject = wholeObject;
            if (!fromUpdate) killer->startSequence(killer->later(), "killer");
            Host* host = world.createObject("victim").addComponent<Host>();
            killer->victim = host;
            // Everything below falls due in the frame the host goes.
            SequenceHandle h = host->startSequence(host->steps("s", 1, 0.5f), "s");
            host->invoke("ping", 0.5f);
            // Runs to twice the due time, so a step or ping that was merely delayed, not dropped,
            // would still show up in the journal.
            support::stepFor(world, 1.0);
            ASSERT_TRUE(killer->done);
            EXPECT_EQ(journal().count("s.step1"), 0);
            EXPECT_EQ(journal().count("host.ping"), 0);
            EXPECT_FALSE(h.running());
            EXPECT_EQ(world.scheduler().liveCount(), 0u);
        }
}

TEST_F(SequenceTest, SequenceThatSwitchesItsHostOffFinishesItsStepAndEnds) {
    host->startSequence(host->switchOffSelf(), "self");
    // The starting call has already run the first step and switched the object off. Turning it on
    // again shows that the ended sequence does not pick up at its last line.
    obj->setActive(true);
    run(0.5f);
    EXPECT_EQ(journal().count("self.before"), 1);
    EXPECT_EQ(journal().count("self.sameStep"), 1);
    EXPECT_EQ(journal().count("self.never"), 0);
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(SequenceTest, AwaiterOfAnEndedSequenceCompletes) {
    GameObject& other = world.createObject("other");
    Host* otherHost = other.addComponent<Host>();
    // Five waits of 1 s keep the target alive far beyond the 0.5 s run, so it is the switch-off
    // that releases the awaiter, not a natural end.
    SequenceHandle target = otherHost->startSequence(otherHost->steps("t", 5, 1.0f), "t");
    host->startSequence(host->awaitOther(target), "awaiter");
    run(0.5f);
    other.setActive(false); // ends the target
    run(0.2f);
    EXPECT_EQ(journal().count("awaiter.done"), 1);

    host->startSequence(host->awaitOther(target), "late awaiter"); // already ended
    // No time is stepped after the second start, so awaiting an ended handle must complete inside
    // startSequence itself.
    EXPECT_EQ(journal().count("awaiter.done"), 2);
}

TEST_F(SequenceTest, ChildSequenceRunsOnTheSameHost) {
    host->startSequence(host->parent(), "parent");
    EXPECT_EQ(journal().lines, std::vector<std::string>({"parent.begin", "child.begin"}));
    run(0.5f);
    EXPECT_EQ(journal().count("child.end"), 1);
    EXPECT_EQ(journal().count("parent.end"), 1);
    EXPECT_LT(journal().indexOf("child.end"), journal().indexOf("parent.end"));
}

TEST_F(SequenceTest, ManyRunSideBySideInStartOrder) {
    // All three waits are equally long and begin at the same time, so they fall due together and
    // only the start order can decide which line comes first.
    for (int i = 0; i < 3; ++i) host->startSequence(host->steps("s" + std::to_string(i), 1, 0.1f));
    run(0.2f);
    EXPECT_LT(journal().indexOf("s0.step1"), journal().indexOf("s1.step1"));
    EXPECT_LT(journal().indexOf("s1.step1"), journal().indexOf("s2.step1"));
}

TEST_F(SequenceTest, StartOnInactiveHostRunsNothing) {
    obj->setActive(false);
    // Calling steps only creates the coroutine; its body has not begun. On an inactive object
    // startSequence does not run it, so even the part before the first wait leaves no line.
    SequenceHandle h = host->startSequence(host->steps("s", 1, 0.1f));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(journal().count("s.begin"), 0);
}

TEST_F(SequenceTest, TimedCallsByName) {
    test::registerProbe();
    GameObject& o = world.createObject("p");
    auto* p = o.addComponent<test::Probe>();
    p->invoke("ping", 0.5f);
    // First call after 1.0 s, then one every 1.0 s, beside the single call at 0.5 s. The runs stop
    // at 0.45, 0.55 and 2.55 s, giving 0, 1 and 3 pings; the lines start with "new" because the
    // label keeps its default.
    p->invokeRepeating("ping", 1.0f, 1.0f);
    run(0.45f);
    EXPECT_EQ(journal().count("new.ping"), 0);
    run(0.1f);
    EXPECT_EQ(journal().count("new.ping"), 1);
    run(2.0f);
    EXPECT_EQ(journal().count("new.ping"), 3); // 0.5, 1.0, 2.0
    EXPECT_TRUE(p->isInvoking("ping"));
    p->cancelInvoke("ping");
    // Covers 3.0 and 4.0 s, where the cancelled repeats would have fallen.
    run(2.0f);
    EXPECT_EQ(journal().count("new.ping"), 3);
    p->invoke("noSuchOperation", 0.1f); // logged, ignored
    EXPECT_FALSE(p->isInvoking());
}

TEST_F(SequenceTest, EndedSequencesLeaveNothingToTheOnesStartedAfterThem) {
    // Ended states and frames are kept for reuse: a new sequence must start clean, and a
    // handle to an ended one must stay ended, not name its successor.
    SequenceHandle first = host->startSequence(host->parent(), "a sequence with a name longer than sixteen");
    host->startSequence(host->awaitOther(first), "its awaiter");
    run(0.5f);
    ASSERT_EQ(journal().count("parent.end"), 1);
    ASSERT_EQ(journal().count("awaiter.done"), 1);
    ASSERT_EQ(world.scheduler().liveCount(), 0u);
    for (int round = 0; round < 3; ++round) {
        SequenceHandle next = host->startSequence(host->steps("n" + std::to_string(round), 1, 1.0f));
        EXPECT_FALSE(first.running());
        EXPECT_TRUE(next.running());
        auto lines = world.scheduler().describeLive();
        ASSERT_EQ(lines.size(), 1u);
        // A reused state must not show the name of the sequence that held it before. This one was
        // started without a name, so it is described by its host's class, "Host on host", where a
        // named one would read like "EndDay on host".
        EXPECT_EQ(lines[0].find("a sequence"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("Host on host waiting seconds"), std::string::npos) << lines[0];
        run(1.1f);
        EXPECT_EQ(journal().count("n" + std::to_string(round) + ".end"), 1);
        EXPECT_FALSE(next.running());
    }
    EXPECT_EQ(journal().count("awaiter.done"), 1); // the old awaiter is not woken by the new ones
}

TEST_F(SequenceTest, DescribeLiveNamesEverySequence) {
    host->startSequence(host->steps("s", 1, 3.0f), "EndDay");
    auto lines = world.scheduler().describeLive();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("EndDay on host waiting seconds"), std::string::npos);
}

} // namespace
