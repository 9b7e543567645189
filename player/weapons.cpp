/*
 * Turns fire requests into shots and lets the shotgun be put together from its parts. A fire
 * button sets the weapon's shooting flag; the weapon's own update() picks it up, checks the load
 * flag on the pickUp hub, and clears both when it fires. The crossbow sends out an arrow object,
 * on which arrowHit handles the strike and later swaps it for a pickable one, while the shotgun
 * settles its hit at once with a ray. DeliverShotgunParts works on the same hub, moving parts from
 * the hand to the table.
 */
#include "player/weapons.h"

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "house/BearTrap.h"
#include "player/pickUp.h"
#include "player/soundEffects.h"

namespace player {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr float kArrowAimReach = 100;  // metres the crossbow's aim ray looks
constexpr float kArrowSpeed = 30;      // metres per second
constexpr float kArrowCanHit = 2;      // seconds an arrow can hit after it leaves
constexpr float kArrowStuck = 2;       // seconds it sticks before it can be picked up
constexpr float kShotReach = 13;       // metres the shot carries
constexpr std::string_view kBeartrapTag = "beartrap";
constexpr std::string_view kShootClip = "Shoot";
constexpr std::string_view kPlayerShootClip = "shootGun";

// A touch beginning on the button's own texture.
bool pressed(const engine::Component& button) {
    // The button reacts when a touch lands, not when it lifts, and several touches in one frame
    // still make one press.
    auto* own = button.gameObject().getComponent<engine::ScreenTexture>();
    if (!own) {
        engine::logErrorOnce(button.className(), " on ", button.gameObject().path(), ": the object has no ScreenTexture");
        return false;
    }
    return core::beganTouchesOver(*own) > 0;
}
} // namespace

// ---------------------------------------------------------------- the crossbow

void ShootArrow::reflect(engine::ClassBuilder<ShootArrow>& c) {
    ENGINE_FIELDS(c, SeeRay, arrow, bulletSpawn, shooting, shootButton, arrowCheckHolder, laddad, Oladdad, Arrow,
                  soundHolder, velocity);
}

void ShootArrow::update() {
    pickUp* hub = core::need(*this, arrowCheckHolder);
    // An unloaded crossbow forgets the request: kept, it would fire once the crossbow was put
    // down and its arrow laid beside it, and the arrow would exist twice.
    if (shooting && !(hub && hub->armborstArrowOK)) shooting = false;
    GameObject* ray = core::need(*this, SeeRay);
    if (!ray) return;
    engine::RaycastHit hit;
    // At the open sky the request waits until the aim meets something.
    if (!engine::physics(world()).raycast(ray->position(), ray->forward(), hit, kArrowAimReach)) return;
    if (!shooting) return;
    shooting = false;
    core::show(*this, shootButton, false);
    core::show(*this, laddad, false);
    core::show(*this, Arrow, false);
    core::show(*this, Oladdad, true);
    // The hub cannot be null here: the check at the top drops the request unless the hub exists
    // and has this flag set.
    hub->armborstArrowOK = false;
    hub->haveArrow = false;

    if (GameObject* spawn = core::need(*this, bulletSpawn)) {
        const Vec3 from = spawn->position();
        // The ray finds the target point, but the arrow leaves from bulletSpawn, so its course is
        // worked out from there: from (0, 0, 0) to a hit at (0, 0, 10) the direction is (0, 0, 1)
        // and the velocity (0, 0, 30).
        const Vec3 v = glm::normalize(hit.point - from) * kArrowSpeed;
        GameObject* flying = world().instantiate(arrow, from, spawn->rotation());
        if (!flying) {
            engine::logError(className(), " on ", gameObject().path(), ": no arrow template \"", arrow, "\"");
        } else {
            // Turns the arrow along its line of flight, in place of the spawn point's rotation it
            // was created with. arrowHit uses the forward axis when the arrow sinks in.
            flying->setRotation(engine::lookRotation(v));
            if (auto* body = flying->getComponent<engine::Rigidbody>()) body->setVelocity(v);
            else engine::logError(className(), ": the arrow \"", arrow, "\" has no Rigidbody");
        }
    }
    if (auto* fx = core::need(*this, soundHolder)) fx->CrossbowShoot();
}

