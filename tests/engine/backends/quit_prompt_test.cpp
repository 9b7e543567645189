/*
 * Gives a QuitPrompt keys and clicks, checks the verdict each returns, and then looks at what it
 * adds to a frame's draw list. Escape opens the prompt; while it is open, the next key or click
 * answers it and closes it again. Each test therefore has to press Escape before every answer it
 * wants to try.
 */
#include <gtest/gtest.h>

#include "engine/backends/quit_prompt.h"

using namespace engine;
using Key = QuitPrompt::Key;
using Verdict = QuitPrompt::Verdict;

namespace {

TEST(QuitPrompt, EscapeAsksFirstAndOnlyAConfirmationQuits) {
    struct Case {
        const char* what;
        Key second;
        Verdict verdict;
    };
    const Case cases[] = {{"Esc twice", Key::Escape, Verdict::Quit},
                          {"Esc, then Enter or Y", Key::Confirm, Verdict::Quit},
                          {"Esc, then N", Key::Refuse, Verdict::Stay},
                          {"Esc, then any other key", Key::Other, Verdict::Stay}};
    for (const Case& c : cases) {
        // A fresh prompt for each case, so every one starts closed.
        QuitPrompt q;
        EXPECT_EQ(q.key(Key::Other), Verdict::None) << "keys do nothing while it is closed";
        EXPECT_EQ(q.key(Key::Confirm), Verdict::None) << c.what;
        EXPECT_FALSE(q.isOpen());
        EXPECT_EQ(q.key(Key::Escape), Verdict::None) << c.what << ": the first Esc only asks";
        EXPECT_TRUE(q.isOpen());
        EXPECT_EQ(q.key(c.second), c.verdict) << c.what;
        EXPECT_FALSE(q.isOpen()) << c.what << ": answered, it closes";
    }
}

TEST(QuitPrompt, ClicksAnswerOnTheButtonsAtEverySize) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080), Vec2(720, 1280)}) {
        QuitPrompt q;
        EXPECT_EQ(q.click(screen * 0.5f, screen), Verdict::None) << "closed: the click is the game's";
        const Rect quit = q.quitButton(screen), stay = q.stayButton(screen);
        // A button is 64 px high on a 720 px shorter side, so 2400x1080 gives 64 / 720 * 1080 = 96
        // px.
        EXPECT_NEAR(quit.height / std::min(screen.x, screen.y), 64.0f / 720, 1e-4) << "scales with the shorter side";
        EXPECT_LT(quit.xMax(), stay.xMin());
        q.key(Key::Escape);
        EXPECT_EQ(q.click(stay.center(), screen), Verdict::Stay);
        q.key(Key::Escape);
        EXPECT_EQ(q.click({1, 1}, screen), Verdict::Stay) << "a click beside the buttons stays too";
        q.key(Key::Escape);
        EXPECT_EQ(q.click(quit.center(), screen), Verdict::Quit);
    }
}

TEST(QuitPrompt, DrawsOnTopOfTheFrameOnlyWhileOpen) {
    QuitPrompt q;
    ScreenDrawList list;
    list.screenSize = {1280, 720};
    ScreenQuad game;
    list.quads.push_back(game);
    // Stands for the game's own item, a quad with index 0. The prompt must append after it, which
    // is why its veil is looked up at quads[1].
    list.order.push_back({false, 0});
    q.addTo(list);
    EXPECT_EQ(list.order.size(), 1u);
    q.key(Key::Escape);
    q.addTo(list);
    ASSERT_GT(list.order.size(), 3u);
    EXPECT_EQ(list.quads[1].rectPx, Vec4(0, 0, 1280, 720)) << "a veil over the whole game first";
    bool asks = false;
    for (const ScreenTextRun& t : list.texts) asks |= t.text == "Quit the game?";
    EXPECT_TRUE(asks);
    for (size_t i = 0; i < list.order.size(); ++i) {
        const auto& item = list.order[i];
        // Quads and texts are in separate lists, and order joins them by kind and index. Each
        // item's depth must equal its place in order, so the prompt counts on from what is already
        // there.
        const int depth = item.isText ? list.texts[size_t(item.index)].depth : list.quads[size_t(item.index)].depth;
        if (i > 0) { EXPECT_EQ(depth, int(i)) << "in draw order after the game's items"; }
    }
}

} // namespace
