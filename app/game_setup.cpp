#include "app/game_setup.h"

// Each subsystem adds its include and register call here.
#include "days/register.h"
#include "enemy/register.h"
#include "frontend/register.h"

namespace app {

void registerGameComponents() {
    enemy::registerEnemyComponents();
    days::registerDaysComponents();
    frontend::registerFrontendComponents();
}

} // namespace app
