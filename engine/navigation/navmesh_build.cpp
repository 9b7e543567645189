/*
 * Turns a triangle soup into Detour tile data, one square tile at a time. init must succeed first:
 * it clamps the settings, sorts triangles into tiles and fixes the grid, the polygon limit and the
 * cache key that the later steps read. buildCompact then voxelises a tile and erodes it by the
 * agent radius, and finishTile marks the carves on that result and runs regions, contours,
 * polygons and detail mesh down to the Detour blob. The split lets a carve change repeat only the
 * second half on kept voxels, while buildTile runs both halves at once. The tile steps are const
 * and report through the caller's error list.
 */
#include "engine/navigation/navmesh_build.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include "engine/core/log.h"

namespace engine::navdetail {

namespace {

// Recast reports through its context; workers collect the lines and the caller logs them.
class CollectingContext : public rcContext {
public:
    // Holds a reference, so the list must outlive the context. Logging stays on for doLog, while
    // timers are off because nothing here reads them.
    explicit CollectingContext(std::vector<std::string>& out) : rcContext(true), out_(out) { enableTimer(false); }

protected:
    // Progress and warning lines are discarded. The length is clamped at zero because a negative
    // int cast to size_t would ask for a huge string.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) out_.emplace_back(msg, size_t(std::max(0, len)));
    }

private:
    std::vector<std::string>& out_;
};

// Recast objects must go back through their matching rcFree function, not delete. With these
// deleters in unique_ptr, the early returns below release whatever was built so far.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Smallest r with 2^r >= v, which is the number of bits needed to index v items: 1 gives 0, 5
// gives 3, 8 gives 3.
int ceilLog2(unsigned v) {
    int r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

// Returns v when it lies in [lo, hi], else the nearer bound, and logs the change. NaN fails both
// comparisons and falls back to lo.
template <class T> T clampSetting(const char* name, T v, T lo, T hi) {
    if (!(v >= lo && v <= hi)) { // also catches NaN
        T c = v < lo || !(v == v) ? lo : hi;
        writeLog(LogLevel::Error, concat("navigation: setting ", name, " = ", v, " out of range; using ", c));
        return c;
    }
    return v;
}

} // namespace

bool TiledBuilder::init(const NavMeshSettings& in, const std::vector<float>& xyz, const std::vector<int>& tris,
                        std::string& error) {
    // Clamping works through a reference to the stored copy, so the caller's struct keeps its
    // values and later tile builds see the corrected ones.
    settings_ = in;
    NavMeshSettings& s = settings_;
    s.cellSize = clampSetting("cellSize", s.cellSize, 0.01f, 2.0f);
    s.cellHeight = clampSetting("cellHeight", s.cellHeight, 0.01f, 2.0f);
    s.agentRadius = clampSetting("agentRadius", s.agentRadius, 0.0f, 10.0f);
    // The lower bound depends on cellHeight, so that must be clamped first. A 0.05 cell height
    // gives a minimum agent height of 0.15, three cells.
    s.agentHeight = clampSetting("agentHeight", s.agentHeight, s.cellHeight * 3, 50.0f);
    s.agentClimb = clampSetting("agentClimb", s.agentClimb, 0.0f, 10.0f);
    s.maxSlope = clampSetting("maxSlope", s.maxSlope, 0.0f, 89.0f);
    s.tileSize = clampSetting("tileSize", s.tileSize, 16, 256);
    s.minRegionArea = clampSetting("minRegionArea", s.minRegionArea, 0.0f, 1e4f);
    s.mergeRegionArea = clampSetting("mergeRegionArea", s.mergeRegionArea, 0.0f, 1e4f);
    s.maxEdgeLength = clampSetting("maxEdgeLength", s.maxEdgeLength, 0.0f, 1e3f);
    s.maxSimplificationError = clampSetting("maxSimplificationError", s.maxSimplificationError, 0.1f, 10.0f);
    s.detailSampleDistance = clampSetting("detailSampleDistance", s.detailSampleDistance, 0.0f, 100.0f);
    s.detailSampleMaxError = clampSetting("detailSampleMaxError", s.detailSampleMaxError, 0.0f, 10.0f);

    // Keep only finite vertices and triangles that index them; bad data is dropped, not trusted.
    verts_.clear();
    tris_.clear();
    areas_.clear();
    const int nv = int(xyz.size() / 3);
    if (xyz.size() % 3) writeLog(LogLevel::Error, "navigation: vertex array length is not a multiple of 3");
    if (tris.size() % 3) writeLog(LogLevel::Error, "navigation: triangle array length is not a multiple of 3");
    // Bad vertices stay in the array and are only flagged in finite; removing them would shift the
    // indices the triangles use. Trailing floats that do not form a whole vertex are left out.
    verts_.assign(xyz.begin(), xyz.begin() + size_t(nv) * 3);
    std::vector<char> finite(size_t(nv), 1);
    for (int i = 0; i < nv; ++i)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(verts_[size_t(i) * 3 + k]) || std::fabs(verts_[size_t(i) * 3 + k]) > 1e6f) finite[size_t(i)] = 0;
    int dropped = 0;
    // A unit normal's y component is the cosine of the slope, so a steeper triangle has a smaller
    // value. At 45 degrees the limit is about 0.707.
    const float walkableCos = std::cos(glm::radians(s.maxSlope));
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv || !finite[size_t(a)] || !finite[size_t(b)] ||
            !finite[size_t(c)]) {
            ++dropped;
            continue;
        }
        const float* v0 = &verts_[size_t(a) * 3];
        const float* v1 = &verts_[size_t(b) * 3];
        const float* v2 = &verts_[size_t(c) * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, v1, v0);
        rcVsub(e1, v2, v0);
        rcVcross(n, e0, e1);
        // The length is twice the triangle's area. The test against 1e-12 comes before the
        // division, so a degenerate triangle is kept as unwalkable instead of dividing by zero.
        const float len = std::sqrt(rcVdot(n, n));
        // Both windings count: sources differ, and the underside of a slab is never tall
        // enough to stand under, so the clearance filter drops it.
        const bool walkable = len > 1e-12f && std::fabs(n[1]) / len >= walkableCos;
        // tris_ grows by three and areas_ by one per kept triangle, so triangle t has its indices
        // at t * 3 and its area at t. Steep triangles are kept because they still act as walls.
        tris_.insert(tris_.end(), {a, b, c});
        areas_.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    if (dropped) writeLog(LogLevel::Error, concat("navigation: ", dropped, " bad triangles dropped"));
    if (tris_.empty()) {
        error = "no geometry";
        return false;
    }

    // Bounds of what the triangles use.
    bmin_[0] = bmin_[1] = bmin_[2] = 1e30f;
    bmax_[0] = bmax_[1] = bmax_[2] = -1e30f;
    // Bounds come from indexed vertices, not the whole array, so a flagged or unused far-away
    // vertex cannot inflate the grid.
    for (int idx : tris_) {
        rcVmin(bmin_, &verts_[size_t(idx) * 3]);
        rcVmax(bmax_, &verts_[size_t(idx) * 3]);
    }
    // As an example for the floor snap below: a lowest vertex at 0 with cell height 0.05 puts the
    // lower bound at -0.049, so the first cell top lies at 0.001, just above that floor.
    bmax_[1] += s.agentHeight; // room above the top floor
    // Floors at whole multiples of the cell height then land on a cell top instead of the
    // next one up, so agents do not hover a cell above them.
    bmin_[1] = std::floor(bmin_[1] / s.cellHeight) * s.cellHeight - s.cellHeight + 1e-3f;

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin_, bmax_, s.cellSize, &gw, &gh);
    // Doubling the tile width cuts the tile count to about a quarter. 100 x 100 tiles need 14
    // bits, so the width doubles once and 50 x 50 tiles need 12. Widening also stops at 1024 cells
    // or more, which is why the bit count is checked again after the loop.
    tileCells_ = s.tileSize;
    // 32-bit polygon references: tile bits + polygon bits <= 22, so keep tiles few enough.
    for (;;) {
        tilesX_ = std::max(1, (gw + tileCells_ - 1) / tileCells_);
        tilesZ_ = std::max(1, (gh + tileCells_ - 1) / tileCells_);
        if (ceilLog2(unsigned(tilesX_ * tilesZ_)) <= 12 || tileCells_ >= 1024) break;
        tileCells_ *= 2;
    }
    const int tileBits = ceilLog2(unsigned(tilesX_ * tilesZ_));
    if (tileBits > 14) {
        error = "geometry too large for the tile budget";
        return false;
    }
    // Polygons get the bits the tiles leave over: 12 tile bits allow 1024 polygons per tile, 14
    // allow 256. finishTile rejects a tile that exceeds this.
    maxPolys_ = 1 << (22 - tileBits);
    // Same rounding as walkableRadius in tileConfig, plus three spare cells, so erosion starting
    // at the outer rim of the voxel area does not reach the tile proper. Radius 0.35 with 0.1
    // cells gives 3 + 3 = 6.
    borderCells_ = int(std::ceil(s.agentRadius / s.cellSize - 0.5f)) + 3;

    std::memset(&params_, 0, sizeof params_);
    // The Detour grid origin must equal the corner tileBounds measures from, otherwise tiles would
    // be stored under the wrong coordinates.
    rcVcopy(params_.orig, bmin_);
    params_.tileWidth = float(tileCells_) * s.cellSize;
    params_.tileHeight = float(tileCells_) * s.cellSize;
    params_.maxTiles = tilesX_ * tilesZ_;
    params_.maxPolys = maxPolys_;

    // Triangles per tile, by their xz bounds against each tile's build area.
    tileTris_.assign(size_t(tilesX_ * tilesZ_), {});
    const float tw = params_.tileWidth;
    const float border = float(borderCells_) * s.cellSize;
    // A triangle is listed in each tile whose bordered area its box meets, so neighbours voxelise
    // the same geometry along their seam. With 6.4 m tiles and a 0.6 m border, a triangle from x =
    // 6.0 to 6.2 past the origin goes to columns 0 and 1.
    for (size_t t = 0; t < tris_.size() / 3; ++t) {
        float tmin[3] = {1e30f, 1e30f, 1e30f}, tmax[3] = {-1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            rcVmin(tmin, &verts_[size_t(tris_[t * 3 + k]) * 3]);
            rcVmax(tmax, &verts_[size_t(tris_[t * 3 + k]) * 3]);
        }
        const int x0 = std::max(0, int(std::floor((tmin[0] - border - bmin_[0]) / tw)));
        const int x1 = std::min(tilesX_ - 1, int(std::floor((tmax[0] + border - bmin_[0]) / tw)));
        const int z0 = std::max(0, int(std::floor((tmin[2] - border - bmin_[2]) / tw)));
        const int z1 = std::min(tilesZ_ - 1, int(std::floor((tmax[2] + border - bmin_[2]) / tw)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTris_[size_t(z * tilesX_ + x)].push_back(int(t));
    }

    // The key covers the clamped settings and the tile width after doubling, so inputs that end in
    // the same values share a key. areas_ is not hashed because it follows from the vertices,
    // indices and maxSlope. buildThreads is left out because it does not affect the result.
    Fnv64 f;
    f.pod(uint32_t(3)); // bump when the build changes
    f.pod(s.cellSize); f.pod(s.cellHeight); f.pod(s.agentRadius); f.pod(s.agentHeight); f.pod(s.agentClimb);
    f.pod(s.maxSlope); f.pod(tileCells_); f.pod(s.minRegionArea); f.pod(s.mergeRegionArea); f.pod(s.maxEdgeLength);
    f.pod(s.maxSimplificationError); f.pod(s.detailSampleDistance); f.pod(s.detailSampleMaxError);
    f.bytes(verts_.data(), verts_.size() * sizeof(float));
    f.bytes(tris_.data(), tris_.size() * sizeof(int));
    key_ = f.h;
    return true;
}

// Bounds of the tile plus its border on each side, over the full height of the level. With 6.4 m
// tiles and a 0.6 m border, column 1 spans 5.8 to 13.4 past the origin, 76 cells of 0.1, matching
// cfg.width.
void TiledBuilder::tileBounds(int tx, int tz, float* bmin, float* bmax) const {
    const float tw = params_.tileWidth;
    const float border = float(borderCells_) * settings_.cellSize;
    bmin[0] = bmin_[0] + float(tx) * tw - border;
    bmin[1] = bmin_[1];
    bmin[2] = bmin_[2] + float(tz) * tw - border;
    bmax[0] = bmin_[0] + float(tx + 1) * tw + border;
    bmax[1] = bmax_[1];
    bmax[2] = bmin_[2] + float(tz + 1) * tw + border;
}

// Tests against the bordered bounds, so a carve lying just across a seam is marked in both tiles
// and their edges still agree. Boxes that merely touch count as overlapping.
bool TiledBuilder::carveTouches(const CarveShape& c, int tx, int tz) const {
    float tmin[3], tmax[3];
    tileBounds(tx, tz, tmin, tmax);
    return c.bmin[0] <= tmax[0] && c.bmax[0] >= tmin[0] && c.bmin[2] <= tmax[2] && c.bmax[2] >= tmin[2] &&
           c.ymin <= tmax[1] && c.ymax >= tmin[1];
}

std::vector<std::pair<int, int>> TiledBuilder::tilesOverlapping(const float* bmin, const float* bmax) const {
    std::vector<std::pair<int, int>> out;
    tilesOverlapping(bmin, bmax, out);
    return out;
}

// Appends without clearing out, so calls for several boxes can collect into one list, possibly
// with repeated tiles. Height is ignored. A box wholly off the grid gives an empty range and adds
// nothing.
void TiledBuilder::tilesOverlapping(const float* bmin, const float* bmax, std::vector<std::pair<int, int>>& out) const {
    const float tw = params_.tileWidth;
    const float border = float(borderCells_) * settings_.cellSize;
    const int x0 = std::max(0, int(std::floor((bmin[0] - border - bmin_[0]) / tw)));
    const int x1 = std::min(tilesX_ - 1, int(std::floor((bmax[0] + border - bmin_[0]) / tw)));
    const int z0 = std::max(0, int(std::floor((bmin[2] - border - bmin_[2]) / tw)));
    const int z1 = std::min(tilesZ_ - 1, int(std::floor((bmax[2] + border - bmin_[2]) / tw)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) out.emplace_back(x, z);
}

CompactTile::CompactTile() = default;
// The tile owns its compact heightfield; buildCompact also frees the old one before refilling.
CompactTile::~CompactTile() { rcFreeCompactHeightfield(chf); }

namespace {
// Converts metres to the whole cells Recast counts in. Clearance rounds up and climb rounds down,
// so the mesh does not promise more than the settings allow. Areas divide by the cell's area: with
// 0.5 m cells, 4 m² becomes 16 cells.
rcConfig tileConfig(const NavMeshSettings& s, int tileCells, int borderCells) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentClimb / s.cellHeight));
    // Rounded to the nearest cell (halves down): a radius of 3.5 cells would cost a 1 m door
    // a whole cell a side, while half a cell of wall overlap is never seen.
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize - 0.5f));
    cfg.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = int(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = tileCells;
    cfg.borderSize = borderCells;
    // The voxel grid covers the tile and a border on both sides, 64 + 2 * 6 = 76 cells by default.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // A sampling step under 0.9 of a cell becomes 0, which tells Recast to add no height samples.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0 : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    return cfg;
}
} // namespace

