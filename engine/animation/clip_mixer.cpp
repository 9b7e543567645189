/*
 * Plays several clips at once on one object and blends them by weight. Each update moves the
 * fades, advances the time of each playing state while queueing the events it passes, and samples
 * the curves into a shared list with one entry per target and property. The blended transforms are
 * then written, and the queued events are sent last. play, crossFade and stop change only the
 * states' flags, weights and times; the pose follows at the next update. AnimationPlayer ties a
 * mixer to a component and registers it with the world's animation service.
 */
#include "engine/animation/clip_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A frame that spans more whole loops than this (tiny clip, huge speed) skips the extra
// ones: their events would only flood the frame.
constexpr int kMaxCyclesPerFrame = 8;
} // namespace

ClipState* ClipMixer::find(std::string_view name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const ClipState* ClipMixer::find(std::string_view name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

namespace {
constexpr size_t kNameRoom = 32;   // a kept state's name buffer
constexpr size_t kCurveRoom = 16;  // curves per clip a kept state has room for
constexpr size_t kBlendRoom = 64;  // targets blended in one frame
constexpr size_t kEventRoom = 16;  // events fired in one frame
} // namespace

// Allocates ahead of time so that adding states and blending during play need not. add takes its
// states from spare_, whose buffers are already reserved. The sizes are room and not limits:
// larger clips or longer names still work, at the price of an allocation.
void ClipMixer::keepRoom(size_t states) {
    states_.reserve(states_.size() + states);
    while (spare_.size() < states) {
        auto s = std::make_unique<ClipState>();
        s->name.reserve(kNameRoom);
        s->targets.reserve(kCurveRoom);
        s->missing.reserve(kCurveRoom);
        spare_.push_back(std::move(s));
    }
    accum_.reserve(kBlendRoom);
    pending_.reserve(kEventRoom);
}

// Adds a state or gives an existing one a new clip and wrap; the clip must not be null. A replaced
// state keeps its playing flag, weight and fade, so it goes on with the new clip. Its time is
// clamped to the new length: 2 s into the old clip becomes 1.5 s in a clip of that length. The
// states are held by pointer, so the returned reference stays valid when states_ grows.
ClipState& ClipMixer::add(std::string_view name, ClipPtr clip, WrapMode wrap) {
    ClipState* s = find(name);
    if (!s) {
        if (spare_.empty()) states_.push_back(std::make_unique<ClipState>());
        else {
            states_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        s = states_.back().get();
        s->name.assign(name);
    }
    s->clip = std::move(clip);
    s->wrap = wrap;
    // Targets and missing flags are indexed by curve, so both start over with the new clip's curve
    // count.
    s->targets.assign(s->clip->curves.size(), Ref<GameObject>());
    s->missing.assign(s->clip->curves.size(), 0);
    s->time = std::clamp(s->time, 0.0f, s->clip->length);
    return *s;
}

// Stops the other states at once and gives this one full weight. If it is already playing, its
// time runs on, and only its weight and fade are reset.
void ClipMixer::play(ClipState& s) {
    for (auto& o : states_)
        if (o.get() != &s) stop(*o);
    if (!s.playing) {
        s.playing = true;
        s.fresh = true;
        s.direction = 1;
    }
    s.weight = 1;
    s.fadeTarget = 1;
    s.fadeRate = 0;
}

void ClipMixer::crossFade(ClipState& s, float fadeLength) {
    // The negated test also sends NaN to play, and keeps zero out of the division below.
    if (!(fadeLength > 0)) {
        play(s);
        return;
    }
    // The rate is weight per second for a full 0 to 1 fade: 0.2 s gives 5, so a 0.02 s frame moves
    // a weight by 0.1. A state at weight 0.4 covers its remaining 0.6 in 0.12 s.
    const float rate = 1.0f / fadeLength;
    for (auto& o : states_) {
        if (o.get() == &s || !o->playing) continue;
        o->fadeTarget = 0;
        o->fadeRate = rate;
    }
    // A state that is still playing, perhaps fading out, keeps its time and weight and turns back
    // towards 1 from there, which avoids a jump in the pose.
    if (!s.playing) {
        s.playing = true;
        s.fresh = true;
        s.direction = 1;
        s.weight = 0;
    }
    s.fadeTarget = 1;
    s.fadeRate = s.weight < 1 ? rate : 0;
}

void ClipMixer::stop(ClipState& s) {
    s.playing = false;
    s.fresh = false;
    s.time = 0;
    s.weight = 0;
    s.fadeTarget = 0;
    s.fadeRate = 0;
    s.direction = 1;
}

void ClipMixer::stopAll() {
    for (auto& s : states_) stop(*s);
}

bool ClipMixer::anyPlaying() const {
    for (auto& s : states_)
        if (s->playing) return true;
    return false;
}

void ClipMixer::queueEvents(const ClipState& s, float from, float to, bool includeFrom) {
    const auto& ev = s.clip->events;
    if (ev.empty()) return;
    if (to >= from) {
        for (size_t i = 0; i < ev.size(); ++i)
            if ((ev[i].time > from || (includeFrom && ev[i].time == from)) && ev[i].time <= to)
                pending_.push_back({s.clip, i});
    } else {
        for (size_t i = ev.size(); i-- > 0;)
            if ((ev[i].time < from || (includeFrom && ev[i].time == from)) && ev[i].time >= to)
                pending_.push_back({s.clip, i});
    }
}

// Moves the state's time by dt times its speed and queues the events on the way. Returns true only
// when a Once clip has reached its end, which tells update to stop it after a last sample.
bool ClipMixer::advance(ClipState& s, float dt) {
    const float length = s.clip->length;
    const bool bounded = s.wrap == WrapMode::Once || s.wrap == WrapMode::Clamp;
    // A backwards clip that is at its start begins from its end.
    if (s.fresh && s.speed < 0 && bounded && s.time <= 0) s.time = length;
    float delta = dt * s.speed;
    // Returns before `fresh` is cleared, so a clip started while frozen still fires the events at
    // its starting point once time moves.
    if (delta == 0) return false;
    bool includeFrom = s.fresh;
    s.fresh = false;

    // A clip without length would make the loop below run forever, since each pass covers no
    // distance. Its events fire once on the first step; after that it holds its pose, or ends if
    // it is Once.
    if (length <= 0) {
        if (includeFrom) queueEvents(s, 0, 0, true);
        return s.wrap == WrapMode::Once;
    }

    float remaining = std::fabs(delta);
    // For PingPong the sign of the speed is combined with the stored direction, so a clip on its
    // way back stays so across frames, and a negative speed reverses both legs.
    float dir = (delta > 0 ? 1.0f : -1.0f) * (s.wrap == WrapMode::PingPong ? float(s.direction) : 1.0f);
    if (!bounded) {
        const float cycle = s.wrap == WrapMode::Loop ? length : 2 * length;
        // Dropping whole cycles leaves the final time as it would have been. With a 0.5 s loop and
        // 10.2 s to cover, 8 cycles make 4 s and the remainder is 0.2, so 4.2 s are walked and end
        // at the same point.
        if (remaining > kMaxCyclesPerFrame * cycle)
            remaining = kMaxCyclesPerFrame * cycle + std::fmod(remaining, cycle);
    }
    // Each pass goes as far as the next end. A 1 s loop at 0.75 moving 0.5 fires the events up to
    // 1, jumps to 0 with 0.25 left, and ends at 0.25. A Clamp state resting at its end finds dist
    // 0 and an empty event range, so nothing fires again.
    for (;;) {
        const float bound = dir > 0 ? length : 0;
        const float dist = std::fabs(bound - s.time);
        if (remaining < dist) {
            const float from = s.time;
            s.time += dir * remaining;
            queueEvents(s, from, s.time, includeFrom);
            return false;
        }
        queueEvents(s, s.time, bound, includeFrom);
        s.time = bound;
        remaining -= dist;
        switch (s.wrap) {
        case WrapMode::Once: return true;
        case WrapMode::Clamp: return false;
        case WrapMode::Loop:
            // The jump lands on the other end, which starts the next pass.
            s.time = length - bound;
            includeFrom = true;
            break;
        case WrapMode::PingPong:
            // Turning round: the end just reached has fired already.
            dir = -dir;
            s.direction = int8_t(-s.direction);
            includeFrom = false;
            break;
        }
    }
}

// Merges one sample into the running blend for its target and property. Vectors are summed with
// their weights and divided at the end. Rotations can't be summed that way, so each is slerped in
// by its share of the total so far: weights 0.75 then 0.25 move the result a quarter of the way to
// the second. sample runs only for weights above 0, which keeps the total from being zero.
void ClipMixer::accumulate(GameObject* target, CurveProperty p, Vec3 v, Quat q, float w) {
    for (auto& a : accum_) {
        if (a.target != target || a.property != p) continue;
        const float total = a.weight + w;
        if (p == CurveProperty::Rotation) a.rotation = glm::slerp(a.rotation, q, w / total);
        else a.sum += v * w;
        a.weight = total;
        return;
    }
    accum_.push_back({target, p, v * w, q, w});
}

void ClipMixer::sample(GameObject& owner, ClipState& s) {
    const AnimationClip& clip = *s.clip;
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& curve = clip.curves[i];
        GameObject* target = s.targets[i].get();
        if (!target) {
            target = curve.path.empty() ? &owner : owner.findChild(curve.path);
            if (!target) {
                // Looked for again each frame (the child may be created later), logged once.
                if (!s.missing[i])
                    logErrorOnce("animation: ", owner.path(), ": clip \"", clip.name, "\" animates \"", curve.path,
                                 "\", which is not a child of it");
                s.missing[i] = 1;
                continue;
            }
            // Keeps the found object for later frames, so the path search runs only while the slot
            // gives no target.
            s.targets[i].reset(target);
        }
        if (curve.property == CurveProperty::Rotation)
            accumulate(target, curve.property, Vec3(0), curve.sampleRotation(s.time), s.weight);
        else
            accumulate(target, curve.property, curve.sampleVector(s.time), Quat(1, 0, 0, 0), s.weight);
    }
}

void ClipMixer::update(GameObject& owner, const Component& host, float dt) {
    pending_.clear();
    accum_.clear();
    for (auto& sp : states_) {
        ClipState& s = *sp;
        if (!s.playing) continue;
        if (s.fadeRate > 0) {
            const float step = s.fadeRate * dt;
            if (s.weight < s.fadeTarget) s.weight = std::min(s.fadeTarget, s.weight + step);
            else s.weight = std::max(s.fadeTarget, s.weight - step);
            if (s.weight == s.fadeTarget) s.fadeRate = 0;
        }
        // Tested after the fade step, so a state that reaches 0 in this frame is neither advanced
        // nor sampled, and its events don't fire.
        if (s.weight <= 0 && s.fadeTarget <= 0) {
            stop(s); // faded out
            continue;
        }
        const bool ended = advance(s, dt);
        // Sampling comes before the stop, because stop sets time to 0 and the end pose of a Once
        // clip would otherwise not be written.
        if (s.weight > 0) sample(owner, s);
        if (ended) stop(s);
    }

    for (const Accum& a : accum_) {
        GameObject& t = *a.target;
        // Below a total weight of 1 the rest comes from the target's present transform: a lone
        // state at 0.25 moves it a quarter of the way to the clip. Above 1 the sum is already
        // averaged by its weight, so the result is used as it is.
        const float w = std::min(a.weight, 1.0f);
        switch (a.property) {
        case CurveProperty::Position: {
            const Vec3 v = a.sum / a.weight;
            t.setLocalPosition(w >= 1 ? v : glm::mix(t.localPosition(), v, w));
            break;
        }
        case CurveProperty::Scale: {
            const Vec3 v = a.sum / a.weight;
            t.setLocalScale(w >= 1 ? v : glm::mix(t.localScale(), v, w));
            break;
        }
        case CurveProperty::Rotation:
            t.setLocalRotation(w >= 1 ? a.rotation : glm::normalize(glm::slerp(t.localRotation(), a.rotation, w)));
            break;
        }
    }

    // Events last: an operation may play, stop, add clips or switch the object off.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Checked before each event, because the previous one may have destroyed the object or
        // disabled the host, and the remaining events must then not be sent.
        if (host.destroyed() || owner.destroyed() || !host.isActiveAndEnabled()) break;
        // Copy: the call may come back into this player and reuse pending_.
        const std::string function = pending_[i].clip->events[pending_[i].event].function;
        owner.sendMessage(function);
    }
    pending_.clear();
}

// ---------------------------------------------------------------- player base
void AnimationPlayer::onCreate() {
    if (auto* service = world().service<AnimationService>()) service->add(*this);
}

// Undoes the registration from onCreate, so the service doesn't keep a player that is being
// destroyed.
void AnimationPlayer::onDestroy() {
    if (auto* service = world().service<AnimationService>()) service->remove(*this);
}

void AnimationPlayer::animate(float dt) { mixer_.update(gameObject(), *this, dt); }

} // namespace engine
