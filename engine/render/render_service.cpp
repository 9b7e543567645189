#include "engine/render/render_service.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_access.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render.h"

namespace engine {

// ---------------------------------------------------------------- settings
void RenderSettings::applyScene(const nlohmann::json& s) {
    *this = RenderSettings{};
    if (!s.is_object()) return;
    LoadContext ctx;
    std::string err;
    auto color = [&](const Json& j, Color& out, const char* what) {
        if (!FieldCodec<Color>::read(j, out, ctx, err)) logError("scene settings ", what, ": ", err);
    };
    auto number = [&](const Json& j, float& out, const char* what) {
        if (j.is_number()) out = j.get<float>();
        else logError("scene settings ", what, ": expected a number");
    };
    if (auto f = s.find("fog"); f != s.end()) {
        if (!f->is_object()) logError("scene settings fog: expected an object");
        else {
            if (auto e = f->find("enabled"); e != f->end()) {
                if (e->is_boolean()) fog = e->get<bool>();
                else logError("scene settings fog.enabled: expected true or false");
            }
            if (auto c = f->find("color"); c != f->end()) color(*c, fogColor, "fog.color");
            if (auto v = f->find("start"); v != f->end()) number(*v, fogStartDistance, "fog.start");
            if (auto v = f->find("end"); v != f->end()) number(*v, fogEndDistance, "fog.end");
        }
    }
    if (auto a = s.find("ambient"); a != s.end()) color(*a, ambientLight, "ambient");
    if (auto e = s.find("eyeLight"); e != s.end()) number(*e, eyeLightIntensity, "eyeLight");
    if (auto l = s.find("lightmaps"); l != s.end()) {
        if (!l->is_array()) logError("scene settings lightmaps: expected an array of texture names");
        else
            for (const Json& t : *l) {
                if (t.is_string()) lightmaps.push_back({t.get<std::string>()});
                else logError("scene settings lightmaps: expected texture names");
            }
    }
}

RenderSettings& renderSettings(World& world) {
    if (auto* s = world.service<RenderService>()) return s->settings;
    logErrorOnce("renderSettings: this world has no render service");
    static RenderSettings standIn;
    return standIn;
}

// ---------------------------------------------------------------- registration
void RenderService::remove(MeshRenderer* r) {
    r->registered = false;
    if (r->batch) {
        for (auto& m : r->batch->members)
            if (m.renderer == r) m.renderer = nullptr;
        r->batch = nullptr;
    }
    // Scenes are torn down last to first, so look from the back.
    auto it = std::find(renderers_.rbegin(), renderers_.rend(), r);
    if (it == renderers_.rend()) return;
    *it = nullptr;
    ++removedRenderers_;
    while (!renderers_.empty() && !renderers_.back()) {
        renderers_.pop_back();
        --removedRenderers_;
    }
    // Compact now and then rather than shifting the whole list on every destroy.
    if (removedRenderers_ > 64 && removedRenderers_ * 4 > renderers_.size()) {
        std::erase(renderers_, nullptr);
        removedRenderers_ = 0;
    }
}

std::vector<Camera*> RenderService::activeCameras() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->gameObject().serial() > b->gameObject().serial(); // earlier in scene order wins, so it sorts last
    });
    return out;
}

// ---------------------------------------------------------------- batching
void RenderService::combine(const std::vector<MeshRenderer*>& renderers) {
    struct Part {
        MeshRenderer* renderer;
        std::shared_ptr<const Mesh> mesh;
        Mat4 model;
    };
    struct Group {
        std::shared_ptr<const Material> material;
        int lightmapIndex;
        std::vector<Part> parts;
    };
    using Key = std::tuple<const Material*, int, int, int, int>;
    std::map<Key, size_t> groupOf;
    std::vector<Group> groups; // first-seen order, so batches come out the same every run
    constexpr float kCell = 8.0f; // small enough to cull and to light by area, big enough for few draws
    for (MeshRenderer* r : renderers) {
        if (!r || !r->registered || r->batch || r->destroyed()) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        std::string err;
        if (!mesh->validate(err)) {
            logErrorOnce("mesh \"", mesh->name, "\" on ", r->gameObject().path(), " not drawn: ", err);
            continue;
        }
        auto material = r->sharedMaterial();
        if (material->isTransparent()) continue; // those must sort one by one
        const Mat4 model = r->gameObject().localToWorld();
        const Vec3 c = mesh->bounds.transformed(model).center();
        const Key key{material.get(), r->lightmapIndex, int(std::floor(c.x / kCell)), int(std::floor(c.y / kCell)),
                      int(std::floor(c.z / kCell))};
        auto [it, fresh] = groupOf.try_emplace(key, groups.size());
        if (fresh) groups.push_back({material, r->lightmapIndex, {}});
        groups[it->second].parts.push_back({r, mesh, model});
    }
    for (Group& g : groups) {
        if (g.parts.size() < 2) continue; // nothing to gain
        auto batch = std::make_unique<StaticBatchData>();
        batch->material = g.material;
        batch->lightmapIndex = g.lightmapIndex;
        std::vector<MeshInstance> instances;
        uint32_t first = 0;
        for (const Part& p : g.parts) {
            instances.push_back({p.mesh, p.model, p.renderer->lightmapScaleOffset});
            const uint32_t count = uint32_t(p.mesh->indices.size());
            batch->members.push_back({p.renderer, first, count});
            first += count;
            p.renderer->batch = batch.get();
            p.renderer->batchedMaterial = g.material.get();
            p.renderer->batchedMesh = p.mesh.get();
        }
        batch->mesh = combineMeshes(instances, "Batch " + g.material->name);
        batch->bounds = batch->mesh->bounds;
        batches_.push_back(std::move(batch));
    }
}

