/*
 * Hands argument lists straight to app::parseOptions and checks either the filled Options or the
 * refusal, which must come with a message. No window or world is created.
 */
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

TEST(Options, RenderScaleIsAFractionOfTheWindow) {
    app::Options o;
    std::string err;
    EXPECT_FLOAT_EQ(o.renderScale, 1.0f);
    // The scale leaves the window size alone: at 0.5 the width stays 640 rather than becoming 320.
    ASSERT_TRUE(app::parseOptions({"--size", "640x360", "--render-scale", "0.5"}, o, err)) << err;
    EXPECT_FLOAT_EQ(o.renderScale, 0.5f);
    EXPECT_EQ(o.width, 640);
}

TEST(Options, RejectsBadValues) {
    // Each row has one thing wrong: a missing value, text that is no number, a value out of range,
    // half a size or an unknown flag. NaN has its own row because it compares false with both
    // bounds.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--seed", "x"}, {"--size", "800"},
        {"--size", "10x10"}, {"--size", "800x"}, {"--frames", "-3"}, {"--bogus"},
        {"--render-scale", "0.1"}, {"--render-scale", "1.5"}, {"--render-scale", "half"}, {"--render-scale", "nan"},
    };
    for (const auto& args : bad) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the check on
        // `err`.
        app::Options o;
        std::string err;
        EXPECT_FALSE(app::parseOptions(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

} // namespace
