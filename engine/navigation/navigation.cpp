#include "engine/navigation/navigation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_alloc.h"
#include "engine/navigation/navmesh_build.h"

namespace engine {

using navdetail::CarveShape;
using navdetail::TileData;

namespace {

constexpr int kMaxPath = 1024;
constexpr int kQueryNodes = 8192;
// Free Detour blocks kept per size class after a load: a door touches a handful of tiles.
constexpr int kWarmBlocksPerClass = 16;
constexpr float kQueryExtents[3] = {1.0f, 2.0f, 1.0f};
/// A carving obstacle re-carves after moving this far (any corner, metres)...
constexpr float kCarveMoveThreshold = 0.1f;
/// ...once it has stood still this long (scaled seconds).
constexpr float kCarveStillTime = 0.5f;

struct MeshDel { void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); } };
struct QueryDel { void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); } };

using Corners = std::array<Vec3, 8>;

Corners boxCorners(const NavMeshObstacle& o) {
    const Mat4 m = o.gameObject().localToWorld();
    const Vec3 h = o.size * 0.5f;
    Corners c;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = o.center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        c[size_t(i)] = Vec3(m * Vec4(local, 1.0f));
    }
    return c;
}

/// Finite and within a kilometre-scale world: anything else would overflow the tile maths.
bool sane(const Corners& c) {
    for (const Vec3& p : c)
        if (!(std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f && std::fabs(p.z) < 1e6f)) return false;
    return true;
}

bool sane(Vec3 p) { return std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f && std::fabs(p.z) < 1e6f; }

float maxCornerDelta(const Corners& a, const Corners& b) {
    float d = 0;
    for (size_t i = 0; i < 8; ++i) d = std::max(d, glm::length(a[i] - b[i]));
    return d;
}