// ---------------------------------------------------------------- frame
namespace {

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool intersects(const Aabb& b) const {
        for (const Vec4& p : planes) {
            const Vec3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
            if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
        }
        return true;
    }
};

float luminance(Vec3 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

void pickLights(const std::vector<PointLightView>& lights, const Aabb& bounds, DrawItem& item) {
    std::array<std::pair<float, uint16_t>, 64> found;
    size_t n = 0;
    for (size_t i = 0; i < lights.size() && n < found.size(); ++i) {
        const float d = bounds.distanceTo(lights[i].position);
        if (d >= lights[i].range) continue;
        found[n++] = {luminance(lights[i].color) * (1 - d / lights[i].range), uint16_t(i)};
    }
    if (n > size_t(kMaxLightsPerDraw))
        std::partial_sort(found.begin(), found.begin() + kMaxLightsPerDraw, found.begin() + long(n),
                          [](auto& a, auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    item.lightCount = int(std::min(n, size_t(kMaxLightsPerDraw)));
    for (int i = 0; i < item.lightCount; ++i) item.lights[size_t(i)] = found[size_t(i)].second;
}

} // namespace

void RenderService::gatherView(const Camera& cam, float aspect, const FrameDrawList& frame, ViewDrawList& view,
                               size_t& culled) {
    view.opaque.clear();
    view.transparent.clear();
    view.ranges.clear();
    view.particles.clear();
    CameraView& cv = view.camera;
    cv.camera = &cam;
    cv.view = cam.viewMatrix();
    cv.projection = cam.projectionMatrix(aspect);
    cv.position = cam.gameObject().position();
    cv.forward = cam.gameObject().forward();
    cv.clearColor = cam.clearColor;
    cv.clear = cam.clearFlags;
    cv.farClip = cam.farClipPlane;
    const Frustum frustum(cv.projection * cv.view);

    auto place = [&](DrawItem&& item) {
        if (item.queue >= kTransparentQueueStart) view.transparent.push_back(std::move(item));
        else view.opaque.push_back(std::move(item));
    };

    for (const auto& b : batches_) {
        if (!frustum.intersects(b->bounds)) { ++culled; continue; }
        const uint32_t rangeBegin = uint32_t(view.ranges.size());
        size_t visible = 0;
        for (const auto& m : b->members) {
            if (!m.renderer || !m.renderer->isActiveAndEnabled() || !m.renderer->drawnByBatch()) continue;
            ++visible;
            if (!view.ranges.empty() && view.ranges.size() > rangeBegin &&
                view.ranges.back().first + view.ranges.back().count == m.firstIndex)
                view.ranges.back().count += m.indexCount;
            else view.ranges.push_back({m.firstIndex, m.indexCount});
        }
        if (visible == 0) continue;
        DrawItem item;
        item.mesh = b->mesh;
        item.material = b->material.get();
        item.distance = b->bounds.distanceTo(cv.position);
        item.queue = b->material->effectiveRenderQueue();
        item.lightmapIndex = b->lightmapIndex;
        item.batched = true;
        if (visible == b->members.size() && view.ranges.size() == rangeBegin + 1 && view.ranges.back().first == 0 &&
            view.ranges.back().count == b->mesh->indices.size()) {
            view.ranges.pop_back(); // all of it
        } else {
            item.rangeBegin = rangeBegin;
            item.rangeCount = uint32_t(view.ranges.size()) - rangeBegin;
        }
        pickLights(frame.pointLights, b->bounds, item);
        place(std::move(item));
    }

    for (MeshRenderer* r : renderers_) {
        if (!r || !r->isActiveAndEnabled() || r->drawnByBatch()) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4 model = r->gameObject().localToWorld();
        const Aabb bounds = mesh->bounds.transformed(model);
        if (!frustum.intersects(bounds)) { ++culled; continue; }
        DrawItem item;
        item.mesh = std::move(mesh);
        item.material = r->currentMaterial();
        item.model = model;
        item.mirrored = glm::determinant(glm::mat3(model)) < 0;
        item.distance = glm::length(bounds.center() - cv.position);
        item.queue = item.material->effectiveRenderQueue();
        item.lightmapIndex = r->lightmapIndex;
        item.lightmapScaleOffset = r->lightmapScaleOffset;
        pickLights(frame.pointLights, bounds, item);
        place(std::move(item));
    }

    std::stable_sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance < b.distance;
    });
    std::stable_sort(view.transparent.begin(), view.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });

    std::vector<std::pair<float, const ParticleEmitter*>> emitters;
    for (const ParticleEmitter* e : emitters_)
        if (e->isActiveAndEnabled() && !e->particles().empty())
            emitters.push_back({glm::length(e->gameObject().position() - cv.position), e});
    std::stable_sort(emitters.begin(), emitters.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, e] : emitters) view.particles.push_back(e);
}

