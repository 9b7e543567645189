/*
 * Checks clip data in three stages: parsing JSON text, sampling the parsed curves, and playing
 * clips that a scene names. Parser tests hand text straight to parseClip and search the returned
 * error; file tests go through loadClip or World::instantiate, where a failure lands in the
 * caller's string or in the log. The loadClip test uses a default World, so testSlide and testBob
 * must exist in the content it reads. The scene test writes its own folder with TempContent, whose
 * constructor and destructor clear the animation cache.
 */
#include "fixture.h"

using namespace engine;
using namespace animtest;

namespace {

TEST(ClipFormat, BadDataIsRejectedNamingTheFileAndField) {
    // mustSay is looked for anywhere in the error, so a row may give only the part that matters,
    // such as "keys[1]: time goes back".
    struct Case {
        const char* json;
        const char* name; // the file's clip name
        const char* mustSay;
    };
    // Each row is meant to fail for one reason, so the rest of its data stays valid. The row with
    // a good "scale" curve first shows that the reported index is the position in the array: the
    // bad curve is curves[1]. An empty object fails only in the row whose file name is empty too,
    // since the clip then has no name from either place.
    const Case cases[] = {
        {R"([])", "c", "f.json: expected an object"},
        {R"({"curve": []})", "c", "f.json: unknown field \"curve\""},
        {R"({"name": "other"})", "c", "f.json: name: \"other\" does not match"},
        {R"({})", "", "f.json: name: missing"},
        {R"({"wrap": "bounce"})", "c", "f.json: wrap:"},
        {R"({"length": -1})", "c", "f.json: length:"},
        {R"({"curves": {}})", "c", "f.json: curves: expected an array"},
        {R"({"curves": [{"property": "colour", "keys": [[0, 1, 1, 1]]}]})", "c", "f.json: curves[0]: property:"},
        {R"({"curves": [{"property": "position"}]})", "c", "curves[0]: keys:"},
        {R"({"curves": [{"property": "position", "keys": []}]})", "c", "curves[0]: keys:"},
        {R"({"curves": [{"property": "scale", "keys": [[0, 1, 1, 1]]}, {"property": "position", "keys": [[0, 1, 2]]}]})",
         "c", "curves[1]: keys[0]: expected [t, x, y, z]"},
        {R"({"curves": [{"property": "position", "keys": [[0, 1, "a", 1]]}]})", "c", "keys[0]: expected numbers"},
        {R"({"curves": [{"property": "position", "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})", "c",
         "keys[1]: time goes back"},
        {R"({"curves": [{"property": "position", "keys": [[-1, 0, 0, 0]]}]})", "c", "keys[0]: time is negative"},
        {R"({"curves": [{"path": 3, "property": "position", "keys": [[0, 0, 0, 0]]}]})", "c", "curves[0]: path:"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [[2, 0, 0, 0]]}]})", "c",
         "length: 1.000000 s is shorter than the last key"},
        {R"({"length": 1, "events": [{"time": 1.5, "function": "step"}]})", "c", "events[0]: time:"},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "c", "events[0]: function:"},
        {R"({"length": 1, "events": [{"time": 0.5, "function": "step", "arg": 1}]})", "c",
         "events[0]: unknown field \"arg\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh string for each row, so a message left by an earlier row cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(parseClip(Json::parse(c.json), "f.json", c.name, error));
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    }
}

TEST(ClipFormat, DefaultsAndOrder) {
    std::string error;
    // "_note" has to pass, although the table above shows "curve" and "arg" refused as unknown
    // fields.
    ClipPtr c = parseClip(Json::parse(R"({"_note": "ignored",
        "curves": [{"property": "position", "keys": [[0, 0, 0, 0], [0.75, 1, 0, 0]]}],
        "events": [{"time": 0.5, "function": "b"}, {"time": 0.25, "function": "a"}, {"time": 0.5, "function": "c"}]})"),
        "f.json", "fromFile", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "fromFile");
    EXPECT_EQ(c->wrap, WrapMode::Once);
    EXPECT_EQ(c->length, 0.75f) << "length defaults to the last key";
    EXPECT_EQ(c->curves[0].path, "");
    // The count is asserted because the lines below index the events.
    ASSERT_EQ(c->events.size(), 3u);
    EXPECT_EQ(c->events[0].function, "a");
    // The file lists b at 0.5, a at 0.25, c at 0.5. Ordering by time moves a to the front and must
    // leave b ahead of c, so the sort has to be stable.
    EXPECT_EQ(c->events[1].function, "b") << "equal times keep file order";
    EXPECT_EQ(c->events[2].function, "c");
}

