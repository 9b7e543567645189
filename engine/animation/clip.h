// Animation clips: keyframed local transforms of an object and its children, plus events
// that call a named operation at a time. Clips are scene data (content/clips/<name>.json,
// format in content/clips/README.md), parsed once and shared read-only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace engine {

class World;
using Json = nlohmann::json;

/// What happens when a clip's time reaches an end.
enum class WrapMode {
    Once,     ///< stops at the end (or the start, running backwards); is-playing goes false
    Clamp,    ///< holds the end pose and keeps playing until stopped
    Loop,     ///< jumps back to the other end and goes on
    PingPong, ///< turns round at each end and goes on
};

/// Property of a transform a curve writes, always local to the object's parent.
enum class CurveProperty { Position, Rotation, Scale };

/// Keys of one property of one object, sorted by time.
struct AnimationCurve {
    std::string path;            ///< child path below the animated object ("" = the object itself)
    CurveProperty property = CurveProperty::Position;
    std::vector<float> times;    ///< seconds, non-decreasing
    std::vector<Vec3> values;    ///< position / scale keys (empty for rotation)
    std::vector<Quat> rotations; ///< rotation keys, from Euler degrees (empty otherwise)

    /// Linear between keys, the first / last key outside them.
    Vec3 sampleVector(float t) const;
    /// Shortest-arc slerp between keys.
    Quat sampleRotation(float t) const;
};

struct AnimationEvent {
    float time = 0;        ///< seconds into the clip, 0..length
    std::string function;  ///< public operation called on the animated object's components
};

struct AnimationClip {
    std::string name;
    float length = 0;  ///< seconds, >= 0
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; ///< sorted by time (file order among equal times)
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

/// Parses a clip from its JSON. `file` is only used in error messages ("file: field: what").
/// `name` is the clip's name when the JSON has none. Null with `error` set on bad data.
ClipPtr parseClip(const Json& json, std::string_view file, std::string_view name, std::string& error);

/// The clip content/clips/<name>.json of the world's content directory. Loaded once per file
/// (a failure too: the same error comes back without touching the disk again).
ClipPtr loadClip(const World& world, std::string_view name, std::string& error);
/// Same, with an explicit content directory.
ClipPtr loadClip(const std::string& contentDir, std::string_view name, std::string& error);
/// Forgets every cached clip and animator controller (tools that rewrite content files).
void clearAnimationCache();

/// Names a clip in scene data: a JSON string (or null for none), resolved against the
/// world's content when read and again on first use if it was not found then.
struct AnimationClipRef {
    std::string name;
    ClipPtr clip;

    AnimationClipRef() = default;
    AnimationClipRef(std::string n) : name(std::move(n)) {}
    AnimationClipRef(ClipPtr c) : name(c ? c->name : std::string()), clip(std::move(c)) {}

    bool empty() const { return name.empty() && !clip; }
    /// The clip, loading it on first use; null (and one logged error) when missing.
    const ClipPtr& resolve(const World& world);
};

template <> struct FieldCodec<AnimationClipRef> {
    /// A clip that is not found is logged and kept by name, so one missing file never
    /// fails a whole scene; a value that is not a string is a data error.
    static bool read(const Json& j, AnimationClipRef& v, LoadContext& ctx, std::string& err);
    static Json write(const AnimationClipRef& v, const SaveContext&);
};

namespace detail {
/// True for names that stay inside their content folder ("a", "sub/b"; no "..", no "/x").
bool safeContentName(std::string_view name);
} // namespace detail

} // namespace engine
