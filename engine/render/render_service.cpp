/*
 * Turns the renderers, lights, cameras and emitters of a world into a draw list that the attached
 * backend draws. Loading a scene combines its static renderers into batches whose vertices carry
 * masks for the lights known then. Each frame refreshes blockers and light stamps, collects the
 * lights that are on, and gathers one view per camera from batches and loose renderers. A light
 * gets a new stamp when its type or reach changes, which is how a batch knows whether its masks
 * still hold. Renderers, batches and blockers point at each other with raw pointers, so remove()
 * and sceneUnloading() must cut those links.
 */
#include "engine/render/render_service.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_access.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/primitives.h"
#include "engine/render/render.h"

namespace engine {

// Read from the environment once, at the first call, and kept for the whole run, so setting the
// variable later changes nothing. Only the exact value 1 counts. Here it selects 8 m batch cells,
// the per-draw light limit for batches, one draw per colour variant and rescaled metre meshes for
// renderers drawn alone.
bool renderAsBefore() {
    static const bool before = [] {
        const char* v = std::getenv("HAGWEN_RENDER_BEFORE");
        return v && std::string(v) == "1";
    }();
    return before;
}

// ---------------------------------------------------------------- settings
void RenderSettings::applyScene(const nlohmann::json& s) {
    *this = RenderSettings{};
    // The reset has already run by now, so a scene without a settings object gets the defaults and
    // not the values of the scene before it.
    if (!s.is_object()) return;
    LoadContext ctx;
    std::string err;
    auto color = [&](const Json& j, Color& out, const char* what) {
        if (!FieldCodec<Color>::read(j, out, ctx, err)) logError("scene settings ", what, ": ", err);
    };
    // A value of the wrong type is logged and the field keeps its default; the remaining settings
    // are still read.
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

// Callers get a usable reference even without a render service. The fallback is one object shared
// by all such worlds, and what is written to it reaches no draw list.
RenderSettings& renderSettings(World& world) {
    if (auto* s = world.service<RenderService>()) return s->settings;
    logErrorOnce("renderSettings: this world has no render service");
    static RenderSettings standIn;
    return standIn;
}

// ---------------------------------------------------------------- registration
void RenderService::remove(MeshRenderer* r) {
    // combine() passes over renderers whose flag is false, so from here on this one cannot enter a
    // new batch.
    r->registered = false;
    if (r->blocksLight) {
        r->blocksLight = false;
        for (Blocker& b : blockerList_)
            if (b.renderer == r) {
                // The entry is only emptied here; refreshBlockers() erases it and rebuilds the
                // blocker set the next time it runs, which the dirty flag makes sure of.
                b.renderer = nullptr;
                blockersDirty_ = true;
            }
    }
    if (r->batch) {
        // The member stays in the list without a renderer, so the others keep their index ranges.
        // addBatchDraws() skips it, and the batch is drawn in ranges from then on because not
        // every member is visible.
        for (auto& m : r->batch->members)
            if (m.renderer == r) m.renderer = nullptr;
        r->batch = nullptr;
    }
    // Scenes are torn down last to first, so look from the back.
    auto it = std::find(renderers_.rbegin(), renderers_.rend(), r);
    // A renderer that is not in the list changes no counter; its blocker and batch links are
    // already cut.
    if (it == renderers_.rend()) return;
    *it = nullptr;
    ++removedRenderers_;
    // Empty slots at the end can go at once without shifting anything. Each one popped is taken
    // off the count, which stands for the empty slots still inside the list.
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

// Returns the cameras in drawing order, lowest depth first. At equal depth the higher serial comes
// first: serials 5 and 9 at depth 0 and a camera at depth 1 give 9, 5, then the one at depth 1.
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

// ---------------------------------------------------------------- lights
namespace {

float luminance(Vec3 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Used for lights of every type. The colour is already multiplied by the intensity, so ranking by
// luminance takes brightness into account.
PointLightView pointLightView(const Light& l) {
    const GameObject& o = l.gameObject();
    PointLightView p;
    p.position = o.position();
    p.range = l.range;
    p.color = Vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
    p.direction = o.forward();
    // The cosine of half the cone angle: a 60 degree spot gives cos 30 = 0.866. The clamp keeps
    // the half angle between 0.5 and 89.5 degrees. Other types get -2, which no cosine can equal.
    p.spotCos = l.type == LightType::Spot ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
    return p;
}

/// Whether a light of this type still reaches what it reached (colour and brightness aside).
bool sameReach(LightType type, const PointLightView& a, const PointLightView& b) {
    // A directional light depends on its direction alone, so moving its object counts as no
    // change. The comparisons are exact: for other lights the smallest movement is a change.
    if (type == LightType::Directional) return a.direction == b.direction;
    return a.position == b.position && a.range == b.range && a.direction == b.direction && a.spotCos == b.spotCos;
}

} // namespace

// ---------------------------------------------------------------- batching
void RenderService::combine(const std::vector<MeshRenderer*>& renderers) {
    // A renderer that passed the tests, with its mesh, material and placement read once so that
    // grouping and combining work from the same values. Parts hold pointers into the vector of
    // these, so it must not grow once the first part is made.
    struct Candidate {
        MeshRenderer* renderer;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Material> material;
        Mat4 model;
        Aabb bounds;
    };
    std::vector<Candidate> candidates;
    for (MeshRenderer* r : renderers) {
        // Skipping renderers that already have a batch lets this be called again for an
        // overlapping list without drawing anything twice.
        if (!r || !r->registered || r->batch || r->destroyed() || r->viewModel) continue;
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
        const Aabb bounds = mesh->bounds.transformed(model);
        // The mesh is compared by pointer, which works because the named primitive is made once
        // and shared. A cube-shaped mesh from anywhere else does not count as a blocker.
        if (!r->blocksLight && !material->shaderOrDefault().blended && mesh == primitiveMesh("box")) {
            // Only boxes that stay axis-aligned fill their world bounds.
            const Vec3 size = bounds.max - bounds.min;
            // For a unit cube the determinant is its volume after scaling. Turned 45 degrees about
            // y, its bounds are 1.414 x 1 x 1.414 = 2 against a volume of 1, so it is refused;
            // turned 90 degrees both are 1 and it passes. The one per cent and the small constant
            // absorb rounding.
            const float volume = std::fabs(glm::determinant(glm::mat3(model)));
            if (LightBlockers::bigEnough(bounds) && size.x * size.y * size.z <= volume * 1.01f + 1e-6f) {
                r->blocksLight = true;
                // Listed as off; refreshBlockers() switches it on if the renderer is active. The
                // bounds are those of this moment and are not measured again.
                blockerList_.push_back({r, bounds, false});
                blockersDirty_ = true;
            }
        }
        candidates.push_back({r, std::move(mesh), std::move(material), model, bounds});
    }
    // Has to come before any light is ranked, so that the boxes just listed already cast their
    // shadow on the parts.
    refreshBlockers();

    // Each part notes the lights that reach it past the blockers (those off now count too:
    // they may come on), at most a draw's worth, brightest first.
    updateLightStamps();
    std::vector<PointLightView> lights;
    std::vector<uint32_t> stamps;
    std::vector<const TrackedLight*> suns;
    // The two vectors grow together, so one index finds both a light and its stamp.
    for (const TrackedLight& t : lights_)
        if (t.light->type == LightType::Directional) suns.push_back(&t);
        else if (t.light->range > 0) {
            lights.push_back(t.seen);
            stamps.push_back(t.stamp);
        }
    // The position in this list is both the sun's mask bit, counted from kDirectionalMaskBit, and
    // its index in directionalSlots, so the order must not change after this point.
    std::stable_sort(suns.begin(), suns.end(), [](auto* a, auto* b) { return luminance(a->seen.color) > luminance(b->seen.color); });
    if (suns.size() > size_t(kMaxDirectionalLights)) suns.resize(kMaxDirectionalLights);

    struct Part {
        Candidate* c;
        std::array<uint16_t, kMaxLightsPerDraw> lights; // into `lights`
        size_t lightCount;
    };
    struct Group {
        std::shared_ptr<const Material> material;
        int lightmapIndex;
        std::vector<Part> parts;
        std::vector<uint16_t> slots; // every light of its parts: bit k of a vertex's mask is slot k
    };
    // Groups by material, lightmap and 16 m cell; a group whose parts see more lights between
    // them than a draw takes is split, each part joining the first group that has room.
    // Parts left alone try again in 32 m cells (trees on a lawn, a lone shelf). Each draw
    // costs the software rasteriser more than the triangles a smaller cell would cull.
    const size_t slotLimit = size_t(renderAsBefore() ? kMaxLightsPerDraw : kMaxLightsPerBatch);
    const float nearCell = renderAsBefore() ? 8.0f : 16.0f;
    using Key = std::tuple<const Material*, int, int, int, int>;
    std::vector<Group> groups; // first-seen order, so batches come out the same every run
    // Puts a part in the first group of its key that has room for the lights it would add, or
    // opens a new group. Were the limit 8, a group with 7 slots would take a part bringing one new
    // light but not one bringing two; lights already in the slots cost nothing.
    auto place = [&](std::map<Key, std::vector<size_t>>& groupsOf, float cell, const Part& part) {
        const Candidate& c = *part.c;
        const Vec3 centre = c.bounds.center();
        // Rounding down rather than towards zero keeps cells equally wide across the origin: with
        // 16 m cells a centre at x = -3 falls in cell -1, 3 in cell 0 and 20 in cell 1.
        const Key key{c.material.get(), c.renderer->lightmapIndex, int(std::floor(centre.x / cell)),
                      int(std::floor(centre.y / cell)), int(std::floor(centre.z / cell))};
        // Holds indices, not pointers, because adding a group can move the others in memory. For
        // the same reason home is valid only until the end of this call.
        auto& candidatesForKey = groupsOf[key];
        Group* home = nullptr;
        for (size_t g : candidatesForKey) {
            size_t extra = 0;
            for (size_t k = 0; k < part.lightCount; ++k)
                extra += std::find(groups[g].slots.begin(), groups[g].slots.end(), part.lights[k]) == groups[g].slots.end();
            if (groups[g].slots.size() + extra <= slotLimit) {
                home = &groups[g];
                break;
            }
        }
        if (!home) {
            candidatesForKey.push_back(groups.size());
            home = &groups.emplace_back(Group{c.material, c.renderer->lightmapIndex, {}, {}});
        }
        for (size_t k = 0; k < part.lightCount; ++k)
            if (std::find(home->slots.begin(), home->slots.end(), part.lights[k]) == home->slots.end())
                home->slots.push_back(part.lights[k]);
        home->parts.push_back(part);
    };
    // The second pass needs its own map, since the same cell number means another place at another
    // cell size. Lone parts therefore join only each other, not groups from the first pass.
    std::map<Key, std::vector<size_t>> near, far;
    for (Candidate& c : candidates) {
        Part part{&c, {}, 0};
        part.lightCount = rankLights(lights, {}, c.bounds, &blockers_, c.renderer, nullptr, part.lights);
        place(near, nearCell, part);
    }
    // Taken before the loop because place() appends groups; those new ones must not be examined
    // again.
    const size_t firstPass = groups.size();
    for (size_t g = 0; g < firstPass; ++g)
        if (groups[g].parts.size() == 1) {
            // Copied by value: clearing the group destroys the original, and place() may move the
            // whole vector.
            const Part lone = groups[g].parts.front();
            groups[g].parts.clear();
            place(far, 32.0f, lone);
        }
    for (Group& g : groups) {
        if (g.parts.size() < 2) continue; // nothing to gain (or moved to a bigger cell)
        auto batch = std::make_unique<StaticBatchData>();
        batch->material = g.material;
        batch->lightmapIndex = g.lightmapIndex;
        batch->metreUvs = g.material->metreUvs();
        // Stored in slot order, so bit k of a vertex's mask and lightSlots[k] mean the same light.
        // addBatchDraws() looks the stamps up again every frame.
        for (uint16_t l : g.slots) batch->lightSlots.push_back(stamps[l]);
        for (const TrackedLight* t : suns) batch->directionalSlots.push_back(t->stamp);
        // The highest stamp given out so far. A light that is new or has moved gets a larger one,
        // which is how addBatchDraws() tells it from those the masks were made for.
        batch->lightsStamp = lastStamp_;
        // Parts that cannot be mapped in metres keep textureScale through the batch's 1 / tileSize.
        const Vec2 keepScale = g.material->mainTextureScale * g.material->tileSize;
        // The instances below keep raw pointers into these two vectors, so both must be complete
        // before the first instance and stay untouched until combineMeshes() returns. Their order
        // matches the light slots and the sun bits.
        std::vector<Vec3> lampPositions, sunDirections;
        for (uint16_t l : g.slots) lampPositions.push_back(lights[l].position);
        for (const TrackedLight* t : suns) sunDirections.push_back(glm::normalize(t->seen.direction));
        std::vector<MeshInstance> instances;
        uint32_t first = 0;
        for (const Part& p : g.parts) {
            MeshRenderer* r = p.c->renderer;
            MeshInstance& in = instances.emplace_back();
            in.mesh = p.c->mesh;
            in.transform = p.c->model;
            in.lightmapScaleOffset = r->lightmapScaleOffset;
            in.metreUvs = batch->metreUvs;
            if (batch->metreUvs) in.uvScale = keepScale;
            in.lightMask = 0;
            in.lampPositions = lampPositions.data();
            in.lampCount = lampPositions.size();
            in.sunDirections = sunDirections.data();
            in.sunCount = sunDirections.size();
            in.sunBit = kDirectionalMaskBit;
            // Translates each light from its index in the whole list to its slot in this group:
            // with slots {4, 9, 2} a part lit by 9 and 2 sets bits 1 and 2, a mask of 6.
            for (size_t k = 0; k < p.lightCount; ++k)
                in.lightMask |= 1u << (std::find(g.slots.begin(), g.slots.end(), p.lights[k]) - g.slots.begin());
            // The renderer itself is passed along with its bounds because it may be one of the
            // blockers. Suns take the bits from kDirectionalMaskBit upwards, apart from the lamp
            // slots.
            for (size_t j = 0; j < suns.size(); ++j)
                if (blockers_.reachesAlong(suns[j]->seen.direction, p.c->bounds, r)) in.lightMask |= 1u << (kDirectionalMaskBit + j);
            const uint32_t count = uint32_t(p.c->mesh->indices.size());
            // Records where this member's indices lie, counting on the combined mesh keeping the
            // order of the instances. Members of 36 and 96 indices start at 0 and 36, and the next
            // one at 132.
            batch->members.push_back({r, first, count});
            first += count;
            // The batch object stays at its address when the unique_ptr is moved into batches_, so
            // this pointer holds until the batches are cleared.
            r->batch = batch.get();
            r->batchedMaterial = g.material.get();
            r->batchedMesh = p.c->mesh.get();
        }
        batch->mesh = combineMeshes(instances, "Batch " + g.material->name);
        batch->bounds = batch->mesh->bounds;
        batches_.push_back(std::move(batch));
    }
}

// Brings the stored view of each light up to date and gives a new stamp to those whose type or
// reach changed. Must run before anything reads seen or stamp for the frame.
void RenderService::updateLightStamps() {
    for (TrackedLight& t : lights_) {
        const PointLightView p = pointLightView(*t.light);
        if (t.stamp != 0 && t.type == t.light->type && sameReach(t.type, t.seen, p)) {
            // A change of colour or intensity keeps the stamp, so a flickering or fading lamp
            // leaves the batches' masks valid.
            t.seen.color = p.color;
            continue;
        }
        t.type = t.light->type;
        t.seen = p;
        t.stamp = ++lastStamp_;
        // Reached only when the counter wraps round to 0; the next value is taken instead.
        if (t.stamp == 0) t.stamp = ++lastStamp_; // 0 means "do not remember"
    }
}

// ---------------------------------------------------------------- frame
namespace {

// The six planes of a view, taken from the rows of projection times view. A point is inside when
// -w <= x <= w, and likewise for y and z, so row 3 plus or minus another row is not negative
// there. The planes are not normalised: only the sign of a result means anything, not its size.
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
            // Picks the corner lying farthest along the plane's normal; if even that one is behind
            // the plane, the whole box is. For a plane x >= 5 and a box from x = 1 to 3 it tests
            // 3, gets -2 and rejects. A box outside near an edge may still pass, but one that is
            // partly inside is not rejected.
            const Vec3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
            if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
        }
        return true;
    }
};

} // namespace

// Adds at most one draw for the batch, covering the members that are visible now, and links its
// light slots to this frame's lights.
void RenderService::addBatchDraws(StaticBatchData& b, const FrameDrawList& frame, const CameraView& cv,
                                  ViewDrawList& view) {
    // The view's batches share one range list, so this marks where the ranges of this batch start.
    const uint32_t rangeBegin = uint32_t(view.ranges.size());
    size_t visible = 0;
    for (const auto& m : b.members) {
        if (!m.renderer || !m.renderer->isActiveAndEnabled() || !m.renderer->drawnByBatch()) continue;
        ++visible;
        // Joins neighbours into one range: members at 0 and 36 with 36 indices each give {0, 72},
        // while a hidden member between two others leaves two ranges. The size test stops the
        // first member from extending the range of the batch before.
        if (view.ranges.size() > rangeBegin && view.ranges.back().first + view.ranges.back().count == m.firstIndex)
            view.ranges.back().count += m.indexCount;
        else view.ranges.push_back({m.firstIndex, m.indexCount});
    }
    if (visible == 0) return;
    DrawItem item;
    item.mesh = b.mesh;
    item.material = b.material.get();
    item.distance = b.bounds.distanceTo(cv.position);
    item.queue = b.material->effectiveRenderQueue();
    item.lightmapIndex = b.lightmapIndex;
    item.batched = true;
    item.metreUvs = b.metreUvs;
    if (visible == b.members.size() && view.ranges.size() == rangeBegin + 1 && view.ranges.back().first == 0 &&
        view.ranges.back().count == b.mesh->indices.size()) {
        // One range covering the whole mesh says nothing extra, so it is taken back and the item
        // is left without ranges.
        view.ranges.pop_back(); // all of it
    } else {
        item.rangeBegin = rangeBegin;
        item.rangeCount = uint32_t(view.ranges.size()) - rangeBegin;
    }

    // The lights its vertex masks were made for, unless one moved or a new one came near:
    // then the batch is lit as one box until the next combine.
    bool current = true;
    // A light stamped after the batch was made matters only if it touches the bounds. One that
    // moved away shows up below as a slot without a light.
    for (size_t i = 0; i < frame.pointLights.size() && current; ++i)
        current = frameStamps_[i] <= b.lightsStamp || !lightTouches(frame.pointLights[i], b.bounds);
    // Suns have no range, so a single one the batch does not know makes its masks out of date. A
    // sun that went out does not.
    for (uint32_t stamp : directionalStamps_)
        current = current && std::find(b.directionalSlots.begin(), b.directionalSlots.end(), stamp) != b.directionalSlots.end();
    if (current) {
        item.lightCount = int(b.lightSlots.size());
        // Slots are never closed up, because the bits in the vertices are fixed. If the second of
        // three lamps is off, its slot gets kNoLight and the third stays third.
        for (size_t k = 0; k < b.lightSlots.size(); ++k) {
            // The pairs are sorted by stamp and then index, so searching with index 0 lands on the
            // entry for this stamp if there is one, and otherwise on a larger stamp or the end.
            const auto it = std::lower_bound(stampOrder_.begin(), stampOrder_.end(), std::pair{b.lightSlots[k], uint16_t(0)});
            item.lights[k] = it != stampOrder_.end() && it->first == b.lightSlots[k] ? it->second : DrawItem::kNoLight;
        }
        item.directionalCount = int(b.directionalSlots.size());
        // Looked up by stamp because the frame's suns are sorted by brightness, which may have
        // changed since the masks were made.
        for (size_t j = 0; j < b.directionalSlots.size(); ++j) {
            const auto it = std::find(directionalStamps_.begin(), directionalStamps_.end(), b.directionalSlots[j]);
            item.directional[j] = it != directionalStamps_.end() ? uint16_t(it - directionalStamps_.begin()) : DrawItem::kNoLight;
        }
    } else {
        item.ignoreLightMasks = true;
        item.lightCount = int(rankLights(frame.pointLights, frameStamps_, b.bounds, &blockers_, nullptr, &b.lightReach,
                                         std::span(item.lights).first(kMaxLightsPerDraw)));
        item.directionalCount = int(frame.directional.size());
        for (size_t j = 0; j < frame.directional.size(); ++j) item.directional[j] = uint16_t(j);
    }
    if (item.queue >= kTransparentQueueStart) view.transparent.push_back(std::move(item));
    else view.opaque.push_back(std::move(item));
}

// Runs once loose_ holds all of the view's lone opaque renderers and before the opaque list is
// sorted. It empties loose_, ready for the next view.
void RenderService::addInstancedDraws(const FrameDrawList& frame, ViewDrawList& view) {
    // Renderers drawn alone with the same mesh and material (door handles, the enemy's limbs,
    // props in one colour) go in one instanced draw, as many as share a draw's lights.
    struct Draw {
        std::vector<size_t> members; // into loose_
        std::vector<uint16_t> slots;
    };
    using Key = std::tuple<const Mesh*, const Material*, bool, int>;
    std::map<Key, std::vector<size_t>> drawsOf;
    std::vector<Draw> draws; // first-seen order, so the same scene draws the same way
    for (size_t i = 0; i < loose_.size(); ++i) {
        const DrawItem& item = loose_[i];
        // Colour variants of one material draw together (before: one draw per variant).
        const Material* look = item.material->recolouredFrom && !renderAsBefore() ? item.material->recolouredFrom.get() : item.material;
        // Mirrored models are kept apart because mirroring reverses the winding of their
        // triangles, and a draw has one winding for all its instances.
        auto& mine = drawsOf[Key{item.mesh.get(), look, item.mirrored, item.queue}];
        Draw* home = nullptr;
        // First fit, as in combine(): an item joins the first draw whose light slots have room for
        // the lights it would add.
        for (size_t d : mine) {
            size_t extra = 0;
            for (int k = 0; k < item.lightCount; ++k)
                extra += std::find(draws[d].slots.begin(), draws[d].slots.end(), item.lights[size_t(k)]) == draws[d].slots.end();
            if (draws[d].slots.size() + extra <= size_t(kMaxLightsPerDraw)) {
                home = &draws[d];
                break;
            }
        }
        if (!home) {
            mine.push_back(draws.size());
            home = &draws.emplace_back();
        }
        for (int k = 0; k < item.lightCount; ++k)
            if (std::find(home->slots.begin(), home->slots.end(), item.lights[size_t(k)]) == home->slots.end())
                home->slots.push_back(item.lights[size_t(k)]);
        home->members.push_back(i);
    }
    for (Draw& d : draws) {
        if (d.members.size() == 1) {
            // Each index of loose_ belongs to exactly one draw, so the item can be moved out. It
            // keeps ignoreLightMasks set, as its own light list already fits it.
            view.opaque.push_back(std::move(loose_[d.members[0]]));
            continue;
        }
        // Copied rather than moved, since the loop below reads this first member again for its own
        // model, mask and distance.
        DrawItem item = loose_[d.members[0]];
        item.ignoreLightMasks = false;
        item.lightCount = int(d.slots.size());
        std::copy(d.slots.begin(), d.slots.end(), item.lights.begin());
        // Lists all the frame's suns in order, so that a sun's index is also its bit in the
        // instance masks; which of them reach an instance is left to its mask.
        item.directionalCount = int(frame.directional.size());
        for (size_t j = 0; j < frame.directional.size(); ++j) item.directional[j] = uint16_t(j);
        item.instanceBegin = uint32_t(view.instances.size());
        item.instanceCount = uint32_t(d.members.size());
        for (size_t i : d.members) {
            const DrawItem& one = loose_[i];
            uint32_t mask = 0;
            for (int k = 0; k < one.lightCount; ++k)
                mask |= 1u << (std::find(d.slots.begin(), d.slots.end(), one.lights[size_t(k)]) - d.slots.begin());
            for (int j = 0; j < one.directionalCount; ++j) mask |= 1u << (kDirectionalMaskBit + one.directional[size_t(j)]);
            // The colour travels with each instance because the members may be colour variants of
            // one material, while the item carries only the first one's material.
            view.instances.push_back({one.model, mask, one.material->color});
            // The draw is sorted by its nearest member.
            item.distance = std::min(item.distance, one.distance);
        }
        view.opaque.push_back(std::move(item));
    }
    loose_.clear();
}

// Fills one view for one camera. The view object is reused from frame to frame, so its lists are
// emptied first. Batches come first, then single renderers, then the instanced draws made from the
// loose ones; sorting has to wait for all three.
void RenderService::gatherView(const Camera& cam, float aspect, const FrameDrawList& frame, ViewDrawList& view,
                               size_t& culled) {
    view.opaque.clear();
    view.transparent.clear();
    view.viewModels.clear();
    view.ranges.clear();
    view.instances.clear();
    view.particles.clear();
    CameraView& cv = view.camera;
    cv.camera = &cam;
    cv.view = cam.viewMatrix();
    // Past the fog's end everything is the fog colour, which the clear gives for free: the
    // far plane moves in to there, so nothing beyond it is drawn or shaded (a view drawn over
    // another keeps its own: its fog hides what is under it).
    const RenderSettings& fs = frame.settings;
    const bool fogCut = fs.fog && fs.fogEndDistance > 0 && cam.clearFlags == CameraClear::SolidColor;
    cv.projection = fogCut ? cam.projectionMatrix(aspect, fs.fogEndDistance) : cam.projectionMatrix(aspect);
    cv.position = cam.gameObject().position();
    cv.forward = cam.gameObject().forward();
    // In fog the far end of every view is the fog colour, so the background must be too.
    cv.clearColor = frame.settings.fog ? frame.settings.fogColor : cam.clearColor;
    cv.clear = cam.clearFlags;
    // The camera's own far plane, even when the fog has shortened the projection.
    cv.farClip = cam.farClipPlane;
    // Built from the projection chosen above, so what lies past the fog's end is culled too.
    const Frustum frustum(cv.projection * cv.view);

    auto place = [&](DrawItem&& item) {
        if (item.queue >= kTransparentQueueStart) view.transparent.push_back(std::move(item));
        else view.opaque.push_back(std::move(item));
    };

    for (const auto& b : batches_) {
        // Adds one to the count however many members the batch has, and the count runs on over all
        // views of the frame.
        if (!frustum.intersects(b->bounds)) { ++culled; continue; }
        addBatchDraws(*b, frame, cv, view);
    }

    for (MeshRenderer* r : renderers_) {
        if (!r || !r->isActiveAndEnabled() || r->drawnByBatch()) continue;
        auto mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4 model = r->gameObject().localToWorld();
        const Aabb bounds = mesh->bounds.transformed(model);
        if (!frustum.intersects(bounds)) { ++culled; continue; }
        DrawItem item;
        item.material = r->currentMaterial();
        // An opaque one drawn alone may share an instanced draw with others of its mesh at
        // other sizes if the backend lays its metres from the model's scale.
        const bool alone = !r->viewModel && item.material->effectiveRenderQueue() < kTransparentQueueStart &&
                           r->lightmapIndex < 0;
        // The mesh stays the shared one here. Instanced draws are keyed by mesh pointer, so a copy
        // per size would keep differently scaled renderers from sharing a draw.
        if (mesh->flatFaces && item.material->metreUvs() && alone && !renderAsBefore()) {
            item.metreUvs = true;
            item.metreUvsFromModel = true;
        } else if (mesh->flatFaces && item.material->metreUvs()) {
            // The length of each of the first three columns is the scale along that axis, whatever
            // the rotation: a box scaled 2, 1, 3 gives 2, 1, 3.
            const Vec3 scale{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
            // The rescaled copy is kept on the renderer and made again only when the scale or the
            // source mesh differs. Moving the object does not touch these columns, so it keeps the
            // copy.
            if (!r->metreMesh || r->metreScale != scale || r->metreSource != mesh->id()) {
                r->metreMesh = withMetreUvs(mesh, scale);
                r->metreScale = scale;
                r->metreSource = mesh->id();
            }
            mesh = r->metreMesh;
            item.metreUvs = true;
        }
        item.mesh = std::move(mesh);
        item.model = model;
        // Negative when an odd number of axes is flipped: a scale of (-1, 1, 1) is mirrored, while
        // (-1, -1, 1) is only a half turn.
        item.mirrored = glm::determinant(glm::mat3(model)) < 0;
        item.distance = glm::length(bounds.center() - cv.position);
        item.queue = item.material->effectiveRenderQueue();
        item.lightmapIndex = r->lightmapIndex;
        item.lightmapScaleOffset = r->lightmapScaleOffset;
        item.ignoreLightMasks = true;
        item.lightCount = int(rankLights(frame.pointLights, frameStamps_, bounds, &blockers_, r, &r->lightReach,
                                         std::span(item.lights).first(kMaxLightsPerDraw)));
        for (size_t j = 0; j < frame.directional.size(); ++j) {
            PointLightView sun;
            sun.direction = frame.directional[j].direction;
            // Unlike a batch, a single renderer lists just the suns that reach it, by their index
            // in the frame's list. addInstancedDraws() turns those indices into mask bits.
            if (lightReaches(&blockers_, sun, directionalStamps_[j], bounds, r, &r->lightReach, true))
                item.directional[size_t(item.directionalCount++)] = uint16_t(j);
        }
        if (r->viewModel) view.viewModels.push_back(std::move(item));
        else if (item.queue < kTransparentQueueStart && item.lightmapIndex < 0) loose_.push_back(std::move(item));
        else place(std::move(item));
    }
    addInstancedDraws(frame, view);

    // Within a queue the nearest come first, so the depth test can reject hidden pixels before
    // they are shaded. Equal ones keep the order they were added in.
    std::stable_sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance < b.distance;
    });
    // Within a queue the farthest come first, since each surface blends over what is already
    // behind it.
    std::stable_sort(view.transparent.begin(), view.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });
    std::stable_sort(view.viewModels.begin(), view.viewModels.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ba = a.queue >= kTransparentQueueStart, bb = b.queue >= kTransparentQueueStart;
        // View models share one list, so the opaque ones must come before the transparent ones: a
        // goes first exactly when b is the transparent one. After that each kind follows its own
        // distance rule.
        if (ba != bb) return bb;
        if (a.queue != b.queue) return a.queue < b.queue;
        return ba ? a.distance > b.distance : a.distance < b.distance;
    });

    std::vector<std::pair<float, const ParticleEmitter*>> emitters;
    // Sorted farthest first by the position of the emitter's object, not of its particles;
    // emitters with no live particles are left out.
    for (const ParticleEmitter* e : emitters_)
        if (e->isActiveAndEnabled() && !e->particles().empty())
            emitters.push_back({glm::length(e->gameObject().position() - cv.position), e});
    std::stable_sort(emitters.begin(), emitters.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, e] : emitters) view.particles.push_back(e);
}