float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Footprint of the box on the xz plane, grown by the agent radius, between two heights that
// cover every floor whose standing agent would touch the box.
CarveShape carveShape(const Corners& c, float radius, float agentHeight) {
    // Fixed arrays: eight corners give at most eight hull points, so a carve allocates nothing.
    std::array<Vec2, 8> pts;
    size_t np = 0;
    float ymin = 1e30f, ymax = -1e30f;
    for (const Vec3& p : c) {
        pts[np++] = Vec2(p.x, p.z);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // Convex hull (monotone chain), counter-clockwise in (x, z).
    std::sort(pts.begin(), pts.begin() + np, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vec2, 16> hull;
    size_t k = 0;
    for (size_t i = 0; i < np; ++i) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = np - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross2(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
        hull[k++] = pts[i];
    }
    size_t n = k > 1 ? k - 1 : k;
    CarveShape s;
    s.ymin = ymin - agentHeight;
    s.ymax = ymax;
    s.bmin[0] = s.bmin[2] = 1e30f;
    s.bmax[0] = s.bmax[2] = -1e30f;
    s.bmin[1] = s.ymin;
    s.bmax[1] = s.ymax;
    size_t m = n;
    if (n < 3) { // a flat box seen from above: grow its centre into a square
        Vec2 mid(0);
        for (size_t i = 0; i < np; ++i) mid += pts[i] / float(np);
        const float r = std::max(radius, 0.01f);
        hull[0] = mid + Vec2(-r, -r);
        hull[1] = mid + Vec2(r, -r);
        hull[2] = mid + Vec2(r, r);
        hull[3] = mid + Vec2(-r, r);
        m = 4;
    }
    for (size_t i = 0; i < m; ++i) {
        const Vec2 prev = hull[(i + m - 1) % m], cur = hull[i], next = hull[(i + 1) % m];
        // Outward normals of a counter-clockwise outline point right of each edge.
        auto normal = [](Vec2 a, Vec2 b) {
            const Vec2 e = glm::normalize(b - a);
            return Vec2(e.y, -e.x);
        };
        const Vec2 n1 = normal(prev, cur), n2 = normal(cur, next);
        const float denom = std::max(0.2f, 1.0f + glm::dot(n1, n2));
        const Vec2 p = n < 3 ? cur : cur + (n1 + n2) * (radius / denom);
        s.outline.push(p.x, 0.0f, p.y);
        s.bmin[0] = std::min(s.bmin[0], p.x);
        s.bmin[2] = std::min(s.bmin[2], p.y);
        s.bmax[0] = std::max(s.bmax[0], p.x);
        s.bmax[2] = std::max(s.bmax[2], p.y);
    }
    return s;
}

/// Worker threads kept for the life of the navigation world, so a carve rebuild starts none
/// (starting a thread allocates). run() returns when every worker has finished the job.
class WorkerPool {
public:
    ~WorkerPool() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    /// Runs `job` on the calling thread and on `helpers` workers at once.
    template <class F> void run(int helpers, F& job) {
        helpers = std::max(0, helpers);
        while (int(threads_.size()) < helpers) { // grows only at the first big build
            const int index = int(threads_.size());
            threads_.emplace_back([this, index] { loop(index); });
        }
        {
            std::lock_guard lock(m_);
            fn_ = [](void* p) { (*static_cast<F*>(p))(); };
            arg_ = &job;
            wanted_ = helpers;
            busy_ = helpers;
            ++generation_;
        }
        if (helpers > 0) wake_.notify_all();
        job();
        std::unique_lock lock(m_);
        done_.wait(lock, [&] { return busy_ == 0; });
    }

private:
    void loop(int index) {
        uint64_t seen = 0;
        for (;;) {
            void (*fn)(void*) = nullptr;
            void* arg = nullptr;
            {
                std::unique_lock lock(m_);
                wake_.wait(lock, [&] { return stop_ || (generation_ != seen && index < wanted_); });
                if (stop_) return;
                seen = generation_;
                fn = fn_;
                arg = arg_;
            }
            fn(arg);
            {
                std::lock_guard lock(m_);
                --busy_;
            }
            done_.notify_one();
        }
    }
    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    void (*fn_)(void*) = nullptr;
    void* arg_ = nullptr;
    int wanted_ = 0, busy_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

std::string cacheFileName(const std::string& name) {
    std::string out = "navmesh-";
    for (char ch : name) out += (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_') ? ch : '_';
    return out + ".bin";
}

template <class T> void insertBySerial(std::vector<T*>& v, T& c) {
    if (std::find(v.begin(), v.end(), &c) != v.end()) return;
    auto at = std::lower_bound(v.begin(), v.end(), c.serial(), [](T* x, uint64_t s) { return x->serial() < s; });
    v.insert(at, &c);
}

} // namespace

struct NavigationWorld::Impl {
    navdetail::TiledBuilder builder;
    std::unique_ptr<dtNavMesh, MeshDel> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDel> query;
    dtQueryFilter filter;

    struct Applied {
        uint64_t serial = 0;
        Corners corners{};
        CarveShape shape;
    };
    std::vector<Applied> applied; // carves in the mesh now, by obstacle serial
    struct Watch {
        Corners last{};
        float still = 0;
    };
    std::map<uint64_t, Watch> watch; // moving-obstacle clocks, by obstacle serial

    // The obstacle check's buffers, kept so a frame allocates nothing.
    struct Want {
        uint64_t serial;
        Corners corners;
    };
    std::vector<Want> seen, want;
    std::vector<Applied> next;
    std::vector<CarveShape> changed;

    Impl() {
        filter.setIncludeFlags(navdetail::kWalkFlag);
        filter.setExcludeFlags(0);
    }

    /// Voxels of the tiles carves have touched, kept for the next switch.
    std::map<std::pair<int, int>, std::unique_ptr<navdetail::CompactTile>> voxels;

    WorkerPool pool;
    // buildTiles' buffers, kept so a carve rebuild allocates nothing.
    std::vector<const CarveShape*> carvePtrs;
    std::vector<std::vector<std::string>> tileErrors;
    std::vector<navdetail::CompactTile*> keptVoxels;
    std::vector<char> freshVoxels;
    std::vector<std::pair<int, int>> dirtyTiles, overlap;
    std::vector<TileData> builtTiles;

    /// Builds the tiles side by side into `out`, in list order. `keepVoxels` keeps (and
    /// reuses) each tile's voxels, for the tiles under carves; `voxelsOnly` stops there.
    void buildTiles(const std::vector<std::pair<int, int>>& tiles, int threads, bool keepVoxels,
                    std::vector<TileData>& out, bool voxelsOnly = false) {
        carvePtrs.clear();
        for (auto& a : applied) carvePtrs.push_back(&a.shape);
        const auto& carves = carvePtrs;
        out.assign(tiles.size(), TileData{});
        if (tileErrors.size() < tiles.size()) tileErrors.resize(tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) tileErrors[i].clear();
        auto& errors = tileErrors;
        keptVoxels.assign(tiles.size(), nullptr);
        freshVoxels.assign(tiles.size(), 0);
        auto& kept = keptVoxels;
        auto& fresh = freshVoxels;
        if (keepVoxels)
            for (size_t i = 0; i < tiles.size(); ++i) {
                auto& slot = voxels[tiles[i]];
                if (!slot) {
                    slot = std::make_unique<navdetail::CompactTile>();
                    fresh[i] = 1;
                }
                kept[i] = slot.get();
            }
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i; (i = next.fetch_add(1)) < tiles.size();) {
                const auto [tx, tz] = tiles[i];
                if (!kept[i]) {
                    out[i] = builder.buildTile(tx, tz, carves, errors[i]);
                    continue;
                }
                if (fresh[i]) builder.buildCompact(tx, tz, *kept[i], errors[i]);
                if (voxelsOnly) continue;
                navdetail::ArenaScope arena; // Recast's buffers for this tile only
                out[i] = builder.finishTile(tx, tz, *kept[i], carves, errors[i]);
            }
        };
        if (threads <= 0) threads = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
        threads = int(std::min(size_t(threads), tiles.size()));
        pool.run(threads - 1, work);
        for (size_t i = 0; i < tiles.size(); ++i)
            for (auto& e : errors[i]) logErrorOnce("navigation: tile ", tiles[i].first, ",", tiles[i].second, ": ", e);
    }

    /// Starts the rebuild workers and gives each its arena, and keeps Detour blocks for tiles
    /// as large as the mesh's, so the first door carve after a load allocates nothing.
    void warmRebuilds(int threads) {
        if (threads <= 0) threads = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
        auto warm = [] { navdetail::warmArena(); };
        pool.run(threads - 1, warm);
        constexpr size_t kTileRoom = 64; // tiles one switch rebuilds, with room to spare
        overlap.reserve(kTileRoom);
        dirtyTiles.reserve(kTileRoom);
        builtTiles.reserve(kTileRoom);
        keptVoxels.reserve(kTileRoom);
        freshVoxels.reserve(kTileRoom);
        if (tileErrors.size() < kTileRoom) tileErrors.resize(kTileRoom);
        size_t largest = 0;
        for (int i = 0; i < mesh->getMaxTiles(); ++i)
            if (const dtMeshTile* t = static_cast<const dtNavMesh&>(*mesh).getTile(i); t && t->header)
                largest = std::max(largest, size_t(t->dataSize));
        navdetail::warmDetourBlocks(2 * largest, kWarmBlocksPerClass);
    }

    /// Replaces the tile at (tx, tz) with `data` (or just removes it when empty).
    void putTile(int tx, int tz, TileData data) {
        if (const dtTileRef ref = mesh->getTileRefAt(tx, tz, 0)) mesh->removeTile(ref, nullptr, nullptr);
        if (!data.data) return;
        if (dtStatusFailed(mesh->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data.data);
            logErrorOnce("navigation: tile ", tx, ",", tz, " could not be added");
        }
    }
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) removeAgent(*a);
    for (NavMeshObstacle* o : std::vector<NavMeshObstacle*>(obstacles_)) removeObstacle(*o);
}

