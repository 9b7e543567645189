// The rewarded-video hints of the game scene, one instance per scene.
//
// Seam: only the class-wide instance and the video button are here; the button's touches, the
// video, the hint pictures and "rewardedHint" are built with the front end, which owns this
// class from then on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class rewardManager : public engine::Component {
public:
    /// The scene's instance, or null. Seam: set when it starts, with the front end. Cleared
    /// when that instance goes.
    static inline rewardManager* Instance = nullptr;

    /// The rewarded-video button: shown at each day start and when the sensitivity slider
    /// closes, hidden while the slider is open, by the game-over sequences and on leaving.
    engine::Ref<engine::GameObject> VideoButton;

    ~rewardManager() override;
    static void reflect(engine::ClassBuilder<rewardManager>& c);
};

} // namespace frontend