TileData TiledBuilder::buildTile(int tx, int tz, const std::vector<const CarveShape*>& carves,
                                 std::vector<std::string>& errors) const {
    CompactTile voxels;
    buildCompact(tx, tz, voxels, errors);
    return finishTile(tx, tz, voxels, carves, errors);
}

// Result is independent of carves, so it can be kept and passed to finishTile again. On failure,
// an index off the grid or a tile without triangles, out.chf stays null, which finishTile turns
// into an empty tile.
void TiledBuilder::buildCompact(int tx, int tz, CompactTile& out, std::vector<std::string>& errors) const {
    rcFreeCompactHeightfield(out.chf);
    out.chf = nullptr;
    out.areas.clear();
    if (tx < 0 || tz < 0 || tx >= tilesX_ || tz >= tilesZ_) return;
    const std::vector<int>& list = tileTris_[size_t(tz * tilesX_ + tx)];
    if (list.empty()) return;
    CollectingContext ctx(errors);
    rcConfig cfg = tileConfig(settings_, tileCells_, borderCells_);
    tileBounds(tx, tz, cfg.bmin, cfg.bmax);

    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        errors.push_back("heightfield allocation failed");
        return;
    }
    std::vector<int> subTris;
    std::vector<unsigned char> subAreas;
    subTris.reserve(list.size() * 3);
    subAreas.reserve(list.size());
    // Gathers this tile's triangles with their area marks in the same order. The indices still
    // point into the full vertex array, so that is passed whole.
    for (int t : list) {
        subTris.insert(subTris.end(), {tris_[size_t(t) * 3], tris_[size_t(t) * 3 + 1], tris_[size_t(t) * 3 + 2]});
        subAreas.push_back(areas_[size_t(t)]);
    }
    if (!rcRasterizeTriangles(&ctx, verts_.data(), int(verts_.size() / 3), subTris.data(), subAreas.data(),
                              int(subAreas.size()), *hf, cfg.walkableClimb)) {
        errors.push_back("rasterization failed");
        return;
    }
    // Order matters: the first filter can make low spans such as kerbs walkable, and the next two
    // only take walkability away, so spans it opened are still checked for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        errors.push_back("compact heightfield failed");
        return;
    }
    // The compact form holds its own data, so the solid voxels can go before the remaining work,
    // which lowers peak memory.
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        errors.push_back("erosion failed");
        return;
    }
    // Saves the eroded, uncarved marks, one byte per span, because finishTile overwrites
    // chf->areas. Ownership moves to out last, so a failed step leaves no half-built field behind.
    if (chf->spanCount > 0) out.areas.assign(chf->areas, chf->areas + chf->spanCount);
    out.chf = chf.release();
}

