// Hostile preference files and stores that cannot be written: defaults with one logged error,
// the player's file kept aside (never over another kept copy), no pile of temporaries, and
// one line, not one a frame, while the disk refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

using support::repeat;


// The scratch directory is declared before the reference to its path because members are
// initialised in declaration order.
struct HostilePrefs : ::testing::Test {
    support::ScratchDir scratch{"hagwen-hostile-prefs"};
    const fs::path& dir = scratch.path;
    std::string file() const { return (dir / "preferences.json").string(); }
    // The stream is a temporary, closed at the end of the statement, so a store opened next reads
    // the full text. Binary mode keeps the bytes exact for later comparison.
    void write(const std::string& text, const std::string& name = "preferences.json") const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

TEST_F(HostilePrefs, HostileFilesReadAsDefaultsAndAreKeptAside) {
    // The bracket row holds 2 × 524,000 = 1,048,000 brackets; the object row opens with five bytes
    // and closes with one per level, 170,000 × 6 = 1,020,000. The other rows are numbers outside a
    // type's range, such as 2147483648 = 2^31, one more than a 32-bit int holds.
    const std::pair<const char*, std::string> table[] = {
        // About a megabyte each, under the size cap: once a stack overflow at every start.
        {"524,000 [ in ints", R"({"ints": {"DiffData": )" + repeat("[", 524000) + repeat("]", 524000) + "}}"},
        {"nested objects", R"({"strings": )" + repeat(R"({"a":)", 170000) + R"("")" + repeat("}", 170000) + "}"},
        {"unsigned beyond int", R"({"ints": {"DiffData": 18446744073709551615}})"},
        {"below int64", R"({"ints": {"DiffData": -9223372036854775809}})"},
        {"beyond double", R"({"ints": {"DiffData": 1e400}})"},
        {"one past int", R"({"ints": {"DiffData": 2147483648}})"},
    };
    for (const auto& [name, text] : table) {
        SCOPED_TRACE(name);
        // A row over the cap could be refused for its size alone, and would then say nothing about
        // nesting or number range.
        ASSERT_LE(text.size(), Preferences::kMaxFileBytes);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        write(text);
        // The capture must exist before the store, since the file is read, moved and reported in
        // the constructor.
        support::LogCapture log;
        Preferences p(file());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("unreadable")) << log.lines[0];
        // The message must not quote a megabyte of input back into the log.
        EXPECT_LT(log.lines[0].size(), 1000u);
        EXPECT_EQ(p.getInt("DiffData"), 0);
        ASSERT_FALSE(p.quarantinedPath().empty());
        EXPECT_EQ(support::readFile(p.quarantinedPath()), text) << "what the player stored is not lost";
        EXPECT_FALSE(fs::exists(file()));
    }
}

TEST_F(HostilePrefs, SecondBrokenFileInTheSameSecondKeepsBothCopies) {
    // Copies already kept under every name this second and the next few could take.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // Five names are taken, from one second before the clock reading to three after, so both
    // stores below find the plain name for their second in use unless the test stalls for seconds.
    for (auto t = now - 1; t <= now + 3; ++t) write("kept " + std::to_string(t), "preferences.json.broken-" + std::to_string(t));
    std::vector<std::string> kept;
    for (const char* text : {"{broken one", "{broken two"}) {
        write(text);
        support::LogCapture log;
        Preferences p(file());
        ASSERT_FALSE(p.quarantinedPath().empty());
        EXPECT_TRUE(log.contains(p.quarantinedPath()));
        EXPECT_EQ(support::readFile(p.quarantinedPath()), text);
        kept.push_back(p.quarantinedPath());
    }
    EXPECT_NE(kept[0], kept[1]);
    // The first copy is read again after the second was kept, to show that it was not replaced.
    EXPECT_EQ(support::readFile(kept[0]), "{broken one");
    for (auto t = now - 1; t <= now + 3; ++t)
        EXPECT_EQ(support::readFile(dir / ("preferences.json.broken-" + std::to_string(t))), "kept " + std::to_string(t));
}

TEST_F(HostilePrefs, StaleTemporariesGoAtStartAndKeptCopiesStay) {
    write(R"({"ints": {"DiffData": 2}})");
    write("half", "preferences.json.tmp");
    // Multiples of 7919 give 505 different suffixes, from 0 up to 504 × 7919 = 3991176; with the
    // bare .tmp that makes the 506 removed below.
    for (int i = 0; i < 505; ++i) write("half", "preferences.json.tmp" + std::to_string(i * 7919));
    write("kept", "preferences.json.broken-1700000000");
    write("kept", "preferences.json.broken-1700000000-1");
    write("theirs", "other.json.tmp");
    // The name shares the .tmp prefix, so matching on the prefix alone would catch it.
    fs::create_directory(dir / "preferences.json.tmpdir"); // not a file we write: left alone
    support::LogCapture log(true);
    Preferences p(file());
    EXPECT_EQ(p.getInt("DiffData"), 2);
    EXPECT_TRUE(log.contains("removed 506 temporary files"));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.json.tmp", "preferences.json", "preferences.json.broken-1700000000",
                                              "preferences.json.broken-1700000000-1", "preferences.json.tmpdir"}));
}

