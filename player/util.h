// Small helpers the player's components share: reaching a component through a scene
// reference, switching referenced objects, and the end-tap test of on-screen buttons.
// Every miss is logged once and skipped, so a scene with a hole in it never crashes.
#pragma once
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
}

namespace player::util {

/// The component T on the object `holder` names, or null (logged once) when the reference
/// is empty, stale, or the object has no T. `who` and `field` name the asker in the log.
template <class T>
T* on(const engine::Ref<engine::GameObject>& holder, std::string_view who, std::string_view field,
      std::string_view wanted) {
    engine::GameObject* o = holder.get();
    if (!o) {
        engine::logErrorOnce(who, ": ", field, holder.empty() ? " is not set" : " was destroyed");
        return nullptr;
    }
    T* c = o->getComponent<T>();
    if (!c) engine::logErrorOnce(who, ": ", field, " (", o->path(), ") has no ", wanted);
    return c;
}

/// The object, or null (logged once) when the reference is empty or stale.
inline engine::GameObject* object(const engine::Ref<engine::GameObject>& ref, std::string_view who,
                                  std::string_view field) {
    engine::GameObject* o = ref.get();
    if (!o) engine::logErrorOnce(who, ": ", field, ref.empty() ? " is not set" : " was destroyed");
    return o;
}

/// Switches a referenced object on or off; a missing one is logged once and skipped.
inline void show(const engine::Ref<engine::GameObject>& ref, bool on, std::string_view who, std::string_view field) {
    if (engine::GameObject* o = object(ref, who, field)) o->setActive(on);
}

/// How many of this frame's touches end over `button` (the end-tap buttons act once per touch).
int endedTouchesOver(const engine::ScreenTexture& button);
/// How many of this frame's touches begin over `button`.
int beganTouchesOver(const engine::ScreenTexture& button);

/// The screen texture on the component's own object, or null (logged once).
engine::ScreenTexture* ownTexture(const engine::Component& self, std::string_view who);

} // namespace player::util
