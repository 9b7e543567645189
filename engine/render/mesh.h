// Triangle meshes: the built-in primitives, OBJ files under content/meshes/, and meshes
// combined from many parts (static batching, the game's mesh combiners).
//
// Coordinates are the engine's: x right, y up, z forward, metres. A triangle's front face is
// the side that cross(b - a, c - a) points to, so a closed mesh's triangles point outwards.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Content;

/// Axis-aligned box. `empty()` until a point is added.
struct Aabb {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    bool empty() const { return min.x > max.x; }
    void add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Aabb& b) {
        if (!b.empty()) { add(b.min); add(b.max); }
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    /// The box around this box moved by `m` (eight corners transformed).
    Aabb transformed(const Mat4& m) const;
    /// Distance from p to the box, 0 inside.
    float distanceTo(Vec3 p) const;
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> positions;  ///< local space, metres
    std::vector<Vec3> normals;    ///< unit length, one per position
    std::vector<Vec2> uvs;        ///< texture coordinates, one per position (may be empty)
    std::vector<Vec2> uvs2;       ///< lightmap coordinates, one per position; empty: `uvs` serve
    /// Per vertex, which of a draw's point and spot lights reach it (bit k: the k-th); empty:
    /// all of them. Static batches set it so parts that see different lights share a draw.
    std::vector<uint32_t> lightMasks;
    std::vector<uint32_t> indices; ///< three per triangle, front face as documented above
    Aabb bounds;                  ///< of `positions`; recalculateBounds() keeps it
    /// Every face flat and drawn with one normal (boxes, planes), so texture coordinates in
    /// metres can be laid on it face by face (see metreUv).
    bool flatFaces = false;

    /// Unique in this process and new for every copy, so GPU caches can key on it.
    uint64_t id() const { return id_; }
    size_t triangleCount() const { return indices.size() / 3; }
    void recalculateBounds();
    /// Normals from the triangles (area weighted), for files that carry none.
    void recalculateNormals();
    /// Every index in range, arrays of matching length; false with the reason.
    bool validate(std::string& error) const;

private:
    uint64_t id_;
};

/// Texture coordinates in metres for a point of a flat face with normal n (unit length): on a
/// floor or ceiling (x, z); on any other face, u runs along the face to the right as seen from
/// in front and v up the slope. The lightmap keeps the mesh's own coordinates.
Vec2 metreUv(Vec3 p, Vec3 n);

/// One part of a combined mesh: a mesh and where it goes.
struct MeshInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1}; ///< part space to the combined mesh's space
    /// Applied to the part's lightmap coordinates: uv * xy + zw.
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    /// Texture coordinates: a flat-faced part in metres of the combined space (metreUv);
    /// otherwise (or when false) its own, times uvScale.
    bool metreUvs = false;
    Vec2 uvScale{1, 1};
    uint32_t lightMask = ~0u; ///< for every vertex of the part
    /// Where the light of each of the mask's low bits stands (lampCount of them), or null: a
    /// flat face keeps no bit of a light behind it, which adds nothing there.
    const Vec3* lampPositions = nullptr;
    size_t lampCount = 0;
    /// The way each directional light of the mask's sun bits travels (sunCount of them, from
    /// bit sunBit on), or null: a flat face turned from one keeps no bit of it.
    const Vec3* sunDirections = nullptr;
    size_t sunCount = 0;
    int sunBit = 16;
};

/// All parts in one mesh, in the space the transforms lead to. Parts with a mirroring
/// transform get their triangles turned so they still face outwards. Empty parts are skipped.
std::shared_ptr<Mesh> combineMeshes(const std::vector<MeshInstance>& parts, std::string name = "Combined");

/// The mesh with its texture coordinates in metres of its own space scaled by `scale` (for a
/// flat-faced mesh on an object of that scale), made once per mesh and scale (to the
/// millimetre) while someone holds it. Other meshes come back as they are.
std::shared_ptr<const Mesh> withMetreUvs(const std::shared_ptr<const Mesh>& mesh, Vec3 scale);

/// Reads Wavefront OBJ text (v, vt, vn, f with any polygon size, negative indices; other lines
/// ignored). Coordinates are taken as they are, in the engine's axes. False with the reason.
bool parseObj(std::string_view text, Mesh& out, std::string& error);

/// A built-in primitive ("box", "sphere", ...; see primitives.h) or content/meshes/<name>.obj,
/// loaded once and shared. nullptr with a logged error when neither exists.
std::shared_ptr<const Mesh> findMesh(const Content& content, std::string_view name);

} // namespace engine
