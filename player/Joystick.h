// The on-screen touch stick drawn as a screen-space texture (knob) with a ring around it.
// In this game it gives the movement controller its jump test and starts and stops the
// head bob; the movement itself comes from the touch-controls layer's axes. The knob and ring
// take the touch-controls stick's geometry (on every screen size), so they are one control.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/screen/rect.h"

namespace engine {
class ScreenTexture;
}

namespace player {

class Footsteps;

/// The rectangle the knob may move in, screen pixels from the bottom left.
struct Boundary {
    engine::Vec2 min{0, 0};
    engine::Vec2 max{0, 0};
};

class Joystick : public engine::Component {
public:
    // --- shared by every stick ---
    /// Every stick of the scene, filled once per scene by the first stick that updates.
    static inline std::vector<engine::Ref<Joystick>> joysticks = [] {
        std::vector<engine::Ref<Joystick>> v;
        v.reserve(8); // the rig's few sticks, so its first switch-on does not allocate
        return v;
    }();
    static inline bool enumeratedJoysticks = false;
    /// Seconds within which a second latch counts as a further tap.
    static inline float tapTimeDelta = 0.3f;

    // --- fields ---
    /// Pad mode (a touch zone giving a relative drag) instead of stick mode.
    bool touchPad = false;
    /// The pad's zone, screen pixels; set from the knob's rectangle when the stick starts.
    engine::Rect touchZone;
    /// Per axis: below it the axis reads 0.
    engine::Vec2 deadZone{0, 0};
    /// Rescale outside the dead zone to 0..1.
    bool normalize = false;
    /// Output, each axis -1..1.
    engine::Vec2 position{0, 0};
    /// Taps counted within the tap window.
    int tapCount = 0;
    /// The finger holding the stick, -1 for none.
    int lastFingerId = -1;
    /// Seconds left for counting taps.
    float tapTimeWindow = 0;
    engine::Vec2 fingerDownPos{0, 0};
    /// Time of the latch (nothing reads it).
    float fingerDownTime = 0;
    /// Nothing reads it.
    float firstDeltaTime = 0.5f;
    /// The knob's texture (its own).
    engine::Ref<engine::ScreenTexture> gui;
    /// The knob's rectangle at rest, pixels.
    engine::Rect defaultRect;
    Boundary guiBoundary;
    /// Half the knob's size, pixels.
    engine::Vec2 guiTouchOffset{0, 0};
    /// Centre of the knob at rest, pixels.
    engine::Vec2 guiCenter{0, 0};
    /// Footsteps.stopwalk has been sent for this stop.
    bool havestopped = false;
    /// The ring around the knob, sized and placed with it.
    engine::Ref<engine::ScreenTexture> joystickRing;
    /// Footsteps on "Main Camera", looked up when the stick starts.
    engine::Ref<Footsteps> footstepScriptHolder;
    /// Nothing reads these.
    engine::Ref<engine::GameObject> JoystickBase;
    engine::Ref<engine::GameObject> joystickCircle;

    /// Switches the stick's object off and lets the sticks be counted again.
    void Disable();
    void ResetJoystick();
    bool IsFingerDown() const { return lastFingerId != -1; }
    /// Another stick latched `fingerId`: let it go if this one holds it.
    void LatchedFinger(int fingerId);

    static void reflect(engine::ClassBuilder<Joystick>& c);
    void start() override;
    void update() override;

private:
    /// Sizes and places the knob and ring over the touch-controls stick for this screen.
    void layOut();
    engine::Vec2 laidOutFor_{0, 0}; // the screen size of the last layOut
    void walk();
    void stopwalk();
};

} // namespace player

template <> struct engine::FieldCodec<player::Boundary> {
    static bool read(const Json& j, player::Boundary& v, LoadContext& ctx, std::string& err);
    static Json write(const player::Boundary& v, const SaveContext& ctx);
};
