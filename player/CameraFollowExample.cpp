/*
 * Turns the look axes into yaw on one object and pitch on another, once a frame. Yaw builds up in
 * the body's own rotation, while pitch builds up in rotationx and is written out whole, so a write
 * to rotationx shows at the next update.
 */
#include "player/CameraFollowExample.h"

#include <algorithm>

#include "core/checked.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "frontend/saveSensitivityData.h"

namespace player {

namespace {
constexpr float kGain = 1.2f;
constexpr float kPitchLimit = 80;
} // namespace

void CameraFollowExample::reflect(engine::ClassBuilder<CameraFollowExample>& c) {
    ENGINE_FIELDS(c, PitchSpeed, YawSpeed, player, playerHead, Pitch, yaw, rotationx, _transformCache,
                  _parentTransformCache, clampedRotation, touching, test, playerActive);
}

void CameraFollowExample::start() {
    const float s = frontend::saveSensitivityData::sliderValue(world());
    PitchSpeed = 0.5f * s;
    YawSpeed = s;
    _transformCache.reset(&gameObject());
    _parentTransformCache.reset(gameObject().parent());
}

void CameraFollowExample::update() {
    engine::World& w = world();
    YawSpeed = frontend::saveSensitivityData::sliderValue(w);
    engine::GameObject* active = core::need(*this, playerActive);
    // A missing or inactive playerActive gives a gain of 0, which holds the pitch while yaw goes
    // on. With a slider value of 10, y = 1 and dt = 0.02, the pitch grows by 0.02 * 5 * 1.2 = 0.12
    // degrees.
    PitchSpeed = active && active->activeInHierarchy() ? 0.5f * YawSpeed : 0;

    const float dt = w.time.deltaTime;
    const float x = w.input.axis("Mouse X");
    const float y = w.input.axis("Mouse Y");
    rotationx += dt * y * PitchSpeed * kGain;
    if (engine::GameObject* body = core::need(*this, player)) {
        const float turn = dt * x * YawSpeed * kGain;
        body->setRotation(glm::angleAxis(glm::radians(turn), engine::kUp) * body->rotation());
    }
    // Clamped in the stored value, so input past the limit is dropped and turning back responds at
    // once.
    rotationx = std::clamp(rotationx, -kPitchLimit, kPitchLimit);
    if (engine::GameObject* head = core::need(*this, playerHead)) {
        // The third angle takes the head's local yaw, which nothing else turns (so it is 0).
        const float z = head->localEulerAngles().y;
        head->setLocalEulerAngles({-rotationx, 0, z});
    }
}

} // namespace player
