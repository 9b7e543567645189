// The cage door and its two pins; both pins out free the door.
//
// SEAM: the cage door comes with the traps issue; until then only the pin flags the use targets
// set exist.
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// On the cage door.
class prisonDoorOpenClose : public engine::Component {
public:
    /// Pin 1 is out.
    bool sprint1Bort = false;
    /// Pin 2 is out.
    bool sprint2Bort = false;

    static void reflect(engine::ClassBuilder<prisonDoorOpenClose>& c);
};

} // namespace house
