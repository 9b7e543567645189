/*
 * Writes the navigation mesh as an OBJ file and draws one height range of the level as a top-down
 * PNG. Both writers get their data from the world's NavigationWorld service and walk the mesh
 * through the same triangle iterator. The picture gathers the source and mesh triangles that
 * overlap the range, fits a pixel scale around them and the markers, and paints onto a canvas in
 * memory. Later paint covers earlier paint, so the order of the drawing passes is part of the
 * result. Failures are logged and returned as false.
 */
#include "engine/navigation/debug_views.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>

#include <DetourNavMesh.h>
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"

namespace engine {

namespace {

/// Calls f(a, b, c) with the three corners of every detail triangle of every polygon.
template <class F> void forEachNavTriangle(const dtNavMesh& mesh, F&& f) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Tile slots can be empty, in which case they have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are point-to-point links without a detail mesh, so they must be
            // skipped before detailMeshes is indexed with p.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[p];
            for (int t = 0; t < pd.triCount; ++t) {
                // Each detail triangle takes four bytes: three corner indices and a byte of edge
                // flags, which is not used here.
                const unsigned char* tri = &tile->detailTris[(pd.triBase + unsigned(t)) * 4];
                Vec3 v[3];
                for (int k = 0; k < 3; ++k) {
                    // An index below vertCount names one of the polygon's own vertices; higher
                    // ones count on into the tile's extra detail vertices. For a quad with
                    // vertBase 10, index 5 is detail vertex 10 + 5 - 4 = 11, whose floats start at
                    // 33.
                    const float* src = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                               : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
                    v[k] = Vec3(src[0], src[1], src[2]);
                }
                f(v[0], v[1], v[2]);
            }
        }
    }
}

// Logs under the caller's name, so callers can return false on null without a message of their
// own.
const NavigationWorld* navOf(const World& world, const char* what) {
    const NavigationWorld* nav = world.service<NavigationWorld>();
    if (!nav) logError(what, ": no navigation service");
    return nav;
}

// ---------------------------------------------------------------- picture
struct Rgb {
    uint8_t r, g, b;
};

// An RGB image of three bytes a pixel, stored row by row from the top with no padding. The shapes
// all write through blend, which drops pixels outside the image, so they may be given coordinates
// beyond the edges.
class Canvas {
public:
    Canvas(int w, int h, Rgb bg) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 3) {
        for (size_t i = 0; i < px_.size(); i += 3) px_[i] = bg.r, px_[i + 1] = bg.g, px_[i + 2] = bg.b;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    const uint8_t* data() const { return px_.data(); }

    void blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 3];
        // Expects a in 0..1, which keeps the result between the old and new values and so within a
        // byte. Blending 200 over 100 at 0.45 gives 145. The differences are computed as int, so
        // darkening works too.
        p[0] = uint8_t(std::lround(p[0] + (c.r - p[0]) * a));
        p[1] = uint8_t(std::lround(p[1] + (c.g - p[1]) * a));
        p[2] = uint8_t(std::lround(p[2] + (c.b - p[2]) * a));
    }
    /// Fills pixels whose centres lie inside the triangle (either winding).
    void triangle(Vec2 a, Vec2 b, Vec2 c, Rgb col, float alpha) {
        // Twice the signed area. Its sign tells the winding, and a sliver near zero is skipped
        // because it has no inside to fill.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        // The bounding box is cut to the canvas, so a triangle reaching far outside costs no extra
        // loops.
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        // Multiplying the edge tests by this makes the inside positive for both windings.
        const float sign = area > 0 ? 1.0f : -1.0f;
        auto edge = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                if (edge(a, b, p) * sign >= 0 && edge(b, c, p) * sign >= 0 && edge(c, a, p) * sign >= 0) blend(x, y, col, alpha);
            }
    }
    void line(Vec2 a, Vec2 b, Rgb col, float alpha) {
        const float len = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        // One step per pixel along the longer axis leaves no gaps: (0, 0) to (10, 4) takes 10
        // steps of (1, 0.4). The minimum of 1 avoids dividing by zero when both ends coincide.
        const int steps = std::max(1, int(std::ceil(len)));
        // A line needing more samples than this is left out entirely.
        if (steps > 100000) return;
        for (int i = 0; i <= steps; ++i) {
            const Vec2 p = a + (b - a) * (float(i) / float(steps));
            blend(int(std::floor(p.x)), int(std::floor(p.y)), col, alpha);
        }
    }
    void disc(Vec2 c, float r, Rgb col) {
        // int() truncates toward zero, so the box is widened by a pixel on each side; the distance
        // test below decides what is filled.
        for (int y = int(c.y - r) - 1; y <= int(c.y + r) + 1; ++y)
            for (int x = int(c.x - r) - 1; x <= int(c.x + r) + 1; ++x) {
                const float dx = float(x) + 0.5f - c.x, dy = float(y) + 0.5f - c.y;
                if (dx * dx + dy * dy <= r * r) blend(x, y, col, 1);
            }
    }
    void text(int x, int y, const std::string& s, int scale, Rgb col);

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// 5x7 glyphs, one byte per row, bit 4 the leftmost column.
struct Glyph {
    char ch;
    std::array<uint8_t, 7> rows;
};
// Letters are stored in upper case only, because glyph() folds its input. Keep the '?' entry: it
// stands in for characters that have no glyph.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

