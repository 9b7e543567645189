// What the end of day and the under-bed end both do to put the house back: the player and the
// enemy at their starts, the stick and the overlays at a given strength. Misses are logged once.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
}

namespace days {

/// Sets the alpha of the texture a field of `self` names.
void setAlpha(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& texture, float alpha);
/// Puts the object `who` names at the pose of the one `start` names (position and rotation).
void placeAt(const engine::Component& self, const engine::Ref<engine::GameObject>& who,
             const engine::Ref<engine::GameObject>& start);
/// Moves the enemy back to her start while switched off, so her agent resumes there.
void sendHome(const engine::Component& self, const engine::Ref<engine::GameObject>& her,
              const engine::Ref<engine::GameObject>& start);

} // namespace days
