#include "frontend/AlphaButtonClickMask.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace frontend {

void AlphaButtonClickMask::start() {
    engine::UIImage* image = gameObject().getComponent<engine::UIImage>();
    _image.reset(image);
    std::string error;
    if (!image || image->texture.empty() || !engine::readTexturePixels(world(), image->texture, pixels_, error)) {
        engine::logError("This script need an Image with a readbale Texture2D to work.");
        if (!error.empty()) engine::logError("AlphaButtonClickMask on ", gameObject().path(), ": ", error);
        pixels_ = {};
    }
}

bool AlphaButtonClickMask::acceptsHit(engine::Vec2 p) const {
    const engine::UIImage* image = _image.get();
    if (!image || pixels_.empty()) return true;
    const engine::Rect r = image->screenRect();
    if (r.width == 0 || r.height == 0) return false;
    const float u = (p.x - r.xMin()) / std::abs(r.width);
    const float v = (p.y - r.yMin()) / std::abs(r.height);
    return pixels_.alphaBilinear(u, v) > kMinimumAlpha;
}

void AlphaButtonClickMask::reflect(engine::ClassBuilder<AlphaButtonClickMask>& c) { ENGINE_FIELDS(c, _image); }

} // namespace frontend
