/*
 * Drives images, buttons, dropdowns and a loaded scene through whole world steps, then checks the
 * draw list and the calls that bindings make. Touches enter through ScreenWorld, the screen layer
 * picks the element that gets them, and the element's bindings run operations on a Clicks
 * component whose counters show the result. Rectangles are given as left, bottom, width and height
 * with y growing upwards, so "below" means a smaller y. A touch takes two frames, one to press and
 * one to release, and several tests change the elements between the two.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/screen/screen_fixture.h"

using namespace engine;
using test::Clicks;
using test::ScreenWorld;

namespace {

// The component string names the class to look up on the object, and "GameObject" addresses the
// object itself, as the test that deactivates the button does.
UIBinding bind(GameObject& o, const char* op, const char* component = "Clicks") { return {Ref<GameObject>(&o), component, op}; }

TEST(UIImageTest, FillAmountIsClampedAndNarrowsTheImageFromTheLeft) {
    ScreenWorld s;
    auto& img = s.add<UIImage>("bar");
    struct Case {
        float set, read;
    };
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // the stored amount must come out as 0. Infinity is an ordinary value above the range and ends
    // at 1.
    const Case cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {1, 1}, {0, 0}, {NAN, 0}, {INFINITY, 1}};
    for (const Case& c : cases) {
        img.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.read) << "set " << c.set;
    }

    img.rect = {100, 100, 200, 20}; // the default canvas is the 1280x720 screen itself
    img.setFillAmount(0.25f);
    s.frame();
    ASSERT_EQ(s.list().quads.size(), 1u);
    // A quarter of the 200 pixel width is 50, with the left edge still at 100. The texture range
    // shrinks by the same quarter, so the picture is cut off and not squeezed.
    EXPECT_EQ(s.list().quads[0].rectPx, Vec4(100, 100, 50, 20));
    EXPECT_EQ(s.list().quads[0].uv, Vec4(0, 0, 0.25f, 1));
    img.setFillAmount(0);
    s.frame();
    // An amount of 0 must leave no quad at all, not one of zero width.
    EXPECT_TRUE(s.list().quads.empty());
}

TEST(UIImageTest, CanvasStretchesTheReferenceRectToTheScreen) {
    ScreenWorld s;
    GameObject& root = s.world.createObject("canvas");
    auto* canvas = root.addComponent<UICanvas>();
    canvas->referenceSize = {640, 360};
    GameObject& child = s.world.createObject("img", &root);
    auto* img = child.addComponent<UIImage>();
    img->rect = {10, 20, 100, 50};
    s.world.input.screenSize = {1280, 1080};
    // The two axes scale on their own: 1280 / 640 = 2 across and 1080 / 360 = 3 up. So x is 10 * 2
    // = 20, y is 20 * 3 = 60, the width 100 * 2 = 200 and the height 50 * 3 = 150.
    EXPECT_EQ(img->screenRect(), Rect(20, 60, 200, 150));
    EXPECT_TRUE(img->hitTest({25, 65}));
    canvas->setEnabled(false); // a switched-off canvas hides what it holds
    EXPECT_FALSE(img->hitTest({25, 65}));
    s.frame();
    EXPECT_TRUE(s.list().quads.empty());
}

// The button covers x 100 to 300 and y 100 to 180 on the default canvas; the touch points in the
// tests are chosen against these bounds.
struct ButtonTest : ::testing::Test {
    ScreenWorld s;
    Clicks* clicks = nullptr;
    UIButton* button = nullptr;
    void SetUp() override {
        clicks = &s.add<Clicks>("target");
        button = &s.add<UIButton>("button");
        button->rect = {100, 100, 200, 80};
        button->onClick = {bind(clicks->gameObject(), "hit")};
    }
};

TEST_F(ButtonTest, ATouchThatBeginsAndEndsOverItCallsTheBinding) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int hits;
    };
    // A click needs both ends of the touch on the button. In the sliding case (110, 110) and (290,
    // 170) are near opposite corners but still inside, so the distance moved does not matter.
    const Case cases[] = {
        {"tap on it", {150, 150}, {150, 150}, 1},
        {"slides but stays on it", {110, 110}, {290, 170}, 1},
        {"ends outside", {150, 150}, {350, 150}, 0},
        {"begins outside, ends on it", {50, 50}, {150, 150}, 0},
    };
    for (const Case& c : cases) {
        clicks->hits = 0;
        s.tap(c.down, c.up);
        EXPECT_EQ(clicks->hits, c.hits) << c.what;
    }
}

TEST_F(ButtonTest, CancelledTouchesAndSwitchedOffButtonsDoNotClick) {
    s.frame({test::touch(0, {150, 150}, TouchPhase::Began)});
    // The position is the same as for a tap that would click, so the phase alone has to prevent
    // the call.
    s.frame({test::touch(0, {150, 150}, TouchPhase::Canceled)});
    EXPECT_EQ(clicks->hits, 0);

    button->interactable = false;
    s.tap({150, 150});
    EXPECT_EQ(clicks->hits, 0);
    button->interactable = true;

    s.frame({test::touch(0, {150, 150}, TouchPhase::Began)});
    // The press was accepted while the button was active, so this checks that its state is looked
    // at again on release.
    button->gameObject().setActive(false);
    s.frame({test::touch(0, {150, 150}, TouchPhase::Ended)});
    EXPECT_EQ(clicks->hits, 0);
}

TEST_F(ButtonTest, TwoFingersClickTwiceAndOnlyTheTopmostTargetGetsATouch) {
    // Both points lie on the button, and each finger is followed by its own number. Two releases
    // in one frame therefore make two separate calls.
    s.frame({test::touch(0, {150, 150}, TouchPhase::Began), test::touch(1, {250, 150}, TouchPhase::Began)});
    s.frame({test::touch(0, {150, 150}, TouchPhase::Ended), test::touch(1, {250, 150}, TouchPhase::Ended)});
    EXPECT_EQ(clicks->hits, 2);

    // A panel image that takes touches, on a higher canvas, covers the button.
    GameObject& panel = s.world.createObject("panel");
    // The button has no canvas of its own, and the point (150, 150) lies inside both rectangles,
    // so the sort order has to decide who gets the touch.
    panel.addComponent<UICanvas>()->sortOrder = 1;
    auto* cover = panel.addComponent<UIImage>();
    cover->rect = {0, 0, 1280, 720};
    cover->raycastTarget = true;
    clicks->hits = 0;
    s.tap({150, 150});
    EXPECT_EQ(clicks->hits, 0);
    cover->raycastTarget = false; // decoration only: touches pass through
    s.tap({150, 150});
    EXPECT_EQ(clicks->hits, 1);
}

TEST_F(ButtonTest, BrokenBindingsAreLoggedAndTheRestStillRun) {
    test::ErrorLog log;
    GameObject& gone = s.world.createObject("gone");
    gone.addComponent<Clicks>();
    // The one working binding stands last on purpose: a count of 1 shows that none of the four
    // failures before it stopped the list.
    button->onClick = {bind(gone, "hit"),
                       bind(clicks->gameObject(), "nosuch"),
                       bind(clicks->gameObject(), "hit", "NoSuchClass"),
                       UIBinding{},
                       bind(clicks->gameObject(), "hit")};
    // Destroyed after the binding was stored, so the reference was once valid. That case has a
    // different message from the empty UIBinding, whose object was never set.
    s.world.destroy(gone);
    s.tap({150, 150});
    EXPECT_EQ(clicks->hits, 1);
    EXPECT_TRUE(log.contains("its object is gone"));
    EXPECT_TRUE(log.contains("no public operation \"nosuch\""));
    EXPECT_TRUE(log.contains("has no component NoSuchClass"));
    EXPECT_TRUE(log.contains("no object set"));
}

TEST_F(ButtonTest, ABindingThatSwitchesTheButtonOffEndsItsClicksThatFrame) {
    // Two fingers lift in one frame; the first click hides the button.
    button->onClick = {bind(clicks->gameObject(), "hit"), bind(button->gameObject(), "deactivate", "GameObject")};
    s.frame({test::touch(0, {150, 150}, TouchPhase::Began), test::touch(1, {250, 150}, TouchPhase::Began)});
    s.frame({test::touch(0, {150, 150}, TouchPhase::Ended), test::touch(1, {250, 150}, TouchPhase::Ended)});
    EXPECT_EQ(clicks->hits, 1);
    EXPECT_FALSE(button->gameObject().activeSelf());
}

// The box spans y 400 to 440 and its four options of height 40 fill y 360 down to 240 when open.
// The button reaches up to y 300, so the last two options overlap it and show which of the two
// takes a touch.
struct DropdownTest : ::testing::Test {
    ScreenWorld s;
    Clicks* clicks = nullptr;
    UIDropdown* dropdown = nullptr;
    UIButton* under = nullptr;
    void SetUp() override {
        clicks = &s.add<Clicks>("target");
        under = &s.add<UIButton>("under");
        under->rect = {300, 100, 200, 200}; // lies where the list opens
        under->onClick = {bind(clicks->gameObject(), "miss")};
        dropdown = &s.add<UIDropdown>("dropdown");
        dropdown->rect = {300, 400, 200, 40};
        dropdown->options = {"extreme", "hard", "normal", "easy"};
        // Sets the start value to "normal" without a call, so the counters begin at zero.
        dropdown->setValueWithoutNotify(2);
        dropdown->onValueChanged = {bind(clicks->gameObject(), "hit")};
    }
    Vec2 option(int i) const { return dropdown->optionRect(i).center(); }
};

TEST_F(DropdownTest, TapOpensAndATapOnAnOptionPicksItAndCallsTheBinding) {
    EXPECT_FALSE(dropdown->expanded());
    s.tap({400, 420});
    ASSERT_TRUE(dropdown->expanded());
    EXPECT_EQ(dropdown->optionRect(0), Rect(300, 360, 200, 40)) << "the list opens below";
    EXPECT_EQ(dropdown->optionRect(3), Rect(300, 240, 200, 40));

    // The centre is (400, 260), which is also inside the button's y range of 100 to 300. The zero
    // misses below show that the button did not get the touch.
    s.tap(option(3)); // over the button below as well: the list is on top
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(clicks->hits, 1);
    EXPECT_EQ(clicks->misses, 0);

    s.tap({400, 420});
    s.tap(option(3)); // the same option again: no change, no call
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(clicks->hits, 1);
}

TEST_F(DropdownTest, ATapElsewhereClosesTheListAndDoesNothingElse) {
    s.tap({400, 420});
    // At y 120 the point is clear of the options, which end at 240. The open list still uses up
    // this tap, and the same tap reaches the button once the list is closed.
    s.tap({400, 120}); // on the button, below the open list
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(clicks->misses, 0);
    EXPECT_EQ(dropdown->value(), 2);
    s.tap({400, 120}); // closed now: the button takes it
    EXPECT_EQ(clicks->misses, 1);

    s.tap({400, 420});
    s.tap({400, 420}); // the box itself closes it too
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(clicks->hits, 0);
}

TEST_F(DropdownTest, SetValueNotifiesOnChangeOnlyAndClamps) {
    // The fixture already set 2, so nothing changes and no call is made.
    dropdown->setValue(2);
    EXPECT_EQ(clicks->hits, 0);
    dropdown->setValue(0);
    EXPECT_EQ(clicks->hits, 1);
    // 17 is cut to 3, the last index of four options. That differs from the current 0, so it
    // counts as a change and notifies.
    dropdown->setValue(17);
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(clicks->hits, 2);
    dropdown->setValueWithoutNotify(-4);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(clicks->hits, 2);
}

TEST_F(DropdownTest, AListThatDoesNotFitBelowOpensAboveAndDrawsOnTop) {
    dropdown->rect = {300, 60, 200, 40};
    under->texture = "under";
    dropdown->listTexture = "list";
    s.tap({400, 80});
    ASSERT_TRUE(dropdown->expanded());
    // Below the box there are 60 pixels but the list needs 4 * 40 = 160, so it starts at the box's
    // top edge, 60 + 40 = 100. The options keep their reading order from top to bottom: the first
    // is at 100 + 3 * 40 = 220 and the last at 100.
    EXPECT_EQ(dropdown->optionRect(0), Rect(300, 220, 200, 40));
    EXPECT_EQ(dropdown->optionRect(3), Rect(300, 100, 200, 40));
    s.frame();
    // Caption, then the four options over everything else, the button included.
    const auto& texts = s.list().texts;
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "normal");
    EXPECT_EQ(texts[4].text, "easy");
    // Here -1 means that the button's quad has not been met; the check after the loop proves that
    // it was drawn, so the depth comparison had something real to compare with.
    int underDepth = -1, lists = 0;
    for (const auto& q : s.list().quads) {
        if (q.texture == "under") underDepth = q.depth;
        if (q.texture == "list") {
            ++lists;
            EXPECT_GT(q.depth, underDepth);
        }
    }
    EXPECT_EQ(lists, 4);
    EXPECT_GE(underDepth, 0);
    dropdown->gameObject().setActive(false);
    EXPECT_FALSE(dropdown->expanded()) << "switching it off closes the list";
}

TEST(UISceneTest, ElementsAndBindingsLoadFromSceneData) {
    ScreenWorld s;
    // The scene refers to component classes by name, so they have to be registered first;
    // ScreenWorld's constructor has done that, Clicks included.
    ASSERT_TRUE(s.world.loadSceneNow("ui"));
    auto* button = s.world.findPath("Canvas/Play")->getComponent<UIButton>();
    auto* bar = s.world.findPath("Canvas/Bar")->getComponent<UIImage>();
    auto* dropdown = s.world.findPath("Canvas/Difficulty")->getComponent<UIDropdown>();
    auto* clicks = s.world.find("Target")->getComponent<Clicks>();
    // Stops the test here if a component is absent, before the pointers are used.
    ASSERT_TRUE(button && bar && dropdown && clicks);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "a stored fill above 1 reads clamped";
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(button->sortOrder(), 2);
    EXPECT_EQ(button->screenRect(), Rect(20, 20, 200, 100)) << "640x360 reference on 1280x720";

    // A single tap runs both of the button's stored bindings, one on Clicks and one on the bar's
    // GameObject.
    s.tap({100, 50});
    EXPECT_EQ(clicks->hits, 1);
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "the GameObject binding switched the bar off";

    dropdown->setValue(0);
    EXPECT_EQ(clicks->hits, 2);

    auto* tex = s.world.find("Slider")->getComponent<ScreenTexture>();
    ASSERT_TRUE(tex);
    // The 20 by 20 square is centred on (640, 360), the middle of the 1280x720 screen: 640 - 10 =
    // 630 and 360 - 10 = 350.
    EXPECT_EQ(tex->screenRect(), Rect(630, 350, 20, 20));
    EXPECT_EQ(ScreenTexture::drawnColor(tex->color).a, 0.5f);
}

} // namespace
