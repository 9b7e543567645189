// The playback machinery shared by ClipPlayer and Animator: named clip states with time,
// speed, weight and cross-fades, sampled onto an object and its children, with events.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

/// Playback state of one clip inside a player. Kept while the player lives, so speed and
/// time survive stops and plays.
struct ClipState {
    std::string name;      ///< what play/crossFade call it (the clip's or the animator state's name)
    ClipPtr clip;          ///< never null
    WrapMode wrap = WrapMode::Once; ///< the clip's own, or the animator state's choice
    float speed = 1;       ///< playback rate; negative runs backwards. Written by game code.
    float time = 0;        ///< seconds into the clip, 0..length; back to 0 when stopped
    float weight = 0;      ///< blend weight 0..1; 1 once fully faded in
    bool playing = false;  ///< false once stopped, or a once clip has reached its end

    // --- the player's own bookkeeping ---
    float fadeTarget = 0;  ///< weight a fade is heading for
    float fadeRate = 0;    ///< weight per second of the running fade; 0 = none
    bool fresh = false;    ///< started and not yet advanced: the start instant still fires events
    int8_t direction = 1;  ///< ping-pong leg: +1 out, -1 back
    std::vector<Ref<GameObject>> targets; ///< per curve, resolved on first use
    std::vector<uint8_t> missing;         ///< per curve: its child was not found (logged once)
};

class ClipMixer {
public:
    ClipState* find(std::string_view name);
    const ClipState* find(std::string_view name) const;
    /// Adds a state (or replaces the clip of the one with that name, keeping its speed).
    ClipState& add(std::string_view name, ClipPtr clip, WrapMode wrap);
    /// Makes room ahead (at a scene load) for `states` clip states and a frame's blending, so
    /// a clip's first play allocates nothing. States still come in first-use order.
    void keepRoom(size_t states);
    size_t size() const { return states_.size(); }
    ClipState& at(size_t i) { return *states_[i]; }
    const ClipState& at(size_t i) const { return *states_[i]; }

    /// Stops every other state and plays this one at full weight, from where it is:
    /// a state that is already playing is not rewound.
    void play(ClipState& s);
    /// Fades this state in and every other playing state out over fadeLength seconds,
    /// blending from the current pose; the faded-out states stop at weight 0.
    void crossFade(ClipState& s, float fadeLength);
    void stop(ClipState& s);
    void stopAll();
    bool anyPlaying() const;

    /// Advances fades and times by dt scaled seconds, writes the blended local transforms of
    /// `owner` and its children, then fires the events crossed, for as long as `host` stays
    /// active, enabled and alive (an event may switch it off).
    void update(GameObject& owner, const Component& host, float dt);

private:
    struct Pending {
        ClipPtr clip;
        size_t event;
    };
    struct Accum {
        GameObject* target;
        CurveProperty property;
        Vec3 sum;
        Quat rotation;
        float weight;
    };
    /// Moves s.time by dt * s.speed following its wrap; queues crossed events. True when a
    /// once clip reached its end this frame (s.time is then that end, for the last sample).
    bool advance(ClipState& s, float dt);
    void queueEvents(const ClipState& s, float from, float to, bool includeFrom);
    void sample(GameObject& owner, ClipState& s);
    void accumulate(GameObject* target, CurveProperty p, Vec3 v, Quat q, float w);

    std::vector<std::unique_ptr<ClipState>> states_;
    std::vector<std::unique_ptr<ClipState>> spare_; ///< made ahead by keepRoom, never used yet
    std::vector<Pending> pending_;
    std::vector<Accum> accum_;
};

/// Base of the components the animation service samples each frame, in scene order.
/// onCreate / onDestroy register with the service: an override must call them.
class AnimationPlayer : public Component {
public:
    void onCreate() override;
    void onDestroy() override;
    /// One frame of sampling; the service calls it after the scripts and navigation.
    virtual void animate(float dt);
    /// Room for the clip states this player may make; the service asks after a scene load.
    virtual void keepRoom() { mixer_.keepRoom(kRoomStates); }

protected:
    static constexpr size_t kRoomStates = 8;
    ClipMixer mixer_;
};

} // namespace engine
