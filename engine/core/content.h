// Scene data on disk: the build list, scene files (split by area) and object templates.
//
//   content/build.json            {"scenes": ["first", "Menu", "Scene", "EndScene"],
//                                  "otherScenes": ["SecondMonster"]}
//   content/scenes/Scene.json     {"tags": [...], "include": ["Scene/hall.json"], "objects": [...]}
//   content/scenes/Scene/hall.json {"objects": [...]}
//   content/templates/Teddy.json  one object
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...]}.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

/// Reads a JSON file; false with "file: message" on failure.
bool readJsonFile(const std::string& path, Json& out, std::string& error);

} // namespace engine
