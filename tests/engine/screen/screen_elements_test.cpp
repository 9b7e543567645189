/*
 * Checks screen textures and texts from layout to draw list: where they lie, what they hit, how
 * they are tinted and in which order they are listed. A test sets fields on elements in a
 * ScreenWorld, then either asks the element directly through hitTest and screenRect or runs a
 * frame and reads the layer's list. That list holds quads and texts separately, with a common
 * order that points into both. It is built anew for each frame, so changed fields show in it only
 * after the next one.
 */
#include <gtest/gtest.h>

#include "tests/engine/screen/screen_fixture.h"

using namespace engine;
using test::ScreenWorld;

namespace {

TEST(ScreenTextureTest, HitTestCoversTheDrawnRectangleOnly) {
    // Screen 1280x720. The rectangle is the inset moved by the viewport point times the screen.
    struct Case {
        const char* what;
        Vec2 viewport;
        Vec4 inset;
        Vec2 point;
        bool hit;
    };
    // The rectangle is half open: x 100 with width 50 holds 100 but not 150. The viewport point
    // (0.5, 0.5) is pixel (640, 360), so an inset at -10 with size 20 covers 630..650 by 350..370.
    // A width of -50 from x 100 covers 50..100.
    const Case cases[] = {
        {"inside", {0, 0}, {100, 100, 50, 40}, {120, 120}, true},
        {"left and bottom edges are inside", {0, 0}, {100, 100, 50, 40}, {100, 100}, true},
        {"right edge is outside", {0, 0}, {100, 100, 50, 40}, {150, 120}, false},
        {"top edge is outside", {0, 0}, {100, 100, 50, 40}, {120, 140}, false},
        {"viewport point moves the inset", {0.5f, 0.5f}, {-10, -10, 20, 20}, {645, 355}, true},
        {"... so the inset alone misses", {0.5f, 0.5f}, {-10, -10, 20, 20}, {5, 5}, false},
        {"top right corner of the screen", {1, 1}, {-64, -64, 64, 64}, {1279, 719}, true},
        {"negative width spans back", {0, 0}, {100, 100, -50, 40}, {60, 120}, true},
        {"empty rectangle holds nothing", {0, 0}, {100, 100, 0, 40}, {100, 120}, false},
    };
    ScreenWorld s;
    auto& tex = s.add<ScreenTexture>("t");
    for (const Case& c : cases) {
        // The object's x and y are the viewport point, as a fraction of the screen; z plays no
        // part in the hit test.
        tex.gameObject().setPosition({c.viewport.x, c.viewport.y, 0});
        tex.pixelInset = c.inset;
        EXPECT_EQ(tex.hitTest(c.point), c.hit) << c.what;
    }
}

TEST(ScreenTextureTest, ButtonsAndTextsKeepTheirShareOfTheShorterSideAtEverySize) {
    // A 120-pixel button at the viewport point (0.86, 0.34) and an 18-pixel label over it,
    // laid out for 1280x720: on every screen they cover the same share of the shorter side, and
    // what takes touches is what is drawn.
    struct Case {
        const char* what;
        Vec2 screen;
        float scale; // shorter side / 720
    };
    const Case cases[] = {
        {"16:9, the reference", {1280, 720}, 1},
        {"16:9 full HD", {1920, 1080}, 1.5f},
        {"20:9 phone", {2400, 1080}, 1.5f},
        {"4:3 tablet", {2048, 1536}, 1536.0f / 720},
        {"portrait", {1080, 2400}, 1.5f},
        {"tiny window", {360, 200}, 200.0f / 720},
    };
    ScreenWorld s;
    auto& button = s.add<ScreenTexture>("button", {0.86f, 0.34f, 0});
    // Half the size to the left and below, so that the button is centred on its viewport point.
    button.pixelInset = {-60, -60, 120, 120};
    auto& label = s.add<ScreenText>("label", {0.86f, 0.34f, 0.1f});
    label.text = "Take";
    label.fontSize = 18;
    label.anchor = int(TextAnchor::MiddleCenter);
    label.pixelOffset = {0, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangle is read before the next frame runs, so it has to follow the new screen
        // size at once and not wait for a draw.
        s.world.input.screenSize = c.screen;
        const Vec2 centre{0.86f * c.screen.x, 0.34f * c.screen.y};
        const Rect r = button.screenRect();
        EXPECT_NEAR(r.width, 120 * c.scale, 1e-3);
        EXPECT_NEAR(r.height, 120 * c.scale, 1e-3);
        EXPECT_NEAR(r.center().x, centre.x, 1e-3);
        EXPECT_NEAR(r.center().y, centre.y, 1e-3);
        // Half a layout pixel to either side of the edge, which lies 60 layout pixels from the
        // centre. At scale 1.5 the edge is 90 pixels out: 89.25 hits and 90.75 misses.
        const float edge = 59.5f * c.scale;
        EXPECT_TRUE(button.hitTest(centre + Vec2(edge, edge)));
        EXPECT_FALSE(button.hitTest(centre + Vec2(60.5f * c.scale, 0)));
        s.frame();
        ASSERT_EQ(s.list().quads.size(), 1u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.list().quads[0].rectPx[i], r.toVec4()[i], 1e-3) << "drawn where it is hit";
        ASSERT_EQ(s.list().texts.size(), 1u);
        EXPECT_NEAR(s.list().texts[0].fontPx, 18 * c.scale, 1e-3);
        // The pixel offset scales like the size does: 10 becomes 15 pixels on a screen 1080 high.
        EXPECT_NEAR(s.list().texts[0].positionPx.y, centre.y + 10 * c.scale, 1e-3);
        EXPECT_NEAR(label.screenRect().height, 18 * c.scale, 1e-3);
    }
    // Code that lays a texture out in screen pixels gets those pixels back on any screen.
    s.world.input.screenSize = {2400, 1080};
    // The shorter side gives scale 1.5 here, so 300 screen pixels stand for 200 layout pixels;
    // setting must undo the scaling that reading applies.
    button.setScreenRect({100, 50, 300, 200});
    const Vec4 back = button.screenRect().toVec4(), want{100, 50, 300, 200};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], want[i], 1e-3);
}

