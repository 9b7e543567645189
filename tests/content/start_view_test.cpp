// The start view of the game's house in a real window (run under Xvfb) against a picture
// taken before the renderer's fragment savings: the depth pass, the fog's far plane and the
// lighting must leave the look as it was. HAGWEN_START_VIEW_SHOT=file.png keeps the new one
// (at the stored picture's half size).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "app/options.h"
#include "app/session.h"
#include "engine/backends/desktop/desktop.h"
#include "engine/core/world.h"
#include "tests/support/game_start.h"

namespace {

/// RGB at half the size, each pixel the mean of a 2x2 block (so a stored picture stays small).
std::vector<uint8_t> halve(const std::vector<uint8_t>& rgba, int w, int h) {
    std::vector<uint8_t> out(size_t(w / 2) * size_t(h / 2) * 3);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) sum += rgba[(size_t(2 * y + dy) * size_t(w) + size_t(2 * x + dx)) * 4 + size_t(c)];
                out[(size_t(y) * size_t(w / 2) + size_t(x)) * 3 + size_t(c)] = uint8_t((sum + 2) / 4);
            }
    return out;
}

TEST(StartView, LooksAsItDidBeforeTheFragmentSavings) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    int rw = 0, rh = 0, rn = 0;
    stbi_uc* ref = stbi_load(HAGWEN_START_VIEW_REFERENCE, &rw, &rh, &rn, 3);
    ASSERT_NE(ref, nullptr) << "cannot read " << HAGWEN_START_VIEW_REFERENCE;
    const std::vector<uint8_t> expected(ref, ref + size_t(rw) * size_t(rh) * 3);
    stbi_image_free(ref);

    const std::string data = (std::filesystem::temp_directory_path() / ("hagwen-start-view-" + std::to_string(getpid()))).string();
    engine::DesktopBackend desktop; // outlives the world
    engine::DesktopConfig config;
    config.vsync = false;
    std::string err;
    if (!desktop.open(config, err)) GTEST_SKIP() << "no window: " << err;
    ASSERT_EQ(desktop.renderer().renderScale(), 1.0f);
    app::Options o;
    o.scene = "Scene";
    o.dataDir = data;
    o.contentDir = HAGWEN_CONTENT_DIR;
    app::Session session(o, false);
    engine::World& world = session.world;
    desktop.attach(world);
    ASSERT_TRUE(session.loadFirstScene());
    ASSERT_TRUE(support::finishGameStart(world)); // the player's own view, after the wake-up
    // As `hagwen --scene Scene --screenshot FILE --frames 240` takes it: fixed steps, no input.
    double clock = 0;
    for (int i = 0; i < 240; ++i) {
        desktop.pollEvents();
        clock += 1.0 / 60;
        world.step(1.0f / 60, desktop.takeInput(clock));
        if (i + 1 < 240) desktop.swap();
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(desktop.renderer().readPixels(px, w, h));
    desktop.swap();
    desktop.detach(world);
    ASSERT_EQ(w / 2, rw);
    ASSERT_EQ(h / 2, rh);
    const std::vector<uint8_t> got = halve(px, w, h);
    if (const char* shot = std::getenv("HAGWEN_START_VIEW_SHOT")) stbi_write_png(shot, rw, rh, 3, got.data(), rw * 3);

    double diff = 0;
    size_t far = 0;
    for (size_t i = 0; i < got.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(got[i + size_t(c)]) - int(expected[i + size_t(c)]));
            diff += d;
            worst = std::max(worst, d);
        }
        far += worst > 24;
    }
    const double meanDiff = diff / double(got.size());
    const double farShare = double(far) / double(got.size() / 3);
    std::printf("start view against the stored picture: mean difference %.3f / 255, %.3f %% of pixels off by more than 24\n",
                meanDiff, farShare * 100);
    EXPECT_LE(meanDiff, 1.5) << "the start view looks different";
    EXPECT_LE(farShare, 0.005) << "parts of the start view look different";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

} // namespace
