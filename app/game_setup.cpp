#include "app/game_setup.h"

// Each subsystem adds its include and register call here.
#include "days/register.h"
#include "enemy/register.h"
#include "frontend/register.h"
#include "house/register.h"
#include "player/register.h"

namespace app {

void registerGameComponents() {
    player::registerPlayerComponents();
    enemy::registerEnemyComponents();
    house::registerHouseComponents();
    days::registerDaysComponents();
    frontend::registerFrontendComponents();
}

} // namespace app
