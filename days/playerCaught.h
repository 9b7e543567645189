// The player's side of a capture and of a deadly fall, on the player rig "Player".
//
// A capture: while `hagwenTakePlayer` is set, every frame starts one more faceHagwen, so the
// view swings toward her eye a step per frame; each instance freezes the player, hides the
// controls and finally starts the end of day, whose own guard keeps the first. The fall death
// freezes the same way without turning and runs the end of day after a blood flash.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
class UIImage;
} // namespace engine
namespace enemy {
class EnemyAIHagwen;
}
namespace house {
class openDoors;
}
namespace player {
class Footsteps;
class FPSControllerNEW;
class pickUp;
class playerCrawl;
class soundEffects;
} // namespace player

namespace days {

class playerCaught : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    /// The capture hand-over. Set by the enemy; cleared by both sequences when they start the end of day.
    bool hagwenTakePlayer = false;
    /// The enemy (the capture reads her presentation flag and her knock-out).
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// Her eye; the view turns toward it.
    Obj hagwenEye;
    /// The player's view transform the capture rotates.
    Obj playerEye;
    /// Turn rate of the view, radians per second; scene value (0: the view stays).
    float speed = 0;
    /// The stick's parent, the look swipe, the crouch button's parent, the option button.
    Obj joystick, swipe, duckaKnapp;
    /// Carries playerCrawl.
    engine::Ref<player::playerCrawl> playerHukaKnapp;
    Obj optionButton;
    engine::Ref<player::Footsteps> footstepScriptHolder;
    /// The rig (FPSControllerNEW); while it is active the enemy's hiding flags are cleared each frame.
    Obj player;
    engine::Ref<house::openDoors> dooropener;
    engine::Ref<player::pickUp> seeHolder;
    /// The bear-trap release bar, its button and the bar's object.
    engine::Ref<engine::UIImage> removeBar;
    Obj trapButton, trapBar;
    /// "Main Camera", found when the component starts: its camera is zoomed and reset.
    Obj playerStop;
    /// Carries the clip player with the death camera clip "PlayerDie".
    Obj MainCam;
    /// The look script of "Main Camera" (class "CameraFollowExample"), found when it starts.
    engine::Ref<engine::Component> playerStopscript;
    /// The capture zoom has reached its end; set once, never cleared.
    bool stopFOV = false;
    /// The capture zoom runs. Set by the enemy, cleared when the zoom ends.
    bool startFOV = false;
    float timer = 0; ///< nothing reads it
    engine::Ref<player::soundEffects> soundHolder;
    /// The caught sound has played. Cleared by the end of day.
    bool soundPlaying = false;
    /// Carries endDay, playerInBeartrap and hagwenRestart.
    Obj gameController;
    /// The hide buttons of the beds, the coffins and the car.
    Obj bedButton1, bedButton2, bedButton3, CoffinButton1, CoffinButton2, CarButton;

    static void reflect(engine::ClassBuilder<playerCaught>& c);

    void start() override;
    void update() override;

    /// One capture step: turn once, freeze, hide, then the end of day.
    engine::Sequence faceHagwen();
    /// A capture starts one faceHagwen a frame for as long as its waits last (up to a
    /// second): their coroutine frames are made and kept ahead, so it allocates none. The
    /// end of day asks at load (the rig starts switched off).
    void keepCaptureFrames();
    /// The fall-death sequence, started by the movement controller on a deadly landing and
    /// hosted by it.
    engine::Sequence fallingDead();

private:
    void freeze();
    void hideControls(bool hideHidingPlaces);
    void blockAndDrop();
    void playDieClip();
};

} // namespace days
