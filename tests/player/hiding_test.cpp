// Hiding: the volumes the player walks into, the six hide buttons, the bed zone and the bed
// cameras' turn toward her, in the small house with the game's hiding places and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemy/EnemyAIHagwen.h"
#include "engine/physics/colliders.h"
#include "fixture.h"
#include "player/CameraFollowExample.h"
#include "player/hideButtons.h"
#include "player/hidingZones.h"

namespace {

using engine::Vec3;

// Shared ground for the zone and camera tests: one house, her AI component, an eye object made for
// the test and the house's own crouch button. The raw pointers do not own anything; they point
// into the world held by `house`, so they are good for one test only.
struct Hiding : ::testing::Test {
    test::House house;
    enemy::EnemyAIHagwen* her = nullptr;
    engine::GameObject* eyes = nullptr;
    engine::GameObject* crouch = nullptr;

    // `house` is built as a member before this runs, so the lookups already have a loaded scene.
    // `Buttons::SetUp` calls this first and then adds its own wiring.
    void SetUp() override {
        her = house.at("HagwenParent").getComponent<enemy::EnemyAIHagwen>();
        eyes = &house.w().createObject("TestEyes");
        crouch = &house.at("UI/CrouchButtonParent/PlayerHukarSigButton");
    }

    /// A trigger volume 2 x 3 x 2 on the floor at (x, z) with the zone T wired to her, her eye
    /// and the crouch button.
    template <class T> T& zone(float x, float z, Vec3 size = {2, 3, 2}) {
        engine::GameObject& o = house.w().createObject("TestZone");
        o.setPosition({x, 1.5f, z});
        auto* box = o.addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        T* t = o.addComponent<T>();
        // Each zone type declares a different subset of these references. The condition depends on
        // T, so the branch for a member T lacks is never instantiated and one helper serves them
        // all.
        if constexpr (requires { t->hagwen; }) t->hagwen.reset(her);
        if constexpr (requires { t->hagwenEyes; }) t->hagwenEyes.reset(eyes);
        if constexpr (requires { t->crouchButton; }) t->crouchButton.reset(crouch);
        return *t;
    }
    // Goes to the spot through `house.place` at a fixed height of 1.4, so a test varies only x and
    // z. Entering and leaving a zone are two calls with different spots.
    void walkTo(float x, float z) { house.place({x, 1.4f, z}); }
};

// The zones line up on the spawn's x, so which volume holds the player is decided by z alone.
constexpr float kX = test::kSpawn.x;

// Runs the five zone types through the same enter and leave cycle. The differences sit in the
// table: each sets `playerHiding`, while the hole flag, the lost sight, the crouch button and her
// eye vary by type.
TEST_F(Hiding, EachWalkInPlaceSetsItsFlagsInsideAndClearsThemOnLeaving) {
    struct Row {
        const char* what;
        // The fixture comes in as an argument because the lambdas capture nothing. Each row fixes
        // the zone type at compile time, which a plain data field could not do.
        std::function<void(Hiding&, float z)> make;
        // What being inside does: sets `playerInHole`, clears `seePlayer`, switches the crouch
        // button off, switches her eye off.
        bool hole, seeLost, crouchOff, eyesOff;
    };
    const Row rows[] = {
        {"wardrobe", [](Hiding& t, float z) { t.zone<player::gardeTrigger>(kX, z); }, false, false, false, false},
        {"hole", [](Hiding& t, float z) { t.zone<player::hideTrigger>(kX, z); }, true, false, false, false},
        {"cage", [](Hiding& t, float z) { t.zone<player::closePrisonDoorSimple>(kX, z); }, false, false, false, false},
        {"crawl space", [](Hiding& t, float z) { t.zone<player::crawlHoleTrigger>(kX, z); }, true, true, true, false},
        {"duct", [](Hiding& t, float z) { t.zone<player::crawlVentilTrumma>(kX, z); }, true, true, true, true},
    };
    // Zones from earlier rows stay in the world, so each row gets its own place. They stand at z
    // 5, 13, 21, 29 and 37, each reaching 1 either way. The exit spot at z + 4, such as 9 between
    // 4..6 and 12..14, is therefore 3 clear of both neighbours.
    float z = 5;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.make(*this, z);
        // Set again for each row, since the crawl space clears it and the duct's row must start
        // from true to show that it clears it too.
        her->seePlayer = true;
        walkTo(kX, z);
        EXPECT_TRUE(her->playerHiding);
        EXPECT_EQ(her->playerInHole, r.hole);
        EXPECT_EQ(her->seePlayer, !r.seeLost);
        EXPECT_EQ(crouch->activeSelf(), !r.crouchOff) << "the crouch button";
        EXPECT_EQ(eyes->activeSelf(), !r.eyesOff) << "her eye";
        // The same exit checks hold for each row, whatever it switched off. `seePlayer` is left
        // out of them: the table speaks only of what happens to it on entry.
        walkTo(kX, z + 4);
        EXPECT_FALSE(her->playerHiding);
        EXPECT_FALSE(her->playerInHole);
        EXPECT_TRUE(crouch->activeSelf());
        EXPECT_TRUE(eyes->activeSelf());
        z += 8;
    }
}

