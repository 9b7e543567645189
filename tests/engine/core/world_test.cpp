/*
 * Checks how a World finds, tags, copies, loads and steps its objects, partly on objects made in
 * code and partly on scenes and templates from the core test content folder. WorldTest gives each
 * test a new World, whose config registers Probe and clears the journal. Probe's callbacks then
 * write lines there, and the tests count them to show that creation, destruction and scene-loaded
 * calls came once. Lookups are compared by address, so a copy cannot pass for its original.
 */
#include <gtest/gtest.h>

#include "probe.h"

using namespace engine;
using test::journal;
using test::kFrame;
using test::Probe;

namespace {

struct WorldTest : ::testing::Test {
    World world{test::testConfig()};
};

TEST_F(WorldTest, FindByNameSeesActiveObjectsOnlyInSceneOrder) {
    GameObject& first = world.createObject("Nav1");
    GameObject& second = world.createObject("Nav1");
    EXPECT_EQ(world.find("Nav1"), &first);
    first.setActive(false);
    EXPECT_EQ(world.find("Nav1"), &second);
    second.setActive(false);
    EXPECT_EQ(world.find("Nav1"), nullptr);
    EXPECT_EQ(world.findPath("Nav1"), &first) << "paths see inactive objects";
    first.setActive(true);
    second.setName("Other");
    EXPECT_EQ(world.find("Nav1"), &first);
    first.setName("Later");
    // The object takes the name back while still switched off, so on activation it must be found
    // under its current name, not the "Other" it had before.
    second.setName("Nav1");
    second.setActive(true);
    EXPECT_EQ(world.find("Nav1"), &second);
}

TEST_F(WorldTest, FindByTag) {
    world.setTags({"door"});
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    a.setTag("door");
    b.setTag("door");
    EXPECT_EQ(world.findWithTag("door"), &a);
    EXPECT_EQ(world.findAllWithTag("door").size(), 2u);
    a.setTag("Untagged");
    EXPECT_EQ(world.findWithTag("door"), &b);
}

TEST_F(WorldTest, TagsFromSceneDataAndTemplatesAreFoundByTag) {
    ASSERT_TRUE(world.loadSceneNow("one"));
    EXPECT_EQ(world.findWithTag("door"), world.find("A"));
    GameObject* t = world.instantiate("Teddy", {}, Quat(1, 0, 0, 0));
    ASSERT_NE(t, nullptr);
    // One from the scene, which is A, and one from the Teddy copy.
    EXPECT_EQ(world.findAllWithTag("door").size(), 2u);
    EXPECT_TRUE(world.findAllWithTag("Untagged").size() >= 3u);
    // Objects that got a tag from data must not also be listed under the default one.
    for (GameObject* o : world.findAllWithTag("Untagged")) EXPECT_EQ(o->tag(), "Untagged");
}

TEST_F(WorldTest, TemplateCopyIsNamedCloneKeepsTagAndResolvesItsOwnReferences) {
    ASSERT_TRUE(world.loadSceneNow("one"));
    GameObject* t = world.instantiate("Teddy", {1, 0, 2}, eulerDegrees({0, 90, 0}));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Teddy(Clone)");
    EXPECT_EQ(t->tag(), "door");
    EXPECT_NEAR(glm::distance(t->position(), Vec3(1, 0, 2)), 0, 1e-5);
    auto* p = t->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target.get(), t->findChild("Ear"));
    // The label from the template is already in place when onCreate runs; otherwise this line
    // would read "new.create".
    EXPECT_EQ(journal().count("teddy.create"), 1);

    GameObject* copy = world.instantiate(*t, {0, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The suffix is added to the name of whatever is copied, so copying a copy stacks it.
    EXPECT_EQ(copy->name(), "Teddy(Clone)(Clone)");
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->findChild("Ear")) << "inner references follow the copy";

    EXPECT_EQ(world.instantiate("NoSuchTemplate", {}, {}), nullptr);
}

TEST_F(WorldTest, CopyOfASceneObjectKeepsOuterReferences) {
    ASSERT_TRUE(world.loadSceneNow("one"));
    GameObject* a = world.find("A");
    GameObject* copy = world.instantiate(*a, {}, Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Child lies outside the copied object, so the reference goes on pointing at the original. A
    // target inside the copied tree, like Teddy's Ear, is redirected to the copy's own.
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), world.findPath("B/Child"));
}

