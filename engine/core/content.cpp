/*
 * Reads the build list, scenes and templates from JSON files under one folder. File reads go
 * through readJsonFile() and parseJson(), where a builder fed by parser events limits the nesting
 * and words the errors. The constructor loads the build list first, and readScene() accepts only
 * names found in it. A scene is put together from its main file and then its includes in order, so
 * a part can attach to an object declared earlier. Failures travel back as a false or null result
 * with a message in the caller's string.
 */
#include "engine/core/content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Builds the document from the parser's events, so the nesting can be bounded while parsing
// and an error can say where in the document it is.
class CheckedBuilder {
public:
    // Keeps references to the root and the text, so both must outlive the builder.
    CheckedBuilder(Json& root, std::string_view text, size_t maxDepth) : root_(root), text_(text), maxDepth_(maxDepth) {}

    // A handler's result tells the parser whether to go on; plain values never stop it.
    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return value(v); }
    bool string(std::string& v) { return value(std::move(v)); }
    bool binary(Json::binary_t& v) { return value(Json::binary(std::move(v))); }
    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool key(std::string& k) {
        // Held until the value arrives, when place() uses it. It stays set while a nested
        // container is open, which is how path() can name the way down.
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(size_t position, const std::string&, const Json::exception& e) {
        std::string why = e.what();
        // Drops the library's bracketed tag, such as "[json.exception.parse_error.101] ", and
        // keeps the text after it.
        if (auto p = why.find("] "); p != std::string::npos) why.erase(0, p + 2);
        // The library's own "parse error at line L, column C: " would repeat ours.
        if (why.rfind("parse error", 0) == 0)
            if (auto p = why.find(": "); p != std::string::npos) why.erase(0, p + 2);
        fail(position, why);
        return false;
    }

    void fail(size_t position, const std::string& why) {
        // The first failure wins, so a later, vaguer message cannot replace it.
        if (!error.empty()) return;
        position = std::min(position, text_.size());
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < position; ++i)
            if (text_[i] == '\n') { ++line; lineStart = i + 1; }
        error = "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart + 1);
        if (const std::string at = path(); !at.empty()) error += " (at " + at + ")";
        error += ": " + why;
    }
    std::string error;

private:
    struct Open {
        Json* node;
        std::string key;
    };
    // Puts a value where the document is now: the root, the end of the open array, or the pending
    // key of the open object. The returned pointer stays good while that container is open,
    // because its parent receives nothing new until it closes.
    Json* place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Open& top = open_.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(v));
            return &top.node->back();
        }
        // A repeated key finds the slot it already has, so the last value wins.
        Json& slot = (*top.node)[top.key];
        slot = std::move(v);
        return &slot;
    }
    bool value(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json&& container) {
        // Tested before the container is placed: with a limit of 128, the 129th level is refused
        // and never enters the tree, and returning false ends the parse.
        if (open_.size() >= maxDepth_) {
            fail(offsetOfDepth(maxDepth_ + 1), "nested deeper than " + std::to_string(maxDepth_) + " levels");
            return false;
        }
        Json* node = place(std::move(container));
        open_.push_back({node, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // Joins the open containers into something like "objects[2].name". In an array with two
    // finished elements and a third one open, the size is 3 and the index 3 - 1 = 2. If the array
    // itself is innermost, its size is already the index of the element being read.
    std::string path() const {
        std::string p;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Open& o = open_[i];
            // An array holding an open container has it as its last element already.
            if (o.node->is_array()) p += "[" + std::to_string(o.node->size() - (i + 1 < open_.size())) + "]";
            else p += (p.empty() ? "" : ".") + o.key;
            // Cuts long paths so that deep nesting cannot swell the message.
            if (p.size() > 160) return p + "...";
        }
        return p;
    }
    // Where the text first opens its depth-th level (the events carry no position).
    size_t offsetOfDepth(size_t depth) const {
        // Brackets inside strings do not count, and the character after a backslash is skipped so
        // that an escaped quote does not end the string. The parser has accepted the text up to
        // the level sought, so closing brackets there cannot take d below zero.
        size_t d = 0;
        bool inString = false;
        for (size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (inString) {
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++d == depth) return i;
            } else if (c == ']' || c == '}') {
                --d;
            }
        }
        return text_.size();
    }

    Json& root_;
    std::string_view text_;
    size_t maxDepth_;
    std::vector<Open> open_;
};

} // namespace

