#include "enemy/noises.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/names.h"

namespace enemy {

using engine::GameObject;

namespace {

bool tagged(const engine::Collider& c, std::string_view tag) { return c.gameObject().compareTag(tag); }

// Rules of the family's "only a retired marker exists" column.
constexpr MarkerRule kFalling{true, true, true};        // destroy it, new marker, sound
constexpr MarkerRule kPainting{false, true, true};      // destroy it, no marker, sound
constexpr MarkerRule kSilentRetired{false, false, true}; // destroy it, no marker, no sound
constexpr MarkerRule kZone{false, false, false};        // as above; the marker it retires stays

} // namespace

// ---------------------------------------------------------------- shared steps

void NoiseSource::findHagwen() {
    if (GameObject* h = world().find(names::HagwenParent)) Hagwen.reset(h);
    else if (!Hagwen) engine::logErrorOnce(className(), " on ", gameObject().path(), ": no \"HagwenParent\"");
}

EnemyAIHagwen* NoiseSource::brain() {
    GameObject* h = Hagwen.get();
    auto* e = h ? h->getComponent<EnemyAIHagwen>() : nullptr;
    if (!e) engine::logErrorOnce(className(), " on ", gameObject().path(), ": Hagwen has no EnemyAIHagwen");
    return e;
}

void NoiseSource::writeHearing(bool resetSearchClock) {
    EnemyAIHagwen* e = brain();
    if (!e) return;
    e->hagwenHearObject = true;
    e->startTimerSearch = false;
    e->HagwenSearching = false;
    if (resetSearchClock) e->timerSearch = 0;
}

void NoiseSource::createMarker() {
    if (spawnObject.empty()) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": spawnObject (the marker template) is not set");
        return;
    }
    GameObject& self = gameObject();
    if (!world().instantiate(spawnObject, self.position(), self.rotation()))
        engine::logErrorOnce(className(), ": could not create the marker \"", spawnObject, "\"");
}

bool NoiseSource::placeMarker(const MarkerRule& rule) {
    engine::World& w = world();
    if (GameObject* live = w.find(names::LiveMarker)) {
        live->setName(std::string(names::RetiredMarker));
        createMarker();
        landingSound();
        return true;
    }
    if (GameObject* old = w.find(names::RetiredMarker)) {
        w.destroy(*old);
        if (rule.createWhenOnlyRetired) createMarker();
        if (rule.createWhenOnlyRetired || rule.soundWhenOnlyRetired) landingSound();
        return false;
    }
    createMarker();
    landingSound();
    return false;
}

void NoiseSource::removeRetired() {
    if (GameObject* old = world().find(names::RetiredMarker)) world().destroy(*old);
}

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

GameObject* NoiseSource::parentObject(const engine::Ref<GameObject>& ref) {
    GameObject* o = ref.get();
    if (!o || o->destroyed()) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": ParentObject",
                             ref.empty() ? " is not set" : " was destroyed");
        return nullptr;
    }
    return o;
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
    if (o) o->setName(o->name() + std::string(names::FallenMark));
}

void NoiseSource::letPlayerThrough(GameObject* o, engine::Collider& playerCollider) {
    if (!o) return;
    auto* mine = o->getComponent<engine::Collider>();
    engine::Collider* theirs = &playerCollider;
    if (theirs->shape() != engine::Collider::Shape::Controller)
        if (auto* cc = playerCollider.gameObject().getComponent<engine::CharacterController>()) theirs = cc;
    if (mine) engine::physics(world()).ignoreCollision(*mine, *theirs, true);
}

// ---------------------------------------------------------------- objectFallFloor and kin

void objectFallFloor::start() { findHagwen(); }

void objectFallFloor::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, names::TagFloor) || touchGround) return;
    touchGround = true;
    startSequence(fall(), "objectFallFloor");
}

engine::Sequence FallingNoise::landAndSettle(float settleSeconds) {
    co_await alert(kFalling, true);
    GameObject* p = parentObject(ParentObject);
    makeKinematic(p);
    ownColliderOff();
    co_await engine::wait(settleSeconds);
    p = parentObject(ParentObject);
    makeKinematic(p);
    firstColliderOff(p);
    writeFallenMark(p);
}

engine::Sequence objectFallFloor::fall() { co_await landAndSettle(5); }

void ObjectFallFloorMultiple::start() { findHagwen(); }

void ObjectFallFloorMultiple::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, names::TagFloor)) startSequence(fall(), "ObjectFallFloorMultiple");
}

engine::Sequence ObjectFallFloorMultiple::fall() { co_await landAndSettle(5); }

void ObjectFallFloorDestroys::start() { findHagwen(); }

void ObjectFallFloorDestroys::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, names::TagFloor) || touchGround) return;
    touchGround = true;
    startSequence(fall(), "ObjectFallFloorDestroys");
}

