// Playing a named clip on a fixture and a sound on a component's own source, the two things
// nearly every house component does. A miss is logged once, naming the component's class, its
// object and the field (core/checked.h), and skipped, so a scene with a hole in it never crashes.
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class ClipPlayer;
} // namespace engine

namespace house {

/// Plays `clip` by name (play, not cross-fade) on the clip player of `target`, an object `self`
/// reached some other way than a field (the hit of a ray, its own object). False, logged once,
/// when the object has none; the player itself logs an unknown clip name.
bool playClip(const engine::Component& self, engine::GameObject& target, std::string_view clip);
/// The same through one of `self`'s fields.
bool playClip(const engine::Component& self, const engine::Ref<engine::GameObject>& target, std::string_view clip);
bool playClip(const engine::Component& self, const engine::Ref<engine::ClipPlayer>& target, std::string_view clip);

/// The AudioSource on `self`'s object, or null, logged once.
engine::AudioSource* ownSource(const engine::Component& self);

/// Plays `clip` once on the AudioSource of `self`'s object. An unset clip is skipped quietly;
/// a missing source is logged once.
void playOnce(const engine::Component& self, const engine::AudioClipRef& clip);

} // namespace house
