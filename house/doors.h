// The door reactors.
//
// Every openable fixture keeps its state in its own tag (core/names.h); nothing else holds it. A
// driver (the use ray, the enemy, the day-change restore) reads the tag and plays the clip of the
// motion it wants on the fixture's own clip player. The reactor on the fixture watches that clip
// player every frame: when one of its clips starts it plays the sound, tags the fixture
// "Untagged" while it moves and writes the resting tag once its fixed delay has passed. A driver
// may also rewrite a resting tag to lock or unlock a door; the reactor notices only at the next
// clip.
//
// What a fixture object carries: its tag, a ClipPlayer with the clips under the names below,
// an AudioSource, a collider (the FIRST collider of the object is the one a reactor switches
// and the collision rule uses; a trigger volume for the rule comes after it), the reactor and,
// for most members, a NavMeshObstacle referenced by `Innerdoor`.
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ClipPlayer;
class Collider;
class NavMeshObstacle;
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

// ---------------------------------------------------------------- the family's table
/// How a member treats a collider entering the fixture's trigger volume.
enum class CollisionRule {
    None,     ///< no moving flag, no rule
    RoomDoor, ///< while moving: ignore the player's collider; at rest: restore whatever enters
    SmallDoor ///< only the player counts: ignored while moving, restored at rest
};

/// One member of the reactor family: its clips, tags, delays and which switches it has.
struct ReactorRow {
    std::string_view className;
    std::string_view closedTag = {};  ///< empty for the self-locking kinds, which rest locked
    std::string_view openTag = {};
    std::string_view lockedTag = {};  ///< written by the close timer of self-locking kinds
    std::string_view openClip = {}, closeClip = {};
    std::string_view lockedClip = {}; ///< the rattle; empty: the member has no locked clip
    float delay = 0;                  ///< seconds of both timers (the clip length does not matter)
    float lockedDelay = 0;            ///< seconds until the next rattle may sound
    CollisionRule rule = CollisionRule::None; ///< RoomDoor / SmallDoor also keep `DoorMoving`
    bool colliderOff = false;         ///< own first collider off from a motion's start to its timer's end
    bool carving = false;             ///< `Innerdoor` carves from opening to the end of the close timer
    bool selfLocking = false;         ///< closes itself 3 s after resting open; rests locked
    bool clearsDoorLocked = false;    ///< the close timer clears `doorLocked`
};

enum class Reactor {
    OpenCloseDoors, OpenCloseDoorVind, OpenCloseBackdoor, OpenCloseSmallDoors, OpenCloseGarde1,
    OpenCloseKitchenDoor1, OpenCloseKitchenDoor2, OpenCloseKyl, OpenCloseLoda1, OpenCloseLoda2,
    openCloseVitrindoorL, openCloseVitrindoorR, openCloseVitrindoorVRL, openCloseVitrindoorVRR,
    openCloseBaklucka, openCloseMotorhuv,
};
inline constexpr int kReactorCount = int(Reactor::openCloseMotorhuv) + 1;
const ReactorRow& reactorRow(Reactor r);

/// Seconds a self-locking door rests open before it plays its own close clip.
inline constexpr float kSelfCloseSeconds = 3.0f;

// ---------------------------------------------------------------- the reactors
/// The state machine every member shares. The sounds differ per member (the hooks below);
/// the fields a member does not have in its table stay untouched and are not in scene data.
class DoorReactor : public engine::Component {
public:
    /// The fixture was last seen opening (true) or closing (false). Starts false: every
    /// fixture starts closed or locked.
    bool DoorOpen = false;
    /// A clip has started and its resting tag is not written yet; drives the collision rule.
    /// Only members with a collision rule keep it.
    bool DoorMoving = false;
    /// The rattle has just played; the locked timer clears it (and the close timer, where the
    /// member has `clearsDoorLocked`).
    bool doorLocked = false;
    /// The obstacle whose carving follows the fixture (members with carving).
    engine::Ref<engine::NavMeshObstacle> Innerdoor;