TEST_F(HostilePrefs, KeysAndTextsThatAreNotUtf8AreRefusedWhenSet) {
    {
        Preferences p(file());
        support::LogCapture log;
        // The byte 0xff never occurs in UTF-8. Bad bytes are refused in values and in keys alike.
        p.setString("playerName", "\xff\xfe");
        p.setString("\xc3\x28", "x");       // a broken two-byte sequence
        p.setInt("\xed\xa0\x80", 1);        // a surrogate
        p.setString("overlong", "\xc0\xaf"); // an overlong '/'
        p.setString("truncated", "ab\xe2\x82");
        // The one good call: a two-byte and a four-byte character must pass, so five of the six
        // calls are logged.
        p.setString("name", "h\xc3\xa9llo \xf0\x9f\x98\x80");
        EXPECT_EQ(log.count("not valid UTF-8"), 5) << testing::PrintToString(log.lines);
        EXPECT_EQ(log.lines.size(), 5u);
        EXPECT_FALSE(p.hasKey("playerName"));
        EXPECT_TRUE(p.flush());
    }
    Preferences again(file());
    EXPECT_TRUE(again.quarantinedPath().empty());
    EXPECT_EQ(again.getString("name"), "h\xc3\xa9llo \xf0\x9f\x98\x80");
    EXPECT_FALSE(again.hasKey("overlong"));
}

TEST_F(HostilePrefs, AFailingDiskLogsOnceBacksOffAndSaysWhenWritesResume) {
    Preferences p(file());
    engine::World world;
    // From here the world's frames drive the writes; the test never calls flush. The store is
    // declared first so that it outlives the world that points to it.
    world.setPreferences(&p);
    fs::create_directory(file() + ".tmp"); // the temporary file cannot be created
    p.setInt("DiffData", 3);
    support::LogCapture log(true);
    // Within 600 frames the gaps between tries are 31, 61, 121 and 241, roughly doubling; another
    // gap of even 241 after frame 455 would pass the end.
    support::stepFrames(world, 600);
    EXPECT_EQ(log.count("cannot write"), 1) << testing::PrintToString(log.lines);
    EXPECT_TRUE(p.dirty());
    EXPECT_FALSE(fs::exists(file()));
    fs::remove(file() + ".tmp");
    // The longest wait plus one frame is sure to contain the next try, wherever the back-off
    // stands.
    support::stepFrames(world, Preferences::kRetryMost + 1);
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(Preferences(file()).getInt("DiffData"), 3);
    ASSERT_EQ(log.count("written again after"), 1);
    // Tries at frames 1, 32, 93, 214, 455: a back-off, not a try every frame.
    const std::string& line = *std::find_if(log.lines.begin(), log.lines.end(),
                                            [](const std::string& l) { return l.find("written again") != l.npos; });
    EXPECT_NE(line.find("after 5 failed tries"), std::string::npos) << line;
    int errors = 0;
    for (const auto& l : log.lines) errors += l.find("cannot write") != l.npos;
    EXPECT_EQ(errors, 1);
}

// Runs `body` in a child that cannot write where permissions forbid it, even under root (a
// user namespace of its own drops root's override); returns what it printed, or nothing
// when no such child can be made here.
std::optional<std::string> unprivileged(const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    // The child leaves by _exit on each path, so it neither returns into gtest nor runs exit
    // handlers inherited from the parent.
    if (pid == 0) {
        ::close(out[0]);
        // Exit code 77 stands for "no namespace here", which the parent turns into nullopt and the
        // caller into a skip.
        if (::geteuid() == 0 && ::unshare(CLONE_NEWUSER) != 0) ::_exit(77);
        const std::string text = body();
        if (::write(out[1], text.data(), text.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    // Reading comes before waiting: a child with more output than the pipe holds would block in
    // write while the parent blocked in waitpid. The read returns 0 only once every write end is
    // closed, hence the parent closing its own copy first.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child crashed: " << status;
    return text;
}

TEST_F(HostilePrefs, ReadOnlyDirectorySaysTheBrokenFileStaysAndNeverWritesOverIt) {
    write("{not json");
    // Read and execute without write: the broken file can still be opened, but nothing in the
    // directory can be created, renamed or removed.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const auto text = unprivileged([&] {
        std::string lines;
        {
            // The capture outlives the store in the inner block, so a line logged while the store
            // is destroyed is still caught before the lines are joined.
            support::LogCapture log;
            {
                Preferences p(file());
                engine::World world;
                world.setPreferences(&p);
                p.setInt("DiffData", 1);
                support::stepFrames(world, 600);
            }
            for (const auto& l : log.lines) lines += l + "\n";
        }
        return lines;
    });
    if (!text) GTEST_SKIP() << "no unprivileged child here";
    EXPECT_EQ(support::readFile(file()), "{not json") << "the player's file is untouched";
    std::vector<std::string> lines;
    for (size_t a = 0, b; (b = text->find('\n', a)) != std::string::npos; a = b + 1) lines.push_back(text->substr(a, b - a));
    // Three lines for 600 frames: the load, the failed write and the lost changes. The count is
    // asserted because the lines are indexed next.
    ASSERT_EQ(lines.size(), 3u) << *text;
    EXPECT_NE(lines[0].find("could not move it aside"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not written over"), std::string::npos);
    EXPECT_NE(lines[1].find("cannot write"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("changes since the last write are lost"), std::string::npos) << lines[2];
}

} // namespace
