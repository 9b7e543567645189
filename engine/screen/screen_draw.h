// What the screen layer hands the renderer each frame: flat quads and text runs in screen
// pixels, already resolved (final colour, final rectangle), sorted back to front.
// Headless nothing reads it but tests; on desktop the renderer draws it over the 3D view.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Where a text run's position sits on the run's box.
/// Row-major like a keypad: upper row 0..2, middle 3..5, lower 6..8; left, centre, right.
enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// One textured or plain rectangle.
struct ScreenQuad {
    /// x, y of the lower-left corner, then width, height; pixels, origin at the bottom left.
    Vec4 rectPx{0, 0, 0, 0};
    /// Name under content/textures/ (without directory); empty draws a plain colour.
    std::string texture;
    /// Texture coordinates: u0, v0 (lower left), u1, v1 (upper right). A partial fill narrows it.
    Vec4 uv{0, 0, 1, 1};
    /// Final colour multiplied with the texture, each channel 0..1, alpha 1 opaque.
    Color color{};
    /// Place in the back-to-front order of the whole list (quads and texts share it):
    /// 0 is drawn first. The list is already sorted; this is for checks and debugging.
    int depth = 0;
};

/// One line (or several, split on '\n') of text.
struct ScreenTextRun {
    std::string text;
    /// The anchor point of the run; pixels, origin at the bottom left.
    Vec2 positionPx{0, 0};
    /// Pixel height of one line, ascender to descender (what stbtt_ScaleForPixelHeight takes);
    /// lines are this far apart.
    float fontPx = 16;
    /// Final colour, alpha 1 opaque.
    Color color{};
    /// Which point of the run's box sits at positionPx (a TextAnchor value).
    int anchor = int(TextAnchor::UpperLeft);
    /// Place in the back-to-front order shared with the quads (see ScreenDrawList::order).
    int depth = 0;
    /// Optional box the run is laid out in (x, y lower left, w, h, pixels); zero size: none.
    /// When set, positionPx is the anchor point of this box and the renderer may clip to it.
    Vec4 boxPx{0, 0, 0, 0};
};

/// Everything the screen layer draws this frame.
struct ScreenDrawList {
    struct Item {
        bool isText = false; ///< false: quads[index]; true: texts[index]
        int index = 0;
    };
    std::vector<ScreenQuad> quads;
    std::vector<ScreenTextRun> texts;
    /// Quads and texts interleaved back to front: draw them in this order.
    /// quads and texts are each in that order too (depth rises along each).
    std::vector<Item> order;
    /// Screen size the list was made for, pixels.
    Vec2 screenSize{1280, 720};

    void clear() {
        quads.clear();
        texts.clear();
        order.clear();
    }
};

} // namespace engine
