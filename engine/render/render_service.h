// The render service: keeps track of cameras, renderers, lights and emitters, merges static
// renderers into batches when a scene loads, holds the render settings, and once a frame
// (present stage) turns the scene into a draw list for a backend. Headless there is no
// backend and nothing is built; tests call buildFrame() to see what would draw.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"

namespace engine {

struct ScreenDrawList;

inline constexpr int kMaxLightsPerDraw = 8;

/// Static renderers merged into one mesh in world space; members can still be switched off
/// one by one (their index ranges are left out).
struct StaticBatchData {
    struct Member {
        MeshRenderer* renderer = nullptr; ///< null once destroyed
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    int lightmapIndex = -1;
    Aabb bounds;
    std::vector<Member> members;
};

struct IndexRange {
    uint32_t first = 0; ///< first index
    uint32_t count = 0; ///< indices
};

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr; ///< alive while the frame is drawn
    Mat4 model{1};
    bool mirrored = false;  ///< the model matrix flips handedness (front faces turn)
    float distance = 0;     ///< camera to the bounds' centre, metres
    int queue = 2000;
    int lightmapIndex = -1;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    int lightCount = 0;
    std::array<uint16_t, kMaxLightsPerDraw> lights{}; ///< into FrameDrawList::pointLights
    /// Into ViewDrawList::ranges; rangeCount 0 draws the whole mesh.
    uint32_t rangeBegin = 0, rangeCount = 0;
    bool batched = false;
};

struct PointLightView {
    Vec3 position{0};
    float range = 10;
    Vec3 color{1};           ///< colour x intensity
    Vec3 direction{0, 0, 1}; ///< spot axis
    float spotCos = -2;      ///< cosine of the half cone; -2 for a point light
};

struct DirectionalLightView {
    Vec3 direction{0, -1, 0}; ///< the way the light travels
    Vec3 color{1};            ///< colour x intensity
};

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1}, projection{1};
    Vec3 position{0}, forward{0, 0, 1};
    Color clearColor{};
    CameraClear clear = CameraClear::SolidColor;
    float farClip = 1000;
};

struct ViewDrawList {
    CameraView camera;
    std::vector<DrawItem> opaque;      ///< by queue, then material, then near to far
    std::vector<DrawItem> transparent; ///< by queue, then far to near
    std::vector<IndexRange> ranges;
    std::vector<const ParticleEmitter*> particles; ///< far to near
};

struct FrameDrawList {
    std::vector<ViewDrawList> views; ///< rising depth; those hidden under a clearing camera left out
    std::vector<PointLightView> pointLights;
    std::vector<DirectionalLightView> directional; ///< at most 2, brightest first
    RenderSettings settings;
    Vec2 screenSize{1280, 720};
    const ScreenDrawList* screen = nullptr;
    size_t culled = 0; ///< items left out by the view frustums (for statistics)
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void drawFrame(World& world, const FrameDrawList& frame) = 0;
};

class RenderService : public Service {
public:
    RenderSettings settings;

    /// The backend that draws (not owned; null headless).
    void setBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }
    /// Where the screen layer's list comes from each frame (the screen module's).
    void setScreenSource(std::function<const ScreenDrawList*(World&)> source) { screenSource_ = std::move(source); }

    /// What would draw this frame.
    void buildFrame(World& world, FrameDrawList& out);
    /// Merges these renderers into batches (by material, lightmap and 8 m cell). Renderers
    /// already batched, without a mesh, or not yet created are left as they are.
    void combine(const std::vector<MeshRenderer*>& renderers);
    const std::vector<std::unique_ptr<StaticBatchData>>& batches() const { return batches_; }

    /// Enabled cameras on active objects, rising depth, ties in scene order.
    std::vector<Camera*> activeCameras() const;

    // --- registration (the components call these) ---
    void add(MeshRenderer* r) {
        renderers_.push_back(r);
        r->registered = true;
    }
    void remove(MeshRenderer* r);
    void add(Camera* c) { cameras_.push_back(c); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void add(Light* l) { lights_.push_back(l); }
    void remove(Light* l) { std::erase(lights_, l); }
    void add(ParticleEmitter* p) { emitters_.push_back(p); }
    void remove(ParticleEmitter* p) { std::erase(emitters_, p); }

    void present(World& world) override;
    void sceneUnloading(World& world) override;
    void sceneLoaded(World& world) override;

private:
    void gatherView(const Camera& camera, float aspect, const FrameDrawList& frame, ViewDrawList& view, size_t& culled);
    RenderBackend* backend_ = nullptr;
    std::function<const ScreenDrawList*(World&)> screenSource_;
    std::vector<MeshRenderer*> renderers_; // creation order; null where one was removed
    size_t removedRenderers_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<std::unique_ptr<StaticBatchData>> batches_;
    FrameDrawList frame_;
};

} // namespace engine
