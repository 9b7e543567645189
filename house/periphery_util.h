// Helpers the scares, props, render utilities and the second monster share. Every miss is
// logged once (naming the class and the object) and the caller skips what needed it.
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class AudioClipRef;
class AudioSource;
class ClipPlayer;
class Collider;
class Rigidbody;
} // namespace engine

namespace house::periphery {

/// The entering collider's object carries the tag.
bool tagged(const engine::Collider& other, std::string_view tag);

/// A component of the caller's own object, or null with one logged line.
engine::AudioSource* ownSource(const engine::Component& self);
engine::Rigidbody* ownBody(const engine::Component& self);
engine::ClipPlayer* ownClips(const engine::Component& self);

/// Plays `clip` once on the caller's own source; an unset clip is skipped quietly.
void playOnce(const engine::Component& self, const engine::AudioClipRef& clip);

/// The first active object of that name, or null with one logged line naming the caller.
engine::GameObject* findNamed(const engine::Component& self, std::string_view name);

/// Plays a clip by name on the clip player of `target`; false (logged once) without one.
bool playClipOn(const engine::Component& self, engine::GameObject* target, std::string_view clip);

} // namespace house::periphery
