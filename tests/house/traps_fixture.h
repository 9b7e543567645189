// The real house for the trap tests: the player in control, the enemy kept from seeing him,
// and the steps the tests share: standing him somewhere, aiming his view, touching the screen.
#pragma once
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/pickUp.h"
#include "tests/enemy/house_fixture.h"

namespace trapstest {

using engine::GameObject;
using engine::Vec3;

inline constexpr const char* kCamera = "Player/CameraShakeAnim/HeadBob/Main Camera";

struct TrapHouse : enemytest::House {
    /// The game start's hand-over puts him at his spawn over the first frames: let it.
    TrapHouse() : House(0, 1) { frames(30); }

    GameObject& at(const std::string& path) const {
        GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    GameObject& rig() const { return at("Player"); }
    GameObject& camera() const { return at(kCamera); }
    player::FPSControllerNEW& move() const { return *rig().getComponent<player::FPSControllerNEW>(); }
    engine::CharacterController& capsule() const { return *rig().getComponent<engine::CharacterController>(); }
    player::pickUp& items() const { return *rig().getComponent<player::pickUp>(); }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }

    /// Stands him with his feet at `feet`, facing `yaw` degrees, at rest.
    void stand(Vec3 feet, float yaw = 0) {
        placePlayer({feet.x, feet.y + 1.45f, feet.z});
        rig().setLocalEulerAngles({0, yaw, 0});
        frames(5);
    }
    /// Turns the rig and pitches the head so the view (and the use ray) points at `target`.
    void aim(Vec3 target) {
        for (int i = 0; i < 3; ++i) { // the head's height settles with the pitch
            const Vec3 d = target - camera().position();
            const float yaw = std::atan2(d.x, d.z) * 57.29578f;
            const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
            rig().setLocalEulerAngles({0, yaw, 0});
            camera().getComponent<player::CameraFollowExample>()->rotationx = pitch;
            frames(1);
        }
    }
    /// The object the view's ray meets within `reach`, or null.
    GameObject* inView(float reach = 5) const {
        engine::RaycastHit hit;
        const auto& eye = camera();
        if (!engine::physics(*world).raycast(eye.position(), eye.forward(), hit, reach, ~256u)) return nullptr;
        return hit.gameObject;
    }

    void frames(int n, const engine::InputFrame& in = {}) {
        for (int i = 0; i < n; ++i) {
            hide();
            world->step(support::kFrame, in);
        }
    }
    engine::Vec2 centerOf(const std::string& path) const {
        return at(path).getComponent<engine::ScreenTexture>()->screenRect().center();
    }
    static engine::InputFrame touch(engine::Vec2 px, engine::TouchPhase phase, int finger = 0) {
        engine::InputFrame in;
        in.touches.push_back({finger, px, {}, phase, 1});
        return in;
    }
    /// A finger put down and lifted on a screen button (two frames).
    void tap(const std::string& button) {
        const engine::Vec2 px = centerOf(button);
        frames(1, touch(px, engine::TouchPhase::Began));
        frames(1, touch(px, engine::TouchPhase::Ended));
    }
};

} // namespace trapstest
