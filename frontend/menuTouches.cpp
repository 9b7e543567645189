/*
 * Turns the frame's touches into answers the buttons act on; without an own texture the answer is
 * that nothing happened. The tap counters keep no state, but heldRelease remembers the press in
 * the caller's two flags and needs the same pair every frame.
 */
#include "frontend/menuTouches.h"

#include "core/buttons.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace frontend {

const engine::ScreenTexture* ownTexture(const engine::Component& self) {
    const auto* own = self.gameObject().getComponent<engine::ScreenTexture>();
    if (!own) engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": the object has no ScreenTexture");
    return own;
}

int endTaps(const engine::Component& self) {
    const engine::ScreenTexture* own = ownTexture(self);
    return own ? core::endedTouchesOver(*own) : 0;
}

int beginTaps(const engine::Component& self) {
    const engine::ScreenTexture* own = ownTexture(self);
    return own ? core::beganTouchesOver(*own) : 0;
}

Held heldRelease(const engine::Component& self, bool& pressed, bool& sounds) {
    const engine::ScreenTexture* own = ownTexture(self);
    if (!own) return Held::None;
    const engine::Input& input = self.world().input;
    // pressed is not cleared here, so Acts returns in every touchless frame until the caller
    // clears it.
    if (input.touchCount() == 0) return pressed ? Held::Acts : Held::None;
    if (!own->hitTest(input.touch(0).position)) {
        pressed = false;
        sounds = false;
        return Held::None;
    }
    pressed = true;
    // A touch held over the button for three frames gives Pressed, None, None.
    if (sounds) return Held::None;
    sounds = true;
    return Held::Pressed;
}

} // namespace frontend
