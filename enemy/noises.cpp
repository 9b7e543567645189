/*
 * Turns trigger contacts with the floor, the player or an arrow into noises, falling objects and
 * alerts for the enemy. In the falling sources onTriggerEnter filters by tag and starts the fall
 * sequence, which awaits alert: that writes the hearing flags on her brain, then places a marker
 * and plays the member's landingSound. What follows the alert differs by member: freezing,
 * switching colliders off, renaming or destroying. The zone and the bell's trigger make the same
 * two calls directly, without a sequence. The sources share no list of markers; they find them in
 * the world by name, so the names are the state.
 */
#include "enemy/noises.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/names.h"

namespace enemy {

using core::need;
using engine::GameObject;
namespace objects = core::objects;
namespace tags = core::tags;

namespace {

bool tagged(const engine::Collider& c, std::string_view tag) { return c.gameObject().compareTag(tag); }

// Rules of the family's "only a retired marker exists" column.
constexpr MarkerRule kFalling{true, true, true};        // destroy it, new marker, sound
constexpr MarkerRule kPainting{false, true, true};      // destroy it, no marker, sound
constexpr MarkerRule kSilentRetired{false, false, true}; // destroy it, no marker, no sound
// Used by sources that call placeMarker outside a sequence, where nothing waits to clean up. The
// marker they retire remains until another source's removal, or a placeMarker that finds no live
// marker, destroys it.
constexpr MarkerRule kZone{false, false, false};        // as above; the marker it retires stays

} // namespace

// ---------------------------------------------------------------- reflection

namespace {
/// Pulls the base class's fields into T's table.
template <class Base, class T> void reflectBase(engine::ClassBuilder<T>& c) {
    // Each reflect names only its own class's fields, and the chain supplies the rest:
    // KartongMakeSound goes through PlanksMakesSound and FallingNoise to NoiseSource. The
    // `template` keyword is required because the type of `c` depends on T.
    auto b = c.template base<Base>();
    Base::reflect(b);
}
} // namespace

void NoiseSource::reflect(engine::ClassBuilder<NoiseSource>& c) { ENGINE_FIELDS(c, Hagwen, spawnObject); }

void FallingNoise::reflect(engine::ClassBuilder<FallingNoise>& c) {
    reflectBase<NoiseSource>(c);
    ENGINE_FIELDS(c, ParentObject, ObjectLjud);
}

void objectFallFloor::reflect(engine::ClassBuilder<objectFallFloor>& c) {
    reflectBase<FallingNoise>(c);
    ENGINE_FIELDS(c, touchGround);
}

void ObjectFallFloorMultiple::reflect(engine::ClassBuilder<ObjectFallFloorMultiple>& c) {
    reflectBase<FallingNoise>(c);
}

void ObjectFallFloorDestroys::reflect(engine::ClassBuilder<ObjectFallFloorDestroys>& c) {
    reflectBase<FallingNoise>(c);
    ENGINE_FIELDS(c, touchGround);
}

void ljusstakeFallFloar::reflect(engine::ClassBuilder<ljusstakeFallFloar>& c) {
    reflectBase<FallingNoise>(c);
}

void objectsFallFloorTavla::reflect(engine::ClassBuilder<objectsFallFloorTavla>& c) {
    reflectBase<NoiseSource>(c);
    // This class derives from NoiseSource directly, since its ObjectLjud is a list and not a
    // single clip, so it has to register ParentObject itself.
    ENGINE_FIELDS(c, ParentObject, ObjectLjud, notMore);
}

void PlanksMakesSound::reflect(engine::ClassBuilder<PlanksMakesSound>& c) {
    reflectBase<FallingNoise>(c);
    ENGINE_FIELDS(c, touchGround, haveMakedSound);
}

void KartongMakeSound::reflect(engine::ClassBuilder<KartongMakeSound>& c) {
    reflectBase<PlanksMakesSound>(c);
    ENGINE_FIELDS(c, objectResetPos);
}

void arrowFalls::reflect(engine::ClassBuilder<arrowFalls>& c) {
    reflectBase<FallingNoise>(c);
    ENGINE_FIELDS(c, objectResetPos);
}

void HandObjectFalls::reflect(engine::ClassBuilder<HandObjectFalls>& c) { reflectBase<arrowFalls>(c); }

void noiceObjectFalls::reflect(engine::ClassBuilder<noiceObjectFalls>& c) {
    reflectBase<NoiseSource>(c);
}

void HagwenHear::reflect(engine::ClassBuilder<HagwenHear>& c) {
    reflectBase<NoiseSource>(c);
    ENGINE_FIELDS(c, PlayerLjud);
}

void klockaTrigger::reflect(engine::ClassBuilder<klockaTrigger>& c) {
    reflectBase<NoiseSource>(c);
    ENGINE_FIELDS(c, ljudHolder);
}

void klockaRinger::reflect(engine::ClassBuilder<klockaRinger>& c) { ENGINE_FIELDS(c, startKlock, klockljud); }

void onlySound::reflect(engine::ClassBuilder<onlySound>& c) { ENGINE_FIELDS(c, ObjectLjud); }

// ---------------------------------------------------------------- shared steps

void NoiseSource::findHagwen() {
    GameObject* h = world().find(objects::HagwenParent);
    // A brain found by name replaces a reference set in the scene. When the lookup fails, an
    // existing reference is kept, and the error is logged only if there is none.
    if (auto* e = h ? h->getComponent<EnemyAIHagwen>() : nullptr) Hagwen.reset(e);
    else if (!Hagwen)
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no \"", objects::HagwenParent,
                             "\" with EnemyAIHagwen");
}

