// The end of a day after a capture in the open or a deadly fall, on "GameController". It is
// started by the player's capture sequences and runs on the player rig's playerCaught; the
// furniture restore and the new day it hands over to run on this component, because the rig
// is switched off in the reset.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
class ScreenTexture;
} // namespace engine

namespace days {

/// Destroys every sprung bear trap (tag "BearTrapActivated"), keeping the list it found.
void destroySprungTraps(engine::World& world, std::vector<engine::Ref<engine::GameObject>>& found);

class endDay : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    using Tex = engine::Ref<engine::ScreenTexture>;

    /// The full-screen black texture (alpha 0.5 is fully opaque) and its object.
    Tex blackScreen;
    Obj blackScreenTexture;
    /// Speed of Fade, per second of t; scene value, > 0.
    float fadeBlackSpeed = 0;
    float fadeBlackSpeed2 = 0; ///< nothing reads it
    /// Carries startNewDay and resetDay.
    Obj daysCountHolder;
    /// Carries the clip player with the wake-up clip "PlayerInBed".
    Obj playerBedAnim;
    /// The in-bed view.
    Obj playerInBedCam;
    /// The enemy (EnemyAIHagwen) and the rig (FPSControllerNEW, playerCaught).
    Obj Hagwen, Player;
    /// Start poses of the player (position and rotation) and of the enemy (position).
    Obj PlayerStartPos, HagwenStartPos;
    /// The player camera (camera and the clip player with "PlayerDie"), the head.
    Obj playerCam, playerHead;
    /// The stick's parent ("JoystickParent"), its knob and ring.
    Obj joystick;
    Tex joystickTexture, joystickRingTexture;
    /// The crouch button's parent ("CrouchButtonParent"), the option button, the crosshair.
    Obj crouchButton, optionButton, mittPrick;
    /// The look script of "Main Camera" and that object; looked up by the sequence.
    engine::Ref<engine::Component> playerStopscript;
    Obj playerStop;
    /// The look swipe.
    Obj swipe;
    /// Carries furnitureControlls; openDoors; pickUp.
    Obj furnitureHolder, DoorHolder, PickUpHolder;
    /// The blood overlay and its texture.
    Obj bloodScreen;
    Tex bloodScreenTexture;
    /// The sprung bear traps the last day change found.
    std::vector<Obj> beartraps;
    /// The bed hide buttons.
    Obj bedButton1, bedButton2, bedButton3;
    /// The drop button's and the crossbow button's holders.
    Obj dropButtonHolder, shootButtonHolder;
    /// The coffin and car hide buttons (coffinButton, coffinButtonBackyard, insideCarButton).
    Obj coffinButton1, coffinButton2, carButton;
    /// The bear-trap release button's texture, the button and its bar.
    Tex trapButtonGUI;
    Obj trapButton, trapBar;
    /// An end of day is running; further starts end at once.
    bool enDayStart = false;
    /// The ambience faded down first, and three more ambience sources (backgroundSound).
    Obj soundHolder2, Sound1, Sound2, Sound3;
    /// The cage: the camera zone, the door zone, the door, a part whose collider comes back,
    /// colliders switched off.
    Obj cameraSee, prisonDoorTrigger, prisonDoor, prisonGaller, prisonGallerColliders;
    /// Carries the chase music fadeUpDownTeddyMusic.
    Obj teddyMusicHolder;
    /// The well-crank button, the sauna steam.
    Obj brunnsvevButton, bastuSteamHolder;

    static void reflect(engine::ClassBuilder<endDay>& c);

    /// The end-of-day sequence; its callers host it on the player's playerCaught.
    engine::Sequence EndDay();
    void onCreate() override;
    /// The black-screen fade at fadeBlackSpeed; `duration` has no effect.
    engine::Sequence Fade(float startLevel, float endLevel, float duration);
    /// Destroys the sprung bear traps.
    void beartrapDestroy();
};

} // namespace days
