/*
 * Builds small worlds, asks the render service for a FrameDrawList and checks the lists it
 * returns, without opening a window. Some tests load the "lit" or "plain" scene from the fixture
 * content, others place objects by hand and call combine themselves when they need batches. State
 * set on components shows up only in the next buildFrame, so the tests change something, rebuild
 * the frame and compare draw items, index ranges, lights or views. The last test steps a particle
 * emitter instead and checks that its results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/primitives.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Gives null both for an unknown path and for an object without a MeshRenderer. The tests use the
// result directly, so a renamed object in the scene content ends in a null dereference, not in a
// failed expectation.
MeshRenderer* rendererOf(World& w, const char* path) {
    GameObject* o = w.findPath(path);
    return o ? o->getComponent<MeshRenderer>() : nullptr;
}

// Returns the first batched item, which is enough while a view holds a single batch. The pointer
// goes into the view's own vector, so it lasts only as long as the FrameDrawList it came from.
const DrawItem* batchItem(const ViewDrawList& v) {
    for (const auto& i : v.opaque)
        if (i.batched) return &i;
    return nullptr;
}

TEST(RenderScene, LoadReadsSettingsAndBatchesStaticRenderers) {
    test::RenderWorld w;
    ASSERT_TRUE(w.world.loadSceneNow("lit"));
    const RenderSettings& s = renderSettings(w.world);
    EXPECT_TRUE(s.fog);
    EXPECT_FLOAT_EQ(s.fogStartDistance, 2);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 18);
    EXPECT_EQ(s.ambientLight, (Color{0.3f, 0.25f, 0.2f, 1}));
    ASSERT_EQ(s.lightmaps.size(), 1u);
    EXPECT_EQ(s.lightmaps[0].color, "lm0");

    // The three walls share a material and an area: one batch. The floor is alone in its
    // material and the window is transparent, so both draw on their own.
    ASSERT_EQ(w.service->batches().size(), 1u);
    const auto& batch = *w.service->batches()[0];
    ASSERT_EQ(batch.members.size(), 3u);
    // Three boxes of 12 triangles each make 36 triangles, so the merged mesh holds 108 indices.
    EXPECT_EQ(batch.mesh->triangleCount(), 36u);
    EXPECT_NEAR(batch.bounds.min.x, 12 - 2.1f, 1e-4f); // world space
    EXPECT_EQ(rendererOf(w.world, "House/Floor")->batch, nullptr);
    EXPECT_EQ(rendererOf(w.world, "House/Window")->batch, nullptr);

    support::stepFrames(w.world, 10); // the emitter's first particles
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    ASSERT_EQ(f.views.size(), 1u);
    const ViewDrawList& v = f.views[0];
    EXPECT_EQ(v.opaque.size(), 3u); // batch, floor, ball
    ASSERT_EQ(v.transparent.size(), 1u);
    EXPECT_EQ(v.transparent[0].material->name, "glass");
    ASSERT_TRUE(batchItem(v));
    EXPECT_EQ(batchItem(v)->rangeCount, 0u) << "all members visible: one whole draw";
    EXPECT_EQ(f.pointLights.size(), 1u);
    ASSERT_EQ(f.directional.size(), 1u);
    EXPECT_NEAR(glm::length(f.directional[0].color - Vec3(0.15f, 0.175f, 0.25f)), 0, 1e-5f);
    EXPECT_EQ(v.particles.size(), 1u);
}

TEST(RenderScene, SwitchedOffBatchMembersLeaveGapsInTheDraw) {
    test::RenderWorld w;
    ASSERT_TRUE(w.world.loadSceneNow("lit"));
    const auto& batch = *w.service->batches()[0];
    // Builds a fresh frame on each call, so it sees the switches made just before it. No batched
    // item at all gives an empty optional, which is different from an item drawn whole.
    auto ranges = [&] {
        FrameDrawList f;
        w.service->buildFrame(w.world, f);
        std::vector<std::pair<uint32_t, uint32_t>> out;
        const DrawItem* b = batchItem(f.views[0]);
        if (!b) return std::optional<decltype(out)>{};
        // A rangeCount of 0 means the whole mesh, not nothing. It is spelled out here as one range
        // over all indices, {0, 108}, so that every case compares in the same form.
        if (b->rangeCount == 0) out.push_back({0, uint32_t(batch.mesh->indices.size())});
        for (uint32_t i = 0; i < b->rangeCount; ++i) {
            // The ranges of a view sit in one shared array; an item owns the slice of rangeCount
            // entries that starts at rangeBegin.
            const IndexRange& r = f.views[0].ranges[b->rangeBegin + i];
            out.push_back({r.first, r.count});
        }
        return std::optional<decltype(out)>{out};
    };
    GameObject* a = w.world.findPath("House/WallA");
    GameObject* b = w.world.findPath("House/WallB");
    GameObject* c = w.world.findPath("House/WallC");
    using R = std::vector<std::pair<uint32_t, uint32_t>>;
    // Each wall takes 36 indices in member order: A has 0 to 35, B 36 to 71 and C 72 to 107.
    // Without B the draw splits into {0, 36} and {72, 36}.
    b->setActive(false);
    EXPECT_EQ(*ranges(), (R{{0, 36}, {72, 36}}));
    a->setActive(false);
    EXPECT_EQ(*ranges(), (R{{72, 36}}));
    // B and C are now on and A is off. Their ranges 36 to 71 and 72 to 107 touch, so they are
    // expected as {36, 72}, not as two entries.
    b->setActive(true);
    EXPECT_EQ(*ranges(), (R{{36, 72}})) << "neighbours merge into one range";
    // Disabling only the renderer has to take the wall out of the draw just as deactivating its
    // object does.
    b->getComponent<MeshRenderer>()->setEnabled(false);
    c->setActive(false);
    EXPECT_FALSE(ranges().has_value()) << "nothing left to draw";
    a->setActive(true);
    b->getComponent<MeshRenderer>()->setEnabled(true);
    c->setActive(true);
    EXPECT_EQ(*ranges(), (R{{0, 108}}));

    // A destroyed member leaves the batch for good.
    w.world.destroy(*b);
    // The member's slot stays in place with a null renderer instead of being erased. C therefore
    // remains member 2 with its indices at 72, and code that walks the members must expect null
    // entries.
    EXPECT_EQ(batch.members[1].renderer, nullptr);
    EXPECT_EQ(*ranges(), (R{{0, 36}, {72, 36}}));
}

TEST(RenderScene, OwnMaterialIsCopiedOnWriteAndLeavesTheBatch) {
    test::RenderWorld w;
    ASSERT_TRUE(w.world.loadSceneNow("lit"));
    MeshRenderer* a = rendererOf(w.world, "House/WallA");
    MeshRenderer* b = rendererOf(w.world, "House/WallB");
    // Taken before anything is written, so that it can show later that the write to A changed
    // neither this material nor the one B points to.
    const auto shared = b->sharedMaterial();
    EXPECT_EQ(a->sharedMaterial(), shared);
    // Asking for the writable material is what makes the private copy. Later calls return the same
    // object, so the reference stays good for further changes and its address identifies the draw
    // below.
    Material& mine = a->material();
    mine.color = {0, 1, 0, 0.5f};
    mine.setColor("_EmissionColor", {1, 1, 1, 1});
    mine.mainTextureOffset = {0.25f, 0};
    EXPECT_EQ(&a->material(), &mine) << "copied once";
    EXPECT_EQ(shared->color, (Color{0.8f, 0.7f, 0.6f, 1})) << "the shared material is untouched";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FALSE(a->drawnByBatch());

    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    const auto& opaque = f.views[0].opaque;
    const auto own = std::find_if(opaque.begin(), opaque.end(), [&](const DrawItem& i) { return i.material == &mine; });
    ASSERT_NE(own, opaque.end()) << "drawn on its own with its own material";
    EXPECT_FALSE(own->batched);
    const DrawItem* bi = batchItem(f.views[0]);
    ASSERT_TRUE(bi);
    // Only A, with indices 0 to 35, has left. B and C merge into the single range {36, 72}, which
    // is why one range starting at 36 is expected.
    EXPECT_EQ(bi->rangeCount, 1u);
    EXPECT_EQ(f.views[0].ranges[bi->rangeBegin].first, 36u) << "the batch leaves the changed wall out";

    // The scene's colour override gives the ball a red copy of the shared wall material.
    MeshRenderer* ball = rendererOf(w.world, "Ball");
    EXPECT_EQ(ball->sharedMaterial()->color, (Color{1, 0, 0, 1}));
    EXPECT_NE(ball->sharedMaterial(), shared);
}

TEST(RenderScene, BoxesTakeTheirTextureInMetresPicturesKeepTheirs) {
    // Each row gives the JSON, whether read accepts it, and the state afterwards. An opaque
    // material uses metres by default and a transparent one does not, while an explicit "worldUV"
    // overrides either. The rejected rows, a zero tile size and a number where a boolean belongs,
    // must leave the defaults of metres and 1.5 by 1.5 in place.
    struct Parse {
        const char* json;
        bool ok, metres;
        Vec2 tile;
    } parses[] = {
        {R"({"texture": "wallpaper"})", true, true, {1.5f, 1.5f}},
        {R"({"shader": "transparent"})", true, false, {1.5f, 1.5f}},
        {R"({"shader": "transparent", "worldUV": true})", true, true, {1.5f, 1.5f}},
        {R"({"worldUV": false, "tileSize": [2, 0.5]})", true, false, {2, 0.5f}},
        {R"({"tileSize": [0, 1]})", false, true, {1.5f, 1.5f}},
        {R"({"worldUV": 1})", false, true, {1.5f, 1.5f}},
    };
    for (const auto& p : parses) {
        // A new material for each row, because values left from an earlier row would hide whether
        // a rejected read kept the defaults.
        Material m;
        std::string err;
        EXPECT_EQ(m.read(Json::parse(p.json), err), p.ok) << p.json << ": " << err;
        EXPECT_EQ(m.metreUvs(), p.metres) << p.json;
        EXPECT_EQ(m.tileSize, p.tile) << p.json;
    }

    test::RenderWorld w;
    w.camera({0, 1, -10});
    auto textured = std::make_shared<Material>();
    textured->name = "boards";
    textured->mainTextureScale = {4, 4};
    auto glass = std::make_shared<Material>();
    glass->name = "pane";
    glass->shader = Shader::find("transparent");
    auto add = [&](const char* name, const char* mesh, Vec3 at, Vec3 scale, bool isStatic,
                   std::shared_ptr<const Material> m) {
        auto& o = w.object(name, at);
        o.setLocalScale(scale);
        auto* r = o.addComponent<MeshRenderer>();
        r->meshName = mesh;
        r->isStatic = isStatic;
        r->setSharedMaterial(std::move(m));
        return r;
    };
    MeshRenderer* a = add("WallA", "box", {2, 1.5f, 0}, {4, 3, 0.2f}, true, textured);
    MeshRenderer* b = add("WallB", "box", {6, 1.5f, 0}, {4, 3, 0.2f}, true, textured);
    add("Door", "box", {0, 1, -1}, {1, 2, 0.05f}, false, textured);
    // An index of 0 or more marks the renderer as lightmapped. That alone sets Panel apart from
    // Door, which has the same mesh, size and material.
    add("Panel", "box", {3, 1, -1}, {1, 2, 0.05f}, false, textured)->lightmapIndex = 0;
    add("Picture", "quad", {0, 2, -1.5f}, {2, 1, 1}, false, textured);
    add("Pane", "box", {0, 1, -2}, {1, 1, 0.02f}, false, glass);
    // These walls were placed by hand and not loaded with a scene, so the merge has to be asked
    // for.
    w.service->combine({a, b});
    ASSERT_EQ(w.service->batches().size(), 1u);
    EXPECT_TRUE(w.service->batches()[0]->metreUvs);
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    // Finds an item by where its model matrix puts the origin, since items carry no object name.
    // This works because every object here has a position of its own. Batched items are passed
    // over because they stand for several renderers.
    auto drawn = [&](Vec3 at) -> const DrawItem* {
        for (const auto* list : {&f.views[0].opaque, &f.views[0].transparent})
            for (const DrawItem& i : *list)
                if (!i.batched && glm::length(Vec3(i.model[3]) - at) < 1e-4f) return &i;
        return nullptr;
    };
    // Drawn alone and opaque: the backend lays the metres from the model, so doors of every
    // size share the box's mesh (and an instanced draw).
    const DrawItem* door = drawn({0, 1, -1});
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->metreUvs);
    EXPECT_TRUE(door->metreUvsFromModel);
    EXPECT_EQ(door->mesh, primitiveMesh("box"));
    // With a lightmap it keeps a mesh of its own in metres.
    const DrawItem* panel = drawn({3, 1, -1});
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->metreUvs);
    EXPECT_FALSE(panel->metreUvsFromModel);
    // The limits start the wrong way round, low at 1e9 and high at -1e9, so the first matching
    // vertex sets both.
    Vec2 lo(1e9f), hi(-1e9f);
    // Only vertices whose normal points to -z count, which is the face towards the camera. The
    // panel is scaled to 1 by 2, so its coordinates must span 1 and 2; the 1.5 tile size is not
    // divided into the mesh.
    for (size_t i = 0; i < panel->mesh->positions.size(); ++i)
        if (panel->mesh->normals[i].z < -0.5f) {
            lo = glm::min(lo, panel->mesh->uvs[i]);
            hi = glm::max(hi, panel->mesh->uvs[i]);
        }
    EXPECT_NEAR(hi.x - lo.x, 1, 1e-5f) << "the panel's face in its own metres";
    EXPECT_NEAR(hi.y - lo.y, 2, 1e-5f);
    ASSERT_TRUE(drawn({0, 2, -1.5f}));
    EXPECT_FALSE(drawn({0, 2, -1.5f})->metreUvs) << "a picture keeps 0..1 times textureScale";
    ASSERT_TRUE(drawn({0, 1, -2}));
    EXPECT_FALSE(drawn({0, 1, -2})->metreUvs) << "blended materials keep theirs unless asked";
}

// Queue decides first, then distance: opaque items run near to far and blended ones far to near.
// So "early" leads with queue 1000 although it is farthest at 20, and "overlay" comes last with
// 3100 although at 12 it would otherwise be drawn first. "fade" at 5 falls between 6 and 3, which
// shows that both blended shaders share one order. A queue of -1 leaves the choice to the shader.
TEST(RenderScene, SortsByQueueThenDistance) {
    test::RenderWorld w;
    w.camera({0, 0, 0});
    struct Placed {
        const char* name;
        float z;
        const char* shader;
        int queue;
    } placed[] = {
        {"glassNear", 3, "transparent", -1}, {"glassFar", 9, "transparent", -1},  {"glassMid", 6, "transparent", -1},
        {"overlay", 12, "transparent", 3100}, {"boxFar", 8, "opaque", -1},        {"boxNear", 2, "opaque", -1},
        {"early", 20, "opaque", 1000},       {"fade", 5, "transparentVertexLit", -1},
    };
    for (const auto& s : placed) {
        auto& o = w.object(s.name, {0, 0, s.z});
        auto* r = o.addComponent<MeshRenderer>();
        r->meshName = "box";
        // Calling material() gives each renderer its own copy. The boxes therefore do not collapse
        // into one instanced draw, and the name set on the copy identifies the item afterwards.
        r->material().shader = Shader::find(s.shader);
        r->material().renderQueue = s.queue;
        r->material().name = s.name;
    }
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    auto names = [](const std::vector<DrawItem>& items) {
        std::vector<std::string> n;
        for (auto& i : items) n.push_back(i.material->name);
        return n;
    };
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"early", "boxNear", "boxFar"}));
    EXPECT_EQ(names(f.views[0].transparent),
              (std::vector<std::string>{"glassFar", "glassMid", "fade", "glassNear", "overlay"}));
}

TEST(RenderScene, ViewModelsDrawInTheirOwnListAfterTheWorld) {
    // A held box among the world's: it leaves the world's lists (and its batches and
    // instances) for the view-model list, opaque before blended.
    test::RenderWorld w;
    w.camera({0, 1, -5});
    auto glassy = std::make_shared<Material>();
    glassy->color = {1, 1, 1, 0.5f};
    glassy->shader = Shader::find("transparent");
    auto add = [&](const char* name, Vec3 at, bool viewModel, bool isStatic, std::shared_ptr<const Material> m = nullptr) {
        auto* r = w.object(name, at).addComponent<MeshRenderer>();
        r->meshName = "box";
        r->viewModel = viewModel;
        r->isStatic = isStatic;
        // Without a material argument the renderer keeps its default one, so the two crates are
        // alike.
        if (m) r->setSharedMaterial(std::move(m));
        return r;
    };
    add("Wall", {0, 1, 0}, false, true);
    add("Crate", {1, 1, 0}, false, false);
    add("Crate", {-1, 1, 0}, false, false);
    // Marked static as well as viewModel, so that combine is handed a renderer it would otherwise
    // consider and has to turn it down because of the view-model flag.
    MeshRenderer* held = add("Held", {0, 1, -4}, true, true);
    add("HeldGlass", {0.2f, 1, -4}, true, false, glassy);
    w.service->combine(w.world.findComponents<MeshRenderer>());
    EXPECT_EQ(held->batch, nullptr) << "never merged into a batch";
    engine::FrameDrawList f;
    w.service->buildFrame(w.world, f);
    ASSERT_EQ(f.views.size(), 1u);
    const auto& v = f.views[0];
    ASSERT_EQ(v.viewModels.size(), 2u);
    EXPECT_EQ(v.viewModels[0].queue, 2000) << "opaque first";
    EXPECT_EQ(v.viewModels[1].queue, 3000);
    // The camera is at z -5. The held boxes are about 1 away and the wall and crates about 5, so a
    // limit of 2 separates the two groups.
    for (const auto& list : {v.opaque, v.transparent})
        for (const DrawItem& d : list) EXPECT_GT(d.distance, 2.0f) << "the held ones are in no world list";
}

TEST(RenderScene, EachDrawGetsItsEightStrongestLightsInRange) {
    test::RenderWorld w;
    w.camera({0, 0, -10});
    auto& target = w.object("Target");
    target.addComponent<MeshRenderer>()->meshName = "box";
    // Twelve lights along x: the nearer ones are stronger here; two are out of range.
    for (int i = 0; i < 12; ++i) {
        auto& o = w.object("L", {1.5f + float(i), 0, 0});
        auto* l = o.addComponent<Light>();
        l->type = LightType::Point;
        // The last two lights stand at x 11.5 and 12.5 with a range of 1, so they cannot reach the
        // box at the origin. They still count in the frame's light list; only the choice for each
        // draw leaves them out.
        l->range = i >= 10 ? 1.0f : 20.0f;
    }
    auto& spot = w.object("Spot", {0, 3, 0}, {90, 0, 0});
    auto* s = spot.addComponent<Light>();
    s->type = LightType::Spot;
    s->spotAngle = 60;
    s->intensity = 0.01f; // in range but weakest
    auto& off = w.object("Off", {0, 1, 0});
    off.addComponent<Light>()->intensity = 0;
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    // The twelve point lights come first as 0 to 11 and the spot is number 12, which the next two
    // checks rely on. The light with intensity 0 gets no entry.
    ASSERT_EQ(f.pointLights.size(), 13u) << "the dark one is left out";
    // The stored cosine is that of half the cone: a spotAngle of 60 gives cos 30 degrees. A pitch
    // of 90 turns the light's forward direction straight down.
    EXPECT_NEAR(f.pointLights[12].spotCos, std::cos(glm::radians(30.0f)), 1e-5f);
    EXPECT_NEAR(glm::length(f.pointLights[12].direction - Vec3(0, -1, 0)), 0, 1e-5f);
    ASSERT_EQ(f.views[0].opaque.size(), 1u);
    const DrawItem& item = f.views[0].opaque[0];
    ASSERT_EQ(item.lightCount, kMaxLightsPerDraw);
    // Only the first lightCount entries of the fixed array are valid. They are sorted because the
    // test cares which lights were chosen, not in what order; the values are indices into
    // pointLights.
    std::vector<int> picked(item.lights.begin(), item.lights.begin() + item.lightCount);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(RenderScene, CullsWhatTheCameraCannotSee) {
    test::RenderWorld w;
    Camera& cam = w.camera({0, 0, 0});
    // The far plane at 50 is what rules out the sphere at 80, which lies straight ahead and would
    // otherwise be seen.
    cam.farClipPlane = 50;
    struct Case {
        const char* name;
        Vec3 at;
        bool seen;
    } cases[] = {{"ahead", {0, 0, 10}, true},     {"behind", {0, 0, -10}, false}, {"far", {0, 0, 80}, false},
                 {"edge", {9.8f, 0, 10}, true},   {"left", {-30, 0, 10}, false},  {"straddling", {0, 0, 0}, true}};
    for (const auto& c : cases) w.object(c.name, c.at).addComponent<MeshRenderer>()->meshName = "sphere";
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    std::vector<std::string> seen, expected;
    std::vector<Mat4> drawn; // alike renderers are drawn as instances of one draw
    // An instanceCount of 0 marks an ordinary draw with its own model matrix. Otherwise the
    // matrices lie in the view's shared instance array from instanceBegin on, and reading only the
    // item's model would miss the other spheres.
    for (auto& i : f.views[0].opaque)
        if (i.instanceCount == 0) drawn.push_back(i.model);
        else
            for (uint32_t k = 0; k < i.instanceCount; ++k) drawn.push_back(f.views[0].instances[i.instanceBegin + k].model);
    // Draws carry no names, so each matrix is traced back to an object through its translation.
    // The cases must keep distinct positions, or one draw would add several names.
    for (const Mat4& model : drawn)
        for (auto* r : w.world.findComponents<MeshRenderer>())
            if (glm::length(Vec3(model[3]) - r->gameObject().position()) < 1e-4f) seen.push_back(r->gameObject().name());
    for (const auto& c : cases)
        if (c.seen) expected.push_back(c.name);
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    // The three are "behind", "far" and "left". Culling counts renderers here, not draws, since
    // the visible ones may share a single instanced draw.
    EXPECT_EQ(f.culled, 3u);
}

TEST(RenderScene, CamerasDrawInDepthOrderFromTheLastClearingOne) {
    test::RenderWorld w;
    Camera& a = w.camera({0, 0, 0});
    Camera& b = w.camera({0, 0, 0});
    Camera& c = w.camera({0, 0, 0});
    a.depth = 0;
    b.depth = 1;
    c.depth = 2;
    c.clearFlags = CameraClear::DepthOnly;
    FrameDrawList f;
    w.service->buildFrame(w.world, f);
    // B clears the whole picture, so whatever A drew below it would be lost and its view is
    // dropped. C clears depth only and needs B's picture under it, so both of those stay.
    ASSERT_EQ(f.views.size(), 2u) << "the first camera is painted over by the second";
    EXPECT_EQ(f.views[0].camera.camera, &b);
    EXPECT_EQ(f.views[1].camera.camera, &c);
    // The main camera is the one with the highest depth, here 2, even though it does not clear the
    // colour.
    EXPECT_EQ(Camera::main(w.world), &c);
}

TEST(RenderScene, BadDataIsLoggedAndNothingBreaks) {
    test::RenderWorld w;
    w.camera({0, 0, -5});
    // Declared before the faulty objects are made, so that messages logged from then on are
    // captured.
    test::ErrorLog log;
    auto& broken = w.object("Broken");
    auto* r = broken.addComponent<MeshRenderer>();
    r->meshName = "box";
    r->materialName = "broken";
    auto& nothing = w.object("NoMesh");
    nothing.addComponent<MeshRenderer>()->meshName = "missing_here";
    auto& unnamed = w.object("Unnamed");
    unnamed.addComponent<MeshRenderer>();
    auto& bad = w.object("BadIndex");
    auto* rb = bad.addComponent<MeshRenderer>();
    // primitiveMesh hands out a shared box, so it is copied before the index is spoiled. Otherwise
    // the other "box" renderers would draw the damaged mesh too.
    auto mesh = std::make_shared<Mesh>(*primitiveMesh("box"));
    mesh->indices[4] = 999;
    rb->setMesh(mesh);
    FrameDrawList f;
    // Three frames from the same faulty data show whether a message comes back; the last frame is
    // the one examined below.
    for (int i = 0; i < 3; ++i) w.service->buildFrame(w.world, f);
    EXPECT_TRUE(log.contains("broken")) << "the bad material is named";
    EXPECT_TRUE(log.contains("colour")) << "and the bad key";
    EXPECT_TRUE(log.contains("missing_here"));
    EXPECT_TRUE(log.contains("names no mesh"));
    EXPECT_LE(log.lines.size(), 4u) << "each fault once, not every frame";
    // A material that fails to load falls back to the default, so the renderer keeps drawing. Only
    // a missing mesh takes a renderer out of the lists, which leaves two items: "Broken" and
    // "BadIndex".
    EXPECT_EQ(r->sharedMaterial()->color, Color{}) << "the default white serves";
    // The broken material still draws (default); the bad-index mesh reaches the backend, which checks it.
    EXPECT_EQ(f.views[0].opaque.size(), 2u);
    EXPECT_EQ(Shader::find("nope"), nullptr);

    // This world never goes through installRender. Its settings must still be writable, with the
    // missing service reported in the log. It comes after the line count above, so its message
    // does not count there.
    World bare(test::RenderWorld::config());
    renderSettings(bare).fog = true; // no service: a stand-in, one error
    EXPECT_TRUE(log.contains("no render service"));
}

TEST(RenderScene, UnloadDropsBatchesAndCombineChildrenMergesOnDemand) {
    test::RenderWorld w;
    ASSERT_TRUE(w.world.loadSceneNow("lit"));
    MeshRenderer* wall = rendererOf(w.world, "House/WallA");
    // Keeps the house and its walls alive through the next load, which is why the wall pointer may
    // still be used after it.
    w.world.keepAcrossLoads(*w.world.find("House"));
    // Used only for the null check before the load. The old batch is dropped with its scene, so
    // this pointer must not be followed afterwards.
    const StaticBatchData* before = wall->batch;
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(w.world.loadSceneNow("plain"));
    // The old batches went with the old scene; the kept static walls batch again.
    ASSERT_EQ(w.service->batches().size(), 1u);
    EXPECT_EQ(wall->batch, w.service->batches()[0].get());
    EXPECT_EQ(wall->batch->members.size(), 3u);
    EXPECT_FALSE(renderSettings(w.world).fog) << "the new scene's settings (none: defaults)";

    auto& group = w.object("Group");
    for (int i = 0; i < 4; ++i) {
        auto& child = w.world.createObject("Box", &group);
        child.setLocalPosition({float(i), 0, 0});
        child.addComponent<MeshRenderer>()->meshName = "box";
    }
    auto* sb = group.addComponent<StaticBatch>();
    // Turned off so that nothing merges by itself: the batch count has to stay at 1 until the
    // message is sent.
    sb->combineOnStart = false;
    EXPECT_EQ(w.service->batches().size(), 1u);
    // The message reaches the component's method by its name, and a true result shows that
    // something on the object handled it. The direct call further down takes the same path a
    // second time.
    ASSERT_TRUE(group.sendMessage("combineChildren"));
    ASSERT_EQ(w.service->batches().size(), 2u);
    EXPECT_EQ(w.service->batches()[1]->members.size(), 4u);
    sb->combineChildren();
    EXPECT_EQ(w.service->batches().size(), 2u) << "already batched renderers stay where they are";
}

TEST(Particles, EmitAtRateLiveTheirLifeAndStop) {
    // Runs the whole scenario in a world of its own, so two calls share nothing and can be
    // compared. The particles and the random state are handed out from the middle of the run,
    // before the emitter is stopped.
    auto run = [](std::vector<ParticleEmitter::Particle>& snapshot, uint64_t& randomState) {
        test::RenderWorld w;
        auto& o = w.object("Steam", {0, 0, 0}, {-90, 0, 0});
        auto* e = o.addComponent<ParticleEmitter>();
        e->rate = 30;
        e->lifetime = 1;
        e->speed = 2;
        e->spread = 10;
        support::stepFrames(w.world, 120);
        // After 120 frames the one-second life has long passed, so births and deaths balance at
        // rate times lifetime, 30 * 1 = 30. The tolerance of 2 allows for particles at the edge of
        // a frame.
        EXPECT_NEAR(double(e->particles().size()), 30.0, 2.0);
        for (const auto& p : e->particles()) {
            // At 10 degrees off the axis a speed of 2 still has an upward part of 2 * cos 10°,
            // about 1.97, so 1.9 holds across the cone.
            EXPECT_GT(p.velocity.y, 1.9f) << "the cone points up (forward pitched -90)";
            EXPECT_LE(p.age, p.lifetime);
        }
        snapshot = e->particles();
        randomState = w.world.random.stateHash();
        e->stop();
        EXPECT_TRUE(e->isPlaying()) << "live particles finish";
        // One frame more than the 60 that a lifetime of 1 lasts, so even a particle born just
        // before the stop has expired.
        support::stepFrames(w.world, 61);
        EXPECT_TRUE(e->particles().empty());
        EXPECT_FALSE(e->isPlaying());
        // At 30 per second, half a second would bring about 15 particles, so a count of exactly 5
        // shows the cap at work.
        e->maxParticles = 5;
        e->play();
        support::stepFrames(w.world, 30);
        EXPECT_EQ(e->particles().size(), 5u);
    };
    std::vector<ParticleEmitter::Particle> a, b;
    uint64_t ra = 0, rb = 0;
    run(a, ra);
    run(b, rb);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << "the same run gives the same particles";
    // A fresh world has the same random state as one that ran the emitter for 120 frames.
    // Particles therefore draw from a source of their own, and adding an effect does not shift the
    // game's random sequence.
    EXPECT_EQ(ra, World(test::RenderWorld::config()).random.stateHash()) << "particles leave the game's random alone";
}

} // namespace
