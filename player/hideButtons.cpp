/*
 * Lets the player hide in six places with one shared button routine, shows a bed's button near the
 * bed, and turns a bed camera toward the enemy. Each leaf button hands a constant HidePlace to its
 * base, and HideButton::update() turns every finished tap into hide() or leave(), which read
 * flags, angles and sounds from that record. What a place can't express as data goes through the
 * virtual hidingView() and lid(). The BedEyes classes work apart from the buttons: they wait for
 * `lookAtHagwen`, then turn the view and hold the look script off.
 */
#include "player/hideButtons.h"

#include <algorithm>
#include <cmath>

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/screen/screen_elements.h"
#include "player/CameraFollowExample.h"
#include "player/soundEffects.h"

namespace player {

namespace {
using Her = enemy::EnemyAIHagwen;
using Fx = soundEffects;

// The buttons keep a reference to their record, so these must live as long as any button; at
// namespace scope they do. The beds share the `kind` flag and differ in the `which` flag and in
// the yaw the rig gets on leaving: 90, 0 and -90.
const HidePlace kBed1{&Her::playerHidingUnderBed, &Her::hidingUnderBed1, {0, -90, 0}, {0, 90, 0}, &Fx::underBed,
                      &Fx::fromBed};
const HidePlace kBed2{&Her::playerHidingUnderBed, &Her::hidingUnderBed2, {0, -90, 0}, {0, 0, 0}, &Fx::underBed,
                      &Fx::fromBed};
const HidePlace kBed3{&Her::playerHidingUnderBed, &Her::hidingUnderBed3, {0, -90, 0}, {0, -90, 0}, &Fx::underBed,
                      &Fx::fromBed};
const HidePlace kCoffin{&Her::playerHidingInCoffin, &Her::hidingInCoffin4, {0, -180, 0}, {0, 0, 0}, &Fx::CoffinIn,
                        &Fx::CoffinUt};
const HidePlace kCoffinBackyard{&Her::playerHidingInCoffinBackyard, &Her::hidingInCoffinBY, {0, -180, 0}, {0, 0, 0},
                                &Fx::CoffinIn, &Fx::CoffinUt};
const HidePlace kCar{&Her::playerHidingInCar, &Her::hidingInCar, {0, 0, 0}, {0, 0, 0}, &Fx::CarIn, &Fx::CarOut};

// An unset reference skips the rotation, and the rest of hiding or leaving still runs.
void setEuler(const engine::Component& self, const engine::Ref<engine::GameObject>& ref, engine::Vec3 euler) {
    if (engine::GameObject* o = core::need(self, ref)) o->setLocalEulerAngles(euler);
}
} // namespace

// ---------------------------------------------------------------- the buttons
void HideButton::reflect(engine::ClassBuilder<HideButton>& c) {
    ENGINE_FIELDS(c, player, hagwen, underBedCam, PlayerHiding, joystick, crouchButton, soundHolder, dropButtonHolder,
                  shootButtonHolder, shootGunButtonHolder, pickupButton, openDoorButton, mittenRing, hideTexture,
                  UnhideTexture, button);
}
// Each level registers its base's fields through the base builder before its own. A field added to
// HideButton thereby reaches all six buttons.
void BedHideButton::reflect(engine::ClassBuilder<BedHideButton>& c) {
    auto base = c.template base<HideButton>();
    HideButton::reflect(base);
    ENGINE_FIELDS(c, underBed);
}
void CarHideButton::reflect(engine::ClassBuilder<CarHideButton>& c) {
    auto base = c.template base<HideButton>();
    HideButton::reflect(base);
    ENGINE_FIELDS(c, inCoffin, lockRotXNer, lockRotXUpp);
}
void CoffinHideButton::reflect(engine::ClassBuilder<CoffinHideButton>& c) {
    auto base = c.template base<CarHideButton>();
    CarHideButton::reflect(base);
    ENGINE_FIELDS(c, coffinLock);
}

bedButton::bedButton() : BedHideButton(kBed1) {}
bedButton2::bedButton2() : BedHideButton(kBed2) {}
bedButton3::bedButton3() : BedHideButton(kBed3) {}
coffinButton::coffinButton() : CoffinHideButton(kCoffin) {}
coffinButtonBackyard::coffinButtonBackyard() : CoffinHideButton(kCoffinBackyard) {}
insideCarButton::insideCarButton() : CarHideButton(kCar) {}

// For leaf classes without fields of their own; the bed eyes further down use it too, so it stays
// defined until then.
#define HIDE_REFLECT(Cls, Base)                                                                                      \
    void Cls::reflect(engine::ClassBuilder<Cls>& c) {                                                                \
        auto base = c.template base<Base>();                                                                         \
        Base::reflect(base);                                                                                         \
    }
HIDE_REFLECT(bedButton, BedHideButton)
HIDE_REFLECT(bedButton2, BedHideButton)
HIDE_REFLECT(bedButton3, BedHideButton)
HIDE_REFLECT(coffinButton, CoffinHideButton)
HIDE_REFLECT(coffinButtonBackyard, CoffinHideButton)
HIDE_REFLECT(insideCarButton, CarHideButton)

void CoffinHideButton::lid(bool closed) { setEuler(*this, coffinLock, {closed ? lockRotXNer : lockRotXUpp, 0, 0}); }

void HideButton::start() {
    if (imageOnStart())
        if (auto* b = core::need(*this, button)) b->texture = hideTexture;
    // A hiding state that came in with the scene data doesn't survive the start.
    PlayerHiding = false;
}

void HideButton::update() {
    // Taps are tested on this object's own texture, while the image is changed on whatever
    // `button` refers to.
    if (auto* own = gameObject().getComponent<engine::ScreenTexture>()) {
        // Two taps ending in one frame hide and bring the player out again.
        for (int n = core::endedTouchesOver(*own); n > 0; --n) {
            if (PlayerHiding) leave();
            else hide();
        }
    } else {
        engine::logErrorOnce(componentClass()->name, " on ", gameObject().path(), ": the object has no ScreenTexture");
    }
    // Set after all taps are handled, so the image shows the final state even when several ended
    // in this frame.
    if (auto* b = core::need(*this, button)) b->texture = PlayerHiding ? UnhideTexture : hideTexture;
}

// Here and in leave() the old view goes off before the new one comes on, so the rig and the hiding
// view are not both switched on in between.
void HideButton::hide() {
    core::show(*this, player, false);
    core::show(*this, hidingView(), true);
    PlayerHiding = true;
    // Set on every hide, so the view starts at the place's angle however far it was turned last
    // time.
    setEuler(*this, underBedCam, place_.cameraEuler);
    lid(true);
    // Both flags go up together and leave() takes both down. `playerNearHagwen` is only cleared,
    // and leaving does not restore it.
    if (auto* her = core::need(*this, hagwen)) {
        her->*place_.kind = true;
        her->*place_.which = true;
        her->playerNearHagwen = false;
    }
    for (auto* ref : {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder,
                      &pickupButton, &openDoorButton, &mittenRing})
        core::show(*this, *ref, false);
    // The outer parentheses are required: a call binds tighter than ->*, so without them the
    // member pointer itself would be called.
    if (auto* fx = core::need(*this, soundHolder)) (fx->*place_.hideSound)();
}

void HideButton::leave() {
    core::show(*this, hidingView(), false);
    core::show(*this, player, true);
    // Only the rig's rotation is written here, not its position.
    setEuler(*this, player, place_.leaveEuler);
    lid(false);
    PlayerHiding = false;
    if (auto* her = core::need(*this, hagwen)) {
        her->*place_.kind = false;
        her->*place_.which = false;
    }
    for (auto* ref : {&joystick, &crouchButton, &dropButtonHolder, &shootButtonHolder, &shootGunButtonHolder})
        core::show(*this, *ref, true);
    if (auto* fx = core::need(*this, soundHolder)) (fx->*place_.leaveSound)();
}

// ---------------------------------------------------------------- the bed zone
void bedTrigger::reflect(engine::ClassBuilder<bedTrigger>& c) { ENGINE_FIELDS(c, button); }
// The tag test keeps other colliders that pass through the volume from switching the button.
void bedTrigger::onTriggerEnter(engine::Collider& o) {
    if (o.gameObject().compareTag(core::tags::Player)) core::show(*this, button, true);
}
void bedTrigger::onTriggerExit(engine::Collider& o) {
    if (o.gameObject().compareTag(core::tags::Player)) core::show(*this, button, false);
}

// ---------------------------------------------------------------- the bed cameras
namespace {
/// `from` turned toward `to` by at most maxRadians (the length of `from` kept).
engine::Vec3 turnToward(engine::Vec3 from, engine::Vec3 to, float maxRadians) {
    // Measures the angle between the two directions and rotates `from` about their common
    // perpendicular, by no more than the limit. From (0, 0, 1) to (5, 0, 0) the angle is about
    // 1.57; with a limit of 0.02 the result has moved 0.02 radians and still has length 1.
    const float lf = glm::length(from), lt = glm::length(to);
    // A vector with no length has no direction, and dividing by it would spoil the result.
    if (lf < 1e-6f || lt < 1e-6f) return from;
    const engine::Vec3 a = from / lf, b = to / lt;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // Within reach it lands exactly on the target, so the turn neither overshoots nor trembles
    // around it.
    if (angle <= maxRadians || angle < 1e-6f) return b * lf;
    engine::Vec3 axis = glm::cross(a, b);
    // Opposite directions have a zero cross product and so no axis of their own. Any perpendicular
    // will do: up supplies one, unless `a` is itself vertical, and then right does.
    if (glm::length(axis) < 1e-6f) axis = glm::cross(a, engine::kUp);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(a, engine::kRight);
    // A negative limit counts as 0, so a negative speed can't turn the view away from the target.
    return glm::angleAxis(std::max(0.0f, maxRadians), glm::normalize(axis)) * a * lf;
}
} // namespace

void BedEyes::reflect(engine::ClassBuilder<BedEyes>& c) {
    ENGINE_FIELDS(c, lookAtHagwen, hagwen, speed, playerStopscript, playerStop);
    ENGINE_OPS(c, faceHagwenBed);
}
// The camera name is held as a string_view, so the text passed in must outlive the component. The
// third yaw, 270, is the same heading as -90.
bedEyes::bedEyes() : BedEyes(core::objects::BedCam1, -90) {}
bedEyes2::bedEyes2() : BedEyes(core::objects::BedCam2, -90) {}
bedEyes3::bedEyes3() : BedEyes(core::objects::BedCam3, 270) {}
HIDE_REFLECT(bedEyes, BedEyes)
HIDE_REFLECT(bedEyes2, BedEyes)
HIDE_REFLECT(bedEyes3, BedEyes)
#undef HIDE_REFLECT

void coffinEyes::reflect(engine::ClassBuilder<coffinEyes>&) {}

// When the camera or its look script isn't found, the turn toward the enemy still works, but there
// is no script to switch off.
void BedEyes::start() {
    gameObject().setLocalEulerAngles({0, yaw_, 0});
    engine::GameObject* cam = world().find(camera_);
    playerStop.reset(cam);
    auto* look = cam ? cam->getComponent<CameraFollowExample>() : nullptr;
    playerStopscript.reset(look);
    if (!look) engine::logErrorOnce(componentClass()->name, ": no \"", camera_, "\" with its look script");
}

void BedEyes::update() {
    if (!lookAtHagwen) return;
    faceHagwenBed();
    // Repeated each frame, so the script stays off even if something enables it meanwhile.
    // Clearing `lookAtHagwen` ends this, but nothing in this class enables the script again.
    if (auto* look = core::need(*this, playerStopscript)) look->setEnabled(false);
}

void BedEyes::faceHagwenBed() {
    engine::GameObject* her = core::need(*this, hagwen);
    if (!her) return;
    engine::GameObject& me = gameObject();
    // The height difference is kept, so the view tilts as well as turns.
    const engine::Vec3 to = her->position() - me.position();
    // The step is scaled by frame time: at speed 1 and 0.02 seconds per frame it is 0.02 radians,
    // and a quarter turn takes about 1.6 seconds at any frame rate.
    const engine::Vec3 f = turnToward(me.forward(), to, speed * world().time.deltaTime);
    if (glm::length(f) > 1e-6f) me.setRotation(engine::lookRotation(glm::normalize(f)));
}

} // namespace player
