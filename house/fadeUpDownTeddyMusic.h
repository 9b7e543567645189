// The chase music: it fades up while the enemy hunts a player who carries the teddy and fades
// out when the chase ends (slower after a capture).
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// The chase music's full level, and its fades in volume per second: up, down when the chase
/// ends, down after a capture.
inline constexpr float kChaseLevel = 0.7f;
inline constexpr float kChaseUpSpeed = 0.2f;
inline constexpr float kChaseDownSpeed = 0.1f;
inline constexpr float kCaughtDownSpeed = 0.05f;

/// On the chase music source (an AudioSource playing its own looping clip).
class fadeUpDownTeddyMusic : public engine::Component {
public:
    /// Fade out after a capture; cleared once silent. Set by the end of day.
    bool playerCaught = false;
    /// Chase music on. Written every step by the enemy's teddy stage (set while the teddy is
    /// carried, cleared 7 s after it was put down); cleared here once the music is silent.
    bool startFade = false;
    /// Reached full level; playback started.
    bool musicOn = false, startMusic = false;
    /// Nothing reads these.
    bool stopMusic = false;
    float volume = 0;

    static void reflect(engine::ClassBuilder<fadeUpDownTeddyMusic>& c);
    void update() override;
};

} // namespace house
