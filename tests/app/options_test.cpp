#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ParsesTheRunnerAndDesktopFlags) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({"--headless", "--scene", "Scene", "--seconds", "2.5", "--seed", "42", "--size",
                                   "800x600", "--input", "in.jsonl", "--dump-sequences"},
                                  o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Scene");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.inputLog, "in.jsonl");
    EXPECT_TRUE(o.dumpSequences);
}

TEST(Options, RejectsBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--seed", "x"}, {"--size", "800"},
        {"--size", "10x10"}, {"--size", "800x"}, {"--frames", "-3"}, {"--bogus"},
    };
    for (const auto& args : bad) {
        app::Options o;
        std::string err;
        EXPECT_FALSE(app::parseOptions(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

} // namespace
