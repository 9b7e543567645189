#include "enemy/register.h"

#include "engine/core/reflection.h"
#include "enemy/EnemyAIHagwen.h"

namespace enemy {

void registerEnemyComponents() {
    engine::ComponentRegistry::global()
        .add<EnemyAIHagwen>("EnemyAIHagwen")
        .field("playerHaveTeddy", &EnemyAIHagwen::playerHaveTeddy)
        .field("playerGetCaught", &EnemyAIHagwen::playerGetCaught)
        .field("playerFallDeath", &EnemyAIHagwen::playerFallDeath);
}

} // namespace enemy
