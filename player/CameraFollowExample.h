// The touch look: yaw on `player`, pitch on `playerHead`, from the look axes "Mouse X" and
// "Mouse Y" scaled by the kept look sensitivity. On "Main Camera" and the bed cameras; the
// day cycle switches it off and on and resets its pitch.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace player {

class CameraFollowExample : public engine::Component {
public:
    /// Pitch and yaw gains, degrees per second per unit of axis / 1.2; recomputed every frame.
    float PitchSpeed = 10;
    float YawSpeed = 10;
    /// Turned about the world up axis (the player rig, or a bed camera's pivot).
    engine::Ref<engine::GameObject> player;
    /// Pitched: its local Euler angles become (-rotationx, 0, ...).
    engine::Ref<engine::GameObject> playerHead;
    /// Nothing reads these.
    float Pitch = 0;
    float yaw = 0;
    /// Current pitch, degrees, kept within -80..80. Reset to 0 by the end of day.
    float rotationx = 0;
    /// Its own object and that object's parent, cached when it starts (nothing reads them).
    engine::Ref<engine::GameObject> _transformCache;
    engine::Ref<engine::GameObject> _parentTransformCache;
    /// Nothing reads these.
    engine::Vec3 clampedRotation{0, 0, 0};
    bool touching = false;
    bool test = false;
    /// Pitch input works only while this object is active (the player rig, off while hiding).
    engine::Ref<engine::GameObject> playerActive;

    static void reflect(engine::ClassBuilder<CameraFollowExample>& c);
    void start() override;
    void update() override;
};

} // namespace player
