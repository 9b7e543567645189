// The security camera's lamp over the cage: blinks red with a beep until told to stop.
//
// SEAM: the blink cycle comes with the cage issue. The enemy's cage-door zone writes
// `soundOff` now.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class camLampBlink : public engine::Component {
public:
    /// Request to run one blink cycle; cleared when the cycle starts.
    bool startBlink = false;
    /// Stop: the next cycle leaves the lamp grey and ends the blinking. Set by the camera
    /// zone, the enemy at the cage door and the release of the cage.
    bool soundOff = false;
    /// The lamp's two main textures (names under content/textures/).
    std::string red, grey;
    /// The beep.
    engine::AudioClipRef pipljud;

    static void reflect(engine::ClassBuilder<camLampBlink>& c);
};

} // namespace house
