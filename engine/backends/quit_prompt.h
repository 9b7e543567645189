// The question the desktop asks before it quits on Esc. Plain keys and clicks in, a verdict
// and screen-layer items out, so it is testable without a window.
//
// Esc opens it; then Esc again, Enter or Y quits, N or any other key stays. A click on "Quit"
// quits, a click anywhere else stays; clicks go to the prompt, never to the game.
#pragma once
#include "engine/core/math.h"
#include "engine/screen/rect.h"
#include "engine/screen/screen_draw.h"

namespace engine {

class QuitPrompt {
public:
    enum class Key { Escape, Confirm, Refuse, Other };
    enum class Verdict { None, Quit, Stay };

    bool isOpen() const { return open_; }
    /// A key went down; Quit means quit now.
    Verdict key(Key k);
    /// A click (pixels, origin bottom left) on a screen of this size, while open.
    Verdict click(Vec2 px, Vec2 screen);
    void close() { open_ = false; }

    /// The two buttons on a screen of this size (they scale with its shorter side).
    Rect quitButton(Vec2 screen) const;
    Rect stayButton(Vec2 screen) const;
    /// Appends the veil, the box, the question and the buttons on top of everything in `list`.
    void addTo(ScreenDrawList& list) const;

private:
    bool open_ = false;
};

} // namespace engine