EnemyAIHagwen* NoiseSource::brain() { return need(*this, Hagwen); }

void NoiseSource::writeHearing(bool resetSearchClock) {
    EnemyAIHagwen* e = brain();
    // Without a brain only the flags are skipped; the callers still place their marker and play
    // their sound.
    if (!e) return;
    e->hagwenHearObject = true;
    e->startTimerSearch = false;
    e->HagwenSearching = false;
    // The zone and the bell pass false, so stepping into them leaves the time already counted in
    // timerSearch as it is.
    if (resetSearchClock) e->timerSearch = 0;
}

void NoiseSource::createMarker() {
    if (spawnObject.empty()) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": ", engine::fieldName(*this, &spawnObject),
                             " (the marker template) is not set");
        return;
    }
    GameObject& self = gameObject();
    // placeMarker later recognises this copy only by its name, so spawnObject must name the
    // template whose copies carry the LiveMarker name.
    if (!world().instantiate(spawnObject, self.position(), self.rotation()))
        engine::logErrorOnce(className(), ": could not create the marker \"", spawnObject, "\"");
}

bool NoiseSource::placeMarker(const MarkerRule& rule) {
    engine::World& w = world();
    if (GameObject* live = w.find(objects::LiveMarker)) {
        // The rename comes before the new marker is created, so that only one object bears the
        // live name. The landing sound follows creation in each branch that does both.
        live->setName(std::string(objects::RetiredMarker));
        createMarker();
        landingSound();
        return true;
    }
    if (GameObject* old = w.find(objects::RetiredMarker)) {
        w.destroy(*old);
        if (rule.createWhenOnlyRetired) createMarker();
        // createWhenOnlyRetired alone is enough for the sound; soundWhenOnlyRetired matters only
        // when no marker is created, as with kPainting.
        if (rule.createWhenOnlyRetired || rule.soundWhenOnlyRetired) landingSound();
        return false;
    }
    createMarker();
    landingSound();
    return false;
}

void NoiseSource::removeRetired() {
    // The search is by name, so this may remove a marker another source retired. Say noise B
    // retires marker 1 at 0 s and noise C retires marker 2 at 0.2 s: the removals at 0.5 s and 0.7
    // s take one each, whichever is found first. Finding none is fine.
    if (GameObject* old = world().find(objects::RetiredMarker)) world().destroy(*old);
}

// The rule is taken by value, so the sequence holds its own copy across the wait. The wait happens
// only if a live marker was retired; otherwise the sequence ends at once. Whatever a caller does
// after awaiting this therefore comes either immediately or 0.5 s later.
engine::Sequence NoiseSource::alert(MarkerRule rule, bool resetSearchClock) {
    writeHearing(resetSearchClock);
    if (placeMarker(rule) && rule.removeRetiredLater) {
        co_await engine::wait(0.5f);
        removeRetired();
    }
}

void NoiseSource::playOnce(const engine::AudioClipRef& clip) {
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(clip);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no AudioSource");
}

void NoiseSource::ownColliderOff() {
    if (auto* c = gameObject().getComponent<engine::Collider>()) c->setEnabled(false);
}

void NoiseSource::makeKinematic(GameObject* o) {
    if (!o) return;
    if (auto* rb = o->getComponent<engine::Rigidbody>()) rb->setKinematic(true);
    else engine::logErrorOnce(className(), ": ", o->path(), " has no Rigidbody");
}

