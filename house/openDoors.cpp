/*
 * Turns what the player looks at into an action: every frame a ray finds the fixture in front, and
 * its tag decides whether the button shows and what a press does. pressOpenDoor records a press by
 * setting openTheDoor and clearing playSound; openDoors::update() passes the hit to act(), which
 * uses up both flags. Tags hold the fixtures' state, and taking a tag off is how an action keeps
 * itself from being started again. The other components run on their own: one counts down to
 * remove the fallen car door, two react to the player entering.
 */
#include "house/openDoors.h"

#include <array>

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/screen/screen_elements.h"
#include "house/PlayerWindowController.h"
#include "house/play.h"
#include "player/pickUp.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

namespace house {

namespace {

namespace tags = core::tags;

/// Resting door tags and the clip a press plays on the hit fixture.
struct PressRow {
    std::string_view tag;
    std::string_view clip;
    // True ends the press as soon as the clip is started. The other rows leave openTheDoor set
    // until the ray meets nothing, the floor or an untagged object.
    bool dropsPress = false;
};
// The size must match the rows: too many do not compile, and too few leave blank entries at the
// end that pressRow() would still compare.
constexpr std::array<PressRow, 28> kPressRows{{
    {tags::InnerdoorClosed, "InnerdoorOpen"},
    {tags::InnerdoorOpen, "InnerdoorClose"},
    {tags::SmalldoorClosed, "SmallDoorOpen"},
    {tags::SmalldoorOpen, "SmallDoorClose"},
    {tags::VitrindoorRclosed, "VitrindoorHallOpen"},
    {tags::VitrindoorRopen, "VitrindoorHallClose"},
    {tags::VitrindoorLclosed, "VitrindoorHallLOpen"},
    {tags::VitrindoorLopen, "VitrindoorHallLClose"},
    {tags::VitrindoorVRLclosed, "VitrindoorVRLOpen"},
    {tags::VitrindoorVRLopen, "VitrindoorVRLClose"},
    {tags::VitrindoorVRRclosed, "VitrindoorVRROpen"},
    {tags::VitrindoorVRRopen, "VitrindoorVRRClose"},
    {tags::KylClosed, "KylOpen"},
    {tags::KylOpen, "KylClose"},
    {tags::KitchenDoor1Closed, "KitchenDoor1Open"},
    {tags::KitchenDoor1Open, "KitchenDoor1Close"},
    {tags::KitchenDoor2Closed, "KitchenDoor2Open"},
    {tags::KitchenDoor2Open, "KitchenDoor2Close"},
    {tags::Loda1Closed, "Loda1Open"},
    {tags::Loda1Open, "Loda1Close"},
    {tags::Loda2Closed, "Loda2Open"},
    {tags::Loda2Open, "Loda2Close", true},
    {tags::Garde1Closed, "Garde1Open"},
    {tags::Garde1Open, "Garde1Close"},
    {tags::BakluckaClosed, "bakluckaOpen"},
    {tags::BakluckaOpen, "bakluckaClose"},
    {tags::MotorhuvClosed, "motorhuvOpen"},
    {tags::MotorhuvOpen, "motorhuvClose"},
}};

// Returns a pointer into the static table, or null for a tag that needs its own branch in act().
// With a duplicated tag the first row would win.
const PressRow* pressRow(std::string_view tag) {
    for (const PressRow& r : kPressRows)
        if (r.tag == tag) return &r;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- what scene data sees
void openDoors::reflect(engine::ClassBuilder<openDoors>& c) {
    ENGINE_FIELDS(c, layerMask, doorRay, openDoorButton, openTheDoor, playSound, playerTaken, canJumpOut, canJumpIn,
                  checkPcrouch, winController, objectsHolder, needCarkeyText, textTimerOnOff, textTimer,
                  bakluckaLocked, doorLockedLjud, garageportAnimHolder, garagePortSound, microDoor, microSparks,
                  footstepScriptHolder, bloodScreenHolder, playerFanHurt, fingerFan, giljotin, giljotinLjud,
                  secretDoor, secretDoorTrigger, secretDoorButton, brokenCarDoor);
    ENGINE_FIELDS(c, hagwen, bastuSpak, bastuSteam, bastuBom, bastuDoor, bastuDoorCarv, noiceObjectBastu, switchOnOff,
                  bastuBomNer);
}

void pressOpenDoor::reflect(engine::ClassBuilder<pressOpenDoor>& c) { ENGINE_FIELDS(c, doorScriptHolder); }

void destroyCarDoor::reflect(engine::ClassBuilder<destroyCarDoor>& c) {
    ENGINE_FIELDS(c, brokenCardoorTimer, destroyBrokenCardorr);
}

void openSecretDoorTrigger::reflect(engine::ClassBuilder<openSecretDoorTrigger>& c) {
    ENGINE_FIELDS(c, door, doorljud, doorTrigger);
}

void moveTunnellock::reflect(engine::ClassBuilder<moveTunnellock>& c) { ENGINE_FIELDS(c, LockMoved, ObjectLjud); }

// ---------------------------------------------------------------- openDoors
void openDoors::start() { layerMask = ~layerMask; }

void openDoors::update() {
    if (playerTaken) {
        button(false); // a pending press stays pending
    } else if (engine::GameObject* ray = core::need(*this, doorRay); !ray) {
        button(false);
    } else {
        // The origin sits on the rig while this component does not: a rig switched off (the
        // player hidden in a bed, a coffin or the car) sees nothing, so no press opens a door.
        engine::RaycastHit hit;
        // start() has inverted layerMask, so the layers chosen in the scene are the ones the ray
        // ignores.
        if (ray->activeInHierarchy() &&
            engine::physics(world()).raycast(ray->position(), ray->forward(), hit, kDoorRayLength,
                                             uint32_t(layerMask)) &&
            hit.gameObject) {
            act(*hit.gameObject);
        } else {
            button(false);
            // Looking away drops the press; otherwise it would act on the next fixture the ray
            // meets.
            openTheDoor = false;
        }
    }
    // Outside the branches, so the car-key hint also times out while the player is taken or looks
    // at nothing.
    hintTimer();
}

// openTheDoor can stay set for many frames, so playSound marks the press as used. After a touch
// the flags are true and false: the first call returns true and sets playSound, later calls return
// false, and the next touch clears it again.
bool openDoors::oncePerPress() {
    if (!openTheDoor || playSound) return false;
    playSound = true;
    return true;
}

void openDoors::button(bool on) { core::show(*this, openDoorButton, on); }

void openDoors::sound(const engine::AudioClipRef& clip) { playOnce(*this, clip); }

void openDoors::act(engine::GameObject& hit) {
    const std::string tag = hit.tag(); // copied: some actions retag the hit object
    if (const PressRow* row = pressRow(tag)) {
        button(true);
        // Does not go through oncePerPress(): the clip is requested on each frame in which the
        // press is pending and the tag still matches, until the fixture is retagged.
        if (openTheDoor) {
            playClip(*this, hit, row->clip);
            if (row->dropsPress) openTheDoor = false;
        }
        return;
    }
    if (tag == tags::InnerdoorLocked) {
        button(true);
        if (oncePerPress()) playClip(*this, hit, "InnerdoorLocked"); // the reactor rattles
        return;
    }
    if (tag == tags::BakluckaLocked) {
        button(true);
        if (!oncePerPress()) return;
        auto* items = core::need(*this, objectsHolder);
        // A missing objectsHolder is treated like a missing key: the hint shows and the boot stays
        // shut.
        if (items && items->havecarKey) {
            playClip(*this, hit, "bakluckaOpen"); // from now on the boot never locks again
        } else {
            // Restarted on each press, so pressing again while the hint is up gives it its full
            // time once more.
            textTimer = 0;
            core::show(*this, needCarkeyText, true);
            textTimerOnOff = true;
            sound(bakluckaLocked);
        }
        return;
    }
    if (tag == tags::Garageport) {
        button(true);
        // The bare flag is enough here, because destroying the hit object keeps the action from
        // repeating. In the Microdoor branch below the removed tag does the same.
        if (!openTheDoor) return;
        playClip(*this, garageportAnimHolder, "garageportOpen");
        sound(garagePortSound);
        world().destroy(hit);
        return;
    }
    if (tag == tags::Microdoor) {
        button(true);
        if (!openTheDoor) return;
        playClip(*this, hit, "MicroDoorOpen");
        hit.setTag(std::string(tags::Untagged));
        sound(microDoor);
        core::show(*this, microSparks, true);
        return;
    }
    if (tag == tags::Prisondoorlocked) {
        button(true);
        if (!oncePerPress()) return;
        playClip(*this, hit, "prisondoorLocked");
        sound(doorLockedLjud);
        return;
    }
    if (tag == tags::Fanhurt) {
        if (playerFanHurt) return; // dead for the rest of the game: the button is left as it is
        button(true);
        if (!oncePerPress()) return;
        playClip(*this, footstepScriptHolder, "playerHurt");
        if (auto* blood = core::need(*this, bloodScreenHolder)) blood->playerHit();
        // Unlike playSound this is not cleared by a new touch, so the fan hurts the player once.
        playerFanHurt = true;
        button(false);
        sound(fingerFan);
        return;
    }
    if (tag == tags::Window) {
        window();
        return;
    }
    if (tag == tags::Giljotinspak) {
        button(true);
        if (!oncePerPress()) return;
        playClip(*this, giljotin, "giljotinOn");
        sound(giljotinLjud);
        button(false);
        hit.setTag(std::string(tags::Untagged)); // the guillotine re-arms its lever
        return;
    }
    if (tag == tags::Secretdoorbutton) {
        button(true);
        if (!oncePerPress()) return;
        // Opens the door part of the way; openSecretDoorTrigger plays the full opening when the
        // player walks into its zone.
        playClip(*this, secretDoor, "SecretDoorOpenLittle");
        sound(secretDoorButton);
        core::show(*this, secretDoorTrigger, true);
        button(false);
        hit.setTag(std::string(tags::Untagged));
        return;
    }
    if (tag == tags::Brokencardoor) {
        button(true);
        if (!oncePerPress()) return;
        sound(brokenCarDoor);
        // Kinematic until now, the door is handed over to physics and can fall.
        if (auto* body = hit.getComponent<engine::Rigidbody>()) body->setKinematic(false);
        else engine::logErrorOnce(className(), " on ", gameObject().path(), ": ", hit.path(),
                                  " has no Rigidbody to fall off with");
        hit.setTag(std::string(tags::Untagged));
        button(false);
        openTheDoor = false;
        // Starts the countdown in destroyCarDoor::update(), which removes the door when
        // brokenCardoorTimer runs out.
        if (auto* remover = hit.getComponent<destroyCarDoor>()) remover->destroyBrokenCardorr = true;
        else engine::logErrorOnce(className(), " on ", gameObject().path(), ": ", hit.path(),
                                  " has no destroyCarDoor");
        return;
    }
    if (tag == tags::Handskfack) {
        button(true);
        if (!oncePerPress()) return;
        playClip(*this, hit, "handskfackOpen");
        // Shares its clip with the secret door's button, so replacing that clip changes this sound
        // too.
        sound(secretDoorButton);
        hit.setTag(std::string(tags::Untagged));
        button(false);
        openTheDoor = false;
        return;
    }
    if (tag == tags::BastuspakOff || tag == tags::BastuspakOn || tag == tags::BastubomUppe ||
        tag == tags::BastubomNere) {
        sauna(hit, tag);
        return;
    }
    // Where most table presses end: a fixture that loses its tag while it moves lands here on the
    // next frame, which hides the button and clears the press.
    if (tag == tags::Golv || tag == tags::Untagged) {
        button(false);
        openTheDoor = false;
    }
    // Any other tag (an item on the floor, say): nothing; a pending press stays pending.
}

void openDoors::window() {
    // Without a playerCrawl to ask, the player counts as standing and the window can be used.
    auto* crouch = core::on<player::playerCrawl>(*this, checkPcrouch);
    if (crouch && crouch->PlayerHukarSig) return; // crouching: the button keeps its state
    if (!canJumpOut && !canJumpIn) {
        button(false);
        return;
    }
    button(true);
    if (!oncePerPress()) return;
    auto* climb = core::need(*this, winController);
    // Jumping out wins if both flags are set. The flag is cleared even when there is no window
    // controller, so the same press cannot be tried again.
    if (canJumpOut) {
        if (climb) climb->jumpOut();
        canJumpOut = false;
    } else {
        if (climb) climb->jumpIn();
        canJumpIn = false;
    }
    button(false);
    core::show(*this, checkPcrouch, false); // the climb shows it again at its end
}

// ---------------------------------------------------------------- the sauna
// Her flags change at the press; the tags follow 1 s later, when the bar has moved.
void openDoors::sauna(engine::GameObject& hit, std::string_view tag) {
    if (tag == tags::BastuspakOff || tag == tags::BastuspakOn) {
        // The tag tells the state before the press, so the "off" tag means this press switches the
        // steam on.
        const bool on = tag == tags::BastuspakOff;
        button(true);
        // The retagging below makes the latch essential: with the press still pending, the next
        // frame would see the opposite tag and switch straight back.
        if (!oncePerPress()) return;
        playClip(*this, bastuSpak, on ? "BastuSpakOn" : "BastuSpakOff");
        sound(switchOnOff);
        hit.setTag(std::string(on ? tags::BastuspakOn : tags::BastuspakOff));
        if (auto* steam = core::on<engine::ParticleEmitter>(*this, bastuSteam)) {
            if (on) steam->play();
            else steam->stop();
        }
        if (auto* her = core::need(*this, hagwen)) {
            her->bastuswitchOn = on;
            if (!on) her->bastuTimer = 20;
        }
        return;
    }
    if (tag == tags::BastubomUppe) {
        engine::GameObject* door = core::need(*this, bastuDoor);
        if (!door || !door->compareTag(tags::InnerdoorClosed)) return; // open, moving or locked: nothing
        button(true);
        if (!oncePerPress()) return;
        playClip(*this, bastuBom, "BastuBomNer");
        sound(bastuBomNer);
        // Untagged while it moves, so another press cannot start a second sequence;
        // bastuBommenNere() gives it the tag for lifting after 1 s.
        hit.setTag(std::string(tags::Untagged));
        // Stays on the door while the bar is down. bastuBommenUppe() puts the closed tag back 1 s
        // after the bar is lifted.
        door->setTag(std::string(tags::BastudoorLocked));
        auto* her = core::need(*this, hagwen);
        // With her outside, the bar still goes down and the door still locks, but there is no
        // carving and no noise.
        if (her && her->hagwenInBastu) {
            if (auto* carve = core::need(*this, bastuDoorCarv)) carve->carve = true;
            core::show(*this, noiceObjectBastu, true); // she hears the bar fall
        }
        startSequence(bastuBommenNere(), "bastuBommenNere");
        if (her) her->bastuBomNere = true;
        button(false);
        openTheDoor = false;
        return;
    }
    // the bar is down: lift it
    button(true);
    if (!oncePerPress()) return;
    playClip(*this, bastuBom, "BastuBomUpp");
    hit.setTag(std::string(tags::Untagged));
    // Cleared on every lift, whether or not lowering the bar had set it.
    if (auto* carve = core::need(*this, bastuDoorCarv)) carve->carve = false;
    startSequence(bastuBommenUppe(), "bastuBommenUppe");
    if (auto* her = core::need(*this, hagwen)) {
        her->bastuBomNere = false;
        her->bastuSafeTimer = 0;
    }
    button(false);
    openTheDoor = false;
}

namespace {
/// The bar is still on its brackets: a bar knocked off while it moved keeps "Untagged".
engine::GameObject* barInPlace(const engine::Ref<engine::GameObject>& bar) {
    engine::GameObject* b = core::live(bar);
    if (!b) return nullptr;
    auto* body = b->getComponent<engine::Rigidbody>();
    // A bar without a Rigidbody counts as in place; one whose body is no longer kinematic has come
    // loose and gives null.
    return body && !body->isKinematic ? nullptr : b;
}
} // namespace

engine::Sequence openDoors::bastuBommenNere() {
    co_await engine::wait(1);
    // Checked after the wait, not before, because the bar can be knocked off during that second.
    if (engine::GameObject* bar = barInPlace(bastuBom)) bar->setTag(std::string(tags::BastubomNere));
    // Ends the noise shown by sauna() after 1 s, even if the bar has fallen off; hiding it is
    // harmless when it was never shown.
    core::show(*this, noiceObjectBastu, false);
}

engine::Sequence openDoors::bastuBommenUppe() {
    co_await engine::wait(1);
    if (engine::GameObject* bar = barInPlace(bastuBom)) bar->setTag(std::string(tags::BastubomUppe));
    // Whatever the door's tag by now, also a locked one: the next use of the door corrects it.
    if (engine::GameObject* door = core::need(*this, bastuDoor)) door->setTag(std::string(tags::InnerdoorClosed));
}

void openDoors::hintTimer() {
    // textTimerOnOff is set by a press on the locked boot and cleared below, so the time is
    // counted while the hint is up and starts from 0 for the next one.
    if (!textTimerOnOff) return;
    textTimer += world().time.deltaTime;
    if (textTimer > kCarKeyHintSeconds) {
        core::show(*this, needCarkeyText, false);
        textTimerOnOff = false;
        textTimer = 0;
    }
}

// ---------------------------------------------------------------- pressOpenDoor
void pressOpenDoor::update() {
    auto* texture = gameObject().getComponent<engine::ScreenTexture>();
    if (!texture) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": no ScreenTexture");
        return;
    }
    if (core::endedTouchesOver(*texture) == 0) return;
    if (auto* ray = core::need(*this, doorScriptHolder)) {
        // Both flags are needed: with openTheDoor alone, oncePerPress() would still be blocked by
        // the playSound left over from the previous press.
        ray->openTheDoor = true;
        ray->playSound = false;
    }
}

// ---------------------------------------------------------------- destroyCarDoor
void destroyCarDoor::update() {
    // The timer stands still until openDoors sets destroyBrokenCardorr. The second test avoids
    // destroying the object twice if update() runs again before it is gone.
    if (!destroyBrokenCardorr || gameObject().destroyed()) return;
    brokenCardoorTimer -= world().time.deltaTime;
    if (brokenCardoorTimer <= 0) world().destroy(gameObject());
}

// ---------------------------------------------------------------- openSecretDoorTrigger
void openSecretDoorTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    playClip(*this, door, "SecretDoorOpen");
    core::show(*this, doorljud, true);
    // The zone does not disable itself; it fires once if the scene points doorTrigger at its own
    // object.
    if (engine::GameObject* t = core::need(*this, doorTrigger)) world().destroy(*t);
}

// ---------------------------------------------------------------- moveTunnellock
void moveTunnellock::onTriggerEnter(engine::Collider& other) {
    // LockMoved is also a scene field, so a lock can start out as already moved and then ignores
    // the player.
    if (LockMoved || !other.gameObject().compareTag(tags::Player)) return;
    LockMoved = true;
    playClip(*this, gameObject(), "TunnelLock");
    playOnce(*this, ObjectLjud);
    // From here on this collider lets the player's entering collider through, while its other
    // collisions stay as they were. The pair must be two different colliders, hence the
    // comparison.
    if (auto* own = gameObject().getComponent<engine::Collider>(); own && own != &other)
        engine::physics(world()).ignoreCollision(*own, other, true);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no collider of its own");
}

} // namespace house
