// Cameras. They work headless too: projection and rays need no window, only the screen size
// the backend (or a test) wrote into world.input.screenSize.
//
// A camera looks along its object's forward (+z) with its up (+y) up. Of the enabled cameras
// on active objects, the one with the highest depth is the main camera (ties: scene order);
// the renderer draws every enabled camera in rising depth order, so higher ones draw on top.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1}; ///< unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

enum class CameraClear : int {
    SolidColor = 0, ///< clear colour and depth
    DepthOnly = 1,  ///< keep what lower cameras drew, clear depth
    Nothing = 2,
};

class Camera : public Component {
public:
    static void reflect(ClassBuilder<Camera>& c);

    float fieldOfView = 60;     ///< vertical, degrees, 1..179
    float nearClipPlane = 0.3f; ///< metres, > 0
    float farClipPlane = 1000;  ///< metres, > near; the game shortens it in fog
    float depth = 0;            ///< higher draws later (on top) and wins the main camera
    Color clearColor{0.02f, 0.02f, 0.03f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;

    /// The main camera of the world, or nullptr when no enabled camera is on an active object.
    static Camera* main(World& world);

    /// Width over height of world.input.screenSize (16:9 when the size is unset).
    float aspect() const;
    /// World to eye space of the usual GL convention (right-handed, looking down -z).
    Mat4 viewMatrix() const;
    /// Eye space to clip space (-1..1 depth) with this camera's planes.
    Mat4 projectionMatrix(float aspect) const;
    /// With the far plane no further than `maxFar` metres (still beyond the near plane).
    Mat4 projectionMatrix(float aspect, float maxFar) const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }

    /// x, y in 0..1 from the bottom left of the view; z the distance in front of the camera
    /// (negative behind it).
    Vec3 worldToViewportPoint(Vec3 world) const;
    /// x, y in pixels from the bottom left; z as above.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// The point at viewport x, y and distance z in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// From the near plane through a viewport point (z ignored).
    Ray viewportPointToRay(Vec3 viewport) const;
    /// From the near plane through a pixel (origin bottom left).
    Ray screenPointToRay(Vec2 pixels) const;

    void onCreate() override;
    void onDestroy() override;
};

} // namespace engine
