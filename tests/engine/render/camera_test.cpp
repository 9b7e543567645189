/*
 * Checks the camera's conversions between world, viewport and screen space, and which camera
 * counts as the main one. The projection test compares with points worked out by hand, while the
 * round-trip test feeds the camera's own results back into it and so shows that the conversions
 * agree with one another. Both set the screen size before converting, since the horizontal extent
 * depends on its aspect ratio.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(Camera, ProjectionKnownPoints) {
    // Looking along +z from the origin: +x shows right, +y up, the fov edge at the border.
    test::RenderWorld w;
    w.world.input.screenSize = {1280, 720};
    Camera& cam = w.camera({0, 0, 0});
    // Half the view's height 5 units ahead with a 60 degree vertical field of view, about 2.887.
    // The side border is 16/9 of that, about 5.132; the product starts from a float, so 16 / 9 is
    // not an integer division.
    const float edge = 5 * std::tan(glm::radians(30.0f));
    struct Case {
        Vec3 world, viewport;
    } cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f, 5}},
        {{0, edge, 5}, {0.5f, 1, 5}},
        {{0, -edge, 5}, {0.5f, 0, 5}},
        {{edge * 16 / 9, 0, 5}, {1, 0.5f, 5}},
        {{0, 0, -3}, {0.5f, 0.5f, -3}}, // behind: negative distance
    };
    // The z is depth along the view axis, not distance from the eye: the point at the right border
    // is about 7.16 units away yet must give 5.
    for (const auto& c : cases) expectNear(cam.worldToViewportPoint(c.world), c.viewport, 1e-4f, "viewport");
    expectNear(cam.worldToScreenPoint({edge * 16 / 9, edge, 5}), {1280, 720, 5}, 1e-2f, "screen corner");

    // Turned 90 degrees to the right (yaw): it looks along +x and its right is -z.
    cam.gameObject().setLocalEulerAngles({0, 90, 0});
    expectNear(cam.worldToViewportPoint({4, 0, 0}), {0.5f, 0.5f, 4}, 1e-4f, "ahead after yaw");
    EXPECT_GT(cam.worldToViewportPoint({4, 0, -1}).x, 0.5f);
    // Pitched down 30 degrees: a point below ahead rises towards the centre.
    cam.gameObject().setLocalEulerAngles({30, 0, 0});
    expectNear(cam.worldToViewportPoint(Vec3(0, -std::sin(glm::radians(30.0f)), std::cos(glm::radians(30.0f))) * 3.0f),
               {0.5f, 0.5f, 3}, 1e-4f, "ahead after pitch");
}

TEST(Camera, ViewportAndRayRoundTrip) {
    struct Case {
        Vec3 position, euler;
        float fov;
        Vec2 screen;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {1280, 720}},
        {{3, 1.6f, -7}, {15, 200, 0}, 75, {800, 600}},
        {{-2, 5, 9}, {-40, 33, 10}, 40, {720, 1280}},
        {{0, 0, 0}, {89, 0, 0}, 90, {1920, 1080}},
    };
    const Vec3 viewportPoints[] = {{0.5f, 0.5f, 4}, {0.1f, 0.9f, 0.5f}, {0.99f, 0.01f, 30}, {0.25f, 0.6f, 900}};
    for (const auto& c : cases) {
        test::RenderWorld w;
        w.world.input.screenSize = c.screen;
        Camera& cam = w.camera(c.position, c.euler);
        cam.fieldOfView = c.fov;
        for (Vec3 v : viewportPoints) {
            SCOPED_TRACE(testing::Message() << "fov " << c.fov << " viewport " << v.x << "," << v.y << "," << v.z);
            const Vec3 p = cam.viewportToWorldPoint(v);
            // Float error grows with distance, so the tolerance does too: 0.09 at depth 900, but
            // no tighter than 1e-4, as at depth 0.5.
            const float tol = 1e-4f * std::max(1.0f, v.z);
            expectNear(cam.worldToViewportPoint(p), v, tol, "world and back");

            // The ray through the pixel of p starts on the near plane and passes through p.
            const Vec3 s = cam.worldToScreenPoint(p);
            const Ray r = cam.screenPointToRay({s.x, s.y});
            EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
            EXPECT_NEAR(cam.worldToViewportPoint(r.origin).z, cam.nearClipPlane, 1e-4f);
            const Vec3 toP = p - r.origin;
            // For a unit direction this is the length of toP along the ray; taking that part away
            // leaves the sideways miss. It is positive only if the near plane is closer than p,
            // which can be as shallow as 0.5.
            const float along = glm::dot(toP, r.direction);
            EXPECT_GT(along, 0);
            EXPECT_NEAR(glm::length(toP - r.direction * along), 0, tol) << "the ray misses the point";
        }
    }
}

TEST(Camera, MainCameraIsHighestDepthAmongEnabledOnActiveObjects) {
    struct Case {
        const char* what;
        std::vector<float> depths;
        std::vector<bool> enabled, active;
        int expected; // index, -1 none
    } cases[] = {
        {"highest depth wins", {0, 2, 1}, {true, true, true}, {true, true, true}, 1},
        {"ties go to scene order", {1, 1, 0}, {true, true, true}, {true, true, true}, 0},
        {"disabled ones do not count", {0, 5, 1}, {true, false, true}, {true, true, true}, 2},
        {"inactive objects do not count", {0, 5, 1}, {true, true, true}, {true, false, true}, 2},
        {"none left", {3}, {false}, {true}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer must be the same with and without the render service. A new world for each
        // pass keeps the cameras of earlier passes out of the choice.
        for (bool withService : {true, false}) {
            registerRenderComponents();
            World world(test::RenderWorld::config());
            if (withService) installRender(world, {});
            std::vector<Camera*> cams;
            for (size_t i = 0; i < c.depths.size(); ++i) {
                auto& o = world.createObject("Cam" + std::to_string(i));
                Camera* cam = o.addComponent<Camera>();
                cam->depth = c.depths[i];
                cam->setEnabled(c.enabled[i]);
                o.setActive(c.active[i]);
                cams.push_back(cam);
            }
            EXPECT_EQ(Camera::main(world), c.expected < 0 ? nullptr : cams[size_t(c.expected)]) << "service " << withService;
        }
    }
}

} // namespace
