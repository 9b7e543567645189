/*
 * Decides which lights reach a box and ranks them. rankLights() scores each light, drops the weak
 * ones, and asks lightReaches() about the rest; that answers from the surface's cache or tries
 * lines through LightBlockers. The blockers sit in a grid that the first query after a change
 * rebuilds, and each line walks only the cells it crosses. Queries write the grid and its marks
 * without a lock although they are const, so query one LightBlockers from one thread at a time.
 */
#include "engine/render/light_occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/render_service.h"

namespace engine {

namespace {

constexpr float kSkin = 0.002f; // boxes that only touch a line do not block it

bool contains(const Aabb& b, Vec3 p) {
    return p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y && p.z > b.min.z && p.z < b.max.z;
}

/// The part [t0, t1] of a + (b - a) t inside the box (grown by `grow`); false when none.
bool clip(Vec3 a, Vec3 b, const Aabb& box, float grow, float& t0, float& t1) {
    // On each axis the line enters and leaves the box's slab at two values of t, and the overlap
    // of the three ranges is the part inside. The caller sets t0 and t1 first, and they only
    // shrink: x going from 0 to 10 through a box at 4..6 leaves 0.4..0.6.
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        const float lo = box.min[i] - grow, hi = box.max[i] + grow;
        // Parallel to this slab: dividing by d would blow up, so the line is either between the
        // faces all the way or never.
        if (std::fabs(d[i]) < 1e-9f) {
            if (a[i] <= lo || a[i] >= hi) return false;
            continue;
        }
        float u0 = (lo - a[i]) / d[i], u1 = (hi - a[i]) / d[i];
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 >= t1) return false;
    }
    return true;
}

/// Does the segment a..b pass through the box's inside?
bool segmentHits(Vec3 a, Vec3 b, const Aabb& box) {
    float t0 = 0, t1 = 1;
    return clip(a, b, box, -kSkin, t0, t1);
}

float maxChannel(Vec3 c) { return std::max({c.r, c.g, c.b, 0.0f}); }

} // namespace

// ---------------------------------------------------------------- blockers
void LightBlockers::clear() {
    boxes_.clear();
    // A new version makes every LightReachCache drop its answers, and the grid waits for the next
    // query.
    ++version_;
    indexed_ = false;
}

bool LightBlockers::bigEnough(const Aabb& b) {
    if (b.empty()) return false;
    const Vec3 s = b.max - b.min;
    // The largest face counts, not the volume: a 4 x 0.2 x 3 slab has 12 and stays, a 0.2 x 3 x
    // 0.2 post has 0.6 and goes.
    return std::max({s.x * s.y, s.y * s.z, s.x * s.z}) >= kMinFace;
}

void LightBlockers::add(const Aabb& box, const void* owner) {
    // An ignored box leaves the version alone, so cached answers stay valid.
    if (!bigEnough(box)) return;
    boxes_.push_back({box, owner});
    ++version_;
    indexed_ = false;
}

void LightBlockers::indexBoxes() const {
    indexed_ = true;
    // Marks and line counter restart together: 0 means untested, and the first line is number 1.
    seen_.assign(boxes_.size(), 0);
    line_ = 0;
    all_ = Aabb{};
    for (const Box& b : boxes_) all_.add(b.bounds);
    size_t cells = 1;
    // A scene spread over kilometres keeps a bounded grid: its cells just grow.
    for (float cell = kCell;; cell *= 2) {
        cells = 1;
        for (int i = 0; i < 3; ++i) {
            const float span = all_.empty() ? 0 : all_.max[i] - all_.min[i];
            // At least one cell per axis, and a minimum cell size below, so a flat scene never
            // divides by zero. A span of 5 gives 3 cells of 1.67.
            dims_[i] = std::clamp(int(std::ceil(span / cell)), 1, 1 << 16);
            cellSize_[i] = std::max(span / float(dims_[i]), 1e-3f);
            cells *= size_t(dims_[i]);
        }
        // 1000 x 1000 x 10 metres needs 1,250,000 cells at size 2, too many; at size 4 it needs
        // 187,500 and the loop ends.
        if (cells <= (size_t(1) << 18)) break;
    }
    std::vector<uint32_t> counts(cells + 1, 0);
    cellStart_.assign(cells + 1, 0);
    cellItems_.clear();
    // The first pass counts the entries per cell, the second writes them, so all lists share one
    // array. A box goes into every cell it overlaps.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t k = 0; k < boxes_.size(); ++k) {
            int lo[3], hi[3];
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::clamp(int(std::floor((boxes_[k].bounds.min[i] - all_.min[i]) / cellSize_[i])), 0, dims_[i] - 1);
                hi[i] = std::clamp(int(std::floor((boxes_[k].bounds.max[i] - all_.min[i]) / cellSize_[i])), 0, dims_[i] - 1);
            }
            for (int z = lo[2]; z <= hi[2]; ++z)
                for (int y = lo[1]; y <= hi[1]; ++y)
                    for (int x = lo[0]; x <= hi[0]; ++x) {
                        const size_t c = cellIndex(x, y, z);
                        if (pass == 0) ++counts[c + 1];
                        else cellItems_[cellStart_[c] + counts[c]++] = k;
                    }
        }
        if (pass == 0) {
            // Running sums turn counts into start offsets: cells holding 2, 0 and 3 boxes start at
            // 0, 2 and 2, and the end is 5.
            for (size_t c = 1; c <= cells; ++c) counts[c] += counts[c - 1];
            cellStart_ = counts;
            cellItems_.resize(counts[cells]);
            // From here counts holds how many entries each cell has received so far.
            std::fill(counts.begin(), counts.end(), 0);
        }
    }
}