void NoiseSource::firstColliderOff(GameObject* o) {
    if (!o) return;
    if (auto* c = o->getComponent<engine::Collider>()) c->setEnabled(false);
}

void NoiseSource::writeFallenMark(GameObject* o) {
    // The guard belongs to this source, not to the object, and a null object leaves it unset. A
    // parent named "Vase" becomes "Vase(Clone)" and stays so on later calls.
    if (!o || fallenMarked_) return;
    fallenMarked_ = true;
    o->setName(o->name() + std::string(objects::FallenMark));
}

void NoiseSource::letPlayerThrough(GameObject* o, engine::Collider& playerCollider) {
    if (!o) return;
    auto* mine = o->getComponent<engine::Collider>();
    engine::Collider* theirs = &playerCollider;
    // The contact may come from another collider on the player. The controller on the same object
    // is preferred then; if there is none, the collider that was passed in is used.
    if (theirs->shape() != engine::Collider::Shape::Controller)
        if (auto* cc = playerCollider.gameObject().getComponent<engine::CharacterController>()) theirs = cc;
    if (mine) engine::physics(world()).ignoreCollision(*mine, *theirs, true);
}

// ---------------------------------------------------------------- objectFallFloor and kin

void FallingNoise::start() { findHagwen(); }

void objectFallFloor::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, tags::Golv) || touchGround) return;
    // Set before the sequence starts, so a second floor contact during its waits cannot start
    // another.
    touchGround = true;
    startSequence(fall(), "objectFallFloor");
}

engine::Sequence FallingNoise::landAndSettle(float settleSeconds) {
    // The freeze below waits for the alert. With settleSeconds at 5, the mark comes 5 s after the
    // landing, or 5.5 s if a live marker was retired.
    co_await alert(kFalling, true);
    GameObject* p = need(*this, ParentObject);
    makeKinematic(p);
    ownColliderOff();
    co_await engine::wait(settleSeconds);
    // The reference is resolved again because the object may have gone during the wait, which
    // would leave the earlier pointer invalid. The second freeze covers a body that was released
    // in the meantime.
    p = need(*this, ParentObject);
    makeKinematic(p);
    firstColliderOff(p);
    writeFallenMark(p);
}

engine::Sequence objectFallFloor::fall() { co_await landAndSettle(5); }

void ObjectFallFloorMultiple::onTriggerEnter(engine::Collider& other) {
    // There is no guard here, so two sequences can overlap until ownColliderOff runs, for instance
    // during the 0.5 s wait in alert. Then fallenMarked_ is what keeps the name from being marked
    // twice.
    if (tagged(other, tags::Golv)) startSequence(fall(), "ObjectFallFloorMultiple");
}

engine::Sequence ObjectFallFloorMultiple::fall() { co_await landAndSettle(5); }

void ObjectFallFloorDestroys::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, tags::Golv) || touchGround) return;
    touchGround = true;
    startSequence(fall(), "ObjectFallFloorDestroys");
}

engine::Sequence ObjectFallFloorDestroys::fall() {
    // landAndSettle returns after its own 3 s, so the object goes 13 s after the landing, or 13.5
    // s when a live marker was retired.
    co_await landAndSettle(3);
    co_await engine::wait(10);
    if (GameObject* p = need(*this, ParentObject)) world().destroy(*p);
}

void ljusstakeFallFloar::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, tags::Golv)) startSequence(fall(), "ljusstakeFallFloar");
}

engine::Sequence ljusstakeFallFloar::fall() {
    co_await alert(kFalling, true);
    ownColliderOff();
    co_await engine::wait(3);
    GameObject* p = need(*this, ParentObject);
    if (!p) co_return;
    // Both shapes are fetched by type, because firstColliderOff would switch off just one of them.
    // The body is frozen in the same step, with no wait between, so it cannot drop through the
    // floor once its colliders are off.
    if (auto* c = p->getComponent<engine::CapsuleCollider>()) c->setEnabled(false);
    if (auto* c = p->getComponent<engine::BoxCollider>()) c->setEnabled(false);
    makeKinematic(p);
    writeFallenMark(p);
}

// ---------------------------------------------------------------- paintings

void objectsFallFloorTavla::start() { findHagwen(); }

void objectsFallFloorTavla::landingSound() {
    if (ObjectLjud.empty()) return;
    playOnce(ObjectLjud[size_t(world().random.rangeInt(0, int(ObjectLjud.size())))]);
}

void objectsFallFloorTavla::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, tags::Golv)) startSequence(fall(), "objectsFallFloorTavla");
}

