// A bear trap, created from its template by the enemy (at her feet) and snapping on the
// player, on a dropped item or on a shot.
//
// SEAM: the trap's behaviour (snaps, the player held, the noise it makes) comes with the
// bear-trap issue. The class carries its fields now so the template the enemy drops is
// complete scene data.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class BearTrap : public engine::Component {
public:
    /// The trap has snapped; it snaps once.
    bool beartrapOn = false;
    /// Set by the shotgun when its ray hits an object tagged "beartrap".
    bool beartrapShot = false;
    /// The enemy root "HagwenParent" (found by name when the trap starts).
    engine::Ref<engine::GameObject> Hagwen;
    /// Template name of the noise marker.
    std::string spawnObject;
    /// Found by name every frame: "JoystickParent", "Main Camera", "Player", "CameraShakeAnim",
    /// "HagwenEyes", "CrouchButtonParent", "PlayerHukarSigButton", "AllBedButtons".
    engine::Ref<engine::GameObject> joystick, footstepScriptHolder, player, playerHead, HagwenEye,
        crawlButtonParent, crawlButton, allBedButtons;
    /// The snap; the landing on the floor.
    engine::AudioClipRef ObjectLjud, BeartrapOnFloor;
    /// Lifetime left, seconds.
    float timer = 120;
    /// Set when the trap starts: the lifetime runs and the player can be caught.
    bool timerStart = false;
    /// The trap holds the player; stops the lifetime.
    bool playerStuck = false;
    /// "GameController" (found by name), carries playerInBeartrap.
    engine::Ref<engine::GameObject> gameController;

    static void reflect(engine::ClassBuilder<BearTrap>& c);

    /// The shot snap. SEAM: does nothing until the bear-trap issue.
    void beartrapDestroyed() {}
};

} // namespace house