// The player is at z 9 when the second half starts, well outside the wardrobe at x + 6, so a
// raised `playerHiding` there could only come from the box.
TEST_F(Hiding, TheCrouchButtonZoneOnlyTakesTheButtonAwayAndOnlyThePlayerCounts) {
    zone<player::hideCrouchButton>(kX, 5);
    walkTo(kX, 5);
    EXPECT_FALSE(crouch->activeSelf());
    EXPECT_FALSE(her->playerHiding);
    walkTo(kX, 9);
    EXPECT_TRUE(crouch->activeSelf());

    // a box pushed into a hiding place hides nobody
    zone<player::gardeTrigger>(kX + 6, 5);
    engine::GameObject& box = house.w().createObject("Box");
    box.setPosition({kX + 6, 1, 5});
    box.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    // Kinematic, so gravity does not move it: it stays at y 0.75 to 1.25, wholly inside the
    // volume, for the frames that follow.
    box.addComponent<engine::Rigidbody>()->isKinematic = true;
    house.frames(3);
    EXPECT_FALSE(her->playerHiding);
}

// `playerHiding` is one flag shared by the volumes, with no count of how many hold the player. At
// z 6.5 both volumes contain him; at 8.5 he has left only the wardrobe, whose exit clears the
// shared flag although the hole is still around him. `playerInHole` survives because the
// wardrobe's exit does not touch it.
TEST_F(Hiding, LeavingOneOfTwoOverlappingVolumesClearsHidingWhileStillInTheOther) {
    zone<player::gardeTrigger>(kX, 5, {2, 3, 4});  // z 3..7
    zone<player::hideTrigger>(kX, 8, {2, 3, 4});   // z 6..10
    walkTo(kX, 6.5f);
    ASSERT_TRUE(her->playerHiding);
    ASSERT_TRUE(her->playerInHole);
    walkTo(kX, 8.5f); // out of the wardrobe, still in the hole
    EXPECT_FALSE(her->playerHiding);
    EXPECT_TRUE(her->playerInHole);
}

// ---------------------------------------------------------------- the hide buttons
struct Place {
    const char* button;
    const char* view;        // shown while hidden
    const char* camera;      // takes the hiding rotation
    const char* lid;         // nullptr: no lid
    // Pointers to members, so one loop can check a different pair of flags for each place with
    // `her->*p.kind`. The three beds share `kind`, and `which` tells them apart.
    bool enemy::EnemyAIHagwen::*kind;
    bool enemy::EnemyAIHagwen::*which;
    // Local yaws in degrees: the camera's on hiding, and the player's own on coming out.
    float cameraYaw, leaveYaw;
    const char *hideSound, *leaveSound;
};
using E = enemy::EnemyAIHagwen;
// For the beds, view and camera are the same object. For the coffins and the car the camera is a
// child of the view, so showing and turning are checked on different objects. Other tests use
// entry 0 as bed 1, so the order matters.
const Place kPlaces[] = {
    {"BedButton1", "BedCams/BedCam1Pivot/BedCam1", "BedCams/BedCam1Pivot/BedCam1", nullptr, &E::playerHidingUnderBed,
     &E::hidingUnderBed1, -90, 90, "sfxBedIn", "sfxBedOut"},
    {"BedButton2", "BedCams/BedCam2Pivot/BedCam2", "BedCams/BedCam2Pivot/BedCam2", nullptr, &E::playerHidingUnderBed,
     &E::hidingUnderBed2, -90, 0, "sfxBedIn", "sfxBedOut"},
    {"BedButton3", "BedCams/BedCam3Pivot/BedCam3", "BedCams/BedCam3Pivot/BedCam3", nullptr, &E::playerHidingUnderBed,
     &E::hidingUnderBed3, -90, -90, "sfxBedIn", "sfxBedOut"},
    {"CoffinButton", "CoffinHouse/CoffinHead1", "CoffinHouse/CoffinHead1/CoffinCam1", "CoffinHouse/Lid",
     &E::playerHidingInCoffin, &E::hidingInCoffin4, -180, 0, "sfxCoffinIn", "sfxCoffinOut"},
    {"CoffinButtonBackyard", "CoffinBackyard/CoffinHead2", "CoffinBackyard/CoffinHead2/CoffinCam2",
     "CoffinBackyard/Lid", &E::playerHidingInCoffinBackyard, &E::hidingInCoffinBY, -180, 0, "sfxCoffinIn",
     "sfxCoffinOut"},
    {"CarButton", "CarHead", "CarHead/CarCam", nullptr, &E::playerHidingInCar, &E::hidingInCar, 0, 0, "sfxCarIn",
     "sfxCarOut"},
};

