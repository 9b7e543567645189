/*
 * Checks how World::loadSceneNow treats broken and composed scene data from the core test content
 * folder. A load that returns false must leave the scene loaded before it active, whereas a
 * reference to a missing path costs only one log line and an empty Ref. Each test builds its own
 * World through testConfig, which also registers Probe and clears the shared journal.
 */
#include <gtest/gtest.h>

#include "probe.h"

using namespace engine;

namespace {

TEST(SceneFiles, BrokenFilesFailCleanlyAndNameWhatIsWrong) {
    struct Case {
        const char* scene;
        std::vector<std::string> mustName;
    };
    const Case cases[] = {
        {"broken_syntax", {"broken_syntax.json"}},
        {"broken_field", {"broken_field.json", "Outer/Inner", "Probe", "value"}},
        {"unknown_class", {"unknown_class.json", "Y", "NoSuchThing"}},
        {"missing_scene", {"missing_scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        World world(test::testConfig());
        // A good scene goes in first, so that the failed load has a name and an object count to
        // preserve.
        ASSERT_TRUE(world.loadSceneNow("one"));
        const size_t before = world.objectCount();
        support::LogCapture log;
        EXPECT_FALSE(world.loadSceneNow(c.scene));
        // This must be an ASSERT: the failure message two lines down indexes lines[0].
        ASSERT_EQ(log.lines.size(), 1u);
        for (const auto& word : c.mustName) EXPECT_TRUE(log.contains(word)) << log.lines[0];
        EXPECT_EQ(world.activeSceneName(), "one") << "the old scene stays";
        EXPECT_EQ(world.objectCount(), before) << "nothing half-built is left";
    }
}

TEST(SceneFiles, DanglingReferenceIsLoggedAndLeftEmpty) {
    World world(test::testConfig());
    support::LogCapture log;
    EXPECT_TRUE(world.loadSceneNow("dangling_ref"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("Nowhere/At/All"));
    EXPECT_TRUE(world.find("Z")->getComponent<test::Probe>()->target.empty());
}

TEST(SceneFiles, IncludeWithAParentGraftsItsObjectsThere) {
    World world(test::testConfig());
    ASSERT_TRUE(world.loadSceneNow("grafted"));
    GameObject* button = world.findPath("Canvas/Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy()) << "it lives under the switched-off panel";
    EXPECT_EQ(button->parent()->child(1), button) << "after the panel's own children";
    EXPECT_EQ(button->getComponent<test::Probe>()->target.get(), world.findPath("Canvas/Panel/Title"));

    std::vector<std::string> errors;
    // The sink holds errors by reference, so it is reset straight after the load, before the
    // ASSERT below can return with the lambda still installed.
    setLogSink([&](LogLevel l, std::string_view s) {
        if (l == LogLevel::Error) errors.emplace_back(s);
    });
    EXPECT_FALSE(world.loadSceneNow("graft_missing"));
    resetLogSink();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("elsewhere.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Canvas/Nowhere"), std::string::npos) << errors[0];
    EXPECT_EQ(world.activeSceneName(), "grafted");
}

} // namespace
