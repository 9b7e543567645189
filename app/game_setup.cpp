#include "app/game_setup.h"

// Each subsystem adds its include and register call here.

namespace app {

void registerGameComponents() {}

} // namespace app
