#include "player/CameraFollowExample.h"

#include <algorithm>

#include "engine/core/world.h"
#include "frontend/saveSensitivityData.h"
#include "player/util.h"

namespace player {

namespace {
constexpr float kGain = 1.2f;
constexpr float kPitchLimit = 80;
} // namespace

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
    engine::GameObject* active = playerActive.get();
    if (!active) engine::logErrorOnce("CameraFollowExample on ", gameObject().path(), ": playerActive is not set");
    PitchSpeed = active && active->activeInHierarchy() ? 0.5f * YawSpeed : 0;

    const float dt = w.time.deltaTime;
    const float x = w.input.axis("Mouse X");
    const float y = w.input.axis("Mouse Y");
    rotationx += dt * y * PitchSpeed * kGain;
    if (engine::GameObject* body = util::object(player, "CameraFollowExample", "player")) {
        const float turn = dt * x * YawSpeed * kGain;
        body->setRotation(glm::angleAxis(glm::radians(turn), engine::kUp) * body->rotation());
    }
    rotationx = std::clamp(rotationx, -kPitchLimit, kPitchLimit);
    if (engine::GameObject* head = util::object(playerHead, "CameraFollowExample", "playerHead")) {
        // The third angle takes the head's local yaw, which nothing else turns (so it is 0).
        const float z = head->localEulerAngles().y;
        head->setLocalEulerAngles({-rotationx, 0, z});
    }
}

} // namespace player
