// The crossbow and the shotgun in the real house: the arrow's flight, hit and pick-up, the
// shot's reach, noise and push, the parts table, and both weapons through their fire buttons.
#include <gtest/gtest.h>

#include "days/hagwenRestart.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "engine/screen/screen_elements.h"
#include "house/BearTrap.h"
#include "player/pickUp.h"
#include "player/weapons.h"
#include "tests/enemy/house_fixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

const std::string kCam = "Player/CameraShakeAnim/HeadBob/Main Camera";
const std::string kHand = kCam + "/HandAnchor/";
const std::string kArrowButton = "UI/ShootButtonHolder/ArrowButton";
const std::string kShootButton = "UI/ShootGunButtonHolder/ShootButton";
// In the hall, at its south end, looking up its length.
constexpr Vec3 kHim{12, 1.4f, 1.5f};

struct Armed : enemytest::House {
    explicit Armed(int diff = 0) : House(diff) {
        run(0.5); // the start puts him at his start point first
        placePlayer(kHim);
        run(0.2);
    }
    GameObject& at(const std::string& path) const {
        GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    player::pickUp& hub() const { return *at("Player").getComponent<player::pickUp>(); }
    player::ShootArrow& crossbow() const { return *at(kHand + "armborst").getComponent<player::ShootArrow>(); }
    player::shootGun& shotgun() const { return *at(kHand + "oldShotgun").getComponent<player::shootGun>(); }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }

    /// The crossbow in his hand, loaded, as the item hub leaves it.
    void holdLoadedCrossbow() {
        auto& h = hub();
        h.havearmborst = h.haveArrow = h.armborstArrowOK = true;
        for (const char* p : {"armborst", "armborst/Armborstladdad", "armborst/arrowArmborst"}) at(kHand + p).setActive(true);
        at(kHand + "armborst/ArmborstOladdad").setActive(false);
        at(kArrowButton).setActive(true);
        at(kCam + "/ShootArrowRay").setActive(true);
    }
    /// The shotgun in his hand, loaded or not.
    void holdShotgun(bool loaded) {
        auto& h = hub();
        h.haveoldShotgun = true;
        h.oldShotgunLoaded = loaded;
        at(kHand + "oldShotgun").setActive(true);
        at(kShootButton).setActive(loaded);
        at(kCam + "/ShootRay").setActive(loaded);
    }
    void aim(const std::string& ray, Vec3 p) {
        GameObject& r = at(kCam + "/" + ray);
        r.setRotation(engine::lookRotation(p - r.position()));
    }
    Vec3 herChest() const { return body().position() + Vec3(0, 1.3f, 0); }
    /// A finger down and up on a button.
    void tap(const std::string& path) {
        auto* t = at(path).getComponent<engine::ScreenTexture>();
        ASSERT_NE(t, nullptr);
        const engine::Vec2 px = t->screenRect().center();
        engine::InputFrame down, up;
        down.touches.push_back({0, px, {}, engine::TouchPhase::Began, 1});
        up.touches.push_back({0, px, {}, engine::TouchPhase::Ended, 1});
        hide();
        world->step(support::kFrame, down);
        hide();
        world->step(support::kFrame, up);
    }
    std::vector<GameObject*> all(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : world->allObjects())
            if (o->name() == name && !o->destroyed()) out.push_back(o);
        return out;
    }
};

} // namespace

TEST(Crossbow, TheArrowHitsHerOnceSticksAndBecomesAnArrowToPickUp) {
    Armed h;
    ASSERT_TRUE(h.loaded);
    h.placeHer({12, 0, 7.5f}, 180);
    h.run(0.1);
    h.holdLoadedCrossbow();
    h.aim("ShootArrowRay", h.herChest());
    h.audio().clearPlayed();
    h.tap(kArrowButton);

    // fired: the unloaded look, the button and the hub's load gone
    EXPECT_FALSE(h.crossbow().shooting);
    EXPECT_FALSE(h.shown(kArrowButton));
    EXPECT_FALSE(h.shown(kHand + "armborst/Armborstladdad"));
    EXPECT_FALSE(h.shown(kHand + "armborst/arrowArmborst"));
    EXPECT_TRUE(h.shown(kHand + "armborst/ArmborstOladdad"));
    EXPECT_FALSE(h.hub().armborstArrowOK || h.hub().haveArrow);
    EXPECT_EQ(h.audio().timesPlayed("sfxCrossbowShoot"), 1u);
    ASSERT_EQ(h.all("FlyingArrow(Clone)").size(), 1u);
    engine::Ref<GameObject> flying(h.all("FlyingArrow(Clone)")[0]);

    ASSERT_TRUE(h.runUntil([&] { return h.her().hitByArrow; }, 0.6)) << "6 m at 30 m/s";
    auto* hit = flying->getComponent<player::arrowHit>();
    EXPECT_TRUE(hit->noMoreHit);
    EXPECT_FALSE(hit->enabled());
    EXPECT_EQ(flying->parent(), &h.body()) << "stuck in her";
    EXPECT_TRUE(flying->getComponents<engine::Collider>().empty());

    // one hit per arrow: cleared, she is not hit again by it
    h.run(0.1);
    h.her().hitByArrow = false;
    h.run(0.5);
    EXPECT_FALSE(h.her().hitByArrow);

    // 2 s after the hit it is an arrow lying in the house
    const Vec3 stuckAt = flying->position();
    ASSERT_TRUE(h.runUntil([&] { return !flying; }, 1.6));
    auto arrows = h.all("Arrow(Clone)");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->tag(), "arrow");
    EXPECT_LT(glm::length(arrows[0]->position() - stuckAt), 0.1f);
}