    const ReactorRow& row() const { return row_; }

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

protected:
    explicit DoorReactor(const ReactorRow& row) : row_(row) {}
    /// The shared fields that `row` gives a member.
    static void reflectShared(engine::ClassBuilder<DoorReactor> c, const ReactorRow& row);
    /// Sound when opening starts; `fromLocked`: the tag was "innerdoorLocked" at that moment.
    virtual const engine::AudioClipRef& openingSound(bool fromLocked) const = 0;
    virtual const engine::AudioClipRef& closingSound() const = 0;
    virtual const engine::AudioClipRef& rattleSound() const;

private:
    void startOpening();
    void startClosing();
    void setCarving(bool on);
    void setColliderOn(bool on);
    engine::Sequence timerDooropen();
    engine::Sequence timerDoorclosed();
    engine::Sequence timerDoorlocked();
    const ReactorRow& row_;
};

/// A member of the family: the sounds it plays (`Sounds`, one of the kinds below) and its row
/// of the table (`R`), which also decides which shared fields its scene data sees.
template <class Sounds, Reactor R> class ReactorMember final : public Sounds {
public:
    static constexpr Reactor kind = R;
    ReactorMember() : Sounds(reactorRow(R)) {}
    static void reflect(engine::ClassBuilder<ReactorMember>& c) {
        Sounds::reflectSounds(c.template base<Sounds>(), reactorRow(R));
    }
};

/// Room doors and the car's lids: open and close sounds, rattle and unlock sounds.
class RoomDoorReactor : public DoorReactor {
public:
    engine::AudioClipRef doorOpen;
    engine::AudioClipRef doorClose;
    /// Rattle of a locked door (the boot lid and bonnet have it and never play it).
    engine::AudioClipRef doorLockedLjud;
    /// Played instead of `doorOpen` when opening starts while tagged "innerdoorLocked".
    engine::AudioClipRef doorUnLockedLjud;

protected:
    using DoorReactor::DoorReactor;
    static void reflectSounds(engine::ClassBuilder<RoomDoorReactor> c, const ReactorRow& row);
    const engine::AudioClipRef& openingSound(bool fromLocked) const override;
    const engine::AudioClipRef& closingSound() const override { return doorClose; }
    const engine::AudioClipRef& rattleSound() const override { return doorLockedLjud; }
};

/// Small doors: open and close sounds; the player walks through one while it moves.
class SmallDoorReactor : public DoorReactor {
public:
    engine::AudioClipRef doorOpen;
    engine::AudioClipRef doorClose;

protected:
    using DoorReactor::DoorReactor;
    static void reflectSounds(engine::ClassBuilder<SmallDoorReactor> c, const ReactorRow& row);
    const engine::AudioClipRef& openingSound(bool) const override { return doorOpen; }
    const engine::AudioClipRef& closingSound() const override { return doorClose; }
};

/// Cupboard-like fixtures with one sound for both motions; their collider is off while moving.
class CabinetReactor : public DoorReactor {
public:
    engine::AudioClipRef doorLjud;

protected:
    using DoorReactor::DoorReactor;
    static void reflectSounds(engine::ClassBuilder<CabinetReactor> c, const ReactorRow& row);
    const engine::AudioClipRef& openingSound(bool) const override { return doorLjud; }
    const engine::AudioClipRef& closingSound() const override { return doorLjud; }
};

/// The wardrobe door: `doorLjud` when it opens, `doorLjud2` when it closes.
class WardrobeReactor : public CabinetReactor {
public:
    engine::AudioClipRef doorLjud2;

protected:
    using CabinetReactor::CabinetReactor;
    static void reflectSounds(engine::ClassBuilder<WardrobeReactor> c, const ReactorRow& row);
    const engine::AudioClipRef& closingSound() const override { return doorLjud2; }
};

/// Drawers: pulled out, pushed in.
class DrawerReactor : public DoorReactor {
public:
    engine::AudioClipRef LodaUt;
    engine::AudioClipRef LodaIn;

protected:
    using DoorReactor::DoorReactor;
    static void reflectSounds(engine::ClassBuilder<DrawerReactor> c, const ReactorRow& row);
    const engine::AudioClipRef& openingSound(bool) const override { return LodaUt; }
    const engine::AudioClipRef& closingSound() const override { return LodaIn; }
};

