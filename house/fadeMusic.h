// The game's background music. It plays while `playMusic` is set and fades out while the hunt
// music plays (FadeHuntMusic raises `momHunting`), coming back once the hunt is over.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// The music's level when it comes back, and the speed of its fades (volume per second).
inline constexpr float kMusicLevel = 0.3f;
inline constexpr float kMusicFadeSpeed = 0.2f;

/// On the music source (an AudioSource playing its own looping clip).
class fadeMusic : public engine::Component {
public:
    /// Nothing reads these four.
    engine::AudioClipRef Music, BookMusic;
    float volume = 0;
    bool fading = false;
    /// The music should play (scene value); it is playing.
    bool playMusic = false, musicOn = false;
    /// The hunt music is on: fade this music out. Written by FadeHuntMusic.
    bool momHunting = false;
    /// Faded out and waiting to come back.
    bool stopFade = false;

    static void reflect(engine::ClassBuilder<fadeMusic>& c);
    void update() override;
};

} // namespace house