void RenderService::buildFrame(World& world, FrameDrawList& out) {
    out.settings = settings;
    out.screenSize = world.input.screenSize;
    out.culled = 0;
    out.pointLights.clear();
    out.directional.clear();
    for (const Light* l : lights_) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
        const GameObject& o = l->gameObject();
        const Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        if (l->type == LightType::Directional) {
            out.directional.push_back({o.forward(), c});
        } else if (l->range > 0) {
            PointLightView p;
            p.position = o.position();
            p.range = l->range;
            p.color = c;
            p.direction = o.forward();
            p.spotCos = l->type == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
            out.pointLights.push_back(p);
        }
    }
    std::stable_sort(out.directional.begin(), out.directional.end(),
                     [](auto& a, auto& b) { return luminance(a.color) > luminance(b.color); });
    if (out.directional.size() > 2) out.directional.resize(2);

    const auto cams = activeCameras();
    size_t first = 0;
    for (size_t i = 0; i < cams.size(); ++i)
        if (cams[i]->clearFlags == CameraClear::SolidColor) first = i;
    const float aspect = out.screenSize.y > 0 ? out.screenSize.x / out.screenSize.y : 16.0f / 9.0f;
    out.views.resize(cams.size() - first);
    for (size_t i = first; i < cams.size(); ++i) gatherView(*cams[i], aspect, out, out.views[i - first], out.culled);
    out.screen = screenSource_ ? screenSource_(world) : nullptr;
}

void RenderService::present(World& world) {
    if (!backend_) return;
    buildFrame(world, frame_);
    backend_->drawFrame(world, frame_);
}

void RenderService::sceneUnloading(World&) {
    for (auto& b : batches_)
        for (auto& m : b->members)
            if (m.renderer) m.renderer->batch = nullptr;
    batches_.clear();
    frame_ = FrameDrawList{};
}

void RenderService::sceneLoaded(World& world) {
    settings.applyScene(world.content().sceneSettings());
    std::vector<MeshRenderer*> statics;
    for (MeshRenderer* r : renderers_)
        if (r && r->isStatic) statics.push_back(r);
    const size_t before = batches_.size();
    combine(statics);
    if (batches_.size() > before)
        logInfo("render: ", statics.size(), " static renderers in ", batches_.size() - before, " batches");
}

// ---------------------------------------------------------------- module
void registerRenderComponents() {
    auto& reg = ComponentRegistry::global();
    reg.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearColor", &Camera::clearColor)
        .field("clearFlags", &Camera::clearFlags);
    reg.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::meshName)
        .field("material", &MeshRenderer::materialName)
        .field("color", &MeshRenderer::colorOverride)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("lightmapIndex", &MeshRenderer::lightmapIndex)
        .field("lightmapScaleOffset", &MeshRenderer::lightmapScaleOffset)
        .field("isStatic", &MeshRenderer::isStatic)
        .field("static", &MeshRenderer::isStatic);
    reg.add<Light>("Light")
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
    reg.add<ParticleEmitter>("ParticleEmitter")
        .field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("size", &ParticleEmitter::size)
        .field("color", &ParticleEmitter::color)
        .field("emitting", &ParticleEmitter::emitting)
        .field("spread", &ParticleEmitter::spread)
        .field("gravity", &ParticleEmitter::gravity)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("texture", &ParticleEmitter::texture)
        .op("play", &ParticleEmitter::play)
        .op("stop", &ParticleEmitter::stop);
    reg.add<StaticBatch>("StaticBatch")
        .field("combineOnStart", &StaticBatch::combineOnStart)
        .op("combineChildren", &StaticBatch::combineChildren);
}

void installRender(World& world, const EngineOptions&) {
    if (world.service<RenderService>()) return;
    world.addService(std::make_unique<RenderService>());
}

} // namespace engine
