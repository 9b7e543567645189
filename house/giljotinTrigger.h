// The guillotine's cut area: a trigger volume under the blade. Only the blade's collider counts:
// its fall splits a melon laid there (showing the key inside), calls her, leaves a noise marker
// and keeps the lever from being pulled again until the blade is back up.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
class Collider;
} // namespace engine

namespace house {

/// On the trigger volume under the blade, with an audio source.
class giljotinTrigger : public engine::Component {
public:
    /// The whole melon lying under the blade, the split melon and the key inside it.
    engine::Ref<engine::GameObject> melon, deladMelon, keyShow;
    /// The enemy (carries EnemyAIHagwen).
    engine::Ref<engine::GameObject> Hagwen;
    /// Template name of the noise marker.
    std::string spawnObject;
    /// The cut.
    engine::AudioClipRef ObjectLjud;
    /// The melon lies under the blade (set by the use target, cleared by the cut).
    bool meloninPlace = false;
    /// The lever: tagged "giljotinspak" while it can be pulled, "Untagged" while the blade is down.
    engine::Ref<engine::GameObject> spak;
    /// Scene data only.
    engine::Ref<engine::GameObject> ParentObject;
    bool touchGround = false;

    /// From the marker step to the lever armed again, seconds.
    static constexpr float kLeverBack = 1.6f;
    /// From a new marker to the removal of the one it retired, seconds.
    static constexpr float kRetiredGone = 0.5f;

    static void reflect(engine::ClassBuilder<giljotinTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence fall();
    void leverTag(std::string_view tag);
};

} // namespace house
