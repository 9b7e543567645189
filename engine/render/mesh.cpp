/*
 * Gives meshes their ids, bounds and normals, lays texture coordinates on them in metres, merges
 * many into one and loads them by name. findMesh tries the built-in primitives, then reads an OBJ
 * file through parseObj, which shares equal corners and computes the bounds last. combineMeshes
 * and withMetreUvs build new meshes without touching their input, and both get metre coordinates
 * from metreUv. findMesh and withMetreUvs keep results in static maps without a lock, so calls to
 * either must not overlap between threads.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {
// The counter is atomic, so meshes may be constructed on several threads at once. The first id is
// 1.
uint64_t nextMeshId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
} // namespace

Aabb Aabb::transformed(const Mat4& m) const {
    Aabb out;
    // An empty box has to stay empty: its 1e30 corners, once transformed, would come out as an
    // enormous box.
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick min or max per axis: i = 5 (binary 101) takes max.x, min.y,
        // max.z.
        const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.add(Vec3(m * Vec4(corner, 1)));
    }
    return out;
}

float Aabb::distanceTo(Vec3 p) const {
    if (empty()) return 1e30f;
    // At most one of the two differences is positive on an axis, and neither is between the box's
    // sides. For a box from 0 to 1 and p = (4, 5, 0.5), d is (3, 4, 0) and the distance 5.
    const Vec3 d = glm::max(glm::max(min - p, p - max), Vec3(0));
    return glm::length(d);
}

Mesh::Mesh() : id_(nextMeshId()) {}
// A copy takes its own id because its arrays can change apart from the source's. A new field must
// be added by hand here and in operator=. With these two declared there is no implicit move, so
// std::move on a Mesh still copies.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), uvs(o.uvs), uvs2(o.uvs2), lightMasks(o.lightMasks),
      indices(o.indices),
      bounds(o.bounds), flatFaces(o.flatFaces), id_(nextMeshId()) {}
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    uvs2 = o.uvs2;
    lightMasks = o.lightMasks;
    indices = o.indices;
    bounds = o.bounds;
    flatFaces = o.flatFaces;
    // The contents are replaced, so data cached under the old id must no longer match. Editing the
    // public arrays directly leaves the id as it is.
    id_ = nextMeshId();
    return *this;
}

void Mesh::recalculateBounds() {
    bounds = Aabb{};
    for (const Vec3& p : positions) bounds.add(p);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, which
        // gives larger triangles more weight.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose normals cancel out, points up instead of being
        // divided by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
}

bool Mesh::validate(std::string& error) const {
    // Normals are required, while uvs, uvs2 and light masks may be empty. combineMeshes indexes
    // the arrays without further checks once this has passed.
    if (normals.size() != positions.size()) { error = "normals and positions differ in count"; return false; }
    if (!uvs.empty() && uvs.size() != positions.size()) { error = "uvs and positions differ in count"; return false; }
    if (!uvs2.empty() && uvs2.size() != positions.size()) { error = "uvs2 and positions differ in count"; return false; }
    if (!lightMasks.empty() && lightMasks.size() != positions.size()) {
        error = "light masks and positions differ in count";
        return false;
    }
    if (indices.size() % 3 != 0) { error = "index count is not a multiple of 3"; return false; }
    for (uint32_t i : indices)
        if (i >= positions.size()) { error = "index " + std::to_string(i) + " out of range"; return false; }
    return true;
}

Vec2 metreUv(Vec3 p, Vec3 n) {
    // Within about 2.6 degrees of vertical, the cross product with up below gets too short to
    // normalise reliably, so floors and ceilings use x and z directly.
    if (std::fabs(n.y) > 0.999f) return {p.x, p.z};
    // Seen from in front (looking along -n), right is n x up; up the face is right x n.
    const Vec3 right = glm::normalize(glm::cross(n, Vec3(0, 1, 0)));
    // For n = (0, 0, -1), right is (1, 0, 0) and up the face is (0, 1, 0), so the point (2, 3, 0)
    // gets (2, 3).
    return {glm::dot(p, right), glm::dot(p, glm::cross(right, n))};
}

std::shared_ptr<const Mesh> withMetreUvs(const std::shared_ptr<const Mesh>& mesh, Vec3 scale) {
    if (!mesh || !mesh->flatFaces) return mesh;
    struct Key {
        uint64_t mesh;
        int64_t x, y, z;
        auto operator<=>(const Key&) const = default;
    };
    // Weak pointers let a mesh go once its last user drops it. The key holds the source's id, not
    // its address, since an address can be reused by a later mesh.
    static std::map<Key, std::weak_ptr<const Mesh>> made;
    // Rounding makes nearly equal scales share a mesh: 1.2341 and 1.2344 both give 1234. The mesh
    // then has the coordinates of whichever scale was asked for first.
    auto mm = [](float v) { return int64_t(std::llround(double(v) * 1000.0)); };
    const Key key{mesh->id(), mm(scale.x), mm(scale.y), mm(scale.z)};
    if (auto it = made.find(key); it != made.end())
        if (auto m = it->second.lock()) return m;
    // Only dead entries go, so the map can stay above 256 while more meshes than that are in use.
    if (made.size() > 256) std::erase_if(made, [](auto& e) { return e.second.expired(); });
    auto out = std::make_shared<Mesh>(*mesh);
    out->name = mesh->name + " (metres)";
    if (out->uvs2.empty()) out->uvs2 = out->uvs; // the lightmap keeps the 0..1 layout
    out->uvs.resize(out->positions.size());
    // Normals scale by the inverse, or they would tilt off their faces under uneven scale. A zero
    // scale gives 0 here rather than a division by zero.
    const Vec3 inv{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0};
    for (size_t i = 0; i < out->positions.size(); ++i) {
        Vec3 n = i < out->normals.size() ? out->normals[i] * inv : Vec3(0, 1, 0);
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
        // On a box scaled by (2, 3, 1), the -z face's corner (0.5, 0.5, -0.5) gets (1, 1.5), so
        // that face spans 2 by 3 metres of texture.
        out->uvs[i] = metreUv(out->positions[i] * scale, n);
    }
    made[key] = out;
    return out;
}

std::shared_ptr<Mesh> combineMeshes(const std::vector<MeshInstance>& parts, std::string name) {
    auto out = std::make_shared<Mesh>();
    out->name = std::move(name);
    size_t vertices = 0, indices = 0;
    for (const auto& p : parts)
        if (p.mesh) {
            vertices += p.mesh->positions.size();
            indices += p.mesh->indices.size();
        }
    out->positions.reserve(vertices);
    out->normals.reserve(vertices);
    out->uvs.reserve(vertices);
    out->uvs2.reserve(vertices);
    out->indices.reserve(indices);
    // With a full mask on every part the output's lightMasks stay empty, which already means all
    // lights. Otherwise every vertex needs an entry, to keep the array as long as positions.
    const bool masked = std::any_of(parts.begin(), parts.end(), [](const MeshInstance& p) { return p.lightMask != ~0u; });
    for (const auto& p : parts) {
        if (!p.mesh || p.mesh->positions.empty()) continue;
        const Mesh& m = *p.mesh;
        std::string err;
        if (!m.validate(err)) {
            logErrorOnce("combineMeshes: part \"", m.name, "\" skipped: ", err);
            continue;
        }
        // Indices of this part start after the vertices already written: behind a 24-vertex box,
        // index 3 becomes 27.
        const uint32_t base = uint32_t(out->positions.size());
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale. It
        // does not keep their length, hence the normalising below.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        // A negative determinant, as from scale (-1, 1, 1), reverses the winding; swapping the
        // last two corners of each triangle turns it back.
        const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            out->positions.push_back(Vec3(p.transform * Vec4(m.positions[i], 1)));
            Vec3 n = normalMatrix * m.normals[i];
            const float len = glm::length(n);
            out->normals.push_back(len > 1e-12f ? n / len : Vec3(0, 1, 0));
            const Vec2 uv = m.uvs.empty() ? Vec2(0) : m.uvs[i];
            const Vec2 uv2 = m.uvs2.empty() ? uv : m.uvs2[i];
            // metreUv needs the position and normal in the combined space, so both are pushed
            // before this line. uvScale applies only to the part's own coordinates.
            out->uvs.push_back(p.metreUvs && m.flatFaces ? metreUv(out->positions.back(), out->normals.back()) : uv * p.uvScale);
            out->uvs2.push_back(uv2 * Vec2(p.lightmapScaleOffset.x, p.lightmapScaleOffset.y) +
                                Vec2(p.lightmapScaleOffset.z, p.lightmapScaleOffset.w));
            if (masked) {
                // A light must be in both the part's mask and the vertex's own. The tests below
                // only clear bits, never set them.
                uint32_t mask = p.lightMask & (m.lightMasks.empty() ? ~0u : m.lightMasks[i]);
                // More than a millimetre behind the face's plane, a lamp lights no point of it,
                // nor the sun a face turned from it.
                const Vec3 n = out->normals.back();
                if (m.flatFaces && p.lampPositions)
                    for (size_t b = 0; b < p.lampCount && b < 32; ++b)
                        if ((mask >> b & 1u) && glm::dot(n, p.lampPositions[b] - out->positions.back()) < -1e-3f)
                            mask &= ~(1u << b);
                if (m.flatFaces && p.sunDirections)
                    for (size_t j = 0; j < p.sunCount && p.sunBit + int(j) < 32; ++j)
                        if (glm::dot(n, p.sunDirections[j]) > 1e-4f) mask &= ~(1u << (p.sunBit + int(j)));
                out->lightMasks.push_back(mask);
            }
        }
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            out->indices.push_back(base + m.indices[i]);
            out->indices.push_back(base + m.indices[mirrored ? i + 2 : i + 1]);
            out->indices.push_back(base + m.indices[mirrored ? i + 1 : i + 2]);
        }
    }
    out->recalculateBounds();
    return out;
}

// ---------------------------------------------------------------- OBJ
namespace {

bool parseFloat(std::string_view s, float& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so "1.5x" is refused. from_chars ignores the locale, and it
    // takes no leading plus sign.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The words are views into `line` and live only as long as its text. Carriage returns count as
// blanks, so files with CRLF line ends read the same.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

/// OBJ index (1-based, negative from the end) to 0-based; -1 when absent, -2 when bad.
long objIndex(std::string_view s, size_t count) {
    if (s.empty()) return -1;
    long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return -2;
    // With count 8, "3" gives 2, "-1" gives 7, and "9" is out of range and gives -2.
    const long idx = v > 0 ? v - 1 : long(count) + v;
    return (idx < 0 || size_t(idx) >= count) ? -2 : idx;
}

} // namespace

// Reads in one pass, so a face can refer only to elements listed above it. On failure `out` may be
// partly filled and should be discarded.
bool parseObj(std::string_view text, Mesh& out, std::string& error) {
    std::vector<Vec3> v, vn;
    std::vector<Vec2> vt;
    struct Key {
        long p, t, n;
        bool operator<(const Key& o) const { return std::tie(p, t, n) < std::tie(o.p, o.t, o.n); }
    };
    // OBJ indexes position, texture and normal separately, but a mesh vertex has one index. Each
    // distinct triple becomes one vertex, so a position used with two normals is stored twice.
    std::map<Key, uint32_t> vertexOf;
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.uvs2.clear();
    out.indices.clear();
    bool anyMissingNormal = false, anyUv = false;
    size_t lineNo = 0, start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        const auto w = splitWords(line);
        if (w.empty() || w[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (w[0] == "v" || w[0] == "vn") {
            if (w.size() < 4) return fail("expected three numbers");
            Vec3 p;
            for (int i = 0; i < 3; ++i)
                if (!parseFloat(w[size_t(i) + 1], p[i])) return fail("bad number");
            (w[0] == "v" ? v : vn).push_back(p);
        } else if (w[0] == "vt") {
            if (w.size() < 3) return fail("expected two numbers");
            Vec2 t;
            if (!parseFloat(w[1], t.x) || !parseFloat(w[2], t.y)) return fail("bad number");
            vt.push_back(t);
        } else if (w[0] == "f") {
            if (w.size() < 4) return fail("a face needs three corners");
            std::vector<uint32_t> corners;
            for (size_t i = 1; i < w.size(); ++i) {
                std::string_view c = w[i];
                const size_t s1 = c.find('/');
                const size_t s2 = s1 == std::string_view::npos ? s1 : c.find('/', s1 + 1);
                const std::string_view ps = c.substr(0, s1);
                const std::string_view ts = s1 == std::string_view::npos ? std::string_view{} : c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                const std::string_view ns = s2 == std::string_view::npos ? std::string_view{} : c.substr(s2 + 1);
                // In "4//2" the texture part is empty and gives -1, which is allowed. The counts
                // are those read so far, so negative indices run back from the latest element.
                const Key k{objIndex(ps, v.size()), objIndex(ts, vt.size()), objIndex(ns, vn.size())};
                if (k.p < 0 || k.t == -2 || k.n == -2) return fail("face index out of range");
                auto [it, fresh] = vertexOf.try_emplace(k, uint32_t(out.positions.size()));
                if (fresh) {
                    out.positions.push_back(v[size_t(k.p)]);
                    out.uvs.push_back(k.t >= 0 ? vt[size_t(k.t)] : Vec2(0));
                    out.normals.push_back(k.n >= 0 ? vn[size_t(k.n)] : Vec3(0));
                    anyMissingNormal |= k.n < 0;
                    anyUv |= k.t >= 0;
                }
                corners.push_back(it->second);
            }
            // Splits the polygon into a fan from its first corner: corners 0, 1, 2, 3 give 0-1-2
            // and 0-2-3. This suits convex faces.
            for (size_t i = 1; i + 1 < corners.size(); ++i) {
                out.indices.push_back(corners[0]);
                out.indices.push_back(corners[i]);
                out.indices.push_back(corners[i + 1]);
            }
        }
        if (end == text.size()) break;
    }
    if (out.indices.empty()) {
        error = "no faces";
        return false;
    }
    // One corner without a normal is enough to recompute them all, replacing those the file did
    // give.
    if (anyMissingNormal) out.recalculateNormals();
    // When no corner named a texture coordinate, the array holds only zero fillers; empty marks
    // the mesh as having none.
    if (!anyUv) out.uvs.clear();
    out.recalculateBounds();
    return true;
}

std::shared_ptr<const Mesh> findMesh(const Content& content, std::string_view name) {
    // Primitives come first, so a file with a primitive's name is not reached.
    if (auto p = primitiveMesh(name)) return p;
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    const std::string file = content.path("meshes/" + std::string(name) + ".obj");
    // A null entry is a hit too: a file that failed to load is not tried again while the process
    // runs.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::shared_ptr<const Mesh> result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("mesh \"", name, "\": neither a primitive nor ", file);
    } else {
        std::stringstream s;
        s << in.rdbuf();
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::string(name);
        std::string err;
        if (parseObj(s.str(), *mesh, err)) result = std::move(mesh);
        else logError("mesh ", file, ": ", err);
    }
    cache.emplace(file, result); // a bad file is reported once
    return result;
}

} // namespace engine
