/*
 * Changes how scene objects are drawn, lit and animated, mostly from the create, start and update
 * callbacks. The fader and the delayed destroyer outlive their first call, one through a repeated
 * timed call and the other through a sequence. References to other objects are looked up when they
 * are needed, and a lost one is passed over. The codec at the end turns the renderer records of
 * the lightmap component into JSON and back.
 */
#include "house/render_utils.h"

#include <algorithm>
#include <cmath>

#include "core/checked.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"

namespace house {

namespace {
// Used both to start and to cancel the timed call, so it has to stay equal to the operation name
// that FadeInFadeOut::reflect registers.
constexpr std::string_view kCustomUpdate = "CustomUpdate";
constexpr std::string_view kAttackClip = "Attack";
constexpr float kAttackSpeed = 0.1f;
} // namespace

// ---------------------------------------------------------------- InvinsibleObj

void InvinsibleObj::reflect(engine::ClassBuilder<InvinsibleObj>&) {}

// Runs once, so a renderer added below the object later keeps its own queue.
void InvinsibleObj::start() {
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        r->material().renderQueue = kQueue;
}

// ---------------------------------------------------------------- FadeInFadeOut

void FadeInFadeOut::reflect(engine::ClassBuilder<FadeInFadeOut>& c) {
    ENGINE_FIELDS(c, childMaterials, currentAlpha, fading, timeStep, blendTime, blend, colorName);
    ENGINE_OPS(c, FadeIn, FadeOut, CustomUpdate);
}

// The list is a reflected field and may arrive filled from scene data; clearing it first keeps a
// renderer from being held twice.
void FadeInFadeOut::start() {
    childMaterials.clear();
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>())
        childMaterials.emplace_back(r);
}

void FadeInFadeOut::FadeIn() {
    begin(+1);
}
void FadeInFadeOut::FadeOut() {
    begin(-1);
}

// Starts from the present alpha, so turning a fade round halfway causes no jump. The old timed
// call is cancelled first, or two of them would step the same alpha. A fade in from 0.5 with a
// blendTime of 4 reaches 1 after 2 s and then steps on, held by the clamp, until 4 s are up.
void FadeInFadeOut::begin(int direction) {
    cancelInvoke(kCustomUpdate);
    blend = 0;
    fading = direction;
    // Written as a negated comparison so that a NaN step also lands here.
    if (!(timeStep > 0)) {
        // A step of no time would repeat forever within one moment: land at the end at once.
        engine::logErrorOnce("FadeInFadeOut on ", gameObject().path(), ": timeStep ", timeStep,
                             " is not positive; the fade ends at once");
        blend = blendTime;
        currentAlpha = fading > 0 ? 1.0f : 0.0f;
        applyAlpha();
        return;
    }
    invokeRepeating(kCustomUpdate, 0, timeStep);
}

// With the defaults one step changes alpha by 0.05 / 4 = 0.0125, so a full fade takes about 80
// steps; the clamp takes up the rounding. Time is counted in nominal steps, not measured. The end
// is tested after the write, so a blendTime of 0 still gets its one step, a jump to the end value.
void FadeInFadeOut::CustomUpdate() {
    blend += timeStep;
    const float change = blendTime > 0 ? timeStep / blendTime : 1.0f; // no blend time: a jump
    currentAlpha = engine::clamp01(currentAlpha + (fading > 0 ? change : -change));
    applyAlpha();
    if (blend >= blendTime) cancelInvoke(kCustomUpdate);
}

// Writes the same alpha to all the materials, whatever they had before, and reads each colour
// first so that its red, green and blue stay. A renderer that has been destroyed is skipped.
void FadeInFadeOut::applyAlpha() {
    for (const auto& ref : childMaterials) {
        engine::MeshRenderer* r = core::live(ref);
        if (!r) continue;
        engine::Material& m = r->material();
        engine::Color c = m.getColor(colorName);
        c.a = currentAlpha;
        m.setColor(colorName, c);
    }
}

// ---------------------------------------------------------------- CombineMesh

void CombineMesh::reflect(engine::ClassBuilder<CombineMesh>&) {}
void CombineMesh2::reflect(engine::ClassBuilder<CombineMesh2>&) {}

void CombineMesh::start() {
    combine(true);
}
void CombineMesh2::start() {
    combine(false);
}

