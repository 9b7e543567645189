// A screen rectangle in pixels. Which corner (x, y) names depends on the user: the screen
// layer, its components and touches measure from the bottom left; the immediate-mode GUI
// measures from the top left (see gui.h).
#pragma once
#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace engine {

struct Rect {
    float x = 0, y = 0;          ///< corner, pixels
    float width = 0, height = 0; ///< pixels; a negative size spans back from the corner

    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect fromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    Vec4 toVec4() const { return {x, y, width, height}; }

    float xMin() const { return std::min(x, x + width); }
    float xMax() const { return std::max(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float yMax() const { return std::max(y, y + height); }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Half-open: the lower edges are inside, the upper edges are not, so two rectangles that
    /// share an edge never both hold a point. An empty rectangle holds nothing.
    bool contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

/// Screen controls are laid out in reference pixels for a screen whose shorter side is
/// kReferenceShortSide and scale with the shorter side, so a button is the same fraction of the
/// screen at every size and aspect (1 at 1280x720 and 720x1280).
inline constexpr float kReferenceShortSide = 720;
/// Screen pixels per reference pixel; 1 for an unset size.
inline float screenScale(Vec2 screenSize) {
    const float shorter = std::min(screenSize.x, screenSize.y);
    return shorter > 0 ? shorter / kReferenceShortSide : 1.0f;
}

/// Rectangles are [x, y, width, height].
template <> struct FieldCodec<Rect> {
    static bool read(const Json& j, Rect& v, LoadContext& ctx, std::string& err) {
        Vec4 r;
        if (!FieldCodec<Vec4>::read(j, r, ctx, err)) return false;
        v = Rect::fromVec4(r);
        return true;
    }
    static Json write(const Rect& v, const SaveContext& ctx) { return FieldCodec<Vec4>::write(v.toVec4(), ctx); }
};

} // namespace engine
