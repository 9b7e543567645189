// World-space triangles of the static colliders, for building the navigation mesh.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class World;

/// Replaces `vertices` (x, y, z per vertex) and `triangles` (three vertex indices each) with the
/// triangles of every active, enabled, non-trigger collider without a Rigidbody on a layer in
/// `layerMask`, in scene order. Boxes give 12 triangles, meshes their
/// own, spheres and capsules a coarse hull; character controllers are left out. Triangles face
/// outwards: cross(b - a, c - a) points out of the solid (up for a floor).
void collectStaticGeometry(const World& world, std::vector<float>& vertices, std::vector<int>& triangles,
                           uint32_t layerMask = ~0u);

} // namespace engine
