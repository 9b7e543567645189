// A small state machine over clips: named states (clip, speed, loop), played or cross-faded
// by name, with optional parameters and transitions from a controller file
// (content/animators/<name>.json, format in content/clips/README.md). It samples its state's
// clip on its own object exactly as a ClipPlayer does.
//
//   {"type": "Animator", "fields": {"states": [{"name": "Walk", "clip": "hagwenWalk", "loop": true},
//                                              {"name": "Hit", "clip": "hagwenHit", "speed": 1.5}]}}
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/clip_mixer.h"

namespace engine {

/// One state of an animator.
struct AnimatorState {
    std::string name;
    AnimationClipRef clip;
    float speed = 1;          ///< playback rate of the state's clip; negative runs it backwards
    /// Loop (true) or hold the last pose (false); unset: the clip's own wrap, where "once"
    /// holds too, since a state stays current after its clip ends.
    std::optional<bool> loop;
};

struct AnimatorCondition {
    enum class Op { IsTrue, IsFalse, Greater, Less };
    std::string parameter;
    Op op = Op::IsTrue; ///< IsTrue also tests a trigger, which the transition then consumes
    float value = 0;    ///< threshold of Greater / Less
};

struct AnimatorTransition {
    std::string from;   ///< state name, or "*" for any state but `to`
    std::string to;
    float fade = 0.1f;  ///< seconds of cross-fade
    bool atEnd = false; ///< also wait until a non-looping `from` clip has reached its end
    std::vector<AnimatorCondition> conditions; ///< all must hold
};

struct AnimatorParameter {
    enum class Type { Bool, Float, Trigger };
    std::string name;
    Type type = Type::Bool;
    float value = 0; ///< bools and triggers: 0 or 1
};

/// A controller file: states, the entry state, parameters and transitions.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState; ///< empty: the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
};
using ControllerPtr = std::shared_ptr<const AnimatorController>;

/// Parses a controller; null with "file: field: what" in `error` on bad data.
ControllerPtr parseAnimatorController(const Json& json, std::string_view file, std::string_view name,
                                      std::string& error);
/// content/animators/<name>.json, cached like clips.
ControllerPtr loadAnimatorController(const std::string& contentDir, std::string_view name, std::string& error);

template <> struct FieldCodec<AnimatorState> {
    static bool read(const Json& j, AnimatorState& v, LoadContext& ctx, std::string& err);
    static Json write(const AnimatorState& v, const SaveContext& ctx);
};

class Animator : public AnimationPlayer {
public:
    static void reflect(ClassBuilder<Animator>& c);

    // --- fields (scene data) ---
    /// States listed inline; they add to (or replace by name) the controller's states.
    std::vector<AnimatorState> states;
    /// Controller file name under content/animators/; empty for inline states only.
    std::string controller;
    /// Entry state; empty: the controller's, else the first state.
    std::string defaultState;
    /// Rate of the whole animator (states, fades); 0 freezes it.
    float speed = 1;

    void animate(float dt) override;

    // --- states (an unknown name logs once and does nothing) ---
    /// Enters the state; the state it is already in is not restarted. False if unknown.
    bool play(std::string_view stateName);
    /// Cross-fades to the state over fadeLength seconds, from the current pose.
    bool crossFade(std::string_view stateName, float fadeLength);
    /// The speed of the named state's clip, kept while the animator lives.
    void setSpeed(std::string_view stateName, float speed);
    float stateSpeed(std::string_view stateName) const;
    /// Seconds into the state's clip.
    float stateTime(std::string_view stateName) const;
    /// The state last entered (by play, crossFade, a transition, or the entry state on first
    /// use); empty when there are no states.
    const std::string& currentState() const;
    bool hasState(std::string_view stateName) const;

    // --- parameters (created on first set) ---
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;

private:
    void build();
    ClipState* lookup(std::string_view stateName, const char* what);
    const ClipState* lookup(std::string_view stateName, const char* what) const;
    AnimatorParameter& parameter(std::string_view name, AnimatorParameter::Type type);
    const AnimatorParameter* findParameter(std::string_view name) const;
    bool holds(const AnimatorCondition& c) const;
    void runTransitions();

    bool built_ = false;
    std::string current_;
    ControllerPtr controller_;
    std::vector<AnimatorParameter> parameters_;
};

} // namespace engine
