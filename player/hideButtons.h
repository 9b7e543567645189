// The hide buttons of the three beds, the two coffins and the car. A tap hides the player: the
// rig goes off and the place's fixed view comes on, the enemy is told where the player lies and
// most controls go; the next tap brings the player out again. Beside them: the zone that shows a
// bed's button near the bed, and the bed cameras' turn toward her when she finds the player.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
class Collider;
template <class T> class ClassBuilder;
} // namespace engine

namespace enemy {
class EnemyAIHagwen;
} // namespace enemy

namespace player {

class CameraFollowExample;
class soundEffects;

/// What differs between the six places.
struct HidePlace {
    /// Her two flags of this place (the kind of place, and which one).
    bool enemy::EnemyAIHagwen::*kind;
    bool enemy::EnemyAIHagwen::*which;
    /// The hiding camera's local Euler angles on hiding; the rig's on leaving (degrees).
    engine::Vec3 cameraEuler;
    engine::Vec3 leaveEuler;
    void (soundEffects::*hideSound)();
    void (soundEffects::*leaveSound)();
};

/// Common to the six buttons; on the button's screen texture.
class HideButton : public engine::Component {
public:
    /// The rig, off while hidden.
    engine::Ref<engine::GameObject> player;
    /// The enemy whose hiding flags the button writes.
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// The hiding camera; its local rotation is set on hiding.
    engine::Ref<engine::GameObject> underBedCam;
    /// The player hides here. Cleared by the day cycle at the end of a day.
    bool PlayerHiding = false;
    /// Hidden while the player hides; shown again on leaving.
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::GameObject> crouchButton;
    engine::Ref<soundEffects> soundHolder;
    engine::Ref<engine::GameObject> dropButtonHolder, shootButtonHolder, shootGunButtonHolder;
    /// Hidden on hiding and left off on leaving: the item ray and the door ray bring them back.
    engine::Ref<engine::GameObject> pickupButton, openDoorButton, mittenRing;
    /// The button's image while out / while hidden (names under content/textures/).
    std::string hideTexture;
    std::string UnhideTexture;
    /// The button's own screen texture.
    engine::Ref<engine::ScreenTexture> button;

    static void reflect(engine::ClassBuilder<HideButton>& c);
    void start() override;
    void update() override;

protected:
    explicit HideButton(const HidePlace& place) : place_(place) {}
    /// The view shown while hidden (`underBed` or `inCoffin`).
    virtual const engine::Ref<engine::GameObject>& hidingView() const = 0;
    /// The coffins swing their lid; beds and the car have none.
    virtual void lid(bool /*closed*/) {}
    /// bedButton also puts its image back when it starts.
    virtual bool imageOnStart() const { return false; }

private:
    void hide();
    void leave();
    const HidePlace& place_;
};

/// A bed's button.
class BedHideButton : public HideButton {
public:
    /// The view from under the bed.
    engine::Ref<engine::GameObject> underBed;
    static void reflect(engine::ClassBuilder<BedHideButton>& c);

protected:
    using HideButton::HideButton;
    const engine::Ref<engine::GameObject>& hidingView() const override { return underBed; }
};

/// The car's button: a view inside and a lid pair that moves nothing.
class CarHideButton : public HideButton {
public:
    engine::Ref<engine::GameObject> inCoffin;
    /// Kept for the scene; the car has no lid.
    float lockRotXNer = 0, lockRotXUpp = 0;
    static void reflect(engine::ClassBuilder<CarHideButton>& c);

protected:
    using HideButton::HideButton;
    const engine::Ref<engine::GameObject>& hidingView() const override { return inCoffin; }
};

/// A coffin's button: as the car, and the lid closes over the player and opens on leaving.
class CoffinHideButton : public CarHideButton {
public:
    /// The lid; its local x angle is lockRotXNer while the player is inside, lockRotXUpp after.
    engine::Ref<engine::GameObject> coffinLock;
    static void reflect(engine::ClassBuilder<CoffinHideButton>& c);

protected:
    using CarHideButton::CarHideButton;
    void lid(bool closed) override;
};

class bedButton : public BedHideButton {
public:
    bedButton();
    static void reflect(engine::ClassBuilder<bedButton>& c);

protected:
    bool imageOnStart() const override { return true; }
};
class bedButton2 : public BedHideButton {
public:
    bedButton2();
    static void reflect(engine::ClassBuilder<bedButton2>& c);
};
class bedButton3 : public BedHideButton {
public:
    bedButton3();
    static void reflect(engine::ClassBuilder<bedButton3>& c);
};
class coffinButton : public CoffinHideButton {
public:
    coffinButton();
    static void reflect(engine::ClassBuilder<coffinButton>& c);
};
class coffinButtonBackyard : public CoffinHideButton {
public:
    coffinButtonBackyard();
    static void reflect(engine::ClassBuilder<coffinButtonBackyard>& c);
};
class insideCarButton : public CarHideButton {
public:
    insideCarButton();
    static void reflect(engine::ClassBuilder<insideCarButton>& c);
};

/// The volume round a bed: its hide button is shown while the player stands inside.
class bedTrigger : public engine::Component {
public:
    engine::Ref<engine::GameObject> button;
    static void reflect(engine::ClassBuilder<bedTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// On a bed camera: once she has found the player under the bed, the view turns to her and the
/// player can no longer look away.
class BedEyes : public engine::Component {
public:
    /// Turn toward her. Set by the enemy when she finds the player here; cleared by the day change.
    bool lookAtHagwen = false;
    /// The enemy.
    engine::Ref<engine::GameObject> hagwen;
    /// Radians per second of turning.
    float speed = 1;
    /// The bed camera's look script and the bed camera, found by name when it starts.
    engine::Ref<CameraFollowExample> playerStopscript;
    engine::Ref<engine::GameObject> playerStop;

    static void reflect(engine::ClassBuilder<BedEyes>& c);
    void start() override;
    void update() override;
    void faceHagwenBed();

protected:
    BedEyes(std::string_view camera, float yaw) : camera_(camera), yaw_(yaw) {}

private:
    std::string_view camera_;
    float yaw_;
};

class bedEyes : public BedEyes {
public:
    bedEyes();
    static void reflect(engine::ClassBuilder<bedEyes>& c);
};
class bedEyes2 : public BedEyes {
public:
    bedEyes2();
    static void reflect(engine::ClassBuilder<bedEyes2>& c);
};
class bedEyes3 : public BedEyes {
public:
    bedEyes3();
    static void reflect(engine::ClassBuilder<bedEyes3>& c);
};

/// On the coffins' and the car's cameras: a marker, nothing more.
class coffinEyes : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<coffinEyes>& c);
};

} // namespace player
