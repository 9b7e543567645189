// World poses are cached along the hierarchy: every read must equal the pose computed afresh
// from the chain of local poses, bit for bit, whatever moved, was reparented or copied since.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "probe.h"

using namespace engine;

namespace {

// The chain computed from the local poses alone, in the same operations as the engine.
Mat4 freshMatrix(const GameObject& o) {
    // Scale applies first, then rotation, then translation, with the parent's matrix on the left.
    // Floating-point products depend on how they are grouped, so another order of multiplication
    // could change the last bits and fail the exact comparisons in expectFresh.
    const Mat4 m = glm::translate(Mat4(1), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                   glm::scale(Mat4(1), o.localScale());
    return o.parent() ? freshMatrix(*o.parent()) * m : m;
}
Quat freshRotation(const GameObject& o) {
    return o.parent() ? freshRotation(*o.parent()) * o.localRotation() : o.localRotation();
}
// Multiplies the scales component by component and ignores rotation between levels: a turned child
// of unit scale under a {2, 1, 0.5} parent still reports {2, 1, 0.5}.
Vec3 freshScale(const GameObject& o) {
    return o.parent() ? freshScale(*o.parent()) * o.localScale() : o.localScale();
}
// On paper this equals the last column of freshMatrix(o), but the two routes may round
// differently, and the comparison allows no tolerance.
Vec3 freshPosition(const GameObject& o) {
    return o.parent() ? Vec3(freshMatrix(*o.parent()) * Vec4(o.localPosition(), 1)) : o.localPosition();
}

// Uses plain == on purpose-built exact values, so a cached pose left over from before even a tiny
// move shows up. The trace carries the path because callers check many objects in a loop.
void expectFresh(const GameObject& o, const char* what) {
    SCOPED_TRACE(std::string(what) + ": " + o.path());
    EXPECT_TRUE(o.localToWorld() == freshMatrix(o));
    EXPECT_TRUE(o.rotation() == freshRotation(o));
    EXPECT_TRUE(o.lossyScale() == freshScale(o));
    EXPECT_TRUE(o.position() == freshPosition(o));
    EXPECT_TRUE(o.transformPoint({0.5f, -1, 2}) == Vec3(freshMatrix(o) * Vec4(0.5f, -1, 2, 1)));
}

// Fills the caches, so that the next write has old values to invalidate. Without these reads a
// later check might compute everything for the first time and prove nothing about stale data.
void readAll(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        (void)o->localToWorld();
        (void)o->rotation();
        (void)o->lossyScale();
    }
}

// Both ways a move spreads: with a watched object (physics mirrors it) and with none.
struct TransformTest : ::testing::TestWithParam<bool> {
    // Declaration order matters: the world comes first, each object after its parent, and the
    // pointer list last. The chain is root, mid, leaf, tip; other is a second root to move things
    // under.
    World world{test::testConfig()};
    GameObject& root = world.createObject("root");
    GameObject& mid = world.createObject("mid", &root);
    GameObject& leaf = world.createObject("leaf", &mid);
    GameObject& tip = world.createObject("tip", &leaf);
    GameObject& other = world.createObject("other");
    std::vector<GameObject*> all{&root, &mid, &leaf, &tip, &other};

