// The well crank in its holder: once fitted the player can wind the well.
//
// SEAM: the well comes with the puzzles issue; until then only the flag the crank sets exists.
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// On the well's crank holder.
class playerVevar : public engine::Component {
public:
    /// The crank is fitted (set by the use target).
    bool vevInPlace = false;

    static void reflect(engine::ClassBuilder<playerVevar>& c);
};

} // namespace house
