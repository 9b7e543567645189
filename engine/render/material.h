// Shaders (a small fixed set, found by name) and materials (content/materials/<name>.json):
//
//   {"shader": "opaque", "color": [r, g, b, a], "texture": "wallpaper",
//    "textureOffset": [u, v], "textureScale": [u, v], "renderQueue": 2000,
//    "worldUV": true, "tileSize": [u, v], "colors": {"_EmissionColor": [r, g, b]}}
//
// Every key is optional. The texture is content/textures/<name>.png.
//
// Boxes and planes drawn with a material that does not blend take their texture in metres
// ("worldUV", on unless set false): one repeat per `tileSize` metres on every face, whatever
// the box's size, so a long wall is not a stretched short one. Static boxes are mapped in
// world space, so the pieces of a wall around a door continue one pattern; moving ones in
// their own space, so the texture moves with them. `textureScale` then serves only the other
// meshes (spheres, cylinders, files, quads used as pictures), which keep their 0..1 mapping.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace engine {

class Content;

enum class ShaderKind {
    Opaque,               ///< lit per pixel, depth written
    Transparent,          ///< lit per pixel, alpha blended, sorted back to front
    Unlit,                ///< colour x texture, no lighting (fog still applies)
    TransparentUnlit,     ///< unlit and alpha blended
    TransparentVertexLit, ///< lit per vertex, alpha blended: cheap fades of whole bodies
    Particles,            ///< unlit, alpha blended, soft round sprite when untextured
};

struct Shader {
    std::string name;
    ShaderKind kind = ShaderKind::Opaque;
    bool lit = true;
    bool blended = false; ///< alpha blending on, depth writes off
    int renderQueue = 2000; ///< queue a material with this shader draws in unless it sets its own

    /// One of "opaque", "transparent", "unlit", "transparentUnlit", "transparentVertexLit",
    /// "particles"; nullptr with a logged error for any other name.
    static const Shader* find(std::string_view name);
    static const Shader& opaque();
    static const std::vector<Shader>& all();
};

/// Queues at or below this draw in the opaque pass; above it, in the sorted transparent pass.
inline constexpr int kTransparentQueueStart = 2501;

class Material {
public:
    Material();

    std::string name;
    const Shader* shader = nullptr; ///< never null after construction; null writes fall back to opaque
    /// Main colour ("_Color", also named "_TintColor"); alpha 1 opaque.
    Color color{};
    /// Texture name under content/textures/ (no extension); empty: untextured.
    std::string mainTexture;
    Vec2 mainTextureOffset{0, 0}; ///< added to texture coordinates after the scale
    Vec2 mainTextureScale{1, 1};
    /// Draw order among materials; -1 takes the shader's queue.
    int renderQueue = -1;
    enum class UvMapping { Auto, Metres, Mesh };
    /// Metres on boxes and planes (Auto: when the shader does not blend), or the mesh's own.
    UvMapping uvMapping = UvMapping::Auto;
    /// Metres per texture repeat where the mapping is in metres (u along a face, v up it).
    Vec2 tileSize{1.5f, 1.5f};
    /// Set on a renderer's colour variant of a shared material ("color" in scene data): the
    /// material it is, but for `color`. Drawn alone, the variants of one material share an
    /// instanced draw, each instance in its own colour. Never set on a material that is written.
    std::shared_ptr<const Material> recolouredFrom;

    int effectiveRenderQueue() const;
    bool isTransparent() const { return effectiveRenderQueue() >= kTransparentQueueStart; }
    const Shader& shaderOrDefault() const { return shader ? *shader : Shader::opaque(); }
    /// Whether flat-faced meshes (boxes, planes) take their texture in metres.
    bool metreUvs() const {
        return uvMapping == UvMapping::Metres || (uvMapping == UvMapping::Auto && !shaderOrDefault().blended);
    }

    /// Named colour property; "_Color" and "_TintColor" are the main colour.
    void setColor(std::string_view property, Color c);
    Color getColor(std::string_view property) const;
    bool hasColor(std::string_view property) const;
    /// Emission added on top of the lit colour ("_EmissionColor"; black when unset).
    Color emission() const { return getColor("_EmissionColor"); }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

    /// Reads the JSON form above; unknown keys are errors. Missing keys keep defaults.
    bool read(const Json& j, std::string& error);

private:
    std::map<std::string, Color, std::less<>> colors_;
};

/// content/materials/<name>.json, read once and shared (never written through: a renderer
/// copies it before a change). A missing or broken file logs once and serves the default
/// opaque white material under that name.
std::shared_ptr<const Material> findMaterial(const Content& content, std::string_view name);

/// Shader fields of game components name a shader.
template <> struct FieldCodec<const Shader*> {
    static bool read(const Json& j, const Shader*& v, LoadContext&, std::string& err) {
        if (j.is_null()) { v = nullptr; return true; }
        if (!j.is_string()) { err = "expected a shader name"; return false; }
        v = Shader::find(j.get<std::string>());
        if (!v) { err = "unknown shader " + j.get<std::string>(); return false; }
        return true;
    }
    static Json write(const Shader* const& v, const SaveContext&) { return v ? Json(v->name) : Json(nullptr); }
};

} // namespace engine
