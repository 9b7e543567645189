#include "engine/core/content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

bool readJsonFile(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = path + ": cannot open"; return false; }
    std::stringstream buf;
    buf << in.rdbuf();
    try {
        out = Json::parse(buf.str());
    } catch (const Json::parse_error& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

bool isSafeContentName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

Content::Content(std::string dir) : dir_(std::move(dir)) {
    Json build;
    std::string err;
    if (!readJsonFile(path("build.json"), build, err)) {
        logError("content: ", err);
        return;
    }
    auto names = [&](const char* key, std::vector<std::string>& out) {
        if (build.contains(key) && build[key].is_array())
            for (auto& s : build[key])
                if (s.is_string()) out.push_back(s.get<std::string>());
    };
    names("scenes", scenes_);
    names("otherScenes", otherScenes_);
}

std::string Content::path(std::string_view relative) const { return (fs::path(dir_) / relative).string(); }

int Content::buildIndex(std::string_view scene) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == scene) return int(i);
    for (size_t i = 0; i < otherScenes_.size(); ++i)
        if (otherScenes_[i] == scene) return int(scenes_.size() + i);
    return -1;
}

static bool safeRelative(std::string_view p) {
    // Scene names and includes come from data; keep them inside the content folder.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    return fs::path(p).lexically_normal().string().rfind("..", 0) != 0;
}

bool Content::readScene(std::string_view name, SceneData& out, std::string& error) const {
    out = SceneData{};
    out.name = std::string(name);
    out.buildIndex = buildIndex(name);
    if (out.buildIndex < 0) { error = "scene \"" + std::string(name) + "\" is not in build.json"; return false; }
    if (!safeRelative(name)) { error = "bad scene name \"" + std::string(name) + "\""; return false; }
    const std::string mainFile = path("scenes/" + std::string(name) + ".json");
    Json main;
    if (!readJsonFile(mainFile, main, error)) return false;
    if (!main.is_object()) { error = mainFile + ": expected an object"; return false; }
    if (auto t = main.find("tags"); t != main.end()) {
        if (!t->is_array()) { error = mainFile + ": tags: expected an array"; return false; }
        for (auto& tag : *t) if (tag.is_string()) out.tags.push_back(tag.get<std::string>());
    }
    if (auto s = main.find("settings"); s != main.end() && s->is_object()) out.settings = *s;
    auto addObjects = [&](const Json& file, const std::string& fileName) {
        auto o = file.find("objects");
        if (o == file.end()) return true;
        if (!o->is_array()) { error = fileName + ": objects: expected an array"; return false; }
        for (auto& obj : *o) out.objects.emplace_back(fileName, obj);
        return true;
    };
    if (!addObjects(main, mainFile)) return false;
    if (auto inc = main.find("include"); inc != main.end()) {
        if (!inc->is_array()) { error = mainFile + ": include: expected an array"; return false; }
        for (auto& i : *inc) {
            if (!i.is_string() || !safeRelative(i.get<std::string>())) {
                error = mainFile + ": include: bad file name " + i.dump();
                return false;
            }
            const std::string f = path("scenes/" + i.get<std::string>());
            Json part;
            if (!readJsonFile(f, part, error)) return false;
            if (!part.is_object()) { error = f + ": expected an object"; return false; }
            if (!addObjects(part, f)) return false;
        }
    }
    return true;
}

const Json* Content::templateJson(std::string_view name, std::string& error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!safeRelative(name)) { error = "bad template name \"" + std::string(name) + "\""; return nullptr; }
    auto j = std::make_unique<Json>();
    if (!readJsonFile(path("templates/" + std::string(name) + ".json"), *j, error)) return nullptr;
    if (!j->is_object()) { error = "template " + std::string(name) + ": expected an object"; return nullptr; }
    return templates_.emplace(std::string(name), std::move(j)).first->second.get();
}

} // namespace engine
