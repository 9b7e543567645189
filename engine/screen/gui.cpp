/*
 * Turns the control calls of a GUI pass into finger tracking and into quads and texts for the
 * screen layer. beginPass publishes the context through gCurrent, the Gui functions look it up
 * there, and endPass withdraws it. Interactive controls ask drive which finger is on them, then
 * draw; holds_ carries a press from one pass to the next, matched by call-order id. Touches are
 * flipped to top-left coordinates on the way in, and rectangles back to bottom-left on the way
 * out.
 */
#include "engine/screen/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/screen/screen.h"
#include "engine/screen/screen_elements.h"

namespace engine {

namespace {
GuiContext* gCurrent = nullptr;

float channel(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color clampColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

GuiContext* passOrLog(const char* call) {
    if (!gCurrent) logErrorOnce("Gui::", call, " called outside the GUI pass (or without a screen layer); ignored");
    return gCurrent;
}
} // namespace

// ---------------------------------------------------------------- styles
GuiSkin::GuiSkin() {
    box.color = {0.15f, 0.15f, 0.15f, 0.8f};
    box.alignment = int(TextAnchor::UpperCenter);
    button.color = {0.35f, 0.35f, 0.35f, 0.9f};
    label.color = {0, 0, 0, 0};
    label.alignment = int(TextAnchor::UpperLeft);
    horizontalSlider.color = {0.1f, 0.1f, 0.1f, 0.8f};
    horizontalSliderThumb.color = {0.85f, 0.85f, 0.85f, 1};
}

// A key that is absent leaves its field as it was, so defaults survive a partial style. Values go
// straight into v, so keys read before a failing one stay applied.
bool FieldCodec<GuiStyle>::read(const Json& j, GuiStyle& v, LoadContext& ctx, std::string& err) {
    if (!j.is_object()) { err = "expected a style object"; return false; }
    for (auto& [key, value] : j.items()) {
        bool ok;
        if (key == "texture") ok = FieldCodec<std::string>::read(value, v.texture, ctx, err);
        else if (key == "color") ok = FieldCodec<Color>::read(value, v.color, ctx, err);
        else if (key == "textColor") ok = FieldCodec<Color>::read(value, v.textColor, ctx, err);
        else if (key == "fontSize") ok = FieldCodec<float>::read(value, v.fontSize, ctx, err);
        else if (key == "alignment") ok = FieldCodec<int>::read(value, v.alignment, ctx, err);
        else if (key == "fixedWidth") ok = FieldCodec<float>::read(value, v.fixedWidth, ctx, err);
        else if (key == "fixedHeight") ok = FieldCodec<float>::read(value, v.fixedHeight, ctx, err);
        else { err = "style has no key \"" + key + "\""; return false; }
        // Prefixes the key, so a nested codec's message says which field it came from.
        if (!ok) { err = key + ": " + err; return false; }
    }
    return true;
}

Json FieldCodec<GuiStyle>::write(const GuiStyle& v, const SaveContext& ctx) {
    return Json{{"texture", v.texture},
                {"color", FieldCodec<Color>::write(v.color, ctx)},
                {"textColor", FieldCodec<Color>::write(v.textColor, ctx)},
                {"fontSize", v.fontSize},
                {"alignment", v.alignment},
                {"fixedWidth", v.fixedWidth},
                {"fixedHeight", v.fixedHeight}};
}

// ---------------------------------------------------------------- context
GuiContext* GuiContext::current() { return gCurrent; }

void GuiContext::beginPass(World& world, ScreenLayer& layer) {
    world_ = &world;
    layer_ = &layer;
    screen_ = world.input.screenSize;
    // Ids restart each pass, so the first interactive control is 1 again and finds the hold it
    // took earlier.
    counter_ = 0;
    for (Hold& h : holds_) h.seen = false;
    gCurrent = this;
}

void GuiContext::endPass() {
    if (gCurrent == this) gCurrent = nullptr;
    // Without a world no pass has ever begun, so there are no holds to drop and layer_ is still
    // null.
    if (!world_) return;
    // Lifted fingers are dropped only here, after the controls ran, so a button still finds its
    // hold in the frame of the release.
    const auto& touches = world_->input.touches();
    // A hold ends with its finger, or when its control was not drawn this pass.
    std::erase_if(holds_, [&](const Hold& h) {
        auto t = std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.fingerId == h.fingerId; });
        return !h.seen || t == touches.end() || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    });
    layer_ = nullptr;
}

