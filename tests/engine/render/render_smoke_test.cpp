// Draws the fixture scene in a real window (run under Xvfb) and looks at the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <SDL.h>
#include <stb_image.h>

#include "engine/backends/desktop/desktop.h"
#include "engine/screen/screen_draw.h"
#include "engine/screen/screen_elements.h"
#include "render_fixture.h"

using namespace engine;

namespace {

struct Picture {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Vec3 at(int x, int y) const { // y from the top
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f};
    }
    size_t distinctColours() const {
        std::set<uint32_t> s;
        for (size_t i = 0; i < px.size(); i += 4) s.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
        return s.size();
    }
    /// Mean brightness of a rectangle (fractions of the picture, y from the top).
    float mean(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = int(y0 * float(h)); y < int(y1 * float(h)); ++y)
            for (int x = int(x0 * float(w)); x < int(x1 * float(w)); ++x, ++n) {
                const Vec3 c = at(x, y);
                sum += (c.r + c.g + c.b) / 3;
            }
        return n ? float(sum / n) : 0;
    }
};

class RenderSmoke : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        DesktopConfig c;
        c.vsync = false;
        std::string err;
        if (!desktop.open(c, err)) GTEST_SKIP() << "no window: " << err;
        desktop.attach(w.world);
        ASSERT_TRUE(w.world.loadSceneNow("lit"));
    }
    void TearDown() override { desktop.detach(w.world); }
    Picture frame(int frames = 1) {
        Picture p;
        for (int i = 0; i < frames; ++i) {
            desktop.pollEvents();
            w.world.step(support::kFrame, desktop.takeInput(double(i) / 60));
            if (i + 1 < frames) desktop.swap();
        }
        EXPECT_TRUE(desktop.renderer().readPixels(p.px, p.w, p.h));
        desktop.swap();
        return p;
    }
    DesktopBackend desktop; // outlives the world
    test::RenderWorld w;
};

TEST_F(RenderSmoke, SceneWithLightsAndFogIsNeitherBlankNorOneColour) {
    const Picture p = frame(20);
    ASSERT_EQ(p.w, 1280);
    ASSERT_EQ(p.h, 720);
    EXPECT_GT(p.distinctColours(), 200u);
    // The lamp-lit back wall is brighter than the sky above the room.
    EXPECT_GT(p.mean(0.45f, 0.5f, 0.55f, 0.6f), p.mean(0.4f, 0.05f, 0.6f, 0.15f) + 0.15f);
    // The red ball in the middle of the view.
    const Vec3 ball = p.at(640, 440);
    EXPECT_GT(ball.r, ball.g * 2 + 0.1f);
    const auto& s = desktop.renderer().lastFrameStats();
    EXPECT_GE(s.drawCalls, 5); // batch, floor, ball, window, particles
    EXPECT_LE(s.drawCalls, 8);

    // All fog: the view turns to the fog colour.
    renderSettings(w.world).fogEndDistance = 0;
    const Picture fogged = frame();
    const Vec3 f = fogged.at(640, 500), fogColour{0.1f, 0.1f, 0.12f};
    EXPECT_LT(glm::length(f - fogColour), 0.02f);
}

TEST_F(RenderSmoke, FogShowsWhatIsBeforeItsEndAndHidesWhatIsPast) {
    // The red ball about 6.6 m from the camera, against the picture without fog.
    RenderSettings& s = renderSettings(w.world);
    s.fog = false;
    const Vec3 clear = frame(2).at(640, 440);
    const Vec3 fogColour{0.1f, 0.1f, 0.12f};
    ASSERT_GT(clear.r - fogColour.r, 0.2f);
    struct Case {
        const char* what;
        float start, end;
        float lo, hi; // how much of the ball shows through (red, 0: fog colour, 1: as without fog)
    } cases[] = {
        {"a hard edge far behind it", 100, 100, 0.99f, 1.01f},
        {"a hard edge at its start", 100, 50, 0.99f, 1.01f},
        {"a ramp that starts behind it", 90, 100, 0.99f, 1.01f},
        {"a ramp over twice its distance", 0, 13.2f, 0.42f, 0.58f},
        {"a ramp that ends before it", 0, 3, -0.01f, 0.01f},
    };
    s.fog = true;
    for (const Case& c : cases) {
        s.fogStartDistance = c.start;
        s.fogEndDistance = c.end;
        const float shows = (frame().at(640, 440).r - fogColour.r) / (clear.r - fogColour.r);
        EXPECT_GE(shows, c.lo) << c.what;
        EXPECT_LE(shows, c.hi) << c.what;
    }
}