bool NavigationWorld::hasMesh() const { return impl_->mesh != nullptr; }
const dtNavMesh* NavigationWorld::navMesh() const { return impl_->mesh.get(); }
dtNavMeshQuery* NavigationWorld::query() { return impl_->mesh ? impl_->query.get() : nullptr; }

void NavigationWorld::clear() {
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->applied.clear();
    impl_->watch.clear();
    impl_->voxels.clear();
    info_ = {};
    ++version_;
}

bool NavigationWorld::build(const World& world) {
    if (!source_) {
        clear();
        logErrorOnce("navigation: no geometry source; no navigation mesh is built");
        return false;
    }
    std::vector<float> xyz;
    std::vector<int> tris;
    source_(world, xyz, tris);
    return buildFromGeometry(xyz, tris, world.activeSceneName());
}

bool NavigationWorld::buildFromGeometry(const std::vector<float>& xyz, const std::vector<int>& tris,
                                        const std::string& cacheName) {
    clear();
    // The clock only decides whether to write the cache; the mesh is the same either way.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    Impl& m = *impl_;
    if (!m.builder.init(settings_, xyz, tris, error)) {
        if (error != "no geometry") logError("navigation: mesh not built: ", error);
        return false;
    }
    info_.triangles = m.builder.triangleCount();
    info_.geometryKey = m.builder.key();

    std::string cachePath;
    if (!cacheDir_.empty() && !cacheName.empty())
        cachePath = (std::filesystem::path(cacheDir_) / cacheFileName(cacheName)).string();

    auto newMesh = [&](const dtNavMeshParams& params) {
        m.mesh.reset(dtAllocNavMesh());
        if (!m.mesh || dtStatusFailed(m.mesh->init(&params))) {
            m.mesh.reset();
            return false;
        }
        return true;
    };

    navdetail::CachedMesh cached;
    if (!cachePath.empty() && navdetail::readMeshCache(cachePath, info_.geometryKey, cached) &&
        std::memcmp(&cached.params, &m.builder.meshParams(), sizeof cached.params) == 0 && newMesh(cached.params)) {
        bool ok = true;
        for (auto& t : cached.tiles) {
            auto* data = static_cast<unsigned char*>(dtAlloc(int(t.size()), DT_ALLOC_PERM));
            if (!data) { ok = false; break; }
            std::memcpy(data, t.data(), t.size());
            if (dtStatusFailed(m.mesh->addTile(data, int(t.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                ok = false;
                break;
            }
        }
        if (ok) info_.fromCache = true;
        else {
            logError("navigation cache ", cachePath, " ignored: tiles rejected");
            m.mesh.reset();
        }
    }

    if (!info_.fromCache) {
        if (!newMesh(m.builder.meshParams())) {
            logError("navigation: Detour mesh init failed");
            return false;
        }
        std::vector<std::pair<int, int>> all;
        for (int z = 0; z < m.builder.tilesZ(); ++z)
            for (int x = 0; x < m.builder.tilesX(); ++x) all.emplace_back(x, z);
        std::vector<TileData> built;
        m.buildTiles(all, settings_.buildThreads, false, built);
        for (size_t i = 0; i < all.size(); ++i) m.putTile(all[i].first, all[i].second, built[i]);
    }

    m.query.reset(dtAllocNavMeshQuery());
    if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), kQueryNodes))) {
        logError("navigation: Detour query init failed");
        m.query.reset();
        m.mesh.reset();
        return false;
    }
    for (int i = 0; i < m.mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = static_cast<const dtNavMesh&>(*m.mesh).getTile(i); t && t->header) {
            ++info_.tiles;
            info_.polygons += t->header->polyCount;
        }
    m.warmRebuilds(settings_.buildThreads);
    info_.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!info_.fromCache && !cachePath.empty() && info_.buildMilliseconds >= cacheThresholdMs_)
        navdetail::writeMeshCache(cachePath, info_.geometryKey, *m.mesh);
    logInfo("navigation: ", info_.polygons, " polygons in ", info_.tiles, " tiles from ", info_.triangles,
            " triangles", info_.fromCache ? " (cached)" : "");
    ++version_;
    syncObstacles(0);
    // The first switch of any door then costs no more than the next ones.
    std::set<std::pair<int, int>> doorTiles;
    for (NavMeshObstacle* o : obstacles_) {
        if (!o->isActiveAndEnabled() || !sane(boxCorners(*o))) continue;
        const CarveShape shape = carveShape(boxCorners(*o), m.builder.agentRadius(), settings_.agentHeight);
        for (auto t : m.builder.tilesOverlapping(shape.bmin, shape.bmax))
            if (m.builder.carveTouches(shape, t.first, t.second) && !m.voxels.count(t)) doorTiles.insert(t);
    }
    if (!doorTiles.empty()) {
        std::vector<TileData> none;
        m.buildTiles(std::vector<std::pair<int, int>>(doorTiles.begin(), doorTiles.end()), settings_.buildThreads, true,
                     none, true);
    }
    return true;
}

