// The day hub's fade routines (the day texts, the black screen, the stick), on the shared fade rule.
#include "core/checked.h"
#include "core/fade.h"
#include "days/startNewDay.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace days {

namespace {
// The callbacks run long after this function has returned, and they refer to `self`, `tex` and
// `speed` by reference. Pass only members of the component, never a temporary or a local, and keep
// the component alive until the fade ends.
engine::Sequence fadeOn(startNewDay& self, const engine::Ref<engine::ScreenTexture>& tex, const float& speed,
                        float from, float to) {
    return core::fade(
        from, to, [&speed] { return speed; },
        [&tex](float a) {
            // With the texture gone the write is skipped, but the fade still runs its course.
            if (auto* t = core::live(tex)) t->setAlpha(a);
        },
        [&self] { return self.world().time.deltaTime; });
}
} // namespace

// The unnamed third argument is ignored here and in the routines below; the pace comes from the
// speed field.
engine::Sequence startNewDay::FadeText1(float s, float e, float) { return fadeOn(*this, day1, fadeTextSpeed, s, e); }
engine::Sequence startNewDay::FadeText2(float s, float e, float) { return fadeOn(*this, day2, fadeTextSpeed, s, e); }
engine::Sequence startNewDay::FadeText3(float s, float e, float) { return fadeOn(*this, day3, fadeTextSpeed, s, e); }
engine::Sequence startNewDay::FadeText4(float s, float e, float) { return fadeOn(*this, day4, fadeTextSpeed, s, e); }
engine::Sequence startNewDay::FadeText5(float s, float e, float) { return fadeOn(*this, day5, fadeTextSpeed, s, e); }
engine::Sequence startNewDay::FadeText5LD(float s, float e, float) {
    return fadeOn(*this, day5LastDay, fadeTextSpeed, s, e);
}
engine::Sequence startNewDay::FadeText6(float s, float e, float) { return fadeOn(*this, day6, fadeTextSpeed, s, e); }
engine::Sequence startNewDay::Fade(float s, float e, float) { return fadeOn(*this, blackScreen, fadeBlackSpeed, s, e); }
// The stick fades at the text speed, not at the black screen's.
engine::Sequence startNewDay::FadeJoy(float s, float e, float) {
    return fadeOn(*this, joystickTexture, fadeTextSpeed, s, e);
}

} // namespace days
