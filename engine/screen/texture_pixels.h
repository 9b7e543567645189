// The pixels of an image under content/textures/, read on the CPU (for hit tests that look at
// the alpha of a picture). Works headless; the renderer keeps its own copy on the GPU.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct TexturePixels {
    int width = 0, height = 0;
    /// RGBA, 8 bits each, rows from the top of the image.
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// Alpha 0..1 at texture coordinates u, v (0..1 from the bottom left), bilinear, clamped
    /// at the edges.
    float alphaBilinear(float u, float v) const;
};

/// Reads content/textures/<name>.png; false with `error` set for an unsafe name, a missing
/// file or one that does not decode.
bool readTexturePixels(const World& world, std::string_view name, TexturePixels& out, std::string& error);

} // namespace engine