const Glyph& glyph(char ch) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    const char up = char(std::toupper(static_cast<unsigned char>(ch)));
    for (const Glyph& g : kFont)
        if (g.ch == up) return g;
    for (const Glyph& g : kFont)
        if (g.ch == '?') return g;
    return kFont[0];
}

// x and y are the top left corner of the first glyph. Each character advances by six columns, five
// for the glyph and one for the gap, so at scale 2 three letters start at x, x + 12 and x + 24.
// Line breaks get no special handling.
void Canvas::text(int x, int y, const std::string& s, int scale, Rgb col) {
    for (size_t i = 0; i < s.size(); ++i) {
        const Glyph& g = glyph(s[i]);
        const int gx = x + int(i) * 6 * scale;
        for (int row = 0; row < 7; ++row)
            for (int c = 0; c < 5; ++c)
                if (g.rows[size_t(row)] & (0x10 >> c))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) blend(gx + c * scale + dx, y + row * scale + dy, col, 1);
    }
}

// Both ends are inclusive, so a flat floor lying exactly at minY or maxY belongs to the range.
bool overlaps(float lo, float hi, float minY, float maxY) { return hi >= minY && lo <= maxY; }

} // namespace

bool writeNavMeshObj(const World& world, const std::string& path) {
    const NavigationWorld* nav = navOf(world, "writeNavMeshObj");
    if (!nav) return false;
    const dtNavMesh* mesh = nav->navMesh();
    if (!mesh) {
        logError("writeNavMeshObj: the scene has no navigation mesh");
        return false;
    }
    std::ofstream out(path);
    if (!out) {
        logError("writeNavMeshObj: cannot write ", path);
        return false;
    }
    out << "# navigation mesh: " << nav->buildInfo().polygons << " polygons, " << nav->buildInfo().tiles << " tiles\n";
    out << "o navmesh\n";
    // Counts the vertices written so far. OBJ indices start at 1 and triangles share no vertices
    // here, so the first face uses 1 to 3 and the second 4 to 6.
    size_t n = 0;
    forEachNavTriangle(*mesh, [&](Vec3 a, Vec3 b, Vec3 c) {
        for (const Vec3& v : {a, b, c}) out << "v " << v.x << ' ' << v.y << ' ' << v.z << '\n';
        // Counter-clockwise seen from above (+y), so viewers light the top.
        const Vec3 nrm = glm::cross(b - a, c - a);
        // A downward normal is turned up by swapping the last two corners; the vertices themselves
        // stay in the order written.
        if (nrm.y >= 0) out << "f " << n + 1 << ' ' << n + 2 << ' ' << n + 3 << '\n';
        else out << "f " << n + 1 << ' ' << n + 3 << ' ' << n + 2 << '\n';
        n += 3;
    });
    // Output is buffered, so a full disk may show only now. Flushing before the test lets that
    // failure be reported.
    out.flush();
    if (!out) {
        logError("writeNavMeshObj: write to ", path, " failed");
        return false;
    }
    return true;
}

