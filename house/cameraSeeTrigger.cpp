/*
 * Springs a one-time trap when the player enters the volume. onTriggerEnter sorts arrivals by tag;
 * spring makes the immediate changes in one go and hands the timed noises to callHer. camSee keeps
 * a later entry from springing it again, and the enemy's own body entering clears the flag that
 * tells her the player is caged.
 */
#include "house/cameraSeeTrigger.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "enemy/EnemyAIHagwen.h"
#include "house/camLampBlink.h"
#include "house/play.h"
#include "house/prisonDoorOpenClose.h"
#include "player/pickUp.h"

namespace house {

namespace tags = core::tags;
namespace objects = core::objects;

void cameraSeeTrigger::reflect(engine::ClassBuilder<cameraSeeTrigger>& c) {
    ENGINE_FIELDS(c, noiceObject1, noiceObject2, noiceObject3, noiceObject4, camSee, camActivated, doorClosed, Hagwen,
                  player, doorTrigger, planka1, planka2, planka3, cameraAlarm, prisonDoor, galler, gallerColliders);
}

void cameraSeeTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(tags::Player)) {
        if (!camSee) spring();
        return;
    }
    // Her body, not her trigger volumes, which reach into the cage through the bars.
    if (!other.isTrigger && other.gameObject().compareTag(tags::Hagwen))
        if (auto* her = core::need(*this, Hagwen)) her->playerInPrison = false;
}

void cameraSeeTrigger::spring() {
    // Each reference is tested on its own, so one that is missing drops its own effect and the
    // rest of the trap still runs.
    auto* her = core::need(*this, Hagwen);
    if (her) her->playerInPrison = true;
    if (auto* items = core::need(*this, player)) items->playerInPrison = true;
    if (her) her->playerHiding = true;
    core::show(*this, doorTrigger, true);
    if (!camActivated) {
        camActivated = true;
        if (auto* lamp = core::need(*this, cameraAlarm)) lamp->startBlink = true;
    }
    if (!doorClosed) {
        doorClosed = true;
        if (auto* door = core::need(*this, prisonDoor)) {
            playClip(*this, door->gameObject(), "prisondoorClose");
            door->doorLocked = true;
        }
    }
    // The attic planks go with the trap (the way across the floor hole is closed while she comes).
    const std::pair<std::string_view, engine::Ref<engine::GameObject>*> planks[] = {
        {objects::PlankaVind, &planka1}, {objects::PlankaVind2, &planka2}, {objects::PlankaVind3, &planka3}};
    // The name lookup decides whether there is a plank to remove; the reference is what gets
    // switched off.
    for (auto [name, ref] : planks)
        if (world().find(name)) core::show(*this, *ref, false);
    camSee = true;
    startSequence(callHer(), "callHer");
}

engine::Sequence cameraSeeTrigger::callHer() {
    core::show(*this, noiceObject1, true);
    co_await engine::wait(15);
    core::show(*this, noiceObject2, true);
    co_await engine::wait(15);
    core::show(*this, noiceObject3, true);
    co_await engine::wait(15);
    core::show(*this, noiceObject4, true);
    // Comes 45 s after the springing; the lamp's next blink cycle reads it and leaves the lamp
    // grey.
    if (auto* lamp = core::need(*this, cameraAlarm)) lamp->soundOff = true;
}

} // namespace house