void NavigationWorld::syncObstacles(float dt) {
    Impl& m = *impl_;
    if (!m.mesh) return;
    using Want = Impl::Want;
    // Every live obstacle keeps a stationary clock, so one that starts carving while it
    // moves (a door swinging open) carves where it comes to rest, not where it set off.
    std::vector<Want>& seen = m.seen;
    std::vector<Want>& want = m.want;
    seen.clear();
    want.clear();
    for (NavMeshObstacle* o : obstacles_) {
        if (!o->isActiveAndEnabled()) continue;
        const Corners c = boxCorners(*o);
        if (!sane(c)) {
            logErrorOnce("NavMeshObstacle on ", o->gameObject().path(), ": box is not finite; it carves nothing");
            continue;
        }
        seen.push_back({o->serial(), c});
        if (o->carve) want.push_back(seen.back());
    }
    for (auto& w : seen) {
        auto [it, fresh] = m.watch.try_emplace(w.serial);
        if (fresh) { // first seen: taken as standing still
            it->second.last = w.corners;
            it->second.still = kCarveStillTime;
        } else if (dt > 0) { // only frames advance the clocks
            it->second.still = maxCornerDelta(it->second.last, w.corners) > 1e-4f ? 0 : it->second.still + dt;
            it->second.last = w.corners;
        }
    }
    std::erase_if(m.watch, [&](const auto& kv) {
        return std::none_of(seen.begin(), seen.end(), [&](const Want& w) { return w.serial == kv.first; });
    });

    const float radius = m.builder.agentRadius();
    const float height = settings_.agentHeight;
    // Shapes whose area must be rebuilt: old and new of each switched or moved carve.
    std::vector<Impl::Applied>& next = m.next;
    std::vector<CarveShape>& changed = m.changed;
    next.clear();
    changed.clear();
    for (auto& w : want) {
        auto old = std::find_if(m.applied.begin(), m.applied.end(), [&](const Impl::Applied& a) { return a.serial == w.serial; });
        const bool still = m.watch[w.serial].still >= kCarveStillTime;
        if (old != m.applied.end()) {
            if (maxCornerDelta(old->corners, w.corners) <= kCarveMoveThreshold) {
                next.push_back(std::move(*old)); // only the carves that left `want` are read below
                continue;
            }
            changed.push_back(old->shape); // moved off its hole: no hole while it moves
            if (!still) continue;
        } else if (!still) {
            continue;
        }
        Impl::Applied a{w.serial, w.corners, carveShape(w.corners, radius, height)};
        changed.push_back(a.shape);
        next.push_back(std::move(a));
    }
    for (auto& a : m.applied)
        if (std::none_of(want.begin(), want.end(), [&](const Want& w) { return w.serial == a.serial; }))
            changed.push_back(a.shape);
    // Even with nothing changed: the kept carves were moved into `next`.
    m.applied.swap(next);
    if (changed.empty()) return;

    // Sorted and unique: the order a set would give, in a kept buffer.
    std::vector<std::pair<int, int>>& tiles = m.dirtyTiles;
    tiles.clear();
    for (const CarveShape& s : changed) {
        m.overlap.clear();
        m.builder.tilesOverlapping(s.bmin, s.bmax, m.overlap);
        for (auto t : m.overlap)
            if (m.builder.carveTouches(s, t.first, t.second)) tiles.push_back(t);
    }
    if (tiles.empty()) return;
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    std::vector<TileData>& built = m.builtTiles;
    m.buildTiles(tiles, settings_.buildThreads, true, built);
    for (size_t i = 0; i < tiles.size(); ++i) m.putTile(tiles[i].first, tiles[i].second, built[i]);
    ++version_;
}

