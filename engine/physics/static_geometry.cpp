/*
 * Walks the world's objects, drops colliders that are switched off, are triggers or ride on a
 * body, and flattens the rest into one world-space vertex and index list. Each shape is reduced to
 * local points, indices and a matrix, which Sink::add transforms and appends. Boxes, spheres and
 * capsules start from unit templates built once and reused between calls; meshes bring their own
 * points. Sink holds references to the caller's two vectors, so indices depend on what was
 * appended before.
 */
#include "engine/physics/static_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {

// Appends to the caller's vectors by reference, so both must outlive it.
struct Sink {
    std::vector<float>& vertices;
    std::vector<int>& triangles;

    /// Adds local points through `m`, with triangles turned if `m` mirrors.
    void add(const std::vector<Vec3>& points, const std::vector<uint32_t>& indices, const Mat4& m) {
        // Vertices already in the output, added to each local index: after one box (24 floats) the
        // next shape starts at 8.
        const int base = int(vertices.size() / 3);
        for (const Vec3& p : points) {
            const Vec3 w = Vec3(m * Vec4(p, 1));
            vertices.insert(vertices.end(), {w.x, w.y, w.z});
        }
        // A negative determinant means an odd number of flipped axes, which would turn faces
        // inwards. Scale (-1, 1, 1) mirrors; (-1, -1, 1) does not, as the two flips cancel.
        const bool mirrored = glm::determinant(Mat4(glm::mat3(m))) < 0;
        // Reads back the transformed point, so the size test below works on world-space triangles.
        auto at = [&](uint32_t i) { return Vec3(vertices[size_t(3 * (base + int(i)))], vertices[size_t(3 * (base + int(i)) + 1)],
                                                vertices[size_t(3 * (base + int(i)) + 2)]); };
        // One or two leftover indices at the end are ignored, and an empty list adds no triangles.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // An index past this shape's points would read beyond the block just appended.
            if (a >= points.size() || b >= points.size() || c >= points.size()) continue;
            const Vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
            // Compares a squared length: the triangle goes when its cross product is shorter than
            // 1e-8. Its vertices stay, so the other indices remain valid.
            if (glm::dot(n, n) < 1e-16f) continue; // a pole's sliver
            if (mirrored) triangles.insert(triangles.end(), {base + int(a), base + int(c), base + int(b)});
            else triangles.insert(triangles.end(), {base + int(a), base + int(b), base + int(c)});
        }
    }
};

// The corner number holds the signs as bits, 4 for +x, 2 for +y and 1 for +z: corner 5 is (0.5,
// -0.5, 0.5). cubeTriangles relies on this numbering.
const std::vector<Vec3>& cubeCorners() {
    static const std::vector<Vec3> corners = [] {
        std::vector<Vec3> c;
        for (int i = 0; i < 8; ++i) c.push_back({i & 4 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 1 ? 0.5f : -0.5f});
        return c;
    }();
    return corners;
}

// Two triangles per face, each wound to face out of the cube.
const std::vector<uint32_t>& cubeTriangles() {
    static const std::vector<uint32_t> tris = [] {
        std::vector<uint32_t> t;
        const auto& c = cubeCorners();
        auto index = [](Vec3 p) { return uint32_t((p.x > 0 ? 4 : 0) | (p.y > 0 ? 2 : 0) | (p.z > 0 ? 1 : 0)); };
        for (int axis = 0; axis < 3; ++axis)
            for (float sgn : {1.0f, -1.0f}) {
                Vec3 n(0), u(0), v(0);
                n[axis] = sgn;
                u[(axis + 1) % 3] = 1;
                v[(axis + 2) % 3] = 1;
                // Keeps u, v and n right-handed, so q runs counter-clockwise seen from outside.
                // For +x it visits corners 4, 6, 7, 5, giving triangles 4-6-7 and 4-7-5.
                if (glm::dot(glm::cross(u, v), n) < 0) std::swap(u, v);
                const Vec3 q[4] = {(n - u - v) * 0.5f, (n + u - v) * 0.5f, (n + u + v) * 0.5f, (n - u + v) * 0.5f};
                const uint32_t i[4] = {index(q[0]), index(q[1]), index(q[2]), index(q[3])};
                t.insert(t.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
            }
        (void)c;
        return t;
    }();
    return tris;
}

// The centre is in local units, so the object's scale and rotation act on the offset too.
Mat4 centredOn(const GameObject& o, Vec3 center) { return o.localToWorld() * glm::translate(Mat4(1), center); }

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Searches the object and its ancestors, since a body also moves its children's colliders. A
// kinematic body counts; a disabled one does not.
bool hasBody(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (auto* rb = g->getComponent<Rigidbody>(); rb && rb->enabled()) return true;
    return false;
}

} // namespace

