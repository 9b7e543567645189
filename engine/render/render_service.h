// The render service: keeps track of cameras, renderers, lights and emitters, merges static
// renderers into batches when a scene loads, holds the render settings, and once a frame
// (present stage) turns the scene into a draw list for a backend. Headless there is no
// backend and nothing is built; tests call buildFrame() to see what would draw.
//
// Lights: nothing casts shadows, so the big static boxes stand in for them (light_occlusion.h):
// a lamp lights what it can see past them. A light that moves after the scene loaded is
// seen from where it is by renderers drawn alone, but static batches near it are then lit
// as one box (their masks were made for where it was).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/light_occlusion.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"

namespace engine {

struct ScreenDrawList;

/// Point and spot lights that light one surface (a renderer drawn alone, a part of a static
/// batch, an instance).
inline constexpr int kMaxLightsPerDraw = 8;
/// Point and spot lights one draw can take between its parts: the parts of a static batch
/// (and the instances of an instanced draw) may each see a different few of them, a light
/// mask per vertex (per instance) says which.
inline constexpr int kMaxLightsPerBatch = 16;
/// Directional lights a frame takes (the brightest).
inline constexpr int kMaxDirectionalLights = 2;
/// In a vertex light mask, bits from here name a draw's directional lights.
inline constexpr int kDirectionalMaskBit = 16;
static_assert(kMaxLightsPerDraw <= kMaxLightsPerBatch && kMaxLightsPerBatch <= kDirectionalMaskBit &&
              kDirectionalMaskBit + kMaxDirectionalLights <= 32);

/// HAGWEN_RENDER_BEFORE=1: draw as the renderer did before (static batches of 8 m cells and
/// at most kMaxLightsPerDraw lights, boxes drawn alone each with a mesh of its own in metres,
/// the desktop backend's old shading, flushing and drawing under a full-screen card), to time
/// the two beside each other in one binary. The picture is the same.
bool renderAsBefore();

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
    bool metreUvs = false; ///< boxes and planes carry texture coordinates in metres
    Aabb bounds;
    std::vector<Member> members;
    /// The lights its vertices' light masks name (bit k: lightSlots[k]; bit
    /// kDirectionalMaskBit + j: directionalSlots[j]), as the render service's light stamps,
    /// and the newest stamp when it was made: a light with a newer one near the batch (it
    /// moved, or is new) makes the masks stale.
    std::vector<uint32_t> lightSlots;
    std::vector<uint32_t> directionalSlots;
    uint32_t lightsStamp = 0;
    LightReachCache lightReach; ///< for drawing it without its masks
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
    static constexpr uint16_t kNoLight = 0xFFFF;
    int lightCount = 0;
    /// Into FrameDrawList::pointLights; kNoLight for a slot whose light is off.
    std::array<uint16_t, kMaxLightsPerBatch> lights{};
    /// Into FrameDrawList::directional, the same way (mask bits from kDirectionalMaskBit).
    int directionalCount = 0;
    std::array<uint16_t, kMaxDirectionalLights> directional{};
    /// A vertex's light mask (Mesh::lightMasks) picks which of `lights` reach it, unless this is set.
    bool ignoreLightMasks = false;
    /// Into ViewDrawList::ranges; rangeCount 0 draws the whole mesh.
    uint32_t rangeBegin = 0, rangeCount = 0;
    bool batched = false;
    /// Into ViewDrawList::instances: the mesh drawn once for each (model unused, the light
    /// masks the instances'). 0: not instanced.
    uint32_t instanceBegin = 0, instanceCount = 0;
    /// The mesh's texture coordinates are metres: the backend repeats the texture once per
    /// material tileSize rather than scaling by textureScale.
    bool metreUvs = false;
    /// With metreUvs: the mesh keeps its own coordinates and the backend lays the metres from
    /// the model's scale (as withMetreUvs would), so one mesh at many sizes draws as instances.
    bool metreUvsFromModel = false;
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

struct DrawInstance {
    Mat4 model{1};
    uint32_t lightMask = ~0u; ///< as a vertex's light mask, for the whole instance
    Color color{1, 1, 1, 1};  ///< its material's colour (the draw's material may be another colour of it)
};

struct ViewDrawList {
    CameraView camera;
    std::vector<DrawItem> opaque;      ///< by queue, then material, then near to far
    std::vector<DrawItem> transparent; ///< by queue, then far to near
    /// View models (MeshRenderer::viewModel): drawn last, after a depth clear; opaque ones first
    /// (near to far), then blended ones (far to near).
    std::vector<DrawItem> viewModels;
    std::vector<IndexRange> ranges;
    std::vector<DrawInstance> instances;
    std::vector<const ParticleEmitter*> particles; ///< far to near
};

struct FrameDrawList {
    std::vector<ViewDrawList> views; ///< rising depth; those hidden under a clearing camera left out
    std::vector<PointLightView> pointLights;
    std::vector<DirectionalLightView> directional; ///< at most kMaxDirectionalLights, brightest first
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
    /// Merges these renderers into batches by material, lightmap and 16 m cell (parts left
    /// alone try 32 m cells), at most kMaxLightsPerBatch lights to a batch; each part's vertices
    /// name the lights that reach it past the light blockers (at most kMaxLightsPerDraw). Axis-aligned opaque boxes among
    /// them become light blockers. Renderers already batched, without a mesh, or not yet
    /// created are left as they are.
    void combine(const std::vector<MeshRenderer*>& renderers);
    const std::vector<std::unique_ptr<StaticBatchData>>& batches() const { return batches_; }
    /// The static boxes that stop light (filled by combine(), emptied on unload). One that
    /// is switched off or destroyed stops blocking at once for renderers drawn alone; the
    /// masks of batches made while it stood stay as they were.
    const LightBlockers& lightBlockers() const { return blockers_; }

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
    void add(Light* l) {
        TrackedLight t;
        t.light = l;
        lights_.push_back(t);
    }
    void remove(Light* l) {
        std::erase_if(lights_, [l](const TrackedLight& t) { return t.light == l; });
    }
    void add(ParticleEmitter* p) { emitters_.push_back(p); }
    void remove(ParticleEmitter* p) { std::erase(emitters_, p); }

