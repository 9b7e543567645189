/*
 * Runs a small world twice from the same seed and recorded input and compares state hashes, then
 * checks that the input log survives a file and that the random generator repeats. A test
 * component mixes axes, touches and random draws into positions and new objects, so a difference
 * in any of them can spread into the hash.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "probe.h"

using namespace engine;

namespace {

// Moves with the axes, turns with touches, and spawns copies at random times.
class Wanderer : public Component {
public:
    float speed = 2;
    int spawned = 0;
    void update() override {
        Vec3 p = gameObject().position();
        p.x += world().input.axis("Horizontal") * speed * world().time.deltaTime;
        p.z += world().random.rangeFloat(-1, 1) * world().time.deltaTime;
        for (const Touch& t : world().input.touches())
            if (t.phase == TouchPhase::Began) p.y += t.position.x * 0.001f;
        gameObject().setPosition(p);
        // The limit is tested first, so after five spawns no number is drawn here any more. How
        // many draws a frame makes thus depends on earlier state, and one difference shifts all
        // that follow.
        if (spawned < 5 && world().random.rangeInt(0, 30) == 0) {
            ++spawned;
            world().createObject("spawn" + std::to_string(world().random.rangeInt(0, 1000)));
        }
    }
};

InputLog sampleLog() {
    InputLog log;
    // Frames 10, 17, 24 up to 199. The axis cycles through 0, 1 and -1, and even frames add a
    // touch.
    for (int f = 10; f < 200; f += 7) {
        InputFrame in;
        in.rawAxes["Horizontal"] = (f % 3) - 1.0f;
        if (f % 2 == 0) in.touches.push_back({0, {float(f), 100.0f}, {}, TouchPhase::Began, 1});
        log.frames[f] = in;
    }
    return log;
}

uint64_t run(uint64_t seed, const InputLog& log) {
    World world(test::testConfig(seed));
    ComponentRegistry::global().add<Wanderer>("Wanderer").field("speed", &Wanderer::speed).field("spawned", &Wanderer::spawned);
    world.createObject("w").addComponent<Wanderer>();
    // Frames are numbered from 1. Those without a log entry get empty input, and the last hundred
    // or so run on random numbers alone.
    for (int64_t f = 1; f <= 300; ++f) {
        auto it = log.frames.find(f);
        world.step(test::kFrame, it == log.frames.end() ? InputFrame{} : it->second);
    }
    return world.stateHash();
}

TEST(Determinism, SameSeedAndInputGiveTheSameStateHash) {
    const InputLog log = sampleLog();
    const uint64_t a = run(7, log);
    EXPECT_EQ(a, run(7, log));
    // A hash that ignored the seed or the input would pass the equality above; these two lines
    // rule that out.
    EXPECT_NE(a, run(8, log));
    EXPECT_NE(a, run(7, InputLog{}));
}

TEST(Determinism, InputLogRoundTripsThroughAFile) {
    const InputLog log = sampleLog();
    const auto path = (std::filesystem::temp_directory_path() / "hagwen-input-log.jsonl").string();
    std::string err;
    ASSERT_TRUE(log.save(path, err)) << err;
    InputLog back;
    ASSERT_TRUE(back.load(path, err)) << err;
    EXPECT_EQ(back.frames, log.frames);
    // Equal frames are not taken as enough: the loaded log must also replay to the same state.
    EXPECT_EQ(run(3, back), run(3, log));
    std::filesystem::remove(path);
}

TEST(Determinism, BrokenInputLogIsAnErrorWithALineNumber) {
    const auto path = (std::filesystem::temp_directory_path() / "hagwen-bad-log.jsonl").string();
    {
        std::ofstream out(path);
        out << "{\"frame\": 1}\n{\"frame\": 2, \"touches\": [{\"phase\": \"sideways\"}]}\n";
    }
    InputLog log;
    std::string err;
    EXPECT_FALSE(log.load(path, err));
    EXPECT_NE(err.find(":2:"), std::string::npos) << err;
    std::filesystem::remove(path);
}

TEST(Random, RangesAreHalfOpenForIntegersAndRepeatable) {
    Random a(5), b(5);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is left out: the values are 1 to 5.
        const int v = a.rangeInt(1, 6);
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 6);
        EXPECT_EQ(v, b.rangeInt(1, 6));
        const float f = a.rangeFloat(-2, 2);
        EXPECT_GE(f, -2);
        EXPECT_LE(f, 2);
        // The result is dropped, but the draw keeps b in step with a, which has just drawn a
        // float.
        b.rangeFloat(-2, 2);
    }
    // Empty and reversed ranges return the first argument.
    EXPECT_EQ(a.rangeInt(3, 3), 3);
    EXPECT_EQ(a.rangeInt(4, 1), 4);
}

} // namespace
