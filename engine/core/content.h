// Scene data on disk: the build list, scene files (split by area) and object templates.
//
//   content/build.json            {"scenes": ["first", "Menu", "Scene", "EndScene"],
//                                  "otherScenes": ["SecondMonster"]}
//   content/scenes/Scene.json     {"tags": [...], "include": ["Scene/hall.json"], "objects": [...]}
//   content/scenes/Scene/hall.json {"objects": [...]}
//   content/scenes/Menu/options.json {"parent": "Canvas/OptionsMenu", "objects": [...]}
//                                  (its objects become the last children of an object that the
//                                  scene file or an earlier include declares)
//   content/templates/Teddy.json  one object
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...]}.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

struct SceneData {
    std::string name;
    int buildIndex = -1;
    std::vector<std::string> tags;
    /// Root objects with the file each came from.
    std::vector<std::pair<std::string, Json>> objects;
    /// Scene-wide settings (fog, ambient light, ...) for the services to read.
    Json settings = Json::object();
};

class Content {
public:
    explicit Content(std::string dir);
    const std::string& dir() const { return dir_; }
    std::string path(std::string_view relative) const;

    /// The game's scenes, in build order.
    const std::vector<std::string>& sceneNames() const { return scenes_; }
    /// Scenes loadable by name that are not part of the game (test and demo scenes).
    const std::vector<std::string>& otherSceneNames() const { return otherScenes_; }
    /// Build index of a scene name, -1 when neither list has it; the other scenes count on
    /// after the game's.
    int buildIndex(std::string_view scene) const;
    /// Reads a scene and its includes; false with an error naming the file.
    bool readScene(std::string_view name, SceneData& out, std::string& error) const;
    /// A template's object, parsed once and cached; nullptr with an error when missing or broken.
    const Json* templateJson(std::string_view name, std::string& error);
    /// Settings of the scene last read (for services that start after the load).
    const Json& sceneSettings() const { return settings_; }
    void setSceneSettings(Json s) { settings_ = std::move(s); }

private:
    std::string dir_;
    std::vector<std::string> scenes_;
    std::vector<std::string> otherScenes_;
    std::map<std::string, std::unique_ptr<Json>, std::less<>> templates_;
    Json settings_ = Json::object();
};

/// True for a relative asset name that stays inside its content folder: no leading or trailing
/// '/', no '\\' or NUL, no empty, "." or ".." part. Names come from scene data.
bool isSafeContentName(std::string_view name);

/// Deepest nesting of arrays and objects a data file may have. Ours stay under 20; far deeper
/// input would overflow the stack in the recursive copies and walks that follow a parse.
inline constexpr size_t kMaxJsonDepth = 128;

/// Parses JSON text: false with "line L, column C (at a.b[2]): why" for broken text, a number
/// beyond double range, or nesting deeper than `maxDepth`. Never throws.
bool parseJson(std::string_view text, Json& out, std::string& error, size_t maxDepth = kMaxJsonDepth);

/// Reads a JSON file through parseJson; false with "file: message" on failure.
bool readJsonFile(const std::string& path, Json& out, std::string& error);

/// The one checked conversion every number read from data goes through: false, with `error`
/// saying why, when `j` is no number or its value does not fit T. Floats must be finite and
/// within range; integers within range (a fraction is dropped, as it always was).
template <class T> bool readNumber(const Json& j, T& out, std::string& error) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!j.is_number()) { error = "expected a number"; return false; }
    using L = std::numeric_limits<T>;
    bool fits;
    if constexpr (std::is_floating_point_v<T>) {
        const double d = j.get<double>();
        fits = std::isfinite(d) && std::fabs(d) <= double(L::max());
        if (fits) out = T(d);
    } else if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        fits = std::in_range<T>(u);
        if (fits) out = T(u);
    } else if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        fits = std::in_range<T>(i);
        if (fits) out = T(i);
    } else {
        // Bounds as exact doubles: [min, max + 1), which also refuses NaN.
        const double d = j.get<double>(), lo = double(L::min()), hiExcl = 2.0 * double(L::max() / 2 + 1);
        fits = d >= lo && d < hiExcl;
        if (fits) out = T(d);
    }
    if (!fits) error = "number " + j.dump() + " is out of range" + (std::is_floating_point_v<T> ? "" : " for an integer");
    return fits;
}

} // namespace engine
