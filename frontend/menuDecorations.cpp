/*
 * Drives the decorations from their start methods, with timed sequences for the head and the fade
 * and a delayed destroy for the text. The head keeps going through headMove: glance sets it as its
 * last step, and update answers by starting the next one.
 */
#include "frontend/menuDecorations.h"

#include "core/checked.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace frontend {

void movHead::face(const std::string& texture) {
    if (engine::ScreenTexture* h = core::need(*this, head)) h->texture = texture;
}

engine::Sequence movHead::glance(bool first) {
    // Later glances skip this because the previous one ended on headR. The head turns left at
    // about 10 s, right at 20, left at 30.
    if (first) face(headR);
    co_await engine::wait(10);
    face(headL);
    co_await engine::wait(10);
    face(headR);
    headMove = true;
}

void movHead::start() { startSequence(glance(true), "movHead.glance"); }

void movHead::update() {
    if (!headMove) return;
    // Cleared before the start; left set, it would add another running glance every frame.
    headMove = false;
    startSequence(glance(false), "movHead.glance");
}

void movHead::reflect(engine::ClassBuilder<movHead>& c) { ENGINE_FIELDS(c, headR, headL, head, headMove); }

engine::Sequence fadeText1::fade() {
    co_await engine::wait(2);
    // The end level itself is never written: the fade stops just above 0.
    for (float t = 0; t < 1; t += world().time.deltaTime * fadeTextSpeed) {
        // At speed 1 with frames of 0.25 s, alpha goes 1, 0.75, 0.5, 0.25.
        if (engine::ScreenTexture* s = core::need(*this, text)) s->setAlpha(1 - t);
        co_await engine::nextFrame();
    }
}

void fadeText1::start() { startSequence(fade(), "fadeText1.fade"); }

void fadeText1::reflect(engine::ClassBuilder<fadeText1>& c) { ENGINE_FIELDS(c, text, fadeTextSpeed); }

void DestroyText::start() { world().destroy(gameObject(), 3); }

void DestroyText::reflect(engine::ClassBuilder<DestroyText>&) {}

} // namespace frontend
