// Small helpers the house components share: reaching a component through a scene reference,
// playing a named clip on an object, switching referenced objects, sounds on the own source.
// Every miss is logged once and skipped, so a scene with a hole in it never crashes.
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {
class ClipPlayer;
class ScreenTexture;
} // namespace engine

namespace house::util {

/// The object, or null (logged once) when the reference is empty or stale.
inline engine::GameObject* object(const engine::Ref<engine::GameObject>& ref, std::string_view who,
                                  std::string_view field) {
    engine::GameObject* o = ref.get();
    if (!o) engine::logErrorOnce(who, ": ", field, ref.empty() ? " is not set" : " was destroyed");
    return o;
}

/// The component T on the object `holder` names, or null (logged once).
template <class T>
T* on(const engine::Ref<engine::GameObject>& holder, std::string_view who, std::string_view field,
      std::string_view wanted) {
    engine::GameObject* o = object(holder, who, field);
    if (!o) return nullptr;
    T* c = o->getComponent<T>();
    if (!c) engine::logErrorOnce(who, ": ", field, " (", o->path(), ") has no ", wanted);
    return c;
}

/// Switches a referenced object on or off; a missing one is logged once and skipped.
void show(const engine::Ref<engine::GameObject>& ref, bool on, std::string_view who, std::string_view field);

/// Plays a clip by name on the object's clip player (play, not cross-fade). False, logged
/// once, when the object has no clip player; the player itself logs an unknown clip name.
bool playClip(engine::GameObject& target, std::string_view clip, std::string_view who);
bool playClip(const engine::Ref<engine::GameObject>& target, std::string_view clip, std::string_view who,
              std::string_view field);

/// Plays `clip` once on the AudioSource of `self`'s object. An unset clip is skipped quietly;
/// a missing source is logged once.
void playOnce(engine::GameObject& self, const engine::AudioClipRef& clip, std::string_view who);

/// True when a touch of this frame ended (the finger was lifted) over the texture.
bool endedOn(const engine::World& world, const engine::ScreenTexture& button);

} // namespace house::util
