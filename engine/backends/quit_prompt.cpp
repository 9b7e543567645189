/*
 * Keeps a single open flag and turns key presses and clicks into a verdict. A first Esc sets the
 * flag; the next key or click clears it and decides between quitting and staying. The button
 * rectangles are computed from the screen size on demand, and the drawing and the click test both
 * use quitButton(), so the drawn button and its hit area cannot drift apart.
 */
#include "engine/backends/quit_prompt.h"

namespace engine {

namespace {
// Reference pixels (scaled by screenScale), around the screen's centre.
constexpr float kBoxW = 520, kBoxH = 220, kButtonW = 180, kButtonH = 64, kGap = 40;
} // namespace

QuitPrompt::Verdict QuitPrompt::key(Key k) {
    if (!open_) {
        if (k != Key::Escape) return Verdict::None;
        open_ = true;
        return Verdict::None;
    }
    // Cleared before the verdict is chosen, so a Stay needs a fresh Esc to ask again.
    open_ = false;
    return k == Key::Escape || k == Key::Confirm ? Verdict::Quit : Verdict::Stay;
}

QuitPrompt::Verdict QuitPrompt::click(Vec2 px, Vec2 screen) {
    if (!open_) return Verdict::None;
    open_ = false;
    // The stay button is not tested: a click on it counts like one on the veil.
    return quitButton(screen).contains(px) ? Verdict::Quit : Verdict::Stay;
}

Rect QuitPrompt::quitButton(Vec2 screen) const {
    const float k = screenScale(screen);
    const Vec2 c = screen * 0.5f;
    // With y going up, the bottom edge is 110 - 24 = 86 reference pixels below the centre, 24
    // above the box's lower edge. In x the button runs from -200 to -20, leaving half the gap
    // beside the centre.
    return {c.x - (kGap / 2 + kButtonW) * k, c.y - (kBoxH / 2 - 24) * k, kButtonW * k, kButtonH * k};
}

Rect QuitPrompt::stayButton(Vec2 screen) const {
    const float k = screenScale(screen);
    const Vec2 c = screen * 0.5f;
    return {c.x + kGap / 2 * k, c.y - (kBoxH / 2 - 24) * k, kButtonW * k, kButtonH * k};
}

void QuitPrompt::addTo(ScreenDrawList& list) const {
    if (!open_) return;
    const Vec2 screen = list.screenSize;
    const float k = screenScale(screen);
    const Vec2 c = screen * 0.5f;
    // Depths carry on from the items already listed and grow by one per call below, so the order
    // of those calls is the stacking order.
    int depth = int(list.order.size());
    auto quad = [&](Rect r, Color color) {
        ScreenQuad q;
        q.rectPx = r.toVec4();
        q.color = color;
        q.depth = depth++;
        // The index is read before the push, so it names the quad about to be added.
        list.order.push_back({false, int(list.quads.size())});
        list.quads.push_back(q);
    };
    auto text = [&](const char* s, Vec2 at, float px, Color color) {
        ScreenTextRun t;
        t.text = s;
        t.positionPx = at;
        t.fontPx = px * k;
        t.color = color;
        t.anchor = int(TextAnchor::MiddleCenter);
        t.depth = depth++;
        list.order.push_back({true, int(list.texts.size())});
        list.texts.push_back(t);
    };
    quad({0, 0, screen.x, screen.y}, {0, 0, 0, 0.55f});
    quad({c.x - kBoxW / 2 * k, c.y - kBoxH / 2 * k, kBoxW * k, kBoxH * k}, {0.08f, 0.07f, 0.07f, 0.95f});
    text("Quit the game?", {c.x, c.y + 52 * k}, 34, {0.95f, 0.9f, 0.85f, 1});
    text("Esc or Enter quits, any other key goes back", {c.x, c.y + 8 * k}, 18, {0.7f, 0.68f, 0.65f, 1});
    const Rect quit = quitButton(screen), stay = stayButton(screen);
    quad(quit, {0.45f, 0.12f, 0.1f, 1});
    quad(stay, {0.25f, 0.25f, 0.28f, 1});
    text("Quit", quit.center(), 26, {1, 1, 1, 1});
    text("Stay", stay.center(), 26, {1, 1, 1, 1});
}

} // namespace engine