engine::Sequence objectsFallFloorTavla::fall() {
    co_await alert(kPainting, true);
    co_await engine::wait(6);
    // Tested after the wait, since each landing runs its own sequence. Landings at 0 s and 2 s
    // with no marker at first: the first settles the painting at 6 s, and the second, delayed by
    // retiring the first's marker, ends here at 8.5 s.
    if (notMore) co_return;
    notMore = true;
    GameObject* p = need(*this, ParentObject);
    makeKinematic(p);
    firstColliderOff(p);
    writeFallenMark(p);
}

// ---------------------------------------------------------------- planks and boxes

void KartongMakeSound::start() {
    // This override replaces the base start, so the base must be called or Hagwen would not be
    // looked up.
    FallingNoise::start();
    objectResetPos.reset(world().find(objects::ObjectResetPoint));
}

void PlanksMakesSound::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, tags::Golv)) {
        touchGround = true;
        startSequence(fall(), "PlanksMakesSound");
    } else if (tagged(other, tags::Player) && haveMakedSound) {
        letPlayerThrough(need(*this, ParentObject), other);
    }
}

engine::Sequence PlanksMakesSound::fall() {
    co_await alert(kSilentRetired, true);
    co_await engine::wait(2);
    haveMakedSound = true;
}

// ---------------------------------------------------------------- arrows and dropped items

void arrowFalls::start() {
    FallingNoise::start();
    objectResetPos.reset(world().find(objects::ObjectResetPoint));
}

void arrowFalls::resetIfBelowMap(engine::Collider& other) {
    if (!tagged(other, tags::Resetfloor)) return;
    GameObject* p = need(*this, ParentObject);
    GameObject* at = need(*this, objectResetPos);
    // Only the position is written; rotation and motion are left as they are. Nothing moves unless
    // both the object and the reset point exist.
    if (p && at) p->setPosition(at->position());
}

void arrowFalls::onTriggerEnter(engine::Collider& other) {
    // HandObjectFalls also arrives here through its own handler, so the sequence is named by
    // className() and not by a fixed string.
    if (tagged(other, tags::Golv)) startSequence(fall(), className());
    else resetIfBelowMap(other);
}

engine::Sequence arrowFalls::fall() { co_await alert(kSilentRetired, true); }

void HandObjectFalls::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, tags::Player)) letPlayerThrough(need(*this, ParentObject), other);
    else arrowFalls::onTriggerEnter(other);
}

// ---------------------------------------------------------------- noise objects

void noiceObjectFalls::start() { findHagwen(); }

void noiceObjectFalls::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, tags::Golv) || tagged(other, tags::Grus)) startSequence(fall(), "noiceObjectFalls");
}

engine::Sequence noiceObjectFalls::fall() {
    // No landing sound of its own, and its own object is the one that freezes.
    co_await alert(kSilentRetired, true);
    makeKinematic(&gameObject());
    // Scheduled once the alert has finished, so the removal of a retired marker is already done
    // when the 5 s begin.
    world().destroy(gameObject(), 5);
}

// ---------------------------------------------------------------- zones and the bell

void HagwenHear::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, tags::Player)) return;
    writeHearing(false);
    // The result can be ignored, because kZone asks for no later removal.
    placeMarker(kZone);
}

void klockaTrigger::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, tags::Player)) return;
    writeHearing(false);
    // This only requests the ring; the bell plays it in its own update, and several requests
    // before that update give one ring. klockaTrigger has no landingSound of its own, so placing
    // the marker adds no second sound.
    if (auto* bell = need(*this, ljudHolder)) bell->startKlock = true;
    placeMarker(kZone);
}

void klockaRinger::update() {
    if (!startKlock) return;
    startKlock = false;
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(klockljud);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no AudioSource");
    // Sound and swing are independent: a bell without an AudioSource still plays its clip, and the
    // reverse.
    if (auto* c = gameObject().getComponent<engine::ClipPlayer>()) c->play(names::ClipBell);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no ClipPlayer");
}

// ---------------------------------------------------------------- the sound-only and timing members

void onlySound::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, tags::Golv)) return;
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(ObjectLjud);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no AudioSource");
}

void rivNerTavla::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, tags::Player) && !tagged(other, tags::Arrow)) return;
    // Ending the kinematic state hands the painting to physics, so gravity can pull it down.
    // Further contacts just set the same state again.
    if (auto* rb = gameObject().getComponent<engine::Rigidbody>()) rb->setKinematic(false);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no Rigidbody");
}

void destroyTempNav::start() { world().destroy(gameObject(), 5); }

} // namespace enemy