    void present(World& world) override;
    void sceneUnloading(World& world) override;
    void sceneLoaded(World& world) override;

private:
    struct TrackedLight {
        Light* light = nullptr;
        LightType type = LightType::Point;
        PointLightView seen; ///< where it was when it got its stamp
        uint32_t stamp = 0;  ///< new whenever it moves, turns or changes range
    };
    struct Blocker {
        MeshRenderer* renderer;
        Aabb bounds;
        bool on;
    };
    void gatherView(const Camera& camera, float aspect, const FrameDrawList& frame, ViewDrawList& view, size_t& culled);
    void addBatchDraws(StaticBatchData& batch, const FrameDrawList& frame, const CameraView& cv, ViewDrawList& view);
    void addInstancedDraws(const FrameDrawList& frame, ViewDrawList& view);
    void refreshBlockers();
    void updateLightStamps();
    RenderBackend* backend_ = nullptr;
    std::function<const ScreenDrawList*(World&)> screenSource_;
    std::vector<MeshRenderer*> renderers_; // creation order; null where one was removed
    size_t removedRenderers_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<TrackedLight> lights_;
    std::vector<uint32_t> frameStamps_; // beside frame.pointLights
    std::vector<std::pair<uint32_t, uint16_t>> stampOrder_; // frame stamps sorted, with their index
    std::vector<uint32_t> directionalStamps_; // beside frame.directional
    std::vector<DrawItem> loose_; // opaque renderers drawn alone this view, before instancing
    uint32_t lastStamp_ = 0;
    std::vector<Blocker> blockerList_;
    LightBlockers blockers_;
    bool blockersDirty_ = false;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<std::unique_ptr<StaticBatchData>> batches_;
    FrameDrawList frame_;
};

} // namespace engine
