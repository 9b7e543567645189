// Hostile scene, template and clip files: each fails its load with one message naming the
// file and what in it is wrong, and leaves the running scene as it was. Big inputs are made
// here, in a scratch content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/animation/clip.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "engine/setup.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using engine::World;

using support::repeat;

// Built by repeating text, not by recursion, so the depth cannot overflow this program's own
// stack. Each level adds an object and an array, so 100000 levels nest 200000 deep; deepObject(1)
// is one "a" with the child "b".
std::string deepObject(size_t levels) {
    return repeat(R"({"name": "a", "children": [)", levels) + R"({"name": "b"})" + repeat("]}", levels);
}

std::string deepChildren(size_t levels) { return R"({"objects": [)" + deepObject(levels) + "]}"; }

// brackets(2) gives "[[]]": valid JSON with nothing in it but depth.
std::string brackets(size_t n) { return repeat("[", n) + repeat("]", n); }

// The fields text is pasted in unchanged, so a number such as 1e39 gets to the parser exactly as
// written.
std::string emitter(const std::string& fields) {
    return R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleEmitter", "fields": )" + fields +
           "}]}]}";
}

struct Hostile {
    const char* kind; // scene, template or clip
    // Used both as the file's name without ".json" and as the name given to the loader.
    const char* name;
    std::string text;
    // Every one of these must occur in the single message logged. The clamping test does not use
    // them and leaves the list empty.
    std::vector<std::string> mustName;
};