// A finger that is still down loses its control here; it needs a new Began touch to take another.
void GuiContext::reset() {
    holds_.clear();
    if (gCurrent == this) gCurrent = nullptr;
    layer_ = nullptr;
}

// Looks for an existing hold of this id before any new press, so a control follows one finger at a
// time and ignores a second one meanwhile.
GuiContext::Drive GuiContext::drive(int id, const Rect& guiRect) {
    Drive d;
    if (!world_) return d;
    const auto& touches = world_->input.touches();
    // On a 720-pixel-high screen a touch at y 700 becomes 20 from the top.
    auto toGui = [&](Vec2 p) { return Vec2(p.x, screen_.y - p.y); };
    for (Hold& h : holds_) {
        if (h.controlId != id) continue;
        h.seen = true;
        auto t = std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.fingerId == h.fingerId; });
        // The empty result means a cancelled touch never counts as a release; endPass then removes
        // the hold.
        if (t == touches.end() || t->phase == TouchPhase::Canceled) return d;
        d.held = true;
        d.point = toGui(t->position);
        // Sliding off the control clears only this flag; the hold goes on, so a slider keeps
        // following the finger.
        d.over = guiRect.contains(d.point);
        d.released = t->phase == TouchPhase::Ended;
        // Points into holds_, so it is valid only until a later press grows the vector or endPass
        // erases from it. Use it before the next control is called.
        d.grab = &h.grab;
        return d;
    }
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began) continue;
        // A finger belongs to one control. Where two overlap, the one called first gets the press,
        // even though the later one is drawn on top.
        if (std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.fingerId == t.fingerId; })) continue;
        const Vec2 p = toGui(t.position);
        if (!guiRect.contains(p)) continue;
        holds_.push_back({t.fingerId, id, true, 0});
        d.held = d.over = d.began = true;
        d.point = p;
        d.grab = &holds_.back().grab;
        return d;
    }
    return d;
}

void GuiContext::drawBox(const Rect& r, const GuiStyle& style) {
    if (!layer_) return;
    const Color c = clampColor(style.color);
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    ScreenQuad q;
    // The GUI bottom edge becomes the quad's lower edge: y 200 with height 30 on a 720-pixel
    // screen gives 720 - 230 = 490. The min and max calls also turn negative sizes into positive
    // ones.
    q.rectPx = {r.xMin(), screen_.y - r.yMax(), r.xMax() - r.xMin(), r.yMax() - r.yMin()};
    q.texture = style.texture;
    q.color = c;
    // Every GUI item has this same key, so submission order decides; a control must submit its
    // background before its text.
    layer_->submitQuad(q, {ScreenBand::Gui, 0, 0});
}

void GuiContext::drawText(const Rect& r, std::string_view text, const GuiStyle& style) {
    if (!layer_ || text.empty()) return;
    const Color c = clampColor(style.textColor);
    if (c.a <= 0) return;
    // The same fallback as in anchorPoint, so the position and the anchor given to the renderer
    // agree.
    const int anchor = style.alignment >= 0 && style.alignment <= 8 ? style.alignment : 0;
    const Rect box(r.xMin(), screen_.y - r.yMax(), r.xMax() - r.xMin(), r.yMax() - r.yMin());
    ScreenTextRun run; // the text is passed apart, not copied
    run.positionPx = anchorPoint(box, anchor);
    run.fontPx = style.fontSize > 0 ? style.fontSize : 16.0f;
    run.color = c;
    run.anchor = anchor;
    run.boxPx = box.toVec4();
    layer_->submitText(run, text, {ScreenBand::Gui, 0, 0});
}