TEST_F(WorldTest, SceneLoadIsDeferredAndKeepsPersistentObjects) {
    // Static because a local class cannot use its enclosing function's automatic variables. It is
    // reset by hand, since a static would keep its value if the test ran again in the same
    // process.
    static bool ranAfter;
    ranAfter = false;
    class Loader : public Component {
    public:
        void update() override {
            if (world().activeSceneName() != "one") return;
            world().loadScene("two");
            // Evaluated after loadScene has returned, so it is true only if the switch is put off
            // until later in the step.
            ranAfter = world().activeSceneName() == "one";
        }
    };
    ComponentRegistry::global().add<Loader>("Loader");
    ASSERT_TRUE(world.loadSceneNow("one"));
    EXPECT_EQ(world.activeSceneBuildIndex(), 0);
    // Probe appends the build index to its line: "one" has index 0 and "two" has index 1, hence
    // keeper.loaded1 further down.
    EXPECT_EQ(journal().count("a.loaded0"), 1);
    GameObject& keeper = world.createObject("Keeper");
    auto* p = keeper.addComponent<Probe>();
    // Set after addComponent, so this probe's creation line starts with "new" and only its later
    // lines with "keeper".
    p->label = "keeper";
    world.keepAcrossLoads(keeper);
    world.find("A")->addComponent<Loader>();
    world.step(kFrame);
    EXPECT_TRUE(ranAfter) << "code after the load call runs in the old scene";
    EXPECT_EQ(world.activeSceneName(), "two");
    EXPECT_EQ(world.activeSceneBuildIndex(), 1);
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_NE(world.find("FromPart"), nullptr) << "objects of included files load too";
    EXPECT_EQ(world.find("Keeper"), &keeper);
    EXPECT_EQ(journal().count("keeper.loaded1"), 1);
    EXPECT_EQ(journal().count("a.destroy"), 1);
}

TEST_F(WorldTest, SceneObjectsWakeInOrderAndInactiveOnesWait) {
    ASSERT_TRUE(world.loadSceneNow("one"));
    EXPECT_EQ(journal().count("a.create"), 1);
    EXPECT_EQ(journal().count("off.create"), 0);
    auto* a = world.find("A")->getComponent<Probe>();
    EXPECT_EQ(a->target.get(), world.findPath("B/Child"));
    EXPECT_EQ(world.findPath("B/Child")->position(), Vec3(1, 2, 3));
    // Looked up by path because find skips inactive objects. The component has been there since
    // the load, but its onCreate waits for this first activation.
    world.findPath("Off")->setActive(true);
    EXPECT_EQ(journal().count("off.create"), 1);
}

TEST_F(WorldTest, ComponentByClassNameAndOperationsByName) {
    GameObject& o = world.createObject("o");
    Component* c = o.addComponent("Probe");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(o.getComponent("Probe"), c);
    EXPECT_EQ(o.getComponent("Missing"), nullptr);
    EXPECT_EQ(o.addComponent("Missing"), nullptr);
    EXPECT_TRUE(o.sendMessage("ping"));
    EXPECT_EQ(journal().count("new.ping"), 1);
    EXPECT_FALSE(o.sendMessage("nothing"));
}

TEST_F(WorldTest, FieldsRoundTripThroughTheRegistry) {
    GameObject& o = world.createObject("o");
    auto* p = o.addComponent<Probe>();
    p->value = 42;
    p->label = "x";
    Json fields = writeFields(*p, SaveContext{});
    EXPECT_EQ(fields["value"], 42);
    // A second Probe on the same object starts with value 0, so the 42 checked below can only come
    // from the Json.
    auto* q = o.addComponent<Probe>();
    LoadContext ctx;
    ctx.world = &world;
    std::string err;
    ASSERT_TRUE(readFields(*q, fields, ctx, err)) << err;
    EXPECT_EQ(q->value, 42);
    // Text in an int field makes the read return false and name the field in err. What q holds
    // afterwards is not checked.
    EXPECT_FALSE(readFields(*q, Json{{"value", "text"}}, ctx, err));
    EXPECT_NE(err.find("value"), std::string::npos);
}

} // namespace
