// A hit filter for a UI image: a touch counts on the image only where the picture's pixel under
// it (sampled bilinearly) has an alpha above 0.1, so a round or ragged button takes no touches
// in its transparent corners.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/screen/texture_pixels.h"
#include "engine/screen/ui.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class AlphaButtonClickMask : public engine::Component, public engine::UIHitFilter {
public:
    /// The image on this object (fetched when it starts).
    engine::Ref<engine::UIImage> _image;

    static constexpr float kMinimumAlpha = 0.1f;

    /// Fetches the image and reads its texture's pixels; without them every point inside the
    /// image counts (logged).
    void start() override;
    bool acceptsHit(engine::Vec2 screenPx) const override;
    static void reflect(engine::ClassBuilder<AlphaButtonClickMask>& c);

private:
    engine::TexturePixels pixels_;
};

} // namespace frontend
