// Every input that once found a fault in a loader, replayed through the fuzz targets' own
// entry points: each must come back (no abort, no sanitizer report, no broken promise).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/loaders.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzFound, EveryKeptInputReplaysCleanly) {
    const std::pair<const char*, void (*)(std::string_view)> targets[] = {
        {"preferences", fuzz::preferencesFile}, {"content", fuzz::contentFile}, {"input_log", fuzz::inputLog}};
    fuzz::quietLog(true);
    for (const auto& [folder, replay] : targets) {
        int replayed = 0;
        for (const auto& e : fs::directory_iterator(fs::path(HAGWEN_FUZZ_DIR) / "found" / folder)) {
            SCOPED_TRACE(e.path().string());
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            replay(bytes);
            ++replayed;
        }
        EXPECT_GT(replayed, 0) << folder << ": the kept inputs are missing";
    }
    fuzz::quietLog(false);
}

} // namespace
