// The per-object clip player: named clips of keyframed local transforms (of its object and
// the children they name by path) and events, played, cross-faded and stopped by name.
//
//   {"type": "ClipPlayer", "fields": {"clips": ["InnerdoorOpen", "InnerdoorClose"],
//                                     "clip": "InnerdoorOpen", "playAutomatically": false}}
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/clip_mixer.h"

namespace engine {

class ClipPlayer : public AnimationPlayer {
public:
    static void reflect(ClassBuilder<ClipPlayer>& c);

    // --- fields (scene data) ---
    /// Clips this player holds, by name (content/clips/<name>.json). Read on first use of a name.
    std::vector<AnimationClipRef> clips;
    /// Default clip: played on enable when playAutomatically; held even if missing from `clips`.
    AnimationClipRef clip;
    /// Play `clip` whenever the player is enabled (a clip still playing is not rewound).
    bool playAutomatically = true;

    void onEnable() override;
    /// A state for each clip it holds (and the default one).
    void keepRoom() override { mixer_.keepRoom(clips.size() + 1); }

    // --- playback (all by clip name; an unknown name logs once and does nothing) ---
    /// Stops the other clips and plays this one; a clip already playing is not rewound.
    /// False when the player holds no clip of that name.
    bool play(std::string_view name);
    /// Plays the default clip (the "play" operation of scene data and events).
    void playDefault();
    /// Fades to this clip over fadeLength seconds from the current pose; the others fade out
    /// and stop. False when the player holds no clip of that name.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    /// Playing, or fading; false once a once clip has ended or the clip was stopped.
    bool isPlaying(std::string_view name) const;
    /// Any clip playing.
    bool isPlaying() const;

    /// Per-clip playback rate, kept across plays and stops. Negative runs the clip back to
    /// its start, where it stops; played at its start with a negative speed it begins at its end.
    void setSpeed(std::string_view name, float speed);
    /// The clip's speed (1 until set); 0 for an unknown name.
    float speed(std::string_view name) const;
    /// Seconds into the clip (0 when stopped); 0 for an unknown name.
    float time(std::string_view name) const;
    /// Moves the clip's time (clamped to 0..length); crossing events does not fire them.
    void setTime(std::string_view name, float seconds);
    /// Seconds; 0 for an unknown name.
    float length(std::string_view name) const;
    /// Adds a clip from content by name; false (logged) when it cannot be loaded.
    bool addClip(std::string_view name);
    /// Adds a clip made in code (tools, tests), under its own name or `name`.
    void addClip(ClipPtr clip, std::string_view name = {});
    /// The state of a clip (its time, speed, weight), or null; for debugging and tools.
    const ClipState* state(std::string_view name) const;

private:
    /// The state of a held clip, created on first use from `clips` / `clip`.
    ClipState* lookup(std::string_view name, const char* what);
    ClipState* lookup(std::string_view name, const char* what) const;
};

} // namespace engine
