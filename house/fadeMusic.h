// The background music source; it fades out while the hunt music plays.
//
// SEAM: the fader itself comes with the ambience issue. The enemy's dormant hunt fader
// writes `momHunting` now.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class fadeMusic : public engine::Component {
public:
    /// Nothing reads these four.
    engine::AudioClipRef Music, BookMusic;
    float volume = 0;
    bool fading = false;
    /// The music should play; it is playing.
    bool playMusic = false, musicOn = false;
    /// The hunt music is on: fade this music out. Written by FadeHuntMusic.
    bool momHunting = false;
    /// Faded out and waiting to come back.
    bool stopFade = false;

    static void reflect(engine::ClassBuilder<fadeMusic>& c);
};

} // namespace house