// Fills the frame in a fixed order: blockers and stamps, then the lights, then the views, which
// read all of these.
void RenderService::buildFrame(World& world, FrameDrawList& out) {
    out.settings = settings;
    out.screenSize = world.input.screenSize;
    out.culled = 0;
    out.pointLights.clear();
    out.directional.clear();
    frameStamps_.clear();
    directionalStamps_.clear();
    refreshBlockers();
    updateLightStamps();
    // Collects the lights that are on. Each list of lights grows in step with its list of stamps,
    // and later code uses one index for both.
    for (TrackedLight& t : lights_) {
        const Light* l = t.light;
        if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
        const GameObject& o = l->gameObject();
        const Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        if (l->type == LightType::Directional) {
            out.directional.push_back({o.forward(), c});
            directionalStamps_.push_back(t.stamp);
        } else if (l->range > 0) {
            out.pointLights.push_back(t.seen);
            frameStamps_.push_back(t.stamp);
        }
    }
    // The same stamps in sorted order, each with its light's index, for the binary search in
    // addBatchDraws().
    stampOrder_.clear();
    for (size_t i = 0; i < frameStamps_.size(); ++i) stampOrder_.push_back({frameStamps_[i], uint16_t(i)});
    std::sort(stampOrder_.begin(), stampOrder_.end());
    // Sorts indices instead of the suns themselves, so that lights and stamps can be put in the
    // same new order: luminances 0.2, 0.9 and 0.5 give 1, 2, 0.
    std::vector<size_t> order(out.directional.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return luminance(out.directional[a].color) > luminance(out.directional[b].color);
    });
    if (order.size() > size_t(kMaxDirectionalLights)) order.resize(kMaxDirectionalLights);
    std::vector<DirectionalLightView> suns;
    std::vector<uint32_t> sunStamps;
    for (size_t i : order) {
        suns.push_back(out.directional[i]);
        sunStamps.push_back(directionalStamps_[i]);
    }
    out.directional = std::move(suns);
    directionalStamps_ = std::move(sunStamps);

    const auto cams = activeCameras();
    // A camera that clears to a solid colour hides whatever earlier cameras drew, so views start
    // at the last of these. If the first and third of four cameras clear, only the third and
    // fourth are gathered; if none does, all are.
    size_t first = 0;
    for (size_t i = 0; i < cams.size(); ++i)
        if (cams[i]->clearFlags == CameraClear::SolidColor) first = i;
    // A screen without height falls back to 16:9 instead of dividing by zero.
    const float aspect = out.screenSize.y > 0 ? out.screenSize.x / out.screenSize.y : 16.0f / 9.0f;
    // Resizing keeps the views already there along with the memory of their lists. Without an
    // active camera there are no views.
    out.views.resize(cams.size() - first);
    for (size_t i = first; i < cams.size(); ++i) gatherView(*cams[i], aspect, out, out.views[i - first], out.culled);
    out.screen = screenSource_ ? screenSource_(world) : nullptr;
}

