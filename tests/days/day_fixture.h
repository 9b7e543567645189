// The real house for the day cycle's tests: the enemy's house fixture plus the day hub, the end
// of day, the player's capture side and the steps a day change takes.
#pragma once
#include <string>

#include "days/endDay.h"
#include "days/playerCaught.h"
#include "days/startNewDay.h"
#include "engine/render/camera.h"
#include "engine/screen/screen_elements.h"
#include "frontend/iterstitial.h"
#include "player/FPSControllerNEW.h"
#include "player/pickUp.h"
#include "tests/enemy/house_fixture.h"

namespace daystest {

using enemytest::flatDistance;
using engine::Vec3;

struct Day : enemytest::House {
    explicit Day(int difficulty = 0, uint64_t seed = 1) : House(difficulty, seed) { playerHidden = false; }

    days::startNewDay& hub() const { return *need("GameController").getComponent<days::startNewDay>(); }
    days::endDay& end() const { return *need("GameController").getComponent<days::endDay>(); }
    days::playerCaught& caught() const { return *rig().getComponent<days::playerCaught>(); }
    player::pickUp& items() const { return *rig().getComponent<player::pickUp>(); }
    player::FPSControllerNEW& move() const { return *rig().getComponent<player::FPSControllerNEW>(); }
    engine::Camera& camera() const { return *world->findPath("Player/Head/HeadBob/Main Camera")->getComponent<engine::Camera>(); }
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
        if (playerHasControl()) return true;
        return runUntil([&] { return playerHasControl(); }, limit);
    }

    /// The hammer in his hand, as a take does it.
    void holdHammer() {
        items().haveHammare = true;
        world->findPath("Player/Head/HeadBob/Main Camera/HandAnchor/hammare")->setActive(true);
    }
};

} // namespace daystest
