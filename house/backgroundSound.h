// An ambience bed: a looping source whose volume other parts fade by raising a flag, never by
// setting it. The zones in ambience.h cross-fade two beds; the window climb, the fall timer, the
// game start, the new day and the end of day raise the flags too.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// The level a bed fades up to, and the speed of both of its fades (volume per second).
inline constexpr float kBedLevel = 0.1f;
inline constexpr float kBedFadeSpeed = 0.3f;

/// On each ambience source (an AudioSource on the same object).
class backgroundSound : public engine::Component {
public:
    /// Ramp the volume up to kBedLevel / down to 0; each is cleared when its fade arrives.
    /// Raised together, fadeUp wins.
    bool fadeUp = false;
    bool fadeDown = false;
    /// The menu click.
    engine::AudioClipRef knappLjud;

    static void reflect(engine::ClassBuilder<backgroundSound>& c);
    void update() override;
    /// Plays `knappLjud` once on the source (the in-game option and back-to-menu buttons).
    void buttonClick();
};

} // namespace house
