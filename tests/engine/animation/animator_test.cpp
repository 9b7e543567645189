/*
 * Checks that an animator turns named states into motion, first with states set directly in code
 * and then with controllers read from JSON. The tests set states or parameters, step a world by
 * kStep, and compare the current state, the state time and the object's x position, which tells
 * the clips apart. Order matters throughout: a parameter must be written before the step that
 * should react to it, and log capture must begin before the call expected to log.
 */
#include "fixture.h"

using namespace engine;
using namespace animtest;

namespace {

// SetUp builds a fresh world for each test, so times, speeds and logged events never carry over.
// The pointers do not own anything; they refer to an object and components living in the world
// member.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAll();
        installAnimation(world, {});
        model = &world.createObject("Model");
        log = model->addComponent<EventLog>();
        animator = model->addComponent<Animator>();
        // Each entry gives a name, a clip, a speed and an optional loop flag. A nullopt loop
        // leaves the clip's own wrap in force, while true forces looping, as Walk does over a clip
        // that would otherwise play once. Idle comes first because these tests rely on the first
        // state being the entry.
        animator->states = {
            {"Idle", AnimationClipRef(holdX("idleClip", 0)), 1, std::nullopt},
            {"Walk", AnimationClipRef(slide("walkClip")), 1, true},
            {"Hit", AnimationClipRef(slide("hitClip")), 2, std::nullopt},
        };
    }
    void frames(int n) { support::stepFrames(world, n, kStep); }
    float x() const { return model->localPosition().x; }

    World world;
    GameObject* model = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysNamedStatesOnItsObject) {
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle") << "the first state is the entry";
    EXPECT_NEAR(x(), 0, 1e-5f);

    ASSERT_TRUE(animator->play("Walk"));
    frames(1);
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
    EXPECT_TRUE(animator->play("Walk"));
    frames(1);
    EXPECT_NEAR(x(), 5, 1e-4f) << "playing the current state does not restart it";
    // Walk has already run 0.5 s, so three more steps bring it to 1.25 s, which loops to 0.25. On
    // the way it passes S at the start, M in the middle and E at the end, and the wrap fires S
    // again.
    frames(3);
    EXPECT_NEAR(animator->stateTime("Walk"), 0.25f, 1e-5f) << "loop from the state overrides the clip's once";
    EXPECT_EQ(log->calls, (std::vector<std::string>{"S", "M", "E", "S"})) << "events reach the object";

    ASSERT_TRUE(animator->play("Hit"));
    EXPECT_EQ(animator->currentState(), "Hit");
    frames(1);
    EXPECT_NEAR(x(), 5, 1e-4f) << "the state's speed (2) applies";
    // At speed 2 these steps carry the clip from 0.5 to well past its end. The state time is held
    // at 1 and the pose at x = 10, because an ended state neither rewinds nor gives up being
    // current.
    frames(3);
    EXPECT_EQ(animator->currentState(), "Hit") << "a state stays current after its clip ends";
    EXPECT_NEAR(x(), 10, 1e-4f);
    EXPECT_EQ(animator->stateTime("Hit"), 1);

    // The fade runs from Hit's held pose at x = 10 to Idle's x = 0. One step is half of the 0.5 s
    // fade, so the blend gives 5, and the second step completes it.
    ASSERT_TRUE(animator->crossFade("Idle", 0.5f));
    frames(1);
    EXPECT_NEAR(x(), 5, 1e-4f);
    frames(1);
    EXPECT_NEAR(x(), 0, 1e-4f);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, StateSpeedsAndUnknownStates) {
    animator->setSpeed("Walk", 0.5f);
    EXPECT_EQ(animator->stateSpeed("Walk"), 0.5f);
    animator->play("Walk");
    // Two steps at half speed advance the clip by 2 * 0.25 * 0.5 = 0.25 s, a quarter of the way
    // along the slide.
    frames(2);
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
    // Going through Idle makes the next play of Walk a real state change, so its time starts again
    // from 0 while its speed setting survives. The freeze check below depends on that 0.
    animator->play("Idle");
    animator->play("Walk");
    EXPECT_EQ(animator->stateSpeed("Walk"), 0.5f) << "kept across plays";

    animator->speed = 0;
    frames(2);
    EXPECT_EQ(animator->stateTime("Walk"), 0) << "animator speed 0 freezes it";
    animator->speed = 1;

    support::LogCapture errors;
    EXPECT_FALSE(animator->play("NoSuchStateHere"));
    EXPECT_FALSE(animator->crossFade("NoSuchStateHere", 0.2f));
    EXPECT_TRUE(errors.contains("Model"));
    EXPECT_TRUE(errors.contains("NoSuchStateHere"));
    // A failed play or crossFade must leave the running state untouched, so Walk is still current
    // after both refusals.
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_FALSE(animator->hasState("NoSuchStateHere"));
}