TEST(ClipFormat, SamplingBetweenAndOutsideKeys) {
    // The clip needs its own name here because clipFrom passes an empty file name.
    ClipPtr c = clipFrom(R"({"name": "s", "length": 2, "curves": [
        {"property": "position", "keys": [[0.5, 0, 0, 0], [1, 10, 0, -2], [1, 20, 0, 0], [2, 30, 0, 0]]},
        {"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
        {"property": "rotation", "keys": [[0, 0, 10, 0], [1, 0, 330, 0]]}]})");
    const AnimationCurve& pos = c->curves[0];
    EXPECT_EQ(pos.sampleVector(0), Vec3(0)) << "before the first key, the first key holds";
    // 0.75 is halfway between the keys at 0.5 and 1, so x is half of 10 and z is half of -2.
    EXPECT_EQ(pos.sampleVector(0.75f), Vec3(5, 0, -1));
    EXPECT_EQ(pos.sampleVector(1), Vec3(20, 0, 0)) << "two keys at one time: a jump to the later";
    // The segment after the jump starts from the later key at time 1: halfway from 20 to 30.
    EXPECT_EQ(pos.sampleVector(1.5f), Vec3(25, 0, 0));
    // Past the last key its value holds, even beyond the clip's length of 2.
    EXPECT_EQ(pos.sampleVector(9), Vec3(30, 0, 0));

    EXPECT_NEAR(toEulerDegrees(c->curves[1].sampleRotation(0.5f)).y, 45, 1e-3f);
    // 10 -> 330 degrees of yaw is 40 degrees the short way, through 0.
    EXPECT_NEAR(toEulerDegrees(c->curves[2].sampleRotation(0.5f)).y, 350, 1e-3f);
    // At the last key the yaw must read 330 and not the equal angle -30, so this also fixes the
    // range toEulerDegrees reports.
    EXPECT_NEAR(toEulerDegrees(c->curves[2].sampleRotation(1)).y, 330, 1e-3f);
}

TEST(ClipFiles, LoadedOnceByNameWithClearErrors) {
    World world;
    std::string error;
    ClipPtr a = loadClip(world, "testSlide", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->curves.size(), 3u);
    EXPECT_EQ(a.get(), loadClip(world, "testSlide", error).get()) << "cached";
    ClipPtr bob = loadClip(world, "testBob", error);
    ASSERT_TRUE(bob) << error;
    EXPECT_EQ(bob->wrap, WrapMode::Loop);

    EXPECT_FALSE(loadClip(world, "testNoSuchClip", error));
    EXPECT_NE(error.find("clips/testNoSuchClip.json"), std::string::npos) << error;
    // Parent steps, an absolute path, an empty segment, an empty name and a backslash are all
    // refused as names, which is a different message from the one for a file that is not found.
    for (const char* bad : {"../build", "/etc/passwd", "a/../../b", "a//b", "", "a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(loadClip(world, bad, error));
        EXPECT_NE(error.find("bad clip name"), std::string::npos) << error;
    }
}

// Scene data names clips by string; a missing or broken clip is logged with the object and
// leaves the rest of the object intact.
TEST(ClipFiles, SceneDataReferencesClipsByName) {
    // Templates refer to ClipPlayer by its type name, so registration comes before any
    // instantiate.
    registerAll();
    TempContent content;
    content.write("clips/open.json", R"({"length": 1, "curves": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]})");
    content.write("clips/broken.json", R"({"length": 1, "wrap": "sideways"})");
    content.write("templates/Hatch.json", R"({"name": "Hatch", "components": [{"type": "ClipPlayer",
        "fields": {"clips": ["open", "missingOne", "broken"], "clip": "open"}}]})");
    content.write("templates/Quiet.json", R"({"name": "Quiet", "components": [{"type": "ClipPlayer",
        "fields": {"clips": ["open"], "clip": "open", "playAutomatically": false}}]})");
    content.write("templates/Wrong.json", R"({"name": "Wrong", "components": [{"type": "ClipPlayer",
        "fields": {"clips": [7]}}]})");

    World world(content.config());
    installAnimation(world, {});
    // Capture starts before the first instantiate, because the bad clips are reported while the
    // object is being built.
    support::LogCapture errors;
    GameObject* hatch = world.instantiate("Hatch", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_TRUE(hatch);
    EXPECT_TRUE(errors.contains("Hatch"));
    EXPECT_TRUE(errors.contains("missingOne"));
    // This text comes from parsing broken.json, so the parser's reason reaches the log and not
    // just the clip's name.
    EXPECT_TRUE(errors.contains("wrap:"));
    auto* player = hatch->getComponent<ClipPlayer>();
    EXPECT_TRUE(player->isPlaying("open")) << "playAutomatically plays the default clip";
    // Two steps of 0.25 s reach the middle of the 1 s clip, where y is half of 2.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_NEAR(hatch->localPosition().y, 1, 1e-4f);
    EXPECT_FALSE(player->play("missingOne"));

    GameObject* quiet = world.instantiate("Quiet", Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_FALSE(quiet->getComponent<ClipPlayer>()->isPlaying());

    // A copy keeps the clip names and so its clips.
    GameObject* copy = world.instantiate(*hatch, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->getComponent<ClipPlayer>()->length("open"), 1);

    // Drops the lines logged for Hatch, so the last check sees only what Wrong causes.
    errors.lines.clear();
    // A number in the clip list is malformed data and fails the whole object, while an unknown
    // name only costs that one clip.
    EXPECT_FALSE(world.instantiate("Wrong", Vec3(0), Quat(1, 0, 0, 0)));
    EXPECT_TRUE(errors.contains("expected a clip name"));
}

} // namespace
