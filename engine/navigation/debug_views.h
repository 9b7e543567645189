// Debug views of the navigation mesh for the headless runner and for people reading a level:
// the mesh as a Wavefront OBJ, and a top-down plan picture of one storey.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;

/// Writes the world's navigation mesh (its detail triangles, y up) as OBJ. False (logged)
/// when there is no mesh or the file cannot be written.
bool writeNavMeshObj(const World& world, const std::string& path);

/// Writes a top-down PNG (+x right, +z up) of the static geometry between minY and maxY from
/// the navigation geometry source: floors grey (lighter is higher), steep faces as light
/// lines, the walkable mesh in blue over them, and each marker as a red dot with its label.
/// About 20 pixels a metre, never wider or taller than 4096 pixels.
bool writePlanPicture(const World& world, const std::string& pngPath, float minY, float maxY,
                      const std::vector<std::pair<std::string, Vec3>>& markers);

} // namespace engine
