/*
 * Looks up components and named objects for a calling component and plays sounds and clips on
 * them. The lookups return a pointer or null after logging the miss, and the play helpers build on
 * them, so a caller needs a null check but no message of its own. Nothing is cached: each call
 * searches again.
 */
#include "house/periphery_util.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace house::periphery {

namespace {
// `what` goes into the log line only; the search itself goes by the type T, so the two have to be
// kept in step by hand.
template <class T> T* own(const engine::Component& self, const char* what) {
    T* t = self.gameObject().getComponent<T>();
    if (!t)
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": the object has no ",
                             what);
    return t;
}
} // namespace

bool tagged(const engine::Collider& other, std::string_view tag) {
    return other.gameObject().compareTag(tag);
}

engine::AudioSource* ownSource(const engine::Component& self) {
    return own<engine::AudioSource>(self, "AudioSource");
}
engine::Rigidbody* ownBody(const engine::Component& self) {
    return own<engine::Rigidbody>(self, "Rigidbody");
}
engine::ClipPlayer* ownClips(const engine::Component& self) {
    return own<engine::ClipPlayer>(self, "ClipPlayer");
}

void playOnce(const engine::Component& self, const engine::AudioClipRef& clip) {
    // Tested before the source is looked up, so an object with no clip set is not reported for
    // lacking an AudioSource.
    if (clip.name().empty()) return;
    if (engine::AudioSource* s = ownSource(self)) s->playOneShot(clip);
}

engine::GameObject* findNamed(const engine::Component& self, std::string_view name) {
    engine::GameObject* o = self.world().find(name);
    if (!o)
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(),
                             ": no active object named \"", name, "\"");
    return o;
}

bool playClipOn(const engine::Component& self, engine::GameObject* target, std::string_view clip) {
    // Null is accepted without a log line, so the result of findNamed can be passed straight in:
    // that call has already reported the miss.
    if (!target) return false;
    auto* player = target->getComponent<engine::ClipPlayer>();
    if (!player) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": ", target->path(),
                             " has no ClipPlayer for \"", clip, "\"");
        return false;
    }
    return player->play(clip);
}

} // namespace house::periphery