void RenderService::present(World& world) {
    // Without a backend no frame is built at all.
    if (!backend_) return;
    buildFrame(world, frame_);
    backend_->drawFrame(world, frame_);
}

// Compares each blocker with its state at the last call and rebuilds the set only if one was
// removed or switched on or off. It is called every frame, so the usual case is one pass over the
// list.
void RenderService::refreshBlockers() {
    bool changed = blockersDirty_;
    blockersDirty_ = false;
    for (Blocker& b : blockerList_) {
        const bool on = b.renderer && b.renderer->isActiveAndEnabled();
        changed |= on != b.on;
        b.on = on;
    }
    if (!changed) return;
    // Waits until after the loop, which still has to step over entries that remove() emptied, and
    // comes before the set is filled again.
    std::erase_if(blockerList_, [](const Blocker& b) { return !b.renderer; });
    blockers_.clear();
    for (const Blocker& b : blockerList_)
        if (b.on) blockers_.add(b.bounds, b.renderer);
}

void RenderService::sceneUnloading(World&) {
    // Renderers may outlive the batches, so their pointers are cleared before the batches are
    // freed.
    for (auto& b : batches_)
        for (auto& m : b->members)
            if (m.renderer) m.renderer->batch = nullptr;
    batches_.clear();
    // Resetting the flag lets a renderer that stays be listed as a blocker again by the next
    // combine().
    for (Blocker& b : blockerList_)
        if (b.renderer) b.renderer->blocksLight = false;
    blockerList_.clear();
    blockers_.clear();
    // The last frame holds raw pointers to materials, cameras and emitters and shares ownership of
    // meshes, so it is dropped with the scene.
    frame_ = FrameDrawList{};
}

