/*
 * Moves an audio source's volume a little each frame while a fade flag is raised, and lowers the
 * flag once the target is reached.
 */
#include "house/backgroundSound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "house/play.h"

namespace house {

void backgroundSound::reflect(engine::ClassBuilder<backgroundSound>& c) {
    ENGINE_FIELDS(c, fadeUp, fadeDown, knappLjud);
    ENGINE_OPS(c, buttonClick);
}

void backgroundSound::update() {
    if (!fadeUp && !fadeDown) return;
    engine::AudioSource* source = ownSource(*this);
    if (!source) return;
    const float step = kBedFadeSpeed * world().time.deltaTime;
    if (fadeUp) {
        source->setVolume(source->volume() + step);
        // At 0.02 s a frame the step is 0.006: from silence the seventeenth step gives 0.102,
        // which is set back to 0.1.
        if (source->volume() > kBedLevel) {
            fadeUp = false;
            source->setVolume(kBedLevel);
        }
    }
    if (fadeDown) {
        // The source's clamp stops the fall at exactly 0.
        source->setVolume(source->volume() - step);
        if (source->volume() == 0) fadeDown = false;
    }
    // While the rise is still under way, this frame's two steps have cancelled out; dropping
    // fadeDown lets the rise go on alone.
    if (fadeUp) fadeDown = false;
}

void backgroundSound::buttonClick() { playOnce(*this, knappLjud); }

} // namespace house
