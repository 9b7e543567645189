// Immediate-mode GUI, for Component::onGui. Controls draw themselves and report input in one
// call each pass:
//
//   void onGui() override {
//       value = Gui::horizontalSlider(Rect(100, 200, 400, 30), value, 10, 600);
//       if (Gui::button(Rect(100, 260, 120, 40), "Back")) close();
//   }
//
// GUI rectangles are pixels from the TOP LEFT of the screen, y growing downwards (unlike the
// rest of the screen layer and touches, which measure from the bottom left).
// A control is known by its call order within the pass, so a finger that pressed the third
// control keeps dragging the third control while the layout stays the same.
// Outside the pass (or with no screen layer) every call logs once and changes nothing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/screen/rect.h"
#include "engine/screen/screen_draw.h"

namespace engine {

class World;
class ScreenLayer;

struct GuiStyle {
    /// Background image under content/textures/; empty: plain colour.
    std::string texture;
    /// Background tint, alpha 1 opaque; alpha 0 draws no background.
    Color color{0.3f, 0.3f, 0.3f, 0.8f};
    Color textColor{1, 1, 1, 1};
    /// Pixel height of a line; 0 uses 16.
    float fontSize = 0;
    int alignment = int(TextAnchor::MiddleCenter);
    /// Pixel size that replaces the rectangle's (0: the rectangle's). The slider thumb's width
    /// is its style's fixedWidth, or the slider's height when that is 0.
    float fixedWidth = 0;
    float fixedHeight = 0;
};

/// Scene data: {"texture", "color", "textColor", "fontSize", "alignment", "fixedWidth",
/// "fixedHeight"}, every key optional.
template <> struct FieldCodec<GuiStyle> {
    static bool read(const Json& j, GuiStyle& v, LoadContext& ctx, std::string& err);
    static Json write(const GuiStyle& v, const SaveContext& ctx);
};

struct GuiSkin {
    GuiStyle box;
    GuiStyle button;
    GuiStyle label;
    GuiStyle horizontalSlider;
    GuiStyle horizontalSliderThumb;
    GuiSkin();
};

/// The GUI's state across passes; owned by the screen layer.
class GuiContext {
public:
    /// The skin controls use when given none; it persists across passes and scenes.
    GuiSkin skin;

    /// The context of the pass that is running, or null.
    static GuiContext* current();

    // --- used by the screen layer ---
    void beginPass(World& world, ScreenLayer& layer);
    void endPass();
    void reset();
    bool inPass() const { return layer_ != nullptr; }

    // --- used by the Gui functions ---
    int nextId() { return ++counter_; }
    /// The finger driving control `id` at `guiRect` (GUI coordinates): one that pressed it
    /// in an earlier frame and is still down (or lifts now), or one that begins over it now.
    struct Drive {
        bool held = false;      ///< a finger is on the control (pressed over it)
        bool released = false;  ///< that finger lifted this frame
        bool over = false;      ///< the finger is over the control now
        bool began = false;     ///< the finger pressed the control this frame
        Vec2 point{0, 0};       ///< the finger, GUI pixels
        float* grab = nullptr;  ///< the control's scratch value for this hold (held only)
    };
    Drive drive(int id, const Rect& guiRect);
    void drawBox(const Rect& guiRect, const GuiStyle& style);
    void drawText(const Rect& guiRect, std::string_view text, const GuiStyle& style);
    Vec2 screenSize() const { return screen_; }

private:
    struct Hold {
        int fingerId;
        int controlId;
        bool seen;  ///< the control was called this pass
        float grab; ///< where on the control the finger took hold (slider thumb offset)
    };
    std::vector<Hold> holds_;
    ScreenLayer* layer_ = nullptr;
    World* world_ = nullptr;
    Vec2 screen_{1280, 720};
    int counter_ = 0;
};

namespace Gui {

/// The current skin (the screen layer's); a fallback copy outside the pass.
GuiSkin& skin();
/// True while the GUI pass runs.
bool inPass();

/// Text in a rectangle, aligned by the style (skin's label style by default).
void label(Rect r, std::string_view text, const GuiStyle* style = nullptr);
/// A background box, with optional text.
void box(Rect r, std::string_view text = {}, const GuiStyle* style = nullptr);
/// True in the frame a touch that began over the button ends over it.
bool button(Rect r, std::string_view text, const GuiStyle* style = nullptr);
/// A track with a thumb; a touch that begins on it drags the thumb (the thumb's centre
/// follows the finger). Returns the new value, always within [min, max] (either order).
/// The thumb is skin.horizontalSliderThumb.fixedWidth wide (the height when 0).
float horizontalSlider(Rect r, float value, float min, float max, const GuiSkin* skin = nullptr);

} // namespace Gui

} // namespace engine
