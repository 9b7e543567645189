// Interstitial pacing: every request of the game goes to the one kept `iterstitial`, which
// consumes the class-wide request flags in its next frame.
//
//   iterstitial::activeads = true;   // entering the game, returning to the menu
//   iterstitial::countads += 1;      // each day change
//
// SEAM: only the class-wide request values are here, so the return to the menu can raise its
// request; the pacing itself (the kept instance, "adsfreq", the ad) comes with the front end's
// ad work, whose class replaces this one.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class iterstitial : public engine::Component {
public:
    /// One request pending (entering the game, returning to the menu).
    static inline bool activeads = false;
    /// Day-change requests.
    static inline int32_t countads = 0;
    /// Set again on returning to the menu; nothing reads it.
    static inline bool activeload = true;

    /// One paced request. SEAM: does nothing until the pacing is built.
    void showInterstitialAd();
    static void reflect(engine::ClassBuilder<iterstitial>& c);
};

} // namespace frontend
