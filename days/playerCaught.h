// The player's side of a capture and of a deadly fall, on the player rig "Player".
//
// SEAM: the capture and fall-death sequences and their scene references come with the
// day-cycle issue. For now the class holds the flags other subsystems write, and its two
// sequences end at once without doing anything.
#pragma once
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace days {

class playerCaught : public engine::Component {
public:
    /// The capture hand-over. Set by the enemy; cleared by both sequences when they start the end of day.
    bool hagwenTakePlayer = false;
    /// The capture zoom has reached its end; set once, never cleared.
    bool stopFOV = false;
    /// The capture zoom runs. Set by the enemy, cleared when the zoom ends.
    bool startFOV = false;
    /// The caught sound has played. Cleared by the end of day.
    bool soundPlaying = false;

    static void reflect(engine::ClassBuilder<playerCaught>& c);

    /// The capture sequence. SEAM: empty until the day-cycle issue.
    engine::Sequence faceHagwen();
    /// The fall-death sequence, started by the movement controller on a deadly landing and
    /// hosted by it. SEAM: empty until the day-cycle issue.
    engine::Sequence fallingDead();
};

} // namespace days