// Gathers the meshes with their world transforms, switches their objects off, moves this object,
// then merges the parts in its new local space and switches it on again. With nothing to merge it
// returns before anything has been changed.
void CombineMesh::combine(bool withCollider) {
    engine::GameObject& self = gameObject();
    struct Source {
        engine::MeshRenderer* renderer;
        std::shared_ptr<const engine::Mesh> mesh;
        engine::Mat4 localToWorld;
    };
    // The world transforms are copied here because moving the object further down moves its
    // children as well.
    std::vector<Source> sources;
    for (engine::MeshRenderer* r : self.getComponentsInChildren<engine::MeshRenderer>()) {
        // Its own renderer may be there only to draw the result.
        if (&r->gameObject() == &self && r->meshName.empty()) continue;
        // A renderer without a mesh is no source, so the loop that switches the sources off does
        // not touch its object.
        if (auto mesh = r->mesh()) sources.push_back({r, mesh, r->gameObject().localToWorld()});
    }
    if (sources.empty()) {
        engine::logErrorOnce(className(), " on ", self.path(), ": no meshes below it to combine");
        return;
    }
    // Needed only when the object has no renderer of its own: the one added below takes over the
    // first source's material.
    std::shared_ptr<const engine::Material> firstMaterial = sources.front().renderer->sharedMaterial();
    for (const Source& s : sources)
        s.renderer->gameObject().setActive(false);

    engine::MeshRenderer* own = self.getComponent<engine::MeshRenderer>();
    if (!own) {
        engine::logErrorOnce(className(), " on ", self.path(),
                             ": the object has no MeshRenderer; one is added");
        own = self.addComponent<engine::MeshRenderer>();
        own->setSharedMaterial(firstMaterial);
    }
    self.setActive(false); // also when its own renderer had no mesh: the collider comes on with the mesh
    // The parts are placed for where the object stands once it is at its parent's origin, so
    // they keep their world placement whatever the parents' poses.
    self.setLocalPosition(engine::Vec3(0));
    // Has to be taken after the move. With the parent at x = 10 and no rotation or scale, the
    // object now stands at 10; a part at world x = 13 becomes 3 in local space and is drawn at 10
    // + 3 = 13 again.
    const engine::Mat4 toOwn = self.worldToLocal();
    std::vector<engine::MeshInstance> parts;
    parts.reserve(sources.size());
    for (const Source& s : sources) {
        engine::MeshInstance& in = parts.emplace_back();
        in.mesh = s.mesh;
        in.transform = toOwn * s.localToWorld;
        in.lightmapScaleOffset = s.renderer->lightmapScaleOffset;
    }
    std::shared_ptr<const engine::Mesh> combined = engine::combineMeshes(parts, self.name() + " combined");
    own->setMesh(combined);
    if (withCollider) {
        auto* collider = self.addComponent<engine::MeshCollider>();
        collider->sharedMesh = combined;
    }
    self.setActive(true);
}

// ---------------------------------------------------------------- WaterMovement

void WaterMovement::reflect(engine::ClassBuilder<WaterMovement>& c) {
    ENGINE_FIELDS(c, waterSurface, pipeWater);
}

// Both offsets are worked out from the world time alone, so no state is kept between frames. The
// surface swings from 0 to 0.05 and back in 10 s: at t = 7, pingPong(1.4) gives 0.6 and the offset
// is 0.03.
void WaterMovement::update() {
    const float t = float(world().time.time);
    const float p = engine::pingPong(0.2f * t, 1.0f);
    if (auto* w = core::need(*this, waterSurface)) w->material().mainTextureOffset = {0.05f * p, 0.05f * p};
    // fmod keeps the offsets below 1: at t = 7 they are 0.4 and 0.1. On a repeating texture the
    // step back to 0 does not show.
    if (auto* w = core::need(*this, pipeWater))
        w->material().mainTextureOffset = {std::fmod(0.2f * t, 1.0f), std::fmod(1.3f * t, 1.0f)};
}

// ---------------------------------------------------------------- TemplateLightmapData

void TemplateLightmapData::reflect(engine::ClassBuilder<TemplateLightmapData>& c) {
    ENGINE_FIELDS(c, m_RendererInfo, m_Lightmaps);
}

// With no renderer records nothing is appended, even if textures are listed. The old length of the
// list is the offset for the new entries: with 3 lightmaps present and 2 brought along, the new
// ones take places 3 and 4, and a record with index 1 points at 4.
void TemplateLightmapData::onCreate() {
    if (m_RendererInfo.empty()) return;
    engine::RenderSettings& settings = engine::renderSettings(world());
    const std::vector<engine::Lightmap> existing = settings.lightmaps;
    std::vector<engine::Lightmap> lightmaps(existing.size() + m_Lightmaps.size());
    std::copy(existing.begin(), existing.end(), lightmaps.begin());
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
        lightmaps[existing.size() + i].color = m_Lightmaps[i];
    ApplyRendererInfo(m_RendererInfo, int(existing.size()));
    settings.lightmaps = std::move(lightmaps);
}

