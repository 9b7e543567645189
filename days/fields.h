// Writes a flag of a component known only by its class name. The day cycle resets flags of
// components that other issues own (the hide buttons, the bed cameras, the respawn): it asks
// the registry, so a class that is not built yet, or missing on the object, is logged and skipped.
#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace days {

/// Sets `field` of the `className` component on `holder`; false (logged once per class and
/// field) when the object, the component or the field is missing.
bool setFlag(engine::GameObject* holder, std::string_view className, std::string_view field, bool value);

} // namespace days
