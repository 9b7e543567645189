// The runner given a hostile input log refuses it with the line and field and exits cleanly;
// a run it records replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/headless.h"
#include "app/options.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

// Each test works in its own scratch directory. `options` and `file` both build their paths from
// `dir`, so logs, records and game data all land there, and two runs in one test share one data
// directory.
struct RunnerInput : ::testing::Test {
    support::ScratchDir scratch{"hagwen-runner-input"};
    const fs::path& dir = scratch.path;
    app::Options options(const std::string& input, const std::string& record = {}) const {
        app::Options o;
        o.headless = true;
        o.seconds = 0.5;
        o.dataDir = (dir / "data").string();
        o.inputLog = input;
        o.recordLog = record;
        return o;
    }
    std::string file(const char* name, const std::string& text) const {
        const std::string p = (dir / name).string();
        // The stream is a temporary, so it is flushed and closed when this statement ends and the
        // runner can open the file at once.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(RunnerInput, HostileLogIsRefusedWithLineAndField) {
    const std::string log = file("in.jsonl", "{\"frame\": 3, \"axes\": {\"Vertical\": 1}}\n"
                                             "{\"frame\": 4, \"touches\": [{\"id\": 0, \"x\": 1e39, \"y\": 5}]}\n");
    testing::internal::CaptureStderr();
    const int rc = app::runHeadless(options(log));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 2);
    EXPECT_NE(err.find("in.jsonl:2: touches[0].x: number 1e+39 is out of range"), std::string::npos) << err;
}

TEST_F(RunnerInput, ARecordedRunReplays) {
    // These values sit just inside what a float holds: 3.4e38 is close to its maximum and 1e-40 is
    // denormal. The record has to write both so that they read back unchanged.
    const std::string log = file("in.jsonl", "{\"frame\": 3, \"touches\": [{\"id\": 0, \"x\": 3.4e38, \"y\": -3.4e38}]}\n"
                                             "{\"frame\": 4, \"axes\": {\"Mouse X\": 1e-40}}\n");
    const std::string rec = (dir / "rec.jsonl").string(), again = (dir / "again.jsonl").string();
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::runHeadless(options(log, rec)), 0);
    // The first run's record is the input here, so equal files mean nothing was lost in writing
    // and reading.
    ASSERT_EQ(app::runHeadless(options(rec, again)), 0);
    testing::internal::GetCapturedStdout();
    std::ifstream a(rec), b(again);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

} // namespace