TEST_F(RenderSmoke, AlikeRenderersDrawAsInstancesLitOneByOne) {
    // Four red cubes of one material, not static: one instanced draw. The two by the lamp are
    // lit by it; the two behind the back wall are not (the wall stops the light).
    auto red = std::make_shared<Material>();
    red->color = {1, 0.1f, 0.1f, 1};
    const Vec3 at[] = {{11.4f, 0.5f, 1.2f}, {12.6f, 0.5f, 1.2f}, {11.4f, 0.5f, 4.6f}, {12.6f, 0.5f, 4.6f}};
    for (const Vec3& p : at) {
        auto& o = w.object("Cube", p);
        o.setLocalScale(Vec3(0.3f));
        auto* r = o.addComponent<MeshRenderer>();
        r->meshName = "box";
        r->setSharedMaterial(red);
    }
    Camera* cam = w.world.find("Main Camera")->getComponent<Camera>();
    cam->gameObject().setPosition({12, 8, 2.9f}); // looking straight down over the back wall
    cam->gameObject().setLocalEulerAngles({90, 0, 0});
    renderSettings(w.world).eyeLightIntensity = 0;
    const Picture p = frame(2);
    auto pixel = [&](Vec3 world) {
        const Vec3 s = cam->worldToScreenPoint(world);
        return p.at(int(s.x), p.h - 1 - int(s.y));
    };
    for (int i = 0; i < 2; ++i) {
        const Vec3 c = pixel(at[i]);
        EXPECT_GT(c.r, 0.3f) << "cube " << i << " by the lamp";
        EXPECT_GT(c.r, c.g * 2) << "cube " << i;
    }
    for (int i = 2; i < 4; ++i) EXPECT_LT(pixel(at[i]).r, pixel(at[0]).r * 0.6f) << "cube " << i << " behind the wall";
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    EXPECT_EQ(std::count_if(f.views[0].opaque.begin(), f.views[0].opaque.end(),
                            [](const DrawItem& i) { return i.instanceCount == 4; }),
              1);
}

TEST_F(RenderSmoke, ASpotLightsItsConeOnlyAndAPointLightAllRound) {
    // Draws with a spot among their lights take the shader with cones, the others one without:
    // the floor under a lamp 3 m up, seen from above, lit only where the lamp's kind reaches.
    w.world.find("Lamp")->setActive(false);
    renderSettings(w.world).eyeLightIntensity = 0;
    Camera* cam = w.world.find("Main Camera")->getComponent<Camera>();
    cam->gameObject().setPosition({12, 6, -3});
    cam->gameObject().setLocalEulerAngles({90, 0, 0});
    auto* lamp = w.object("Spot", {12, 3, -3}, {90, 0, 0}).addComponent<Light>();
    lamp->range = 8;
    lamp->spotAngle = 30; // 0.8 m round on the floor
    auto brightness = [&](const Picture& p, Vec3 world) {
        const Vec3 s = cam->worldToScreenPoint(world);
        const Vec3 c = p.at(int(s.x), p.h - 1 - int(s.y));
        return (c.r + c.g + c.b) / 3;
    };
    const Vec3 under{12, 0.1f, -3}, aside{13.6f, 0.1f, -3};
    lamp->intensity = 0;
    const Picture dark = frame(2);
    lamp->intensity = 1.5f;
    lamp->type = LightType::Spot;
    const Picture spot = frame(2);
    lamp->type = LightType::Point;
    const Picture point = frame(2);
    EXPECT_GT(brightness(spot, under), brightness(dark, under) + 0.2f);
    EXPECT_NEAR(brightness(spot, aside), brightness(dark, aside), 0.02f) << "outside the cone";
    EXPECT_NEAR(brightness(point, under), brightness(spot, under), 0.02f) << "the cone's middle as a point light's";
    EXPECT_GT(brightness(point, aside), brightness(dark, aside) + 0.1f);
}