bool LightBlockers::clear(Vec3 from, Vec3 to, const void* self, bool toIsLight) const {
    float t0 = 0, t1 = 1;
    if (!clip(from, to, all_, 0, t0, t1)) return true; // the line misses every box
    // Each line has its own number, so a box listed in several cells is tested once per line.
    if (++line_ == 0) { // wrapped: forget every mark
        std::fill(seen_.begin(), seen_.end(), 0);
        line_ = 1;
    }
    // Walk the cells the line crosses, in order (Amanatides and Woo).
    const Vec3 d = to - from;
    const Vec3 start = from + d * t0;
    int cell[3], step[3];
    float next[3], delta[3];
    for (int i = 0; i < 3; ++i) {
        cell[i] = std::clamp(int(std::floor((start[i] - all_.min[i]) / cellSize_[i])), 0, dims_[i] - 1);
        if (std::fabs(d[i]) < 1e-9f) {
            step[i] = 0;
            next[i] = delta[i] = 1e30f;
            continue;
        }
        step[i] = d[i] > 0 ? 1 : -1;
        const float edge = all_.min[i] + float(cell[i] + (d[i] > 0 ? 1 : 0)) * cellSize_[i];
        // next is the t of the coming cell wall and delta the t per cell. Both are measured from
        // `from`, not start, to compare with t1: from 1 with d = 8 and walls every 2, next is
        // 0.125 and delta 0.25.
        next[i] = (edge - from[i]) / d[i];
        delta[i] = cellSize_[i] / std::fabs(d[i]);
    }
    while (true) {
        const size_t c = cellIndex(cell[0], cell[1], cell[2]);
        for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
            const uint32_t k = cellItems_[i];
            if (seen_[k] == line_) continue;
            seen_[k] = line_;
            const Box& b = boxes_[k];
            if (b.owner == self || (toIsLight && contains(b.bounds, to))) continue;
            // Tests the whole segment rather than the piece in this cell, which is why one test
            // per box is enough.
            if (segmentHits(from, to, b.bounds)) return false;
        }
        const int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        // The coming wall lies past the line's end or its exit from the bounds, so no cell is
        // left.
        if (next[axis] > t1) return true;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= dims_[axis]) return true;
        next[axis] += delta[axis];
    }
}

// `end` maps a point in the target to the line's other end. Up to 15 lines are tried, and the
// first clear one settles it.
template <class End>
bool LightBlockers::anyLineClear(const Aabb& target, const void* self, bool toIsLight, End end) const {
    if (target.empty()) return false;
    if (boxes_.empty()) return true;
    if (!indexed_) indexBoxes();
    // Points just inside the target: centre first (most often seen), then face centres, corners.
    const Vec3 c = target.center();
    // Pulled in by 2 percent so that a wall or slab flush with the target does not hold the
    // points.
    const Vec3 e = target.extents() * 0.98f;
    std::array<Vec3, 15> points;
    size_t n = 0;
    points[n++] = c;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 p = c;
            p[axis] += s * e[axis];
            points[n++] = p;
        }
    for (int i = 0; i < 8; ++i) points[n++] = c + Vec3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
    for (const Vec3& p : points)
        if (clear(p, end(p), self, toIsLight)) return true;
    return false;
}

