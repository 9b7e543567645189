// The render utilities: the fader's steps and its turn mid-fade, the mesh combiners, the
// lightmaps a template brings, the queue override, the water's scroll and the clip speeds.
#include <cmath>

#include "engine/render/render_settings.h"
#include "fixture.h"
#include "house/render_utils.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using periphery_test::PropsWorld;

struct Fader : PropsWorld {
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    house::FadeInFadeOut* fade = nullptr;
    Fader() {
        root = &shape("Smoke", {0, 1, 0});
        // The child exists before the fade component is added, so the component finds both
        // renderers whenever it gathers its materials.
        leaf = &shape("Wisp", {0, 2, 0}, root);
        fade = root->addComponent<house::FadeInFadeOut>();
        frames(1);
    }
    /// The steps taken in the running fade.
    int steps() const { return int(std::lround(fade->blend / fade->timeStep)); }
    float leafAlpha() const {
        return leaf->getComponent<engine::MeshRenderer>()->material().getColor("_TintColor").a;
    }
    /// Frames until the repeated call has stopped; the alpha after each step is recorded.
    std::vector<float> run(int maxFrames = 400) {
        std::vector<float> alphas;
        // Steps taken before the call count as seen, so only later ones are recorded.
        int seen = steps();
        // The frame limit ends the loop if the repeated call never stops; the tests check
        // isInvoking() or the number of steps afterwards.
        for (int i = 0; i < maxFrames && fade->isInvoking("CustomUpdate"); ++i) {
            frames(1);
            // A frame in which no step fell adds no entry, so the indices count steps and not
            // frames.
            if (steps() != seen) alphas.push_back(fade->currentAlpha), seen = steps();
        }
        return alphas;
    }
};

TEST(FadeInFadeOut, StepsOneFortiethOfTheWayEachTwentiethOfASecondUntilBlendTime) {
    Fader f;
    ASSERT_EQ(f.fade->childMaterials.size(), 2u) << "its own renderer and its child's";
    f.fade->FadeOut();
    const double started = f.now();
    const std::vector<float> alphas = f.run();
    ASSERT_FALSE(f.fade->isInvoking("CustomUpdate")) << "the call stops once blend reaches blendTime";
    // timeStep / blendTime = 0.0125 a step: 0 is reached at the 80th step, 4 s in.
    ASSERT_GE(alphas.size(), 80u);
    // Eighty float additions of 0.05 may end just under 4, which allows one more step.
    EXPECT_LE(alphas.size(), 81u);
    // Index 39 is the 40th step: 1 - 40 * 0.0125 = 0.5.
    EXPECT_NEAR(alphas[39], 0.5f, 1e-4);
    // After 79 steps 0.0125 is left, so the fade has not reached 0 early.
    EXPECT_GT(alphas[78], 0.01f);
    EXPECT_NEAR(alphas[79], 0.0f, 1e-5) << "80 steps of 0.0125";
    EXPECT_NEAR(f.now() - started, 4.0, 0.1);
    EXPECT_FLOAT_EQ(f.leafAlpha(), 0.0f) << "every material of the hierarchy follows";
}