TEST(Crossbow, AtTheOpenSkyTheShotWaitsAndAnUnloadedCrossbowForgetsIt) {
    Armed h;
    ASSERT_TRUE(h.loaded);
    // in the backyard, aiming straight up
    h.placePlayer({12, 1.4f, 19});
    h.run(0.2);
    h.holdLoadedCrossbow();
    GameObject& ray = h.at(kCam + "/ShootArrowRay");
    ASSERT_FALSE(engine::physics(*h.world).raycast(ray.position(), {0, 1, 0}, 100)) << "open sky above";
    h.aim("ShootArrowRay", ray.position() + Vec3(0, 10, 0.01f));
    h.tap(kArrowButton);
    h.run(0.5);
    EXPECT_TRUE(h.crossbow().shooting) << "still pending";
    EXPECT_TRUE(h.all("FlyingArrow(Clone)").empty());
    h.aim("ShootArrowRay", ray.position() + Vec3(0, -2, 3));
    h.frame();
    EXPECT_FALSE(h.crossbow().shooting);
    EXPECT_EQ(h.all("FlyingArrow(Clone)").size(), 1u) << "off as soon as the aim meets the ground";

    // unloaded now: a request is dropped at once and never fires later
    h.crossbow().shooting = true;
    h.frame();
    EXPECT_FALSE(h.crossbow().shooting);
    h.holdLoadedCrossbow();
    h.run(0.3);
    EXPECT_EQ(h.all("FlyingArrow(Clone)").size(), 1u);
    EXPECT_TRUE(h.hub().armborstArrowOK);
}

TEST(Crossbow, AnArrowHitsOnlyWithinItsFirstTwoSeconds) {
    for (double age : {1.5, 2.5}) {
        SCOPED_TRACE(age);
        Armed h;
        ASSERT_TRUE(h.loaded);
        const Vec3 floorAt{15.5f, 0.05f, 5.5f};
        GameObject* a = h.world->instantiate("FlyingArrow", floorAt + Vec3(0, 0.3f, 0), engine::Quat(1, 0, 0, 0));
        ASSERT_NE(a, nullptr);
        h.run(age);
        h.placeHer({a->position().x, 0, a->position().z});
        h.run(0.1);
        EXPECT_EQ(h.her().hitByArrow, age < 2);
    }
}

TEST(Shotgun, EveryShotAlertsHerAndHitsOnlyWithin13Units) {
    struct Row {
        float gap;
        bool hits;
    };
    for (Row r : {Row{11, true}, Row{15, false}}) {
        SCOPED_TRACE(r.gap);
        Armed h;
        ASSERT_TRUE(h.loaded);
        // in the backyard, in the open
        const Vec3 him{3, 1.4f, 18};
        h.placePlayer(him);
        h.placeHer({him.x + r.gap, 0, him.z}, -90);
        h.run(0.1);
        h.holdShotgun(true);
        h.aim("ShootRay", h.herChest());
        engine::RaycastHit seen;
        GameObject& ray = h.at(kCam + "/ShootRay");
        ASSERT_TRUE(engine::physics(*h.world).raycast(ray.position(), ray.forward(), seen, 40));
        ASSERT_EQ(seen.gameObject, &h.body()) << "a clear line to her, not " << seen.gameObject->path() << " at " << seen.distance;
        h.audio().clearPlayed();
        h.tap(kShootButton);
        EXPECT_FALSE(h.hub().oldShotgunLoaded);
        EXPECT_FALSE(h.shown(kShootButton));
        EXPECT_TRUE(h.at(kHand + "oldShotgun").getComponent<engine::ClipPlayer>()->isPlaying("Shoot"));
        EXPECT_TRUE(h.at(kHand).getComponent<engine::ClipPlayer>()->isPlaying("shootGun"));
        EXPECT_EQ(h.audio().timesPlayed("sfxGunShot"), 1u);
        EXPECT_EQ(h.all("ShotgunNoise(Clone)").size(), 1u);
        h.run(0.05);
        EXPECT_EQ(h.her().hitByGun, r.hits);
    }
}