TEST_F(RenderSmoke, BoxesDrawnAloneLayTheirMetresAsAMeshOfTheirOwnWould) {
    // Two turned crates of one checked material at two sizes. Drawn alone they share one
    // instanced draw whose metres the backend lays from each model; with a lightmap slot the
    // scene has none for (drawn as without one) each takes a mesh of its own in metres.
    auto checked = std::make_shared<Material>();
    checked->name = "checked";
    checked->mainTexture = "checker";
    checked->tileSize = {0.5f, 0.5f};
    struct Crate {
        Vec3 at, size, euler;
    } crates[] = {{{11.2f, 0.7f, -3}, {0.8f, 1.1f, 0.6f}, {0, 30, 0}}, {{12.9f, 0.5f, -2.6f}, {0.5f, 0.9f, 1.2f}, {10, -25, 0}}};
    for (auto* e : w.world.findComponents<ParticleEmitter>()) e->setEnabled(false); // the steam moves between frames
    std::vector<MeshRenderer*> renderers;
    for (const Crate& c : crates) {
        auto& o = w.object("Crate", c.at, c.euler);
        o.setLocalScale(c.size);
        auto* r = o.addComponent<MeshRenderer>();
        r->meshName = "box";
        r->setSharedMaterial(checked);
        renderers.push_back(r);
    }
    const Picture shared = frame(2);
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    EXPECT_EQ(std::count_if(f.views[0].opaque.begin(), f.views[0].opaque.end(),
                            [](const DrawItem& i) { return i.instanceCount == 2 && i.metreUvsFromModel; }),
              1);
    for (MeshRenderer* r : renderers) r->lightmapIndex = 9;
    const Picture own = frame();
    double diff = 0;
    float worst = 0;
    std::set<uint32_t> colours;
    int n = 0;
    for (int y = 380; y < 720; ++y)
        for (int x = 300; x < 980; ++x, ++n) {
            const Vec3 a = shared.at(x, y), b = own.at(x, y);
            const float d = glm::length(a - b);
            diff += d;
            worst = std::max(worst, d);
            colours.insert(uint32_t(a.r * 255) << 16 | uint32_t(a.g * 255) << 8 | uint32_t(a.b * 255));
        }
    EXPECT_GT(colours.size(), 200u) << "the checks show";
    EXPECT_LT(diff / n, 0.002) << "the same picture";
    EXPECT_LT(worst, 0.02f);
}