bool parseJson(std::string_view text, Json& out, std::string& error, size_t maxDepth) {
    // Built apart from out, which therefore keeps its old value when the parse fails.
    Json root;
    CheckedBuilder builder(root, text, maxDepth);
    bool ok = false;
    try {
        // Text left over after the first complete value is an error too.
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.fail(text.size(), e.what());
    }
    if (!ok) {
        error = builder.error.empty() ? "not valid JSON" : builder.error;
        return false;
    }
    out = std::move(root);
    return true;
}

bool readJsonFile(const std::string& path, Json& out, std::string& error) {
    // Binary mode keeps the bytes as they are on disk, so reported positions match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = path + ": cannot open"; return false; }
    std::stringstream buf;
    // An empty file gives empty text, which parseJson() then reports as broken.
    buf << in.rdbuf();
    std::string why;
    if (!parseJson(buf.str(), out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

bool isSafeContentName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // For "a//b" the second pass starts at 2 and finds a slash right there, so the part is empty
    // and the name is refused. After the last part, start becomes size + 1 and the loop ends.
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
    // On failure both lists stay empty, so buildIndex() gives -1 and readScene() refuses any name.
    if (!readJsonFile(path("build.json"), build, err)) {
        logError("content: ", err);
        return;
    }
    // A missing key or one that is no array leaves the list empty; entries that are not strings
    // are skipped.
    auto names = [&](const char* key, std::vector<std::string>& out) {
        if (build.contains(key) && build[key].is_array())
            for (auto& s : build[key])
                if (s.is_string()) out.push_back(s.get<std::string>());
    };
    names("scenes", scenes_);
    names("otherScenes", otherScenes_);
}

// Joins without checking: an absolute relative would replace dir_, and ".." parts stay in. Names
// taken from data must be checked before they get here.
std::string Content::path(std::string_view relative) const { return (fs::path(dir_) / relative).string(); }

// With four game scenes the first of the others is 4. A name in both lists gets its game index.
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
    // Normalising first exposes a climb hidden inside: "a/../../b" becomes "../b" and is refused,
    // while "a/../b" becomes "b" and passes. Any result starting with two dots is refused, even a
    // plain name.
    return fs::path(p).lexically_normal().string().rfind("..", 0) != 0;
}

namespace {
/// The object at a path of names ("Canvas/OptionsMenu") among scene roots, or null.
Json* findObject(std::vector<std::pair<std::string, Json>>& roots, std::string_view path) {
    // Null while the first name is looked up among the roots; afterwards the object whose children
    // are searched.
    Json* level = nullptr;
    size_t from = 0;
    while (from <= path.size()) {
        // For "Canvas/OptionsMenu" the first pass takes "Canvas" and moves from to 7; the second
        // finds no slash, takes the rest up to 18 and leaves from at 19, which ends the loop.
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name = path.substr(from, slash - from);
        Json* next = nullptr;
        auto match = [&](Json& o) { return o.is_object() && o.value("name", "") == name; };
        if (!level) {
            for (auto& [file, o] : roots)
                if (match(o)) { next = &o; break; }
        } else if (auto c = level->find("children"); c != level->end() && c->is_array()) {
            for (auto& o : *c)
                if (match(o)) { next = &o; break; }
        }
        // The first match at each level is final: if it lacks the next name, a later sibling of
        // the same name is not tried.
        if (!next) return nullptr;
        level = next;
        from = slash + 1;
    }
    return level;
}
} // namespace

bool Content::readScene(std::string_view name, SceneData& out, std::string& error) const {
    // Cleared up front and filled along the way, so after a failure out may hold part of a scene.
    out = SceneData{};
    out.name = std::string(name);
    out.buildIndex = buildIndex(name);
    if (out.buildIndex < 0) { error = "scene \"" + std::string(name) + "\" is not in build.json"; return false; }
    if (!safeRelative(name)) { error = "bad scene name \"" + std::string(name) + "\""; return false; }
    const std::string mainFile = path("scenes/" + std::string(name) + ".json");
    Json main;
    if (!readJsonFile(mainFile, main, error)) return false;
    // Without this test an array file would pass as an empty scene, since find() on anything but
    // an object finds nothing.
    if (!main.is_object()) { error = mainFile + ": expected an object"; return false; }
    if (auto t = main.find("tags"); t != main.end()) {
        if (!t->is_array()) { error = mainFile + ": tags: expected an array"; return false; }
        for (auto& tag : *t) if (tag.is_string()) out.tags.push_back(tag.get<std::string>());
    }
    // Unlike tags and objects, settings of the wrong type are ignored and the empty default stays.
    if (auto s = main.find("settings"); s != main.end() && s->is_object()) out.settings = *s;
    auto addObjects = [&](const Json& file, const std::string& fileName) {
        auto o = file.find("objects");
        // A file without objects is valid and adds none.
        if (o == file.end()) return true;
        if (!o->is_array()) { error = fileName + ": objects: expected an array"; return false; }
        for (auto& obj : *o) out.objects.emplace_back(fileName, obj);
        return true;
    };
    if (!addObjects(main, mainFile)) return false;
    if (auto inc = main.find("include"); inc != main.end()) {
        if (!inc->is_array()) { error = mainFile + ": include: expected an array"; return false; }
        // Order matters, as a parent is looked up among what has been added so far. From an
        // included file only "parent" and "objects" are read, so its own includes, tags or
        // settings have no effect.
        for (auto& i : *inc) {
            if (!i.is_string() || !safeRelative(i.get<std::string>())) {
                error = mainFile + ": include: bad file name " + i.dump();
                return false;
            }
            const std::string f = path("scenes/" + i.get<std::string>());
            Json part;
            if (!readJsonFile(f, part, error)) return false;
            if (!part.is_object()) { error = f + ": expected an object"; return false; }
            auto parent = part.find("parent");
            if (parent == part.end()) {
                if (!addObjects(part, f)) return false;
                continue;
            }
            // A file of objects that belong inside an object declared before it (a menu's
            // panel, say): grafted as that object's last children, so each part keeps its file.
            if (!parent->is_string()) { error = f + ": parent: expected a path"; return false; }
            // Points into out.objects, so no root may be added there while target is in use.
            Json* target = findObject(out.objects, parent->get<std::string>());
            if (!target) { error = f + ": parent \"" + parent->get<std::string>() + "\" is not declared before it"; return false; }
            auto o = part.find("objects");
            if (o == part.end()) continue;
            if (!o->is_array()) { error = f + ": objects: expected an array"; return false; }
            // Indexing creates a null entry when the object has no children yet; the next line
            // turns it into an empty array.
            Json& children = (*target)["children"];
            if (children.is_null()) children = Json::array();
            if (!children.is_array()) { error = f + ": parent \"" + parent->get<std::string>() + "\": children: expected an array"; return false; }
            for (auto& obj : *o) children.push_back(obj);
        }
    }
    return true;
}

// The cache owns each document through a pointer and nothing here removes entries, so a returned
// pointer stays good as long as this Content lives. Failures are not cached: the next call reads
// the file again.
const Json* Content::templateJson(std::string_view name, std::string& error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!safeRelative(name)) { error = "bad template name \"" + std::string(name) + "\""; return nullptr; }
    auto j = std::make_unique<Json>();
    if (!readJsonFile(path("templates/" + std::string(name) + ".json"), *j, error)) return nullptr;
    if (!j->is_object()) { error = "template " + std::string(name) + ": expected an object"; return nullptr; }
    return templates_.emplace(std::string(name), std::move(j)).first->second.get();
}

} // namespace engine
