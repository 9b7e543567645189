/*
 * Counts the touches of one phase that hit a button, read from the input of the button's own
 * world.
 */
#include "core/buttons.h"

#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace core {

namespace {
int touchesOver(const engine::ScreenTexture& button, engine::TouchPhase phase) {
    int n = 0;
    // Phase is compared first, so hitTest runs only for touches in that phase.
    for (const engine::Touch& t : button.world().input.touches())
        if (t.phase == phase && button.hitTest(t.position)) ++n;
    return n;
}
} // namespace

int endedTouchesOver(const engine::ScreenTexture& button) { return touchesOver(button, engine::TouchPhase::Ended); }
int beganTouchesOver(const engine::ScreenTexture& button) { return touchesOver(button, engine::TouchPhase::Began); }

} // namespace core