/// The rotation of `o` about its local up axis as Euler angles write it, and its local x angle.
Vec3 localEuler(const engine::GameObject& o) { return o.localEulerAngles(); }
// Compares quaternions, because one rotation has several Euler forms: a yaw of -180 may read back
// as 180. The absolute value is needed since q and -q are the same rotation. The dot product is
// the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
bool sameRotation(const engine::GameObject& o, Vec3 euler) {
    const engine::Quat want = engine::eulerDegrees(euler);
    return std::abs(glm::dot(o.localRotation(), want)) > 0.9999f;
}

struct Buttons : Hiding {
    // the drop, crossbow and shotgun holders, the hand and door buttons, the ring
    engine::GameObject *drop = nullptr, *bow = nullptr, *gun = nullptr, *hand = nullptr, *door = nullptr,
                       *ring = nullptr;
    // The base set-up must come first, as it fills `her`, which the tests here read along with
    // these objects.
    void SetUp() override {
        Hiding::SetUp();
        drop = &house.w().createObject("DropHolder");
        bow = &house.w().createObject("BowHolder");
        gun = &house.w().createObject("GunHolder");
        door = &house.w().createObject("DoorButton");
        hand = &house.at("UI/PickUpButton");
        ring = &house.at("UI/mittenRing");
        // The six buttons are pointed at the same four objects, so one set of checks fits
        // whichever button was tapped. The hand button and the ring are the scene's own and are
        // not rewired here.
        for (const Place& p : kPlaces) {
            auto* b = button(p);
            b->dropButtonHolder.reset(drop);
            b->shootButtonHolder.reset(bow);
            b->shootGunButtonHolder.reset(gun);
            b->openDoorButton.reset(door);
        }
    }
    // Asks for the base type, so it also finds a coffin's derived component; callers that need the
    // lid angles cast the result down.
    player::HideButton* button(const Place& p) {
        return house.at(std::string("UI/AllBedButtons/") + p.button).getComponent<player::HideButton>();
    }
    // Run before a tap, so that finding these objects off afterwards proves the tap did it.
    // Without it a second place would start with the hand button, door button and ring still off
    // from the first.
    void showAll() {
        for (auto* o : {drop, bow, gun, hand, door, ring, &house.at("UI/JoystickParent"),
                        &house.at("UI/CrouchButtonParent")})
            o->setActive(true);
    }
    // Looks the centre up at each tap, so the touch lands on the button where it is now.
    void tap(const Place& p) { house.tap(house.centerOf(std::string("UI/AllBedButtons/") + p.button)); }
};