bool NavigationWorld::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    corners.clear();
    syncObstacles(0);
    Impl& m = *impl_;
    if (!m.mesh || !sane(from) || !sane(to)) return false;
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    m.query->findNearestPoly(&from.x, kQueryExtents, &m.filter, &startRef, startPt);
    m.query->findNearestPoly(&to.x, kQueryExtents, &m.filter, &endRef, endPt);
    if (!startRef || !endRef) return false;
    dtPolyRef path[kMaxPath];
    int n = 0;
    const dtStatus st = m.query->findPath(startRef, endRef, startPt, endPt, &m.filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) return false;
    const bool complete = path[n - 1] == endRef && !(st & DT_PARTIAL_RESULT);
    float goal[3] = {endPt[0], endPt[1], endPt[2]};
    if (!complete) m.query->closestPointOnPoly(path[n - 1], endPt, goal, nullptr);
    float straight[kMaxPath * 3];
    int ns = 0;
    m.query->findStraightPath(startPt, goal, path, n, straight, nullptr, nullptr, &ns, kMaxPath);
    for (int i = 0; i < ns; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return complete;
}

bool NavigationWorld::samplePosition(Vec3 p, float maxDist, Vec3& out) {
    syncObstacles(0);
    Impl& m = *impl_;
    if (!m.mesh || !(maxDist >= 0) || !sane(p)) return false;
    maxDist = std::min(maxDist, 1e4f);
    const float ext[3] = {maxDist, maxDist, maxDist};
    dtPolyRef ref = 0;
    float pt[3];
    m.query->findNearestPoly(&p.x, ext, &m.filter, &ref, pt);
    if (!ref) return false;
    const Vec3 q(pt[0], pt[1], pt[2]);
    if (glm::length(q - p) > maxDist) return false;
    out = q;
    return true;
}

bool NavigationWorld::reachable(Vec3 a, Vec3 b) {
    std::vector<Vec3> corners;
    return calculatePath(a, b, corners);
}

void NavigationWorld::addAgent(NavMeshAgent& a) { insertBySerial(agents_, a); }
void NavigationWorld::removeAgent(NavMeshAgent& a) { std::erase(agents_, &a); }
void NavigationWorld::addObstacle(NavMeshObstacle& o) { insertBySerial(obstacles_, o); }
void NavigationWorld::removeObstacle(NavMeshObstacle& o) { std::erase(obstacles_, &o); }

void NavigationWorld::navigate(World&, float dt) {
    syncObstacles(dt);
    // A step writes transforms only, so the list cannot change under the loop.
    for (NavMeshAgent* a : agents_) a->navigationStep(*this, dt);
}

void NavigationWorld::sceneUnloading(World&) { clear(); }
void NavigationWorld::sceneLoaded(World& world) { build(world); }

// ---------------------------------------------------------------- registration
void registerNavigationComponents() {
    auto& r = ComponentRegistry::global();
    r.add<NavMeshAgent>("NavMeshAgent");
    r.add<NavMeshObstacle>("NavMeshObstacle");
}

} // namespace engine
