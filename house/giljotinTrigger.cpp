/*
 * When the blade's collider enters, one sequence splits the melon, alerts the enemy and steps the
 * noise marker. The lever's tag serves as the lock for all of this: it is taken off before
 * anything else and given back after the last wait, so both leverTag() calls must keep their
 * places.
 */
#include "house/giljotinTrigger.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/core/reflection.h"
#include "engine/physics/colliders.h"
#include "enemy/EnemyAIHagwen.h"
#include "house/noiseMarker.h"
#include "house/play.h"

namespace house {

namespace tags = core::tags;

void giljotinTrigger::reflect(engine::ClassBuilder<giljotinTrigger>& c) {
    ENGINE_FIELDS(c, melon, deladMelon, keyShow, Hagwen, spawnObject, ObjectLjud, meloninPlace, spak, ParentObject,
                  touchGround);
}

void giljotinTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::Giljotinklinga)) return;
    startSequence(fall(), "giljotinFall");
}

void giljotinTrigger::leverTag(std::string_view tag) {
    if (engine::GameObject* lever = core::need(*this, spak)) lever->setTag(std::string(tag));
}

engine::Sequence giljotinTrigger::fall() {
    leverTag(tags::Untagged);
    if (meloninPlace) {
        // Each part on its own: a missing one is logged and the cut goes on.
        core::show(*this, melon, false);
        core::show(*this, deladMelon, true);
        core::show(*this, keyShow, true);
        // Cleared so that a later fall with no new melon skips the split but still alerts the
        // enemy and steps the marker.
        meloninPlace = false;
        playOnce(*this, ObjectLjud);
    }
    if (auto* e = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) {
        e->hagwenHearObject = true;
        e->startTimerSearch = false;
        e->HagwenSearching = false;
        e->timerSearch = 0;
    }
    switch (placeNoiseMarker(*this, spawnObject)) {
    case MarkerStep::Replaced:
        co_await engine::wait(kRetiredGone);
        removeRetiredMarker(*this);
        break;
    case MarkerStep::RetiredRemoved: break;
    case MarkerStep::Created: playOnce(*this, ObjectLjud); break;
    }
    // Replaced has already waited 0.5 s, so there the lever comes back 2.1 s after the marker
    // step, and 1.6 s after it in the other two cases.
    co_await engine::wait(kLeverBack);
    leverTag(tags::Giljotinspak);
}

} // namespace house