TEST(Shotgun, OnlyALoadedShotgunFiresAndTheShotSnapsABearTrap) {
    Armed h;
    ASSERT_TRUE(h.loaded);
    GameObject* trap = h.world->instantiate("BearTrap", {12, 0.05f, 5.5f}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(trap, nullptr);
    h.run(1);
    h.holdShotgun(false);
    h.aim("ShootRay", trap->position());
    h.audio().clearPlayed();
    h.shotgun().shooting = true;
    h.frame();
    EXPECT_FALSE(h.shotgun().shooting) << "the request is spent";
    EXPECT_EQ(h.audio().timesPlayed("sfxGunShot"), 0u);
    EXPECT_TRUE(h.all("ShotgunNoise(Clone)").empty());

    h.holdShotgun(true);
    const Vec3 trapAt = trap->position();
    h.tap(kShootButton);
    EXPECT_EQ(h.audio().timesPlayed("sfxGunShot"), 1u);
    // The trap takes the shot on its next frame: it snaps shut and holds still where it lay.
    h.run(0.3);
    auto* bear = trap->getComponent<house::BearTrap>();
    EXPECT_FALSE(bear->beartrapShot) << "taken";
    EXPECT_TRUE(bear->beartrapOn) << "snapped";
    EXPECT_LT(glm::length(trap->position() - trapAt), 0.5f);
    // the shot's noise object lands on the floor and she goes to it
    EXPECT_TRUE(h.runUntil([&] { return h.her().hagwenHearObject; }, 2));
}

TEST(ShotgunTable, PartsCarriedInAreLaidDownAndTheThirdCompletesTheGunInTheSameStep) {
    Armed h;
    ASSERT_TRUE(h.loaded);
    auto& table = *h.at("ShotgunTable/DeliverShotgunParts").getComponent<player::DeliverShotgunParts>();
    auto& hub = h.hub();
    hub.havegunDel1 = true;
    h.at(kHand + "gunDel1").setActive(true);
    h.at("UI/DropButtonHolder/DropButton").setActive(true);
    h.placePlayer(h.at("ShotgunTable/DeliverShotgunParts").position() + Vec3(0, 0.8f, 1.0f));
    h.run(0.1);
    EXPECT_TRUE(table.shotgunPart1);
    EXPECT_FALSE(hub.havegunDel1);
    EXPECT_TRUE(h.shown("ShotgunTable/GunDel1Table"));
    EXPECT_FALSE(h.at(kHand + "gunDel1").activeSelf());
    EXPECT_FALSE(h.at("UI/DropButtonHolder/DropButton").activeSelf());
    EXPECT_EQ(h.audio().timesPlayed("placePart"), 1u);
    EXPECT_FALSE(h.shown("Items/OldShotgunPlace"));

    // the second and the third in one step
    hub.havegunDel2 = hub.havegunDel3 = true;
    h.run(0.03);
    EXPECT_TRUE(table.shotgunPart2 && table.shotgunPart3);
    EXPECT_TRUE(h.shown("Items/OldShotgunPlace/OldShotgun"));
    EXPECT_TRUE(h.shown("ShotgunTable/MoreAmmo/Ammo"));
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(h.shown("ShotgunTable/GunDel" + std::to_string(i) + "Table"));
}

namespace {
/// Takes an item as a player does: lays a copy of its template before him, aims at it and
/// taps the hand button.
void take(Armed& h, const std::string& templ) {
    GameObject& view = h.at(kCam + "/SeeRay");
    const Vec3 at = view.position() + Vec3(0, -1.0f, 1.6f);
    GameObject* it = h.world->instantiate(templ, at, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(it, nullptr) << templ;
    h.run(1); // it lands
    h.aim("SeeRay", it->position());
    h.run(0.05);
    ASSERT_TRUE(h.shown("UI/PickUpButton")) << templ;
    h.tap("UI/PickUpButton");
    h.run(0.05);
}
/// Aims at an object lying in the house and taps the hand button.
void takeLying(Armed& h, const std::string& path) {
    GameObject& it = h.at(path);
    h.placePlayer(it.position() + Vec3(0, 1.2f, -1.6f));
    h.run(0.1);
    h.aim("SeeRay", it.position());
    h.run(0.05);
    ASSERT_TRUE(h.shown("UI/PickUpButton")) << path;
    h.tap("UI/PickUpButton");
    h.run(0.05);
}
int startPointUnder(Armed& h) {
    for (int i = 1; i <= 4; ++i)
        if (glm::length(h.body().position() - h.need("HagwenStartPos" + std::to_string(i)).position()) < 0.01f) return i;
    return 0;
}
/// She is knocked out, her ragdoll fades and she is back at a start point.
void expectKnockOutFadeAndRespawn(Armed& h, bool byGun) {
    auto& e = h.her();
    ASSERT_TRUE(h.runUntil([&] { return e.ragdollSpawn; }, 0.6));
    EXPECT_FLOAT_EQ(h.agent().speed, 0);
    if (byGun) {
        ASSERT_TRUE(h.runUntil([&] { return h.find("HagwenForceRagdoll(Clone)") != nullptr; }, 0.1));
        ASSERT_TRUE(h.runUntil([&] { return h.find("HagwenRagdoll(Clone)") != nullptr; }, 5.2));
    } else {
        ASSERT_TRUE(h.runUntil([&] { return h.find("HagwenRagdoll(Clone)") != nullptr; }, 3.2));
    }
    EXPECT_FALSE(h.at("HagwenParent/HagwenAnim/HagwenModel").activeSelf());
    engine::Ref<GameObject> ragdoll(h.find("HagwenRagdoll(Clone)"));
    auto* mesh = ragdoll->findChild("Torso/Mesh")->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(h.runUntil([&] { return mesh->material().color.a < 0.8f; }, 7)) << "the fade";
    ASSERT_TRUE(h.runUntil([&] { return !ragdoll; }, 5));
    ASSERT_TRUE(h.runUntil([&] { return !e.ragdollSpawn; }, 0.1)) << "hard: back at once";
    EXPECT_NE(startPointUnder(h), 0);
    EXPECT_TRUE(h.at("HagwenParent/HagwenAnim/HagwenModel").activeSelf());
}
} // namespace

TEST(WeaponsInTheHouse, TheAssembledShotgunAndTheCrossbowKnockHerOutThroughTheirFireButtons) {
    Armed h(2);
    ASSERT_TRUE(h.loaded);
    auto& hub = h.hub();

    // the three parts, carried one by one to the table
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        h.placePlayer(kHim);
        h.run(0.2);
        take(h, "GunDel" + std::to_string(i));
        bool player::pickUp::*held[] = {&player::pickUp::havegunDel1, &player::pickUp::havegunDel2,
                                        &player::pickUp::havegunDel3};
        ASSERT_TRUE(hub.*held[i - 1]);
        h.placePlayer(h.at("ShotgunTable/DeliverShotgunParts").position() + Vec3(0, 0.8f, 1.0f));
        h.run(0.1);
        EXPECT_FALSE(hub.*held[i - 1]);
    }
    ASSERT_TRUE(h.shown("Items/OldShotgunPlace/OldShotgun"));
    takeLying(h, "Items/OldShotgunPlace/OldShotgun");
    ASSERT_TRUE(hub.haveoldShotgun);
    EXPECT_FALSE(h.shown(kShootButton)) << "empty";
    takeLying(h, "ShotgunTable/MoreAmmo/Ammo");
    ASSERT_TRUE(hub.oldShotgunLoaded);
    ASSERT_TRUE(h.shown(kShootButton));

    // in the hall, she a few metres up it
    h.placePlayer(kHim);
    h.placeHer({12, 0, 7.5f}, 180);
    h.run(0.2);
    h.aim("ShootRay", h.herChest());
    h.tap(kShootButton);
    EXPECT_TRUE(h.her().hitByGun);
    expectKnockOutFadeAndRespawn(h, true);
    EXPECT_EQ(h.body().tag(), "hagwen");

    // the crossbow, loaded with an arrow
    h.placePlayer(kHim);
    h.run(0.2);
    take(h, "Armborst");
    ASSERT_TRUE(hub.havearmborst);
    take(h, "Arrow");
    ASSERT_TRUE(hub.armborstArrowOK);
    ASSERT_TRUE(h.shown(kArrowButton));
    h.placeHer({12, 0, 7.5f}, 180);
    h.run(0.2);
    h.aim("ShootArrowRay", h.herChest());
    h.tap(kArrowButton);
    expectKnockOutFadeAndRespawn(h, false);

    // knocked out by an arrow she stays untagged: the next arrow passes her by
    h.placeHer({12, 0, 7.5f}, 180);
    h.run(0.2);
    take(h, "Arrow");
    h.aim("ShootArrowRay", h.herChest());
    h.tap(kArrowButton);
    h.run(1);
    EXPECT_FALSE(h.her().hitByArrow);
    EXPECT_EQ(h.body().tag(), "Untagged");
}
