// Screen-space textures and texts: flat elements placed by a viewport point plus pixels.
//
// The viewport point is the object's world position x, y (0..1 across the screen from the
// bottom left; 0.5, 0.5 is the centre); its z breaks ties between equal depths (higher on
// top). The object's rotation and scale are ignored: the pixel inset alone gives the size.
// Insets, offsets and font sizes are reference pixels, scaled by screenScale (rect.h), so
// what a texture or text covers keeps its share of the screen at every size; hit tests and
// drawing both go through screenRect.
#pragma once
#include <string>

#include "engine/screen/screen.h"

namespace engine {

class ScreenTexture : public ScreenElement {
public:
    static void reflect(ClassBuilder<ScreenTexture>& c);

    /// Image name under content/textures/ (no directory, extension optional); empty: plain.
    std::string texture;
    /// Tint where 0.5 is neutral: drawn channel = min(1, 2 * value), so an alpha of 0.5
    /// or more is fully opaque and rgb above 0.5 cannot brighten past the image.
    Color color{0.5f, 0.5f, 0.5f, 0.5f};
    /// x, y, width, height in reference pixels, relative to the viewport point.
    Vec4 pixelInset{0, 0, 0, 0};
    /// Higher draws on top of lower (among screen elements).
    int depth = 0;

    /// The drawn rectangle in screen pixels, origin bottom left.
    Rect screenRect() const;
    /// Sets the inset so that screenRect() is `r` on the current screen (for code that lays
    /// a texture out in screen pixels).
    void setScreenRect(const Rect& r);
    /// The point lies in the drawn rectangle and the element is enabled on an active object.
    /// The alpha does not matter: a faded-out button still takes touches.
    bool hitTest(Vec2 screenPx) const;
    /// The colour the renderer gets for a given tint.
    static Color drawnColor(Color tint);

    void setAlpha(float a) { color.a = a; }
    void draw(ScreenLayer& layer) override;
};

class ScreenText : public ScreenElement {
public:
    static void reflect(ClassBuilder<ScreenText>& c);

    std::string text;
    /// Height of a line in reference pixels; 0 uses 16.
    float fontSize = 0;
    /// Ordinary colour: alpha 1 is opaque.
    Color color{1, 1, 1, 1};
    /// Which point of the text box sits at the viewport point (a TextAnchor value).
    int anchor = int(TextAnchor::UpperLeft);
    /// Reference pixels added to the viewport point.
    Vec2 pixelOffset{0, 0};
    int depth = 0;

    float effectiveFontSize() const { return fontSize > 0 ? fontSize : 16.0f; }
    /// The line height on the current screen, pixels.
    float screenFontSize() const;
    /// The anchor point in screen pixels.
    Vec2 screenPosition() const;
    /// The box the text covers, measured with the screen layer's font metrics.
    Rect screenRect() const;
    bool hitTest(Vec2 screenPx) const;

    void draw(ScreenLayer& layer) override;
};

/// The lower-left corner of a box of `size` whose `anchor` point sits at `point`.
Vec2 anchoredCorner(Vec2 point, Vec2 size, int anchor);
/// The point of `box` that an anchor names.
Vec2 anchorPoint(const Rect& box, int anchor);

} // namespace engine
