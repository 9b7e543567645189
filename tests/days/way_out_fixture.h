// The game scene loaded with a difficulty, the extra-locks option and a stored item set, the
// enemy away, and hands that use things through the real use button: stand within reach, aim
// the use ray, tap the hand button.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/game_setup.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/CheckExitDoor.h"
#include "days/startNewDay.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "player/pickUp.h"
#include "tests/player/fixture.h"
#include "tests/support/scripted_player.h"

namespace test {

using engine::GameObject;
using engine::Vec3;

struct Game {
    int diff = 0;
    bool option = false;
    std::optional<int> randomNR = 3; ///< the stored set the exit door reads
};

/// The game scene loaded with these stored values, the enemy away, run until the player has
/// control (the game start's wake-up hands it over; the rig "Player" is active then).
struct WayOut {
    test::GameWorld game{HAGWEN_CONTENT_DIR, 11};
    days::CheckExitDoor* door = nullptr;
    player::pickUp* hub = nullptr;

    explicit WayOut(const Game& s) {
        app::registerGameComponents();
        engine::World& w = game.w();
        core::prefs::writeInt(w, core::prefs::DiffData, s.diff);
        core::prefs::writeInt(w, core::prefs::TwoLocksOnOff, s.option ? 1 : 0);
        // The game start switches the stored set on and stores the next one, which the exit door
        // reads: store the set before, so the door reads `randomNR`.
        if (s.randomNR) core::prefs::writeInt(w, core::prefs::RandomNR, *s.randomNR == 1 ? 5 : *s.randomNR - 1);
        EXPECT_TRUE(w.loadSceneNow(core::scenes::Game));
        if (GameObject* enemy = w.find(core::objects::HagwenParent)) enemy->setActive(false);
        untilPlayerHasControl();
        door = game.at("GameController").getComponent<days::CheckExitDoor>();
        hub = game.at("Player").getComponent<player::pickUp>();
    }

    void untilPlayerHasControl() {
        support::stepFor(game.w(), 40, [&] {
            GameObject* p = game.w().find(core::objects::Player);
            return p && p->activeInHierarchy();
        });
        game.frames(2);
    }

    /// The day hub on the controller (added when the game start has not put it there yet).
    days::startNewDay& dayHub() {
        GameObject& gc = game.at("GameController");
        auto* hubComp = gc.getComponent<days::startNewDay>();
        return hubComp ? *hubComp : *gc.addComponent<days::startNewDay>();
    }

    bool shown(const std::string& path) { return game.at(path).activeInHierarchy(); }

    /// Stands the player within reach of `target` where the use ray meets it, aims at it and taps
    /// `button` (the hand button; the door button for doors). False when no place around it sees it.
    bool use(GameObject& target, const std::string& button = "UI/PickUpButton") {
        engine::World& w = game.w();
        GameObject& rig = game.at("Player");
        GameObject& ray = game.at("Player/CameraShakeAnim/HeadBob/Main Camera/SeeRay");
        const Vec3 t = support::aimPoint(target);
        for (float r : {1.3f, 1.9f, 0.9f}) {
            for (int k = 0; k < 8; ++k) {
                const float a = float(k) * 0.785398f;
                const Vec3 s{t.x + r * std::cos(a), t.y, t.z + r * std::sin(a)};
                engine::RaycastHit floor;
                if (!engine::physics(w).raycast({s.x, t.y + 0.3f, s.z}, {0, -1, 0}, floor, 3.0f)) continue;
                const std::string& ground = floor.gameObject ? floor.gameObject->tag() : std::string();
                if (ground != "golv" && ground != "grus" && ground != "Terrain" && ground != "floor")
                    continue; // furniture, not a floor to stand on
                rig.setPosition({s.x, floor.point.y + 1.45f, s.z});
                game.frames(15);
                ray.setRotation(engine::lookRotation(t - ray.position()));
                game.frames(1);
                engine::RaycastHit seen;
                const Vec3 dir = t - ray.position();
                if (!engine::physics(w).raycast(ray.position(), glm::normalize(dir), seen, 5.0f,
                                                uint32_t(hub->layerMask)) ||
                    !support::isPartOf(seen.gameObject, target))
                    continue;
                if (!shown(button)) continue;
                game.tap(game.centerOf(button));
                game.frames(2);
                return true;
            }
        }
        ADD_FAILURE() << "no place sees " << target.path();
        return false;
    }

    /// The one active object with this tag: the item of the current set, or a lock.
    GameObject& tagged(const std::string& tag) {
        auto all = game.w().findAllWithTag(tag);
        EXPECT_EQ(all.size(), 1u) << tag;
        if (all.empty()) throw std::runtime_error("no " + tag);
        return *all.front();
    }
    void take(const std::string& tag) {
        use(tagged(tag));
        EXPECT_EQ(hub->heldItem(), tag) << "taking " << tag;
    }
    void useOn(const std::string& path) { use(game.at(path)); }
};


} // namespace test
