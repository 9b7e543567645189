/*
 * Helpers that set a texture's alpha and put the player or the enemy back at a start position,
 * passing the calling component to each lookup.
 */
#include "days/restore.h"

#include "core/checked.h"
#include "engine/screen/screen_elements.h"

namespace days {

void setAlpha(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& texture, float alpha) {
    if (auto* t = core::need(self, texture)) t->setAlpha(alpha);
}

void placeAt(const engine::Component& self, const engine::Ref<engine::GameObject>& who,
             const engine::Ref<engine::GameObject>& start) {
    engine::GameObject* o = core::need(self, who);
    // The start is looked up only once the object is found, and nothing moves unless both exist.
    engine::GameObject* at = o ? core::need(self, start) : nullptr;
    if (!at) return;
    o->setPosition(at->position());
    o->setRotation(at->rotation());
}

void sendHome(const engine::Component& self, const engine::Ref<engine::GameObject>& her,
              const engine::Ref<engine::GameObject>& start) {
    engine::GameObject* o = core::need(self, her);
    if (!o) return;
    o->setActive(false);
    // Only the position is restored, not the rotation. With no start she is still switched back
    // on, where she was.
    if (engine::GameObject* at = core::need(self, start)) o->setPosition(at->position());
    o->setActive(true);
}

} // namespace days
