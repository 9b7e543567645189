/*
 * Turns clip JSON into immutable clip objects, caches them by path, and samples their curves at a
 * given time. loadClip checks the name, looks in the process-wide cache, and on a miss reads the
 * file and hands the JSON to parseClip, which stops at the first bad field with an error naming
 * it. Scene fields come in through the codec, which keeps the name of a clip that fails to load so
 * that resolve can try again later. The sampling methods rely on what parsing guarantees: sorted
 * times, and one value or rotation for each time.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/animation/cache.h"
#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- sampling
namespace {
// Index i such that times[i] <= t < times[i+1], with t strictly inside the key range.
size_t segment(const std::vector<float>& times, float t) {
    // With equal key times the last of them wins, which makes a pair of such keys a step. For
    // times 0, 1, 1, 2 and t = 1, upper_bound points at index 3, so the segment is 2 and the value
    // starts from the second key at 1. The callers return early at or outside the end keys, so
    // both i and i + 1 are valid indices.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return size_t(it - times.begin()) - 1;
}
} // namespace

// A curve without values gives zero. The early returns for t at or beyond the end keys must stay
// ahead of segment(), which would index out of range there. Inside, keys at 1 s and 3 s sampled at
// 1.5 s give u = 0.25, a quarter of the way to the later key.
Vec3 AnimationCurve::sampleVector(float t) const {
    if (values.empty()) return Vec3(0);
    if (values.size() == 1 || t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    const size_t i = segment(times, t);
    const float span = times[i + 1] - times[i];
    const float u = span > 0 ? (t - times[i]) / span : 1.0f;
    return glm::mix(values[i], values[i + 1], u);
}

// Takes the same path as sampleVector, with the identity for a curve without rotations. The result
// is normalized so that rounding in the slerp can't leave a quaternion that is slightly off unit
// length.
Quat AnimationCurve::sampleRotation(float t) const {
    if (rotations.empty()) return Quat(1, 0, 0, 0);
    if (rotations.size() == 1 || t <= times.front()) return rotations.front();
    if (t >= times.back()) return rotations.back();
    const size_t i = segment(times, t);
    const float span = times[i + 1] - times[i];
    const float u = span > 0 ? (t - times[i]) / span : 1.0f;
    return glm::normalize(glm::slerp(rotations[i], rotations[i + 1], u));
}

// ---------------------------------------------------------------- parsing
namespace {

// Returns true when there is an error, the reverse of the parse functions here, so callers bail
// out on true. Rejecting unknown keys turns a misspelt optional field into a message instead of a
// silently used default.
bool unknownKeys(const Json& obj, std::initializer_list<std::string_view> known, const std::string& where,
                 std::string& error) {
    for (auto& [key, value] : obj.items()) {
        if (!key.empty() && key[0] == '_') continue; // notes for people editing the file
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            error = where + "unknown field \"" + key + "\"";
            return true;
        }
    }
    return false;
}

bool parseWrap(const Json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "once") out = WrapMode::Once;
    else if (s == "clamp") out = WrapMode::Clamp;
    else if (s == "loop") out = WrapMode::Loop;
    else if (s == "pingpong") out = WrapMode::PingPong;
    else return false;
    return true;
}

// Fills `out` from one curve object and raises lastTime to its last key if that is later. The
// caller passes the same lastTime for each curve, so it ends up as the latest key of the whole
// clip. On failure `out` may be half filled; parseClip then drops the whole clip.
bool parseCurve(const Json& c, const std::string& where, AnimationCurve& out, float& lastTime, std::string& error) {
    if (!c.is_object()) { error = where + "expected an object"; return false; }
    if (unknownKeys(c, {"path", "property", "keys"}, where, error)) return false;
    if (auto p = c.find("path"); p != c.end()) {
        if (!p->is_string()) { error = where + "path: expected a string"; return false; }
        out.path = p->get<std::string>();
    }
    auto prop = c.find("property");
    if (prop == c.end() || !prop->is_string()) {
        error = where + "property: expected \"position\", \"rotation\" or \"scale\"";
        return false;
    }
    // The property has to be known before the keys are read, because it decides whether their
    // three numbers are stored as a vector or converted from Euler degrees to a quaternion.
    const std::string p = prop->get<std::string>();
    if (p == "position") out.property = CurveProperty::Position;
    else if (p == "rotation") out.property = CurveProperty::Rotation;
    else if (p == "scale") out.property = CurveProperty::Scale;
    else { error = where + "property: \"" + p + "\" is not position, rotation or scale"; return false; }

    auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array() || keys->empty()) {
        error = where + "keys: expected a non-empty array of [t, x, y, z]";
        return false;
    }
    for (size_t k = 0; k < keys->size(); ++k) {
        const Json& key = (*keys)[k];
        const std::string kw = where + "keys[" + std::to_string(k) + "]: ";
        if (!key.is_array() || key.size() != 4) { error = kw + "expected [t, x, y, z]"; return false; }
        for (auto& x : key)
            if (!x.is_number()) { error = kw + "expected numbers"; return false; }
        const float t = key[0].get<float>();
        const Vec3 v{key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
        if (!std::isfinite(t) || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = kw + "expected finite numbers";
            return false;
        }
        if (t < 0) { error = kw + "time is negative"; return false; }
        // Equal times pass, since a jump is written as two keys at one time. Only a step back is
        // refused, because the binary search in segment() needs sorted times.
        if (!out.times.empty() && t < out.times.back()) { error = kw + "time goes back (keys must be sorted)"; return false; }
        out.times.push_back(t);
        if (out.property == CurveProperty::Rotation) {
            // q and -q are the same rotation, so flipping the sign changes no pose. The comparison
            // is with the key as stored, possibly flipped itself, so the choice carries along the
            // whole curve.
            Quat q = eulerDegrees(v);
            // Neighbouring keys on the same hemisphere, so each segment takes the short arc.
            if (!out.rotations.empty() && glm::dot(out.rotations.back(), q) < 0) q = -q;
            out.rotations.push_back(q);
        } else {
            out.values.push_back(v);
        }
    }
    lastTime = std::max(lastTime, out.times.back());
    return true;
}

} // namespace

// Order matters here: curves come before length, which defaults to the last key and may not be
// shorter than it, and length comes before events, whose times are checked against it. Each
// failure returns null and drops the partly built clip, so a caller gets either a complete clip or
// an error.
ClipPtr parseClip(const Json& json, std::string_view file, std::string_view name, std::string& error) {
    const std::string f = std::string(file) + ": ";
    if (!json.is_object()) { error = f + "expected an object"; return nullptr; }
    if (unknownKeys(json, {"name", "length", "wrap", "curves", "events"}, f, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::string(name);
    if (auto n = json.find("name"); n != json.end()) {
        if (!n->is_string()) { error = f + "name: expected a string"; return nullptr; }
        const std::string own = n->get<std::string>();
        // A name passed in must agree with the one in the JSON, so a copied file with a stale name
        // is reported. With an empty `name` the JSON has to supply one, or the check below fails.
        if (!name.empty() && own != name) {
            error = f + "name: \"" + own + "\" does not match the file name \"" + std::string(name) + "\"";
            return nullptr;
        }
        clip->name = own;
    }
    if (clip->name.empty()) { error = f + "name: missing"; return nullptr; }
    if (auto w = json.find("wrap"); w != json.end() && !parseWrap(*w, clip->wrap)) {
        error = f + "wrap: expected \"once\", \"clamp\", \"loop\" or \"pingpong\"";
        return nullptr;
    }

    float lastKey = 0;
    if (auto cs = json.find("curves"); cs != json.end()) {
        if (!cs->is_array()) { error = f + "curves: expected an array"; return nullptr; }
        for (size_t i = 0; i < cs->size(); ++i) {
            AnimationCurve curve;
            if (!parseCurve((*cs)[i], f + "curves[" + std::to_string(i) + "]: ", curve, lastKey, error)) return nullptr;
            clip->curves.push_back(std::move(curve));
        }
    }

    if (auto l = json.find("length"); l != json.end()) {
        if (!l->is_number() || !std::isfinite(l->get<float>()) || l->get<float>() < 0) {
            error = f + "length: expected seconds >= 0";
            return nullptr;
        }
        clip->length = l->get<float>();
        // The small tolerance absorbs decimal rounding: with length 1, a last key at 1.00005
        // passes and one at 1.001 is an error.
        if (lastKey > clip->length + 1e-4f) {
            error = f + "length: " + std::to_string(clip->length) + " s is shorter than the last key at " +
                    std::to_string(lastKey) + " s";
            return nullptr;
        }
    } else {
        clip->length = lastKey;
    }

    if (auto es = json.find("events"); es != json.end()) {
        if (!es->is_array()) { error = f + "events: expected an array"; return nullptr; }
        for (size_t i = 0; i < es->size(); ++i) {
            const Json& e = (*es)[i];
            const std::string ew = f + "events[" + std::to_string(i) + "]: ";
            if (!e.is_object()) { error = ew + "expected an object"; return nullptr; }
            if (unknownKeys(e, {"time", "function"}, ew, error)) return nullptr;
            auto t = e.find("time");
            if (t == e.end() || !t->is_number()) { error = ew + "time: expected seconds"; return nullptr; }
            const float time = t->get<float>();
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // rejected too.
            if (!(time >= 0 && time <= clip->length + 1e-4f)) {
                error = ew + "time: " + std::to_string(time) + " s is outside the clip (0.." +
                        std::to_string(clip->length) + " s)";
                return nullptr;
            }
            auto fn = e.find("function");
            if (fn == e.end() || !fn->is_string() || fn->get<std::string>().empty()) {
                error = ew + "function: expected an operation name";
                return nullptr;
            }
            // A time let through by the tolerance is pulled back to the length, because playback
            // stops or turns at exactly the length and would never reach an event beyond it.
            clip->events.push_back({std::min(time, clip->length), fn->get<std::string>()});
        }
        // The mixer queues events by walking this list in order, so it must be sorted by time. The
        // stable sort keeps file order among events at the same time.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// ---------------------------------------------------------------- files and cache
namespace detail {
bool safeContentName(std::string_view name) { return isSafeContentName(name); }

// The function-local static is built on first use, so it is ready even for a caller that runs
// during static initialization.
AnimationCache& animationCache() {
    static AnimationCache cache;
    return cache;
}
} // namespace detail

ClipPtr loadClip(const std::string& contentDir, std::string_view name, std::string& error) {
    // Checked before the name becomes part of a path. A refused name is not put in the cache.
    if (!detail::safeContentName(name)) {
        error = "bad clip name \"" + std::string(name) + "\"";
        return nullptr;
    }
    const std::string file = contentDir + "/clips/" + std::string(name) + ".json";
    auto& cache = detail::animationCache().clips;
    // A cached failure returns null with its stored error, and a cached success overwrites `error`
    // with an empty string. The key is the full path, so the same clip name under two content
    // directories gives two entries.
    if (auto it = cache.find(file); it != cache.end()) {
        error = it->second.error;
        return it->second.value;
    }
    detail::AnimationCache::Entry<AnimationClip> entry;
    Json json;
    if (readJsonFile(file, json, entry.error)) entry.value = parseClip(json, file, name, entry.error);
    error = entry.error;
    // The entry is stored whether or not reading and parsing worked, so a broken file is read once
    // and not on each request.
    return cache.emplace(file, std::move(entry)).first->second.value;
}

ClipPtr loadClip(const World& world, std::string_view name, std::string& error) {
    return loadClip(world.content().dir(), name, error);
}

// Drops just the cache's own references. Clips still held through a ClipPtr stay alive and
// unchanged, while the next load of the same path reads the file again.
void clearAnimationCache() {
    detail::animationCache().clips.clear();
    detail::animationCache().controllers.clear();
}

// ---------------------------------------------------------------- references
const ClipPtr& AnimationClipRef::resolve(const World& world) {
    // A reference that already holds a clip is left alone, even after the cache is cleared. For
    // one that failed, each call asks loadClip again, which repeats the cached error until the
    // cache is cleared; logErrorOnce keeps that from filling the log.
    if (!clip && !name.empty()) {
        std::string error;
        clip = loadClip(world, name, error);
        if (!clip) logErrorOnce("animation: clip \"", name, "\": ", error);
    }
    return clip;
}

bool FieldCodec<AnimationClipRef>::read(const Json& j, AnimationClipRef& v, LoadContext& ctx, std::string& err) {
    if (j.is_null()) { v = {}; return true; }
    if (!j.is_string()) { err = "expected a clip name"; return false; }
    v = AnimationClipRef(j.get<std::string>());
    // Without a world there is no content directory to load from, so just the name is kept and
    // resolve loads the clip on first use.
    if (v.name.empty() || !ctx.world) return true;
    std::string error;
    v.clip = loadClip(*ctx.world, v.name, error);
    if (!v.clip) logErrorOnce(ctx.file, ": ", ctx.objectPath, ": clip \"", v.name, "\": ", error);
    return true;
}

// Saves the name and never the clip data, so a reference whose file was missing is written back
// unchanged.
Json FieldCodec<AnimationClipRef>::write(const AnimationClipRef& v, const SaveContext&) {
    if (v.name.empty()) return nullptr;
    return v.name;
}

} // namespace engine
