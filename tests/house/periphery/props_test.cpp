// The props: the car bumper drops at the first touch and goes 30 s later whatever follows, a
// kinematic prop drops and sounds once, a box thuds only on the grass, a prop removes itself.
#include "fixture.h"
#include "house/props.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using periphery_test::PropsWorld;

TEST(CarBumper, DropsAtTheFirstTouchAndGoesThirtySecondsLaterWhateverFollows) {
    PropsWorld p;
    GameObject& bumper = p.prop("Bumper", {0, 0.6f, 0}, {2.5f, 2, 2.5f});
    bumper.addComponent<house::carbumberTrigger>();
    auto* body = bumper.getComponent<engine::Rigidbody>();
    // The reference turns false once the object is destroyed, so it can still be asked after the
    // removal, when `bumper` and `body` must no longer be used.
    engine::Ref<GameObject> alive(&bumper);
    GameObject& rig = p.player({0, 0, -6});
    p.seconds(1);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NEAR(bumper.position().y, 0.6f, 1e-4);

    // The trigger reaches to z -1.25, so a player at -1.2 is inside it and one at -6 is well
    // outside.
    p.movePlayer(rig, {0, 0, -1.2f});
    const double touched = p.now();
    EXPECT_FALSE(body->isKinematic);
    p.seconds(1);
    EXPECT_LT(bumper.position().y, 0.4f) << "it fell to the floor";

    // Out and in again twice: the removal stays where the first touch put it.
    for (double at : {10.0, 25.0}) {
        // seconds() takes a duration, so the time already passed is subtracted; the frames spent
        // in movePlayer() then do not add up. A timer restarted by the touch at 25 s would leave
        // the bumper alive at the last check.
        p.seconds(touched + at - p.now());
        p.movePlayer(rig, {0, 0, -6});
        p.movePlayer(rig, {0, 0, -1.2f});
    }
    p.seconds(touched + 29.8 - p.now());
    EXPECT_TRUE(alive);
    p.seconds(0.4);
    EXPECT_FALSE(alive) << "removed 30 s after the first touch";
}

TEST(DroppingProp, DropsAndSoundsOnceOnly) {
    PropsWorld p;
    GameObject& prop = p.prop("Crate", {0, 1.5f, 0});
    auto* drop = prop.addComponent<house::disableKinematic>();
    drop->sound = PropsWorld::sound("crateLoose");
    GameObject& rig = p.player({0, 0, -6});
    p.seconds(0.5);
    for (int touch = 0; touch < 3; ++touch) {
        // The dropped prop takes its trigger down with it, but the trigger still overlaps the
        // player here, so the second and third touches are real ones.
        p.movePlayer(rig, {0, 0, -0.9f});
        p.seconds(0.5);
        p.movePlayer(rig, {0, 0, -6});
    }
    EXPECT_TRUE(drop->done);
    EXPECT_FALSE(prop.getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_LT(prop.position().y, 0.5f) << "it dropped";
    EXPECT_EQ(p.played("crateLoose"), 1u);
}

TEST(FallingBox, ThudsWhenItLandsOnTheGrassOnly) {
    for (const std::string ground : {"Terrain", "golv"}) {
        SCOPED_TRACE(ground);
        PropsWorld p(ground);
        GameObject& box = p.prop("Box", {0, 2.5f, 0}, {0.6f, 0.6f, 0.6f});
        box.addComponent<house::boxFall>()->boxLjud = PropsWorld::sound("fallBox");
        p.seconds(0.5);
        EXPECT_EQ(p.played("fallBox"), 0u) << "hanging in the air";
        box.getComponent<engine::Rigidbody>()->setKinematic(false);
        p.seconds(2);
        // Shows that the box has landed in both runs, so the silence on "golv" is not that of a
        // box still falling.
        EXPECT_LT(box.position().y, 0.5f);
        EXPECT_EQ(p.played("fallBox"), ground == "Terrain" ? 1u : 0u);
    }
}

TEST(SelfRemovingProp, GoesOnePointThreeSecondsAfterItStarts) {
    PropsWorld p;
    p.seconds(1);
    GameObject& shadow = p.shape("Shadow", {0, 1, 3});
    // Switched off before the component is added, so its count cannot begin until setActive(true).
    // The 3 s wait is longer than the 1.3 s delay and would expose a count that began too early.
    shadow.setActive(false);
    shadow.addComponent<house::destroyInSeconds>();
    engine::Ref<GameObject> alive(&shadow);
    p.seconds(3);
    EXPECT_TRUE(alive) << "it counts from its start, not from the scene's";
    shadow.setActive(true);
    // 1.25 s is just short of the delay, and the further 0.1 s takes it past 1.3.
    p.seconds(1.25);
    EXPECT_TRUE(alive);
    p.seconds(0.1);
    EXPECT_FALSE(alive);
}

} // namespace
