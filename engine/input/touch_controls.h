// The on-screen touch controls: a movement stick and a look pad that turn the frame's
// touches into the virtual axes "Horizontal", "Vertical", "Mouse X" and "Mouse Y".
// They add (Input::addAxis) to whatever the device gave as raw axes, so a keyboard and the
// touch controls sum. Touches are shared, not consumed: on-screen buttons still hit-test
// every touch themselves, and a touch drives the stick or the look only if it began in
// that control's zone.
//
// Zones and the stick come from TouchStick / TouchLookPad components of the scene; a scene
// with none of a kind uses the service's defaults for that kind (switched on, not drawn).
// A scene that has such components but all switched off has no control of that kind.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/service.h"

#include "engine/core/math.h"
#include "engine/screen/rect.h"

namespace engine {

class World;
struct EngineOptions;

/// Movement stick settings. The ring is laid out like a screen texture: a point of the screen
/// plus reference pixels scaled by the shorter side (screenScale), so it keeps its size and
/// its distance from the corner at every size and aspect.
struct TouchStickSettings {
    /// Where a stick touch may begin: x, y, width, height as fractions of the screen from
    /// the bottom left (0..1). A zone of zero width or height is the ring's own square, so a
    /// stick drawn by a knob texture of that square takes exactly the touches that hit the knob.
    Vec4 zone{0, 0, 0.45f, 0.7f};
    /// The screen point (fractions from the bottom left) that `center` is measured from.
    Vec2 anchor{0, 0};
    /// Centre of the ring at rest, reference pixels from `anchor`.
    Vec2 center{198.4f, 176.8f};
    /// Knob travel for full deflection, reference pixels.
    float radius = 83.2f;
    /// On: the ring moves to where the finger lands; off: it stays at `center`.
    bool floating = false;
    /// Fraction of full deflection that reads 0; the rest is rescaled to 0..1.
    float deadZone = 0.05f;
    /// Drawing: ring and knob images (empty: plain), tints (alpha 1 opaque), knob size as a
    /// fraction of the ring's, and the depth among screen elements.
    bool visible = true;
    std::string ringTexture;
    std::string knobTexture;
    Color ringColor{1, 1, 1, 0.25f};
    Color knobColor{1, 1, 1, 0.5f};
    float knobSize = 0.45f;
    int depth = 0;
};

/// A stick's settings on a given screen, pixels from the bottom left.
struct StickLayout {
    Vec2 restPx{0, 0};  ///< ring centre at rest
    float radiusPx = 1; ///< full-deflection distance
    Rect zonePx;        ///< where a touch may begin
    /// The ring's square at rest: what a knob texture laid over the stick covers.
    Rect ringRect() const { return {restPx.x - radiusPx, restPx.y - radiusPx, 2 * radiusPx, 2 * radiusPx}; }
};
StickLayout layOutStick(const TouchStickSettings& s, Vec2 screenSize);

/// Look pad settings: a drag inside the zone turns the view.
struct TouchLookSettings {
    /// Where a look touch may begin, fractions of the screen as for the stick.
    Vec4 zone{0.5f, 0, 0.5f, 1};
    /// "Mouse X" = pixels moved this frame / screen width * scale * (1/60 s / frame time), so the
    /// axis is a rate that look code multiplies by frame time ("Mouse Y" likewise, also
    /// divided by the WIDTH so both axes turn alike). A swipe across the whole width adds up
    /// to `scale` at 60 fps; a 20-pixel move on a 1280-pixel screen gives 20 / 1280 * 60 = 0.94.
    float scale = 60;
    bool invertY = false;
};

/// A movement stick in the scene. The first enabled one on an active object drives the axes.
class TouchStick : public Component, public TouchStickSettings {
public:
    static void reflect(ClassBuilder<TouchStick>& c);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

/// A look pad in the scene. The first enabled one on an active object drives the look axes.
class TouchLookPad : public Component, public TouchLookSettings {
public:
    static void reflect(ClassBuilder<TouchLookPad>& c);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

/// What the stick does this frame (read-only for other code).
struct TouchStickState {
    bool available = false; ///< a stick is in use (a component, or the defaults)
    int fingerId = -1;      ///< the finger holding it, -1 for none
    Vec2 value{0, 0};       ///< Horizontal, Vertical added this frame, each -1..1
    Vec2 centerPx{0, 0};    ///< ring centre, pixels from the bottom left
    Vec2 knobPx{0, 0};      ///< knob centre, pixels
    float radiusPx = 0;     ///< full-deflection distance, pixels
};

struct TouchLookState {
    bool available = false;
    int fingerId = -1;
    Vec2 value{0, 0}; ///< Mouse X, Mouse Y added this frame
};

class InputService : public Service {
public:
    /// Used when the scene has no TouchStick (stickDefault) / no TouchLookPad (lookDefault).
    TouchStickSettings stickDefault;
    TouchLookSettings lookDefault;
    bool stickDefaultEnabled = true;
    bool lookDefaultEnabled = true;

    InputService();

    const TouchStickState& stick() const { return stick_; }
    /// Where the stick in force lies on the current screen (the defaults' layout when no stick
    /// is in force), so a texture drawn for the stick can share its geometry.
    StickLayout stickLayout(World& world);
    const TouchLookState& look() const { return look_; }

    /// Derives the axes from the frame's touches (the first service of the frame).
    void beginFrame(World& world) override;
    /// Submits the stick's ring and knob to the screen layer (which draws after this).
    void present(World& world) override;
    void sceneLoaded(World& world) override;
    void sceneUnloading(World& world) override;

    // --- used by TouchStick and TouchLookPad ---
    /// One came or went: rescan which kinds the scene has.
    void markControlsChanged() { rescan_ = true; }
    void setEnabled(TouchStick& s, bool on);
    void setEnabled(TouchLookPad& l, bool on);

private:
    void rescan(World& world);
    /// The settings in force: the first enabled component, the defaults, or null.
    const TouchStickSettings* activeStick(World& world);
    const TouchLookSettings* activeLook(World& world);
    void updateStick(World& world);
    void updateLook(World& world);

    TouchStickState stick_;
    TouchLookState look_;
    std::vector<TouchStick*> sticks_;  // enabled on active objects, scene order
    std::vector<TouchLookPad*> looks_;
    Vec2 stickOrigin_{0, 0};  // ring centre for the current hold (floating sticks move it)
    Vec2 lookLast_{0, 0};     // last position of the look finger
    bool sceneHasSticks_ = false;
    bool sceneHasLooks_ = false;
    bool rescan_ = true;
};

/// Adds the touch controls to the world (once). Install it before the screen layer.
void installInput(World& world, const EngineOptions& options);
/// Registers TouchStick and TouchLookPad.
void registerInputComponents();

} // namespace engine
