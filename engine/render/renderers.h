// What draws: mesh renderers, lights, particle emitters and static batches. Headless they keep
// their state (materials, particles, batches) and nothing draws.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/render/light_occlusion.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct StaticBatchData;

/// A colour that scene data may leave unset.
struct ColorOverride {
    bool set = false;
    Color value{};
};
template <> struct FieldCodec<ColorOverride> {
    static bool read(const Json& j, ColorOverride& v, LoadContext& ctx, std::string& err) {
        if (j.is_null()) { v.set = false; return true; }
        v.set = FieldCodec<Color>::read(j, v.value, ctx, err);
        return v.set;
    }
    static Json write(const ColorOverride& v, const SaveContext& ctx) {
        return v.set ? FieldCodec<Color>::write(v.value, ctx) : Json(nullptr);
    }
};

class MeshRenderer : public Component {
public:
    static void reflect(ClassBuilder<MeshRenderer>& c);

    /// Scene field "mesh": a primitive ("box", "sphere", "cylinder", "capsule", "plane",
    /// "quad") or an OBJ under content/meshes/. Read when the renderer is created.
    std::string meshName;
    /// Scene field "material": content/materials/<name>.json; empty: default white.
    std::string materialName;
    /// Scene field "color": when set, the material in this colour (shared by the renderers
    /// that give the same material the same colour; material() still copies it before a write).
    ColorOverride colorOverride;
    bool castShadows = true; ///< kept for scene data; nothing casts shadows
    /// Index into RenderSettings::lightmaps, -1 for none.
    int lightmapIndex = -1;
    /// Lightmap coordinates = uv * xy + zw.
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    /// Scene field "isStatic" (also "static"): never moves, so the scene load merges it with
    /// its neighbours into one draw per material. Moving it afterwards is not seen.
    bool isStatic = false;
    /// Scene field "viewModel": drawn after the rest of its view with the depth cleared, so it
    /// is never hidden by the world (a held item does not sink into the wall the player walks
    /// up to). Never batched.
    bool viewModel = false;

    /// This renderer's own material: copied from the shared one on first call, so writes
    /// change this renderer only. Never null.
    Material& material();
    /// The shared material (not to be written); the own copy once material() was called.
    std::shared_ptr<const Material> sharedMaterial();
    /// Gives this renderer another material (shared, not copied until material() is called).
    void setSharedMaterial(std::shared_ptr<const Material> m);
    /// Switches to another material file by name.
    void setMaterialName(std::string name);
    std::shared_ptr<const Mesh> mesh();
    void setMesh(std::shared_ptr<const Mesh> m);
    /// The mesh bounds in world space (empty without a mesh).
    Aabb worldBounds();

    void onCreate() override;
    void onDestroy() override;

    // --- used by the render service ---
    /// True from creation to destruction while a render service tracks this renderer.
    bool registered = false;
    /// Set while a static batch draws this renderer.
    StaticBatchData* batch = nullptr;
    /// What the batch baked: drawing from the batch is right only while these still hold.
    const Material* batchedMaterial = nullptr;
    const Mesh* batchedMesh = nullptr;
    bool drawnByBatch() const { return batch && batchedMaterial == material_.get() && batchedMesh == mesh_.get(); }
    const Material* currentMaterial() { resolve(); return material_.get(); }
    /// Which lights get past the static blockers to this renderer's bounds.
    LightReachCache lightReach;
    /// Counted among the render service's light blockers.
    bool blocksLight = false;
    /// The mesh with texture coordinates in metres for this object's scale, while drawn alone.
    std::shared_ptr<const Mesh> metreMesh;
    uint64_t metreSource = 0; ///< id of the mesh it was made from
    Vec3 metreScale{0};

private:
    void resolve();
    std::shared_ptr<const Material> material_;
    std::shared_ptr<Material> ownMaterial_;
    std::shared_ptr<const Mesh> mesh_;
    bool resolved_ = false;
    bool meshResolved_ = false;
};

enum class LightType : int { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
public:
    static void reflect(ClassBuilder<Light>& c);

    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;   ///< multiplies colour; 0 is off
    float range = 10;      ///< metres; point and spot lights reach nothing beyond it
    float spotAngle = 30;  ///< full cone angle, degrees (spot lights)

    void onCreate() override;
    void onDestroy() override;
};

/// Simple CPU particles drawn as camera-facing squares. Emits from the object's position in a
/// cone around its forward axis.
class ParticleEmitter : public Component {
public:
    static void reflect(ClassBuilder<ParticleEmitter>& c);

    float rate = 10;       ///< particles per second while emitting
    float lifetime = 2;    ///< seconds each particle lives
    float speed = 1;       ///< metres per second at birth
    float size = 0.2f;     ///< metres, side of the square
    Color color{1, 1, 1, 1}; ///< fades out over the particle's life
    bool emitting = true;  ///< new particles are born; live ones always finish
    float spread = 25;     ///< half-angle of the emission cone, degrees
    float gravity = 0;     ///< metres per second squared, downwards (negative rises)
    int maxParticles = 500;
    /// Bounds on what scene data may ask for; larger values are clamped (and logged) at creation.
    static constexpr int kMostParticles = 10000;
    static constexpr float kMostRate = 10000; ///< particles per second
    static constexpr float kMostSize = 100;   ///< metres
    /// Texture name under content/textures/; empty: a soft round spot.
    std::string texture;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };

    void play();
    /// Stops emitting; the particles alive finish their lives.
    void stop();
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Removes every live particle.
    void clear() { particles_.clear(); }
    /// Advances by dt seconds (update() calls it with the frame time).
    void simulate(float dt);

    void onCreate() override;
    void onDestroy() override;
    void update() override;

private:
    float nextRandom();
    std::vector<Particle> particles_;
    float carry_ = 0;      // fractional particle owed to the next frame
    uint64_t rng_ = 0;
};

/// Merges the renderers under its object into one draw per material (and area): when it
/// starts (if combineOnStart) or when combineChildren() is called.
class StaticBatch : public Component {
public:
    static void reflect(ClassBuilder<StaticBatch>& c);

    bool combineOnStart = true;
    void combineChildren();
    void start() override;
};

} // namespace engine
