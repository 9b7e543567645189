/*
 * Resolves screen textures and texts into bottom-left pixel rectangles and submits them to the
 * screen layer. Each placement is worked out anew from the object's position, the screen size and
 * screenScale, so moves and resizes need no update call. The two anchor helpers convert between a
 * box and its anchor point.
 */
#include "engine/screen/screen_elements.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

void ScreenTexture::reflect(ClassBuilder<ScreenTexture>& c) { ENGINE_FIELDS(c, texture, color, pixelInset, depth); }

void ScreenText::reflect(ClassBuilder<ScreenText>& c) {
    ENGINE_FIELDS(c, text, fontSize, color, anchor, pixelOffset, depth);
}

namespace {
// Anchor 7 gives column 1 and row 2, the lower centre; values outside 0 to 8 count as upper left.
int column(int anchor) { return (anchor >= 0 && anchor <= 8 ? anchor : 0) % 3; }
int row(int anchor) { return (anchor >= 0 && anchor <= 8 ? anchor : 0) / 3; }
float channel(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color clampColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
} // namespace

// Rows count from the top while y grows upwards, hence 2 - row. Point (100, 100), size (40, 20)
// and anchor 4 give the corner (80, 90).
Vec2 anchoredCorner(Vec2 point, Vec2 size, int anchor) {
    return {point.x - float(column(anchor)) * 0.5f * size.x, point.y - float(2 - row(anchor)) * 0.5f * size.y};
}

// Goes the other way, from box to point: a box at (0, 0) sized 200 by 50 with anchor 2 gives (200,
// 50).
Vec2 anchorPoint(const Rect& box, int anchor) {
    return {box.xMin() + float(column(anchor)) * 0.5f * (box.xMax() - box.xMin()),
            box.yMin() + float(2 - row(anchor)) * 0.5f * (box.yMax() - box.yMin())};
}

// ---------------------------------------------------------------- ScreenTexture
Color ScreenTexture::drawnColor(Color tint) {
    return {channel(2 * tint.r), channel(2 * tint.g), channel(2 * tint.b), channel(2 * tint.a)};
}

Rect ScreenTexture::screenRect() const {
    const Vec2 screen = world().input.screenSize;
    const float k = screenScale(screen);
    const Vec3 p = gameObject().position();
    // At 2560x1440 the scale is 2, so position x 0.5 with inset x -50 lands at 1280 - 100 = 1180.
    return {p.x * screen.x + pixelInset.x * k, p.y * screen.y + pixelInset.y * k, pixelInset.z * k, pixelInset.w * k};
}

void ScreenTexture::setScreenRect(const Rect& r) {
    const Vec2 screen = world().input.screenSize;
    const float k = screenScale(screen);
    const Vec3 p = gameObject().position();
    // Inverts screenRect. The division is sound because screenScale returns 1 for an unset size,
    // never 0. Only the inset is stored, so the rectangle follows later moves and resizes.
    pixelInset = {(r.x - p.x * screen.x) / k, (r.y - p.y * screen.y) / k, r.width / k, r.height / k};
}

bool ScreenTexture::hitTest(Vec2 screenPx) const {
    return isActiveAndEnabled() && screenRect().contains(screenPx);
}

void ScreenTexture::draw(ScreenLayer& layer) {
    const Color c = drawnColor(color);
    const Rect r = screenRect();
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    ScreenQuad q;
    // A negative inset size is allowed, but the quad needs its lower-left corner and positive
    // sizes.
    q.rectPx = {r.xMin(), r.yMin(), r.xMax() - r.xMin(), r.yMax() - r.yMin()};
    q.texture = texture;
    q.color = c;
    layer.submitQuad(q, {ScreenBand::Elements, depth, gameObject().position().z});
}

// ---------------------------------------------------------------- ScreenText
float ScreenText::screenFontSize() const { return effectiveFontSize() * screenScale(world().input.screenSize); }

Vec2 ScreenText::screenPosition() const {
    const Vec2 screen = world().input.screenSize;
    const Vec3 p = gameObject().position();
    return Vec2(p.x * screen.x, p.y * screen.y) + pixelOffset * screenScale(screen);
}

Rect ScreenText::screenRect() const {
    // Measures at the scaled font size that draw submits, so the hit box fits the text on screen.
    const Vec2 size = ScreenLayer::measureText(world(), text, screenFontSize());
    const Vec2 corner = anchoredCorner(screenPosition(), size, anchor);
    return {corner.x, corner.y, size.x, size.y};
}

bool ScreenText::hitTest(Vec2 screenPx) const {
    // Empty text draws nothing and so takes no touches, whatever size is measured for it.
    return isActiveAndEnabled() && !text.empty() && screenRect().contains(screenPx);
}

void ScreenText::draw(ScreenLayer& layer) {
    if (text.empty() || color.a <= 0) return;
    ScreenTextRun run; // the text is passed apart, not copied
    // This is the anchor point, not the corner; the run carries the anchor separately, while
    // screenRect applies it through anchoredCorner.
    run.positionPx = screenPosition();
    run.fontPx = screenFontSize();
    run.color = clampColor(color);
    // Falls back as column and row do, so drawn text and hit box use the same anchor.
    run.anchor = anchor >= 0 && anchor <= 8 ? anchor : 0;
    layer.submitText(run, text, {ScreenBand::Elements, depth, gameObject().position().z});
}

} // namespace engine