    void SetUp() override {
        root.setLocalPosition({1, 2, 3});
        root.setLocalEulerAngles({10, 20, 30});
        mid.setLocalPosition({0, 1, 0.5f});
        // An uneven scale above a turned leaf shears the matrices below it, so rotation and scale
        // cannot simply be read back out of localToWorld.
        mid.setLocalScale({2, 1, 0.5f});
        leaf.setLocalEulerAngles({0, 45, 0});
        leaf.setLocalPosition({0.25f, 0, 1});
        tip.setLocalPosition({0, 0, 2});
        other.setLocalPosition({-4, 0, 1});
        other.setLocalEulerAngles({0, -30, 5});
        // The watched object sits inside the chain, so writes reach it from above (root, mid), on
        // itself, and below it (tip).
        if (GetParam()) world.watchPose(leaf, true);
    }
};

TEST_P(TransformTest, AWriteAnywhereInTheChainReachesEveryCachedDescendant) {
    // The lambdas hold the fixture's objects by reference and run one after another without a
    // reset, so each write lands on top of the poses the earlier ones left.
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"root local position", [&] { root.setLocalPosition({5, 0, -2}); }},
        {"mid local rotation", [&] { mid.setLocalRotation(eulerDegrees({0, 0, 60})); }},
        {"mid local scale", [&] { mid.setLocalScale({1, 3, 1}); }},
        {"leaf world position", [&] { leaf.setPosition({7, 7, 7}); }},
        {"mid world rotation", [&] { mid.setRotation(eulerDegrees({45, 0, 0})); }},
        {"tip look at", [&] { tip.lookAt({0, 10, 0}); }},
        {"root translate", [&] { root.translate({0, -1, 0}); }},
    };
    for (const auto& [what, write] : writes) {
        readAll(all);
        write();
        // The deepest first, so nothing on the way up was refreshed by a shallower read.
        for (auto it = all.rbegin(); it != all.rend(); ++it) expectFresh(**it, what);
    }
}

TEST_P(TransformTest, ReparentingFollowsTheNewChainOnly) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "world pose kept" : "local pose kept");
        readAll(all);
        const Vec3 before = leaf.position();
        leaf.setParent(&other, keep);
        expectFresh(tip, "reparented");
        // Keeping the world pose means working out a new local pose under the other parent, which
        // rounds, hence the tolerance here. The fresh checks stay exact, since they start from
        // whatever local pose came out.
        if (keep) EXPECT_NEAR(glm::distance(leaf.position(), before), 0, 1e-4);
        readAll(all);
        // The leaf now hangs under other, so this move must leave tip alone, although its cached
        // pose was once built through root.
        root.setLocalPosition(root.localPosition() + Vec3(3, 0, 0)); // the old chain
        expectFresh(tip, "old parent moved");
        other.setLocalEulerAngles({0, 90, 0}); // the new chain
        expectFresh(leaf, "new parent turned");
        expectFresh(tip, "new parent turned");
        leaf.setParent(&mid, keep);
        expectFresh(tip, "back under mid");
        leaf.setParent(nullptr, keep);
        expectFresh(tip, "at the root");
        // Restores the chain for the second pass. Root has moved by 3 along x in the meantime,
        // which does not matter because the expected poses are computed from the current ones.
        leaf.setParent(&mid, keep);
    }
}

TEST_P(TransformTest, CopiesStartFromTheirOwnPoses) {
    readAll(all);
    GameObject* copy = world.instantiate(root, {9, 0, 9}, eulerDegrees({0, 180, 0}));
    ASSERT_NE(copy, nullptr);
    GameObject* copiedTip = copy->findChild("mid/leaf/tip");
    ASSERT_NE(copiedTip, nullptr);
    for (GameObject* o = copiedTip; o; o = o->parent()) expectFresh(*o, "copy");
    // The pose passed to instantiate applies to the copied root; the objects inside keep their
    // local poses bit for bit.
    EXPECT_TRUE(copiedTip->parent()->localRotation() == leaf.localRotation());
    // The copy's own chain moves on its own.
    readAll({copiedTip, &tip});
    copy->setLocalPosition({0, 0, 0});
    expectFresh(*copiedTip, "copy moved");
    expectFresh(tip, "original after the copy moved");
}

TEST(TransformLoadTest, ObjectsOfALoadedSceneStartFromTheirOwnPoses) {
    World world{test::testConfig()};
    ASSERT_TRUE(world.loadSceneNow("posed"));
    GameObject* hand = world.findPath("Base/Arm/Hand");
    ASSERT_NE(hand, nullptr);
    for (GameObject* o = hand; o; o = o->parent()) expectFresh(*o, "loaded");
    // Makes sure the scene really has a turn between these two levels. With equal rotations, the
    // checks above could pass even if the arm's own rotation were ignored.
    EXPECT_NE(hand->parent()->rotation(), hand->parent()->parent()->rotation());
}

INSTANTIATE_TEST_SUITE_P(Watched, TransformTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "watched" : "unwatched"; });

} // namespace