// A content folder holding the given files and a build list of every scene among them.
struct ScratchContent {
    support::ScratchDir scratch{"hagwen-hostile-content"};
    // Refers into scratch, so scratch has to be declared before it.
    const fs::path& dir = scratch.path;
    explicit ScratchContent(const std::vector<Hostile>& files) {
        for (const char* sub : {"scenes", "templates", "clips"}) fs::create_directories(dir / sub);
        // The list is left open here, gets one entry per scene in the loop, and is closed when
        // build.json is written. Templates and clips are not entered in it.
        std::string build = R"({"scenes": ["calm")";
        write("scenes/calm.json", R"({"objects": [{"name": "Calm"}]})");
        for (const Hostile& h : files) {
            const std::string kind = h.kind;
            write((kind == "scene" ? "scenes/" : kind == "template" ? "templates/" : "clips/") + std::string(h.name) +
                      ".json",
                  h.text);
            if (kind == "scene") build += std::string(", \"") + h.name + "\"";
        }
        write("build.json", build + "]}");
    }
    void write(const std::string& rel, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // write() returns.
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    engine::WorldConfig config() const { return {1, dir.string()}; }
};

// Callers declare the content before the world, so the world is destroyed while its folder still
// exists.
std::unique_ptr<World> makeWorld(const ScratchContent& content) {
    engine::registerEngineComponents();
    auto world = std::make_unique<World>(content.config());
    engine::installServices(*world, {});
    return world;
}

TEST(HostileContent, EachFailsItsLoadWithOneMessageNamingFileAndField) {
    // The numbers sit just past a type's range: 1e400 is too big for a double and 1e39 for a float
    // (about 3.4e38). The layer 4294967301 is 2^32 + 5, which cut to 32 bits would pass as layer
    // 5.
    const std::vector<Hostile> table = {
        {"scene", "position_beyond_double", R"({"objects": [{"name": "Crate", "position": [1e400, 0, 0]}]})",
         {"position_beyond_double.json", "line 1", "objects[0].position[0]", "1e400"}},
        {"scene", "float_beyond_float", emitter(R"({"speed": 1e39})"),
         {"float_beyond_float.json", "Sparks", "ParticleEmitter", "speed", "out of range"}},
        {"scene", "int_beyond_int", emitter(R"({"maxParticles": 1e30})"),
         {"int_beyond_int.json", "Sparks", "maxParticles", "out of range"}},
        {"scene", "colour_beyond_float", R"({"objects": [{"name": "Lamp", "components": [{"type": "Light", "fields": {"color": [1, 1, 1e300]}}]}]})",
         {"colour_beyond_float.json", "Lamp", "Light", "color", "[2]"}},
        {"scene", "layer_wraps", R"({"objects": [{"name": "Wall", "layer": 4294967301}]})",
         {"layer_wraps.json", "Wall", "layer"}},
        {"scene", "children_100000_deep", deepChildren(100000), {"children_100000_deep.json", "nested deeper than"}},
        {"scene", "objects_million_brackets", R"({"objects": )" + brackets(1000000) + "}",
         {"objects_million_brackets.json", "nested deeper than", "objects"}},
        {"scene", "settings_million_brackets", R"({"settings": {"fog": )" + brackets(1000000) + "}}",
         {"settings_million_brackets.json", "nested deeper than", "settings.fog"}},
        {"scene", "objects_nested_objects", R"({"objects": [)" + repeat(R"({"a":)", 200000) + "1" + repeat("}", 200000) + "]}",
         {"objects_nested_objects.json", "nested deeper than"}},
        {"template", "scale_beyond_double", R"({"name": "Teddy", "scale": [1, 1e400, 1]})",
         {"scale_beyond_double.json", "scale[1]"}},
        {"template", "template_deep", deepObject(50000), {"template_deep.json", "nested deeper than"}},
        {"clip", "key_beyond_double",
         R"({"name": "key_beyond_double", "curves": [{"property": "position", "keys": [[0, 0, 0, 0], [1e400, 1, 0, 0]]}]})",
         {"key_beyond_double.json", "curves[0].keys[1][0]"}},
        {"clip", "clip_deep", R"({"curves": )" + brackets(600000) + "}", {"clip_deep.json", "nested deeper than"}},
    };
    ScratchContent content(table);
    auto world = makeWorld(content);
    // Gives the failing loads a running scene to leave alone; the checks at the end of each round
    // compare against it.
    ASSERT_TRUE(world->loadSceneNow("calm"));
    for (const Hostile& h : table) {
        SCOPED_TRACE(h.name);
        const size_t before = world->objectCount();
        support::LogCapture log;
        std::string error;
        const std::string kind = h.kind;
        if (kind == "scene") {
            EXPECT_FALSE(world->loadSceneNow(h.name));
        } else if (kind == "template") {
            EXPECT_EQ(world->instantiate(h.name, engine::Vec3(0), engine::Quat(1, 0, 0, 0)), nullptr);
        } else {
            EXPECT_EQ(engine::loadClip(*world, h.name, error), nullptr);
            // loadClip returns its error in a string. Logging it here lets the one-line check
            // below cover all three kinds.
            if (!error.empty()) engine::logError(error);
        }
        // Ends the whole test on failure, because the lines after it read lines[0].
        ASSERT_EQ(log.lines.size(), 1u);
        for (const auto& word : h.mustName) EXPECT_TRUE(log.contains(word)) << word << " in: " << log.lines[0];
        EXPECT_LT(log.lines[0].size(), 1000u) << "a message, not the file";
        // Checked after every file, so each failure also has to leave the world fit for the next
        // load.
        EXPECT_EQ(world->activeSceneName(), "calm");
        EXPECT_EQ(world->objectCount(), before) << "nothing half-built is left";
    }
}

TEST(HostileContent, EmitterCountsAndRatesAreClampedAndLogged) {
    const std::vector<Hostile> scenes = {
        {"scene", "flood", emitter(R"({"maxParticles": 2000000000, "rate": 1000000000, "size": 1e30})"), {}},
        {"scene", "stall", emitter(R"({"rate": 2e9, "lifetime": 0.1})"), {}},
        {"scene", "fraction", emitter(R"({"maxParticles": 300.0, "rate": 60, "emitting": 4294967296})"), {}},
    };
    ScratchContent content(scenes);
    auto world = makeWorld(content);
    {
        // The capture lives only in this block, so the count of three below covers the loading of
        // "flood" and nothing else.
        support::LogCapture log;
        ASSERT_TRUE(world->loadSceneNow("flood"));
        EXPECT_TRUE(log.contains("Sparks: maxParticles 2000000000 clamped to 10000")) << testing::PrintToString(log.lines);
        EXPECT_TRUE(log.contains("Sparks: rate 1e+09 clamped to 10000"));
        EXPECT_TRUE(log.contains("Sparks: size 1e+30 clamped to 100"));
        EXPECT_EQ(log.lines.size(), 3u);
        support::stepFrames(*world, 120);
        const auto* e = world->findComponent<engine::ParticleEmitter>();
        ASSERT_NE(e, nullptr);
        // Clamping must not choke the emitter: it still has to hold a good number of particles,
        // within the limit checked next.
        EXPECT_GT(e->particles().size(), 1000u);
        EXPECT_LE(e->particles().size(), size_t(engine::ParticleEmitter::kMostParticles));
    }
    {
        // A rate past 2^24 a frame once stalled the birth counter for good.
        ASSERT_TRUE(world->loadSceneNow("stall"));
        auto* e = world->findComponent<engine::ParticleEmitter>();
        ASSERT_NE(e, nullptr);
        // A float counter stepped by 1 stops at 2^24, since 16777216 + 1 rounds back to 16777216.
        // Setting the field here also goes past the clamp done at load, so the limit has to hold
        // inside the frame update.
        e->rate = 2e9f; // set by code after creation: the frame's own bound still holds
        support::stepFrames(*world, 10);
        EXPECT_LE(e->particles().size(), size_t(engine::ParticleEmitter::kMostParticles));
    }
    {
        // What valid files held before still reads the same: a whole number written as a
        // float, and any non-zero number as true.
        support::LogCapture log;
        ASSERT_TRUE(world->loadSceneNow("fraction"));
        // The streamed lines[0] is evaluated only when the check fails, and then there is at least
        // one line.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
        const auto* e = world->findComponent<engine::ParticleEmitter>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->maxParticles, 300);
        // 4294967296 is 2^32, whose low 32 bits are all zero. Narrowing it to a 32-bit int before
        // the test for non-zero would read it as false.
        EXPECT_TRUE(e->emitting);
    }
}

} // namespace