// One full round trip per place: hide, check the player, view, camera, her flags, the screen and
// the sound, then tap again and check the way back. The places share one house, so each pass must
// set up what it needs and leave its button off.
TEST_F(Buttons, EachPlaceHidesThePlayerTellsHerAndBringsHimOutAgain) {
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.button);
        house.at(std::string("UI/AllBedButtons/") + p.button).setActive(true);
        showAll();
        // Raised by hand so the check after the tap shows that hiding clears it.
        her->playerNearHagwen = true;
        // A yaw of 33 here and 45 on the camera below match no value in the table, so the later
        // rotation checks fail if the button leaves either one unturned.
        house.player->setLocalEulerAngles({0, 33, 0});
        engine::GameObject& view = house.at(p.view);
        engine::GameObject& cam = house.at(p.camera);
        cam.setLocalEulerAngles({0, 45, 0});
        player::HideButton* b = button(p);
        ASSERT_NE(b, nullptr);
        auto* lidButton = dynamic_cast<player::CoffinHideButton*>(b);
        // Ties the component type to the table: a place has a lid exactly when its button is the
        // coffin kind. Past this point `lidButton` is non-null wherever `p.lid` is, which the lid
        // checks rely on.
        ASSERT_EQ(lidButton != nullptr, p.lid != nullptr);
        house.clearPlayed();

        tap(p);
        EXPECT_TRUE(b->PlayerHiding);
        EXPECT_FALSE(house.player->activeSelf());
        EXPECT_TRUE(view.activeSelf());
        EXPECT_TRUE(sameRotation(cam, {0, p.cameraYaw, 0})) << localEuler(cam).y;
        if (p.lid) {
            EXPECT_TRUE(sameRotation(house.at(p.lid), {lidButton->lockRotXNer, 0, 0}));
        }
        EXPECT_TRUE(her->*p.kind);
        EXPECT_TRUE(her->*p.which);
        EXPECT_FALSE(her->playerNearHagwen);
        for (auto* o : {drop, bow, gun, hand, door, ring, &house.at("UI/JoystickParent"),
                        &house.at("UI/CrouchButtonParent")})
            EXPECT_FALSE(o->activeSelf()) << o->name();
        EXPECT_EQ(house.at(std::string("UI/AllBedButtons/") + p.button).getComponent<engine::ScreenTexture>()->texture,
                  b->UnhideTexture);
        // The whole list is compared, so an extra or repeated sound fails as well as a missing
        // one.
        EXPECT_EQ(house.played(), std::vector<std::string>{p.hideSound});

        // The same button now brings him out: the component toggles on its own `PlayerHiding`.
        tap(p);
        EXPECT_FALSE(b->PlayerHiding);
        EXPECT_TRUE(house.player->activeSelf());
        EXPECT_FALSE(view.activeSelf());
        EXPECT_TRUE(sameRotation(*house.player, {0, p.leaveYaw, 0})) << localEuler(*house.player).y;
        if (p.lid) {
            EXPECT_TRUE(sameRotation(house.at(p.lid), {lidButton->lockRotXUpp, 0, 0}));
        }
        EXPECT_FALSE(her->*p.kind);
        EXPECT_FALSE(her->*p.which);
        EXPECT_FALSE(her->playerNearHagwen) << "leaving does not set it";
        // Hiding switched eight objects off, but coming out switches only these five back on.
        for (auto* o : {drop, bow, gun, &house.at("UI/JoystickParent"), &house.at("UI/CrouchButtonParent")})
            EXPECT_TRUE(o->activeSelf()) << o->name();
        for (auto* o : {hand, door, ring}) EXPECT_FALSE(o->activeSelf()) << o->name() << " is the rays' to show";
        EXPECT_EQ(house.at(std::string("UI/AllBedButtons/") + p.button).getComponent<engine::ScreenTexture>()->texture,
                  b->hideTexture);
        // The list was not cleared between the taps, so it holds both sounds in order.
        EXPECT_EQ(house.played(), (std::vector<std::string>{p.hideSound, p.leaveSound}));
        // Off again, so the next pass cannot tap it by accident.
        house.at(std::string("UI/AllBedButtons/") + p.button).setActive(false);
    }
}

TEST_F(Buttons, TheCoffinLidsCloseOverThePlayerAndOpenAsSheThrowsThemOpen) {
    // Closed while inside; open after, at the angle her pull-out gives each lid.
    const std::pair<const char*, float> lids[] = {{"CoffinButton", -153.846f}, {"CoffinButtonBackyard", 165.669f}};
    // The two lids open to different angles about their local x axis but share 0 as the closed
    // one. Besides the numbers, the loop checks that the scene starts each lid at its open angle.
    for (auto [name, open] : lids) {
        auto* b = dynamic_cast<player::CoffinHideButton*>(
            house.at(std::string("UI/AllBedButtons/") + name).getComponent<player::HideButton>());
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->lockRotXNer, 0) << name;
        EXPECT_FLOAT_EQ(b->lockRotXUpp, open) << name;
        EXPECT_TRUE(sameRotation(*b->coffinLock.get(), {open, 0, 0})) << name << " starts open";
    }
}

