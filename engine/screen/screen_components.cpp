// The screen module's component classes; each declares its table beside its code.
#include "engine/core/reflection.h"
#include "engine/screen/screen.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"

namespace engine {

void registerScreenComponents() {
    auto& r = ComponentRegistry::global();
    r.add<ScreenTexture>("ScreenTexture");
    r.add<ScreenText>("ScreenText");
    r.add<UICanvas>("UICanvas");
    r.add<UIImage>("UIImage");
    r.add<UIText>("UIText");
    r.add<UIButton>("UIButton");
    r.add<UIDropdown>("UIDropdown");
}

} // namespace engine
