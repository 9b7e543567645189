/*
 * Implements the UI elements: their reflected fields, layout, drawing and reactions to taps.
 * Rectangles are kept in reference pixels and converted by screenRect() on each use, so a change
 * of screen size or canvas takes effect at once. Drawing goes through drawQuad() and drawText(),
 * which submit to the screen layer under a key made from the canvas's sort order. Taps arrive from
 * the layer through onTap() and end in invokeBindings(), which finds an operation by component and
 * operation name and calls it.
 */
#include "engine/screen/ui.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace engine {

void UICanvas::reflect(ClassBuilder<UICanvas>& c) { ENGINE_FIELDS(c, sortOrder, referenceSize); }

void UIElement::reflect(ClassBuilder<UIElement>& c) { ENGINE_FIELDS(c, rect); }

void UIImage::reflect(ClassBuilder<UIImage>& c) {
    // The base class's fields are registered through the same builder, so rect loads and saves
    // with the image's own fields.
    auto base = c.base<UIElement>();
    UIElement::reflect(base);
    ENGINE_FIELDS(c, texture, color, raycastTarget);
    c.field("fillAmount", &UIImage::fillAmount_);
}

void UIText::reflect(ClassBuilder<UIText>& c) {
    auto base = c.base<UIElement>();
    UIElement::reflect(base);
    ENGINE_FIELDS(c, text, fontSize, color, alignment);
}

void UIButton::reflect(ClassBuilder<UIButton>& c) {
    auto base = c.base<UIElement>();
    UIElement::reflect(base);
    ENGINE_FIELDS(c, texture, color, interactable, text, fontSize, textColor, onClick);
    ENGINE_OPS(c, click);
}

void UIDropdown::reflect(ClassBuilder<UIDropdown>& c) {
    auto base = c.base<UIElement>();
    UIElement::reflect(base);
    ENGINE_FIELDS(c, texture, color, listTexture, listColor, highlightColor, fontSize, textColor, options);
    c.field("value", &UIDropdown::value_);
    ENGINE_FIELDS(c, onValueChanged);
    ENGINE_OPS(c, show, hide);
}