// Adds the offset to the renderer's index and not to the record, so the records stay relative to
// the template's own list.
void TemplateLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                             int lightmapOffsetIndex) {
    for (const RendererInfo& info : infos) {
        engine::MeshRenderer* r = core::live(info.renderer);
        if (!r) {
            engine::logErrorOnce("TemplateLightmapData: a renderer of m_RendererInfo ",
                                 info.renderer.empty() ? "is not set" : "was destroyed");
            continue;
        }
        r->lightmapIndex = info.lightmapIndex + lightmapOffsetIndex;
        r->lightmapScaleOffset = info.lightmapOffsetScale;
    }
}

// ---------------------------------------------------------------- clip speeds

void animationSpeed::reflect(engine::ClassBuilder<animationSpeed>& c) {
    ENGINE_FIELDS(c, vorthaine);
}

// The speed is set for the one named clip, not for the whole player.
void animationSpeed::start() {
    if (auto* clips = core::on<engine::ClipPlayer>(*this, vorthaine))
        clips->setSpeed(kAttackClip, kAttackSpeed);
}

void AnimationSpeed::reflect(engine::ClassBuilder<AnimationSpeed>& c) {
    ENGINE_FIELDS(c, animationTarget, speed);
}

void AnimationSpeed::start() {
    engine::ClipPlayer* clips = core::need(*this, animationTarget);
    if (!clips) return;
    // The default clip's name is the key for setSpeed, so without one there is nothing to set. It
    // is read once: a default clip chosen later does not take this speed over.
    if (clips->clip.name.empty()) {
        engine::logErrorOnce("AnimationSpeed on ", gameObject().path(), ": ", clips->gameObject().path(),
                             " has no default clip");
        return;
    }
    clips->setSpeed(clips->clip.name, speed);
}

// ---------------------------------------------------------------- destroyObjects

void destroyObjects::reflect(engine::ClassBuilder<destroyObjects>& c) {
    ENGINE_FIELDS(c, object, timer);
}

void destroyObjects::start() {
    startSequence(destroyLater(), "destroyObjects.destroyLater");
}

// The target is looked up after the wait, so one that went away in the meantime is not destroyed a
// second time.
engine::Sequence destroyObjects::destroyLater() {
    co_await engine::wait(timer);
    if (engine::GameObject* o = core::need(*this, object)) world().destroy(*o);
}

} // namespace house

namespace engine {

// Keys may be left out, and the value then keeps what it had; an unknown key is an error. Reading
// stops at the first bad key, whose name is put before the message, and fields read before it are
// already written to the value.
bool FieldCodec<house::TemplateLightmapData::RendererInfo>::read(const Json& j,
                                                                 house::TemplateLightmapData::RendererInfo& v,
                                                                 LoadContext& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected {\"renderer\", \"lightmapIndex\", \"lightmapOffsetScale\"}";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = true;
        if (it.key() == "renderer")
            ok = FieldCodec<Ref<MeshRenderer>>::read(*it, v.renderer, ctx, err);
        else if (it.key() == "lightmapIndex")
            ok = FieldCodec<int>::read(*it, v.lightmapIndex, ctx, err);
        else if (it.key() == "lightmapOffsetScale")
            ok = FieldCodec<Vec4>::read(*it, v.lightmapOffsetScale, ctx, err);
        else {
            err = "unknown key \"" + it.key() + "\"";
            ok = false;
        }
        if (!ok) {
            err = it.key() + ": " + err;
            return false;
        }
    }
    return true;
}

// Writes all three keys even when they hold defaults, so a saved record does not depend on those
// defaults staying the same.
Json FieldCodec<house::TemplateLightmapData::RendererInfo>::write(
    const house::TemplateLightmapData::RendererInfo& v, const SaveContext& ctx) {
    return Json{{"renderer", FieldCodec<Ref<MeshRenderer>>::write(v.renderer, ctx)},
                {"lightmapIndex", v.lightmapIndex},
                {"lightmapOffsetScale", FieldCodec<Vec4>::write(v.lightmapOffsetScale, ctx)}};
}

} // namespace engine