// Uses voxels as scratch space: area marks and regions are rewritten in place. Two threads must
// therefore not finish the same CompactTile at once, though different tiles can run in parallel.
TileData TiledBuilder::finishTile(int tx, int tz, CompactTile& voxels, const std::vector<const CarveShape*>& carves,
                                  std::vector<std::string>& errors) const {
    TileData result;
    if (!voxels.chf) return result;
    rcCompactHeightfield* chf = voxels.chf;
    // The copy below writes areas.size() bytes into chf->areas, so the saved marks must match the
    // span count exactly.
    if (voxels.areas.size() != size_t(chf->spanCount)) return result;
    if (chf->spanCount == 0) return result; // an empty tile has no areas to copy (null pointers)
    // Start from the uncarved marks, so every rebuild of a tile with the same carves is the same.
    std::memcpy(chf->areas, voxels.areas.data(), voxels.areas.size());
    // The distance field is working data of this build (it may live in a rebuild's arena).
    struct DropDistances {
        rcCompactHeightfield* chf;
        // Runs on each return below, errors included. Clearing the pointer keeps a later free of
        // the heightfield from releasing the distances twice.
        ~DropDistances() {
            rcFree(chf->dist);
            chf->dist = nullptr;
        }
    } dropDistances{chf};
    CollectingContext ctx(errors);
    const NavMeshSettings& s = settings_;
    const rcConfig cfg = tileConfig(settings_, tileCells_, borderCells_);

    // Carves are marked after the erosion, already grown by the agent radius.
    for (const CarveShape* c : carves) {
        // An outline holds three floats per point, so fewer than 9 is no polygon. Marking affects
        // just the spans between ymin and ymax, leaving floors above and below walkable.
        if (!c || c->outline.size() < 9 || !carveTouches(*c, tx, tz)) continue;
        rcMarkConvexPolyArea(&ctx, c->outline.data(), int(c->outline.size() / 3), c->ymin, c->ymax, RC_NULL_AREA, *chf);
    }
    // Regions grow from the distance field, so it must be built after the carves are marked. The
    // border size keeps border cells out of the tile's own regions.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        errors.push_back("region build failed");
        return result;
    }
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        errors.push_back("contour build failed");
        return result;
    }
    // No contours is a normal outcome, for example when carves cover the whole floor, so no error
    // is reported.
    if (cset->nconts == 0) return result;
    std::unique_ptr<rcPolyMesh, PolyMeshDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        errors.push_back("polygon mesh build failed");
        return result;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        errors.push_back("detail mesh build failed");
        return result;
    }
    if (pmesh->npolys == 0 || pmesh->nverts == 0) return result;
    if (pmesh->npolys > maxPolys_) {
        errors.push_back(concat("tile ", tx, ",", tz, " has ", pmesh->npolys, " polygons, more than ", maxPolys_));
        return result;
    }
    // Detour indexes tile vertices with 16 bits and reserves 0xffff.
    if (pmesh->nverts >= 0xffff) {
        errors.push_back("tile has too many vertices");
        return result;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The flag must be set before the area is rewritten to 0, since both tests read the same
        // value. A polygon left with flags 0 fails Detour's default query filter.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams p;
    // Zeroing leaves the off-mesh connection fields empty, so no such links are created.
    std::memset(&p, 0, sizeof p);
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tx;
    // Detour calls the second grid axis y; here it is the z index.
    p.tileY = tz;
    p.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they match the tile's place in the
    // grid.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        errors.push_back(concat("tile ", tx, ",", tz, ": Detour tile data not created"));
        return result;
    }
    // Detour allocated this buffer, and it leaves with the result; nothing here frees it.
    result.data = data;
    result.size = size;
    result.polygons = pmesh->npolys;
    return result;
}

} // namespace engine::navdetail