engine::Sequence ObjectFallFloorDestroys::fall() {
    co_await landAndSettle(3);
    co_await engine::wait(10);
    if (GameObject* p = parentObject(ParentObject)) world().destroy(*p);
}

void ljusstakeFallFloar::start() { findHagwen(); }

void ljusstakeFallFloar::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, names::TagFloor)) startSequence(fall(), "ljusstakeFallFloar");
}

engine::Sequence ljusstakeFallFloar::fall() {
    co_await alert(kFalling, true);
    ownColliderOff();
    co_await engine::wait(3);
    GameObject* p = parentObject(ParentObject);
    if (!p) co_return;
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
    if (tagged(other, names::TagFloor)) startSequence(fall(), "objectsFallFloorTavla");
}

engine::Sequence objectsFallFloorTavla::fall() {
    co_await alert(kPainting, true);
    co_await engine::wait(6);
    if (notMore) co_return;
    notMore = true;
    GameObject* p = parentObject(ParentObject);
    makeKinematic(p);
    firstColliderOff(p);
    writeFallenMark(p);
}

// ---------------------------------------------------------------- planks and boxes

void PlanksMakesSound::start() { findHagwen(); }

void KartongMakeSound::start() {
    PlanksMakesSound::start();
    objectResetPos.reset(world().find(names::ObjectResetPoint));
}

void PlanksMakesSound::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, names::TagFloor)) {
        touchGround = true;
        startSequence(fall(), "PlanksMakesSound");
    } else if (tagged(other, names::TagPlayer) && haveMakedSound) {
        letPlayerThrough(parentObject(ParentObject), other);
    }
}

engine::Sequence PlanksMakesSound::fall() {
    co_await alert(kSilentRetired, true);
    co_await engine::wait(2);
    haveMakedSound = true;
}

// ---------------------------------------------------------------- arrows and dropped items

void arrowFalls::start() {
    findHagwen();
    objectResetPos.reset(world().find(names::ObjectResetPoint));
}

void arrowFalls::resetIfBelowMap(engine::Collider& other) {
    if (!tagged(other, names::TagResetFloor)) return;
    GameObject* p = parentObject(ParentObject);
    GameObject* at = objectResetPos.get();
    if (!at) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no \"ObjectResetPoint\"");
        return;
    }
    if (p) p->setPosition(at->position());
}

void arrowFalls::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, names::TagFloor)) startSequence(fall(), className());
    else resetIfBelowMap(other);
}

engine::Sequence arrowFalls::fall() { co_await alert(kSilentRetired, true); }

void HandObjectFalls::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, names::TagPlayer)) letPlayerThrough(parentObject(ParentObject), other);
    else arrowFalls::onTriggerEnter(other);
}

// ---------------------------------------------------------------- noise objects

void noiceObjectFalls::start() { findHagwen(); }

void noiceObjectFalls::onTriggerEnter(engine::Collider& other) {
    if (tagged(other, names::TagFloor) || tagged(other, names::TagGravel)) startSequence(fall(), "noiceObjectFalls");
}

engine::Sequence noiceObjectFalls::fall() {
    // No landing sound of its own, and its own object is the one that freezes.
    co_await alert(kSilentRetired, true);
    makeKinematic(&gameObject());
    world().destroy(gameObject(), 5);
}

// ---------------------------------------------------------------- zones and the bell

void HagwenHear::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, names::TagPlayer)) return;
    writeHearing(false);
    placeMarker(kZone);
}

void klockaTrigger::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, names::TagPlayer)) return;
    writeHearing(false);
    GameObject* holder = ljudHolder.get();
    if (auto* bell = holder ? holder->getComponent<klockaRinger>() : nullptr) bell->startKlock = true;
    else engine::logErrorOnce("klockaTrigger on ", gameObject().path(), ": ljudHolder has no klockaRinger");
    placeMarker(kZone);
}

void klockaRinger::update() {
    if (!startKlock) return;
    startKlock = false;
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(klockljud);
    else engine::logErrorOnce("klockaRinger on ", gameObject().path(), ": no AudioSource");
    if (auto* c = gameObject().getComponent<engine::ClipPlayer>()) c->play(names::ClipBell);
    else engine::logErrorOnce("klockaRinger on ", gameObject().path(), ": no ClipPlayer");
}

// ---------------------------------------------------------------- the sound-only and timing members

void onlySound::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, names::TagFloor)) return;
    if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(ObjectLjud);
    else engine::logErrorOnce("onlySound on ", gameObject().path(), ": no AudioSource");
}

void rivNerTavla::onTriggerEnter(engine::Collider& other) {
    if (!tagged(other, names::TagPlayer) && !tagged(other, names::TagArrow)) return;
    if (auto* rb = gameObject().getComponent<engine::Rigidbody>()) rb->setKinematic(false);
    else engine::logErrorOnce("rivNerTavla on ", gameObject().path(), ": no Rigidbody");
}

void destroyTempNav::start() { world().destroy(gameObject(), 5); }

} // namespace enemy
