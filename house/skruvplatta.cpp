#include "house/skruvplatta.h"

#include "engine/core/reflection.h"

namespace house {

void skruvplatta::reflect(engine::ClassBuilder<skruvplatta>& c) {
    ENGINE_FIELDS(c, skruv1, skruv2);
}

// SEAM: the removal comes with the puzzles issue.
engine::Sequence skruvplatta::Screw1Bort() { co_return; }

// SEAM: the removal comes with the puzzles issue.
engine::Sequence skruvplatta::Screw2Bort() { co_return; }

void skruvplattaOutside::reflect(engine::ClassBuilder<skruvplattaOutside>& c) {
    ENGINE_FIELDS(c, skruv1, skruv2, skruv3, skruv4);
}

// SEAM: the removal comes with the puzzles issue.
engine::Sequence skruvplattaOutside::Screw1Bort() { co_return; }

// SEAM: the removal comes with the puzzles issue.
engine::Sequence skruvplattaOutside::Screw2Bort() { co_return; }

// SEAM: the removal comes with the puzzles issue.
engine::Sequence skruvplattaOutside::Screw3Bort() { co_return; }

// SEAM: the removal comes with the puzzles issue.
engine::Sequence skruvplattaOutside::Screw4Bort() { co_return; }

} // namespace house
