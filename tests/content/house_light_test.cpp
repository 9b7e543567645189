// The game's house in a real window (run under Xvfb): the start view and the hall are dark
// but readable. Prints the mean grey levels the README quotes; HAGWEN_LIGHT_SHOTS=dir keeps
// the pictures to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/options.h"
#include "app/session.h"
#include "engine/backends/desktop/desktop.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "tests/support/game_start.h"

namespace {

struct View {
    const char* name;
    bool player; // the player's own camera after the wake-up; else a camera at x, y, z, pitch, yaw
    float at[5];
    float minGrey, maxGrey; // of 255
};

float meanGrey(const std::vector<uint8_t>& px) {
    double sum = 0;
    for (size_t i = 0; i < px.size(); i += 4) sum += (px[i] + px[i + 1] + px[i + 2]) / 3.0;
    return px.empty() ? 0 : float(sum / double(px.size() / 4));
}

TEST(HouseLight, StartViewAndHallAreDarkButReadable) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const View views[] = {
        {"start view (bedroom 1)", true, {}, 38, 110},
        {"hall, from the exit door", false, {12, 1.6f, 1.5f, 0, 0}, 45, 110},
        {"backyard, facing the house", false, {20, 1.6f, 30, -5, 200}, 16, 80},
    };
    const std::string data = (std::filesystem::temp_directory_path() / ("hagwen-light-" + std::to_string(getpid()))).string();
    engine::DesktopBackend desktop; // outlives the world
    engine::DesktopConfig config;
    config.vsync = false;
    std::string err;
    if (!desktop.open(config, err)) GTEST_SKIP() << "no window: " << err;
    app::Options o;
    o.scene = "Scene";
    o.dataDir = data;
    o.contentDir = HAGWEN_CONTENT_DIR;
    app::Session session(o, false);
    engine::World& world = session.world;
    desktop.attach(world);
    // The house's night look is the fogged one (the fog option on); with the fog off the
    // backyard reads darker.
    session.prefs.setInt("fogOnOff", 1);
    ASSERT_TRUE(session.loadFirstScene());
    ASSERT_TRUE(support::finishGameStart(world)); // the views are the player's, after the wake-up
    const char* shots = std::getenv("HAGWEN_LIGHT_SHOTS");
    engine::GameObject* eye = nullptr;
    double clock = 0;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            desktop.pollEvents();
            clock += 1.0 / 60;
            world.step(1.0f / 60, desktop.takeInput(clock));
            if (i + 1 < frames) desktop.swap();
        }
    };
    for (const View& v : views) {
        if (!v.player && !eye) {
            eye = &world.createObject("Light Check View");
            auto* cam = eye->addComponent<engine::Camera>();
            cam->depth = 1000;
            cam->nearClipPlane = 0.05f;
            cam->farClipPlane = 60;
        }
        if (eye) {
            eye->setPosition({v.at[0], v.at[1], v.at[2]});
            eye->setLocalEulerAngles({v.at[3], v.at[4], 0});
        }
        step(v.player ? 240 : 10);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(desktop.renderer().readPixels(px, w, h));
        if (shots) desktop.renderer().writeScreenshot(std::string(shots) + "/" + std::to_string(&v - views) + ".png");
        desktop.swap();
        const float grey = meanGrey(px);
        std::printf("mean grey level, %s: %.1f / 255\n", v.name, grey);
        EXPECT_GE(grey, v.minGrey) << v.name << ": too dark to find the way";
        EXPECT_LE(grey, v.maxGrey) << v.name << ": no longer a night";
    }
    desktop.detach(world);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

} // namespace
