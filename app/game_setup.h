// Registers every game component class (player, enemy, house, days, front end).
#pragma once

namespace app {
void registerGameComponents();
}
