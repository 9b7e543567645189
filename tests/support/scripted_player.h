// A player made of input only: it walks the real house with the movement axes, turns the view
// with the look axes and presses the on-screen buttons with touches, as a person at the keyboard
// and mouse (or the touch screen) would. It reads the world only to decide what to press, the
// way a person reads the screen. Every frame's input is recorded, so a run can be replayed bit
// for bit from its seed and log.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"

namespace support {

/// `hit` is `target` or one of its children (a ray meeting a model part meets the thing).
bool isPartOf(const engine::GameObject* hit, const engine::GameObject& target);
/// Where to aim at a thing: the middle of its box collider, else its origin.
engine::Vec3 aimPoint(const engine::GameObject& target);

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::World& world) : world_(world) {}

    /// One frame with this input, recorded under its frame number (counted from 1).
    void step(engine::InputFrame in = {});
    /// Frames with no input for this long.
    void idle(double seconds);
    /// Idles until the rig is switched on and the stick shows (after the wake-up or a capture).
    bool waitForControl(double maxSeconds = 60);
    /// True while the rig is active and nothing has taken the player.
    bool hasControl() const;

    /// Walks along the navigation mesh to within `within` metres (flat) of `dest`, opening the
    /// closed doors that stand in the way. False when the way is lost, the time is up or the
    /// player was caught on the way (then `caught()` tells).
    bool walkTo(engine::Vec3 dest, float within = 0.6f, double maxSeconds = 90);
    /// Turns the view until the use ray meets `target` (or one of its children).
    bool aimAt(engine::GameObject& target, double maxSeconds = 3);
    /// Walks up to `target`, aims at it and taps `button` once it shows.
    bool use(engine::GameObject& target, std::string_view button = "UI/PickUpButton");
    /// Uses the one active object with this tag (an item of the current set, a lock).
    bool useTagged(std::string_view tag, std::string_view button = "UI/PickUpButton");
    /// Takes the item with this tag unless it is already in hand.
    bool take(std::string_view tag);
    /// A walkable way from `from` to `to` that no locked door bars (the mesh runs through doors:
    /// she opens them). Fills `way` with its corners.
    bool wayOpen(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>* way = nullptr) const;
    /// Walks straight at a point off the mesh (into a wardrobe, a low hole) until `done`.
    bool pushToward(engine::Vec3 point, double maxSeconds, const std::function<bool()>& done, float speed = 1.0f);
    /// Opens a door with the door button (aims at it first).
    bool openDoor(engine::GameObject& door);
    /// Turns the view toward a point of the world (to look at what no use ray takes).
    bool lookAt(engine::Vec3 point, double maxSeconds = 2);
    /// Rests a finger on a button until `done` or the time is up; lifts it after.
    bool hold(std::string_view buttonPath, double maxSeconds, const std::function<bool()>& done);
    /// Taps the centre of an on-screen button (two frames).
    void tap(std::string_view buttonPath);

    /// The object at `path` exists and is active.
    bool shown(std::string_view path) const;
    /// The rig's feet on the floor.
    engine::Vec3 feet() const;
    /// A capture (or a fall death) took the player since the last call.
    bool caught();

    /// Asked when the way to a goal ends at `stop` and no plain closed door is there: opens
    /// whatever the house keeps shut there (a secret door, a puzzle's door). True when it did.
    std::function<bool(ScriptedPlayer&, engine::Vec3 stop)> openTheWay;

    /// Asked when a locked door bars the way to `dest`: walks round it by some other way (a
    /// tunnel, say) if the caller knows one. True when the walk can go on from where it got.
    std::function<bool(ScriptedPlayer&, engine::Vec3 dest)> goRound;

    /// Floor spots a walk steps round where it can (creaking boards, a bell's zone): centre and
    /// half size, metres, world axes.
    struct Spot {
        engine::Vec3 centre;
        engine::Vec3 half;
    };
    std::vector<Spot> avoid;

    /// Asked every frame of a walk: true stops the walk (she is near, say) so the caller can
    /// keep away first.
    std::function<bool(engine::Vec3 dest)> danger;
    /// Asked before a walk sets out (not before the legs it walks to open a door on the way):
    /// the caller may wait or hide first until the way looks clear.
    std::function<void(engine::Vec3 dest)> beforeWalk;
    /// Where the last walk was going.
    engine::Vec3 lastDestination{};

    const engine::InputLog& log() const { return log_; }
    /// The world's state hash every second of the run, by frame: where a replay parts ways.
    std::vector<std::pair<int64_t, uint64_t>> hashes;
    int64_t frame() const { return frame_; }
    /// What it did, newest last: the reason a run failed.
    std::vector<std::string> trace;

private:
    bool walkLeg(engine::Vec3 dest, float within, double maxSeconds);
    /// Where to head for on the way from `at` to the corner `c` so the step keeps out of the
    /// spots to avoid: `c` itself, or a point beside the spot in between.
    engine::Vec3 roundSpots(engine::Vec3 at, engine::Vec3 c) const;
    engine::GameObject* rig() const;
    engine::GameObject* camera() const;
    engine::GameObject* seeRay() const;
    bool rayMeets(engine::GameObject& target) const;
    /// What the use ray meets now.
    engine::GameObject* rayHit() const;
    /// Look axes that turn the view toward `dir` this frame; true when it points there.
    bool lookToward(engine::Vec3 dir, engine::InputFrame& in, float toleranceDeg) const;
public:
    engine::GameObject* closedDoorNear(engine::Vec3 p, float radius) const;

private:
    engine::GameObject* lockedDoorOn(const std::vector<engine::Vec3>& way) const;
    void note(std::string line);

    engine::World& world_;
    engine::InputLog log_;
    int64_t frame_ = 0;
    bool wasInControl_ = false;
    bool caught_ = false;
    int walkDepth_ = 0;
};

} // namespace support
