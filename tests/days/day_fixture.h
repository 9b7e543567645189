// The real house for the day cycle's tests: the enemy's house fixture plus the day hub, the end
// of day, the player's capture side and the steps a day change takes.
#pragma once
#include <algorithm>
#include <functional>
#include <string>

#include "days/endDay.h"
#include "days/playerCaught.h"
#include "days/startNewDay.h"
#include "engine/render/camera.h"
#include "engine/screen/screen_elements.h"
#include "frontend/adPacing.h"
#include "player/FPSControllerNEW.h"
#include "player/pickUp.h"
#include "tests/enemy/house_fixture.h"

namespace daystest {

using enemytest::flatDistance;
using engine::Vec3;

struct Day : enemytest::House {
    /// The game as it starts: the wake-up plays; `untilControl` waits for its hand-over.
    explicit Day(int difficulty = 0, uint64_t seed = 1) : House(difficulty, seed, /*playStart=*/true) {
        playerHidden = false;
    }

    days::startNewDay& hub() const { return *at("GameController").getComponent<days::startNewDay>(); }
    days::endDay& end() const { return *at("GameController").getComponent<days::endDay>(); }
    days::playerCaught& caught() const { return *rig().getComponent<days::playerCaught>(); }
    player::pickUp& items() const { return *rig().getComponent<player::pickUp>(); }
    player::FPSControllerNEW& move() const { return *rig().getComponent<player::FPSControllerNEW>(); }
    engine::Camera& camera() const { return *world->findPath("Player/CameraShakeAnim/HeadBob/Main Camera")->getComponent<engine::Camera>(); }
    engine::GameObject& at(const std::string& path) const {
        engine::GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    engine::GameObject& rig() const { return at("Player"); }
    bool playerHasControl() const { return rig().activeInHierarchy() && her().enabled(); }

    /// Runs the scene until the player has control: the rig is on and her brain enabled (the
    /// wake-up of the day has ended). True when that holds within `limit` seconds.
    bool untilControl(double limit = 60) {
        frame(); // the start sequence takes the rig and her brain away in the first frame
        if (playerHasControl()) return true;
        return runUntil([&] { return playerHasControl(); }, limit);
    }

    /// The hammer in his hand, as a take does it.
    void holdHammer() {
        items().haveHammare = true;
        world->findPath("Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/hammare")->setActive(true);
    }
};

// In the hall: she comes from the kitchen end, he stands by the west wall, in her sight.
inline constexpr Vec3 kHerAt{15.5f, 0, 5.5f};
inline constexpr float kHerYaw = -90;
inline constexpr Vec3 kHimAt{9.5f, 1.4f, 5.5f};

/// What one capture did, watched frame by frame.
struct Capture {
    bool caught = false;
    float distanceAtCapture = 0, reachAtCapture = 0;
    bool chasedFirst = false;
    int endsOfDay = 0;       // rising edges of the end-of-day guard: fades and resets run
    int resets = 0;          // the rig switched off by the reset
    float herStartGap = 1e9; // her distance to her start right after the reset
    float lowestFov = 1e9;
};

/// Puts her and him in the hall and runs until he has control on the next day (or 40 s);
/// `watch` runs after every frame.
inline Capture catchHim(Day& h, const std::function<void()>& watch = {}, Vec3 herAt = kHerAt, float yaw = kHerYaw,
                        Vec3 himAt = kHimAt) {
    Capture c;
    auto& e = h.her();
    h.placePlayer(himAt);
    h.placeHer(herAt, yaw);
    bool wasEnding = false, rigOn = true;
    const Vec3 herStart = h.need("HagwenStartPos").position();
    const float day = h.hub().daysCounter;
    h.run(40, [&] {
        if (watch) watch();
        if (!c.caught && e.hagwenIsFollow && e.seePlayer) c.chasedFirst = true;
        if (!c.caught && e.playerGetCaught) {
            c.caught = true;
            c.distanceAtCapture = e.distance;
            c.reachAtCapture = e.attackDistance;
        }
        if (c.caught) c.lowestFov = std::min(c.lowestFov, h.camera().fieldOfView);
        const bool ending = h.end().enDayStart;
        if (ending && !wasEnding) ++c.endsOfDay;
        wasEnding = ending;
        const bool on = h.rig().activeInHierarchy();
        if (rigOn && !on && c.caught) {
            ++c.resets;
            c.herStartGap = flatDistance(h.body().position(), herStart);
        }
        rigOn = on;
        return c.caught && h.hub().daysCounter > day && h.playerHasControl();
    });
    return c;
}

} // namespace daystest
