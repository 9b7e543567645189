// The real house for the sauna and cage tests: the player aims the view at a point and uses
// the on-screen buttons with real touches.
#pragma once
#include <cmath>
#include <string>

#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "player/CameraFollowExample.h"
#include "tests/enemy/house_fixture.h"

namespace traptest {

using engine::GameObject;
using engine::Vec3;

inline constexpr float kCellar = -3.4f, kAttic = 6.8f;
/// From the floor to the rig's origin.
inline constexpr float kStand = 1.4f;

struct TrapHouse : enemytest::House {
    TrapHouse() { run(0.1); }

    GameObject& at(const std::string& path) const {
        GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    GameObject& eye() const { return at("Player/CameraShakeAnim/HeadBob/Main Camera"); }

    /// Turns the rig and pitches the head so the view looks at `p`.
    void aim(Vec3 p) {
        GameObject& rig = need("Player");
        auto* look = eye().getComponent<player::CameraFollowExample>();
        for (int i = 0; i < 3; ++i) {
            const Vec3 d = p - eye().position();
            const float yaw = std::atan2(d.x, d.z);
            const float pitchDown = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
            rig.setRotation(glm::angleAxis(yaw, engine::kUp));
            look->rotationx = -glm::degrees(pitchDown);
            frame();
        }
    }
    /// What the view's centre meets within `reach` metres (null: nothing).
    GameObject* looksAt(float reach = 4.0f) const {
        engine::RaycastHit hit;
        if (!engine::physics(*world).raycast(eye().position(), eye().forward(), hit, reach, ~256u)) return nullptr;
        return hit.gameObject;
    }
    /// A finger on a screen texture, lifted in the next frame.
    void touch(const std::string& path) {
        const engine::Rect r = at(path).getComponent<engine::ScreenTexture>()->screenRect();
        const engine::Vec2 px{r.x + r.width / 2, r.y + r.height / 2};
        engine::InputFrame down, up;
        down.touches.push_back({7, px, {}, engine::TouchPhase::Began, 1});
        up.touches.push_back({7, px, {}, engine::TouchPhase::Ended, 1});
        hide();
        world->step(support::kFrame, down);
        hide();
        world->step(support::kFrame, up);
        frame(); // the button's press reaches the ray in the same frame or the next
    }
    bool useButtonShown() const { return at("DoorUI/OpenDoorButton").activeSelf(); }
    void pressUse() { touch("DoorUI/OpenDoorButton"); }
    void pressHand() { touch("UI/PickUpButton"); }
    /// Walks forward for `seconds`.
    void walk(double seconds) {
        engine::InputFrame in;
        in.rawAxes["Vertical"] = 1;
        for (double t = 0; t < seconds; t += support::kFrame) {
            hide();
            world->step(support::kFrame, in);
        }
    }
};

} // namespace traptest
