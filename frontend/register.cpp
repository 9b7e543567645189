#include "frontend/register.h"

namespace frontend {

// The menus, options and ad components come with the front-end issue; the sensitivity
// store is a plain class and needs no registration.
void registerFrontendComponents() {}

} // namespace frontend
