// The shipped scenes against what the game expects of them: each loads headless with the
// engine's and the game's components, holds the objects the code looks up, declares every tag
// its objects carry, and names only materials, textures, sounds and clips that exist under
// content/. The house must also let the enemy walk to every patrol point.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/content.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/setup.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// The order counts: BuildList compares this list element by element with the content's own. Each
// name is also a parameter of SceneContract and ends up in the test's name.
const std::vector<std::string> kScenes = {"first", "Menu", "Scene", "EndScene"};

std::string contentPath(const std::string& relative) { return (fs::path(HAGWEN_CONTENT_DIR) / relative).string(); }

// Uses EXPECT because the fatal ASSERT macros only compile in functions returning void. After a
// failed read the caller still gets a Json and goes on, with the failure already recorded.
Json readJson(const std::string& path) {
    Json j;
    std::string err;
    EXPECT_TRUE(engine::readJsonFile(path, j, err)) << err;
    return j;
}

// Reads the scene as plain data without building a World, so it also works for component classes
// that are not registered.
engine::SceneData readScene(const std::string& name) {
    engine::Content content(HAGWEN_CONTENT_DIR);
    engine::SceneData data;
    std::string err;
    EXPECT_TRUE(content.readScene(name, data, err)) << err;
    return data;
}

// Goes depth first, a parent before its children, and builds paths like "Places/Hiding/DuctPos".
// An object without a name shows as "?" in the path.
void forEachObject(const Json& o, const std::string& parent, const std::function<void(const Json&, const std::string&)>& f) {
    const std::string path = parent.empty() ? o.value("name", "?") : parent + "/" + o.value("name", "?");
    f(o, path);
    if (auto c = o.find("children"); c != o.end() && c->is_array())
        for (const Json& child : *c) forEachObject(child, path, f);
}

// A component without a type arrives as "" and one without fields as an empty object, so callbacks
// can call `contains` without checking first. `where` reads "file: path" and is meant for failure
// messages.
void forEachComponent(const engine::SceneData& data,
                      const std::function<void(const std::string& type, const Json& fields, const std::string& where)>& f) {
    for (const auto& [file, root] : data.objects)
        forEachObject(root, "", [&](const Json& o, const std::string& path) {
            if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
                for (const Json& c : *cs) f(c.value("type", ""), c.value("fields", Json::object()), file + ": " + path);
        });
}

/// The scene loaded into a headless world, or empty with the reason to skip: component classes
/// that are not registered yet (the scene data runs ahead of the code).
std::unique_ptr<engine::World> loadScene(const std::string& name, std::string& skip) {
    // Both registrations must precede the registry lookup below, or the classes they add would be
    // reported as unregistered.
    engine::registerEngineComponents();
    app::registerGameComponents();
    std::set<std::string> unregistered;
    forEachComponent(readScene(name), [&](const std::string& type, const Json&, const std::string&) {
        if (!engine::ComponentRegistry::global().find(type)) unregistered.insert(type);
    });
    // All missing classes are gathered before giving up, and the set names each once in sorted
    // order. A null world tells the caller to skip with this text.
    if (!unregistered.empty()) {
        skip = name + " uses component classes nobody registers yet:";
        for (const auto& t : unregistered) skip += " " + t;
        return nullptr;
    }
    auto world = std::make_unique<engine::World>(engine::WorldConfig{.seed = 7, .contentDir = HAGWEN_CONTENT_DIR});
    engine::installServices(*world, {});
    // Created after the services are installed, so the lines examined come from the scene load.
    // The check below matches the words "left empty" in the log; if that wording changes, it must
    // change here too.
    support::LogCapture errors;
    EXPECT_TRUE(world->loadSceneNow(name));
    // A reference to no object, or to an object without the component a typed field wants.
    for (const auto& line : errors.lines)
        if (line.find("left empty") != std::string::npos) ADD_FAILURE() << name << ": " << line;
    return world;
}

class SceneContract : public ::testing::TestWithParam<std::string> {};

TEST(BuildList, ListsTheFourScenesInBuildOrder) {
    engine::Content content(HAGWEN_CONTENT_DIR);
    EXPECT_EQ(content.sceneNames(), kScenes);
}