bool writePlanPicture(const World& world, const std::string& pngPath, float minY, float maxY,
                      const std::vector<std::pair<std::string, Vec3>>& markers) {
    const NavigationWorld* nav = navOf(world, "writePlanPicture");
    if (!nav) return false;
    // Written as a negated test so that a NaN bound is refused as well.
    if (!(minY <= maxY)) {
        logError("writePlanPicture: minY ", minY, " above maxY ", maxY);
        return false;
    }
    std::vector<float> xyz;
    std::vector<int> tris;
    // Without a geometry source the lists stay empty, and the picture shows just the mesh and the
    // markers.
    if (nav->geometrySource()) nav->geometrySource()(world, xyz, tris);
    const int nv = int(xyz.size() / 3);

    struct Tri {
        Vec3 v[3];
    };
    std::vector<Tri> geo, walk;
    // The bound ignores an incomplete triple at the end of the index list.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        Tri tri;
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            const int idx = tris[t + size_t(k)];
            // One bad index or non-finite coordinate drops the whole triangle; otherwise it could
            // read outside xyz or spoil the picture's bounds. The && below keeps an unset corner
            // from being tested.
            ok = idx >= 0 && idx < nv;
            if (ok) tri.v[k] = Vec3(xyz[size_t(idx) * 3], xyz[size_t(idx) * 3 + 1], xyz[size_t(idx) * 3 + 2]);
            ok = ok && std::isfinite(tri.v[k].x) && std::isfinite(tri.v[k].y) && std::isfinite(tri.v[k].z);
        }
        if (!ok) continue;
        const float lo = std::min({tri.v[0].y, tri.v[1].y, tri.v[2].y});
        const float hi = std::max({tri.v[0].y, tri.v[1].y, tri.v[2].y});
        // Triangles are kept whole, not cut at the range, so a wall through two storeys appears in
        // the plans of both.
        if (overlaps(lo, hi, minY, maxY)) geo.push_back(tri);
    }
    if (const dtNavMesh* mesh = nav->navMesh())
        forEachNavTriangle(*mesh, [&](Vec3 a, Vec3 b, Vec3 c) {
            if (overlaps(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), minY, maxY)) walk.push_back({{a, b, c}});
        });

    // The bounds start inside out so that the first point sets them; x0 still above x1 afterwards
    // means there was no point at all.
    float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    auto grow = [&](Vec3 p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    };
    for (auto& t : geo) for (auto& v : t.v) grow(v);
    for (auto& t : walk) for (auto& v : t.v) grow(v);
    // Markers are not filtered by height: one above or below the range still widens the picture
    // and is drawn.
    for (auto& m : markers)
        if (std::isfinite(m.second.x) && std::isfinite(m.second.z)) grow(m.second);
    if (x0 > x1) x0 = -5, x1 = 5, z0 = -5, z1 = 5; // nothing to draw: an empty 10 m square
    const float margin = 1.0f;
    x0 -= margin, x1 += margin, z0 -= margin, z1 += margin;
    float ppm = 20.0f;
    const float span = std::max(x1 - x0, z1 - z0);
    // The usual scale holds up to a span of 204.8 m, margins included. At 400 m it falls to 4096 /
    // 400 = 10.24 pixels a metre.
    if (span * ppm > 4096.0f) ppm = 4096.0f / span;
    // The upper limit also absorbs rounding up past 4096, and the lower one keeps a narrow strip
    // visible.
    const int w = std::clamp(int(std::ceil((x1 - x0) * ppm)), 16, 4096);
    const int h = std::clamp(int(std::ceil((z1 - z0) * ppm)), 16, 4096);
    // Image rows run downward, so z is flipped: with z1 = 11 and 20 pixels a metre, z = 1 lands on
    // row 200.
    auto toPx = [&](Vec3 p) { return Vec2((p.x - x0) * ppm, (z1 - p.z) * ppm); };

    Canvas img(w, h, {28, 28, 34});
    // For a unit normal, |y| is the cosine of the slope: 1 for level ground, 0 for a wall. A face
    // is therefore a floor when its value is at least this one.
    const float walkableCos = std::cos(glm::radians(nav->settings().maxSlope));
    const float yRange = std::max(1e-3f, maxY - minY);
    // Floors first, lower under higher, then the steep faces as lines on top.
    std::vector<const Tri*> floors, steep;
    for (auto& t : geo) {
        const Vec3 n = glm::cross(t.v[1] - t.v[0], t.v[2] - t.v[0]);
        // Triangles without area have no usable normal and join the steep ones, where their edges
        // are still drawn as lines.
        const float len = glm::length(n);
        (len > 1e-9f && std::fabs(n.y) / len >= walkableCos ? floors : steep).push_back(&t);
    }
    // Comparing sums of the corner heights orders the faces as their averages would. The stable
    // sort keeps source order between equal heights, so the same input paints the same way.
    std::stable_sort(floors.begin(), floors.end(), [](const Tri* a, const Tri* b) {
        return a->v[0].y + a->v[1].y + a->v[2].y < b->v[0].y + b->v[1].y + b->v[2].y;
    });
    for (const Tri* t : floors) {
        const float y = (t->v[0].y + t->v[1].y + t->v[2].y) / 3.0f;
        // Grey runs from 70 to 160: in a range of 0 to 4 m, a floor at 2 m gets 115. The clamp is
        // needed because a triangle that only partly overlaps can average outside the range.
        const auto g = uint8_t(70 + 90 * std::clamp((y - minY) / yRange, 0.0f, 1.0f));
        img.triangle(toPx(t->v[0]), toPx(t->v[1]), toPx(t->v[2]), {g, g, g}, 1);
    }
    // Partly transparent, so the floor's shade still shows through the blue.
    for (auto& t : walk) img.triangle(toPx(t.v[0]), toPx(t.v[1]), toPx(t.v[2]), {40, 120, 255}, 0.45f);
    for (const Tri* t : steep)
        for (int k = 0; k < 3; ++k) img.line(toPx(t->v[k]), toPx(t->v[(k + 1) % 3]), {225, 225, 215}, 1);
    // Large pictures get dots and labels of twice the size.
    const int scale = w >= 1200 || h >= 1200 ? 2 : 1;
    for (auto& [label, p] : markers) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
        const Vec2 c = toPx(p);
        img.disc(c, 3.5f * float(scale), {235, 40, 40});
        const int tx = int(c.x) + 5 * scale, ty = int(c.y) - 3 * scale;
        // The black copy goes first, one pixel right and down, so that the label painted over it
        // stands out on light floors.
        img.text(tx + 1, ty + 1, label, scale, {0, 0, 0});
        img.text(tx, ty, label, scale, {255, 240, 120});
    }
    // The last argument is the number of bytes per row, which matches the canvas because its rows
    // have no padding.
    if (!stbi_write_png(pngPath.c_str(), img.width(), img.height(), 3, img.data(), img.width() * 3)) {
        logError("writePlanPicture: cannot write ", pngPath);
        return false;
    }
    return true;
}

} // namespace engine
