/*
 * Reacts to colliders that enter the sauna's trigger volumes. The bar's handler frees the bar,
 * tells the enemy and the door about it at once, and leaves the removal to a sequence. The two
 * steam zones keep no state: both switch the same kind of reference, so the zone the player
 * entered last decides.
 */
#include "house/sauna.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "enemy/EnemyAIHagwen.h"
#include "house/play.h"

namespace house {

namespace tags = core::tags;

void bomDestroyTrigger::reflect(engine::ClassBuilder<bomDestroyTrigger>& c) {
    ENGINE_FIELDS(c, taBortPlanka, soundPlaying, hagwen, bastuDoor);
}
void TriggerBastuOn::reflect(engine::ClassBuilder<TriggerBastuOn>& c) { ENGINE_FIELDS(c, bastuSteam); }
void TriggerBastuOff::reflect(engine::ClassBuilder<TriggerBastuOff>& c) { ENGINE_FIELDS(c, bastuSteam); }

void bomDestroyTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::Bomdestroyer)) return;
    engine::GameObject& bar = gameObject();
    bar.setTag(std::string(tags::Untagged));
    // Gravity does not move a kinematic body; clearing the flag is what lets the bar drop.
    if (auto* body = bar.getComponent<engine::Rigidbody>()) body->setKinematic(false);
    else engine::logErrorOnce(className(), " on ", bar.path(), ": no Rigidbody to fall with");
    if (auto* her = core::need(*this, hagwen)) her->bastuBomNere = false;
    // Without the bar nothing would ever unbar the door: her door clock only runs while the bar
    // is down, and she cannot open a barred door.
    if (engine::GameObject* door = core::need(*this, bastuDoor); door && door->compareTag(tags::BastudoorLocked))
        door->setTag(std::string(tags::InnerdoorClosed));
    // The volume can be entered again while the bar is falling, and this flag keeps the sound to
    // the first time.
    if (!soundPlaying) {
        soundPlaying = true;
        playOnce(*this, taBortPlanka);
    }
    startSequence(destroyPlank(), "destroyPlank");
}

engine::Sequence bomDestroyTrigger::destroyPlank() {
    co_await engine::wait(10);
    // This takes the component itself away along with the bar, so nothing may follow it.
    world().destroy(gameObject());
}

namespace {
bool isPlayer(const engine::Collider& c) { return c.gameObject().compareTag(tags::Player); }
} // namespace

void TriggerBastuOn::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) core::show(*this, bastuSteam, true);
}

void TriggerBastuOff::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) core::show(*this, bastuSteam, false);
}

} // namespace house