/// Room door: rests closed or locked; an open clip on a locked door unlocks it for good.
using OpenCloseDoors = ReactorMember<RoomDoorReactor, Reactor::OpenCloseDoors>;
/// Self-locking room door: closes itself 3 s after resting open and rests locked again.
using OpenCloseDoorVind = ReactorMember<RoomDoorReactor, Reactor::OpenCloseDoorVind>;
/// Back door: self-locking like OpenCloseDoorVind, on its own clips.
using OpenCloseBackdoor = ReactorMember<RoomDoorReactor, Reactor::OpenCloseBackdoor>;
/// Car boot lid; its lock ("bakluckaLocked") lives in the use ray.
using openCloseBaklucka = ReactorMember<RoomDoorReactor, Reactor::openCloseBaklucka>;
/// Car bonnet.
using openCloseMotorhuv = ReactorMember<RoomDoorReactor, Reactor::openCloseMotorhuv>;
using OpenCloseSmallDoors = ReactorMember<SmallDoorReactor, Reactor::OpenCloseSmallDoors>;
using OpenCloseGarde1 = ReactorMember<WardrobeReactor, Reactor::OpenCloseGarde1>;
using OpenCloseKitchenDoor1 = ReactorMember<CabinetReactor, Reactor::OpenCloseKitchenDoor1>;
using OpenCloseKitchenDoor2 = ReactorMember<CabinetReactor, Reactor::OpenCloseKitchenDoor2>;
/// Fridge door.
using OpenCloseKyl = ReactorMember<CabinetReactor, Reactor::OpenCloseKyl>;
/// Glass cabinet doors.
using openCloseVitrindoorL = ReactorMember<CabinetReactor, Reactor::openCloseVitrindoorL>;
using openCloseVitrindoorR = ReactorMember<CabinetReactor, Reactor::openCloseVitrindoorR>;
using openCloseVitrindoorVRL = ReactorMember<CabinetReactor, Reactor::openCloseVitrindoorVRL>;
using openCloseVitrindoorVRR = ReactorMember<CabinetReactor, Reactor::openCloseVitrindoorVRR>;
using OpenCloseLoda1 = ReactorMember<DrawerReactor, Reactor::OpenCloseLoda1>;
using OpenCloseLoda2 = ReactorMember<DrawerReactor, Reactor::OpenCloseLoda2>;

/// A door with two opening directions, H and V, sharing one `doorOpen` flag; no sounds for its
/// motions, no moving flag, no collision rule, no carving. Smashed once `doorHealth` is used up.
/// Nothing in the game's code drives it; scene data may.
class OpenCloseDoorV : public engine::Component {
public:
    /// The door was last seen opening.
    bool doorOpen = false;
    /// Set to 100 when the object starts; the door is smashed when it is 0 or less.
    float doorHealth = 0;
    /// The door has been smashed.
    bool doorDead = false;
    /// Switched off when the door is smashed.
    engine::Ref<engine::GameObject> doorStop;
    /// Sound of the smash, played at the door's position on a temporary source.
    engine::AudioClipRef doorDeadLjud;

    static void reflect(engine::ClassBuilder<OpenCloseDoorV>& c);
    void start() override;
    void update() override;

private:
    engine::Sequence restAfter(std::string_view tag);
    engine::Sequence removeDoor();
};

/// On a loose object resting in a drawer: once its trigger volume touches an object named
/// "ByroLoda" or "Loda" it becomes that object's child and rides along. It never unparents.
class objectIsMoving : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

/// On the door stop of an old door: the obstacle of its own object carves while
/// `doorOpenCarve` is set. The old-door reactors write the flag.
class enableDisableCarve : public engine::Component {
public:
    /// The obstacle of this object, fetched when it starts.
    engine::Ref<engine::NavMeshObstacle> Innerdoor;
    /// Carve while set. Written by the old doors: true when opening starts, false when closing does.
    bool doorOpenCarve = false;

    static void reflect(engine::ClassBuilder<enableDisableCarve>& c);
    void start() override;
    void update() override;
};

} // namespace house
