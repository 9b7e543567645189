// Brings her back after a knock-out: once the plain ragdoll has faded, the difficulty's delay
// runs, then she stands at one of her four start points with the knock-out state cleared.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace days {

class hagwenRestart : public engine::Component {
public:
    /// Her root object "HagwenParent".
    engine::Ref<engine::GameObject> Hagwen;
    /// Her visible body, switched on again at the respawn.
    engine::Ref<engine::GameObject> HagwenBody;
    /// The four respawn points.
    engine::Ref<engine::GameObject> HagwenStartPos1, HagwenStartPos2, HagwenStartPos3, HagwenStartPos4;
    /// Respawn delay still to run, seconds; set from the difficulty when the scene starts.
    float timerCount = 0;
    /// The delay runs. Set by the plain ragdoll once it has faded.
    bool startTimer = false;
    /// The last respawn point drawn, 1..4.
    float RandomNR = 0;
    /// The player died from a fall while she lay knocked out (the fall death sets it): the
    /// ragdoll fades at once and she is back without the delay.
    bool playerFallDead = false;

    /// Respawn delay for a "DiffData" value, seconds; negative for a value that has none.
    static float delayFor(int diff);

    static void reflect(engine::ClassBuilder<hagwenRestart>& c);
    void start() override;
    void update() override;
    /// Clears her knock-out and sauna state; with the teddy carried she resumes the chase.
    void noArrow();

private:
    void resetDelay();
};

} // namespace days
