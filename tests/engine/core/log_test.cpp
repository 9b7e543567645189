/*
 * Checks the error log that writes a line once: pieces are joined into one text, and a text
 * already written is dropped. Each test captures the log, repeats some lines, and compares what
 * came through, in order of first appearance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/support.h"

namespace {

TEST(LogTest, ErrorsOnceWriteWhatAStreamWouldAndEachDistinctLineOnce) {
    support::LogCapture log;
    const std::string path = "House/Hall/Door";
    // Six calls, three lines: the first text is the same each round, and i % 2 gives 0, 1, 0, so
    // round three adds nothing.
    for (int i = 0; i < 3; ++i) {
        engine::logErrorOnce("log test: ", path, " at ", -12, " of ", uint64_t(1) << 40, " '", 'x', "' ", 0.25f, " ",
                             true, " ", std::string_view("view"));
        engine::logErrorOnce("log test: another line ", i % 2);
    }
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], engine::concat("log test: ", path, " at ", -12, " of ", uint64_t(1) << 40, " '", 'x', "' ",
                                           0.25f, " ", true, " ", std::string_view("view")));
    EXPECT_EQ(log.lines[0], "log test: House/Hall/Door at -12 of 1099511627776 'x' 0.25 1 view");
    EXPECT_EQ(log.lines[1], "log test: another line 0");
    EXPECT_EQ(log.lines[2], "log test: another line 1");
}

// Lines that share a start, or differ only past it, are each their own line; a repeat of any
// is not written again, with room made ahead or not.
TEST(LogTest, ErrorsOnceTellLinesApartByTheirWholeText) {
    support::LogCapture log;
    const std::vector<std::string> lines = {"log test: once", "log test: once more", "log test: onc", "log test: once",
                                            "log test: once more", std::string(300, 'x'), std::string(300, 'x') + "y",
                                            std::string(300, 'x')};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Room is made midway: the text at index 4 was first written at index 1, before this call,
        // and must still be recognised.
        if (i == 4) engine::keepLogRoom();
        engine::logErrorOnce(lines[i]);
    }
    // Of the eight texts, those at indexes 3, 4 and 7 are repeats.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"log test: once", "log test: once more", "log test: onc",
                                                  std::string(300, 'x'), std::string(300, 'x') + "y"}));
}

} // namespace
