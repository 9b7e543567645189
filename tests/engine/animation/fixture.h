// Shared pieces of the animation tests: a world with the animation service, clips written
// inline, a component that records the operations animation events call, and a log catcher.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "tests/support/support.h"

namespace animtest {

/// Records the event operations it receives, in order.
class EventLog : public engine::Component {
public:
    std::vector<std::string> calls;
    void step() { calls.push_back("step"); }
    void atStart() { calls.push_back("S"); }
    void atMiddle() { calls.push_back("M"); }
    void atEnd() { calls.push_back("E"); }
};

inline void registerAll() {
    engine::registerAnimationComponents();
    engine::ComponentRegistry::global()
        .add<EventLog>("AnimTestEventLog")
        .op("step", &EventLog::step)
        .op("atStart", &EventLog::atStart)
        .op("atMiddle", &EventLog::atMiddle)
        .op("atEnd", &EventLog::atEnd);
}

/// Parses a clip from JSON text; fails the test on bad data.
inline engine::ClipPtr clipFrom(const std::string& json) {
    std::string error;
    engine::ClipPtr c = engine::parseClip(engine::Json::parse(json), "inline", "", error);
    EXPECT_TRUE(c) << error;
    return c;
}

/// x goes 0 -> 10 over 1 s; events at 0, 0.5 and 1 (S, M, E).
inline engine::ClipPtr slide(const std::string& name, const std::string& wrap = "once") {
    return clipFrom(R"({"name": ")" + name + R"(", "length": 1, "wrap": ")" + wrap + R"(",
        "curves": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 10, 0, 0]]}],
        "events": [{"time": 0, "function": "atStart"}, {"time": 0.5, "function": "atMiddle"},
                   {"time": 1, "function": "atEnd"}]})");
}

/// Holds the object at x for as long as it plays.
inline engine::ClipPtr holdX(const std::string& name, float x, const std::string& wrap = "loop") {
    return clipFrom(R"({"name": ")" + name + R"(", "length": 1, "wrap": ")" + wrap +
                    R"(", "curves": [{"property": "position", "keys": [[0, )" + std::to_string(x) +
                    R"(, 0, 0]]}]})");
}

/// A throwaway content folder for file-loading tests, named after the running test.
struct TempContent {
    std::filesystem::path dir;
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("hagwen-anim-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        write("build.json", R"({"scenes": []})");
        engine::clearAnimationCache();
    }
    ~TempContent() {
        engine::clearAnimationCache();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        const auto p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    engine::WorldConfig config() const { return {1, dir.string()}; }
};

inline constexpr float kStep = 0.25f; // exact in binary, so clip times compare exactly

} // namespace animtest
