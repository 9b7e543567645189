/*
 * Holds small components that each do one job around the player's items. The two buttons only
 * raise a request flag on the pickUp component and leave it to that class to act on it and clear
 * it. The placers draw a number once at start and switch on one object, while the hand model, the
 * parts display and the key counter rewrite their output every frame from their current fields.
 */
#include "player/items.h"

#include <string>

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "player/pickUp.h"

namespace player {

void SeeObjects::reflect(engine::ClassBuilder<SeeObjects>& c) { ENGINE_FIELDS(c, handHolder); }
void dropObjects::reflect(engine::ClassBuilder<dropObjects>& c) { ENGINE_FIELDS(c, handHolder); }
void handObjectMoves::reflect(engine::ClassBuilder<handObjectMoves>& c) {
    ENGINE_FIELDS(c, vectOffset, goFollow, speed);
}
void RandomDunkPlace::reflect(engine::ClassBuilder<RandomDunkPlace>& c) {
    ENGINE_FIELDS(c, dunkPlace1, dunkPlace2, dunkPlace3, dunkPlace4, number);
}
void RandomKeyPlace::reflect(engine::ClassBuilder<RandomKeyPlace>& c) {
    ENGINE_FIELDS(c, keyPlace1, keyPlace2, keyPlace3, number);
}
void RandomKofotPlace::reflect(engine::ClassBuilder<RandomKofotPlace>& c) {
    ENGINE_FIELDS(c, kofotPlace1, kofotPlace2, kofotPlace3, number);
}
void haveObjects::reflect(engine::ClassBuilder<haveObjects>& c) {
    ENGINE_FIELDS(c, handleOK, ironKlumpOK, playerStandOnPlatta, handleBild, ironKlumpBild, brakedPlanka1,
                  brakedPlanka2, plankaDoorTag, plankaDoorHolder, crowbarBild);
    ENGINE_OPS(c, doorTag);
}
void CountKeys::reflect(engine::ClassBuilder<CountKeys>& c) {
    ENGINE_FIELDS(c, keys, keyCounterParent);
    ENGINE_OPS(c, countUpkeys, countDownkeys);
}

namespace {
// The end-tap buttons: every touch ending on the button's own texture sets the request.
void pressOnEnd(const engine::Component& self, const engine::Ref<pickUp>& handHolder, bool pickUp::*request) {
    auto* own = self.gameObject().getComponent<engine::ScreenTexture>();
    if (!own) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": the object has no ScreenTexture");
        return;
    }
    // Tested before the hub is looked up, so a missing hub is reported only when the button is
    // really used. Several touches ending in one frame still raise a single request.
    if (core::endedTouchesOver(*own) == 0) return;
    if (pickUp* hub = core::need(self, handHolder)) hub->*request = true;
}

// Switches on place `number` (1-based) of a list; the others stay as the scene has them.
void switchOn(const engine::Component& self, int number,
              std::initializer_list<const engine::Ref<engine::GameObject>*> places) {
    // Counts from 1 to match `number`. A number below 1 or above the length of the list switches
    // nothing on.
    int i = 1;
    for (const auto* place : places)
        if (i++ == number) core::show(self, *place, true);
}
} // namespace

void SeeObjects::update() { pressOnEnd(*this, handHolder, &pickUp::PickUp); }
void dropObjects::update() { pressOnEnd(*this, handHolder, &pickUp::dropObject); }

void handObjectMoves::start() {
    // Taken from the positions at start, so the distance laid out in the scene is what `update`
    // keeps.
    if (engine::GameObject* anchor = core::need(*this, goFollow))
        vectOffset = gameObject().position() - anchor->position();
}

// Shown (taken into the hand), the model starts from where it hangs.
void handObjectMoves::onEnable() { turned_ = gameObject().rotation(); }

void handObjectMoves::update() {
    engine::GameObject* anchor = core::need(*this, goFollow);
    if (!anchor) return;
    engine::GameObject& self = gameObject();
    self.setPosition(anchor->position() + vectOffset);
    // With speed 3 and a frame of 0.02 s, 0.06 of the remaining turn is made up. The cap at 1
    // stops a frame longer than a third of a second from turning past the anchor.
    const float t = std::min(1.0f, speed * world().time.deltaTime);
    turned_ = glm::slerp(turned_, anchor->rotation(), t);
    self.setRotation(turned_);
}

void RandomDunkPlace::start() {
    // The upper bound is one past the last place: 5 for four places here, 4 for three places
    // below.
    number = world().random.rangeInt(1, 5);
    switchOn(*this, number, {&dunkPlace1, &dunkPlace2, &dunkPlace3, &dunkPlace4});
}

void RandomKeyPlace::start() {
    number = world().random.rangeInt(1, 4);
    switchOn(*this, number, {&keyPlace1, &keyPlace2, &keyPlace3});
}

void RandomKofotPlace::start() {
    number = world().random.rangeInt(1, 4);
    switchOn(*this, number, {&kofotPlace1, &kofotPlace2, &kofotPlace3});
}

void haveObjects::doorTag() {
    if (plankaDoorTag) return;
    // Set before the door is looked up, so a missing door is not tried again on later frames.
    plankaDoorTag = true;
    if (engine::GameObject* door = core::need(*this, plankaDoorHolder))
        door->setTag(std::string(core::tags::DoorClosed));
    core::show(*this, crowbarBild, false);
}

void haveObjects::update() {
    // With both parts found the pictures move apart to 0.44 and 0.56, that is 0.06 to each side of
    // the middle. With one or none, both sit at 0.5.
    const bool both = handleOK && ironKlumpOK;
    auto placeX = [this](const engine::Ref<engine::GameObject>& pic, float x) {
        if (engine::GameObject* o = core::need(*this, pic)) {
            engine::Vec3 p = o->position();
            p.x = x;
            o->setPosition(p);
        }
    };
    placeX(ironKlumpBild, both ? 0.44f : 0.5f);
    placeX(handleBild, both ? 0.56f : 0.5f);
    // True on every frame once both planks are broken; the guard in `doorTag` keeps the release to
    // one time.
    if (brakedPlanka1 && brakedPlanka2) doorTag();
}

void CountKeys::update() {
    if (engine::ScreenText* text = core::need(*this, keyCounterParent)) text->text = std::to_string(keys);
}

} // namespace player