// Two fingers press in one frame and lift in the next. Each lift counts as its own toggle, so the
// state ends where it began; only the two sounds show that he went in and came out rather than
// nothing happening.
TEST_F(Buttons, TwoTapsEndingInOneFrameHideAndBringThePlayerOutInThatFrame) {
    const Place& p = kPlaces[0];
    // The button starts inactive, so it is switched on by hand instead of walking to the bed.
    house.at("UI/AllBedButtons/BedButton1").setActive(true);
    const engine::Vec2 c = house.centerOf("UI/AllBedButtons/BedButton1");
    engine::InputFrame down, up;
    for (int f : {0, 1}) {
        down.touches.push_back({f, c, {}, engine::TouchPhase::Began, 1});
        up.touches.push_back({f, c, {}, engine::TouchPhase::Ended, 1});
    }
    house.clearPlayed();
    house.w().step(support::kFrame, down);
    house.w().step(support::kFrame, up);
    EXPECT_FALSE(button(p)->PlayerHiding);
    EXPECT_TRUE(house.player->activeSelf());
    EXPECT_FALSE(her->playerHidingUnderBed);
    EXPECT_EQ(house.played(), (std::vector<std::string>{"sfxBedIn", "sfxBedOut"}));
}

// The button follows the bed's zone, and hiding must not upset that: the player object is switched
// off while still inside, and the button has to stay on or he could not get out again.
TEST_F(Buttons, ABedsButtonShowsOnlyNearItsBedAndStaysWhileThePlayerLiesUnder) {
    engine::GameObject& b = house.at("UI/AllBedButtons/BedButton1");
    ASSERT_FALSE(b.activeSelf());
    house.place({3.2f, 1.4f, 12}); // beside bed 1, where the day starts
    EXPECT_TRUE(b.activeSelf());
    tap(kPlaces[0]);
    // Several frames pass so that a late exit event would have time to show itself.
    house.frames(5);
    EXPECT_TRUE(b.activeSelf()) << "the rig switched off in the zone gets no exit";
    tap(kPlaces[0]);
    house.frames(5);
    EXPECT_TRUE(b.activeSelf());
    // A real walk out of the zone, with the rig active, does switch the button off.
    house.place({6.5f, 1.4f, 9});
    EXPECT_FALSE(b.activeSelf());
}

// ---------------------------------------------------------------- the bed cameras
TEST_F(Hiding, ABedCameraFoundOutTurnsToHerAtItsSpeedAndStopsTheLook) {
    engine::GameObject& cam = house.at("BedCams/BedCam1Pivot/BedCam1");
    cam.setActive(true);
    // The component fills its references and sets the yaw of -90 when it starts, so a frame has to
    // run before they are read.
    house.frames(1);
    auto* eyes1 = cam.getComponent<player::bedEyes>();
    ASSERT_NE(eyes1, nullptr);
    EXPECT_EQ(eyes1->playerStop.get(), &cam);
    auto* look = cam.getComponent<player::CameraFollowExample>();
    EXPECT_EQ(eyes1->playerStopscript.get(), look);
    EXPECT_TRUE(sameRotation(cam, {0, -90, 0}));

    engine::GameObject& body = house.at("HagwenParent");
    const Vec3 before = cam.forward();
    eyes1->lookAtHagwen = true;
    house.frames(1);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The angle is in radians, which makes `speed` radians per second.
    const float turned = std::acos(std::clamp(glm::dot(before, cam.forward()), -1.0f, 1.0f));
    EXPECT_NEAR(turned, eyes1->speed * support::kFrame, 1e-3f);
    EXPECT_FALSE(look->enabled()) << "the player can no longer look away";
    house.frames(200);
    // Taken after the turn from the positions as they are now, so it still holds if she moved
    // meanwhile.
    const Vec3 toHer = glm::normalize(body.position() - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), toHer), 0.9999f);
}

TEST_F(Hiding, EachBedCameraStartsWithItsOwnNameAndTheSameOrientation) {
    const std::pair<const char*, const char*> cams[] = {{"BedCams/BedCam1Pivot/BedCam1", "BedCam1"},
                                                        {"BedCams/BedCam2Pivot/BedCam2", "BedCam2"},
                                                        {"BedCams/BedCam3Pivot/BedCam3", "BedCam3"}};
    for (auto [path, name] : cams) {
        engine::GameObject& cam = house.at(path);
        // A wrong yaw on purpose: the camera must be set to -90 when it starts, not merely happen
        // to be there.
        cam.setLocalEulerAngles({0, 10, 0});
        cam.setActive(true);
        house.frames(1);
        auto* eyes = cam.getComponent<player::BedEyes>();
        ASSERT_NE(eyes, nullptr) << path;
        // An unset reference reads as "-", which gives a clear mismatch instead of a null
        // dereference.
        EXPECT_EQ(eyes->playerStop.get() ? eyes->playerStop->name() : "-", name);
        EXPECT_TRUE(sameRotation(cam, {0, -90, 0})) << path;
        cam.setActive(false);
    }
}

} // namespace
