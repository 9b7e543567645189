/*
 * Holds the fixed table of shaders and the materials that point into it, and loads materials from
 * JSON. findMaterial() is the way in: it looks in a cache, otherwise reads the file and passes it
 * to Material::read(), which checks and applies one key at a time. A bad file is logged and
 * replaced by a default material, so callers get a usable object either way.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace engine {

const std::vector<Shader>& Shader::all() {
    // Built once and never changed, so pointers to its entries stay valid while the program runs.
    // opaque() takes the first entry, so that one must stay in front.
    static const std::vector<Shader> shaders = {
        {"opaque", ShaderKind::Opaque, true, false, 2000},
        {"transparent", ShaderKind::Transparent, true, true, 3000},
        {"unlit", ShaderKind::Unlit, false, false, 2000},
        {"transparentUnlit", ShaderKind::TransparentUnlit, false, true, 3000},
        {"transparentVertexLit", ShaderKind::TransparentVertexLit, true, true, 3000},
        {"particles", ShaderKind::Particles, false, true, 3000},
    };
    return shaders;
}

const Shader* Shader::find(std::string_view name) {
    for (const Shader& s : all())
        if (s.name == name) return &s;
    // The caller has to handle the null; read() puts the opaque shader in its place.
    logErrorOnce("shader \"", name, "\" does not exist");
    return nullptr;
}

const Shader& Shader::opaque() { return all().front(); }

Material::Material() : shader(&Shader::opaque()) {}

// Any negative renderQueue means the shader's own; 0 counts as set.
int Material::effectiveRenderQueue() const { return renderQueue >= 0 ? renderQueue : shaderOrDefault().renderQueue; }

// Both names stand for the one `color` member, so a value set under one reads back under the other
// and never enters colors_.
static bool isMainColor(std::string_view p) { return p == "_Color" || p == "_TintColor"; }

void Material::setColor(std::string_view property, Color c) {
    if (isMainColor(property)) color = c;
    else colors_.insert_or_assign(std::string(property), c);
}

Color Material::getColor(std::string_view property) const {
    if (isMainColor(property)) return color;
    auto it = colors_.find(property);
    // A missing property reads as transparent black, the same as one set to that; hasColor() tells
    // them apart.
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

bool Material::hasColor(std::string_view property) const {
    return isMainColor(property) || colors_.find(property) != colors_.end();
}

namespace {
bool readColor(const Json& j, Color& c, std::string& err) {
    // The codec asks for a context; this one is thrown away after the call.
    LoadContext ctx;
    return FieldCodec<Color>::read(j, c, ctx, err);
}
bool readVec2(const Json& j, Vec2& v, std::string& err) {
    LoadContext ctx;
    return FieldCodec<Vec2>::read(j, v, ctx, err);
}
} // namespace

// Keys that are absent keep their present values. Reading stops at the first bad key, and those
// applied before it stay applied, so after a false return the material may be half changed.
bool Material::read(const Json& j, std::string& error) {
    if (!j.is_object()) { error = "a material is a JSON object"; return false; }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string err;
        bool ok = true;
        if (key == "shader") {
            ok = v.is_string();
            if (ok) {
                shader = Shader::find(v.get<std::string>());
                // The read fails, yet the shader pointer is still left on a real entry rather than
                // null.
                if (!shader) { shader = &Shader::opaque(); err = "unknown shader"; ok = false; }
            } else err = "expected a name";
        } else if (key == "color") ok = readColor(v, color, err);
        else if (key == "texture") {
            ok = v.is_string();
            if (ok) mainTexture = v.get<std::string>();
            else err = "expected a name";
        } else if (key == "worldUV") {
            ok = v.is_boolean();
            if (ok) uvMapping = v.get<bool>() ? UvMapping::Metres : UvMapping::Mesh;
            else err = "expected true or false";
        } else if (key == "tileSize") {
            Vec2 t;
            ok = readVec2(v, t, err);
            // Checked in a temporary, so a size such as 0 by 1 is refused without touching
            // tileSize.
            if (ok && !(t.x > 0 && t.y > 0 && t.x < 1e6f && t.y < 1e6f)) {
                ok = false;
                err = "expected two positive sizes in metres";
            }
            if (ok) tileSize = t;
        } else if (key == "textureOffset") ok = readVec2(v, mainTextureOffset, err);
        else if (key == "textureScale") ok = readVec2(v, mainTextureScale, err);
        else if (key == "renderQueue") {
            ok = v.is_number_integer();
            if (ok) renderQueue = v.get<int>();
            else err = "expected an integer";
        } else if (key == "colors") {
            ok = v.is_object();
            if (!ok) err = "expected an object of colours";
            // Stops at the first bad colour. Its name goes before the message and the outer key
            // before that, as in "colors: _Glow: ...".
            for (auto c = v.begin(); ok && c != v.end(); ++c) {
                Color col;
                ok = readColor(c.value(), col, err);
                if (ok) setColor(c.key(), col);
                else err = c.key() + ": " + err;
            }
        } else {
            ok = false;
            err = "unknown key";
        }
        if (!ok) {
            error = key + ": " + err;
            return false;
        }
    }
    return true;
}

std::shared_ptr<const Material> findMaterial(const Content& content, std::string_view name) {
    // Lives as long as the program and has no lock, so call this from one thread at a time. A file
    // is read once; later edits to it are not picked up.
    static std::map<std::string, std::shared_ptr<const Material>, std::less<>> cache;
    const std::string file = content.path("materials/" + std::string(name) + ".json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto m = std::make_shared<Material>();
    m->name = std::string(name);
    // An empty name means the plain default material, and no file is opened.
    if (name.empty()) {
        m->name = "Default";
    } else {
        Json j;
        std::string err;
        if (!readJsonFile(file, j, err) || !m->read(j, err)) {
            logError("material \"", name, "\": ", err, "; the default material serves");
            // Starts from a fresh object because read() may have filled part of m. It keeps the
            // name that was asked for.
            auto fallback = std::make_shared<Material>();
            fallback->name = std::string(name);
            m = std::move(fallback);
        }
    }
    // Fallbacks are stored too, so a broken file is read and logged only once.
    cache.emplace(file, m);
    return m;
}

} // namespace engine
