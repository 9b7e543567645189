// The screen layer: everything drawn flat over the 3D view. Components (screen textures and
// texts, UI toolkit elements, the touch stick) and the immediate-mode GUI pass submit items
// during the frame; at its present stage the layer sorts them into one ScreenDrawList that
// the desktop renderer draws. Headless the list is still built, so tests can read it.
//
// Back-to-front order: band, then the key's depth, then its z, then submission order.
// Screen elements sort by their own depth (and object z); UI elements by their canvas's
// sort order, then scene order; the immediate-mode GUI in call order; overlays last.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/service.h"
#include "engine/screen/rect.h"
#include "engine/screen/screen_draw.h"

namespace engine {

class World;
struct EngineOptions;
class GuiContext;
class UIElement;

enum class ScreenBand : int {
    Elements = 0, ///< screen textures and texts, the touch stick
    Ui = 1,       ///< UI toolkit canvases
    Gui = 2,      ///< the immediate-mode GUI pass
    Overlay = 3,  ///< services' own overlays (ad placeholders, debug)
};

/// Where a submitted item goes in the back-to-front order.
struct ScreenSortKey {
    ScreenBand band = ScreenBand::Overlay;
    int depth = 0; ///< higher on top within the band
    float z = 0;   ///< higher on top among equal depths
};

class ScreenElement;

class ScreenLayer : public Service {
public:
    /// Pixel size of a text run: width of its longest line, height of all lines.
    using TextMeasure = std::function<Vec2(std::string_view text, float fontPx)>;

    ScreenLayer();
    ~ScreenLayer() override;

    /// The list made at the last present; valid until the next one.
    const ScreenDrawList& drawList() const { return list_; }

    /// Adds an item to this frame's list (before the layer's present stage, e.g. from another
    /// service's present that runs earlier, an update or the GUI pass).
    void submitQuad(const ScreenQuad& quad, ScreenSortKey key);
    void submitText(const ScreenTextRun& text, ScreenSortKey key);
    /// The same with the text given apart (`run.text` is ignored), so a caller need not copy it.
    void submitText(const ScreenTextRun& run, std::string_view text, ScreenSortKey key);

    /// The renderer installs its font metrics here so hit tests match what it draws.
    /// Until then an estimate of half the font size per character is used.
    void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
    Vec2 measureText(std::string_view text, float fontPx) const;
    /// measureText of the world's screen layer, or the estimate when there is none.
    static Vec2 measureText(const World& world, std::string_view text, float fontPx);
    static Vec2 estimateText(std::string_view text, float fontPx);

    /// The immediate-mode GUI state (skin, the controls being dragged).
    GuiContext& gui() { return *gui_; }

    // --- used by ScreenElement ---
    void addElement(ScreenElement& e);
    void removeElement(ScreenElement& e);
    /// Enabled elements on active objects, in scene order.
    const std::vector<ScreenElement*>& elements() const { return elements_; }

    // --- service stages ---
    /// Clears the frame's submissions and runs the UI toolkit's touch events.
    void beginFrame(World& world) override;
    /// Right before the GUI pass: opens it.
    void animate(World& world, float dt) override;
    /// After the GUI pass: closes it and builds the draw list.
    void present(World& world) override;
    void sceneUnloading(World& world) override;
    /// Makes the slots, string buffers and draw-list room the scene's first texts and quads
    /// will need, so they do not allocate mid-game.
    void sceneLoaded(World& world) override;

private:
    struct Entry {
        ScreenSortKey key;
        uint64_t seq;
        bool isText;
        size_t index;
    };
    void dispatchUiTouches(World& world);

    std::vector<ScreenElement*> elements_;
    std::vector<ScreenElement*> drawing_; ///< elements_ as the present pass started
    // This frame's submissions are the first quadCount_ / textCount_ slots; the slots stay
    // between frames so their strings keep their buffers.
    std::vector<ScreenQuad> quads_;
    std::vector<ScreenTextRun> texts_;
    size_t quadCount_ = 0, textCount_ = 0;
    std::vector<Entry> entries_;
    uint64_t seq_ = 0;
    ScreenDrawList list_;
    // Buffers of the draw list's strings beyond this frame's count, for the next longer frame.
    std::vector<std::string> spareTexts_, spareTextures_;
    TextMeasure measure_;
    std::unique_ptr<GuiContext> gui_;
    /// Finger id -> the UI element it pressed (began over), for click on release.
    struct Press {
        int fingerId;
        Ref<UIElement> target;
        bool consumed; ///< the touch closed an open list; it clicks nothing
    };
    std::vector<Press> presses_;
    World* world_ = nullptr;
};

/// A component the screen layer draws: it registers itself while enabled on an active object.
/// Subclasses that override onEnable, onDisable or onDestroy call the base first.
class ScreenElement : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Submits this element's quads and texts to the layer (at the layer's present).
    virtual void draw(ScreenLayer& layer) = 0;
    bool registeredWithLayer() const { return registered_; }

private:
    friend class ScreenLayer;
    bool registered_ = false;
};

/// Adds the screen layer to the world (once) and registers the elements already enabled.
void installScreen(World& world, const EngineOptions& options);
/// Registers ScreenTexture, ScreenText, UICanvas, UIImage, UIText, UIButton, UIDropdown.
void registerScreenComponents();

} // namespace engine