TEST(FadeInFadeOut, AFadeOutDuringAFadeInTurnsBackFromTheCurrentAlpha) {
    Fader f;
    // Puts the fade-in at its bottom end, so the alpha reached below comes from its steps alone.
    f.fade->currentAlpha = 0;
    f.fade->FadeIn();
    f.seconds(1);
    const float reached = f.fade->currentAlpha;
    // 1 s holds 20 steps of 0.05 s, and 20 * 0.0125 = 0.25. The tolerance leaves room for one step
    // more or less.
    EXPECT_NEAR(reached, 0.25f, 0.02f);
    f.fade->FadeOut();
    // Checked before any frame runs: FadeOut() itself resets `blend`, while the alpha stays where
    // it was.
    EXPECT_EQ(f.fade->blend, 0.0f) << "the new fade starts over";
    f.frames(1);
    EXPECT_FLOAT_EQ(f.fade->blend, f.fade->timeStep) << "and steps at once";
    EXPECT_NEAR(f.fade->currentAlpha, reached - 0.0125f, 1e-5) << "from where the fade-in was, not from 1";
    // One of the 80 steps was taken in the frame above and is not recorded, which leaves 79.
    const std::vector<float> alphas = f.run();
    EXPECT_EQ(f.fade->fading, -1);
    for (size_t i = 1; i < alphas.size(); ++i)
        ASSERT_LE(alphas[i], alphas[i - 1]) << "no step of the old fade-in";
    // It reaches 0 after about 20 steps and goes on stepping, held at 0, until blend is 4 s.
    ASSERT_GE(alphas.size(), 79u);
    // Some 20 steps bring 0.25 down to 0, so by index 25 the alpha must be resting there and not
    // have gone negative.
    EXPECT_FLOAT_EQ(alphas[25], 0.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
    EXPECT_FLOAT_EQ(f.leafAlpha(), 0.0f);
}

// Runs the same pile through both components, which differ here in that CombineMesh leaves a mesh
// collider and CombineMesh2 does not. The parent is moved and turned, so a merge that mixed up
// local and world space would shift the bounds.
TEST(CombineMesh, MergesItsHierarchyInPlaceAtItsParentsOriginAndSwitchesTheSourcesOff) {
    for (bool withCollider : {true, false}) {
        SCOPED_TRACE(withCollider ? "CombineMesh" : "CombineMesh2");
        PropsWorld p;
        GameObject& parent = p.w().createObject("Shelf");
        parent.setPosition({4, 0, 2});
        parent.setEulerAngles({0, 90, 0});
        GameObject& combiner = p.w().createObject("Pile", &parent);
        combiner.setLocalPosition({1, 0.5f, -2});
        combiner.addComponent<engine::MeshRenderer>();
        // Kept off while the pile is built, so the merge cannot run before all sources are in
        // place; setActive(true) further down sets it going.
        combiner.setActive(false);
        std::vector<GameObject*> sources = {&p.shape("A", {3, 0.25f, 1}, &combiner),
                                            &p.shape("B", {6, 1.5f, 4}, &combiner)};
        GameObject& grandchild = p.shape("C", {6, 2.5f, 4}, sources[1]);
        grandchild.setLocalScale({0.5f, 0.5f, 0.5f});
        sources.push_back(&grandchild);
        // World bounds of the sources, taken now because the merge switches them off.
        engine::Aabb before;
        for (GameObject* s : sources)
            before.add(s->getComponent<engine::MeshRenderer>()->worldBounds());

        if (withCollider)
            combiner.addComponent<house::CombineMesh>();
        else
            combiner.addComponent<house::CombineMesh2>();
        combiner.setActive(true);
        p.frames(2);

        EXPECT_TRUE(combiner.activeInHierarchy());
        for (GameObject* s : sources)
            EXPECT_FALSE(s->activeSelf()) << s->name();
        // The combiner has moved from (1, 0.5, -2) to its parent's origin, so the bounds below
        // only match if the merged vertices make up for that move.
        EXPECT_EQ(combiner.localPosition(), Vec3(0));
        const engine::Aabb after = combiner.getComponent<engine::MeshRenderer>()->worldBounds();
        EXPECT_NEAR(glm::length(after.min - before.min), 0, 1e-4) << "the parts keep their world placement";
        EXPECT_NEAR(glm::length(after.max - before.max), 0, 1e-4);
        // Three boxes of 12 triangles each.
        EXPECT_EQ(combiner.getComponent<engine::MeshRenderer>()->mesh()->triangleCount(), 36u);

        auto* collider = combiner.getComponent<engine::MeshCollider>();
        EXPECT_EQ(collider != nullptr, withCollider);
        engine::RaycastHit hit;
        // Straight down through C and B, which are stacked at x 6, z 4. C is half size and centred
        // at y 2.5, so its top is at 2.5 + 0.25 = 2.75.
        const bool struck = engine::physics(p.w()).raycast({6, 5, 4}, {0, -1, 0}, hit, 10);
        if (withCollider) {
            ASSERT_TRUE(struck);
            EXPECT_EQ(hit.gameObject, &combiner);
            EXPECT_NEAR(hit.point.y, 2.75f, 1e-3) << "the top of the small box on the stack";
        } else {
            // Without a collider the ray may go on to the floor, so a hit is allowed as long as it
            // is not the combiner.
            EXPECT_TRUE(!struck || hit.gameObject != &combiner);
        }
    }
}

TEST(TemplateLightmapData, AppendsItsLightmapsAndPointsItsRenderersPastTheScenesOwn) {
    PropsWorld p;
    engine::RenderSettings& settings = engine::renderSettings(p.w());
    settings.lightmaps = {{"hall_lm"}, {"cellar_lm"}};
    // The order matters, because both rounds share the world's settings: the empty round must
    // leave the two scene lightmaps alone for the next one to end with four.
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "two renderers");
        GameObject& copy = p.w().createObject("LitCrate(Clone)");
        // Off until the data is filled in, since the component applies it when the object is first
        // switched on.
        copy.setActive(false);
        GameObject& a = p.shape("A", {0, 0, 0}, &copy);
        GameObject& b = p.shape("B", {1, 0, 0}, &copy);
        auto* data = copy.addComponent<house::TemplateLightmapData>();
        data->m_Lightmaps = {"crate_lm0", "crate_lm1"};
        // With no renderer info, the two lightmaps named above must not be appended either.
        if (!empty) {
            data->m_RendererInfo = {
                {engine::Ref<engine::MeshRenderer>(a.getComponent<engine::MeshRenderer>()),
                 1,
                 {0.5f, 0.5f, 0.5f, 0}},
                {engine::Ref<engine::MeshRenderer>(b.getComponent<engine::MeshRenderer>()),
                 0,
                 {0.5f, 0.5f, 0, 0}}};
        }
        // A copy, because `settings` is a reference to the list that the activation changes.
        const std::vector<engine::Lightmap> old = settings.lightmaps;
        copy.setActive(true); // created
        if (empty) {
            ASSERT_EQ(settings.lightmaps.size(), old.size()) << "nothing changes";
            for (size_t i = 0; i < old.size(); ++i)
                EXPECT_EQ(settings.lightmaps[i].color, old[i].color);
            EXPECT_EQ(a.getComponent<engine::MeshRenderer>()->lightmapIndex, -1);
            continue;
        }
        ASSERT_EQ(settings.lightmaps.size(), 4u);
        EXPECT_EQ(settings.lightmaps[0].color, "hall_lm");
        EXPECT_EQ(settings.lightmaps[1].color, "cellar_lm");
        EXPECT_EQ(settings.lightmaps[2].color, "crate_lm0");
        EXPECT_EQ(settings.lightmaps[3].color, "crate_lm1");
        // The template's own index plus the two lightmaps already there: 1 + 2 = 3 for A, and 0 +
        // 2 = 2 for B.
        EXPECT_EQ(a.getComponent<engine::MeshRenderer>()->lightmapIndex, 3);
        EXPECT_EQ(b.getComponent<engine::MeshRenderer>()->lightmapIndex, 2);
        EXPECT_EQ(a.getComponent<engine::MeshRenderer>()->lightmapScaleOffset,
                  engine::Vec4(0.5f, 0.5f, 0.5f, 0));
    }
}