TEST(AnimatorController, ParametersDriveTransitions) {
    registerAll();
    TempContent content;
    // The three clips hold x at 0, 1 and 2, so the position alone shows which state is being
    // sampled.
    content.write("clips/still.json", R"({"length": 1, "wrap": "loop", "curves": [{"property": "position", "keys": [[0, 0, 0, 0]]}]})");
    content.write("clips/walk.json", R"({"length": 1, "wrap": "loop", "curves": [{"property": "position", "keys": [[0, 1, 0, 0]]}]})");
    content.write("clips/hit.json", R"({"length": 0.5, "curves": [{"property": "position", "keys": [[0, 2, 0, 0]]}]})");
    content.write("animators/enemy.json", R"({
        "states": [{"name": "Idle", "clip": "still"}, {"name": "Walk", "clip": "walk"}, {"name": "Hit", "clip": "hit"}],
        "default": "Idle",
        "parameters": [{"name": "moving", "type": "bool"}, {"name": "hit", "type": "trigger"},
                       {"name": "pace", "type": "float", "value": 1}],
        "transitions": [
            {"from": "Idle", "to": "Walk", "fade": 0, "conditions": [{"parameter": "moving"}, {"parameter": "pace", "op": ">", "value": 0.5}]},
            {"from": "Walk", "to": "Idle", "fade": 0, "conditions": [{"parameter": "moving", "op": "false"}]},
            {"from": "*", "to": "Hit", "fade": 0, "conditions": [{"parameter": "hit"}]},
            {"from": "Hit", "to": "Idle", "fade": 0, "atEnd": true}]})");
    World world(content.config());
    installAnimation(world, {});
    GameObject& enemy = world.createObject("Enemy");
    auto* a = enemy.addComponent<Animator>();
    a->controller = "enemy";
    // The state is readable before any step has run, so the controller has to be loaded on demand
    // and not only while stepping.
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(a->getFloat("pace"), 1) << "declared values are the start values";

    auto step = [&] {
        world.step(kStep);
        return a->currentState();
    };
    EXPECT_EQ(step(), "Idle");
    // The transition to Walk needs both moving and pace > 0.5. With pace at 0.2 the second
    // condition fails, so setting moving alone changes nothing until pace returns to 1.
    a->setFloat("pace", 0.2f);
    a->setBool("moving", true);
    EXPECT_EQ(step(), "Idle") << "every condition must hold";
    a->setFloat("pace", 1);
    EXPECT_EQ(step(), "Walk");
    EXPECT_NEAR(enemy.localPosition().x, 1, 1e-5f);
    a->setTrigger("hit");
    // The "*" source lets this transition leave Walk, the state current at this moment. Taking it
    // clears the trigger, otherwise Hit could be entered again on later steps.
    EXPECT_EQ(step(), "Hit");
    EXPECT_FALSE(a->getBool("hit")) << "the trigger is used up";
    EXPECT_EQ(step(), "Hit") << "reaches the end of its half-second clip this frame";
    // Hit reached 0.25 s on the step that entered it and 0.5 s on the next, so the atEnd
    // transition is taken on the third. Although moving is still true, this step stops at Idle and
    // Walk follows one step later: a step takes a single transition here.
    EXPECT_EQ(step(), "Idle") << "then leaves at its end";
    EXPECT_EQ(step(), "Walk") << "moving still holds";
    a->setBool("moving", false);
    EXPECT_EQ(step(), "Idle");
}

