// Recast side of the navigation module: turns triangles into Detour tile data, one tile at a
// time, so a carve change rebuilds only the tiles it touches. Private to engine/navigation.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <DetourNavMesh.h>

struct rcCompactHeightfield;

#include "engine/navigation/navigation.h"

namespace engine::navdetail {

/// Polygon flag every walkable polygon carries; queries include it.
inline constexpr unsigned short kWalkFlag = 1;

/// A convex prism cut out of the mesh: an xz outline (Recast layout, 3 floats per vertex)
/// between two heights.
struct CarveShape {
    /// At most the hull of a box's eight corners, held in place so a carve copies without allocating.
    struct Outline {
        static constexpr size_t kMaxFloats = 8 * 3;
        std::array<float, kMaxFloats> v{};
        size_t n = 0;
        size_t size() const { return n; }
        const float* data() const { return v.data(); }
        void push(float x, float y, float z) {
            if (n + 3 > kMaxFloats) return; // cannot happen for a hull of eight points
            v[n++] = x;
            v[n++] = y;
            v[n++] = z;
        }
    };
    Outline outline;
    float ymin = 0, ymax = 0;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

/// Tile data as dtCreateNavMeshData made it (dtAlloc'd; whoever adds it to a mesh owns it).
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

/// A tile's voxels after erosion, before any carve: rebuilding a carved tile starts here, so a
/// door switching skips the rasterisation. `areas` keeps the uncarved walkable marks.
struct CompactTile {
    CompactTile();
    ~CompactTile();
    CompactTile(const CompactTile&) = delete;
    CompactTile& operator=(const CompactTile&) = delete;
    rcCompactHeightfield* chf = nullptr; ///< null when the tile holds no geometry
    std::vector<unsigned char> areas;
};

class TiledBuilder {
public:
    /// Checks the settings and indexes the geometry. False (with `error`) for unusable input.
    bool init(const NavMeshSettings& settings, const std::vector<float>& xyz, const std::vector<int>& tris,
              std::string& error);

    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    int triangleCount() const { return int(tris_.size() / 3); }
    const dtNavMeshParams& meshParams() const { return params_; }
    /// Largest polygon count a tile may hold with 32-bit polygon references.
    int maxPolysPerTile() const { return maxPolys_; }
    float agentRadius() const { return settings_.agentRadius; }
    float agentClimb() const { return settings_.agentClimb; }

    /// Builds one tile with the given carves (those that miss it are skipped). Empty data
    /// when the tile holds no walkable polygon. Errors are appended, not logged, so workers
    /// may call it side by side.
    TileData buildTile(int tx, int tz, const std::vector<const CarveShape*>& carves,
                       std::vector<std::string>& errors) const;
    /// The same in two halves: the voxels (kept by the caller), then the polygons with carves.
    void buildCompact(int tx, int tz, CompactTile& out, std::vector<std::string>& errors) const;
    TileData finishTile(int tx, int tz, CompactTile& voxels, const std::vector<const CarveShape*>& carves,
                        std::vector<std::string>& errors) const;
    /// Tiles whose build area (tile plus its border) overlaps the xz box.
    std::vector<std::pair<int, int>> tilesOverlapping(const float* bmin, const float* bmax) const;
    /// The same appended to `out` (a kept buffer).
    void tilesOverlapping(const float* bmin, const float* bmax, std::vector<std::pair<int, int>>& out) const;
    /// Whether a carve reaches into the build area of tile (tx, tz).
    bool carveTouches(const CarveShape& c, int tx, int tz) const;

    /// Hash of the settings and the cleaned geometry: equal keys build equal meshes.
    uint64_t key() const { return key_; }

private:
    void tileBounds(int tx, int tz, float* bmin, float* bmax) const; // with border
    NavMeshSettings settings_;
    std::vector<float> verts_;
    std::vector<int> tris_;
    std::vector<unsigned char> areas_;
    std::vector<std::vector<int>> tileTris_; // triangle indices per tile, row-major (z, x)
    float bmin_[3] = {0, 0, 0}, bmax_[3] = {0, 0, 0};
    int tilesX_ = 0, tilesZ_ = 0;
    int tileCells_ = 48;
    int borderCells_ = 0;
    int maxPolys_ = 0;
    dtNavMeshParams params_{};
    uint64_t key_ = 0;
};

/// FNV-1a, 64 bits.
struct Fnv64 {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T> void pod(const T& v) { bytes(&v, sizeof v); }
};

// --- cache file: one per scene, holding the key and every tile of the uncarved mesh ---
struct CachedMesh {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;
};
/// Reads a cache file written for `key`. False when missing, stale or broken (broken is logged).
bool readMeshCache(const std::string& path, uint64_t key, CachedMesh& out);
/// Writes by atomic replace; false (logged) on failure.
bool writeMeshCache(const std::string& path, uint64_t key, const dtNavMesh& mesh);

} // namespace engine::navdetail