TEST_P(SceneContract, NamesOnlyAssetsThatExist) {
    const engine::SceneData data = readScene(GetParam());
    ASSERT_FALSE(data.objects.empty());
    std::set<std::string> seenMaterials;
    forEachComponent(data, [&](const std::string& type, const Json& fields, const std::string& where) {
        if (type == "MeshRenderer" && fields.contains("material")) {
            const std::string m = fields["material"].get<std::string>();
            const std::string path = contentPath("materials/" + m + ".json");
            // Inside a lambda ASSERT returns from the lambda alone, so a missing material ends the
            // check of this component while the walk goes on to the next.
            ASSERT_TRUE(fs::exists(path)) << where << ": material " << m;
            // `second` is false for a material met before, so each material file is read and its
            // texture checked once however many renderers share it.
            if (!seenMaterials.insert(m).second) return;
            const Json mat = readJson(path);
            if (mat.contains("texture")) {
                EXPECT_TRUE(fs::exists(contentPath("textures/" + mat["texture"].get<std::string>() + ".png")))
                    << "material " << m << ": texture " << mat["texture"];
            }
        }
        if (type == "AudioSource" && fields.contains("clip")) {
            const std::string c = fields["clip"].get<std::string>();
            // Either format will do; the sound is missing only if neither file exists.
            EXPECT_TRUE(fs::exists(contentPath("sounds/" + c + ".wav")) || fs::exists(contentPath("sounds/" + c + ".ogg")))
                << where << ": sound " << c;
        }
        if (type == "ClipPlayer") {
            // A ClipPlayer may name clips in the `clips` list, in the single `clip` field or in
            // both. `value` returns a copy, so adding `clip` to it leaves the scene data
            // untouched.
            std::vector<std::string> clips = fields.value("clips", std::vector<std::string>{});
            if (fields.contains("clip")) clips.push_back(fields["clip"].get<std::string>());
            for (const auto& c : clips) EXPECT_TRUE(fs::exists(contentPath("clips/" + c + ".json"))) << where << ": clip " << c;
        }
    });
}

TEST_P(SceneContract, LoadsWithTheObjectsTheGameLooksUpAndDeclaresItsTags) {
    std::string skip;
    auto world = loadScene(GetParam(), skip);
    if (!world) GTEST_SKIP() << skip;

    const Json expected = readJson(HAGWEN_SCENE_NAMES);
    // Fatal because `expected` is const: indexing a const Json with an absent key is undefined, so
    // the key must be known to exist before the next line.
    ASSERT_TRUE(expected.contains(GetParam()));
    const Json& want = expected[GetParam()];
    // Each of the three lists may be absent and then counts as empty. Names under "active" go
    // through `find`, those under "paths" through `findPath`.
    for (const auto& n : want.value("active", std::vector<std::string>{}))
        EXPECT_NE(world->find(n), nullptr) << "no active object named \"" << n << "\"";
    for (const auto& p : want.value("paths", std::vector<std::string>{}))
        EXPECT_NE(world->findPath(p), nullptr) << "no object at \"" << p << "\"";
    // Only the state is checked here: a path that finds no object passes. An object that must
    // exist belongs in "paths" as well.
    for (const auto& p : want.value("inactive", std::vector<std::string>{})) {
        if (engine::GameObject* o = world->findPath(p)) {
            EXPECT_FALSE(o->activeSelf()) << p << " must start switched off";
        }
    }
    for (engine::GameObject* o : world->allObjects()) {
        // An empty tag and "Untagged" both mean no tag, so neither needs a declaration.
        if (!o->tag().empty() && o->tag() != "Untagged") {
            EXPECT_TRUE(world->isKnownTag(o->tag())) << o->path() << ": tag \"" << o->tag() << "\" is not declared";
        }
    }
}

// The scene name becomes the test's suffix, so GoogleTest requires it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllScenes, SceneContract, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(HouseNavigation, TheEnemyWalksToEveryPatrolAndRespawnPointButIntoNoCrawlSpace) {
    std::string skip;
    auto world = loadScene("Scene", skip);
    if (!world) GTEST_SKIP() << skip;
    auto* nav = world->service<engine::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->hasMesh());
    // A missing object is recorded as a failure and yields the origin, so the remaining points are
    // still checked.
    auto at = [&](const std::string& pathOrName) {
        engine::GameObject* o = world->findPath(pathOrName);
        EXPECT_NE(o, nullptr) << pathOrName;
        return o ? o->position() : engine::Vec3(0);
    };
    const engine::Vec3 start = at("HagwenStartPos");
    std::vector<std::string> reachable = {"HagwenStartPos1", "HagwenStartPos2", "HagwenStartPos3", "HagwenStartPos4"};
    // Covers Nav1 to Nav16; a further patrol point is checked only once this bound is raised.
    for (int i = 1; i <= 16; ++i) reachable.push_back("Nav" + std::to_string(i));
    for (const auto& name : reachable) {
        engine::Vec3 onMesh;
        // Two separate conditions: a point can lie on the mesh, within 0.3 of it, and still be on
        // a piece with no connection to her start.
        EXPECT_TRUE(nav->samplePosition(at(name), 0.3f, onMesh)) << name << " is off the navigation mesh";
        EXPECT_TRUE(nav->reachable(start, at(name))) << "she cannot walk to " << name;
    }
    // These must stay cut off from her start. Since `at` fails on a missing object, a renamed
    // hiding place cannot pass unnoticed.
    for (const auto& hidden : {"Places/Hiding/CrawlSpacePos", "Places/Hiding/DuctPos"})
        EXPECT_FALSE(nav->reachable(start, at(hidden))) << "she can walk into " << hidden;
}

} // namespace
