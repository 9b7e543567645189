/*
 * Pins down how a clip player advances time, poses objects, fires clip events and blends between
 * clips, and how the animation service orders the players of a world. Most tests add clips, start
 * one, step the world in 0.25 s frames and compare time, playing state, x position or logged
 * calls. The table tests run many cases against one player, so each case has to restore whatever
 * the next one reads. The service tests build their own worlds, because when players are created
 * relative to the service is part of what they check.
 */
#include <functional>

#include "fixture.h"

using namespace engine;
using namespace animtest;

namespace {

class ClipPlayerTest : public ::testing::Test {
public: // the table cases below drive the fixture from lambdas
    void SetUp() override {
        registerAll();
        installAnimation(world, {});
        door = &world.createObject("Door");
        log = door->addComponent<EventLog>();
        player = door->addComponent<ClipPlayer>();
    }
    // Clips advance only when the world steps, so a play, setTime or setSpeed between calls shows
    // in the pose after the next frame.
    void frames(int n) { support::stepFrames(world, n, kStep); }
    float x() const { return door->localPosition().x; }

    World world;
    GameObject* door = nullptr;
    EventLog* log = nullptr;
    ClipPlayer* player = nullptr;
};

// How time, is-playing and the pose move for each wrap and speed, from a stopped clip.
TEST_F(ClipPlayerTest, WrapAndSpeedRules) {
    struct Case {
        const char* what;
        const char* wrap;
        float speed;
        int frames; // of 0.25 s
        float time;
        bool playing;
        float x;
    };
    // The expected time follows from frames * 0.25 * speed, folded by the wrap mode. Five frames
    // of pingpong give 1.25 s, which turns at 1 and comes back to 0.75; nine give 2.25 s, which
    // turns again at 2 and reads 0.25. A once clip that ends reports time 0 but leaves the object
    // at its end pose, so time and x disagree there on purpose.
    const Case cases[] = {
        {"once part way", "once", 1, 2, 0.5f, true, 5},
        {"once ends at its end pose and rewinds", "once", 1, 4, 0, false, 10},
        {"once stays ended", "once", 1, 6, 0, false, 10},
        {"clamp holds the end and keeps playing", "clamp", 1, 6, 1, true, 10},
        {"loop wraps", "loop", 1, 5, 0.25f, true, 2.5f},
        {"pingpong turns at the end", "pingpong", 1, 5, 0.75f, true, 7.5f},
        {"pingpong turns at the start", "pingpong", 1, 9, 0.25f, true, 2.5f},
        {"double speed", "once", 2, 1, 0.5f, true, 5},
        {"zero speed holds", "once", 0, 3, 0, true, 0},
        {"negative speed starts from the end", "once", -1, 1, 0.75f, true, 7.5f},
        {"negative speed stops at the start", "once", -1, 4, 0, false, 0},
        {"negative clamp holds the start", "clamp", -1, 6, 0, true, 0},
        {"negative loop wraps to the end", "loop", -1, 5, 0.75f, true, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate clip name per case gives each one its own time and speed state, so nothing
        // set for an earlier wrap mode can leak in.
        const std::string name = std::string("slide-") + c.what;
        player->addClip(slide(name, c.wrap));
        player->setSpeed(name, c.speed);
        // The last case left the door at its final pose. Resetting it means a clip that fails to
        // write x cannot pass on a leftover value.
        door->setLocalPosition(Vec3(0));
        ASSERT_TRUE(player->play(name));
        frames(c.frames);
        EXPECT_FLOAT_EQ(player->time(name), c.time);
        EXPECT_EQ(player->isPlaying(name), c.playing);
        EXPECT_EQ(player->isPlaying(), c.playing);
        EXPECT_NEAR(x(), c.x, 1e-4f);
        // Looping, clamped and zero-speed clips never stop by themselves, and the isPlaying()
        // check without a name would see them in the next case.
        player->stop();
    }
}

// The play/stop/speed contract that game code leans on, each a short script.
TEST_F(ClipPlayerTest, PlayStopAndSpeedContract) {
    struct Case {
        const char* what;
        std::function<void(ClipPlayerTest&, ClipPlayer&)> run;
    };
    const Case cases[] = {
        {"play does not rewind a playing clip",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             t.frames(2);
             // Playing a clip that is already running succeeds without rewinding it. Two frames
             // before and one after therefore add up to 0.75, where a restart would leave 0.25.
             EXPECT_TRUE(p.play("a"));
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("a"), 0.75f);
         }},
        {"play stops the other clips and rewinds them",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             t.frames(1);
             p.play("b");
             EXPECT_FALSE(p.isPlaying("a"));
             EXPECT_EQ(p.time("a"), 0);
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("b"), 0.25f);
             p.play("a");
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("a"), 0.25f) << "a restarts from 0";
         }},
        {"a once clip that ended plays again from the start",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             t.frames(4);
             ASSERT_FALSE(p.isPlaying("a"));
             // The ended clip has rewound to 0, so one frame takes it to 0.25 s and x = 2.5, away
             // from the end pose it was holding.
             p.play("a");
             t.frames(1);
             EXPECT_TRUE(p.isPlaying("a"));
             EXPECT_NEAR(t.x(), 2.5f, 1e-4f);
         }},
        {"speed is kept across stops and plays",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.setSpeed("a", 2);
             p.play("a");
             t.frames(1);
             // Stopping rewinds the clip but keeps its speed, so the later play covers 2 * 0.25 =
             // 0.5 s from the start. Only a has its speed changed, and b still reports the default
             // of 1.
             p.stop("a");
             EXPECT_FALSE(p.isPlaying("a"));
             p.play("b");
             p.play("a");
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("a"), 0.5f);
             EXPECT_EQ(p.speed("a"), 2);
             EXPECT_EQ(p.speed("b"), 1);
         }},
        {"stop by name leaves the other clip alone",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             t.frames(1);
             p.stop("b");
             EXPECT_TRUE(p.isPlaying("a"));
             p.stop();
             EXPECT_FALSE(p.isPlaying());
             const float held = t.x();
             t.frames(2);
             EXPECT_EQ(t.x(), held) << "a stopped clip leaves the pose where it was";
         }},
        {"negative speed from the middle runs back and stops at the start",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             t.frames(2);
             // Changing direction keeps the current time: the clip goes from 0.5 to 0.25 and then
             // reaches 0, where a once clip running backwards ends.
             p.setSpeed("a", -1);
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("a"), 0.25f);
             t.frames(2);
             EXPECT_FALSE(p.isPlaying("a"));
             EXPECT_NEAR(t.x(), 0, 1e-4f);
         }},
        {"setTime moves a playing clip and clamps",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             p.setTime("a", 0.5f);
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("a"), 0.75f);
             // The clip is 1 s long, so a time of 7 is clamped to 1 and is not wrapped or
             // rejected.
             p.setTime("a", 7);
             EXPECT_EQ(p.time("a"), 1);
             EXPECT_EQ(p.length("a"), 1);
         }},
        {"time scale 0 freezes clips",
         [](ClipPlayerTest& t, ClipPlayer& p) {
             p.play("a");
             t.frames(1);
             t.world.time.timeScale = 0;
             t.frames(3);
             EXPECT_FLOAT_EQ(p.time("a"), 0.25f);
             t.world.time.timeScale = 1;
             t.frames(1);
             EXPECT_FLOAT_EQ(p.time("a"), 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->addClip(slide("a"));
        player->addClip(slide("b"));
        // Speeds survive stop and play, so a case that changed a's speed would alter the next one
        // without this. The time scale is restored after each case for the same reason.
        player->setSpeed("a", 1);
        door->setLocalPosition(Vec3(0));
        c.run(*this, *player);
        player->stop();
        world.time.timeScale = 1;
    }
}

// Sampling comes after the scripts: a speed or a play written in update applies this frame.
class SpeedWriter : public Component {
public:
    ClipPlayer* player = nullptr;
    float speed = 1;
    bool playFirst = false;
    void update() override {
        if (playFirst) player->play("a");
        player->setSpeed("a", speed);
    }
};

TEST_F(ClipPlayerTest, SpeedSetByAScriptAppliesTheSameFrame) {
    ComponentRegistry::global().add<SpeedWriter>("AnimTestSpeedWriter");
    player->addClip(slide("a"));
    auto* writer = world.createObject("Writer").addComponent<SpeedWriter>();
    writer->player = player;

    // The clip is started at speed 1 and the script raises it to 3 during the frame. A time of 3 *
    // 0.25 = 0.75 shows that the new speed was used for this very frame; sampling before the
    // scripts would give 0.25.
    writer->speed = 3;
    player->play("a");
    frames(1);
    EXPECT_FLOAT_EQ(player->time("a"), 0.75f);

    // Played and sent backwards in the same update: runs from the end back to the start.
    player->stop();
    // play runs while the speed is still 3 and only then does the speed become -2. The clip must
    // still start from its end, so the choice of end cannot be settled by the speed seen inside
    // play. One frame then takes it from 1 to 0.5.
    writer->playFirst = true;
    writer->speed = -2;
    frames(1);
    EXPECT_FLOAT_EQ(player->time("a"), 0.5f);
    EXPECT_NEAR(x(), 5, 1e-4f);
    writer->playFirst = false;
    frames(1);
    EXPECT_FALSE(player->isPlaying("a"));
    EXPECT_NEAR(x(), 0, 1e-4f);
}

TEST_F(ClipPlayerTest, EventsFireOncePerPass) {
    struct Case {
        const char* what;
        const char* wrap;
        float speed;
        int frames;
        std::vector<std::string> calls;
    };
    // Backwards, a once clip starts at its end and fires E first, but a loop starts at 0: it fires
    // S, wraps to the end for E, passes M, reaches S and wraps to E again. At a pingpong turn the
    // end is touched by both directions yet fires once, so eight frames give S, M, E, M, S.
    const Case cases[] = {
        {"once forwards, start and end included", "once", 1, 6, {"S", "M", "E"}},
        {"once in a single long frame", "once", 4, 1, {"S", "M", "E"}},
        {"once backwards", "once", -1, 6, {"E", "M", "S"}},
        {"loop: each pass, the wrap starts the next", "loop", 1, 9, {"S", "M", "E", "S", "M", "E", "S"}},
        {"loop backwards", "loop", -1, 5, {"S", "E", "M", "S", "E"}},
        {"pingpong: the turn fires once", "pingpong", 1, 8, {"S", "M", "E", "M", "S"}},
        {"clamp holding the end fires nothing more", "clamp", 1, 8, {"S", "M", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("ev-") + c.what;
        player->addClip(slide(name, c.wrap));
        player->setSpeed(name, c.speed);
        // The log is shared by all cases and must be emptied before play, or calls from the
        // previous clip would be counted in this one.
        log->calls.clear();
        player->play(name);
        frames(c.frames);
        EXPECT_EQ(log->calls, c.calls);
        player->stop();
    }
}

TEST_F(ClipPlayerTest, EventsFireAgainWhenTheClipTurnsBack) {
    player->addClip(slide("a"));
    player->play("a");
    frames(3); // 0.75: S, M
    player->setSpeed("a", -1);
    // The first frame back lands exactly on 0.5 and fires M, and the second leaves 0.5 without
    // firing it again. Arriving on an event's time counts and departing from it does not, which
    // keeps an event from firing twice when a frame ends right on it.
    frames(2); // 0.25: M again, going back
    player->setSpeed("a", 1);
    frames(1); // 0.5: M a third time, exactly on it
    EXPECT_EQ(log->calls, (std::vector<std::string>{"S", "M", "M", "M"}));
}

// An event may stop the player, play another clip or switch the object off; the rest of
// that frame's events go only to a live object.
TEST_F(ClipPlayerTest, EventsThatChangeThePlayer) {
    class Reactor : public Component {
    public:
        ClipPlayer* player = nullptr;
        int calls = 0;
        // Starting another clip and adding a new one both change the player's clips while it is
        // still delivering an event. The player must cope with its clip list growing and its
        // current clip stopping in the middle of that work.
        void replay() { ++calls; player->play("b"); player->addClip(holdX("c", 3)); }
        void off() { ++calls; gameObject().setActive(false); }
    };
    // The names given to op are the ones the clip's events call, so they must match the function
    // strings in the JSON below.
    ComponentRegistry::global().add<Reactor>("AnimTestReactor").op("replay", &Reactor::replay).op("off", &Reactor::off);
    auto* reactor = door->addComponent<Reactor>();
    reactor->player = player;
    player->addClip(clipFrom(R"({"name": "a", "length": 1, "events": [{"time": 0.25, "function": "replay"},
        {"time": 0.5, "function": "off"}, {"time": 0.5, "function": "atMiddle"}]})"));
    player->addClip(slide("b"));

    player->play("a");
    frames(1);
    EXPECT_EQ(reactor->calls, 1);
    EXPECT_FALSE(player->isPlaying("a"));
    EXPECT_TRUE(player->isPlaying("b"));

    player->play("a");
    // Starting at 0.3 skips the replay event at 0.25, which would otherwise switch to b again. The
    // next frame ends at 0.55 and crosses both events at 0.5, which fire in the order they are
    // listed.
    player->setTime("a", 0.3f);
    log->calls.clear();
    frames(1); // crosses "off" then "atMiddle": the object is off after the first
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(reactor->calls, 2);
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(ClipPlayerTest, CrossFadeBlendsAndEndsOnTheNewClip) {
    player->addClip(holdX("left", 0));
    player->addClip(holdX("right", 10));
    player->play("left");
    frames(1);
    ASSERT_NEAR(x(), 0, 1e-5f);

    // One 0.25 s frame is half of the fade, so the blend of 0 and 10 gives 5. After the second
    // frame the new clip has full weight and the old one is stopped.
    ASSERT_TRUE(player->crossFade("right", 0.5f));
    frames(1);
    EXPECT_NEAR(x(), 5, 1e-4f) << "half way, both clips weigh the same";
    EXPECT_TRUE(player->isPlaying("left")) << "the old clip plays until it has faded out";
    EXPECT_TRUE(player->isPlaying("right"));
    frames(1);
    EXPECT_NEAR(x(), 10, 1e-4f);
    EXPECT_FALSE(player->isPlaying("left"));
    EXPECT_TRUE(player->isPlaying("right"));
    EXPECT_FLOAT_EQ(player->state("right")->weight, 1);

    // With nothing playing, the fade starts from wherever the object is.
    player->stop();
    // With no clip to fade from, the object's own position takes that role: half way from 4 to 10
    // is 7.
    door->setLocalPosition(Vec3(4, 0, 0));
    player->crossFade("right", 0.5f);
    frames(1);
    EXPECT_NEAR(x(), 7, 1e-4f);
    frames(1);
    EXPECT_NEAR(x(), 10, 1e-4f);

    // A zero-length fade is a play.
    player->crossFade("left", 0);
    EXPECT_FALSE(player->isPlaying("right"));
    frames(1);
    EXPECT_NEAR(x(), 0, 1e-4f);
}

TEST_F(ClipPlayerTest, CrossFadeBlendsRotationsAsQuaternions) {
    // A rotation key lists the time followed by the x, y and z angles in degrees, so the second
    // clip holds 90 about y. Half way through the fade the door should face 45.
    player->addClip(clipFrom(R"({"name": "r0", "length": 1, "wrap": "loop",
        "curves": [{"property": "rotation", "keys": [[0, 0, 0, 0]]}]})"));
    player->addClip(clipFrom(R"({"name": "r90", "length": 1, "wrap": "loop",
        "curves": [{"property": "rotation", "keys": [[0, 0, 90, 0]]}]})"));
    player->play("r0");
    frames(1);
    player->crossFade("r90", 0.5f);
    frames(1);
    EXPECT_NEAR(door->localEulerAngles().y, 45, 1e-3f);
    frames(1);
    EXPECT_NEAR(door->localEulerAngles().y, 90, 1e-3f);
}

TEST_F(ClipPlayerTest, UnknownClipsLogOnceAndDoNothing) {
    support::LogCapture errors;
    // The repeated play adds no line. The six expected lines come from play, crossFade, isPlaying,
    // setSpeed, speed and stop, each logging its own unknown name once.
    EXPECT_FALSE(player->play("noSuchClipForPlay"));
    EXPECT_FALSE(player->play("noSuchClipForPlay"));
    EXPECT_FALSE(player->crossFade("noSuchClipForFade"));
    EXPECT_FALSE(player->isPlaying("noSuchClipForFade"));
    player->setSpeed("noSuchClipForFade", 2);
    EXPECT_EQ(player->speed("noSuchClipForFade"), 0);
    player->stop("noSuchClipForFade");
    EXPECT_EQ(errors.lines.size(), 6u) << "one line per call kind and name";
    EXPECT_TRUE(errors.contains("Door"));
    EXPECT_TRUE(errors.contains("noSuchClipForPlay"));
    EXPECT_FALSE(player->addClip("noSuchClipFile"));
    EXPECT_TRUE(errors.contains("noSuchClipFile.json"));
    // Stepping after all the refusals checks that none of them left a half-made clip behind that
    // would trip the player.
    frames(2);
}

TEST_F(ClipPlayerTest, ChildPathsAnimateChildrenAndMissingOnesAreSkipped) {
    GameObject& arm = world.createObject("Arm", door);
    support::LogCapture errors;
    ASSERT_TRUE(player->addClip("testSlide")); // content/clips/testSlide.json; Arm/Hand is missing
    player->play("testSlide");
    // Two frames run with Arm/Hand absent, yet a single line is logged. The curves for the door
    // and the arm must go on working in spite of the missing target.
    frames(2);
    EXPECT_NEAR(x(), 5, 1e-4f);
    EXPECT_NEAR(arm.localEulerAngles().y, 45, 1e-3f);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.contains("Arm/Hand"));

    // The missing path has to be looked up again on later frames, or this new child would never be
    // animated. At 0.75 s its x scale is already 1.75.
    GameObject& hand = world.createObject("Hand", &arm);
    frames(1);
    EXPECT_NEAR(hand.localScale().x, 1.75f, 1e-4f) << "a child that appears later is found";
    EXPECT_EQ(log->calls, (std::vector<std::string>{"step"}));

    // Hand has been animated by this clip, so the player must drop its hold on it before the next
    // frame writes the pose. That frame also brings the clip to its end at 1 s.
    world.destroy(hand);
    frames(1);
    EXPECT_FALSE(player->isPlaying("testSlide"));
}

TEST_F(ClipPlayerTest, InactiveOrDisabledPlayersDoNotAdvance) {
    player->addClip(slide("a"));
    player->play("a");
    player->setEnabled(false);
    frames(2);
    EXPECT_EQ(player->time("a"), 0);
    player->setEnabled(true);
    door->setActive(false);
    frames(2);
    EXPECT_EQ(player->time("a"), 0);
    door->setActive(true);
    // No second play is needed: being disabled or switched off only pauses the clip, which carries
    // on from time 0.
    frames(1);
    EXPECT_FLOAT_EQ(player->time("a"), 0.25f);
}

TEST(AnimationService, SamplesInSceneOrderAndForgetsDestroyedPlayers) {
    registerAll();
    World world;
    const ClipPtr a = clipFrom(R"({"name": "a", "length": 1, "events": [{"time": 0, "function": "atStart"}]})");
    // Players made before the service exists are picked up when it is installed.
    GameObject& early = world.createObject("Early");
    auto* earlyPlayer = early.addComponent<ClipPlayer>();
    earlyPlayer->addClip(a);
    earlyPlayer->play("a");
    // One on an object that is never switched on gets no creation or destroy call.
    GameObject& dormant = world.createObject("Dormant");
    dormant.setActive(false);
    dormant.addComponent<ClipPlayer>();
    installAnimation(world, {});
    installAnimation(world, {}); // once only
    auto* service = world.service<AnimationService>();
    ASSERT_TRUE(service);
    // Both players made before installation are counted, the one on the inactive object included.
    // The second install call must not register them twice.
    EXPECT_EQ(service->playerCount(), 2u);
    world.destroy(dormant);
    world.step(kStep);
    EXPECT_EQ(service->playerCount(), 1u);
    earlyPlayer->stop();

    // Each event records which object fired it: scene order, early before late.
    std::vector<std::string> order;
    class Recorder : public Component {
    public:
        std::vector<std::string>* out = nullptr;
        void atStart() { out->push_back(gameObject().name()); }
    };
    // The registry is global and outlives this test, so this class and the similar one in the next
    // service test are registered under different names.
    ComponentRegistry::global().add<Recorder>("AnimTestRecorder").op("atStart", &Recorder::atStart);
    GameObject& late = world.createObject("Late");
    auto* latePlayer = late.addComponent<ClipPlayer>();
    latePlayer->addClip(a);
    late.addComponent<Recorder>()->out = &order;
    early.addComponent<Recorder>()->out = &order;
    // Late is started first and also got its recorder first. If players were sampled in the order
    // they were started, the list would begin with Late, so the expected order can only come from
    // the scene.
    latePlayer->play("a");
    earlyPlayer->stop();
    earlyPlayer->play("a");
    world.step(kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late"}));

    world.destroy(late);
    world.step(kStep);
    EXPECT_EQ(service->playerCount(), 1u);
    world.step(kStep);
    // Early advanced 0.25 in the frame that recorded the order and in each of the two since.
    // Removing Late's player neither skipped nor repeated a frame for the one that remained.
    EXPECT_FLOAT_EQ(earlyPlayer->time("a"), 0.75f);
}

} // namespace

namespace {

// A player whose object is switched on late still runs in its object's place in the scene.
TEST(AnimationService, LateCreatedPlayersKeepSceneOrder) {
    registerAll();
    World world;
    installAnimation(world, {});
    class Recorder : public Component {
    public:
        std::vector<std::string>* out = nullptr;
        void atStart() { out->push_back(gameObject().name()); }
    };
    ComponentRegistry::global().add<Recorder>("AnimTestRecorder2").op("atStart", &Recorder::atStart);
    const ClipPtr a = clipFrom(R"({"name": "a", "length": 1, "events": [{"time": 0, "function": "atStart"}]})");
    std::vector<std::string> order;
    GameObject& first = world.createObject("First");
    // First is switched off before it gets its components, and comes on only after Second's player
    // is already running. Its clip, started while it was inactive, must still play and must run
    // ahead of Second's, not be appended after it.
    first.setActive(false);
    GameObject& second = world.createObject("Second");
    for (GameObject* o : {&first, &second}) {
        o->addComponent<Recorder>()->out = &order;
        auto* p = o->addComponent<ClipPlayer>();
        p->addClip(a);
        p->play("a");
    }
    first.setActive(true);
    world.step(kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Second"}));
}

} // namespace
