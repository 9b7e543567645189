// Geometry for the navigation tests, given directly as boxes and quads: floor plates, a flight
// of stairs between two storeys, a steep stair ramp between walls, walls with door gaps, a
// floating island.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/math.h"

namespace navtest {

using engine::Vec3;

struct Geometry {
    std::vector<float> xyz;
    std::vector<int> tris;

    /// An axis-aligned box from `lo` to `hi`, 12 triangles.
    void box(Vec3 lo, Vec3 hi) {
        const int base = int(xyz.size() / 3);
        for (int i = 0; i < 8; ++i) {
            xyz.push_back(i & 1 ? hi.x : lo.x);
            xyz.push_back(i & 2 ? hi.y : lo.y);
            xyz.push_back(i & 4 ? hi.z : lo.z);
        }
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (auto& f : faces) {
            tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2]});
            tris.insert(tris.end(), {base + f[0], base + f[2], base + f[3]});
        }
    }
    /// A quad a-b-c-d (two triangles).
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const int base = int(xyz.size() / 3);
        for (Vec3 v : {a, b, c, d}) xyz.insert(xyz.end(), {v.x, v.y, v.z});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

/// Ground storey (top at y 0) and upper storey (top at y 3) over x 0..12, z 0..8, joined by
/// 15 steps of 0.2 m rising along +x from x 4 to x 8 in the strip z 0..1.4; the upper floor
/// has a stairwell opening above the flight.
inline Geometry twoStoreys() {
    Geometry g;
    g.box({0, -0.2f, 0}, {12, 0, 8});
    const float run = 4.0f / 15.0f;
    for (int i = 1; i <= 15; ++i) g.box({4 + float(i - 1) * run, 0, 0}, {4 + float(i) * run, 0.2f * float(i), 1.4f});
    g.box({8, 2.8f, 0}, {12, 3.0f, 8});
    g.box({0, 2.8f, 1.4f}, {8, 3.0f, 8});
    return g;
}

/// A 10 x 6 m floor split by a wall along x = 5 (2.5 m high) with two 1 m door gaps:
/// door A at z 1..2 and door B at z 4..5. A floating plate at x 20..22 is out of reach.
inline Geometry wallWithDoors(float doorWidth = 1.0f) {
    Geometry g;
    g.box({0, -0.2f, 0}, {10, 0, 6});
    const float a0 = 1.5f - doorWidth / 2, a1 = 1.5f + doorWidth / 2;
    const float b0 = 4.5f - doorWidth / 2, b1 = 4.5f + doorWidth / 2;
    g.box({4.9f, 0, 0}, {5.1f, 2.5f, a0});
    g.box({4.9f, 0, a1}, {5.1f, 2.5f, b0});
    g.box({4.9f, 0, b1}, {5.1f, 2.5f, 6});
    g.box({20, -0.2f, 0}, {22, 0, 2});
    return g;
}

/// A stair ramp like the house's: 1.4 m wide, rising 3.4 m over 5.1 m (about 34 degrees)
/// along +z from z 0 to z 5.1 between two walls (x 0 and x 1.4). The lower floor (top y 0)
/// lies before its foot over x -4..6, z -4..0; the upper floor (top y 3.4) beyond its top
/// over x -4..6, z 5.1..9.
inline constexpr float kRampRun = 5.1f, kRampRise = 3.4f, kRampWidth = 1.4f;
inline float rampHeight(float z) { return kRampRise * std::clamp(z / kRampRun, 0.0f, 1.0f); }

inline Geometry rampBetweenWalls() {
    Geometry g;
    g.box({-4, -0.2f, -4}, {6, 0, 0});
    g.box({-4, kRampRise - 0.2f, kRampRun}, {6, kRampRise, 9});
    const float w = kRampWidth, l = kRampRun, h = kRampRise;
    g.quad({0, 0, 0}, {w, 0, 0}, {w, h, l}, {0, h, l}); // the slope
    g.quad({0, 0, l}, {w, 0, l}, {w, h, l}, {0, h, l}); // its back, under the upper floor's edge
    g.quad({0, 0, 0}, {w, 0, 0}, {w, 0, l}, {0, 0, l}); // its underside
    g.box({-0.15f, 0, 0}, {0, h + 2.6f, l});
    g.box({w, 0, 0}, {w + 0.15f, h + 2.6f, l});
    return g;
}

} // namespace navtest
