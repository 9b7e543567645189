/*
 * Checks which addresses may be opened, what the browser service records when headless, and how a
 * real launch hands the address to the system. The headless tests go through engine::openUrl,
 * which finds the service in the world, and read back the recorded list and the log. The launch
 * test builds a Browser directly and puts its own xdg-open script first on PATH.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/browser.h"
#include "engine/setup.h"

namespace fs = std::filesystem;
using engine::Browser;

namespace {

TEST(Browser, OnlyPlainHttpLinksAreOpenable) {
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/offer?id=3&x=%20", true},
        {"http://example.org", true},
        {"HTTPS://example.org/", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\tx", false},
        {"https://example.org/\nx", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {" https://example.org", false},
        {"https://" + std::string(Browser::kMaxUrlBytes, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Browser::isOpenable(c.url), c.ok);
    }
}

TEST(Browser, HeadlessRecordsWhatItWouldOpenAndRefusesTheRest) {
    engine::World world;
    engine::EngineOptions headless;
    headless.headless = true;
    engine::installServices(world, headless);
    Browser* b = world.service<Browser>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mode(), Browser::Mode::Record);
    std::vector<std::string> errors;
    // The sink is process-wide and holds a reference to the local list, so it has to be reset
    // before that list goes out of scope.
    engine::setLogSink([&](engine::LogLevel l, std::string_view s) {
        if (l == engine::LogLevel::Error) errors.emplace_back(s);
    });
    EXPECT_TRUE(engine::openUrl(world, "https://example.org/a"));
    EXPECT_FALSE(engine::openUrl(world, "ftp://example.org/secret-token"));
    engine::resetLogSink();
    EXPECT_EQ(b->opened(), std::vector<std::string>{"https://example.org/a"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("secret-token"), std::string::npos) << "a refused address is not logged";
}

TEST(Browser, AWorldWithoutOneOpensNothing) {
    engine::World world;
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel l, std::string_view s) {
        if (l == engine::LogLevel::Error) errors.emplace_back(s);
    });
    // No services were installed in this world, so the call must fail with one logged error
    // instead of using a service that is not there.
    EXPECT_FALSE(engine::openUrl(world, "https://example.org"));
    engine::resetLogSink();
    EXPECT_EQ(errors.size(), 1u);
}

// The launch goes to whatever "xdg-open" is first on PATH: here a script that writes down its
// arguments, so the test sees that the address arrives as one argument, untouched by a shell.
TEST(Browser, LaunchPassesTheAddressAsOneArgument) {
    // The process number keeps test runs at the same time apart, and the removal clears what an
    // earlier run with that number may have left.
    const fs::path dir = fs::temp_directory_path() / ("hagwen-browser-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "args.txt";
    {
        std::ofstream s(dir / "xdg-open");
        // The script prints the argument count and then every argument, each followed by a bar. It
        // writes to a second name and renames at the end, so the result file is complete as soon
        // as it exists and the waiting loop cannot read half of it.
        s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
          << (dir / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    // A shell would run the two substitutions and split at the semicolon, ampersand and bar.
    // ${IFS} stands in for a space, which isOpenable would refuse.
    const std::string url = "https://example.org/$(touch${IFS}pwned);`id`&a=1|b";
    {
        Browser b(Browser::Mode::Launch);
        EXPECT_TRUE(b.open(url));
        // The launch does not report when the script is done, so this polls for its file, for
        // about 500 * 10 ms = 5 seconds at most.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::setenv("PATH", saved.c_str(), 1);
    std::stringstream got;
    got << std::ifstream(out).rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

} // namespace
