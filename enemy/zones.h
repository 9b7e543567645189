// The two zones that tell the enemy where she is: the sauna room and the cage door.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
}
namespace house {
class camLampBlink;
}

namespace enemy {

class EnemyAIHagwen;

/// The sauna room's zone: the player inside counts as hiding; she inside is in the sauna.
class BastuTrigger : public engine::Component {
public:
    /// The enemy.
    engine::Ref<EnemyAIHagwen> hagwen;

    static void reflect(engine::ClassBuilder<BastuTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// The zone at the cage door: the first time she comes there while the player is locked in,
/// the lamp stops beeping, the remaining noise objects go off and she searches for 4 s.
class hagwenClosePrisondoor : public engine::Component {
public:
    /// The enemy.
    engine::Ref<EnemyAIHagwen> hagwen;
    /// Parent of the camera trap's noise objects, switched off at her first arrival.
    engine::Ref<engine::GameObject> noiceObjects;
    /// The camera lamp.
    engine::Ref<house::camLampBlink> camSound;
    /// She has arrived once.
    bool firstTime = false;
    /// The player has walked through the zone; it no longer reacts to her.
    bool playerEscaped = false;
    /// Cleared when she stands in the zone seeing the player; nothing else reads or sets it.
    bool doorClosed = false;
    /// Nothing uses these.
    engine::Ref<engine::GameObject> prisonDoor, hagwenEyes, planka1, planka2, planka3;

    static void reflect(engine::ClassBuilder<hagwenClosePrisondoor>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
};

} // namespace enemy
