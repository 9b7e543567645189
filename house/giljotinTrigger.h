// The guillotine's cut area: the melon laid in it waits for the blade.
//
// SEAM: the guillotine comes with the traps issue; until then only the flag the melon sets exists.
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// On the guillotine.
class giljotinTrigger : public engine::Component {
public:
    /// The melon lies under the blade (set by the use target).
    bool meloninPlace = false;

    static void reflect(engine::ClassBuilder<giljotinTrigger>& c);
};

} // namespace house