TEST(ScreenTextureTest, SwitchedOffTexturesTakeNoTouchesButFadedOnesDo) {
    ScreenWorld s;
    auto& tex = s.add<ScreenTexture>("t");
    tex.pixelInset = {0, 0, 100, 100};
    tex.color.a = 0; // invisible, still a button
    EXPECT_TRUE(tex.hitTest({50, 50}));
    tex.setEnabled(false);
    EXPECT_FALSE(tex.hitTest({50, 50}));
    // Switched on again first, so that the inactive object is the only reason left for the miss.
    tex.setEnabled(true);
    tex.gameObject().setActive(false);
    EXPECT_FALSE(tex.hitTest({50, 50}));
}

TEST(ScreenTextureTest, TintOfHalfIsNeutralAndOpaque) {
    struct Case {
        float tint;
        float drawn;
    };
    // The drawn value is twice the tint, clamped to 0..1: 0.25 gives 0.5, 0.75 would give 1.5 and
    // becomes 1, -0.2 becomes 0. Alpha follows the same rule as the colour channels.
    const Case cases[] = {{0.5f, 1}, {0.25f, 0.5f}, {0, 0}, {0.75f, 1}, {1, 1}, {-0.2f, 0}, {0.1f, 0.2f}};
    for (const Case& c : cases) {
        const Color d = ScreenTexture::drawnColor({c.tint, c.tint, c.tint, c.tint});
        EXPECT_FLOAT_EQ(d.a, c.drawn) << "tint " << c.tint;
        EXPECT_FLOAT_EQ(d.r, c.drawn) << "tint " << c.tint;
    }

    // What the renderer gets: the doubled colour, and nothing for a fully faded texture.
    ScreenWorld s;
    auto& tex = s.add<ScreenTexture>("t");
    tex.texture = "blood";
    tex.pixelInset = {0, 0, 1280, 720};
    tex.color = {0.5f, 0.25f, 0.5f, 0.2f};
    s.frame();
    ASSERT_EQ(s.list().quads.size(), 1u);
    const ScreenQuad& q = s.list().quads[0];
    EXPECT_EQ(q.texture, "blood");
    EXPECT_EQ(q.color, (Color{1, 0.5f, 1, 0.4f}));
    EXPECT_EQ(q.rectPx, Vec4(0, 0, 1280, 720));
    // At alpha 0 the quad is left out of the list altogether, although such a texture still takes
    // touches.
    tex.color.a = 0;
    s.frame();
    EXPECT_TRUE(s.list().quads.empty());
}

