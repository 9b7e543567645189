// The noise marker a trap leaves where it went off (the marker protocol of enemy/noises.h):
// a live marker is retired and a new one made; a retired one alone is removed and none made;
// with neither, one is made.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace house {

enum class MarkerStep {
    Replaced,       ///< a live marker was retired and a new one made
    RetiredRemoved, ///< only a retired one existed: it is gone, no new one
    Created,        ///< there was none: one made
};

/// Places the marker from template `templateName` at `self`'s object. A missing template name
/// is logged once; the look-ups still run, so she is never left with two retired markers.
MarkerStep placeNoiseMarker(const engine::Component& self, const std::string& templateName);

/// Removes the retired marker, if there is one.
void removeRetiredMarker(const engine::Component& self);

} // namespace house
