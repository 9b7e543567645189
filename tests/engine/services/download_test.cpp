// The download service against a loopback server: what it fetches and refuses, its timeout and
// size cap, its redirect rules, and when results reach the main thread.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/services/download.h"
#include "tests/support/http_server.h"
#include "tests/support/support.h"

using engine::Downloads;
using Route = support::HttpServer::Route;

namespace {

struct Fetch : ::testing::Test {
    engine::World world;
    support::HttpServer server;

    /// Fetches and steps frames until the result is handed over (bounded).
    Downloads::Result fetch(Downloads& d, const std::string& url, int* frames = nullptr) {
        const auto id = d.get(world, url);
        // The service is not installed in the world, so beginFrame is called by hand after each
        // step. With the 2 ms sleep the 2000 rounds last at least 4 seconds, longer than the
        // timeouts used with this helper.
        for (int f = 1; f <= 2000; ++f) {
            world.step(support::kFrame);
            d.beginFrame(world);
            if (d.finished(id)) {
                if (frames) *frames = f;
                return d.take(id);
            }
            // Stepping frames takes almost no real time, while the transfer runs on the real
            // clock, so the loop has to give it some.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // ADD_FAILURE does not end the test; the caller goes on with an empty result.
        ADD_FAILURE() << "never finished";
        return {};
    }
};

TEST(DownloadAddress, OnlyPlainHttpAddressesAreFetched) {
    struct Case {
        std::string url;
        bool ok;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8/config.txt", true}, {"HTTPS://example.org/x?a=b", true},
        {"", false}, {"file:///etc/passwd", false}, {"ftp://example.org/x", false},
        {"javascript:alert(1)", false}, {"http://", false}, {"http:///path", false},
        {"http://exa mple.org/", false}, {"http://example.org/\n", false}, {"gopher://x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Downloads::isFetchable(c.url), c.ok) << c.url;
    // Query and fragment are cut off, since they may carry tokens.
    EXPECT_EQ(Downloads::redacted("https://h.example/cfg.txt?token=secret#x"), "https://h.example/cfg.txt");
}

TEST_F(Fetch, GivesTheBodyWhateverTheStatusAndRefusesOtherSchemes) {
    Downloads d({.timeoutMs = 3000});
    server.route("/config.txt", Route::ok("bannerIDBeginAbannerIDLast"));
    server.route("/gone", Route::answer(404, "nothing here"));
    Downloads::Result r = fetch(d, server.url("/config.txt"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "bannerIDBeginAbannerIDLast");
    r = fetch(d, server.url("/gone"));
    EXPECT_TRUE(r.ok) << "the transfer worked; the status is the reader's business";
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "nothing here");

    support::LogCapture errors;
    // A refusal arrives as an ordinary finished result with ok false, so callers need no separate
    // path for it. The unchanged request count shows that the server was not contacted.
    for (const char* refused : {"file:///etc/hostname", "ftp://127.0.0.1/x", "data:text/plain,hi"}) {
        const int before = server.requests();
        r = fetch(d, refused);
        EXPECT_FALSE(r.ok) << refused;
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(server.requests(), before);
    }
    EXPECT_TRUE(errors.contains("refusing"));
    EXPECT_FALSE(errors.contains("/etc/hostname")) << "a refused address is not logged";
}

TEST_F(Fetch, TimesOutAndCapsTheSize) {
    // Both limits are small to keep the test quick: 300 ms for a transfer and 1000 bytes for a
    // body.
    Downloads d({.timeoutMs = 300, .maxBytes = 1000});
    support::HttpServer silent; // answers nothing: one connection at a time, and this one hangs
    silent.route("/hang", Route::hanging());
    server.route("/big", Route::ok(std::string(5000, 'x')));
    // Exactly as long as the cap, which still passes, so the limit is inclusive.
    server.route("/fits", Route::ok(std::string(1000, 'y')));
    support::LogCapture errors;
    const auto start = std::chrono::steady_clock::now();
    Downloads::Result r = fetch(d, silent.url("/hang"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    // Ten times the timeout, which leaves room for a slow machine but still fails if the timeout
    // is not applied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(errors.contains("timed out"));
    r = fetch(d, server.url("/big"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty()) << "over the cap is a failure, not a cut text";
    EXPECT_TRUE(errors.contains("larger than 1000"));
    r = fetch(d, server.url("/fits"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body.size(), 1000u);
}

TEST_F(Fetch, FollowsHttpRedirectsUpToTheCapButNeverToAnotherScheme) {
    Downloads d({.timeoutMs = 3000, .maxRedirects = 2});
    server.route("/final", Route::ok("here"));
    // The chain is /r3 to /r2 to /r1 to /final. From /r2 it takes two redirects, just the cap, and
    // from /r3 it takes three.
    server.route("/r1", Route::redirect(server.url("/final")));
    server.route("/r2", Route::redirect(server.url("/r1")));
    server.route("/r3", Route::redirect(server.url("/r2")));
    // The first address is acceptable and the target is not, so the scheme has to be checked again
    // at a redirect.
    server.route("/tofile", Route::redirect("file:///etc/hostname"));
    EXPECT_EQ(fetch(d, server.url("/r2")).body, "here");
    Downloads::Result r = fetch(d, server.url("/r3"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("redirects"), std::string::npos) << r.error;
    r = fetch(d, server.url("/tofile"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(Fetch, LockstepHandsOverInTheSameFrameHoweverLongTheWorkerTakes) {
    // A slow answer and a quick one arrive in the same frame: the frame is fixed, not the timing.
    server.route("/slow", Route::ok("slow", 300));
    server.route("/quick", Route::ok("quick"));
    for (const char* path : {"/slow", "/quick"}) {
        // A new world and service for each path start the frame count afresh.
        engine::World w;
        Downloads d({.timeoutMs = 3000, .lockstep = true, .handOverFrames = 5});
        const auto id = d.get(w, server.url(path));
        int handed = 0;
        // There is no sleep in this loop, so its frames pass far faster than the slow answer
        // arrives. The service itself has to wait in its fifth frame, and must hold the quick
        // answer back until then.
        for (int f = 1; f <= 10 && !handed; ++f) {
            w.step(support::kFrame);
            d.beginFrame(w);
            if (d.finished(id)) handed = f;
        }
        EXPECT_EQ(handed, 5) << path;
        // Skipping the slash turns the path into the expected body, "slow" or "quick".
        EXPECT_EQ(d.take(id).body, std::string(path + 1));
        EXPECT_FALSE(d.finished(id)) << "taken once";
    }
}

TEST_F(Fetch, ADestroyedServiceEndsItsTransfersAtOnce) {
    server.route("/hang", Route::hanging());
    const auto start = std::chrono::steady_clock::now();
    {
        Downloads d({.timeoutMs = 20000});
        d.get(world, server.url("/hang"));
        // Gives the transfer time to start, so that the destructor meets one that is really
        // hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The timeout is 20 seconds, so finishing within 3 shows that the destructor cancelled the
    // transfer instead of waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

} // namespace
