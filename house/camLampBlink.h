// The security camera's lamp over the cage: blinks red with a beep until told to stop.
//
// A cycle shows grey for 0.5 s, then red for 0.5 s with one beep, and asks for the next cycle.
// `soundOff` ends it: the cycle that reads it leaves the lamp grey and asks for no other.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class camLampBlink : public engine::Component {
public:
    /// Request to run one blink cycle; cleared when the cycle starts. Set by the camera zone
    /// and by each cycle for the next.
    bool startBlink = false;
    /// Stop: the next cycle leaves the lamp grey and ends the blinking; also mutes the beep of
    /// a cycle already running. Set by the camera zone, the enemy at the cage door and the
    /// release of the cage.
    bool soundOff = false;
    /// The lamp's two main textures (names under content/textures/).
    std::string red, grey;
    /// The beep.
    engine::AudioClipRef pipljud;

    static void reflect(engine::ClassBuilder<camLampBlink>& c);
    void update() override;

private:
    engine::Sequence blink();
    void show(const std::string& texture);
};

} // namespace house
