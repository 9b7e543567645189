#include "frontend/iterstitial.h"

#include "engine/core/reflection.h"

namespace frontend {

// SEAM: the paced request is built with the front end's ad work.
void iterstitial::showInterstitialAd() {}

void iterstitial::reflect(engine::ClassBuilder<iterstitial>& c) { ENGINE_OPS(c, showInterstitialAd); }

} // namespace frontend