// Several small components share one world and one clock. All are set up first, then checked at
// 1.5 s, and the delayed destroy once more at about 2.1 s.
TEST(RenderUtilities, QueueOverrideWaterScrollClipSpeedsAndTheDelayedDestroy) {
    PropsWorld p;
    // The queue override reaches the whole hierarchy, switched-off parts too.
    GameObject& mask = p.shape("Mask", {0, 0, 0});
    GameObject& inner = p.shape("Inner", {0, 1, 0}, &mask);
    inner.setActive(false);
    mask.addComponent<house::InvinsibleObj>();
    // Water.
    GameObject& pond = p.shape("Pond", {3, 0, 0});
    GameObject& pipe = p.shape("Pipe", {5, 0, 0});
    auto* water = p.w().createObject("Water").addComponent<house::WaterMovement>();
    water->waterSurface.reset(pond.getComponent<engine::MeshRenderer>());
    water->pipeWater.reset(pipe.getComponent<engine::MeshRenderer>());
    // Clip speeds.
    GameObject& ghost = p.w().createObject("Ghost");
    auto* ghostClips = ghost.addComponent<engine::ClipPlayer>();
    // Nothing plays by itself, so the speed checked later must have been set on a clip that is
    // standing still.
    ghostClips->playAutomatically = false;
    std::string err;
    ghostClips->addClip(
        engine::parseClip(engine::Json::parse(R"({"length": 2, "curves": []})"), "test", "Attack", err),
        "Attack");
    p.w().createObject("GhostSlow").addComponent<house::animationSpeed>()->vorthaine.reset(&ghost);
    GameObject& fan = p.w().createObject("Fan");
    auto* fanClips = fan.addComponent<engine::ClipPlayer>();
    fanClips->playAutomatically = false;
    fanClips->clip = engine::AnimationClipRef("FanSpinn");
    // A different class from animationSpeed above, told apart only by the capital: this one is
    // given the clip player and a speed, the other a game object.
    auto* fanSpeed = p.w().createObject("FanSpeed").addComponent<house::AnimationSpeed>();
    fanSpeed->animationTarget.reset(fanClips);
    fanSpeed->speed = 3;
    // The delayed destroy.
    GameObject& doomed = p.shape("Doomed", {9, 0, 0});
    engine::Ref<GameObject> doomedRef(&doomed);
    auto* later = p.w().createObject("Remover").addComponent<house::destroyObjects>();
    later->object.reset(&doomed);
    // Falls between the two checks, at 1.5 s and 2.1 s.
    later->timer = 2;

    p.seconds(1.5);
    EXPECT_EQ(mask.getComponent<engine::MeshRenderer>()->material().renderQueue, 2002);
    EXPECT_EQ(inner.getComponent<engine::MeshRenderer>()->material().renderQueue, 2002);
    // Read from the clock, because seconds() may run slightly past 1.5. At t = 1.5 the ping-pong
    // is 0.3 and the pond's offset 0.015; the pipe's is 0.3 across and 1.95 wrapped to 0.95 along.
    const float t = float(p.w().time.time);
    const float ping = engine::pingPong(0.2f * t, 1);
    const engine::Vec2 pondOffset = pond.getComponent<engine::MeshRenderer>()->material().mainTextureOffset;
    const engine::Vec2 pipeOffset = pipe.getComponent<engine::MeshRenderer>()->material().mainTextureOffset;
    EXPECT_NEAR(pondOffset.x, 0.05f * ping, 1e-3);
    EXPECT_NEAR(pondOffset.y, 0.05f * ping, 1e-3);
    EXPECT_NEAR(pipeOffset.x, std::fmod(0.2f * t, 1.0f), 1e-2);
    EXPECT_NEAR(pipeOffset.y, std::fmod(1.3f * t, 1.0f), 1e-2);
    EXPECT_FLOAT_EQ(ghostClips->speed("Attack"), 0.1f) << "held for when it plays";
    EXPECT_FLOAT_EQ(fanClips->speed("FanSpinn"), 3.0f);
    EXPECT_TRUE(doomedRef);
    p.seconds(0.6);
    EXPECT_FALSE(doomedRef);
}

} // namespace