void arrowHit::reflect(engine::ClassBuilder<arrowHit>& c) { ENGINE_FIELDS(c, timer, noMoreHit, depth, Hagwen, arrow); }

// The time limit runs beside update(). When it ends the arrow stays in the world and only its
// later hits are ignored.
void arrowHit::start() { startSequence(expire(), "arrowHit.expire"); }

engine::Sequence arrowHit::expire() {
    co_await engine::wait(kArrowCanHit);
    timer = true;
}

void arrowHit::update() { Hagwen.reset(world().find(core::objects::HagwenParent)); }

void arrowHit::onTriggerEnter(engine::Collider& other) {
    // Her body, not the volume around her in which she notices the player.
    if (timer || noMoreHit || other.isTrigger || !other.gameObject().compareTag(core::tags::Hagwen)) return;
    // Set before the changes below, so a further trigger event on this arrow is turned away by the
    // check above.
    noMoreHit = true;
    if (auto* her = core::on<enemy::EnemyAIHagwen>(*this, Hagwen)) her->hitByArrow = true;
    GameObject& me = gameObject();
    // Once kinematic, the arrow no longer falls or flies on under physics and can follow its new
    // parent.
    if (auto* body = me.getComponent<engine::Rigidbody>()) body->setKinematic(true);
    // Has to come before setRotation(), which replaces the forward axis the arrow flew along.
    me.translate(me.forward() * depth);
    me.setRotation(engine::lookRotation(engine::kRight));
    // Without colliders the stuck arrow cannot push against her or set off triggers while it
    // waits.
    for (auto* col : me.getComponents<engine::Collider>()) world().destroy(*col);
    me.setParent(&other.gameObject());
    setEnabled(false);
    startSequence(becomePickable(), "arrowHit.becomePickable");
}

engine::Sequence arrowHit::becomePickable() {
    co_await engine::wait(kArrowStuck);
    // The pose is read after the wait, so the pickable arrow appears where the stuck one has been
    // carried to, not where it struck. This object is destroyed last because the new arrow takes
    // its pose from it.
    GameObject& me = gameObject();
    if (!world().instantiate(arrow, me.position(), me.rotation()))
        engine::logError(className(), " on ", me.path(), ": no arrow template \"", arrow, "\"");
    world().destroy(me);
}

// ---------------------------------------------------------------- the shotgun

void shootGun::reflect(engine::ClassBuilder<shootGun>& c) {
    ENGINE_FIELDS(c, SeeRay1, Hagwen, playerShootAnim, shooting, shootButton, power, ammoCheckHolder, shotgunAnim,
                  soundHolder, hagwenHearSound, noiceDP, velocity);
}

void shootGun::update() {
    GameObject* ray = core::need(*this, SeeRay1);
    const bool fire = shooting;
    // The request lasts one frame whatever follows: a press on an unloaded shotgun is dropped here
    // and cannot go off once the gun is loaded.
    shooting = false;
    if (!fire || !ray) return;
    const Vec3 aim = ray->forward();
    // Only a loaded shotgun fires.
    pickUp* hub = core::need(*this, ammoCheckHolder);
    if (!hub || !hub->oldShotgunLoaded) return;

    // Everything from here to the ray happens for a miss too: the animations and the sound play,
    // the load is spent and the noise object is left behind.
    if (auto* a = core::need(*this, shotgunAnim)) a->play(kShootClip);
    if (auto* a = core::need(*this, playerShootAnim)) a->play(kPlayerShootClip);
    core::show(*this, shootButton, false);
    hub->oldShotgunLoaded = false;
    if (auto* fx = core::need(*this, soundHolder)) fx->GunShoot();
    // Heard wherever it hits.
    if (GameObject* at = core::need(*this, noiceDP)) {
        if (!world().instantiate(hagwenHearSound, at->position(), at->rotation()))
            engine::logError(className(), " on ", gameObject().path(), ": no noise template \"", hagwenHearSound, "\"");
    }

    engine::RaycastHit hit;
    if (!engine::physics(world()).raycast(ray->position(), aim, hit, kShotReach)) return;
    // Only what has a body takes the shot.
    if (!hit.rigidbody) return;
    // With an aim of (0, 0, 1) and a power of 500 the force is (0, 0, 500). It acts at the point
    // of impact, so a hit off centre also turns the body.
    hit.rigidbody->addForceAtPosition(aim * float(power), hit.point);
    GameObject& target = *hit.gameObject;
    // She and the bear traps get a flag on top of the push, which their own code can act on; other
    // bodies are only pushed.
    if (target.compareTag(core::tags::Hagwen)) {
        if (auto* her = core::need(*this, Hagwen)) her->hitByGun = true;
    } else if (target.compareTag(kBeartrapTag)) {
        if (auto* trap = target.getComponent<house::BearTrap>()) trap->beartrapShot = true;
        else engine::logError(className(), ": ", target.path(), " is tagged beartrap but has no BearTrap");
    }
}

