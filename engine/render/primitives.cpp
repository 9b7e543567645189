/*
 * Builds the basic shapes in code and hands them out by name as shared meshes. The builders fill
 * positions, normals and texture coordinates, then choose each triangle's winding by comparing its
 * cross product with a known outward direction, so the order in which vertices are generated does
 * not decide which side is the front. finish comes last, since it computes the bounds from the
 * completed positions. Segment, ring and cell counts are used as divisors and must be at least 1.
 */
#include "engine/render/primitives.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Adds a quad a-b-c-d whose front is the side its normal n points to.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the insert, so it is the index the quad's first corner is about to get.
    const uint32_t base = uint32_t(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    // Pick the winding that faces n.
    const bool aligned = glm::dot(glm::cross(b - a, c - a), n) >= 0;
    // Both triangles share the diagonal a-c. The other branch swaps the last two corners of each,
    // which turns the front around without touching the texture coordinates.
    if (aligned) m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

/// Triangles of a (rows+1) x (cols+1) vertex grid, turned to face away from `inside`.
void gridIndices(Mesh& m, uint32_t base, int rows, int cols, Vec3 inside) {
    // A row has one more vertex than it has cells. With 4 columns and base 0, the cell at row 1,
    // column 2 has corners 7, 8, 12 and 13.
    const uint32_t stride = uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t i0 = base + uint32_t(r) * stride + uint32_t(c);
            const uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            for (auto [a, b, cc] : {std::array<uint32_t, 3>{i0, i2, i1}, std::array<uint32_t, 3>{i1, i2, i3}}) {
                const Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[cc];
                Vec3 n = glm::cross(pb - pa, pc - pa);
                // At a sphere's pole a row shrinks to a point, so two corners coincide and the
                // cross product vanishes. The test is on the squared length. Such triangles are
                // kept, though they cover no area.
                if (glm::dot(n, n) < 1e-14f) { // a pole: judge by the vertex normals
                    n = m.normals[a] + m.normals[b] + m.normals[cc];
                }
                // Points from `inside` to the triangle's middle. This works for shapes whose whole
                // surface faces away from that one point.
                const Vec3 out = (pa + pb + pc) / 3.0f - inside;
                if (glm::dot(n, out) >= 0) m.indices.insert(m.indices.end(), {a, b, cc});
                else m.indices.insert(m.indices.end(), {a, cc, b});
            }
        }
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->recalculateBounds();
    return m;
}

} // namespace

// A cube of side 1 around the origin. The faces share no vertices, which gives 24 in all, because
// each corner needs a different normal on each of its three faces.
std::shared_ptr<Mesh> makeBox() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sgn : {1.0f, -1.0f}) {
            Vec3 n(0);
            n[axis] = sgn;
            // Takes the other two axes in cyclic order, so du x dv points along the positive axis.
            // On the negative faces it opposes n, and addQuad reverses the winding.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 du(0), dv(0);
            du[u] = h;
            dv[v] = h;
            const Vec3 c = n * h;
            addQuad(*m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    m->flatFaces = true;
    return finish(m, "box");
}

// A sphere of radius 0.5 with (rings + 1) * (segments + 1) vertices.
std::shared_ptr<Mesh> makeSphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * float(r) / float(rings); // 0 at the top
        // The last column repeats the first one's place with u = 1. Sharing the first column
        // instead would squeeze the whole texture backwards into the last strip.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * float(s) / float(segments);
            // A point on the unit sphere is its own normal, so n serves for both and is halved for
            // the position.
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({float(s) / float(segments), 1 - float(r) / float(rings)});
        }
    }
    gridIndices(*m, 0, rings, segments, Vec3(0));
    return finish(m, "sphere");
}

// Radius 0.5 and height 2, from y = -1 to 1. The caps have their own rim vertices, since the
// side's normals point outwards and the caps' up or down.
std::shared_ptr<Mesh> makeCylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= 1; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * float(s) / float(segments);
            const Vec3 n{std::cos(theta), 0, std::sin(theta)};
            m->positions.push_back(Vec3(n.x * 0.5f, r == 0 ? 1.0f : -1.0f, n.z * 0.5f));
            m->normals.push_back(n);
            m->uvs.push_back({float(s) / float(segments), r == 0 ? 1.0f : 0.0f});
        }
    gridIndices(*m, 0, 1, segments, Vec3(0));
    for (float y : {1.0f, -1.0f}) {
        const Vec3 n{0, y, 0};
        const uint32_t centre = uint32_t(m->positions.size());
        m->positions.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uvs.push_back({0.5f, 0.5f});
        for (int s = 0; s < segments; ++s) {
            const float theta = 2 * kPi * float(s) / float(segments);
            m->positions.push_back({std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f});
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + std::cos(theta) * 0.5f, 0.5f + std::sin(theta) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            // The rim wraps to its first vertex, with no repeated column as on the side: the cap's
            // texture is a disc and has no seam. With 8 segments, s = 7 joins rim vertices 7 and
            // 0.
            const uint32_t a = centre + 1 + uint32_t(s), b = centre + 1 + uint32_t((s + 1) % segments);
            const bool aligned = glm::dot(glm::cross(m->positions[a] - m->positions[centre], m->positions[b] - m->positions[centre]), n) >= 0;
            if (aligned) m->indices.insert(m->indices.end(), {centre, a, b});
            else m->indices.insert(m->indices.end(), {centre, b, a});
        }
    }
    return finish(m, "cylinder");
}

