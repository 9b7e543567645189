#include "house/backgroundSound.h"

#include "engine/core/reflection.h"

namespace house {

void backgroundSound::reflect(engine::ClassBuilder<backgroundSound>& c) {
    ENGINE_FIELDS(c, fadeUp, fadeDown, knappLjud);
    ENGINE_OPS(c, buttonClick);
}

void backgroundSound::buttonClick() {
    // SEAM: the ambience issue plays the click here.
}

} // namespace house
