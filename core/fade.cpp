/*
 * One fadeStep per frame drives the sequence, which keeps t between frames.
 */
#include "core/fade.h"

#include "engine/core/math.h"

namespace core {

bool fadeStep(float& t, float from, float to, float speed, float dt, const std::function<void(float)>& write) {
    if (t >= 1) return false;
    t += dt * speed;
    // From t 0.9 with speed 2 and dt 0.1, t becomes 1.1 and the level stays at its last write.
    if (t >= 1) return false;
    write(engine::lerp(from, to, t));
    return true;
}

engine::Sequence fade(float from, float to, std::function<float()> speed, std::function<void(float)> write,
                      std::function<float()> deltaTime) {
    float t = 0;
    while (fadeStep(t, from, to, speed(), deltaTime(), write)) co_await engine::nextFrame();
}

} // namespace core
