// Writes a flag of a component known only by its class name. The day cycle sets a flag of the
// respawn, which is not built yet: it asks the registry, so a class that does not exist, or is
// missing on the object, is logged and skipped.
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
