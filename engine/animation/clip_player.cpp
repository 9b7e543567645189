/*
 * Turns clip names into mixer states and forwards playback requests to the mixer. The by-name
 * playback calls and queries go through lookup, which returns the existing ClipState or makes one
 * from the matching reference, so clip data is resolved when a name is first used. Speed and time
 * live in that state and can therefore be set before the clip is ever played. addClip writes both
 * the field list and the mixer, because lookup consults the mixer first.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

void ClipPlayer::reflect(ClassBuilder<ClipPlayer>& c) {
    ENGINE_FIELDS(c, clips, clip, playAutomatically);
    // Bound to playDefault because play itself needs a clip name. The cast on the next line
    // selects the stop overload without arguments.
    c.op("play", &ClipPlayer::playDefault);
    c.op("stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::stop));
}

ClipState* ClipPlayer::lookup(std::string_view name, const char* what) {
    if (ClipState* s = mixer_.find(name)) return s;
    auto make = [&](AnimationClipRef& ref) -> ClipState* {
        const ClipPtr& c = ref.resolve(world());
        if (!c) return nullptr;
        return &mixer_.add(name, c, c->wrap);
    };
    if (!name.empty()) {
        // The first entry with the name decides: if its reference does not resolve, the result is
        // null without trying later duplicates or the default clip.
        for (AnimationClipRef& ref : clips)
            if (ref.name == name) return make(ref);
        if (clip.name == name) return make(clip);
    }
    logErrorOnce("ClipPlayer on ", gameObject().path(), ": ", what, ": no clip \"", name, "\"");
    return nullptr;
}

ClipState* ClipPlayer::lookup(std::string_view name, const char* what) const {
    // Creating a state on first use is a cache fill, not a change the caller can see.
    return const_cast<ClipPlayer*>(this)->lookup(name, what);
}

void ClipPlayer::onEnable() {
    AnimationPlayer::onEnable();
    if (playAutomatically && !clip.empty()) play(clip.name);
}

bool ClipPlayer::play(std::string_view name) {
    ClipState* s = lookup(name, "play");
    if (!s) return false;
    mixer_.play(*s);
    return true;
}

void ClipPlayer::playDefault() {
    if (clip.empty()) {
        logErrorOnce("ClipPlayer on ", gameObject().path(), ": play: no default clip");
        return;
    }
    play(clip.name);
}

bool ClipPlayer::crossFade(std::string_view name, float fadeLength) {
    ClipState* s = lookup(name, "crossFade");
    if (!s) return false;
    mixer_.crossFade(*s, fadeLength);
    return true;
}

void ClipPlayer::stop() { mixer_.stopAll(); }

void ClipPlayer::stop(std::string_view name) {
    if (ClipState* s = lookup(name, "stop")) mixer_.stop(*s);
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* s = lookup(name, "isPlaying");
    return s && s->playing;
}

bool ClipPlayer::isPlaying() const { return mixer_.anyPlaying(); }

void ClipPlayer::setSpeed(std::string_view name, float speed) {
    if (ClipState* s = lookup(name, "setSpeed")) s->speed = speed;
}

float ClipPlayer::speed(std::string_view name) const {
    const ClipState* s = lookup(name, "speed");
    // A result of 0 can also be a speed that was set to 0, so it does not prove that the name is
    // unknown.
    return s ? s->speed : 0.0f;
}

float ClipPlayer::time(std::string_view name) const {
    const ClipState* s = lookup(name, "time");
    return s ? s->time : 0.0f;
}

void ClipPlayer::setTime(std::string_view name, float seconds) {
    // With a length of 2, a request for 5 gives 2 and -1 gives 0. Only the time changes, so a
    // stopped clip stays stopped and running fades carry on.
    if (ClipState* s = lookup(name, "setTime")) s->time = std::clamp(seconds, 0.0f, s->clip->length);
}

float ClipPlayer::length(std::string_view name) const {
    const ClipState* s = lookup(name, "length");
    return s ? s->clip->length : 0.0f;
}

bool ClipPlayer::addClip(std::string_view name) {
    std::string error;
    ClipPtr c = loadClip(world(), name, error);
    if (!c) {
        logErrorOnce("ClipPlayer on ", gameObject().path(), ": addClip: ", error);
        return false;
    }
    addClip(std::move(c), name);
    return true;
}

void ClipPlayer::addClip(ClipPtr c, std::string_view name) {
    if (!c) {
        logErrorOnce("ClipPlayer on ", gameObject().path(), ": addClip: no clip given");
        return;
    }
    const std::string n = name.empty() ? c->name : std::string(name);
    auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClipRef& r) { return r.name == n; });
    AnimationClipRef ref(c);
    // The entry must carry the requested name, which may differ from the clip's own, since lookup
    // compares ref.name.
    ref.name = n;
    if (it == clips.end()) clips.push_back(ref);
    else *it = ref;
    // Needed even when the list entry was just replaced: a state that already exists would
    // otherwise be found first by lookup and go on using the old clip.
    mixer_.add(n, c, c->wrap);
}

// Unlike lookup this neither creates a state nor logs, so a held clip that has not been used yet
// gives null.
const ClipState* ClipPlayer::state(std::string_view name) const { return mixer_.find(name); }

} // namespace engine