TEST(ScreenLayerTest, DrawOrderFollowsDepthThenZThenSceneOrder) {
    ScreenWorld s;
    // Elements are created in the order of the calls below, which decides between equal depth and
    // z. "top" is made first on purpose, so that creation order alone would give a wrong result.
    auto make = [&](const char* name, int depth, float z) -> ScreenTexture& {
        auto& t = s.add<ScreenTexture>(name, {0, 0, z});
        t.texture = name;
        t.depth = depth;
        t.pixelInset = {0, 0, 10, 10};
        return t;
    };
    make("top", 5, 0);
    make("bottom", -1, 0);
    make("middleFirst", 2, 0);
    make("middleSecond", 2, 0);
    make("middleHighZ", 2, 1);
    auto& label = s.add<ScreenText>("label");
    label.text = "hello";
    label.depth = 3;
    s.frame();

    std::vector<std::string> order;
    // An item's index counts within texts or within quads, depending on isText, so the flag must
    // be checked before the lookup.
    for (const auto& item : s.list().order)
        order.push_back(item.isText ? "text:" + s.list().texts[size_t(item.index)].text
                                    : s.list().quads[size_t(item.index)].texture);
    EXPECT_EQ(order, (std::vector<std::string>{"bottom", "middleFirst", "middleSecond", "middleHighZ", "text:hello", "top"}));
    // The depth field is the rank in that order.
    for (size_t i = 0; i < s.list().order.size(); ++i) {
        const auto& item = s.list().order[i];
        const int depth = item.isText ? s.list().texts[size_t(item.index)].depth : s.list().quads[size_t(item.index)].depth;
        EXPECT_EQ(depth, int(i));
    }
}

TEST(ScreenLayerTest, EachFrameListsOnlyItsOwnSubmissionsWhenTheirSlotsAreReused) {
    // The layer keeps its slots between frames; a frame with fewer or changed items must not
    // show the last frame's leftovers.
    ScreenWorld s;
    auto& a = s.add<ScreenText>("a");
    a.text = "a line longer than any short-string buffer holds";
    auto& b = s.add<ScreenText>("b");
    b.text = "second";
    auto& t = s.add<ScreenTexture>("t");
    t.texture = "a texture name longer than a short string";
    t.pixelInset = {0, 0, 10, 10};
    s.frame();
    ASSERT_EQ(s.list().texts.size(), 2u);
    ASSERT_EQ(s.list().quads.size(), 1u);

    // Shorter strings go where longer ones were, and one text fewer is submitted; the order must
    // shrink along with it, to one text and one quad.
    a.text = "short";
    b.gameObject().setActive(false);
    t.texture = "other";
    s.frame();
    ASSERT_EQ(s.list().texts.size(), 1u);
    EXPECT_EQ(s.list().texts[0].text, "short");
    ASSERT_EQ(s.list().quads.size(), 1u);
    EXPECT_EQ(s.list().quads[0].texture, "other");
    EXPECT_EQ(s.list().order.size(), 2u);

    b.gameObject().setActive(true);
    // Now the first text drops out and the second returns, so "second" has to appear at index 0,
    // where "short" was a frame ago.
    a.text.clear(); // an empty text draws nothing
    s.frame();
    ASSERT_EQ(s.list().texts.size(), 1u);
    EXPECT_EQ(s.list().texts[0].text, "second");
}