std::shared_ptr<Mesh> makeCapsule(int segments, int rings) {
    // Two hemispheres of `rings` rows each, joined by the straight part.
    auto m = std::make_shared<Mesh>();
    // One extra row is the straight part. With 4 rings there are 9 rows: vertex rows 0 to 4 form
    // the top half and 5 to 9 the bottom.
    const int rows = rings * 2 + 1;
    for (int r = 0; r <= rows; ++r) {
        const bool top = r <= rings;
        // Both halves include the 90 degree row. With 4 rings, r = 4 and r = 5 both give it, at y
        // = 0.5 and y = -0.5, and the straight part runs between them.
        const float phi = top ? kPi * 0.5f * float(r) / float(rings) : kPi * 0.5f * (1 + float(r - rings - 1) / float(rings));
        const float yCentre = top ? 0.5f : -0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * float(s) / float(segments);
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            const Vec3 p = n * 0.5f + Vec3(0, yCentre, 0);
            m->positions.push_back(p);
            m->normals.push_back(n);
            // v follows height, not the angle, so y from -1 to 1 maps evenly to 0 to 1 across caps
            // and middle.
            m->uvs.push_back({float(s) / float(segments), (p.y + 1) * 0.5f});
        }
    }
    // Judge each triangle from the axis point at its own height, so the straight part is right.
    const uint32_t stride = uint32_t(segments + 1);
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t i0 = uint32_t(r) * stride + uint32_t(s), i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            for (auto t : {std::array<uint32_t, 3>{i0, i2, i1}, std::array<uint32_t, 3>{i1, i2, i3}}) {
                const Vec3 pa = m->positions[t[0]], pb = m->positions[t[1]], pc = m->positions[t[2]];
                Vec3 n = glm::cross(pb - pa, pc - pa);
                if (glm::dot(n, n) < 1e-14f) continue; // degenerate at a pole
                const Vec3 mid = (pa + pb + pc) / 3.0f;
                // A middle at y = 0.2 is judged from (0, 0.2, 0), straight sideways; one at y =
                // 0.8 from (0, 0.5, 0), the centre of the top hemisphere.
                const Vec3 out = mid - Vec3(0, glm::clamp(mid.y, -0.5f, 0.5f), 0);
                if (glm::dot(n, out) >= 0) m->indices.insert(m->indices.end(), {t[0], t[1], t[2]});
                else m->indices.insert(m->indices.end(), {t[0], t[2], t[1]});
            }
        }
    return finish(m, "capsule");
}

// A square of 10 by 10 metres around the origin at y = 0, facing up, whatever the number of cells.
std::shared_ptr<Mesh> makePlane(int cells) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c) {
            const float u = float(c) / float(cells), v = float(r) / float(cells);
            m->positions.push_back({(u - 0.5f) * 10, 0, (v - 0.5f) * 10});
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back({u, v});
        }
    // The inside point lies below the plane, which makes every triangle face up.
    gridIndices(*m, 0, cells, cells, Vec3(0, -1, 0));
    m->flatFaces = true;
    return finish(m, "plane");
}

// A 1 by 1 square facing -z. flatFaces stays false, so withMetreUvs returns it unchanged and it
// keeps its 0..1 mapping.
std::shared_ptr<Mesh> makeQuad() {
    auto m = std::make_shared<Mesh>();
    addQuad(*m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return finish(m, "quad");
}

// All shapes are built on the first call, and later calls return the same objects with the same
// ids. An unknown name gives nullptr without logging, which lets findMesh go on to look for a
// file.
std::shared_ptr<const Mesh> primitiveMesh(std::string_view name) {
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> all = {
        {"box", makeBox()},       {"sphere", makeSphere()}, {"cylinder", makeCylinder()},
        {"capsule", makeCapsule()}, {"plane", makePlane()}, {"quad", makeQuad()},
    };
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

} // namespace engine