// ---------------------------------------------------------------- controls
namespace Gui {

GuiSkin& skin() {
    if (GuiContext* ctx = passOrLog("skin")) return ctx->skin;
    // One shared instance: changes made to it outside a pass persist but do not reach a context's
    // skin.
    static GuiSkin fallback;
    return fallback;
}

bool inPass() { return gCurrent != nullptr; }

namespace {
// The corner stays put: a 120-wide rectangle at x 100 with fixedWidth 80 covers 100 to 180.
Rect sized(Rect r, const GuiStyle& s) {
    if (s.fixedWidth > 0) r.width = s.fixedWidth;
    if (s.fixedHeight > 0) r.height = s.fixedHeight;
    return r;
}
} // namespace

void label(Rect r, std::string_view text, const GuiStyle* style) {
    GuiContext* ctx = passOrLog("label");
    if (!ctx) return;
    const GuiStyle& s = style ? *style : ctx->skin.label;
    r = sized(r, s);
    ctx->drawBox(r, s);
    ctx->drawText(r, text, s);
}

void box(Rect r, std::string_view text, const GuiStyle* style) {
    GuiContext* ctx = passOrLog("box");
    if (!ctx) return;
    const GuiStyle& s = style ? *style : ctx->skin.box;
    r = sized(r, s);
    ctx->drawBox(r, s);
    ctx->drawText(r, text, s);
}

bool button(Rect r, std::string_view text, const GuiStyle* style) {
    GuiContext* ctx = passOrLog("button");
    if (!ctx) return false;
    const GuiStyle& s = style ? *style : ctx->skin.button;
    r = sized(r, s);
    // Only button and horizontalSlider take an id, so adding a label or box does not shift the
    // controls after it. Uses the resized rectangle, so the touch area matches what is drawn.
    const GuiContext::Drive d = ctx->drive(ctx->nextId(), r);
    ctx->drawBox(r, s);
    ctx->drawText(r, text, s);
    // Sliding off and back on before lifting still clicks, since only the position at the lift
    // counts.
    return d.held && d.released && d.over;
}

float horizontalSlider(Rect r, float value, float min, float max, const GuiSkin* skinIn) {
    GuiContext* ctx = passOrLog("horizontalSlider");
    // min may be the larger end, which puts the larger value on the left, but std::clamp needs its
    // bounds in order. This runs before the context check so the result is in range outside a pass
    // too.
    const float lo = std::min(min, max), hi = std::max(min, max);
    // std::clamp would let NaN through.
    if (std::isnan(value)) value = min;
    value = std::clamp(value, lo, hi);
    if (!ctx) return value;
    const GuiSkin& s = skinIn ? *skinIn : ctx->skin;
    const GuiStyle& track = s.horizontalSlider;
    const GuiStyle& thumbStyle = s.horizontalSliderThumb;
    const float thumbW = thumbStyle.fixedWidth > 0 ? thumbStyle.fixedWidth : std::abs(r.height);
    const float thumbH = thumbStyle.fixedHeight > 0 ? thumbStyle.fixedHeight : std::abs(r.height);
    const Rect area(r.xMin(), r.yMin(), r.xMax() - r.xMin(), r.yMax() - r.yMin());
    // How far the thumb's left edge can move: a 400-wide track with a 30-wide thumb leaves 370. At
    // zero or less the drag is skipped, which also avoids dividing by it.
    const float travel = area.width - thumbW;
    auto fraction = [&](float v) { return max == min ? 0.0f : (v - min) / (max - min); };
    auto thumbRect = [&](float v) {
        return Rect(area.x + std::max(0.0f, travel) * fraction(v), area.y + (area.height - thumbH) * 0.5f, thumbW, thumbH);
    };

    const GuiContext::Drive d = ctx->drive(ctx->nextId(), area);
    if (d.held && travel > 0) {
        if (d.began) {
            // Grabbing the thumb keeps the grab point under the finger; a press on the
            // track brings the thumb's centre to the finger.
            const Rect t = thumbRect(value);
            *d.grab = t.contains(d.point) ? d.point.x - t.center().x : 0.0f;
        }
        const float centre = d.point.x - *d.grab;
        // With the track at x 100, travel 370, thumb 30 and no grab offset, a finger at 300 gives
        // (300 - 100 - 15) / 370 = 0.5; a range of 10 to 600 then yields 305.
        const float f = std::clamp((centre - area.x - thumbW * 0.5f) / travel, 0.0f, 1.0f);
        // The second clamp catches rounding that could step just past an end.
        value = std::clamp(min + f * (max - min), lo, hi);
    }
    ctx->drawBox(area, track);
    // Uses the updated value, so the thumb moves in the same frame as the finger.
    ctx->drawBox(thumbRect(value), thumbStyle);
    return value;
}

} // namespace Gui

} // namespace engine