TEST(ScreenLayerTest, BandsStackElementsUiGuiThenOverlay) {
    class Painter : public Component {
    public:
        void update() override {
            // Submitted from update, which runs within the frame, so this quad is kept. Its depth
            // of -100 is far below the element's 1000, yet it comes last: the band is compared
            // before the depth.
            world().service<ScreenLayer>()->submitQuad({{0, 0, 1, 1}, "overlay", {0, 0, 1, 1}, {}, 0},
                                                       {ScreenBand::Overlay, -100, 0});
        }
        void onGui() override { Gui::box(Rect(0, 0, 10, 10)); }
    };
    ScreenWorld s;
    auto& tex = s.add<ScreenTexture>("element");
    tex.texture = "element";
    tex.depth = 1000;
    tex.pixelInset = {0, 0, 10, 10};
    auto& img = s.add<UIImage>("image");
    img.texture = "ui";
    ComponentRegistry::global().add<Painter>("BandsPainter");
    s.world.createObject("gui").addComponent<Painter>();
    // Submitted between frames: each frame starts empty, so this one is dropped.
    s.layer->submitQuad({{0, 0, 1, 1}, "stale", {0, 0, 1, 1}, {}, 0}, {ScreenBand::Overlay, 0, 0});
    s.frame();
    std::vector<std::string> textures;
    for (const auto& q : s.list().quads) textures.push_back(q.texture);
    // One quad from each band, with the box from onGui in third place.
    EXPECT_EQ(textures, (std::vector<std::string>{"element", "ui", "", "overlay"}));
}

TEST(ScreenTextTest, HitTestUsesTheLayerMetricsAndTheAnchor) {
    ScreenWorld s;
    // 10 px per character, lines as tall as the font.
    s.layer->setTextMeasure([](std::string_view text, float px) { return Vec2(10.0f * float(text.size()), px); });
    auto& t = s.add<ScreenText>("t", {0.5f, 0.5f, 0});
    t.text = "abcd"; // 40 x 20
    t.fontSize = 20;
    t.pixelOffset = {0, 10};
    struct Case {
        TextAnchor anchor;
        Vec2 inside, outside;
    };
    // Anchor point at (640, 370).
    const Case cases[] = {
        {TextAnchor::UpperLeft, {641, 369}, {639, 369}},
        {TextAnchor::MiddleCenter, {621, 361}, {619, 361}},
        {TextAnchor::LowerRight, {639, 371}, {641, 371}},
    };
    for (const Case& c : cases) {
        t.anchor = int(c.anchor);
        EXPECT_TRUE(t.hitTest(c.inside)) << int(c.anchor);
        EXPECT_FALSE(t.hitTest(c.outside)) << int(c.anchor);
    }
    // Without characters there is no area to hit, even at a point that hit before.
    t.text.clear();
    EXPECT_FALSE(t.hitTest({641, 369}));

    t.text = "abcd";
    t.anchor = int(TextAnchor::LowerRight);
    s.frame();
    ASSERT_EQ(s.list().texts.size(), 1u);
    // The list carries the anchor point itself, not a corner of the text, so the anchor has to
    // travel with it for the text to be placed.
    EXPECT_EQ(s.list().texts[0].positionPx, Vec2(640, 370));
    EXPECT_EQ(s.list().texts[0].anchor, int(TextAnchor::LowerRight));
    EXPECT_FLOAT_EQ(s.list().texts[0].fontPx, 20);
}

TEST(ScreenLayerTest, ElementsFollowTheirObjectsOnAndOffAndAway) {
    ScreenWorld s;
    auto& tex = s.add<ScreenTexture>("t");
    tex.pixelInset = {0, 0, 10, 10};
    s.frame();
    EXPECT_EQ(s.list().quads.size(), 1u);
    tex.gameObject().setActive(false);
    s.frame();
    EXPECT_TRUE(s.list().quads.empty());
    tex.gameObject().setActive(true);
    s.frame();
    EXPECT_EQ(s.list().quads.size(), 1u);
    // The reference tex must not be used from here on. Besides drawing nothing, the layer must
    // drop its entry for the destroyed element, which is what the check of elements() shows.
    s.world.destroy(tex.gameObject());
    s.frame();
    EXPECT_TRUE(s.list().quads.empty());
    EXPECT_TRUE(s.layer->elements().empty());
}

} // namespace
