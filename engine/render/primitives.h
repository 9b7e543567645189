// Primitive meshes made in code, sized like the common engines' so scene data carries over:
//
//   box       unit cube centred at the origin (-0.5..0.5 on each axis); 24 vertices, flat
//             normals, each face mapped 0..1
//   sphere    radius 0.5 at the origin; 24 segments around y, 16 rings
//   cylinder  radius 0.5, height 2 (y -1..1), capped; 24 segments
//   capsule   radius 0.5, height 2 overall (hemisphere centres at y ±0.5)
//   plane     10 x 10 on the XZ plane at y = 0, facing +y, 10 x 10 cells, uv 0..1
//   quad      1 x 1 in the XY plane at z = 0, facing -z (seen by a camera looking along +z)
//
// Triangles face outwards (see mesh.h).
#pragma once
#include <memory>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

std::shared_ptr<Mesh> makeBox();
std::shared_ptr<Mesh> makeSphere(int segments = 24, int rings = 16);
std::shared_ptr<Mesh> makeCylinder(int segments = 24);
std::shared_ptr<Mesh> makeCapsule(int segments = 24, int rings = 8);
std::shared_ptr<Mesh> makePlane(int cells = 10);
std::shared_ptr<Mesh> makeQuad();

/// The primitive of that name, made once and shared; nullptr for any other name.
std::shared_ptr<const Mesh> primitiveMesh(std::string_view name);

} // namespace engine
