// The interstitial pacing of the front end: every second request, counted across launches in
// "adsfreq", shows an ad.
//
// SEAM: the pacing comes with the front end's ads; for now only the class-wide request
// counter exists, which each new day, the menu's continue button and the way back to the menu
// raise. Nothing reads it yet.
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace frontend {

class iterstitial : public engine::Component {
public:
    /// Interstitial requests so far (class-wide). SEAM: nothing turns them into ads yet.
    static inline int countads = 0;
    /// An ad is showing (class-wide). SEAM: nothing sets it yet.
    static inline bool activeads = false;

    static void reflect(engine::ClassBuilder<iterstitial>& c);
};

} // namespace frontend
