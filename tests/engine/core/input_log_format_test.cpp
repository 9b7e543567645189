// The input log (--input / --record): hostile lines are refused with the line and the field,
// never misread, and whatever is recorded reads back as the same frames.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/input.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using engine::InputLog;

struct InputLogFiles : ::testing::Test {
    support::ScratchDir scratch{"hagwen-input-log"};
    const fs::path& dir = scratch.path;
    std::string path(const char* name = "in.jsonl") const { return (dir / name).string(); }
    void write(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
};

TEST_F(InputLogFiles, HostileLinesAreRefusedNamingLineAndField) {
    // A good first line makes the refused one number 2, and shows that its frame is dropped too
    // when a later line fails.
    const std::string ok = R"({"frame": 1, "axes": {"Vertical": 1}})" "\n";
    const std::pair<std::string, std::string> table[] = {
        {R"({"frame": 1e300})", "2: frame: number 1e+300 is out of range"},
        {R"({"frame": 18446744073709551615})", "2: frame: number 18446744073709551615 is out of range"},
        {R"({"frame": -3})", "2: frame: negative"},
        {R"({"frame": 2, "touches": [{"id": 1e300}]})", "2: touches[0].id: number 1e+300"},
        {R"({"frame": 2, "touches": [{"id": 0}, {"taps": -1e200}]})", "2: touches[1].taps"},
        {R"({"frame": 2, "touches": [{"x": 1e39, "y": 3}]})", "2: touches[0].x: number 1e+39 is out of range"},
        {R"({"frame": 2, "touches": [{"dy": -4e38}]})", "2: touches[0].dy"},
        {R"({"frame": 2, "touches": [{"x": null}]})", "2: touches[0].x: expected a number"},
        {R"({"frame": 2, "touches": 5})", "2: touches: expected an array"},
        {R"({"frame": 2, "axes": {"Horizontal": 1e39}})", "2: axes.Horizontal"},
        {R"({"frame": 2, "accel": [0, 1e39, 0]})", "2: accel[1]"},
        {R"({"frame": 2, "axes": {"Horizontal": 1e400}})", "2: line 1, column"},
        {R"({"frame": 2, "x": )" + std::string(200000, '[') + std::string(200000, ']') + "}", "2: line 1, column 146 (at x[0][0]"},
    };
    for (const auto& [line, mustSay] : table) {
        SCOPED_TRACE(line.substr(0, 80));
        write(ok + line + "\n");
        InputLog log;
        std::string error;
        EXPECT_FALSE(log.load(path(), error));
        EXPECT_NE(error.find(path() + ":" + mustSay), std::string::npos) << error;
        // This holds for the row of 400,000 brackets too, so the message must stay short whatever
        // the input's length.
        EXPECT_LT(error.size(), 600u);
        EXPECT_TRUE(log.frames.empty()) << "a refused log replays nothing";
    }
}

TEST_F(InputLogFiles, EveryRecordingReadsBackAsTheSameFrames) {
    InputLog rec;
    engine::InputFrame a;
    // Extremes of float: the largest of either sign, the smallest positive value, and 0.1, which
    // has no exact binary form. The text must carry enough digits for the equality below to be
    // exact.
    a.touches.push_back({3, {FLT_MAX, -FLT_MAX}, {1e-45f, 0.1f}, engine::TouchPhase::Moved, 2});
    a.touches.push_back({-7, {640.25f, 360}, {}, engine::TouchPhase::Canceled, 1});
    a.rawAxes["Horizontal"] = -0.333333343f;
    a.rawAxes["Mouse X"] = 3e38f;
    a.acceleration = {0, -1, 1e-30f};
    rec.frames[1] = a;
    // Frame 2^40 = 1099511627776 needs a 64-bit number, and its empty frame must still come back
    // as an entry.
    rec.frames[int64_t(1) << 40] = {};
    std::string error;
    ASSERT_TRUE(rec.save(path(), error)) << error;
    InputLog back;
    ASSERT_TRUE(back.load(path(), error)) << error;
    EXPECT_EQ(back.frames, rec.frames);
}

TEST_F(InputLogFiles, ValuesJsonCannotHoldAreRecordedAsNearestFiniteAndStillReplay) {
    InputLog rec;
    engine::InputFrame f;
    // Three of these values are not finite and the axis below adds a fourth; the 10 is finite and
    // not counted.
    f.touches.push_back({0, {INFINITY, 10}, {-INFINITY, NAN}, engine::TouchPhase::Began, 1});
    f.rawAxes["Vertical"] = NAN;
    rec.frames[5] = f;
    support::LogCapture log;
    std::string error;
    ASSERT_TRUE(rec.save(path(), error)) << error;
    // One line for the whole save, not one per value.
    EXPECT_EQ(log.count("4 values that were not finite"), 1) << testing::PrintToString(log.lines);
    InputLog back;
    ASSERT_TRUE(back.load(path(), error)) << error;
    const engine::Touch& t = back.frames.at(5).touches.at(0);
    // Infinities become the largest float of their sign; NaN, which has no nearest value, becomes
    // 0.
    EXPECT_EQ(t.position.x, FLT_MAX);
    EXPECT_EQ(t.deltaPosition.x, -FLT_MAX);
    EXPECT_EQ(t.deltaPosition.y, 0.0f);
    EXPECT_EQ(back.frames.at(5).rawAxes.at("Vertical"), 0.0f);
}

TEST_F(InputLogFiles, LogsWrittenBeforeStillLoad) {
    // A blank line between frames is accepted, and so are whole numbers written as 7.0 or 1.0 in
    // integer fields. The accel has two numbers, not three, so it is dropped without refusing the
    // line.
    write("{\"frame\": 5, \"axes\": {\"Vertical\": 1.0}}\n\n"
          "{\"frame\": 7.0, \"touches\": [{\"id\": 1.0, \"x\": 12.5, \"y\": 3, \"phase\": \"ended\", \"taps\": 2}],"
          " \"accel\": [0, 1]}\n");
    InputLog log;
    std::string error;
    ASSERT_TRUE(log.load(path(), error)) << error;
    ASSERT_EQ(log.frames.size(), 2u);
    const engine::Touch& t = log.frames.at(7).touches.at(0);
    EXPECT_EQ(t.fingerId, 1);
    EXPECT_EQ(t.position, engine::Vec2(12.5f, 3));
    EXPECT_EQ(t.phase, engine::TouchPhase::Ended);
    EXPECT_EQ(t.tapCount, 2);
    EXPECT_EQ(log.frames.at(7).acceleration, engine::Vec3(0)) << "an accel that is not three numbers was always ignored";
}

} // namespace