void collectStaticGeometry(const World& world, std::vector<float>& vertices, std::vector<int>& triangles, uint32_t layerMask) {
    // Sink only appends, so old contents must go first.
    vertices.clear();
    triangles.clear();
    Sink sink{vertices, triangles};
    static const std::shared_ptr<Mesh> sphere = makeSphere(8, 6);
    static const std::shared_ptr<Mesh> capsule = makeCapsule(8, 3);
    for (GameObject* o : world.allObjects()) {
        if (o->destroyed() || !o->activeInHierarchy() || !((layerMask >> o->layer()) & 1u)) continue;
        bool bodyKnown = false, body = false;
        for (auto& comp : o->components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || c->destroyed() || !c->enabled() || c->isTrigger || c->shape() == Collider::Shape::Controller) continue;
            // The answer is the same for all colliders of an object, so the parent walk runs at
            // most once, and only if a collider qualifies.
            if (!bodyKnown) {
                body = hasBody(*o);
                bodyKnown = true;
            }
            if (body) break;
            switch (c->shape()) {
            case Collider::Shape::Box: {
                auto* b = static_cast<BoxCollider*>(c);
                // The unit cube spans -0.5 to 0.5, so size means full edge lengths. Scaling comes
                // first and leaves the centre offset alone.
                sink.add(cubeCorners(), cubeTriangles(), centredOn(*o, b->center) * glm::scale(Mat4(1), b->size));
                break;
            }
            case Collider::Shape::Sphere: {
                // A ball stays round under a squashed object, as its collider does.
                auto* s = static_cast<SphereCollider*>(c);
                // Radius 0.5 under scale (1, 2, 1) gives r = 1, and the template of radius 0.5 is
                // then doubled evenly.
                const float r = s->radius * maxAbs(o->lossyScale());
                const Mat4 m = glm::translate(Mat4(1), o->transformPoint(s->center)) * glm::mat4_cast(o->rotation()) *
                               glm::scale(Mat4(1), Vec3(r / 0.5f));
                sink.add(sphere->positions, sphere->indices, m);
                break;
            }
            case Collider::Shape::Capsule: {
                auto* k = static_cast<CapsuleCollider*>(c);
                // An out-of-range direction falls back to y.
                const int dir = k->direction >= 0 && k->direction <= 2 ? k->direction : 1;
                const Vec3 sc = glm::abs(o->lossyScale());
                const float across = dir == 0 ? std::max(sc.y, sc.z) : dir == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y);
                const float r = std::max(k->radius * across, 1e-4f);
                // Half the straight part, without the caps; a capsule shorter than its two caps
                // becomes a ball.
                const float half = std::max(0.0f, k->height * sc[dir] * 0.5f - r);
                std::vector<Vec3> points;
                points.reserve(capsule->positions.size());
                for (Vec3 p : capsule->positions) {
                    const float ay = std::abs(p.y);
                    // Stretches the straight part and the caps separately, as one scale would
                    // distort the caps. With r = 1 and half = 1, the ring at y = 0.5 goes to 1 and
                    // the pole at y = 1 goes to 2.
                    const float y = std::copysign(std::min(ay, 0.5f) * 2 * half + std::max(ay - 0.5f, 0.0f) * 2 * r, p.y);
                    points.push_back({p.x * 2 * r, y, p.z * 2 * r});
                }
                // The primitive runs along y; turn it onto the capsule's axis.
                Mat4 axis(1);
                if (dir == 0) axis = glm::mat4_cast(Quat(Vec3(0, 1, 0), Vec3(1, 0, 0)));
                if (dir == 2) axis = glm::mat4_cast(Quat(Vec3(0, 1, 0), Vec3(0, 0, 1)));
                // Scale is already in the points, so only rotation and translation remain.
                const Mat4 m = glm::translate(Mat4(1), o->transformPoint(k->center)) * glm::mat4_cast(o->rotation()) * axis;
                sink.add(points, capsule->indices, m);
                break;
            }
            case Collider::Shape::Mesh: {
                auto* mc = static_cast<MeshCollider*>(c);
                // A mesh set directly wins over any name.
                if (mc->sharedMesh) {
                    sink.add(mc->sharedMesh->positions, mc->sharedMesh->indices, o->localToWorld());
                    break;
                }
                std::string name = mc->mesh;
                if (name.empty())
                    for (auto& other : o->components())
                        if (other.get() != c && other->componentClass())
                            if (const FieldInfo* f = other->componentClass()->field("mesh")) {
                                // Reads the field through reflection, so any component with a
                                // non-empty string "mesh" can supply the name; the first one found
                                // is used.
                                const Json j = f->write(*other, SaveContext{});
                                if (j.is_string() && !j.get<std::string>().empty()) {
                                    name = j.get<std::string>();
                                    break;
                                }
                            }
                if (name.empty()) break;
                // A name that finds no mesh adds nothing.
                if (auto mesh = findMesh(world.content(), name)) sink.add(mesh->positions, mesh->indices, o->localToWorld());
                break;
            }
            case Collider::Shape::Controller: break;
            }
        }
    }
}

} // namespace engine
