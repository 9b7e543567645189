#include "house/camLampBlink.h"

#include "engine/core/reflection.h"

namespace house {

void camLampBlink::reflect(engine::ClassBuilder<camLampBlink>& c) {
    ENGINE_FIELDS(c, startBlink, soundOff, red, grey, pipljud);
}

} // namespace house
