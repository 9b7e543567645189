/*
 * Plays named clips and one-shot sounds for house components. The three playClip overloads differ
 * in how they reach the clip player: by searching a given object, through an object field, or
 * through a field that holds the player itself. Each ends in the player's own play and hands back
 * its result, or false when there is no player.
 */
#include "house/play.h"

#include "core/checked.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace house {

bool playClip(const engine::Component& self, engine::GameObject& target, std::string_view clip) {
    auto* player = target.getComponent<engine::ClipPlayer>();
    if (!player) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": ", target.path(),
                             " has no ClipPlayer for \"", clip, "\"");
        return false;
    }
    return player->play(clip);
}

// The lookup through the field comes first; the && then keeps play from being called on a null
// player.
bool playClip(const engine::Component& self, const engine::Ref<engine::GameObject>& target, std::string_view clip) {
    auto* player = core::on<engine::ClipPlayer>(self, target);
    return player && player->play(clip);
}

bool playClip(const engine::Component& self, const engine::Ref<engine::ClipPlayer>& target, std::string_view clip) {
    auto* player = core::need(self, target);
    return player && player->play(clip);
}

engine::AudioSource* ownSource(const engine::Component& self) {
    auto* source = self.gameObject().getComponent<engine::AudioSource>();
    if (!source) engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": no AudioSource");
    return source;
}

void playOnce(const engine::Component& self, const engine::AudioClipRef& clip) {
    // Skipped only if the clip has no name and also tests false. A clip with a name goes on to the
    // source even when it tests false.
    if (clip.name().empty() && !clip) return;
    if (auto* source = ownSource(self)) source->playOneShot(clip);
}

} // namespace house