bool LightBlockers::reaches(Vec3 light, const Aabb& target, const void* self) const {
    return anyLineClear(target, self, true, [&](Vec3) { return light; });
}

bool LightBlockers::reachesAlong(Vec3 direction, const Aabb& target, const void* self) const {
    const float len = glm::length(direction);
    if (!(len > 1e-6f)) return true;
    // all_ is needed just below, before anyLineClear() would have built it.
    if (!indexed_) indexBoxes();
    // Far enough back to be outside every box.
    const Vec3 back = -direction / len * (glm::length(all_.max - all_.min) + glm::length(target.max - target.min) + 1.0f);
    return anyLineClear(target, self, false, [&](Vec3 p) { return p + back; });
}

// ---------------------------------------------------------------- ranking
bool lightTouches(const PointLightView& l, const Aabb& box) {
    if (box.empty() || !(l.range > 0)) return false;
    if (box.distanceTo(l.position) >= l.range) return false;
    // No cosine is below -1, so such a value marks a light without a cone.
    if (l.spotCos < -1.5f) return true;
    // The cone against the box's bounding sphere (errs towards touching).
    const Vec3 v = box.center() - l.position;
    const float radius = glm::length(box.extents());
    const float t = glm::dot(v, l.direction);
    const float p = glm::length(v - l.direction * t);
    const float cosA = std::clamp(l.spotCos, -1.0f, 1.0f), sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    // The left side is the signed distance from the sphere's centre to the cone's surface, given a
    // unit direction. At 30 degrees, 4 along and 3 aside: 3 * 0.866 - 4 * 0.5 = 0.6, so a radius
    // of 0.6 or more touches.
    return p * cosA - t * sinA <= radius;
}

float lightScore(const PointLightView& l, const Aabb& box) {
    if (!lightTouches(l, box)) return 0;
    const float d = box.distanceTo(l.position);
    // Half way out in a range of 10, x is 1 - 25 / 100 = 0.75 and the falloff 0.56.
    const float x = std::clamp(1 - d * d / (l.range * l.range), 0.0f, 1.0f);
    return maxChannel(l.color) * x * x;
}

bool lightReaches(const LightBlockers* blockers, const PointLightView& l, uint32_t stamp, const Aabb& box,
                  const void* self, LightReachCache* cache, bool directional) {
    if (!blockers || blockers->size() == 0) return true;
    if (cache) {
        // Neither `self` nor `directional` is part of the key, so keep one cache per surface and
        // never share a stamp between the two kinds of light.
        if (cache->blockersVersion != blockers->version() || cache->bounds.min != box.min || cache->bounds.max != box.max) {
            cache->blockersVersion = blockers->version();
            cache->bounds = box;
            cache->known.clear();
        }
        if (stamp)
            for (const auto& [s, r] : cache->known)
                if (s == stamp) return r;
    }
    const bool reach = directional ? blockers->reachesAlong(l.direction, box, self) : blockers->reaches(l.position, box, self);
    if (cache && stamp) {
        if (cache->known.size() >= 64) cache->known.clear(); // mostly lights that moved on long ago
        cache->known.push_back({stamp, reach});
    }
    return reach;
}

size_t rankLights(std::span<const PointLightView> lights, std::span<const uint32_t> stamps, const Aabb& box,
                  const LightBlockers* blockers, const void* self, LightReachCache* cache, std::span<uint16_t> out) {
    struct Found {
        float score, centre;
        uint16_t index;
    };
    std::array<Found, 256> found;
    size_t n = 0;
    const Vec3 centre = box.center();
    for (size_t i = 0; i < lights.size() && i < 65535 && n < found.size(); ++i) {
        const PointLightView& l = lights[i];
        const float score = lightScore(l, box);
        // The cheap score comes first, so weak lights never cost a walk through the grid.
        if (score < kMinLightScore) continue;
        if (!lightReaches(blockers, l, i < stamps.size() ? stamps[i] : 0, box, self, cache)) continue;
        found[n++] = {score, glm::length(l.position - centre), uint16_t(i)};
    }
    const size_t keep = std::min(n, out.size());
    // Only the first `keep` entries get sorted. The index as last tie-break makes the order the
    // same on each call.
    std::partial_sort(found.begin(), found.begin() + long(keep), found.begin() + long(n), [](const Found& a, const Found& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.centre != b.centre) return a.centre < b.centre;
        return a.index < b.index;
    });
    for (size_t i = 0; i < keep; ++i) out[i] = found[i].index;
    return keep;
}

} // namespace engine
