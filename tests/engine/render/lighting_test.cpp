// Which lights reach which surfaces: ranking, the static blockers, batch light masks, and
// the view's clear colour in fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>

#include "render_fixture.h"

using namespace engine;

namespace {

PointLightView lamp(Vec3 at, float range = 10, Vec3 colour = Vec3(1)) {
    PointLightView l;
    l.position = at;
    l.range = range;
    l.color = colour;
    return l;
}

Aabb box(Vec3 min, Vec3 max) {
    Aabb b;
    b.add(min);
    b.add(max);
    return b;
}

std::vector<uint16_t> ranked(const std::vector<PointLightView>& lights, const Aabb& target, size_t room = 8,
                             const LightBlockers* blockers = nullptr) {
    std::vector<uint16_t> out(room);
    out.resize(rankLights(lights, {}, target, blockers, nullptr, nullptr, out));
    return out;
}

TEST(LightRanking, StrongestAtTheNearestPointFirstTiesByTheCentre) {
    const Aabb tall = box({0, 0, 0}, {2, 8, 2}); // a tall cell: every lamp inside it is at distance 0
    std::vector<PointLightView> lights = {
        lamp({1, 7, 1}),                   // 0: inside, far from the centre
        lamp({1, 4, 1}),                   // 1: inside, at the centre
        lamp({1, 1, 1}, 10, Vec3(0.5f)),   // 2: inside, dimmer
        lamp({5, 4, 1}, 10),               // 3: outside, 3 m away
        lamp({30, 4, 1}, 10),              // 4: out of range
        lamp({1, 2, 1}, 10, Vec3(0.001f)), // 5: too faint to show
        lamp({1, 4, 4}, 10),               // 6: 2 m away
    };
    EXPECT_EQ(ranked(lights, tall), (std::vector<uint16_t>{1, 0, 6, 3, 2}));
    EXPECT_EQ(ranked(lights, tall, 2), (std::vector<uint16_t>{1, 0})) << "the best ones when there is no room";

    // A spot reaches what is in its cone only.
    PointLightView spot = lamp({1, 10, 1});
    spot.direction = {0, -1, 0};
    spot.spotCos = std::cos(glm::radians(20.0f));
    EXPECT_EQ(ranked({spot}, box({0, 0, 0}, {2, 1, 2})).size(), 1u) << "below it";
    EXPECT_EQ(ranked({spot}, box({8, 0, 0}, {9, 1, 1})).size(), 0u) << "off to the side";
    spot.direction = {0, 1, 0};
    EXPECT_EQ(ranked({spot}, box({0, 0, 0}, {2, 1, 2})).size(), 0u) << "behind it";
}

TEST(LightBlockers, SlabsAndWallsStopLightDoorsAndHolesLetItThrough) {
    LightBlockers b;
    const int floorOwner = 1, wallOwner = 2, shadeOwner = 3, smallOwner = 4;
    // A floor slab at y 3 with a 1 m hole at x 8..9, and a wall at x 4 with a door gap at z 4..5.
    b.add(box({0, 2.8f, 0}, {8, 3, 10}), &floorOwner);
    b.add(box({9, 2.8f, 0}, {12, 3, 10}), &floorOwner);
    b.add(box({4, 0, 0}, {4.2f, 2.8f, 4}), &wallOwner);
    b.add(box({4, 0, 5}, {4.2f, 2.8f, 10}), &wallOwner);
    b.add(box({1.5f, 2.4f, 1.5f}, {2.5f, 2.6f, 2.5f}), &shadeOwner); // a lamp shade around the lamp
    b.add(box({6, 1, 1}, {6.5f, 1.5f, 1.5f}), &smallOwner);          // too small to hide a room: ignored
    EXPECT_EQ(b.size(), 5u);

    const Vec3 below{2, 2.5f, 2}; // in the shade, under the slab, west of the wall
    const Vec3 underHole{8.5f, 2, 2};
    struct Case {
        const char* what;
        Vec3 light;
        Aabb target;
        bool lit;
    } cases[] = {
        {"chair in the same room", below, box({1, 0, 6}, {1.5f, 1, 6.5f}), true},
        {"floor of the room above", below, box({0.5f, 3, 0.5f}, {3, 3.2f, 3}), false},
        {"room above, through the hole", underHole, box({8.2f, 3.2f, 2}, {8.8f, 4, 3}), true},
        {"room above, beside the hole", underHole, box({2, 3, 2}, {3, 3.5f, 3}), false},
        {"behind the wall", below, box({6, 0, 1}, {7, 1, 2}), false},
        {"behind the wall, in line with the door", below, box({6, 0, 7}, {7, 1, 8}), true},
        {"beyond the small box", underHole, box({6.6f, 1, 1}, {7, 1.5f, 1.5f}), true},
        {"buried in the wall", below, box({4.05f, 1, 2}, {4.15f, 2, 3}), false},
        {"an empty box", below, Aabb{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(b.reaches(c.light, c.target, nullptr), c.lit) << c.what;
    // A surface is not hidden by its own box: the slab's underside is lit from below.
    EXPECT_TRUE(b.reaches(below, box({0, 2.8f, 0}, {8, 3, 10}), &floorOwner));

    // The moon: a roof hides the floor under it, not the lawn beside it, nor the floor below the hole.
    const Vec3 moonward{0.3f, -1, 0.2f};
    EXPECT_FALSE(b.reachesAlong(moonward, box({1, 0, 1}, {3, 0.1f, 3}), nullptr));
    EXPECT_TRUE(b.reachesAlong(moonward, box({-6, 0, -6}, {-4, 0.1f, -4}), nullptr));
    EXPECT_TRUE(b.reachesAlong({0, -1, 0}, box({8.2f, 0, 2}, {8.8f, 0.1f, 3}), nullptr));

    // Nothing in the way, or no blockers at all: lit.
    EXPECT_TRUE(LightBlockers{}.reaches(below, box({100, 0, 0}, {101, 1, 1}), nullptr));
    const uint32_t before = b.version();
    b.clear();
    EXPECT_NE(b.version(), before);
    EXPECT_TRUE(b.reaches(below, box({0.5f, 3, 0.5f}, {3, 3.2f, 3}), nullptr));
}

TEST(LightBlockers, CachedAnswersFollowTheLightAndTheBox) {
    LightBlockers b;
    const int owner = 0;
    b.add(box({-5, 2, -5}, {5, 2.2f, 5}), &owner);
    LightReachCache cache;
    const Aabb under = box({0, 0, 0}, {1, 1, 1}), over = box({0, 3, 0}, {1, 4, 1});
    const PointLightView up = lamp({0.5f, 3.5f, 3}), down = lamp({0.5f, 1, 3});
    EXPECT_FALSE(lightReaches(&b, up, 7, under, nullptr, &cache));
    EXPECT_EQ(cache.known.size(), 1u);
    EXPECT_FALSE(lightReaches(&b, down, 7, under, nullptr, &cache)) << "stamp 7 is known: the answer is kept";
    EXPECT_TRUE(lightReaches(&b, down, 8, under, nullptr, &cache)) << "a new stamp asks again";
    EXPECT_TRUE(lightReaches(&b, up, 7, over, nullptr, &cache)) << "another box forgets the old answers";
    EXPECT_EQ(cache.known.size(), 1u);
    b.add(box({-5, 2.2f, 1.5f}, {5, 5, 1.7f}), &owner); // a wall between the lamp and the box
    EXPECT_FALSE(lightReaches(&b, up, 7, over, nullptr, &cache)) << "new blockers forget them too";
}

// --------------------------------------------------------------------------- in the service
struct LitWorld : test::RenderWorld {
    std::shared_ptr<const Material> wall = [] {
        auto m = std::make_shared<Material>();
        m->name = "wall";
        return m;
    }();
    MeshRenderer* part(const char* name, Vec3 centre, Vec3 size, bool isStatic = true) {
        auto& o = object(name, centre);
        o.setLocalScale(size);
        auto* r = o.addComponent<MeshRenderer>();
        r->meshName = "box";
        r->isStatic = isStatic;
        r->setSharedMaterial(wall);
        return r;
    }
    Light* light(const char* name, Vec3 at, float range, LightType type = LightType::Point, Vec3 euler = {0, 0, 0}) {
        auto* l = object(name, at, euler).addComponent<Light>();
        l->type = type;
        l->range = range;
        return l;
    }
    void combineStatics() {
        std::vector<MeshRenderer*> statics;
        for (auto* r : world.findComponents<MeshRenderer>())
            if (r->isStatic) statics.push_back(r);
        service->combine(statics);
    }
    /// The point lights (by light object name) that reach the renderer as drawn this frame.
    std::vector<std::string> litBy(const FrameDrawList& f, MeshRenderer* r) {
        std::vector<std::string> names;
        auto name = [&](uint16_t index) {
            const Vec3 at = f.pointLights[index].position;
            for (auto* l : world.findComponents<Light>())
                if (l->gameObject().position() == at) return l->gameObject().name();
            return std::string("?");
        };
        for (const DrawItem& item : f.views[0].opaque) {
            if (item.instanceCount > 0) { // the instance's mask says which of the draw's lights reach it
                for (uint32_t k = 0; k < item.instanceCount; ++k) {
                    const DrawInstance& in = f.views[0].instances[item.instanceBegin + k];
                    if (item.mesh->bounds.transformed(in.model).center() != r->worldBounds().center()) continue;
                    for (int i = 0; i < item.lightCount; ++i)
                        if (in.lightMask >> i & 1 && item.lights[size_t(i)] != DrawItem::kNoLight)
                            names.push_back(name(item.lights[size_t(i)]));
                }
                continue;
            }
            if (!item.batched) {
                if (item.mesh->bounds.transformed(item.model).center() == r->worldBounds().center())
                    for (int i = 0; i < item.lightCount; ++i) names.push_back(name(item.lights[size_t(i)]));
                continue;
            }
            if (!r->batch || item.mesh != r->batch->mesh) continue;
            // The part's vertices carry the mask: which of the item's lights reach it (a face
            // keeps only those in front of it, so the part's are those of any of its faces).
            uint32_t mask = item.ignoreLightMasks ? ~0u : 0u;
            for (const auto& m : r->batch->members)
                if (m.renderer == r)
                    for (uint32_t k = m.firstIndex; k < m.firstIndex + m.indexCount && !item.ignoreLightMasks; ++k)
                        mask |= item.mesh->lightMasks[item.mesh->indices[k]];
            for (int i = 0; i < item.lightCount; ++i)
                if (mask >> i & 1 && item.lights[size_t(i)] != DrawItem::kNoLight) names.push_back(name(item.lights[size_t(i)]));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(RenderLighting, EveryStaticPartGetsTheLampsThatReachItNotTheFirstEight) {
    LitWorld w;
    w.camera({4, 1.5f, -6});
    // Twenty alcoves in one 16 m cell, each with its own lamp behind walls: all twenty lamps
    // touch the cell, so ranking the cell as one box would leave twelve alcoves dark.
    constexpr int kAlcoves = kMaxLightsPerBatch + 4;
    std::vector<MeshRenderer*> backs;
    for (int i = 0; i < kAlcoves; ++i) {
        const float x = 0.6f * float(i) + 0.3f;
        backs.push_back(w.part("Back", {x, 1, 2}, {0.5f, 2, 0.1f}));
        w.part("Divider", {x + 0.3f, 1, 1.5f}, {0.05f, 2, 1.2f}); // hides the neighbours' lamps
        w.light(("Lamp" + std::to_string(i)).c_str(), {x, 1, 1.6f}, 6);
    }
    w.part("Roof", {0.3f * kAlcoves, 2.05f, 1.5f}, {0.6f * kAlcoves + 0.2f, 0.1f, 1.2f});
    w.combineStatics();
    EXPECT_GE(w.service->batches().size(), 2u) << "more lamps than a draw takes: split";
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    for (int i = 0; i < kAlcoves; ++i)
        EXPECT_EQ(w.litBy(f, backs[size_t(i)]), std::vector<std::string>{"Lamp" + std::to_string(i)}) << "alcove " << i;
    int most = 0;
    for (const DrawItem& item : f.views[0].opaque)
        if (item.batched) most = std::max(most, item.lightCount);
    EXPECT_GT(most, kMaxLightsPerDraw) << "a batch's draw takes more lamps than any one part";
    EXPECT_LE(most, kMaxLightsPerBatch);
}

TEST(RenderLighting, AWallsFacesKeepOnlyTheLampsInFrontOfThemAndTheSunOnTheFacesItFalls) {
    // A wall between two rooms, a lamp on each side: the part takes both, each face the one it
    // faces (the other adds nothing there, and a pixel pays for every lamp its face keeps).
    // The moon from straight above falls on its top, not on its underside.
    LitWorld w;
    w.light("Moon", {0, 20, 0}, 0, LightType::Directional, {90, 0, 0});
    w.camera({3, 1.5f, -8});
    MeshRenderer* wall = w.part("Wall", {3, 1.5f, 3}, {4, 3, 0.2f});
    w.part("Floor", {3, 0.05f, 3}, {6, 0.1f, 6}); // in the same cell: one batch
    w.light("Front", {3, 1.5f, 2}, 5);
    w.light("Back", {3, 1.5f, 4}, 5);
    w.combineStatics();
    ASSERT_EQ(w.service->batches().size(), 1u);
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    ASSERT_NE(wall->batch, nullptr);
    ASSERT_NE(wall->batch->mesh, nullptr);
    EXPECT_EQ(w.litBy(f, wall), (std::vector<std::string>{"Back", "Front"}));
    const Mesh& m = *wall->batch->mesh;
    ASSERT_EQ(m.lightMasks.size(), m.positions.size());
    std::map<std::string, uint32_t> faceMasks; // by the side the face looks to
    for (const auto& member : wall->batch->members)
        if (member.renderer == wall)
            for (uint32_t k = member.firstIndex; k < member.firstIndex + member.indexCount; ++k) {
                const uint32_t v = m.indices[k];
                if (m.normals[v].z < -0.9f) faceMasks["front"] |= m.lightMasks[v];
                if (m.normals[v].z > 0.9f) faceMasks["back"] |= m.lightMasks[v];
                if (m.normals[v].y > 0.9f) faceMasks["top"] |= m.lightMasks[v];
                if (m.normals[v].y < -0.9f) faceMasks["under"] |= m.lightMasks[v];
            }
    ASSERT_EQ(faceMasks.size(), 4u);
    EXPECT_TRUE(faceMasks["top"] >> kDirectionalMaskBit & 1);
    EXPECT_FALSE(faceMasks["under"] >> kDirectionalMaskBit & 1);
    EXPECT_EQ(std::popcount(faceMasks["front"] & 0xFFFFu), 1);
    EXPECT_EQ(std::popcount(faceMasks["back"] & 0xFFFFu), 1);
    EXPECT_NE(faceMasks["front"] & 0xFFFFu, faceMasks["back"] & 0xFFFFu);
}

TEST(RenderLighting, FloorsKeepEachStoreysLampAndTheMoonStaysOutside) {
    LitWorld w;
    w.camera({3, 1.5f, -8});
    MeshRenderer* lowerWall = w.part("LowerWall", {3, 1.5f, 5.9f}, {6, 3, 0.2f});
    MeshRenderer* slab = w.part("Slab", {3, 3.1f, 3}, {6.4f, 0.2f, 6.4f});
    MeshRenderer* upperWall = w.part("UpperWall", {3, 4.7f, 5.9f}, {6, 3, 0.2f});
    MeshRenderer* roof = w.part("Roof", {3, 6.3f, 3}, {8, 0.2f, 8}); // with eaves
    MeshRenderer* lawn = w.part("Lawn", {3, -0.05f, -4}, {6, 0.1f, 4});
    w.light("Lower", {3, 2.5f, 3}, 9);
    w.light("Upper", {3, 5.7f, 3}, 9);
    w.light("Moon", {0, 20, 0}, 0, LightType::Directional, {80, 0, 0});
    auto* ball = w.part("Ball", {2, 1, 3}, {0.5f, 0.5f, 0.5f}, false); // drawn alone
    w.combineStatics();
    ASSERT_EQ(w.service->batches().size(), 1u) << "one cell, two lamps: one draw";
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    using Names = std::vector<std::string>;
    EXPECT_EQ(w.litBy(f, lowerWall), (Names{"Lower"}));
    EXPECT_EQ(w.litBy(f, upperWall), (Names{"Upper"}));
    EXPECT_EQ(w.litBy(f, slab), (Names{"Lower", "Upper"})) << "lit from below and above";
    EXPECT_EQ(w.litBy(f, ball), (Names{"Lower"}));

    auto moonLit = [&](MeshRenderer* r) {
        for (const DrawItem& item : f.views[0].opaque) {
            if (item.batched) {
                if (!r->batch || item.mesh != r->batch->mesh) continue;
                uint32_t mask = 0; // the part's: any of its faces
                for (const auto& m : r->batch->members)
                    if (m.renderer == r)
                        for (uint32_t k = m.firstIndex; k < m.firstIndex + m.indexCount; ++k)
                            mask |= item.mesh->lightMasks[item.mesh->indices[k]];
                return item.directionalCount == 1 && item.directional[0] == 0 && (mask >> kDirectionalMaskBit & 1);
            }
            for (uint32_t k = 0; k < item.instanceCount; ++k) {
                const DrawInstance& in = f.views[0].instances[item.instanceBegin + k];
                if (item.mesh->bounds.transformed(in.model).center() == r->worldBounds().center())
                    return item.directionalCount == 1 && (in.lightMask >> kDirectionalMaskBit & 1);
            }
            if (item.instanceCount == 0 && item.mesh->bounds.transformed(item.model).center() == r->worldBounds().center())
                return item.directionalCount == 1;
        }
        ADD_FAILURE() << r->gameObject().name() << " not drawn";
        return false;
    };
    EXPECT_TRUE(moonLit(roof));
    EXPECT_TRUE(moonLit(lawn));
    EXPECT_FALSE(moonLit(upperWall));
    EXPECT_FALSE(moonLit(slab));
    EXPECT_FALSE(moonLit(ball));
}

TEST(RenderLighting, ALampSwitchedOffLeavesItsSlotDarkAndAMovedOneLightsTheBatchAsOne) {
    LitWorld w;
    w.camera({3, 1.5f, -8});
    MeshRenderer* a = w.part("A", {1, 1, 3}, {1, 2, 0.2f});
    w.part("B", {5, 1, 3}, {1, 2, 0.2f});
    Light* left = w.light("Left", {1, 1, 2}, 3);
    w.light("Right", {5, 1, 2}, 3);
    w.combineStatics();
    ASSERT_EQ(w.service->batches().size(), 1u);
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    EXPECT_EQ(w.litBy(f, a), (std::vector<std::string>{"Left"}));

    left->setEnabled(false);
    w.service->buildFrame(w.world, f);
    ASSERT_EQ(f.views[0].opaque.size(), 1u);
    const DrawItem& item = f.views[0].opaque[0];
    EXPECT_FALSE(item.ignoreLightMasks);
    EXPECT_EQ(item.lightCount, 2);
    EXPECT_EQ(std::count(item.lights.begin(), item.lights.begin() + 2, DrawItem::kNoLight), 1);
    EXPECT_TRUE(w.litBy(f, a).empty());

    left->setEnabled(true);
    left->gameObject().setPosition({3, 1, 2});
    w.service->buildFrame(w.world, f);
    EXPECT_TRUE(f.views[0].opaque[0].ignoreLightMasks) << "the masks were made for the lamp where it was";
    EXPECT_EQ(f.views[0].opaque[0].lightCount, 2);
}

TEST(RenderLighting, AlikeMovingRenderersShareInstancedDrawsEachWithItsOwnLamps) {
    LitWorld w;
    w.camera({5, 1, -8});
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 10; ++i) {
        cubes.push_back(w.part("Cube", {float(i), 0.5f, 0}, Vec3(0.2f), false));
        w.light(("Lamp" + std::to_string(i)).c_str(), {float(i), 0.5f, -0.4f}, 0.6f);
    }
    auto* odd = w.part("Odd", {4, 2, 0}, Vec3(0.3f), false); // another mesh, drawn alone
    odd->meshName = "sphere";
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    const auto& v = f.views[0];
    size_t instances = 0, draws = 0;
    for (const DrawItem& item : v.opaque) {
        if (item.instanceCount == 0) {
            EXPECT_EQ(item.mesh->bounds.transformed(item.model).center(), odd->worldBounds().center());
            continue;
        }
        ++draws;
        EXPECT_LE(item.lightCount, kMaxLightsPerDraw);
        for (uint32_t k = 0; k < item.instanceCount; ++k) {
            const DrawInstance& in = v.instances[item.instanceBegin + k];
            const Vec3 at(in.model[3]);
            ++instances;
            // Its one lamp, and that lamp is the one beside it.
            const uint32_t points = in.lightMask & ((1u << kDirectionalMaskBit) - 1);
            ASSERT_EQ(std::popcount(points), 1) << "cube at x " << at.x;
            const int slot = std::countr_zero(points);
            EXPECT_NEAR(f.pointLights[item.lights[size_t(slot)]].position.x, at.x, 1e-4f);
        }
    }
    EXPECT_EQ(instances, 10u);
    EXPECT_EQ(draws, 2u) << "ten lamps: two draws of at most eight";
}

TEST(RenderLighting, FogColoursTheClearUnlessTheCameraKeepsWhatIsThere) {
    test::RenderWorld w;
    Camera& cam = w.camera({0, 0, 0});
    cam.clearColor = {0.2f, 0.3f, 0.4f, 1};
    RenderSettings& s = renderSettings(w.world);
    s.fogColor = {0.05f, 0.06f, 0.07f, 1};
    FrameDrawList f;
    struct Case {
        bool fog;
        CameraClear clear;
        Color expected;
    } cases[] = {
        {true, CameraClear::SolidColor, {0.05f, 0.06f, 0.07f, 1}},
        {false, CameraClear::SolidColor, {0.2f, 0.3f, 0.4f, 1}},
    };
    for (const auto& c : cases) {
        s.fog = c.fog;
        cam.clearFlags = c.clear;
        w.service->buildFrame(w.world, f);
        ASSERT_EQ(f.views.size(), 1u);
        EXPECT_EQ(f.views[0].camera.clearColor, c.expected) << "fog " << c.fog;
        EXPECT_EQ(f.views[0].camera.clear, c.clear);
    }
    // A camera drawn over another keeps its flags: fog or not, it clears only depth.
    Camera& overlay = w.camera({0, 0, 0});
    overlay.depth = 1;
    overlay.clearFlags = CameraClear::DepthOnly;
    s.fog = true;
    cam.clearFlags = CameraClear::SolidColor;
    w.service->buildFrame(w.world, f);
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[1].camera.clear, CameraClear::DepthOnly);
}

} // namespace
