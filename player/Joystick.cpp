/*
 * Turns touches on a screen-space knob into a two-axis output and starts and stops the head bob
 * through Footsteps. start() finds the knob texture and Footsteps, and layOut() copies the
 * touch-controls stick's rectangle into every geometry field. Each update() first counts down the
 * tap window, then latches, follows or releases fingers, and finally derives `position` and
 * applies the dead zone. In stick mode the knob's rectangle is the state that `position` is read
 * from; in pad mode the drag from the latch point is. The sticks share one static list, through
 * which a stick that latches a finger makes the others let go of it.
 */
#include "player/Joystick.h"

#include <algorithm>
#include <cmath>

#include "core/checked.h"
#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/touch_controls.h"
#include "engine/screen/screen_elements.h"
#include "player/Footsteps.h"

namespace player {

namespace {
constexpr float kReach = 1.09f;       // how far past the boundary the knob may go
// The two alphas matter in pad mode only: a latch raises the knob to the first, ResetJoystick
// drops it to the second.
constexpr float kPadHeldAlpha = 0.15f;
constexpr float kPadRestAlpha = 0.025f;

// Without `normalize` the value jumps from 0 to dz at the edge; with it the rest is stretched to
// start at 0. For dz 0.2, an input of -0.6 gives -(0.6 - 0.2) / 0.8 = -0.5. The divisor needs dz
// below 1.
float deadZoned(float v, float dz, bool normalize) {
    const float a = std::fabs(v);
    if (a < dz) return 0;
    if (normalize) return std::copysign((a - dz) / (1 - dz), v);
    return v;
}
} // namespace

void Joystick::reflect(engine::ClassBuilder<Joystick>& c) {
    ENGINE_FIELDS(c, touchPad, touchZone, deadZone, normalize, position, tapCount, lastFingerId, tapTimeWindow,
                  fingerDownPos, fingerDownTime, firstDeltaTime, gui, defaultRect, guiBoundary, guiTouchOffset,
                  guiCenter, havestopped, joystickRing, footstepScriptHolder, JoystickBase, joystickCircle);
    ENGINE_OPS(c, Disable, ResetJoystick);
}

// Runs on every frame the knob is held or the tap window is open, so Footsteps::walk must bear
// repeated calls. Without a Footsteps it does nothing.
void Joystick::walk() {
    if (auto* f = core::need(*this, footstepScriptHolder)) f->walk();
}

void Joystick::stopwalk() {
    if (auto* f = core::need(*this, footstepScriptHolder)) f->stopwalk();
}

void Joystick::start() {
    // A new scene's sticks count themselves afresh.
    enumeratedJoysticks = false;
    engine::GameObject* camera = world().find(core::objects::MainCamera);
    // Replaces whatever the scene data put in this field, even with null when the lookup fails.
    footstepScriptHolder.reset(camera ? camera->getComponent<Footsteps>() : nullptr);
    if (!footstepScriptHolder)
        engine::logErrorOnce("Joystick: no active object named \"", core::objects::MainCamera, "\" with Footsteps");
    engine::ScreenTexture* knob = gameObject().getComponent<engine::ScreenTexture>();
    if (!knob) engine::logErrorOnce("Joystick on ", gameObject().path(), ": the object has no ScreenTexture");
    gui.reset(knob);
    // The knob is placed in screen pixels from the corner: its viewport point goes to 0, 0.
    engine::GameObject& self = gameObject();
    self.setPosition({0, 0, self.position().z});
    if (!joystickRing) engine::logErrorOnce("Joystick: joystickRing is not set");
    // Has to come after `gui` is set, because the layout places the knob through it.
    layOut();
}

void Joystick::layOut() {
    // The knob at rest is the touch-controls stick's ring, so one finger on the knob drives
    // both, and a thumb resting on its centre stands still, at every size and aspect.
    engine::World& w = world();
    // Remembered so that update() can notice a changed screen size and lay out again.
    laidOutFor_ = w.input.screenSize;
    if (auto* input = w.service<engine::InputService>()) {
        defaultRect = input->stickLayout(w).ringRect();
    } else {
        // Without an input service the stick takes the default settings, so the rectangles are
        // still filled in.
        defaultRect = engine::layOutStick(engine::TouchStickSettings{}, laidOutFor_).ringRect();
    }
    if (engine::ScreenTexture* ring = joystickRing.get()) ring->setScreenRect(defaultRect);
    // The knob's rectangle is where it rests from the start, so the first touch hits it.
    if (engine::ScreenTexture* knob = gui.get(); knob && lastFingerId == -1) knob->setScreenRect(defaultRect);

    if (!touchPad) {
        // For a resting rectangle at x 100, 200 wide: the offset is 100, the centre 200, and the
        // boundary runs from 0 to 200. The boundary limits the knob's corner, not its centre, so
        // it reaches half a knob to either side of rest.
        guiTouchOffset = {defaultRect.width * 0.5f, defaultRect.height * 0.5f};
        guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
        guiBoundary.min = {defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y};
        guiBoundary.max = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    } else if (gui && !gui->texture.empty()) {
        // A pad whose knob has no texture keeps the zone it was loaded with.
        touchZone = defaultRect;
    }
}

void Joystick::Disable() {
    gameObject().setActive(false);
    enumeratedJoysticks = false;
}

// Runs every frame while nothing touches the screen, hence the `havestopped` guard: stopwalk()
// goes out once per stop. Putting the knob back also zeroes the stick output, since update() reads
// `position` from the knob's rectangle afterwards.
void Joystick::ResetJoystick() {
    if (!havestopped) {
        havestopped = true;
        stopwalk();
    }
    engine::ScreenTexture* knob = gui.get();
    if (knob) knob->setScreenRect(defaultRect);
    lastFingerId = -1;
    position = {0, 0};
    fingerDownPos = {0, 0};
    if (touchPad && knob) knob->color.a = kPadRestAlpha;
}

void Joystick::LatchedFinger(int fingerId) {
    if (lastFingerId == fingerId) ResetJoystick();
}

void Joystick::update() {
    engine::World& w = world();
    if (w.input.screenSize != laidOutFor_) layOut(); // the window was resized or turned
    if (!enumeratedJoysticks) {
        // clear() keeps the vector's capacity, so the reserved space serves later scenes too.
        joysticks.clear();
        // Straight into the kept list, in scene order (findComponents would make a new one).
        w.visitObjects(false, [](engine::GameObject& o, void*) {
            for (const auto& c : o.components())
                if (!c->destroyed())
                    if (auto* j = dynamic_cast<Joystick*>(c.get())) joysticks.emplace_back(j);
            return true;
        }, nullptr);
        enumeratedJoysticks = true;
    }

    const float dt = w.time.deltaTime;
    // The countdown comes before the touches are read, so a latch in this frame gets its full
    // window. An open window also rearms `havestopped`, which lets the next reset send stopwalk()
    // again.
    if (tapTimeWindow > 0) {
        tapTimeWindow -= dt;
        walk();
        havestopped = false;
    } else {
        tapCount = 0;
    }

    engine::ScreenTexture* knob = gui.get();
    const auto& touches = w.input.touches();
    if (touches.empty()) {
        ResetJoystick();
    } else {
        for (const engine::Touch& touch : touches) {
            const bool latches = touchPad ? touchZone.contains(touch.position) : (knob && knob->hitTest(touch.position));
            // A finger already held is skipped, or it would count as a new tap each frame. A
            // different finger landing on the knob takes the stick over.
            if (latches && (lastFingerId == -1 || lastFingerId != touch.fingerId)) {
                if (touchPad) {
                    if (knob) knob->color.a = kPadHeldAlpha;
                    fingerDownPos = touch.position;
                    fingerDownTime = float(w.time.time);
                }
                lastFingerId = touch.fingerId;
                // Later taps don't restart the window. With 0.3 seconds, latches at 0, 0.1 and 0.2
                // count 1, 2, 3, and one at 0.4 starts again at 1.
                if (tapTimeWindow > 0) {
                    tapCount += 1;
                } else {
                    tapCount = 1;
                    tapTimeWindow = tapTimeDelta;
                }
                // One finger must not drive two sticks, so whichever other stick held it resets.
                for (const auto& other : joysticks)
                    if (Joystick* j = other.get(); j && j != this) j->LatchedFinger(touch.fingerId);
            }
            if (lastFingerId == touch.fingerId) {
                // Once the window has run out and zeroed the count, a held finger still brings in
                // the touch's own tap count.
                tapCount = std::max(tapCount, touch.tapCount);
                if (!touchPad) {
                    walk();
                    if (knob) {
                        engine::Rect r = knob->screenRect();
                        // Subtracting half the knob's size centres it under the finger.
                        r.x = std::clamp(touch.position.x - guiTouchOffset.x, kReach * guiBoundary.min.x,
                                         kReach * guiBoundary.max.x);
                        r.y = std::clamp(touch.position.y - guiTouchOffset.y, guiBoundary.min.y,
                                         kReach * guiBoundary.max.y);
                        knob->setScreenRect(r);
                    }
                } else {
                    // Dragging half the zone's size gives full deflection: in a zone 200 wide, 50
                    // pixels right reads 0.5, and 150 is clamped to 1. A zone without size reads 0
                    // instead of dividing by zero.
                    const engine::Vec2 half{touchZone.width * 0.5f, touchZone.height * 0.5f};
                    const engine::Vec2 d = touch.position - fingerDownPos;
                    position.x = half.x != 0 ? std::clamp(d.x / half.x, -1.0f, 1.0f) : 0;
                    position.y = half.y != 0 ? std::clamp(d.y / half.y, -1.0f, 1.0f) : 0;
                }
                // Done after the finger has been followed, so a release wins over the movement of
                // the same frame.
                if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
                    ResetJoystick();
            }
        }
    }

    // Reads the knob's offset from its resting centre in half-knob units. With offset 100 and
    // centre 200, a knob at x 100 gives 0 and one at x 50 gives -0.5. The zero checks protect the
    // divisions when the layout has no size.
    if (!touchPad && knob && guiTouchOffset.x != 0 && guiTouchOffset.y != 0) {
        const engine::Rect r = knob->screenRect();
        position.x = (r.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x;
        position.y = (r.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y;
    }
    position.x = deadZoned(position.x, deadZone.x, normalize);
    position.y = deadZoned(position.y, deadZone.y, normalize);
}

} // namespace player

// Both keys are optional, and an absent one leaves that corner as it was. When "max" fails to
// read, "min" may already have been stored in `v`.
bool engine::FieldCodec<player::Boundary>::read(const Json& j, player::Boundary& v, LoadContext& ctx,
                                                std::string& err) {
    if (!j.is_object()) {
        err = "expected {\"min\": [x, y], \"max\": [x, y]}";
        return false;
    }
    if (auto m = j.find("min"); m != j.end() && !FieldCodec<Vec2>::read(*m, v.min, ctx, err)) return false;
    if (auto m = j.find("max"); m != j.end() && !FieldCodec<Vec2>::read(*m, v.max, ctx, err)) return false;
    return true;
}

engine::Json engine::FieldCodec<player::Boundary>::write(const player::Boundary& v, const SaveContext& ctx) {
    return Json{{"min", FieldCodec<Vec2>::write(v.min, ctx)}, {"max", FieldCodec<Vec2>::write(v.max, ctx)}};
}
