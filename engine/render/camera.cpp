/*
 * Turns a camera's settings and its object's pose into matrices, and converts points and rays
 * between world, viewport and screen. Going out, a point passes through viewMatrix() and
 * projectionMatrix(); coming back, localThrough() uses the same clamped angle and aspect, so the
 * two ways must stay in step. Nothing is cached: pose and screen size are read afresh on each
 * call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/render_service.h"

namespace engine {

void Camera::reflect(ClassBuilder<Camera>& c) {
    ENGINE_FIELDS(c, fieldOfView, nearClipPlane, farClipPlane, depth, clearColor, clearFlags);
}

Camera* Camera::main(World& world) {
    if (auto* s = world.service<RenderService>()) {
        auto cams = s->activeCameras();
        // Taking the last one relies on the service listing its cameras in rising depth.
        return cams.empty() ? nullptr : cams.back();
    }
    // No render service (a bare test world): look through the scene.
    Camera* best = nullptr;
    for (Camera* c : world.findComponents<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    const Vec2 s = world().input.screenSize;
    return (s.x > 0 && s.y > 0) ? s.x / s.y : 16.0f / 9.0f;
}

Mat4 Camera::viewMatrix() const {
    const GameObject& o = gameObject();
    // Only position and rotation go in, so the object's scale does not stretch the view.
    const Mat4 camToWorld = glm::translate(Mat4(1), o.position()) * glm::mat4_cast(o.rotation());
    // Our axes look down +z; GL eye space looks down -z, so flip z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const { return projectionMatrix(aspectRatio, farClipPlane); }

Mat4 Camera::projectionMatrix(float aspectRatio, float maxFar) const {
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Far stays above near, since the projection divides by their difference: near 0.3 with maxFar
    // 0.1 gives 0.3003.
    const float farPlane = std::max(std::min(farClipPlane, maxFar), nearPlane * 1.001f);
    return glm::perspective(fov, aspectRatio > 0 ? aspectRatio : 16.0f / 9.0f, nearPlane, farPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
    const Vec4 eye = viewMatrix() * Vec4(p, 1);
    const Vec4 clip = projectionMatrix() * eye;
    const float distance = -eye.z;
    // w is the distance in front, so a point in the camera's own plane would divide by zero and
    // gets the centre. Behind the camera w is negative and mirrors x and y, so check z before
    // using them.
    if (std::fabs(clip.w) < 1e-8f) return {0.5f, 0.5f, distance};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, distance};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
    const Vec3 v = worldToViewportPoint(p);
    const Vec2 s = world().input.screenSize;
    return {v.x * s.x, v.y * s.y, v.z};
}

namespace {
/// Direction in the camera's own axes through a viewport point, with z = 1.
Vec3 localThrough(const Camera& c, float vx, float vy) {
    // Half the view's height at distance 1: 0.577 for 60 degrees.
    const float t = std::tan(glm::radians(std::clamp(c.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    return {(vx * 2 - 1) * t * c.aspect(), (vy * 2 - 1) * t, 1};
}
} // namespace

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const GameObject& o = gameObject();
    // The local z is 1, so v.z is depth along the forward axis, not the straight distance to the
    // point.
    return o.position() + o.rotation() * (localThrough(*this, v.x, v.y) * v.z);
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    const Vec2 size = world().input.screenSize;
    return viewportToWorldPoint({size.x > 0 ? s.x / size.x : 0.5f, size.y > 0 ? s.y / size.y : 0.5f, s.z});
}

Ray Camera::viewportPointToRay(Vec3 v) const {
    const GameObject& o = gameObject();
    const Vec3 local = localThrough(*this, v.x, v.y);
    Ray r;
    // Scaled before normalizing, while z is still 1, so the origin lies on the near plane.
    r.origin = o.position() + o.rotation() * (local * nearClipPlane);
    r.direction = glm::normalize(o.rotation() * local);
    return r;
}

Ray Camera::screenPointToRay(Vec2 px) const {
    const Vec2 size = world().input.screenSize;
    return viewportPointToRay({size.x > 0 ? px.x / size.x : 0.5f, size.y > 0 ? px.y / size.y : 0.5f, 0});
}

void Camera::onCreate() {
    // Without the service nothing is registered, and main() searches the scene instead.
    if (auto* s = world().service<RenderService>()) s->add(this);
}

void Camera::onDestroy() {
    if (auto* s = world().service<RenderService>()) s->remove(this);
}

} // namespace engine