TEST(AnimatorController, InlineStatesAddToTheControllerAndReadFromSceneData) {
    registerAll();
    TempContent content;
    content.write("clips/a.json", R"({"length": 1, "curves": [{"property": "position", "keys": [[0, 1, 0, 0]]}]})");
    content.write("clips/b.json", R"({"length": 1, "curves": [{"property": "position", "keys": [[0, 2, 0, 0]]}]})");
    // Both controller states use clip a, which holds x at 1, while the inline B uses clip b at x =
    // 2. That difference lets the position check show which definition of B won.
    content.write("animators/two.json", R"({"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "a"}]})");
    content.write("templates/Thing.json", R"({"name": "Thing", "components": [{"type": "Animator", "fields": {
        "controller": "two", "defaultState": "B",
        "states": [{"name": "B", "clip": "b", "speed": 0.5, "loop": false}, {"name": "C", "clip": "b"}]}}]})");
    content.write("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Animator", "fields": {
        "states": [{"name": "B", "clip": "b", "speed": "fast"}]}}]})");
    World world(content.config());
    installAnimation(world, {});
    GameObject* thing = world.instantiate("Thing", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_TRUE(thing);
    auto* a = thing->getComponent<Animator>();
    world.step(kStep);
    EXPECT_EQ(a->currentState(), "B");
    EXPECT_NEAR(thing->localPosition().x, 2, 1e-5f) << "the inline B replaces the controller's";
    EXPECT_EQ(a->stateSpeed("B"), 0.5f);
    EXPECT_TRUE(a->hasState("A"));
    EXPECT_TRUE(a->hasState("C"));

    GameObject* copy = world.instantiate(*thing, Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    auto* b = copy->getComponent<Animator>();
    // Only the two inline states are copied in this list; the controller's A is not merged into
    // it. The copy must also keep an explicit false apart from an unset loop, since unset means
    // the clip's wrap decides.
    ASSERT_EQ(b->states.size(), 2u);
    EXPECT_EQ(b->states[0].loop, std::optional<bool>(false));
    EXPECT_EQ(b->states[1].loop, std::nullopt);
    EXPECT_EQ(b->stateSpeed("B"), 0.5f);

    support::LogCapture errors;
    // A field of the wrong type makes the whole instantiate fail, not just the one state.
    EXPECT_FALSE(world.instantiate("Bad", Vec3(0), Quat(1, 0, 0, 0)));
    EXPECT_TRUE(errors.contains("speed: expected a number"));
}

TEST(AnimatorController, BadControllersAreRejectedNamingTheField) {
    struct Case {
        const char* json;
        const char* mustSay;
    };
    // Each document breaks one rule, and the expected text includes the path to the offending
    // element, such as states[1] for the second state. The transition to the unknown B sets atEnd
    // so that the missing-conditions rule cannot be what rejects it.
    const Case cases[] = {
        {R"({})", "e.json: states:"},
        {R"({"states": [{"name": "A"}]})", "states[0]: clip: missing"},
        {R"({"states": [{"name": "A", "clip": "a"}, {"name": "A", "clip": "b"}]})", "states[1]: a second state \"A\""},
        {R"({"states": [{"name": "A", "clip": "a", "loop": 1}]})", "states[0]: loop:"},
        {R"({"states": [{"name": "A", "clip": "a"}], "default": "B"})", "default: no state \"B\""},
        {R"({"states": [{"name": "A", "clip": "a"}], "parameters": [{"name": "p", "type": "int"}]})", "parameters[0]: type:"},
        {R"({"states": [{"name": "A", "clip": "a"}], "transitions": [{"from": "A", "to": "B", "atEnd": true}]})",
         "transitions[0]: to: no state \"B\""},
        {R"({"states": [{"name": "A", "clip": "a"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: needs conditions"},
        {R"({"states": [{"name": "A", "clip": "a"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "q"}]}]})",
         "conditions[0]: parameter: \"q\" is not declared"},
        {R"({"states": [{"name": "A", "clip": "a"}], "parameters": [{"name": "p", "type": "float"}],
             "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "p", "op": ">="}]}]})",
         "conditions[0]: op:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(parseAnimatorController(Json::parse(c.json), "e.json", "e", error));
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    }

    // A missing controller file is one logged error; the animator stays usable.
    registerAll();
    TempContent content;
    World world(content.config());
    installAnimation(world, {});
    auto* a = world.createObject("Lonely").addComponent<Animator>();
    a->controller = "notThere";
    support::LogCapture errors;
    world.step(kStep);
    // The second step shows that a failed load is remembered: retrying every frame would add
    // another line and break the count of one.
    world.step(kStep);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.contains("animators/notThere.json"));
    EXPECT_EQ(a->currentState(), "");
}

} // namespace
