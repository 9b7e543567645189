// The enemy's brain. Its public flags are the enemy's whole input contract: other subsystems
// steer her by writing them.
//
// SEAM: only the flags the player's movement and item code write are here so far; the brain
// itself (patrol, hearing, sight, chase, capture) and the rest of its flags come with the
// enemy issue, which owns this class from then on.
#pragma once
#include "engine/core/component.h"

namespace enemy {

class EnemyAIHagwen : public engine::Component {
public:
    /// The player carries the teddy; she hunts the player while it is set.
    /// Written by the item hub (pickUp) when the teddy is taken, put back or dropped.
    bool playerHaveTeddy = false;
    /// The player is caught or dead for this day. Set by the movement controller's deadly landing.
    bool playerGetCaught = false;
    /// The player died from a fall. Set by the movement controller's deadly landing.
    bool playerFallDeath = false;
    /// She sees the player now. Cleared by the window climb (the player leaves her sight).
    bool seePlayer = false;
};

} // namespace enemy
