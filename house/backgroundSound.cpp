#include "house/backgroundSound.h"

namespace house {

void backgroundSound::buttonClick() {
    // SEAM: the ambience issue plays the click here.
}

} // namespace house
