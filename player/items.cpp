#include "player/items.h"

#include <string>

#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"
#include "player/pickUp.h"
#include "player/util.h"

namespace player {

namespace {
// The end-tap buttons: every touch ending on the button's own texture sets the request.
void pressOnEnd(const engine::Component& self, const engine::Ref<engine::GameObject>& handHolder, const char* who,
                bool pickUp::*request) {
    engine::ScreenTexture* own = util::ownTexture(self, who);
    if (!own || util::endedTouchesOver(*own) == 0) return;
    if (auto* hub = util::on<pickUp>(handHolder, who, "handHolder", "pickUp")) hub->*request = true;
}

// Switches on place `number` (1-based) of a list; the others stay as the scene has them.
void switchOn(const engine::Component& self, const char* who, int number,
              std::initializer_list<const engine::Ref<engine::GameObject>*> places) {
    int i = 1;
    for (const auto* place : places) {
        if (i++ != number) continue;
        if (engine::GameObject* o = place->get()) o->setActive(true);
        else engine::logErrorOnce(who, " on ", self.gameObject().path(), ": place ", number, " is not set");
    }
}
} // namespace

void SeeObjects::update() { pressOnEnd(*this, handHolder, "SeeObjects", &pickUp::PickUp); }
void dropObjects::update() { pressOnEnd(*this, handHolder, "dropObjects", &pickUp::dropObject); }

void handObjectMoves::start() {
    if (engine::GameObject* anchor = util::object(goFollow, "handObjectMoves", "goFollow"))
        vectOffset = gameObject().position() - anchor->position();
}

void handObjectMoves::update() {
    engine::GameObject* anchor = util::object(goFollow, "handObjectMoves", "goFollow");
    if (!anchor) return;
    engine::GameObject& self = gameObject();
    self.setPosition(anchor->position() + vectOffset);
    const float t = std::min(1.0f, speed * world().time.deltaTime);
    self.setRotation(glm::slerp(self.rotation(), anchor->rotation(), t));
}

void RandomDunkPlace::start() {
    number = world().random.rangeInt(1, 5);
    switchOn(*this, "RandomDunkPlace", number, {&dunkPlace1, &dunkPlace2, &dunkPlace3, &dunkPlace4});
}

void RandomKeyPlace::start() {
    number = world().random.rangeInt(1, 4);
    switchOn(*this, "RandomKeyPlace", number, {&keyPlace1, &keyPlace2, &keyPlace3});
}

void RandomKofotPlace::start() {
    number = world().random.rangeInt(1, 4);
    switchOn(*this, "RandomKofotPlace", number, {&kofotPlace1, &kofotPlace2, &kofotPlace3});
}

void haveObjects::doorTag() {
    if (plankaDoorTag) return;
    plankaDoorTag = true;
    if (engine::GameObject* door = util::object(plankaDoorHolder, "haveObjects", "plankaDoorHolder"))
        door->setTag("doorClosed");
    util::show(crowbarBild, false, "haveObjects", "crowbarBild");
}

void haveObjects::update() {
    const bool both = handleOK && ironKlumpOK;
    auto placeX = [](const engine::Ref<engine::GameObject>& pic, float x, const char* field) {
        if (engine::GameObject* o = util::object(pic, "haveObjects", field)) {
            engine::Vec3 p = o->position();
            p.x = x;
            o->setPosition(p);
        }
    };
    placeX(ironKlumpBild, both ? 0.44f : 0.5f, "ironKlumpBild");
    placeX(handleBild, both ? 0.56f : 0.5f, "handleBild");
    if (brakedPlanka1 && brakedPlanka2) doorTag();
}

void CountKeys::update() {
    if (auto* text = util::on<engine::ScreenText>(keyCounterParent, "CountKeys", "keyCounterParent", "ScreenText"))
        text->text = std::to_string(keys);
}

} // namespace player
