// The two screw plates the screwdriver takes apart: one inside the house (two screws) and one
// outside (four). The use targets set a screw's flag and start its removal.
//
// SEAM: the plates' puzzle comes with the puzzles issue; until then the flags are kept and the
// removals end at once.
#pragma once
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// The inside plate.
class skruvplatta : public engine::Component {
public:
    /// Screw 1 is out.
    bool skruv1 = false;
    /// Screw 2 is out.
    bool skruv2 = false;

    static void reflect(engine::ClassBuilder<skruvplatta>& c);
    /// Takes screw 1 off the plate. SEAM: ends at once until then.
    engine::Sequence Screw1Bort();
    /// Takes screw 2 off the plate. SEAM: ends at once until then.
    engine::Sequence Screw2Bort();
};

/// The outside plate.
class skruvplattaOutside : public engine::Component {
public:
    /// Screw 1 is out.
    bool skruv1 = false;
    /// Screw 2 is out.
    bool skruv2 = false;
    /// Screw 3 is out.
    bool skruv3 = false;
    /// Screw 4 is out.
    bool skruv4 = false;

    static void reflect(engine::ClassBuilder<skruvplattaOutside>& c);
    /// Takes screw 1 off the plate. SEAM: ends at once until then.
    engine::Sequence Screw1Bort();
    /// Takes screw 2 off the plate. SEAM: ends at once until then.
    engine::Sequence Screw2Bort();
    /// Takes screw 3 off the plate. SEAM: ends at once until then.
    engine::Sequence Screw3Bort();
    /// Takes screw 4 off the plate. SEAM: ends at once until then.
    engine::Sequence Screw4Bort();
};

} // namespace house
