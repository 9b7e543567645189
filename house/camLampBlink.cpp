/*
 * Swaps the lamp's texture in one-second cycles, each a sequence that raises startBlink at its end
 * so that update starts the next.
 */
#include "house/camLampBlink.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "house/play.h"

namespace house {

void camLampBlink::reflect(engine::ClassBuilder<camLampBlink>& c) {
    ENGINE_FIELDS(c, startBlink, soundOff, red, grey, pipljud);
}

void camLampBlink::update() {
    if (!startBlink) return;
    startBlink = false;
    startSequence(blink(), "blink");
}

engine::Sequence camLampBlink::blink() {
    // Read once, so a stop raised 0.2 s into a cycle still shows red, silently, at 0.5 s; the next
    // cycle then shows grey and ends.
    const bool stop = soundOff;
    show(grey);
    if (stop) co_return;
    co_await engine::wait(0.5f);
    show(red);
    if (!soundOff) playOnce(*this, pipljud);
    co_await engine::wait(0.5f);
    startBlink = true;
}

void camLampBlink::show(const std::string& texture) {
    if (auto* r = gameObject().getComponent<engine::MeshRenderer>()) r->material().mainTexture = texture;
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no MeshRenderer");
}

} // namespace house
