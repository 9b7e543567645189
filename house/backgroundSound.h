// An ambience source whose volume other parts fade by raising a flag.
//
// SEAM: only the flags and the click sound are here so far; the fades themselves (0.3 per
// second up to 0.1, down to 0) and the zones that cross-fade two sources come with the
// ambience issue, which owns this class from then on.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class backgroundSound : public engine::Component {
public:
    /// Ramp the volume up (to 0.1) / down (to 0); cleared by the fader at its target. Written
    /// by the window climb, the ambience zones, the fall timer, the game start, the new day
    /// and the end of day.
    bool fadeUp = false;
    bool fadeDown = false;
    /// The menu click.
    engine::AudioClipRef knappLjud;

    static void reflect(engine::ClassBuilder<backgroundSound>& c);

    /// SEAM: plays `knappLjud` once on the source (the in-game option and back-to-menu buttons).
    void buttonClick();
};

} // namespace house