TEST_F(RenderSmoke, ColoursOfOneMaterialShareAnInstancedDrawEachInItsOwn) {
    // Two cubes give the wall material a colour each ("color" in scene data): one instanced
    // draw, each cube in its colour. A third writes its own material: drawn alone.
    const Vec3 at[] = {{11.4f, 0.5f, -2}, {12.6f, 0.5f, -2}, {12, 1.4f, -2}};
    const Color colours[] = {{1, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 1, 1}, {0.1f, 1, 0.1f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto& o = w.object("Cube", at[i]);
        o.setLocalScale(Vec3(0.5f));
        auto* r = o.addComponent<MeshRenderer>();
        r->meshName = "box";
        r->materialName = "wall";
        if (i < 2) r->colorOverride = {true, colours[i]};
        else r->material().color = colours[i];
    }
    for (auto* e : w.world.findComponents<ParticleEmitter>()) e->setEnabled(false);
    const Picture p = frame(2);
    Camera* cam = w.world.find("Main Camera")->getComponent<Camera>();
    auto pixel = [&](Vec3 world) {
        const Vec3 s = cam->worldToScreenPoint(world);
        return p.at(int(s.x), p.h - 1 - int(s.y));
    };
    const Vec3 red = pixel(at[0]), blue = pixel(at[1]), green = pixel(at[2]);
    EXPECT_GT(red.r, 2 * std::max(red.g, red.b)) << "the first cube is red";
    EXPECT_GT(blue.b, 2 * std::max(blue.r, blue.g)) << "the second is blue";
    EXPECT_GT(green.g, 2 * std::max(green.r, green.b)) << "the third is green";
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    const auto& v = f.views[0];
    const auto shared = std::find_if(v.opaque.begin(), v.opaque.end(), [](const DrawItem& i) { return i.instanceCount > 0; });
    ASSERT_NE(shared, v.opaque.end());
    EXPECT_EQ(shared->instanceCount, 2u) << "the two colours of the wall; the written one alone";
    for (uint32_t k = 0; k < shared->instanceCount; ++k) {
        const DrawInstance& in = v.instances[shared->instanceBegin + k];
        const int i = Vec3(in.model[3]).x < 12 ? 0 : 1;
        EXPECT_EQ(in.color.r, colours[i].r);
        EXPECT_EQ(in.color.b, colours[i].b);
    }
}

TEST_F(RenderSmoke, DarkRoomStaysReadable) {
    // No lamps, no moon, no ambient: the eye light alone shows the walls.
    for (auto* l : w.world.findComponents<Light>()) l->setEnabled(false);
    RenderSettings& s = renderSettings(w.world);
    s.ambientLight = {0, 0, 0, 1};
    s.fog = false;
    w.world.find("Main Camera")->setPosition({12, 1.2f, 0.5f}); // inside the room
    const Picture p = frame();
    EXPECT_GT(p.mean(0.3f, 0.3f, 0.7f, 0.7f), 0.06f);
    s.eyeLightIntensity = 0;
    const Picture dark = frame();
    EXPECT_LT(dark.mean(0.3f, 0.3f, 0.7f, 0.7f), 0.01f);
}

TEST_F(RenderSmoke, AHeldModelIsNotCutByTheWallInFrontOfTheEye) {
    // The eye 0.25 m from a white wall, a red box held 0.5 m ahead (so half through the wall):
    // drawn as a view model it shows whole; drawn with the world only the wall would show.
    Camera* cam = w.world.find("Main Camera")->getComponent<Camera>();
    cam->nearClipPlane = 0.05f;
    cam->gameObject().setPosition({12, 1.2f, 0.5f});
    cam->gameObject().setLocalEulerAngles({0, 0, 0});
    auto white = std::make_shared<Material>(), red = std::make_shared<Material>();
    white->color = {1, 1, 1, 1};
    red->color = {1, 0, 0, 1};
    auto& wall = w.object("Wall", {12, 1.2f, 0.8f});
    wall.setLocalScale({4, 4, 0.1f});
    auto* wr = wall.addComponent<MeshRenderer>();
    wr->meshName = "box";
    wr->setSharedMaterial(white);
    auto& held = w.object("Held", {12, 1.2f, 1.0f});
    held.setLocalScale({0.2f, 0.2f, 0.4f});
    auto* hr = held.addComponent<MeshRenderer>();
    hr->meshName = "box";
    hr->setSharedMaterial(red);
    hr->viewModel = true;
    const Picture p = frame(2);
    const Vec3 c = p.at(640, 360);
    EXPECT_GT(c.r, c.g * 2 + 0.05f) << "the held box shows in front of the wall";
    const Vec3 beside = p.at(300, 360);
    EXPECT_LT(std::fabs(beside.r - beside.g), 0.05f) << "the wall beside it";
    hr->viewModel = false;
    const Vec3 cut = frame(2).at(640, 360);
    EXPECT_LT(std::fabs(cut.r - cut.g), 0.05f) << "drawn with the world, the wall hides it";
}

TEST_F(RenderSmoke, EscapeAsksBeforeTheWindowQuits) {
    auto press = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    const float before = frame().mean(0.3f, 0.3f, 0.7f, 0.7f);
    press(SDLK_ESCAPE);
    EXPECT_TRUE(desktop.pollEvents()) << "the first Esc only asks";
    EXPECT_TRUE(desktop.quitPrompt().isOpen());
    const Picture asked = frame();
    if (const char* shot = std::getenv("HAGWEN_PROMPT_SHOT")) desktop.renderer().writeScreenshot(shot);
    EXPECT_NE(asked.mean(0.3f, 0.3f, 0.7f, 0.7f), before) << "the question covers the middle";
    press(SDLK_SPACE);
    EXPECT_TRUE(desktop.pollEvents()) << "another key goes back to the game";
    EXPECT_FALSE(desktop.quitPrompt().isOpen());
    press(SDLK_ESCAPE);
    press(SDLK_ESCAPE);
    EXPECT_FALSE(desktop.pollEvents()) << "Esc twice quits";
}

TEST_F(RenderSmoke, ScreenLayerQuadsAndTextDrawOnTop) {
    ScreenDrawList list;
    list.screenSize = {1280, 720};
    ScreenQuad q;
    q.rectPx = {100, 100, 200, 100}; // lower left at (100, 100)
    q.color = {0, 0, 1, 1};
    list.quads.push_back(q);
    ScreenTextRun t;
    t.text = "Day 1 — åäö…";
    t.positionPx = {640, 600};
    t.fontPx = 48;
    t.anchor = int(TextAnchor::MiddleCenter);
    t.color = {1, 1, 1, 1};
    list.texts.push_back(t);
    list.order = {{false, 0}, {true, 0}};
    w.service->setScreenSource([&](World&) { return &list; });
    const Picture p = frame();
    const Vec3 inQuad = p.at(200, 720 - 150);
    EXPECT_GT(inQuad.b, 0.95f);
    EXPECT_LT(inQuad.r, 0.05f);
    // The text: bright strokes on the fog-coloured sky around (640, 120 from the top), and
    // nothing but sky far right of it.
    const float sky = (0.1f + 0.1f + 0.12f) / 3;
    EXPECT_GT(p.mean(0.4f, 0.13f, 0.6f, 0.20f), sky + 0.05f);
    EXPECT_NEAR(p.mean(0.85f, 0.13f, 0.95f, 0.20f), sky, 0.01f);
    const Vec2 size = desktop.renderer().measureText(t.text, 48);
    EXPECT_GT(size.x, 150);
    EXPECT_LT(size.x, 400);
    EXPECT_EQ(size.y, 48);
    EXPECT_EQ(desktop.renderer().measureText("a\nb\nc", 20).y, 60);
}

TEST(ScreenCover, OnlyAPlainOpaqueQuadOverTheWholeScreenHidesTheViews) {
    struct Case {
        const char* what;
        Vec4 rect;
        float alpha;
        const char* texture;
        bool covers;
    } cases[] = {
        {"the whole screen", {0, 0, 1280, 720}, 1, "", true},
        {"past every edge", {-10, -10, 1300, 740}, 1, "", true},
        {"all but a pixel row", {0, 1, 1280, 719}, 1, "", false},
        {"almost opaque", {0, 0, 1280, 720}, 0.99f, "", false},
        {"a texture, which may have holes", {0, 0, 1280, 720}, 1, "vignette", false},
        {"turned inside out", {1280, 720, -1280, -720}, 1, "", false},
    };
    for (const Case& c : cases) {
        ScreenDrawList list;
        list.screenSize = {1280, 720};
        ScreenQuad q;
        q.rectPx = c.rect;
        q.color = {0, 0, 0, c.alpha};
        q.texture = c.texture;
        list.quads.push_back(q);
        list.order = {{false, 0}};
        EXPECT_EQ(coversScreen(list), c.covers) << c.what;
    }
    EXPECT_FALSE(coversScreen(ScreenDrawList{}));
}

TEST_F(RenderSmoke, AFullScreenCardHidesTheViewsWithoutDrawingThem) {
    ScreenDrawList list;
    list.screenSize = {1280, 720};
    ScreenQuad card;
    card.rectPx = {0, 0, 1280, 720};
    card.color = {0, 0, 0, 1};
    list.quads.push_back(card);
    ScreenQuad mark; // drawn over the card
    mark.rectPx = {600, 300, 80, 80};
    mark.color = {1, 1, 1, 1};
    list.quads.push_back(mark);
    list.order = {{false, 0}, {false, 1}};
    w.service->setScreenSource([&](World&) { return &list; });
    const Picture p = frame(2);
    EXPECT_EQ(desktop.renderer().lastFrameStats().drawCalls, 2) << "the two quads, no view";
    EXPECT_LT(glm::length(p.at(100, 100)), 0.01f);
    EXPECT_GT(p.at(640, 720 - 340).r, 0.99f);
    list.quads[0].color.a = 0.5f; // the room shows through: drawn again
    const Picture through = frame();
    EXPECT_GT(desktop.renderer().lastFrameStats().drawCalls, 2);
    EXPECT_GT(through.mean(0.45f, 0.5f, 0.55f, 0.6f), 0.02f);
    // Below render scale 1 the card still covers the window: nothing is stretched under it.
    list.quads[0].color.a = 1;
    desktop.renderer().setRenderScale(0.5f);
    const Picture small = frame(2);
    EXPECT_EQ(desktop.renderer().lastFrameStats().drawCalls, 2);
    EXPECT_LT(glm::length(small.at(100, 100)), 0.01f);
    EXPECT_GT(small.at(640, 720 - 340).r, 0.99f);
}

TEST_F(RenderSmoke, TheScreenLayerDrawsThroughTheRendererAndMeasuresWithItsFont) {
    desktop.detach(w.world);
    registerRenderComponents();
    registerScreenComponents();
    World world(test::RenderWorld::config());
    installScreen(world, {}); // before the renderer, so its list is made first each frame
    installRender(world, {});
    desktop.attach(world);
    ASSERT_TRUE(world.loadSceneNow("plain"));
    world.createObject("Cam").addComponent<Camera>()->clearColor = {0, 0, 0, 1};
    auto& label = world.createObject("Label");
    label.setPosition({0.5f, 0.5f, 0});
    auto* text = label.addComponent<ScreenText>();
    text->text = "WWWWWWWW";
    text->fontSize = 64;
    text->anchor = int(TextAnchor::MiddleCenter);
    world.step(support::kFrame, {});
    Picture p;
    ASSERT_TRUE(desktop.renderer().readPixels(p.px, p.w, p.h));
    desktop.swap();
    EXPECT_GT(p.mean(0.4f, 0.45f, 0.6f, 0.55f), 0.08f) << "white text in the middle";
    EXPECT_LT(p.mean(0.0f, 0.0f, 0.2f, 0.2f), 0.01f);
    const Vec2 measured = ScreenLayer::measureText(world, text->text, 64);
    EXPECT_EQ(measured, desktop.renderer().measureText(text->text, 64)) << "hit tests use the drawn metrics";
    EXPECT_NE(measured, ScreenLayer::estimateText(text->text, 64));
    desktop.detach(world);
    desktop.attach(w.world); // for TearDown
}

TEST_F(RenderSmoke, ScreenshotIsAPngOfTheFrame) {
    for (int i = 0; i < 3; ++i) {
        w.world.step(support::kFrame, {});
        if (i < 2) desktop.swap();
    }
    const std::string file = (std::filesystem::temp_directory_path() / "hagwen_render_smoke.png").string();
    ASSERT_TRUE(desktop.renderer().writeScreenshot(file));
    desktop.swap();
    int pw = 0, ph = 0, n = 0;
    stbi_uc* data = stbi_load(file.c_str(), &pw, &ph, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(pw, 1280);
    EXPECT_EQ(ph, 720);
    stbi_image_free(data);
    std::filesystem::remove(file);
    EXPECT_FALSE(desktop.renderer().writeScreenshot("/no/such/dir/x.png"));
}

} // namespace
