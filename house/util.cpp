/*
 * Resolves a scene reference or a component, acts on it when it is there and otherwise does
 * nothing beyond a log line. The overloads that take a reference look it up through object() first
 * and then work on the object itself.
 */
#include "house/util.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace house::util {

void show(const engine::Ref<engine::GameObject>& ref, bool on, std::string_view who, std::string_view field) {
    if (engine::GameObject* o = object(ref, who, field)) o->setActive(on);
}

bool playClip(engine::GameObject& target, std::string_view clip, std::string_view who) {
    auto* player = target.getComponent<engine::ClipPlayer>();
    if (!player) {
        engine::logErrorOnce(who, ": ", target.path(), " has no ClipPlayer for \"", clip, "\"");
        return false;
    }
    return player->play(clip);
}

bool playClip(const engine::Ref<engine::GameObject>& target, std::string_view clip, std::string_view who,
              std::string_view field) {
    engine::GameObject* o = object(target, who, field);
    return o && playClip(*o, clip, who);
}

void playOnce(engine::GameObject& self, const engine::AudioClipRef& clip, std::string_view who) {
    // Both tests must hold for the quiet exit: a clip that has a name but nothing behind it still
    // goes on to the source, so only a field left wholly unset is dropped here.
    if (clip.name().empty() && !clip) return;
    auto* source = self.getComponent<engine::AudioSource>();
    if (!source) {
        engine::logErrorOnce(who, ": ", self.path(), " has no AudioSource for \"", clip.name(), "\"");
        return;
    }
    source->playOneShot(clip);
}

bool endedOn(const engine::World& world, const engine::ScreenTexture& button) {
    for (const engine::Touch& t : world.input.touches())
        if (t.phase == engine::TouchPhase::Ended && button.hitTest(t.position)) return true;
    return false;
}

} // namespace house::util
