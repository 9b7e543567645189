// The chase music source: it fades up while the enemy hunts a player who carries the teddy.
//
// SEAM: the fader itself comes with the ambience issue. The enemy writes `startFade` now.
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class fadeUpDownTeddyMusic : public engine::Component {
public:
    /// Fade out after a capture. Set by the end of day.
    bool playerCaught = false;
    /// Chase music on. Written every step by the enemy's teddy stage (set while the teddy is
    /// carried, cleared 7 s after it was put down).
    bool startFade = false;
    /// Reached full level; playback started.
    bool musicOn = false, startMusic = false;
    /// Nothing reads these.
    bool stopMusic = false;
    float volume = 0;

    static void reflect(engine::ClassBuilder<fadeUpDownTeddyMusic>& c);
};

} // namespace house
