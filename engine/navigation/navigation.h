// Navigation: a tiled Recast/Detour mesh built from the scene's static geometry when a scene
// loads, agents that walk it (NavMeshAgent) and box obstacles that carve it (NavMeshObstacle).
//
//   world.service<NavigationWorld>()->calculatePath(from, to, corners);
//
// One mesh for one agent size (a standing person). Agents plan synchronously with Detour
// queries; carving rebuilds the tiles an obstacle touches, and every agent re-plans after a
// rebuild, so a door that starts carving changes paths in the same frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class World;
struct EngineOptions;

/// How the mesh is voxelised and who may walk it. Lengths in metres, angles in degrees.
struct NavMeshSettings {
    float cellSize = 0.1f;        ///< voxel width (xz); fine enough for 1 m door openings [> 0]
    float cellHeight = 0.05f;     ///< voxel height (y) [> 0]
    float agentRadius = 0.35f;    ///< walls stay this far from the walkable edge, to the nearest cell [>= 0]
    float agentHeight = 1.8f;     ///< minimum clearance under a ceiling [> 0]
    float agentClimb = 0.45f;     ///< highest step walked up without a ramp [>= 0]
    float maxSlope = 45.0f;       ///< steepest walkable surface [0, 90)
    int tileSize = 64;            ///< tile width in cells; carving rebuilds whole tiles [16, 256]
    float minRegionArea = 0.5f;   ///< walkable patches smaller than this (m²) are dropped
    float mergeRegionArea = 4.0f; ///< patches smaller than this (m²) merge into neighbours
    float maxEdgeLength = 6.0f;   ///< longest polygon edge along a wall
    float maxSimplificationError = 1.3f; ///< contour deviation allowed, in cells
    float detailSampleDistance = 0.6f;   ///< height sampling step of the detail mesh
    float detailSampleMaxError = 0.05f;  ///< largest height error of the detail mesh
    /// Worker threads for a full build; 0 picks the machine's core count (at most 8).
    /// Tiles are independent, so the result is the same for any count.
    int buildThreads = 0;
};

/// Fills xyz (3 floats per vertex) and tris (3 vertex indices per triangle) with the static
/// geometry to walk on and around. Winding does not matter.
using GeometrySource = std::function<void(const World&, std::vector<float>& xyz, std::vector<int>& tris)>;

/// What the last build did (for logs, tests and benchmarks).
struct NavMeshBuildInfo {
    int triangles = 0;       ///< input triangles
    int tiles = 0;           ///< tiles holding polygons
    int polygons = 0;        ///< polygons over all tiles
    bool fromCache = false;  ///< read from the cache file instead of built
    double buildMilliseconds = 0; ///< wall time of the build or the cache read (never used for behaviour)
    uint64_t geometryKey = 0;     ///< hash of the geometry and the settings
};

class NavigationWorld : public Service {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    // --- setup ---
    void setGeometrySource(GeometrySource source) { source_ = std::move(source); }
    const GeometrySource& geometrySource() const { return source_; }
    void setSettings(const NavMeshSettings& settings) { settings_ = settings; }
    const NavMeshSettings& settings() const { return settings_; }
    /// Where built meshes are cached (one file per scene, keyed by a hash of the geometry).
    /// Empty: no cache. A build that took under 100 ms is not written.
    void setCacheDir(std::string dir) { cacheDir_ = std::move(dir); }
    const std::string& cacheDir() const { return cacheDir_; }
    /// Builds quicker than this (wall milliseconds) are not worth a cache file.
    void setCacheThresholdMs(double ms) { cacheThresholdMs_ = ms; }

    // --- building ---
    /// Builds from the geometry source now (the scene-load hook calls it).
    bool build(const World& world);
    /// Builds from geometry given directly; `cacheName` names the cache file (empty: no cache).
    bool buildFromGeometry(const std::vector<float>& xyz, const std::vector<int>& tris,
                           const std::string& cacheName = {});
    /// Drops the mesh; agents stand still until the next build.
    void clear();
    bool hasMesh() const;
    const NavMeshBuildInfo& buildInfo() const { return info_; }
    /// Bumped whenever the mesh changes (build, clear, a carve rebuild). Agents re-plan on it.
    uint32_t meshVersion() const { return version_; }

    // --- queries (each applies pending carve switches first) ---
    /// Corners of the shortest path from `from` to `to`, both ends included. True only when
    /// the path reaches `to`; when `to` is cut off, corners end at the closest reachable
    /// point and the result is false. Both points must lie within 1 m (2 m vertically) of the mesh.
    bool calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
    /// The closest point of the mesh within maxDist of p.
    bool samplePosition(Vec3 p, float maxDist, Vec3& out);
    /// Whether a walk from a to b exists.
    bool reachable(Vec3 a, Vec3 b);

    /// Applies carve changes of the registered obstacles now. `dt` > 0 also advances the
    /// stationary clocks of moving obstacles (the navigate stage does that once a frame).
    void syncObstacles(float dt = 0);

    // --- Detour access (debug views, agents) ---
    const dtNavMesh* navMesh() const;
    dtNavMeshQuery* query();

    // --- used by the components ---
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);

    // --- Service ---
    void navigate(World& world, float dt) override;
    void sceneUnloading(World& world) override;
    void sceneLoaded(World& world) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    GeometrySource source_;
    NavMeshSettings settings_;
    std::string cacheDir_;
    double cacheThresholdMs_ = 100.0;
    NavMeshBuildInfo info_;
    uint32_t version_ = 1;
    std::vector<NavMeshAgent*> agents_;       // scene order (component serial)
    std::vector<NavMeshObstacle*> obstacles_; // scene order (component serial)
};

/// Registers NavMeshAgent and NavMeshObstacle (idempotent).
void registerNavigationComponents();
/// Adds the NavigationWorld service. Its geometry source is the physics module's static
/// colliders when that module is in the build; its cache lives under the build directory.
/// Part of the `engine` target (not engine_navigation), beside the physics module.
NavigationWorld& installNavigation(World& world, const EngineOptions& options);

} // namespace engine
