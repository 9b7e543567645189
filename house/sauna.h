// What completes the sauna trap besides the use ray: the bar knocked off its brackets, and the
// steam shown only while the player is near enough to see it.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
}
namespace enemy {
class EnemyAIHagwen;
}

namespace house {

/// On the bar (kinematic body, trigger volume, sound source): a collider tagged
/// "bomdestroyer" knocks it off; it falls and is gone 10 s later.
class bomDestroyTrigger : public engine::Component {
public:
    /// The bar falling.
    engine::AudioClipRef taBortPlanka;
    /// The fall has sounded; it sounds once.
    bool soundPlaying = false;
    /// The enemy: the bar is no longer down for her.
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// The sauna door: still barred, it goes back to a closed room door, so she can get out.
    engine::Ref<engine::GameObject> bastuDoor;

    static void reflect(engine::ClassBuilder<bomDestroyTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence destroyPlank();
};

/// A zone the player walks into: the sauna steam comes on.
class TriggerBastuOn : public engine::Component {
public:
    engine::Ref<engine::GameObject> bastuSteam;
    static void reflect(engine::ClassBuilder<TriggerBastuOn>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// A zone the player walks into: the sauna steam goes off.
class TriggerBastuOff : public engine::Component {
public:
    engine::Ref<engine::GameObject> bastuSteam;
    static void reflect(engine::ClassBuilder<TriggerBastuOff>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace house