// ---------------------------------------------------------------- the fire buttons

void shootArrowButton::reflect(engine::ClassBuilder<shootArrowButton>& c) { ENGINE_FIELDS(c, shootHolder); }
void shootArrowButton::update() {
    if (!pressed(*this)) return;
    // This only files the request; the weapon decides in its own update() whether it can fire.
    if (auto* w = core::need(*this, shootHolder)) w->shooting = true;
}

void shootGunButton::reflect(engine::ClassBuilder<shootGunButton>& c) { ENGINE_FIELDS(c, shootHolder); }
void shootGunButton::update() {
    if (!pressed(*this)) return;
    // A request on an unloaded shotgun is simply used up by shootGun::update().
    if (auto* w = core::need(*this, shootHolder)) w->shooting = true;
}

// ---------------------------------------------------------------- the shotgun table

void DeliverShotgunParts::reflect(engine::ClassBuilder<DeliverShotgunParts>& c) {
    ENGINE_FIELDS(c, Player, shotgunPart1, shotgunPart2, shotgunPart3, shotgunPart1Table, shotgunPart2Table,
                  shotgunPart3Table, shotgunPart1Hand, shotgunPart2Hand, shotgunPart3Hand, dropObjectButton, Shotgun,
                  moreAmmo, placeObjectSound);
}

// Runs repeatedly while the player stays in the volume. The held flag makes a delivery happen
// once, as it is cleared by the call that lays the part down.
void DeliverShotgunParts::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Player)) return;
    pickUp* hub = core::need(*this, Player);
    if (!hub) return;
    struct Part {
        // The members are references, so writing to p.held and p.delivered changes the hub's and
        // this component's own flags, not copies.
        bool& held;
        bool& delivered;
        ObjRef& table;
        ObjRef& hand;
    };
    Part parts[] = {{hub->havegunDel1, shotgunPart1, shotgunPart1Table, shotgunPart1Hand},
                    {hub->havegunDel2, shotgunPart2, shotgunPart2Table, shotgunPart2Hand},
                    {hub->havegunDel3, shotgunPart3, shotgunPart3Table, shotgunPart3Hand}};
    // Parts can arrive in any order, and several held at once are all laid down in the same call.
    for (Part& p : parts) {
        if (!p.held) continue;
        core::show(*this, p.table, true);
        core::show(*this, p.hand, false);
        core::show(*this, dropObjectButton, false);
        p.held = false;
        p.delivered = true;
        if (auto* s = gameObject().getComponent<engine::AudioSource>()) s->playOneShot(placeObjectSound);
        else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no AudioSource");
        // Checked only when a part has just been laid down, so calls with empty hands do not
        // repeat the completion. With parts 1 and 2 delivered, part 3 makes all three flags true:
        // the gun and shells appear, and all three table parts are hidden, including the one shown
        // a moment before.
        if (shotgunPart1 && shotgunPart2 && shotgunPart3) {
            core::show(*this, Shotgun, true);
            core::show(*this, moreAmmo, true);
            for (Part& q : parts) core::show(*this, q.table, false);
        }
    }
}

} // namespace player