namespace {
float channel(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color clampColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Vec4 toPx(const Rect& r) { return {r.xMin(), r.yMin(), r.xMax() - r.xMin(), r.yMax() - r.yMin()}; }
// Everything on one canvas order shares this key, so what is submitted later lies on top.
ScreenSortKey uiKey(int order) { return {ScreenBand::Ui, order, 0}; }

void drawQuad(ScreenLayer& layer, const Rect& r, const std::string& texture, Color color, ScreenSortKey key,
          Vec4 uv = {0, 0, 1, 1}) {
    const Color c = clampColor(color);
    // Invisible or zero-sized quads are dropped before they cost an entry in the layer.
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    ScreenQuad q;
    q.rectPx = toPx(r);
    q.texture = texture;
    q.uv = uv;
    q.color = c;
    layer.submitQuad(q, key);
}

void drawText(ScreenLayer& layer, const Rect& box, const std::string& s, float fontPx, Color color, int anchor,
          ScreenSortKey key, float padding = 0) {
    const Color c = clampColor(color);
    if (s.empty() || c.a <= 0) return;
    // Padding narrows only the sides, and only for placing the text: a box 200 wide with padding
    // 10 anchors within the middle 180, while boxPx keeps the full box.
    const Rect inner(box.xMin() + padding, box.yMin(), box.xMax() - box.xMin() - 2 * padding, box.yMax() - box.yMin());
    ScreenTextRun run; // the text is passed apart, not copied
    run.positionPx = anchorPoint(inner, anchor);
    run.fontPx = fontPx;
    run.color = c;
    run.anchor = anchor;
    run.boxPx = toPx(box);
    layer.submitText(run, s, key);
}
} // namespace

// ---------------------------------------------------------------- bindings
bool invokeBinding(const UIBinding& b, std::string_view what) {
    GameObject* o = b.object.get();
    // An object reference that was never set and one whose object has been destroyed both end
    // here; only the message differs.
    if (!o) {
        logError(what, ": binding ", b.component, ".", b.operation, ": ",
                 b.object.empty() ? "no object set" : "its object is gone");
        return false;
    }
    // "GameObject" names the object itself rather than a component on it, so it is handled before
    // the component lookup.
    if (b.component == "GameObject") {
        if (b.operation == "activate") o->setActive(true);
        else if (b.operation == "deactivate") o->setActive(false);
        else if (b.operation == "toggleActive") o->setActive(!o->activeSelf());
        else {
            logError(what, ": binding on ", o->path(), ": GameObject has no operation \"", b.operation, "\"");
            return false;
        }
        return true;
    }
    Component* c = o->getComponent(b.component);
    if (!c) {
        logError(what, ": binding: ", o->path(), " has no component ", b.component);
        return false;
    }
    // Operations are found through the component's reflected class, so only those registered in a
    // reflect() can be called; a component without class information counts as having none.
    const OperationInfo* op = c->componentClass() ? c->componentClass()->operation(b.operation) : nullptr;
    if (!op) {
        logError(what, ": binding: ", b.component, " has no public operation \"", b.operation, "\"");
        return false;
    }
    op->call(*c);
    return true;
}

// The list is taken by value because a binding may change or destroy the element that owns it
// while the loop is running.
void invokeBindings(std::vector<UIBinding> bindings, std::string_view what) {
    for (const UIBinding& b : bindings) invokeBinding(b, what);
}

// Unknown keys are errors, so a misspelt key does not pass silently. The operation is required,
// while a missing object shows up only when the binding is invoked.
bool FieldCodec<UIBinding>::read(const Json& j, UIBinding& v, LoadContext& ctx, std::string& err) {
    if (!j.is_object()) { err = "expected {\"object\", \"component\", \"operation\"}"; return false; }
    for (auto& [key, value] : j.items()) {
        if (key == "object") {
            if (!FieldCodec<Ref<GameObject>>::read(value, v.object, ctx, err)) return false;
        } else if (key == "component" || key == "operation") {
            if (!value.is_string()) { err = key + ": expected a string"; return false; }
            (key == "component" ? v.component : v.operation) = value.get<std::string>();
        } else {
            err = "binding has no key \"" + key + "\"";
            return false;
        }
    }
    if (v.operation.empty()) { err = "binding without an operation"; return false; }
    return true;
}

Json FieldCodec<UIBinding>::write(const UIBinding& v, const SaveContext& ctx) {
    return Json{{"object", FieldCodec<Ref<GameObject>>::write(v.object, ctx)},
                {"component", v.component},
                {"operation", v.operation}};
}

// ---------------------------------------------------------------- UIElement
UICanvas* UIElement::canvas() const { return gameObject().getComponentInParent<UICanvas>(); }

int UIElement::sortOrder() const {
    const UICanvas* c = canvas();
    return c ? c->sortOrder : 0;
}

Vec2 UIElement::canvasScale() const {
    const UICanvas* c = canvas();
    const Vec2 reference = c ? c->referenceSize : Vec2(1280, 720);
    const Vec2 screen = world().input.screenSize;
    // A 1920x1080 screen over a 1280x720 reference gives (1.5, 1.5). A reference side of zero or
    // less gives 1 instead of a division by zero.
    return {reference.x > 0 ? screen.x / reference.x : 1.0f, reference.y > 0 ? screen.y / reference.y : 1.0f};
}

Rect UIElement::screenRect() const {
    const Vec2 s = canvasScale();
    // At a scale of 1.5, the rect (100, 50, 200, 40) becomes (150, 75, 300, 60).
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

bool UIElement::visible() const {
    if (!isActiveAndEnabled()) return false;
    const UICanvas* c = canvas();
    // Only the nearest canvas is asked; its disabled component hides the element even though the
    // objects are still active.
    return !c || c->enabled();
}

bool UIElement::hitTest(Vec2 screenPx) const {
    if (!visible() || !screenRect().contains(screenPx)) return false;
    // Filters are asked last, so acceptsHit() is only called from here with points inside the
    // rectangle of a visible element.
    for (const UIHitFilter* f : gameObject().getComponents<UIHitFilter>())
        if (!f->acceptsHit(screenPx)) return false;
    return true;
}

// ---------------------------------------------------------------- UIImage
namespace {
// NaN is tested apart because std::clamp would hand it back unchanged.
float unit(float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }
} // namespace

// Scene data may hold any number; reading clamps too, so no one sees it out of range.
float UIImage::fillAmount() const { return unit(fillAmount_); }
void UIImage::setFillAmount(float f) { fillAmount_ = unit(f); }

void UIImage::draw(ScreenLayer& layer) {
    if (!visible()) return;
    const float fill = fillAmount();
    if (fill <= 0) return;
    Rect r = screenRect();
    r = Rect(r.xMin(), r.yMin(), (r.xMax() - r.xMin()) * fill, r.yMax() - r.yMin());
    // The width and the texture range shrink together, so the picture is cut off and not squeezed:
    // fill 0.25 on a 200 px rect draws 50 px with the left quarter of the texture. Touches still
    // use the whole rect, as hitTest() does not look at the fill.
    drawQuad(layer, r, texture, color, uiKey(sortOrder()), {0, 0, fill, 1});
}

// ---------------------------------------------------------------- UIText
void UIText::draw(ScreenLayer& layer) {
    if (!visible()) return;
    drawText(layer, screenRect(), text, fontSize * canvasScale().y, color, alignment, uiKey(sortOrder()));
}

// ---------------------------------------------------------------- UIButton
void UIButton::click() { invokeBindings(onClick, gameObject().path() + " UIButton.onClick"); }

void UIButton::onTap() {
    // Only taps respect interactable; click() called directly or through a binding runs
    // regardless.
    if (interactable) click();
}

void UIButton::draw(ScreenLayer& layer) {
    if (!visible()) return;
    Color c = color;
    // Dims alpha along with the colour; the caption keeps its own colour.
    if (!interactable) c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.6f};
    const Rect r = screenRect();
    drawQuad(layer, r, texture, c, uiKey(sortOrder()));
    drawText(layer, r, text, fontSize * canvasScale().y, textColor, int(TextAnchor::MiddleCenter),
                 uiKey(sortOrder()));
}

// ---------------------------------------------------------------- UIDropdown
int UIDropdown::clampIndex(int v) const {
    // With three options, -1 becomes 0 and 7 becomes 2. The empty case comes first because
    // std::clamp needs a lower bound that is not above the upper one.
    if (options.empty()) return 0;
    return std::clamp(v, 0, int(options.size()) - 1);
}

void UIDropdown::setValueWithoutNotify(int v) { value_ = clampIndex(v); }

void UIDropdown::setValue(int v) {
    const int before = value();
    value_ = clampIndex(v);
    // The comparison is made after clamping: with three options and value 2, setValue(9) stores 2
    // again and calls nothing. The bindings run last and already see the new value.
    if (value() != before) invokeBindings(onValueChanged, gameObject().path() + " UIDropdown.onValueChanged");
}

void UIDropdown::show() {
    // An empty list never opens.
    if (!visible() || options.empty()) return;
    // One open list at a time.
    if (auto* layer = world().service<ScreenLayer>())
        for (ScreenElement* e : layer->elements())
            if (auto* d = dynamic_cast<UIDropdown*>(e); d && d != this) d->expanded_ = false;
    expanded_ = true;
}

void UIDropdown::hide() { expanded_ = false; }

void UIDropdown::onDisable() {
    ScreenElement::onDisable();
    // Closed here so that the list does not reappear when the element is enabled again.
    expanded_ = false;
}

// The layer deals with taps on an expanded dropdown itself, so a tap it passes on here finds the
// list closed and opens it.
void UIDropdown::onTap() {
    if (expanded_) hide();
    else show();
}

Rect UIDropdown::optionRect(int i) const {
    const Rect r = screenRect();
    const float h = r.yMax() - r.yMin();
    const int n = int(options.size());
    // The list goes below if it fits there, and also if it fits on neither side. On a 720 px high
    // screen with 40 px rows and three options, a box at y 300 needs 120 px and opens downwards;
    // one at y 50 opens upwards.
    const bool below = r.yMin() - float(n) * h >= 0 || r.yMax() + float(n) * h > world().input.screenSize.y;
    // Option 0 is the top row in both directions. For the box at y 300 the rows start at 260, 220
    // and 180; for the one at y 50 the formula below gives 170, 130 and 90.
    if (below) return {r.xMin(), r.yMin() - float(i + 1) * h, r.xMax() - r.xMin(), h};
    return {r.xMin(), r.yMax() + float(n - 1 - i) * h, r.xMax() - r.xMin(), h};
}

int UIDropdown::optionAt(Vec2 screenPx) const {
    // A closed list has no options to hit, even though optionRect() would still compute their
    // places.
    if (!expanded_ || !visible()) return -1;
    for (int i = 0; i < int(options.size()); ++i)
        if (optionRect(i).contains(screenPx)) return i;
    return -1;
}

void UIDropdown::draw(ScreenLayer& layer) {
    if (!visible()) return;
    const Rect r = screenRect();
    const ScreenSortKey key = uiKey(sortOrder());
    const float px = fontSize * canvasScale().y;
    drawQuad(layer, r, texture, color, key);
    // A small mark at the right edge says "this opens".
    const float h = r.yMax() - r.yMin();
    // For a box 40 px high this is a 12 px square, centred vertically, ending 12 px short of the
    // right edge.
    drawQuad(layer, Rect(r.xMax() - h * 0.6f, r.yMin() + h * 0.35f, h * 0.3f, h * 0.3f), {}, textColor, key);
    if (!options.empty())
        drawText(layer, r, options[size_t(value())], px, textColor, int(TextAnchor::MiddleLeft), key, h * 0.25f);
}

void UIDropdown::drawList(ScreenLayer& layer) {
    // The largest depth in the UI band lifts the list above every canvas, whatever its sort order.
    const ScreenSortKey key = uiKey(INT_MAX);
    const float px = fontSize * canvasScale().y;
    for (int i = 0; i < int(options.size()); ++i) {
        const Rect r = optionRect(i);
        drawQuad(layer, r, listTexture, i == value() ? highlightColor : listColor, key);
        drawText(layer, r, options[size_t(i)], px, textColor, int(TextAnchor::MiddleLeft), key,
                     (r.yMax() - r.yMin()) * 0.25f);
    }
}

} // namespace engine
