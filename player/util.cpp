/*
 * Counts how many of this frame's touches begin or end over a button, and fetches a component's
 * own screen texture. The two public counters share one loop and differ only in the phase they
 * pass.
 */
#include "player/util.h"

#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace player::util {

namespace {
int touchesOver(const engine::ScreenTexture& button, engine::TouchPhase phase) {
    int n = 0;
    // Phase and position must both fit in this frame, so a touch that began elsewhere still counts
    // when it ends here.
    for (const engine::Touch& t : button.world().input.touches())
        if (t.phase == phase && button.hitTest(t.position)) ++n;
    return n;
}
} // namespace

int endedTouchesOver(const engine::ScreenTexture& button) { return touchesOver(button, engine::TouchPhase::Ended); }
int beganTouchesOver(const engine::ScreenTexture& button) { return touchesOver(button, engine::TouchPhase::Began); }

engine::ScreenTexture* ownTexture(const engine::Component& self, std::string_view who) {
    auto* t = self.gameObject().getComponent<engine::ScreenTexture>();
    if (!t) engine::logErrorOnce(who, " on ", self.gameObject().path(), ": the object has no ScreenTexture");
    return t;
}

} // namespace player::util
