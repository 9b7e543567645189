// The UI toolkit: images, texts, buttons and dropdowns laid out on a reference canvas.
//
// Every element has a `rect` (x, y, width, height) in reference pixels from the bottom left
// of its canvas: the nearest UICanvas on the object or above it, else a 1280x720 canvas.
// The canvas is stretched to the screen (x by screen width / reference width, y likewise),
// font sizes follow the vertical factor. Colours are ordinary: alpha 1 is opaque.
//
// Touches: a button is clicked by a touch that begins over it and ends over it, where
// "over" means it is the topmost target under the finger (buttons, dropdowns, open
// dropdown lists and UI images with raycastTarget). Events run at the start of the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/screen/screen.h"

namespace engine {

/// A public operation to call by name: `operation` of the `component` class on `object`.
/// The component "GameObject" offers "activate", "deactivate" and "toggleActive" of the
/// object itself. Scene data: {"object": "Menu/Panel", "component": "Menu", "operation": "open"}.
struct UIBinding {
    Ref<GameObject> object;
    std::string component;
    std::string operation;
};

/// Calls one binding; false, with a logged error naming `what`, when it cannot.
bool invokeBinding(const UIBinding& binding, std::string_view what);
/// Calls each binding in order (a failing one is logged and skipped).
void invokeBindings(std::vector<UIBinding> bindings, std::string_view what);

template <> struct FieldCodec<UIBinding> {
    static bool read(const Json& j, UIBinding& v, LoadContext& ctx, std::string& err);
    static Json write(const UIBinding& v, const SaveContext& ctx);
};

/// Optional root of a UI: reference size and draw order. Disabling it hides its elements.
class UICanvas : public Component {
public:
    /// Canvases with a higher order draw on top and take touches first.
    int sortOrder = 0;
    /// Size of the reference canvas in pixels.
    Vec2 referenceSize{1280, 720};
};

/// Implemented by a component that narrows where the UI element on its object takes touches
/// (only over the opaque pixels of its image, say). Every filter on the object must accept.
class UIHitFilter {
public:
    virtual ~UIHitFilter() = default;
    virtual bool acceptsHit(Vec2 screenPx) const = 0;
};

/// Base of the toolkit's elements.
class UIElement : public ScreenElement {
public:
    Rect rect{0, 0, 100, 100};

    /// The rectangle on the screen, pixels from the bottom left.
    Rect screenRect() const;
    /// Screen pixels per reference pixel (x, y).
    Vec2 canvasScale() const;
    /// Enabled, on an active object, under an enabled canvas (if any), the point is inside, and
    /// every UIHitFilter on the object accepts it.
    bool hitTest(Vec2 screenPx) const;
    /// The nearest canvas on this object or above; null for the default canvas.
    UICanvas* canvas() const;
    /// Sort order of the canvas (0 for the default one).
    int sortOrder() const;
    bool visible() const;

    /// Whether touches stop here (the topmost target under a finger gets it).
    virtual bool isTouchTarget() const { return false; }
    /// A touch began and ended with this as the topmost target (called by the screen layer).
    virtual void onTap() {}
};

class UIImage : public UIElement {
public:
    /// Image under content/textures/; empty: plain colour.
    std::string texture;
    Color color{1, 1, 1, 1};
    /// Takes touches (and so hides what lies below from them).
    bool raycastTarget = false;

    /// Part of the image shown, from the left: 0 none, 1 all.
    float fillAmount() const;
    /// Clamped to 0..1 (NaN reads 0).
    void setFillAmount(float f);
    void setAlpha(float a) { color.a = a; }

    bool isTouchTarget() const override { return raycastTarget; }
    void draw(ScreenLayer& layer) override;

private:
    friend void registerScreenComponents();
    float fillAmount_ = 1;
};

class UIText : public UIElement {
public:
    std::string text;
    /// Line height in reference pixels.
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    /// Where the text sits in its rect (a TextAnchor value).
    int alignment = int(TextAnchor::UpperLeft);

    void setAlpha(float a) { color.a = a; }
    void draw(ScreenLayer& layer) override;
};

class UIButton : public UIElement {
public:
    std::string texture;
    Color color{1, 1, 1, 1};
    /// Off: drawn dimmed, takes touches but does not click.
    bool interactable = true;
    /// Optional caption drawn centred.
    std::string text;
    float fontSize = 24;
    Color textColor{0, 0, 0, 1};
    std::vector<UIBinding> onClick;

    /// Runs the onClick bindings, as a tap does (also bindable itself).
    void click();

    bool isTouchTarget() const override { return true; }
    void onTap() override;
    void draw(ScreenLayer& layer) override;
};

/// A closed box showing the chosen option; a tap opens the list of options below it (above
/// when it does not fit), a tap on an option picks it and closes the list, a tap anywhere
/// else closes it and does nothing more.
class UIDropdown : public UIElement {
public:
    std::string texture;
    Color color{1, 1, 1, 1};
    std::string listTexture;
    Color listColor{0.9f, 0.9f, 0.9f, 1};
    Color highlightColor{0.7f, 0.8f, 1, 1};
    float fontSize = 24;
    Color textColor{0, 0, 0, 1};
    std::vector<std::string> options;
    /// Called after the value has changed (by a pick or by setValue).
    std::vector<UIBinding> onValueChanged;

    int value() const { return value_; }
    /// Sets the chosen index (clamped to the options) and calls onValueChanged when it changed.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    bool expanded() const { return expanded_; }
    void show();
    void hide();
    /// Screen rectangle of option i in the open list.
    Rect optionRect(int i) const;
    /// Index of the option under a screen point in the open list, -1 for none.
    int optionAt(Vec2 screenPx) const;

    bool isTouchTarget() const override { return true; }
    void onTap() override;
    void onDisable() override;
    void draw(ScreenLayer& layer) override;
    /// Draws the open list; the layer calls it on top of every other UI element.
    void drawList(ScreenLayer& layer);

private:
    friend void registerScreenComponents();
    int clampIndex(int v) const;
    int value_ = 0;
    bool expanded_ = false;
};

} // namespace engine
