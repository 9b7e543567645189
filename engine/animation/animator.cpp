/*
 * Turns controller JSON into a checked AnimatorController and plays its states on an object.
 * Parsing is all or nothing: the first mistake fills the error text and yields no controller. On
 * first use Animator::build merges the controller's states with the component's own, loads their
 * clips into mixer_ and plays the entry state. From then on animate tests the transitions of the
 * state named by current_ against parameters_ and then advances mixer_.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/cache.h"
#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

void Animator::reflect(ClassBuilder<Animator>& c) { ENGINE_FIELDS(c, states, controller, defaultState, speed); }

// ---------------------------------------------------------------- parsing
namespace {

// Returns true for the failing case, the reverse of the read helpers below. A misspelt field such
// as "sped" is thus reported instead of being ignored, while keys that start with an underscore,
// such as "_note", pass.
bool unknownKeys(const Json& obj, std::initializer_list<std::string_view> known, const std::string& where,
                 std::string& error) {
    for (auto& [key, value] : obj.items()) {
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error = where + "unknown field \"" + key + "\"";
            return true;
        }
    }
    return false;
}

// A missing optional key leaves out as the caller set it, which is how callers supply defaults. An
// empty string is refused only for a required key, so "default": "" is accepted.
bool readString(const Json& obj, const char* key, std::string& out, bool required, const std::string& where,
                std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) error = where + key + ": missing";
        return !required;
    }
    if (!it->is_string() || (required && it->get<std::string>().empty())) {
        error = where + key + ": expected a name";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readNumber(const Json& obj, const char* key, float& out, const std::string& where, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // Tested as a float, so a number too large for one, such as 1e39, is refused as infinite.
    if (!it->is_number() || !std::isfinite(it->get<float>())) {
        error = where + key + ": expected a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool readBool(const Json& obj, const char* key, bool& out, const std::string& where, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) {
        error = where + key + ": expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Fields of a state; the clip stays a name, resolved by whoever plays it.
bool parseState(const Json& j, const std::string& where, AnimatorState& out, std::string& error) {
    if (!j.is_object()) { error = where + "expected {\"name\", \"clip\", \"speed\", \"loop\"}"; return false; }
    if (unknownKeys(j, {"name", "clip", "speed", "loop"}, where, error)) return false;
    // Clears what the caller's state held before, so fields missing from the JSON get their
    // defaults.
    out = AnimatorState{};
    if (!readString(j, "name", out.name, true, where, error)) return false;
    std::string clip;
    if (!readString(j, "clip", clip, true, where, error)) return false;
    out.clip = AnimationClipRef(clip);
    if (!readNumber(j, "speed", out.speed, where, error)) return false;
    // A missing or null loop leaves out.loop unset, which is different from false: build then goes
    // by the clip's own wrap mode.
    if (auto l = j.find("loop"); l != j.end() && !l->is_null()) {
        if (!l->is_boolean()) { error = where + "loop: expected true or false"; return false; }
        out.loop = l->get<bool>();
    }
    return true;
}

bool parseCondition(const Json& j, const std::string& where, AnimatorCondition& out, std::string& error) {
    if (!j.is_object()) { error = where + "expected {\"parameter\", \"op\", \"value\"}"; return false; }
    if (unknownKeys(j, {"parameter", "op", "value"}, where, error)) return false;
    if (!readString(j, "parameter", out.parameter, true, where, error)) return false;
    // Without an op the condition asks for a non-zero value, so {"parameter": "x"} is complete.
    // The value field matters to ">" and "<" alone.
    std::string op = "true";
    if (!readString(j, "op", op, false, where, error)) return false;
    if (op == "true") out.op = AnimatorCondition::Op::IsTrue;
    else if (op == "false") out.op = AnimatorCondition::Op::IsFalse;
    else if (op == ">") out.op = AnimatorCondition::Op::Greater;
    else if (op == "<") out.op = AnimatorCondition::Op::Less;
    else { error = where + "op: expected \"true\", \"false\", \">\" or \"<\""; return false; }
    return readNumber(j, "value", out.value, where, error);
}

} // namespace

// The sections are read in the order they depend on each other: states first, as the default and
// the transitions name them, and parameters before transitions, as conditions name those. Gives
// null on the first error, with its place in the text.
ControllerPtr parseAnimatorController(const Json& json, std::string_view file, std::string_view name,
                                      std::string& error) {
    const std::string f = std::string(file) + ": ";
    if (!json.is_object()) { error = f + "expected an object"; return nullptr; }
    if (unknownKeys(json, {"name", "states", "default", "parameters", "transitions"}, f, error)) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    // The name asked for stands unless the file has its own "name".
    c->name = std::string(name);
    if (!readString(json, "name", c->name, false, f, error)) return nullptr;

    auto states = json.find("states");
    if (states == json.end() || !states->is_array() || states->empty()) {
        error = f + "states: expected a non-empty array";
        return nullptr;
    }
    for (size_t i = 0; i < states->size(); ++i) {
        AnimatorState s;
        if (!parseState((*states)[i], f + "states[" + std::to_string(i) + "]: ", s, error)) return nullptr;
        // States are looked up by name everywhere, so a second one of the same name could not be
        // told apart.
        for (auto& other : c->states)
            if (other.name == s.name) {
                error = f + "states[" + std::to_string(i) + "]: a second state \"" + s.name + "\"";
                return nullptr;
            }
        c->states.push_back(std::move(s));
    }
    auto hasState = [&](const std::string& n) {
        return std::any_of(c->states.begin(), c->states.end(), [&](const AnimatorState& s) { return s.name == n; });
    };
    if (!readString(json, "default", c->defaultState, false, f, error)) return nullptr;
    if (!c->defaultState.empty() && !hasState(c->defaultState)) {
        error = f + "default: no state \"" + c->defaultState + "\"";
        return nullptr;
    }

    if (auto ps = json.find("parameters"); ps != json.end()) {
        if (!ps->is_array()) { error = f + "parameters: expected an array"; return nullptr; }
        for (size_t i = 0; i < ps->size(); ++i) {
            const Json& p = (*ps)[i];
            const std::string w = f + "parameters[" + std::to_string(i) + "]: ";
            if (!p.is_object()) { error = w + "expected {\"name\", \"type\", \"value\"}"; return nullptr; }
            if (unknownKeys(p, {"name", "type", "value"}, w, error)) return nullptr;
            AnimatorParameter param;
            std::string type;
            if (!readString(p, "name", param.name, true, w, error)) return nullptr;
            if (!readString(p, "type", type, true, w, error)) return nullptr;
            if (type == "bool") param.type = AnimatorParameter::Type::Bool;
            else if (type == "float") param.type = AnimatorParameter::Type::Float;
            else if (type == "trigger") param.type = AnimatorParameter::Type::Trigger;
            else { error = w + "type: expected \"bool\", \"float\" or \"trigger\""; return nullptr; }
            if (auto v = p.find("value"); v != p.end()) {
                // Values are kept as floats whatever the type: true becomes 1, false 0, and a
                // number stays as it is.
                if (v->is_boolean()) param.value = v->get<bool>() ? 1.0f : 0.0f;
                else if (!readNumber(p, "value", param.value, w, error)) return nullptr;
            }
            c->parameters.push_back(std::move(param));
        }
    }

    if (auto ts = json.find("transitions"); ts != json.end()) {
        if (!ts->is_array()) { error = f + "transitions: expected an array"; return nullptr; }
        for (size_t i = 0; i < ts->size(); ++i) {
            const Json& t = (*ts)[i];
            const std::string w = f + "transitions[" + std::to_string(i) + "]: ";
            if (!t.is_object()) { error = w + "expected an object"; return nullptr; }
            if (unknownKeys(t, {"from", "to", "fade", "atEnd", "conditions"}, w, error)) return nullptr;
            AnimatorTransition tr;
            if (!readString(t, "from", tr.from, true, w, error)) return nullptr;
            if (!readString(t, "to", tr.to, true, w, error)) return nullptr;
            // A from of "*" stands for any state; to must always name a real one.
            if (tr.from != "*" && !hasState(tr.from)) { error = w + "from: no state \"" + tr.from + "\""; return nullptr; }
            if (!hasState(tr.to)) { error = w + "to: no state \"" + tr.to + "\""; return nullptr; }
            if (!readNumber(t, "fade", tr.fade, w, error)) return nullptr;
            if (tr.fade < 0) { error = w + "fade: expected seconds >= 0"; return nullptr; }
            if (!readBool(t, "atEnd", tr.atEnd, w, error)) return nullptr;
            if (auto cs = t.find("conditions"); cs != t.end()) {
                if (!cs->is_array()) { error = w + "conditions: expected an array"; return nullptr; }
                for (size_t k = 0; k < cs->size(); ++k) {
                    AnimatorCondition cond;
                    const std::string cw = w + "conditions[" + std::to_string(k) + "]: ";
                    if (!parseCondition((*cs)[k], cw, cond, error)) return nullptr;
                    // Catches a misspelt parameter at load; at run time it would just read as 0.
                    if (std::none_of(c->parameters.begin(), c->parameters.end(),
                                     [&](const AnimatorParameter& p) { return p.name == cond.parameter; })) {
                        error = cw + "parameter: \"" + cond.parameter + "\" is not declared";
                        return nullptr;
                    }
                    tr.conditions.push_back(std::move(cond));
                }
            }
            // A test over an empty condition list succeeds, so such a transition would leave its
            // state on the first frame.
            if (!tr.atEnd && tr.conditions.empty()) {
                error = w + "needs conditions or \"atEnd\": it would fire at once";
                return nullptr;
            }
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

ControllerPtr loadAnimatorController(const std::string& contentDir, std::string_view name, std::string& error) {
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!detail::safeContentName(name)) {
        error = "bad animator controller name \"" + std::string(name) + "\"";
        return nullptr;
    }
    const std::string file = contentDir + "/animators/" + std::string(name) + ".json";
    auto& cache = detail::animationCache().controllers;
    // Failures are cached as well: a bad file is read once, and later calls get null with the same
    // error text. A file changed on disk is not read again while its entry stays.
    if (auto it = cache.find(file); it != cache.end()) {
        error = it->second.error;
        return it->second.value;
    }
    detail::AnimationCache::Entry<AnimatorController> entry;
    Json json;
    if (readJsonFile(file, json, entry.error)) entry.value = parseAnimatorController(json, file, name, entry.error);
    error = entry.error;
    // Animators that name the same controller share this one object, so build copies its
    // parameters and states instead of changing them in place.
    return cache.emplace(file, std::move(entry)).first->second.value;
}

// A clip that fails to load is logged but does not fail the read, so the rest of the object still
// loads. Without a world the clip stays a name, to be resolved by build.
bool FieldCodec<AnimatorState>::read(const Json& j, AnimatorState& v, LoadContext& ctx, std::string& err) {
    if (!parseState(j, "", v, err)) return false;
    if (ctx.world) {
        std::string error;
        v.clip.clip = loadClip(*ctx.world, v.clip.name, error);
        if (!v.clip.clip) logErrorOnce(ctx.file, ": ", ctx.objectPath, ": state \"", v.name, "\": ", error);
    }
    return true;
}

Json FieldCodec<AnimatorState>::write(const AnimatorState& v, const SaveContext& ctx) {
    Json j = {{"name", v.name}, {"clip", FieldCodec<AnimationClipRef>::write(v.clip, ctx)}, {"speed", v.speed}};
    // Written only when set, so an unset loop is still unset after saving and loading.
    if (v.loop) j["loop"] = *v.loop;
    return j;
}

// ---------------------------------------------------------------- component
// Runs on first use rather than on enable, so code that fills `states` after adding the
// component works.
void Animator::build() {
    // Set first because play at the end goes through lookup, which would otherwise call build
    // again without end.
    built_ = true;
    std::vector<AnimatorState> defs;
    // The entry state is the component's defaultState, else the controller's default, else the
    // first state of the merged list.
    std::string entry = defaultState;
    if (!controller.empty()) {
        std::string error;
        controller_ = loadAnimatorController(world().content().dir(), controller, error);
        if (!controller_) {
            logErrorOnce("Animator on ", gameObject().path(), ": controller \"", controller, "\": ", error);
        } else {
            defs = controller_->states;
            if (entry.empty()) entry = controller_->defaultState;
            // If the controller declares a name twice, the first declaration counts.
            for (const AnimatorParameter& p : controller_->parameters)
                if (!findParameter(p.name)) parameters_.push_back(p);
        }
    }
    // The component's states win over the controller's. One with a known name replaces it in
    // place, others go to the end: idle and walk from the controller plus walk and run from the
    // component give idle, the component's walk, run.
    for (const AnimatorState& s : states) {
        auto it = std::find_if(defs.begin(), defs.end(), [&](const AnimatorState& d) { return d.name == s.name; });
        if (it == defs.end()) defs.push_back(s);
        else *it = s;
    }
    if (entry.empty() && !defs.empty()) entry = defs.front().name;
    for (AnimatorState& d : defs) {
        const ClipPtr& clip = d.clip.resolve(world());
        // A state without a clip never enters mixer_, so play and hasState treat it as unknown.
        if (!clip) continue; // logged by resolve
        // Once is turned into Clamp, and a loop set on the state overrides the clip: true gives
        // Loop, false gives Clamp.
        WrapMode wrap = clip->wrap == WrapMode::Once ? WrapMode::Clamp : clip->wrap;
        if (d.loop) wrap = *d.loop ? WrapMode::Loop : WrapMode::Clamp;
        mixer_.add(d.name, clip, wrap).speed = d.speed;
    }
    // A first play("x") gets here through lookup, so current_ briefly names the entry state before
    // play sets it to x.
    if (current_.empty() && !entry.empty()) play(entry);
}

void Animator::animate(float dt) {
    if (!built_) build();
    // Tested before the mixer moves, so a fade chosen now is already sampled in this frame, and
    // atEnd sees the time reached in the last one.
    runTransitions();
    // The component's speed scales the time of all states together, on top of each state's own. At
    // 0 the clips get no time, but transitions are still tested.
    mixer_.update(gameObject(), *this, dt * speed);
}

// Finds a state for the methods below and builds first if needed. what is the caller's name, used
// in the log when the state is unknown.
ClipState* Animator::lookup(std::string_view stateName, const char* what) {
    if (!built_) build();
    if (ClipState* s = mixer_.find(stateName)) return s;
    logErrorOnce("Animator on ", gameObject().path(), ": ", what, ": no state \"", stateName, "\"");
    return nullptr;
}

const ClipState* Animator::lookup(std::string_view stateName, const char* what) const {
    // Building on first use is a cache fill.
    return const_cast<Animator*>(this)->lookup(stateName, what);
}

bool Animator::play(std::string_view stateName) {
    ClipState* s = lookup(stateName, "play");
    // An unknown name returns before anything changes, so the current state plays on.
    if (!s) return false;
    mixer_.play(*s);
    // The new string is made before current_ changes, so a view of current_ itself may be passed
    // in.
    current_ = std::string(stateName);
    return true;
}

bool Animator::crossFade(std::string_view stateName, float fadeLength) {
    ClipState* s = lookup(stateName, "crossFade");
    if (!s) return false;
    mixer_.crossFade(*s, fadeLength);
    // Names the target at once, while the fade still runs, so transitions out of the old state
    // stop applying from here.
    current_ = std::string(stateName);
    return true;
}

void Animator::setSpeed(std::string_view stateName, float s) {
    if (ClipState* st = lookup(stateName, "setSpeed")) st->speed = s;
}

// Gives 0 for an unknown state as well as a stopped one; the log tells them apart, and hasState
// asks without logging.
float Animator::stateSpeed(std::string_view stateName) const {
    const ClipState* s = lookup(stateName, "stateSpeed");
    return s ? s->speed : 0.0f;
}

float Animator::stateTime(std::string_view stateName) const {
    const ClipState* s = lookup(stateName, "stateTime");
    return s ? s->time : 0.0f;
}

// Builds if needed, so the entry state is reported even before the first frame. Empty when no
// state could be played. The reference shows later changes; copy it to keep the name.
const std::string& Animator::currentState() const {
    if (!built_) const_cast<Animator*>(this)->build();
    return current_;
}

bool Animator::hasState(std::string_view stateName) const {
    if (!built_) const_cast<Animator*>(this)->build();
    return mixer_.find(stateName) != nullptr;
}

// ---------------------------------------------------------------- parameters
const AnimatorParameter* Animator::findParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Finds the parameter or adds it with the given type. A known one keeps its declared type: setBool
// on a float parameter stores 1 or 0 and it stays a float. Building comes first so that the
// controller's declarations are there to be found. Adding may move the vector's contents, so use
// the reference at once and do not keep it.
AnimatorParameter& Animator::parameter(std::string_view name, AnimatorParameter::Type type) {
    if (!built_) build();
    for (auto& p : parameters_)
        if (p.name == name) return p;
    parameters_.push_back({std::string(name), type, 0});
    return parameters_.back();
}

void Animator::setBool(std::string_view name, bool value) {
    parameter(name, AnimatorParameter::Type::Bool).value = value ? 1.0f : 0.0f;
}
void Animator::setFloat(std::string_view name, float value) { parameter(name, AnimatorParameter::Type::Float).value = value; }
// Stays at 1 over any number of frames until a transition that tests it fires or resetTrigger
// clears it.
void Animator::setTrigger(std::string_view name) { parameter(name, AnimatorParameter::Type::Trigger).value = 1; }
void Animator::resetTrigger(std::string_view name) { parameter(name, AnimatorParameter::Type::Trigger).value = 0; }

bool Animator::getBool(std::string_view name) const {
    const AnimatorParameter* p = findParameter(name);
    return p && p->value != 0;
}

// An unknown name reads as 0 and is not logged.
float Animator::getFloat(std::string_view name) const {
    const AnimatorParameter* p = findParameter(name);
    return p ? p->value : 0.0f;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const float v = getFloat(c.parameter);
    switch (c.op) {
    case AnimatorCondition::Op::IsTrue: return v != 0;
    case AnimatorCondition::Op::IsFalse: return v == 0;
    // Both comparisons are strict: with a limit of 0.5 a value of exactly 0.5 passes neither.
    case AnimatorCondition::Op::Greater: return v > c.value;
    case AnimatorCondition::Op::Less: return v < c.value;
    }
    return false;
}

// Takes the first transition in file order that fits, so the order in the file is its priority.
void Animator::runTransitions() {
    if (!controller_ || controller_->transitions.empty() || current_.empty()) return;
    const ClipState* cur = mixer_.find(current_);
    for (const AnimatorTransition& t : controller_->transitions) {
        // Skips what does not apply. In state walk, "*" to walk is passed over, as it would
        // restart walk again and again, while "*" to run is tested. An explicit walk to walk is
        // allowed and restarts the state.
        if (t.from == "*" ? t.to == current_ : t.from != current_) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return holds(c); }))
            continue;
        if (t.atEnd) {
            // A looping state has no end, so atEnd never fires from one.
            const bool bounded = cur && (cur->wrap == WrapMode::Clamp || cur->wrap == WrapMode::Once);
            // A clip of 2 s played forwards ends at time 2 or later, played backwards at 0 or
            // earlier. A state still marked fresh does not count, or one played backwards from
            // time 0 would end at once.
            const bool ended = bounded && !cur->fresh &&
                               (cur->speed >= 0 ? cur->time >= cur->clip->length : cur->time <= 0);
            if (!ended) continue;
        }
        // Spends the triggers of the transition that fires and no others; one whose transition did
        // not fit stays set for later frames. Bools and floats keep their values.
        for (const AnimatorCondition& c : t.conditions)
            for (auto& p : parameters_)
                if (p.name == c.parameter && p.type == AnimatorParameter::Type::Trigger) p.value = 0;
        crossFade(t.to, t.fade);
        // One transition a frame: current_ has just changed, so the remaining entries would be
        // tested against the new state. A chain from idle through walk to run takes two frames.
        return;
    }
}

} // namespace engine
