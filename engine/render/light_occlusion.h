// Which lights can reach a surface, and in what order they matter.
//
// Nothing casts shadows, so without help a lamp lights every surface in its range (the room
// above through the ceiling, the cellar below through the floor) and the moon lights every
// floor under the roof. The render service keeps the big static boxes of the scene (slabs,
// walls, cupboards) as light blockers and leaves a light out of a surface when every line from
// the light to the surface's box passes through one of them. Door gaps, stairwells and windows
// let light through, since some lines pass there.
#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct PointLightView;

/// Axis-aligned boxes that stop light. Owners are opaque keys (a renderer), so a surface is
/// never hidden by its own box.
class LightBlockers {
public:
    void clear();
    /// Keeps the box if bigEnough(); smaller ones are ignored.
    void add(const Aabb& box, const void* owner);
    /// At least kMinFace square metres on its biggest face: big enough to hide a room.
    static bool bigEnough(const Aabb& box);
    size_t size() const { return boxes_.size(); }
    /// Changes on every clear and add, so cached answers can tell they are stale.
    uint32_t version() const { return version_; }

    /// True when some straight line from `light` to a point of `target` (its centre, face
    /// centres and corners, just inside) crosses no blocker but `self`'s. A blocker the light
    /// sits in (a shade, a niche) does not count.
    bool reaches(Vec3 light, const Aabb& target, const void* self) const;
    /// The same for light from far away travelling along `direction` (the moon): some line
    /// from the target back against the direction leaves every blocker behind.
    bool reachesAlong(Vec3 direction, const Aabb& target, const void* self) const;

    static constexpr float kMinFace = 1.0f; ///< square metres

private:
    struct Box {
        Aabb bounds;
        const void* owner;
    };
    void indexBoxes() const;
    bool clear(Vec3 from, Vec3 to, const void* self, bool toIsLight) const;
    template <class End> bool anyLineClear(const Aabb& target, const void* self, bool toIsLight, End end) const;
    size_t cellIndex(int x, int y, int z) const {
        return (size_t(z) * size_t(dims_[1]) + size_t(y)) * size_t(dims_[0]) + size_t(x);
    }

    std::vector<Box> boxes_;
    uint32_t version_ = 1;
    // A grid over the boxes, built on the first query after a change; lines walk its cells.
    static constexpr float kCell = 2.0f;
    mutable bool indexed_ = false;
    mutable Aabb all_;
    mutable Vec3 cellSize_{kCell};
    mutable int dims_[3] = {1, 1, 1};
    mutable std::vector<uint32_t> cellStart_, cellItems_;
    mutable std::vector<uint32_t> seen_; // per box: the line that last tested it
    mutable uint32_t line_ = 0;
};

/// What a surface already knows about the lights: per light state (the stamp the render
/// service gives each light position, direction, range and cone), whether it reaches. Reset
/// when the surface's box or the blockers change.
struct LightReachCache {
    Aabb bounds;
    uint32_t blockersVersion = 0;
    std::vector<std::pair<uint32_t, bool>> known; ///< stamp, reaches
};

/// True when the light's range sphere (and cone, for a spot) touches the box.
bool lightTouches(const PointLightView& light, const Aabb& box);

/// Below this score a light adds less than a step of an 8-bit channel anywhere in the box.
inline constexpr float kMinLightScore = 1.0f / 512;

/// How much a light can add to a surface in the box: its brightest channel times the shader's
/// falloff at the box's nearest point (0 when out of range or outside the cone).
float lightScore(const PointLightView& light, const Aabb& box);

/// Whether the light (a point or spot light, or with `directional` one travelling along
/// light.direction) reaches the box past the blockers, asking the cache first and telling it
/// the answer. `stamp` 0: do not remember. No blockers: always.
bool lightReaches(const LightBlockers* blockers, const PointLightView& light, uint32_t stamp, const Aabb& box,
                  const void* self, LightReachCache* cache, bool directional = false);

/// Lights that touch the box and are not blocked, brightest first by lightScore, ties by
/// distance to the box's centre, then by index; at most out.size() of them. Returns the count.
/// `stamps` runs beside `lights` (may be empty); blockers and cache may be null.
size_t rankLights(std::span<const PointLightView> lights, std::span<const uint32_t> stamps, const Aabb& box,
                  const LightBlockers* blockers, const void* self, LightReachCache* cache, std::span<uint16_t> out);

} // namespace engine
