/*
 * Drives the immediate-mode slider and button through simulated frames, and checks how a style is
 * read from JSON. The fixture puts one SliderPanel into a ScreenWorld; a test feeds touches to a
 * frame, the panel's onGui passes its value through the slider, and the test then reads the
 * panel's fields or the quads and texts of that frame. Touch points are screen pixels with y up,
 * while control rectangles have y down. A drag carries over from one frame to the next, so the
 * order of frames within a test matters.
 */
#include <gtest/gtest.h>

#include "tests/engine/screen/screen_fixture.h"

using namespace engine;
using test::ScreenWorld;
using test::touch;

namespace {

// A slider 10..600 at GUI (100, 100) 500 x 40: from the top left, so on the screen (origin
// bottom left, 720 high) it spans y 580..620. The thumb is 50 wide: it travels 450 pixels.
class SliderPanel : public Component {
public:
    float value = 150;
    float min = 10, max = 600;
    int presses = 0;
    void onGui() override {
        // Set before the slider call, because the thumb's width decides its travel: 500 - 50 = 450
        // pixels.
        Gui::skin().horizontalSliderThumb.fixedWidth = 50;
        // The value goes in and comes back on every pass, so a test can write it between frames
        // and find it clamped after the next one.
        value = Gui::horizontalSlider(Rect(100, 100, 500, 40), value, min, max);
        if (Gui::button(Rect(100, 200, 100, 40), "ok")) ++presses;
    }
};

constexpr float kSliderY = 600; // screen y of the slider's middle
Vec2 atFraction(float f) { return {100 + 25 + 450 * f, kSliderY}; } // thumb centre for a fraction

struct GuiTest : ::testing::Test {
    ScreenWorld s;
    SliderPanel* panel = nullptr;
    void SetUp() override {
        ComponentRegistry::global().add<SliderPanel>("SliderPanel");
        panel = s.world.createObject("panel").addComponent<SliderPanel>();
        s.frame();
    }
};

TEST_F(GuiTest, DraggingTheThumbMovesTheValueAndClampsAtTheEnds) {
    // Value and position are linear: 150 lies 140 / 590 = 0.237 of the way along, so the thumb's
    // centre is near x 232.
    const float start = 150, startFraction = (start - 10) / 590;
    struct Step {
        TouchPhase phase;
        Vec2 at;
        float value;
    };
    const Vec2 thumb = atFraction(startFraction);
    // One finger, one frame per row, each row building on the ones before. The 8 pixels between
    // finger and thumb centre last for the whole drag: with the finger at x 400 the centre is at
    // 392, the fraction 267 / 450 = 0.593 and the value about 360.
    const Step steps[] = {
        {TouchPhase::Began, thumb + Vec2(8, 0), start},         // grabbed off-centre: no jump
        {TouchPhase::Moved, atFraction(0.5f) + Vec2(8, 0), 305}, // half way
        {TouchPhase::Moved, {5000, kSliderY}, 600},              // far right: max
        {TouchPhase::Moved, {400, 0}, 10 + 590 * (400 - 8 - 125) / 450.0f}, // off the slider: still dragging
        {TouchPhase::Moved, {-300, kSliderY}, 10},               // far left: min
        {TouchPhase::Ended, atFraction(1) + Vec2(8, 0), 600},    // the last move counts
        {TouchPhase::Began, {700, kSliderY}, 600},               // a touch beside the slider does nothing
    };
    for (const Step& st : steps) {
        s.frame({touch(0, st.at, st.phase)});
        EXPECT_NEAR(panel->value, st.value, 1e-3) << "at x " << st.at.x;
    }
}

TEST_F(GuiTest, APressOnTheTrackBringsTheThumbToTheFinger) {
    // At 150 the thumb covers about x 207 to 257, so this press at x 462.5 hits bare track and the
    // value jumps to 452.5.
    s.frame({touch(3, atFraction(0.75f), TouchPhase::Began)});
    EXPECT_NEAR(panel->value, 10 + 590 * 0.75f, 1e-3);
    s.frame({touch(3, atFraction(0.75f), TouchPhase::Ended)});
    s.frame({touch(3, atFraction(0.1f), TouchPhase::Moved)}); // no longer held
    EXPECT_NEAR(panel->value, 10 + 590 * 0.75f, 1e-3);
}

TEST_F(GuiTest, ValuesOutsideTheRangeComeBackClampedAndReversedRangesWork) {
    panel->value = 9999;
    s.frame();
    EXPECT_FLOAT_EQ(panel->value, 600);
    panel->value = -5;
    s.frame();
    EXPECT_FLOAT_EQ(panel->value, 10);

    panel->min = 600; // min on the left is 600 now
    panel->max = 10;
    // The value 10 now belongs to the right end, so this press on the left end lands on the track
    // and fetches the thumb.
    s.frame({touch(0, atFraction(0), TouchPhase::Began)});
    EXPECT_FLOAT_EQ(panel->value, 600);
    s.frame({touch(0, atFraction(1), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(panel->value, 10);
}

TEST_F(GuiTest, SliderDrawsTrackAndThumbInGuiCoordinatesFlipped) {
    panel->value = 10;
    s.frame();
    // Track, thumb, button box; the button's label is a text.
    const auto& quads = s.list().quads;
    ASSERT_EQ(quads.size(), 3u);
    // The flip gives the lower edge: 720 - 100 - 40 = 580 for the slider and 720 - 200 - 40 = 480
    // for the button. At the minimum the thumb is flush with the track's left edge.
    EXPECT_EQ(quads[0].rectPx, Vec4(100, 580, 500, 40));
    EXPECT_EQ(quads[1].rectPx, Vec4(100, 580, 50, 40));
    EXPECT_EQ(quads[2].rectPx, Vec4(100, 480, 100, 40));
    ASSERT_EQ(s.list().texts.size(), 1u);
    EXPECT_EQ(s.list().texts[0].text, "ok");
    EXPECT_EQ(s.list().texts[0].positionPx, Vec2(150, 500));
}

TEST_F(GuiTest, ButtonReportsATouchThatBeganAndEndedOverIt) {
    const Vec2 on{150, 500}, off{400, 300};
    s.tap(on, on);
    EXPECT_EQ(panel->presses, 1);
    s.tap(on, off);
    s.tap(off, on);
    EXPECT_EQ(panel->presses, 1);
    // The slider's finger and the button's finger work side by side.
    s.frame({touch(0, atFraction(0), TouchPhase::Began), touch(1, on, TouchPhase::Began)});
    s.frame({touch(0, atFraction(1), TouchPhase::Moved), touch(1, on, TouchPhase::Ended)});
    EXPECT_EQ(panel->presses, 2);
    EXPECT_FLOAT_EQ(panel->value, 600);
}

TEST_F(GuiTest, AControlThatIsNoLongerDrawnLetsGoOfItsFinger) {
    s.frame({touch(0, atFraction(0.5f), TouchPhase::Began)});
    panel->setEnabled(false);
    s.frame({touch(0, atFraction(0.5f), TouchPhase::Moved)});
    panel->setEnabled(true);
    const float before = panel->value;
    // The finger was never lifted, but the frame without the slider ended the drag; a thumb still
    // held would go to 541 here.
    s.frame({touch(0, atFraction(0.9f), TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(panel->value, before);
}

TEST(GuiOutsidePassTest, CallsOutsideTheGuiPassAreIgnoredWithALog) {
    test::ErrorLog log;
    ScreenWorld s;
    // Even when ignored, the call returns a usable value: 700 comes back clamped to 600.
    EXPECT_FLOAT_EQ(Gui::horizontalSlider(Rect(0, 0, 100, 20), 700, 10, 600), 600);
    EXPECT_FALSE(Gui::button(Rect(0, 0, 100, 20), "x"));
    EXPECT_FALSE(Gui::inPass());
    EXPECT_TRUE(log.contains("outside the GUI pass"));
    // A frame afterwards shows that the ignored calls left nothing queued for drawing.
    s.frame();
    EXPECT_TRUE(s.list().quads.empty());
}

TEST(GuiStyleTest, StylesLoadFromSceneDataAndRejectUnknownKeys) {
    LoadContext ctx;
    std::string err;
    GuiStyle st;
    ASSERT_TRUE(FieldCodec<GuiStyle>::read(Json::parse(R"({"texture": "track", "fixedWidth": 38.4, "color": [1, 0, 0]})"),
                                          st, ctx, err))
        << err;
    EXPECT_EQ(st.texture, "track");
    EXPECT_FLOAT_EQ(st.fixedWidth, 38.4f);
    // Three colour components are enough; alpha is then 1.
    EXPECT_EQ(st.color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(FieldCodec<GuiStyle>::read(Json::parse(R"({"thumbWidth": 3})"), st, ctx, err));
    EXPECT_NE(err.find("thumbWidth"), std::string::npos);
    // What write produces must be accepted by read, which refuses keys it does not know.
    GuiStyle back;
    ASSERT_TRUE(FieldCodec<GuiStyle>::read(FieldCodec<GuiStyle>::write(st, {}), back, ctx, err));
    EXPECT_EQ(back.texture, st.texture);
    EXPECT_FLOAT_EQ(back.fixedWidth, st.fixedWidth);
}

} // namespace
