// The end of a day after she found the player under a bed, on "GameController". She runs it
// on her own component; the furniture restore and the new day it hands over to run on this
// component, because her object is switched off and on in the reset.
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

class playerCaughtUnderBed : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    using Tex = engine::Ref<engine::ScreenTexture>;

    /// As in endDay.
    Tex blackScreen;
    Obj blackScreenTexture;
    /// Speed of Fade2, per second of t; scene value, > 0.
    float fadeBlackSpeed2 = 0;
    Obj daysCountHolder, playerBedAnim, playerInBedCam, Hagwen, Player, PlayerStartPos, HagwenStartPos, playerCam;
    Obj playerHead; ///< nothing reads it
    Obj joystick;
    Tex joystickTexture, joystickRingTexture;
    Obj crouchButton, optionButton, mittPrick, furnitureHolder, bloodScreen;
    Tex bloodScreenTexture;
    std::vector<Obj> beartraps;
    /// The parent of the bed hide buttons ("AllBedButtons").
    Obj allBedButtons;
    /// The under-bed views of beds 1..3 (active while the player lies under that bed).
    Obj bedCam1Holder, bedCam2Holder, bedCam3Holder;
    /// The bed cameras (bedEyes, bedEyes2, bedEyes3).
    Obj bedCam1, bedCam2, bedCam3;
    /// The bed hide buttons (bedButton, bedButton2, bedButton3).
    Obj bedButton1, bedButton2, bedButton3;
    engine::Ref<engine::Component> playerStopscript;
    Obj playerStop;
    Obj DoorHolder, PickUpHolder, dropButtonHolder, shootButtonHolder;
    /// The drop button.
    Obj dropButton;
    Obj soundHolder2, teddyMusicHolder, bastuSteamHolder;

    static void reflect(engine::ClassBuilder<playerCaughtUnderBed>& c);

    /// The under-bed end of day; she hosts it on her own component. No guard.
    engine::Sequence EndDayUnderBed();
    /// The black-screen fade at fadeBlackSpeed2; `duration` has no effect.
    engine::Sequence Fade2(float startLevel, float endLevel, float duration);
    /// Destroys the sprung bear traps.
    void beartrapDestroy();

private:
    void resetBedCameras();
    void resetBedButtons();
};

} // namespace days
