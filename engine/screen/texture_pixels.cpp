/*
 * Loads a PNG from the content's textures folder into CPU memory and samples its alpha with
 * bilinear filtering.
 */
#include "engine/screen/texture_pixels.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/content.h"
#include "engine/core/world.h"

namespace engine {

float TexturePixels::alphaBilinear(float u, float v) const {
    if (empty()) return 0;
    // Texel centres sit at half-pixel offsets; v counts from the bottom, rows from the top.
    const float x = std::clamp(u, 0.0f, 1.0f) * float(width) - 0.5f;
    // With a width of 4, u = 0.5 gives x = 1.5, an even mix of columns 1 and 2. At u = 0, x is
    // -0.5 and both columns clamp to 0, so the edge texel is returned unmixed.
    const float y = (1 - std::clamp(v, 0.0f, 1.0f)) * float(height) - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int px, int py) {
        px = std::clamp(px, 0, width - 1);
        py = std::clamp(py, 0, height - 1);
        return float(rgba[(size_t(py) * size_t(width) + size_t(px)) * 4 + 3]) / 255.0f;
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

bool readTexturePixels(const World& world, std::string_view name, TexturePixels& out, std::string& error) {
    // Cleared first, so after a failure the result is empty and samples as alpha 0.
    out = {};
    std::string file(name);
    if (!file.ends_with(".png")) file += ".png";
    // The name is checked before it becomes part of a path.
    if (!isSafeContentName(file)) {
        error = "\"" + std::string(name) + "\" is not a safe texture name";
        return false;
    }
    const std::string path = world.content().path("textures/" + file);
    if (!std::filesystem::is_regular_file(path)) {
        error = "no texture " + path;
        return false;
    }
    int w = 0, h = 0, n = 0;
    // The 4 asks for four channels whatever the file holds, which the RGBA indexing depends on; n
    // receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "does not decode");
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied because the decoder's buffer has to go back through stbi_image_free().
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace engine
