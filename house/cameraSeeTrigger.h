// The security camera's zone over the cage. The first time the player walks in, the cage door
// swings shut and locks, the lamp starts blinking and four noise objects go off 15 s apart to
// call the enemy. It springs once per game.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
}
namespace enemy {
class EnemyAIHagwen;
}
namespace player {
class pickUp;
}

namespace house {

class camLampBlink;
class prisonDoorOpenClose;

class cameraSeeTrigger : public engine::Component {
public:
    /// Noise objects switched on at 0, 15, 30 and 45 s after the springing.
    engine::Ref<engine::GameObject> noiceObject1, noiceObject2, noiceObject3, noiceObject4;
    /// The trap has sprung; it never springs again.
    bool camSee = false;
    /// The lamp has been started.
    bool camActivated = false;
    /// The cage door has been shut by the trap.
    bool doorClosed = false;
    /// The enemy.
    engine::Ref<enemy::EnemyAIHagwen> Hagwen;
    /// The player's item hub, whose playerInPrison keeps the bars shut when the camera breaks.
    engine::Ref<player::pickUp> player;
    /// The enemy's zone at the cage door, switched on when the trap springs.
    engine::Ref<engine::GameObject> doorTrigger;
    /// The attic planks "PlankaVind", "PlankaVind2", "PlankaVind3", switched off when it springs.
    engine::Ref<engine::GameObject> planka1, planka2, planka3;
    /// The camera lamp.
    engine::Ref<camLampBlink> cameraAlarm;
    /// The cage door.
    engine::Ref<prisonDoorOpenClose> prisonDoor;
    /// Scene data only.
    engine::Ref<engine::GameObject> galler, gallerColliders;

    static void reflect(engine::ClassBuilder<cameraSeeTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;

private:
    void spring();
    engine::Sequence callHer();
};

} // namespace house
