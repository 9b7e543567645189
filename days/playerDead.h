// The game-over sequences on "GameController": the enemy over the player, and the guillotine.
//
// SEAM: both sequences come with the game-over issue; until then they end at once. The new day
// starts them on startNewDay and alternates them through "DiffGOsceneData".
#pragma once
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace days {

class playerDead : public engine::Component {
public:
    /// A game-over sequence runs; the knock-out spawns no ragdoll meanwhile.
    bool endSceneRunning = false;

    static void reflect(engine::ClassBuilder<playerDead>& c);

    /// The enemy over the player. SEAM: ends at once until the game-over issue.
    engine::Sequence startEndScene();
    /// The guillotine. SEAM: ends at once until the game-over issue.
    engine::Sequence startEndScene2();
};

} // namespace days
