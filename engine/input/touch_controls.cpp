/*
 * Turns the frame's touches into stick and look axes, and hands the stick's ring and knob to the
 * screen layer. Components add and remove themselves in InputService as they are switched on and
 * off. beginFrame then picks the settings in force, lets each control claim or follow one finger,
 * and adds the result to the world's input. The stick is updated before the look pad, and each
 * passes over the finger the other holds. present later draws from the state that beginFrame
 * stored. Changes to the set of controls mostly just raise a flag; the scene search waits for the
 * next lookup.
 */
#include "engine/input/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/rect.h"
#include "engine/screen/screen.h"

namespace engine {

// These fields are inherited from TouchStickSettings; one added there has to be listed here as
// well.
void TouchStick::reflect(ClassBuilder<TouchStick>& c) {
    ENGINE_FIELDS(c, zone, anchor, center, radius, floating, deadZone, visible, ringTexture, knobTexture, ringColor,
                  knobColor, knobSize, depth);
}

void TouchLookPad::reflect(ClassBuilder<TouchLookPad>& c) { ENGINE_FIELDS(c, zone, scale, invertY); }

namespace {
// Keeps the list sorted by object serial, then component serial, so front() does not depend on the
// order of enabling: switching on object 7 and then object 3 still gives 3, 7. A component already
// in the list is left where it is.
template <class T> void insertInSceneOrder(std::vector<T*>& list, T* c) {
    if (std::find(list.begin(), list.end(), c) != list.end()) return;
    auto at = std::lower_bound(list.begin(), list.end(), c, [](const T* a, const T* b) {
        if (a->gameObject().serial() != b->gameObject().serial()) return a->gameObject().serial() < b->gameObject().serial();
        return a->serial() < b->serial();
    });
    list.insert(at, c);
}

// The zone is in fractions, so the touch is divided by the screen size first; an empty screen is
// refused before that division. On 1280 x 720, a touch at (960, 360) becomes (0.75, 0.5).
bool inZone(Vec4 zone, Vec2 px, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return false;
    return Rect::fromVec4(zone).contains(px / screen);
}

// The result points into the given vector, so use it before the touches change. Null means the
// finger is no longer reported, which both controls treat as a release.
const Touch* findFinger(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Color clampColor(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

InputService* service(const Component& c) { return c.world().service<InputService>(); }
} // namespace

// The anchor follows each screen dimension, while center and radius share the one factor k, which
// keeps the ring round. With k at 1.5 the default radius of 83.2 becomes 124.8 pixels.
StickLayout layOutStick(const TouchStickSettings& s, Vec2 screen) {
    const float k = screenScale(screen);
    StickLayout g;
    g.restPx = s.anchor * screen + s.center * k;
    // The lower bound keeps updateStick's division by the radius finite, even for a zero radius or
    // screen.
    g.radiusPx = std::max(1e-3f, s.radius * k);
    // ringRect() reads restPx and radiusPx, so both must be set before this.
    if (s.zone.z == 0 || s.zone.w == 0) g.zonePx = g.ringRect();
    else g.zonePx = {s.zone.x * screen.x, s.zone.y * screen.y, s.zone.z * screen.x, s.zone.w * screen.y};
    return g;
}

// ---------------------------------------------------------------- components
void TouchStick::onCreate() {
    if (auto* s = service(*this)) s->markControlsChanged();
}
void TouchStick::onEnable() {
    if (auto* s = service(*this)) s->setEnabled(*this, true);
}
void TouchStick::onDisable() {
    if (auto* s = service(*this)) s->setEnabled(*this, false);
}
// The service holds raw pointers, so the component must leave the list before it dies. Erasing one
// that onDisable already took out does nothing.
void TouchStick::onDestroy() {
    if (auto* s = service(*this)) {
        s->setEnabled(*this, false);
        s->markControlsChanged();
    }
}

void TouchLookPad::onCreate() {
    if (auto* s = service(*this)) s->markControlsChanged();
}
void TouchLookPad::onEnable() {
    if (auto* s = service(*this)) s->setEnabled(*this, true);
}
void TouchLookPad::onDisable() {
    if (auto* s = service(*this)) s->setEnabled(*this, false);
}
void TouchLookPad::onDestroy() {
    if (auto* s = service(*this)) {
        s->setEnabled(*this, false);
        s->markControlsChanged();
    }
}

// ---------------------------------------------------------------- service
InputService::InputService() {
    stickDefault.visible = false;
}

// Switching off raises no rescan: the component still exists, so the scene flag stays true and the
// defaults do not step in.
void InputService::setEnabled(TouchStick& s, bool on) {
    if (on) {
        insertInSceneOrder(sticks_, &s);
        rescan_ = true;
    } else {
        std::erase(sticks_, &s);
    }
}

void InputService::setEnabled(TouchLookPad& l, bool on) {
    if (on) {
        insertInSceneOrder(looks_, &l);
        rescan_ = true;
    } else {
        std::erase(looks_, &l);
    }
}

void InputService::rescan(World& world) {
    // A non-empty list already proves the scene has one, which saves the search.
    sceneHasSticks_ = !sticks_.empty() || world.findComponent<TouchStick>(true) != nullptr;
    sceneHasLooks_ = !looks_.empty() || world.findComponent<TouchLookPad>(true) != nullptr;
    rescan_ = false;
}

// Returns the enabled stick with the lowest serials; when it is switched off, the next in the list
// takes over. The pointer refers to the component or to stickDefault itself, so it is not for
// keeping.
const TouchStickSettings* InputService::activeStick(World& world) {
    if (rescan_) rescan(world);
    if (!sticks_.empty()) return sticks_.front();
    if (sceneHasSticks_) return nullptr;
    return stickDefaultEnabled ? &stickDefault : nullptr;
}

const TouchLookSettings* InputService::activeLook(World& world) {
    if (rescan_) rescan(world);
    if (!looks_.empty()) return looks_.front();
    if (sceneHasLooks_) return nullptr;
    return lookDefaultEnabled ? &lookDefault : nullptr;
}

void InputService::beginFrame(World& world) {
    updateStick(world);
    updateLook(world);
}

void InputService::updateStick(World& world) {
    const TouchStickSettings* s = activeStick(world);
    const Vec2 screen = world.input.screenSize;
    const auto& touches = world.input.touches();
    stick_.available = s != nullptr;
    // Cleared before the early returns, so a frame without a finger reads zero.
    stick_.value = {0, 0};
    if (!s) {
        stick_.fingerId = -1;
        return;
    }
    const StickLayout layout = layOutStick(*s, screen);
    const Vec2 rest = layout.restPx;
    stick_.radiusPx = layout.radiusPx;

    const Touch* held = nullptr;
    if (stick_.fingerId >= 0) {
        held = findFinger(touches, stick_.fingerId);
        // Lifted, cancelled or lost: the stick lets go and reads zero this frame.
        if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
            held = nullptr;
            stick_.fingerId = -1;
        }
    } else {
        for (const Touch& t : touches) {
            // updateLook has not run yet, so look_.fingerId is still the finger held at the end of
            // its last update.
            if (t.phase != TouchPhase::Began || t.fingerId == look_.fingerId || !layout.zonePx.contains(t.position))
                continue;
            held = &t;
            stick_.fingerId = t.fingerId;
            // A floating stick starts at zero deflection under the finger. A fixed one deflects at
            // once: landing half a radius to the right gives an offset of (0.5, 0).
            stickOrigin_ = s->floating ? t.position : rest;
            break;
        }
    }
    if (!held) {
        stick_.centerPx = stick_.knobPx = rest;
        return;
    }
    if (!s->floating) stickOrigin_ = rest; // a moved scene stick takes its finger along
    Vec2 offset = (held->position - stickOrigin_) / stick_.radiusPx;
    float length = glm::length(offset);
    // Limits the offset to the unit circle, so the knob stops at the ring and diagonals are no
    // faster: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1) {
        offset /= length;
        length = 1;
    }
    stick_.centerPx = stickOrigin_;
    stick_.knobPx = stickOrigin_ + offset * stick_.radiusPx;
    // The cap at 0.99 keeps 1 - dead above zero for the division below.
    const float dead = std::clamp(s->deadZone, 0.0f, 0.99f);
    // Rescaling starts the output from 0 at the edge of the dead zone instead of jumping. With
    // 0.05 dead, a length of 0.525 gives 0.475 / 0.95 = 0.5. The test also rules out dividing by a
    // zero length.
    if (length > dead) stick_.value = offset / length * ((length - dead) / (1 - dead));
    world.input.addAxis("Horizontal", stick_.value.x);
    world.input.addAxis("Vertical", stick_.value.y);
}

StickLayout InputService::stickLayout(World& world) {
    const TouchStickSettings* s = activeStick(world);
    return layOutStick(s ? *s : stickDefault, world.input.screenSize);
}

void InputService::updateLook(World& world) {
    const TouchLookSettings* s = activeLook(world);
    const Vec2 screen = world.input.screenSize;
    const auto& touches = world.input.touches();
    look_.available = s != nullptr;
    look_.value = {0, 0};
    if (!s) {
        look_.fingerId = -1;
        return;
    }
    Vec2 moved{0, 0};
    if (look_.fingerId >= 0) {
        const Touch* t = findFinger(touches, look_.fingerId);
        if (!t || t->phase == TouchPhase::Canceled) {
            look_.fingerId = -1;
            return;
        }
        moved = t->position - lookLast_; // our own delta: injected touches need not carry one
        lookLast_ = t->position;
        if (t->phase == TouchPhase::Ended) look_.fingerId = -1; // its last move still counts
    } else {
        for (const Touch& t : touches) {
            if (t.phase != TouchPhase::Began || t.fingerId == stick_.fingerId || !inZone(s->zone, t.position, screen))
                continue;
            look_.fingerId = t.fingerId;
            // The landing point becomes the reference, so the first frame of a drag moves nothing.
            lookLast_ = t.position;
            break;
        }
        if (look_.fingerId < 0) return;
    }
    // The look script multiplies the axis by frame time, so the axis is a rate: the drag of this
    // frame scaled to a 60 fps frame. A swipe then turns as far at 30 fps as at 60.
    const float dt = world.time.unscaledDeltaTime;
    // At 30 fps the rate is 0.5, so 40 pixels on a 1280-pixel screen at scale 60 give 0.9375, the
    // same as 20 pixels at 60 fps. A frame time near zero uses 1 rather than a huge quotient.
    const float rate = dt > 1e-4f ? (1.0f / 60.0f) / dt : 1.0f;
    const float perPixel = screen.x > 0 ? s->scale / screen.x * rate : 0.0f;
    look_.value = {moved.x * perPixel, moved.y * perPixel * (s->invertY ? -1.0f : 1.0f)};
    world.input.addAxis("Mouse X", look_.value.x);
    world.input.addAxis("Mouse Y", look_.value.y);
}

void InputService::present(World& world) {
    auto* layer = world.service<ScreenLayer>();
    const TouchStickSettings* s = activeStick(world);
    // stick_.available dates from beginFrame, so a stick switched on since then, when none was
    // available, waits until its geometry has been computed.
    if (!layer || !s || !s->visible || !stick_.available) return;
    const ScreenSortKey key{ScreenBand::Elements, s->depth, 0};
    auto disc = [&](Vec2 centre, float radius, const std::string& texture, Color color) {
        ScreenQuad q;
        q.rectPx = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
        q.texture = texture;
        q.color = clampColor(color);
        if (q.color.a > 0 && radius > 0) layer->submitQuad(q, key);
    };
    disc(stick_.centerPx, stick_.radiusPx, s->ringTexture, s->ringColor);
    disc(stick_.knobPx, stick_.radiusPx * std::max(0.0f, s->knobSize), s->knobTexture, s->knobColor);
}

void InputService::sceneLoaded(World& world) {
    rescan_ = true;
    // The rig switches its sticks on mid-game; room for all of them now, not then.
    sticks_.reserve(world.findComponents<TouchStick>(true).size());
    looks_.reserve(world.findComponents<TouchLookPad>(true).size());
}

// Drops both holds, so a finger kept down across the change must land again before it drives a
// control.
void InputService::sceneUnloading(World&) {
    stick_.fingerId = -1;
    look_.fingerId = -1;
    rescan_ = true;
}

void installInput(World& world, const EngineOptions&) {
    if (world.service<InputService>()) return;
    InputService& s = world.addService(std::make_unique<InputService>());
    // Components enabled before the service existed found none in onEnable and registered nowhere,
    // so they are added here. A second call returns above and changes nothing.
    for (TouchStick* t : world.findComponents<TouchStick>())
        if (t->isActiveAndEnabled()) s.setEnabled(*t, true);
    for (TouchLookPad* l : world.findComponents<TouchLookPad>())
        if (l->isActiveAndEnabled()) s.setEnabled(*l, true);
}

void registerInputComponents() {
    auto& r = ComponentRegistry::global();
    r.add<TouchStick>("TouchStick");
    r.add<TouchLookPad>("TouchLookPad");
}

} // namespace engine