void RenderService::sceneLoaded(World& world) {
    settings.applyScene(world.content().sceneSettings());
    // Cameras switched on mid-game (a day's end, the ending) find their room kept.
    cameras_.reserve(cameras_.size() + world.findComponents<Camera>(true).size());
    std::vector<MeshRenderer*> statics;
    for (MeshRenderer* r : renderers_)
        if (r && r->isStatic) statics.push_back(r);
    // combine() appends to the batches already there, so the difference is what this load added.
    const size_t before = batches_.size();
    combine(statics);
    if (batches_.size() > before)
        logInfo("render: ", statics.size(), " static renderers in ", batches_.size() - before, " batches");
}

// ---------------------------------------------------------------- module
void registerRenderComponents() {
    auto& reg = ComponentRegistry::global();
    reg.add<Camera>("Camera");
    reg.add<MeshRenderer>("MeshRenderer");
    reg.add<Light>("Light");
    reg.add<ParticleEmitter>("ParticleEmitter");
    reg.add<StaticBatch>("StaticBatch");
}

void installRender(World& world, const EngineOptions&) {
    // A second call keeps the existing service together with its settings and everything
    // registered with it.
    if (world.service<RenderService>()) return;
    world.addService(std::make_unique<RenderService>());
}

} // namespace engine
