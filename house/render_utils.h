// Small components that prepare or animate the look of scene objects: a render-queue override,
// a material alpha fader on a repeated timed call, two mesh combiners, scrolling water, the
// lightmaps a template brings along, two clip-speed setters and a delayed destroyer. No other
// code calls them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {
class ClipPlayer;
class MeshRenderer;
} // namespace engine

namespace house {

/// Draws every renderer of its hierarchy in render queue 2002 (right after the opaque
/// geometry), set when its object starts.
class InvinsibleObj : public engine::Component {
  public:
    static constexpr int kQueue = 2002;
    static void reflect(engine::ClassBuilder<InvinsibleObj>& c);
    void start() override;
};

/// Fades the colour property `colorName` of every material in its hierarchy, one step each
/// `timeStep` seconds on the repeated timed call "CustomUpdate", until `blend` reaches
/// `blendTime`. Nothing in the game starts it; scene data may bind FadeIn / FadeOut.
class FadeInFadeOut : public engine::Component {
  public:
    /// The renderers whose materials fade: those of its hierarchy, found when it starts.
    std::vector<engine::Ref<engine::MeshRenderer>> childMaterials;
    float currentAlpha = 1;
    /// +1 fades in, -1 fades out.
    int fading = 1;
    /// Seconds between steps (> 0).
    float timeStep = 0.05f;
    /// Seconds of a whole fade from 0 to 1 (> 0); also how long a fade keeps stepping.
    float blendTime = 4;
    /// Seconds of the running fade so far.
    float blend = 0;
    /// The colour property whose alpha is written ("_TintColor" and "_Color" are the main colour).
    std::string colorName = "_TintColor";

    static void reflect(engine::ClassBuilder<FadeInFadeOut>& c);
    void start() override;
    void FadeIn();
    void FadeOut();
    void CustomUpdate();

  private:
    void begin(int direction);
    void applyAlpha();
};

/// Merges the meshes of its hierarchy into its own renderer when it starts; the sources are
/// switched off, the combined mesh keeps their world placement, the object moves to its
/// parent's origin and gets a mesh collider of the combined mesh.
class CombineMesh : public engine::Component {
  public:
    static void reflect(engine::ClassBuilder<CombineMesh>& c);
    void start() override;

  protected:
    void combine(bool withCollider);
};

/// CombineMesh without the collider.
class CombineMesh2 : public CombineMesh {
  public:
    static void reflect(engine::ClassBuilder<CombineMesh2>& c);
    void start() override;
};

/// Scrolls the textures of a water surface (a slow back-and-forth drift) and of water running
/// in a pipe (a steady flow), every frame.
class WaterMovement : public engine::Component {
  public:
    engine::Ref<engine::MeshRenderer> waterSurface, pipeWater;

    static void reflect(engine::ClassBuilder<WaterMovement>& c);
    void update() override;
};

/// Lightmaps that travel with an object template: when the copy is created its textures are
/// appended to the scene's lightmap list and its renderers pointed at them.
class TemplateLightmapData : public engine::Component {
  public:
    struct RendererInfo {
        engine::Ref<engine::MeshRenderer> renderer;
        /// Index among this template's own lightmaps.
        int lightmapIndex = 0;
        /// The renderer's lightmap scale (xy) and offset (zw).
        engine::Vec4 lightmapOffsetScale{1, 1, 0, 0};
    };
    std::vector<RendererInfo> m_RendererInfo;
    /// Texture names under content/textures/.
    std::vector<std::string> m_Lightmaps;

    static void reflect(engine::ClassBuilder<TemplateLightmapData>& c);
    void onCreate() override;
    static void ApplyRendererInfo(const std::vector<RendererInfo>& infos, int lightmapOffsetIndex);
};

/// Slows the "Attack" clip of the apparition's clip player to a tenth when its object starts.
class animationSpeed : public engine::Component {
  public:
    engine::Ref<engine::GameObject> vorthaine;

    static void reflect(engine::ClassBuilder<animationSpeed>& c);
    void start() override;
};

/// Sets the speed of a clip player's default clip when its object starts.
class AnimationSpeed : public engine::Component {
  public:
    engine::Ref<engine::ClipPlayer> animationTarget;
    float speed = 1;

    static void reflect(engine::ClassBuilder<AnimationSpeed>& c);
    void start() override;
};

/// Destroys `object` `timer` seconds after its own object starts.
class destroyObjects : public engine::Component {
  public:
    engine::Ref<engine::GameObject> object;
    float timer = 0;

    static void reflect(engine::ClassBuilder<destroyObjects>& c);
    void start() override;

  private:
    engine::Sequence destroyLater();
};

} // namespace house

namespace engine {
/// {"renderer": "path/to/object", "lightmapIndex": 0, "lightmapOffsetScale": [sx, sy, ox, oy]}
template <> struct FieldCodec<house::TemplateLightmapData::RendererInfo> {
    static bool read(const Json& j, house::TemplateLightmapData::RendererInfo& v, LoadContext& ctx,
                     std::string& err);
    static Json write(const house::TemplateLightmapData::RendererInfo& v, const SaveContext& ctx);
};
} // namespace engine
