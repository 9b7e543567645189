/*
 * Checks that a preferences store keeps its values across a restart and loses neither the old file
 * nor the new values when a write fails. Values set in memory mark the store dirty until flush
 * writes them by way of a temporary file; opening a second store on the same path shows what
 * reached the disk. A file that cannot be read is moved aside, and the store starts from defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "tests/support/support.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PrefsTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The test's name is part of the path, so different tests do not share a directory;
        // anything left from an earlier run is cleared first.
        dir = fs::temp_directory_path() / ("hagwen-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file() const { return (dir / "preferences.json").string(); }
    void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
};

TEST_F(PrefsTest, AbsentIntegerReadsZeroAndValuesSurviveARestart) {
    {
        Preferences p(file());
        EXPECT_EQ(p.getInt("DiffData"), 0);
        EXPECT_EQ(p.getInt("slideData", 150), 150);
        p.setInt("DiffData", 3);
        p.setString("SceneName", "Menu");
        EXPECT_TRUE(p.flush());
    }
    // The first store is gone by now, so these values come from the file.
    Preferences again(file());
    EXPECT_EQ(again.getInt("DiffData"), 3);
    EXPECT_EQ(again.getString("SceneName"), "Menu");
    EXPECT_TRUE(again.hasKey("DiffData"));
    again.deleteKey("DiffData");
    EXPECT_FALSE(again.hasKey("DiffData"));
}

TEST_F(PrefsTest, BrokenOrHostileFilesReadAsDefaultsAndAreKeptAside) {
    const std::string huge(Preferences::kMaxFileBytes + 10, ' ');
    // The binary row passes its length because the text begins with a zero byte that would
    // otherwise end it; 12 is three raw bytes, eight characters and the terminator.
    const std::pair<const char*, std::string> cases[] = {
        {"not json", "{\"ints\": {\"DiffData\": 2"},
        {"not an object", "[1, 2, 3]"},
        {"wrong type", R"({"ints": {"DiffData": "two"}})"},
        {"out of range", R"({"ints": {"DiffData": 99999999999}})"},
        {"ints not an object", R"({"ints": 5})"},
        {"too large", huge},
        {"binary", std::string("\x00\xff\xfe garbage", 12)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(text);
        support::LogCapture log;
        Preferences p(file());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(p.getInt("DiffData"), 0);
        ASSERT_FALSE(p.quarantinedPath().empty());
        std::ifstream kept(p.quarantinedPath(), std::ios::binary);
        std::string back((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(back, text) << "what the player stored is not lost";
        // The store stays usable after the move: a new file can be written under the original
        // name.
        p.setInt("DiffData", 1);
        EXPECT_TRUE(p.flush());
        EXPECT_EQ(Preferences(file()).getInt("DiffData"), 1);
    }
}

TEST_F(PrefsTest, FailedWriteKeepsThePreviousFile) {
    {
        Preferences p(file());
        p.setInt("adsfreq", 1);
        ASSERT_TRUE(p.flush());
    }
    Preferences p(file());
    p.setInt("adsfreq", 2);
    fs::create_directory(file() + ".tmp"); // the temporary file cannot be created
    EXPECT_FALSE(p.flush());
    EXPECT_TRUE(p.dirty());
    fs::remove(file() + ".tmp");
    // This reads the disk while the failed change is still held in memory, so it finds the old 1.
    // The next flush succeeds without setting 2 again, since the store stayed dirty.
    EXPECT_EQ(Preferences(file()).getInt("adsfreq"), 1);
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(Preferences(file()).getInt("adsfreq"), 2);
}

// Room made ahead is no entry: a store with it writes the same file at the same calls as one
// without, whether the new keys fit the kept room or not, and deleted keys stay deleted.
TEST_F(PrefsTest, RoomForNewKeysChangesNeitherWhatIsWrittenNorWhen) {
    // One byte longer than the room kept for a key, so this key cannot fit in it.
    const std::string longKey(Preferences::kKeptKeyBytes + 1, 'k');
    // Runs one script with or without room and returns the dirty flag at the start, after the
    // write, and after setting the same value again. Four different keys are set against room for
    // two.
    auto play = [&](const std::string& path, bool room) {
        Preferences p(path);
        if (room) {
            p.keepRoomForNewKeys(2);
            p.keepRoomForNewKeys(2); // again: still two, and nothing stored
        }
        std::vector<bool> dirtyAfter{p.dirty()};
        p.setInt("DiffGOsceneData", 1);
        p.setInt("DiffGOsceneData", 1); // unchanged: not dirty again after the write
        EXPECT_TRUE(p.flush());
        dirtyAfter.push_back(p.dirty());
        p.setInt("DiffGOsceneData", 1);
        dirtyAfter.push_back(p.dirty());
        p.setInt(longKey, -4);
        p.setInt("fogOnOff", 1);
        p.setInt("TeddyInPlace", 1); // past the room made
        p.deleteKey("fogOnOff");
        EXPECT_FALSE(p.hasKey("fogOnOff"));
        EXPECT_EQ(p.getInt(longKey), -4);
        EXPECT_EQ(p.getInt("TeddyInPlace"), 1);
        EXPECT_TRUE(p.flush());
        return dirtyAfter;
    };
    const std::string plain = (dir / "plain.json").string(), kept = (dir / "kept.json").string();
    // The runs use separate files and must agree in their flags here and in their bytes below.
    EXPECT_EQ(play(plain, false), play(kept, true));
    EXPECT_EQ(support::readFile(kept), support::readFile(plain));
    EXPECT_EQ(support::readFile(kept).find("fogOnOff"), std::string::npos);
    Preferences again(kept);
    EXPECT_EQ(again.getInt("DiffGOsceneData"), 1);
    EXPECT_FALSE(again.hasKey("fogOnOff"));
}

TEST_F(PrefsTest, InMemoryStoreWritesNothing) {
    Preferences p;
    p.setInt("x", 1);
    // With no path there is nothing to write, and flush still reports success.
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(p.getInt("x"), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace
