// Scene-wide look: fog, ambient light and the lightmap list. A scene file sets them in its
// "settings" and the game changes them while it runs:
//
//   "settings": {"fog": {"enabled": true, "color": [r, g, b], "start": 0, "end": 18},
//                "ambient": [r, g, b], "lightmaps": ["hall_lm", ...]}
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace engine {

class World;

struct Lightmap {
    std::string color; ///< texture name under content/textures/; multiplies the surface
};

struct RenderSettings {
    bool fog = false;              ///< linear fog on or off
    Color fogColor{0.05f, 0.05f, 0.06f, 1};
    float fogStartDistance = 0;    ///< metres from the camera where fog begins
    float fogEndDistance = 30;     ///< metres where fog is complete; 0 or less: everything fogged
    Color ambientLight{0.18f, 0.18f, 0.2f, 1}; ///< added to every lit surface
    /// A faint light at the camera so a dark room stays readable; 0 switches it off.
    float eyeLightIntensity = 0.35f;
    float eyeLightRange = 7;       ///< metres
    std::vector<Lightmap> lightmaps;

    /// Resets to the defaults, then applies a scene's "settings" (unknown keys ignored,
    /// bad values logged and skipped).
    void applyScene(const nlohmann::json& settings);
};

/// The world's render settings (the render service's). Without that service, a logged error
/// and a stand-in that nothing reads.
RenderSettings& renderSettings(World& world);

} // namespace engine
