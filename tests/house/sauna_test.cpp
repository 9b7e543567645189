// The sauna trap in the real house, worked through the use button: the heat switch, the bar
// across the door, her heat and door clocks, the bar knocked off, the steam.
#include "engine/navigation/nav_obstacle.h"
#include "engine/render/renderers.h"
#include "house/openDoors.h"
#include "house/sauna.h"
#include "tests/house/trap_house.h"

namespace {

using namespace traptest;
using support::kFrame;

constexpr Vec3 kSwitch{14.87f, -2.0f, 3.3f};
// The bar sits at a different place when it is down, so a test has to aim at the point that fits
// its current state or the ray misses it.
constexpr Vec3 kBarUp{14.8f, -1.1f, 2.75f};
constexpr Vec3 kBarDown{14.8f, -1.9f, 2.0f};
constexpr Vec3 kInSauna{17.0f, kCellar, 2.8f};
// The player's position is that of the rig's origin, 1.4 above the floor (-3.4 + 1.4 = -2.0),
// while hers is given at floor height.
constexpr Vec3 kByTheSauna{13.5f, kCellar + kStand, 2.4f};

// The house is loaded first, then the parts are looked up once; a wrong path throws before the
// test body starts. The references are not refreshed, so a part must not be touched through them
// after it has been destroyed.
struct Sauna : TrapHouse {
    GameObject& bar = at("SaunaTrap/BastuBom");
    GameObject& knob = at("SaunaTrap/BastuSpak");
    GameObject& door = at("Fixtures/Doors/SaunaDoor/Door");
    GameObject& steam = at("SaunaTrap/BastuSteam");
    GameObject& noise = at("HagwenZones/NoiceObjectBastu");
    // Must stay below door, since members are initialized in the order they are declared and this
    // one reads door.
    engine::NavMeshObstacle& carve = *door.getComponent<engine::NavMeshObstacle>();

    Sauna() {
        // She waits on the ground floor unless a test shuts her in.
        placeHer({11.0f, 0.0f, 3.0f});
        placePlayer(kByTheSauna);
        // Gives the steam zone time to notice the player; several tests rely on the steam object
        // being active from here on.
        run(0.3);
    }
    void use(Vec3 p) {
        aim(p);
        pressUse();
    }
    // Call it after aiming: aiming runs frames, and this way she spends only a few of them inside
    // before the bar drops. A failed ASSERT returns from this helper only, not from the calling
    // test.
    void shutHerIn() {
        placeHer(kInSauna, 90);
        frame();
        ASSERT_TRUE(her().hagwenInBastu);
    }
    // Reads the emitter, not whether the object is active. The heat switch controls emission,
    // while the player's position shows or hides the object.
    bool heatOn() const { return steam.getComponent<engine::ParticleEmitter>()->emitting; }
};

TEST(SaunaTrap, BarDroppedWithHerOutsideLocksTheDoorFromThePressOn) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.steam.activeSelf()) << "the player stands in the steam zone by the sauna";
    EXPECT_EQ(s.door.tag(), "innerdoorClosed");
    s.aim(kBarUp);
    ASSERT_EQ(s.looksAt(), &s.bar);
    EXPECT_TRUE(s.useButtonShown());
    // Counts are compared with a starting value, so sounds played earlier in the house do not
    // matter.
    const size_t thuds = s.audio().timesPlayed("saunaBarDown");
    s.pressUse();
    // Read after the frames that the touch itself takes. The press may have landed a frame
    // earlier, hence the tolerance of two frames below.
    const double pressed = s.now();
    EXPECT_EQ(s.door.tag(), "bastudoorLocked");
    EXPECT_EQ(s.bar.tag(), "Untagged");
    EXPECT_TRUE(s.her().bastuBomNere) << "her flag changes at the press";
    EXPECT_EQ(s.audio().timesPlayed("saunaBarDown"), thuds + 1);
    bool noiseSeen = false, carved = false;
    // The condition also samples both flags each time it is checked and keeps them set, so even a
    // short burst of noise or carving during the bar's move is caught.
    s.runUntil([&] {
        noiseSeen |= s.noise.activeSelf();
        carved |= s.carve.carve;
        return s.bar.compareTag("bastubomNere");
    }, 1.5);
    EXPECT_NEAR(s.now() - pressed, 1.0, 2 * kFrame) << "the bar's tag follows 1 s later";
    EXPECT_FALSE(noiseSeen) << "she is not inside: nothing for her to hear";
    EXPECT_FALSE(carved);
    EXPECT_EQ(s.door.tag(), "bastudoorLocked");
    EXPECT_FALSE(s.useButtonShown()) << "the press is spent";
}

TEST(SaunaTrap, TheBarDoesNothingWhileTheDoorIsNotClosed) {
    for (const char* tag : {"innerdoorOpen", "Untagged", "innerdoorLocked"}) {
        SCOPED_TRACE(tag);
        Sauna s;
        ASSERT_TRUE(s.loaded);
        // Written straight to the tag, so the three states are tested without running the door
        // through its movements.
        s.door.setTag(tag);
        s.aim(kBarUp);
        s.at("DoorUI/OpenDoorButton").setActive(false);
        s.frame();
        EXPECT_FALSE(s.useButtonShown()) << "no offer: the button keeps its state";
        s.pressUse();
        // Longer than the 1 s after which a dropped bar gets its new tag, so a late change would
        // show up too.
        s.run(1.2);
        EXPECT_EQ(s.bar.tag(), "bastubomUppe");
        EXPECT_EQ(s.door.tag(), tag);
        EXPECT_FALSE(s.her().bastuBomNere);
    }
}

TEST(SaunaTrap, BarDroppedOnHerCarvesAndSoundsTheNoiseForOneSecond) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    const double pressed = s.now();
    EXPECT_TRUE(s.noise.activeSelf());
    EXPECT_TRUE(s.carve.carve);
    ASSERT_TRUE(s.runUntil([&] { return !s.noise.activeSelf(); }, 1.5));
    EXPECT_NEAR(s.now() - pressed, 1.0, 2 * kFrame);
    EXPECT_EQ(s.bar.tag(), "bastubomNere");
    EXPECT_TRUE(s.carve.carve) << "she stays carved in while barred";
}

// Her heat clock starts at 15 s and her door clock at 20 s, so with heat on she dies while the
// door is still barred. The limit of 16 s leaves one second of slack.
TEST(SaunaTrap, HeatAndBarKillHerThroughTheUseButton) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.use(kSwitch);
    EXPECT_EQ(s.knob.tag(), "bastuspakOn");
    EXPECT_TRUE(s.heatOn());
    EXPECT_TRUE(s.her().bastuswitchOn);
    EXPECT_EQ(s.audio().timesPlayed("saunaSwitch"), 1u);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    const double barred = s.now();
    ASSERT_TRUE(s.runUntil([&] { return s.her().bastuKilled; }, 16));
    EXPECT_NEAR(s.now() - barred, 15.0, 3 * kFrame);
    EXPECT_FALSE(s.her().hagwenInBastu);
    EXPECT_EQ(s.door.tag(), "bastudoorLocked") << "she died before her door clock ran out";
}

TEST(SaunaTrap, HeatOffAndOnAgainRestartsHerHeatFromTwentySeconds) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.use(kSwitch);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    s.run(5);
    // 15 s at the start less 5 s barred with the heat on.
    EXPECT_NEAR(s.her().bastuTimer, 10, 0.1);
    s.use(kSwitch);
    EXPECT_EQ(s.knob.tag(), "bastuspakOff");
    EXPECT_FALSE(s.heatOn());
    EXPECT_FLOAT_EQ(s.her().bastuTimer, 20);
    s.run(0.5);
    s.use(kSwitch);
    EXPECT_TRUE(s.her().bastuswitchOn);
    s.run(3);
    // 20 - 3 = 17. Had the clock kept running during the half second without heat, it would read
    // 16.5 and fail.
    EXPECT_NEAR(s.her().bastuTimer, 17, 0.1) << "from 20 s, not from 15 s";
    EXPECT_TRUE(s.her().hagwenInBastu);
}

TEST(SaunaTrap, WithoutHeatTheDoorTurnsAndOpensAndLiftingTheBarWritesClosed) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    const double barred = s.now();
    auto& e = s.her();
    ASSERT_TRUE(s.runUntil([&] { return e.bastuTimeOff; }, 21));
    EXPECT_NEAR(s.now() - barred, 20.0, 3 * kFrame);
    EXPECT_EQ(s.door.tag(), "innerdoorLocked");
    EXPECT_FALSE(s.carve.carve);
    // Standing at it she would open a locked door herself after 4 s; while she leaves it be,
    // her safe clock opens it 30 s after it turned.
    auto* clips = s.door.getComponent<engine::ClipPlayer>();
    // The flag is written again at every check, so she keeps ignoring the door for the whole wait.
    // The expected time is 20 s until the door turns plus 30 s on her safe clock.
    ASSERT_TRUE(s.runUntil([&] {
        e.stopSeeLockedDoor = true;
        return clips->isPlaying("InnerdoorOpen");
    }, 31));
    EXPECT_NEAR(s.now() - barred, 50.0, 3 * kFrame);
    s.run(1.5);
    // Without this the final check for innerdoorClosed would prove nothing, as the door could have
    // been closed already.
    ASSERT_NE(s.door.tag(), "innerdoorClosed");
    s.placeHer({11.0f, 0.0f, 3.0f});

    // The bar is still down over the open door: lifting it writes a closed door whatever the
    // door says (the next use of the door puts that right).
    s.aim(kBarDown);
    ASSERT_EQ(s.looksAt(), &s.bar);
    s.pressUse();
    const double lifted = s.now();
    EXPECT_FALSE(e.bastuBomNere);
    EXPECT_FLOAT_EQ(e.bastuSafeTimer, 0);
    EXPECT_EQ(s.bar.tag(), "Untagged");
    ASSERT_TRUE(s.runUntil([&] { return s.bar.compareTag("bastubomUppe"); }, 1.5));
    EXPECT_NEAR(s.now() - lifted, 1.0, 2 * kFrame);
    EXPECT_EQ(s.door.tag(), "innerdoorClosed");
}

TEST(SaunaTrap, LiftingTheBarFreesALockedDoorOneSecondLater) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    s.run(1.2);
    s.door.setTag("innerdoorLocked"); // as her door clock leaves it
    s.aim(kBarDown);
    s.pressUse();
    EXPECT_FALSE(s.carve.carve);
    // 0.9 s and then 1.1 s bracket the one-second delay. Carving ends at the press, but the door's
    // tag waits for the bar to finish moving.
    s.run(0.9);
    EXPECT_EQ(s.door.tag(), "innerdoorLocked");
    s.run(0.2);
    EXPECT_EQ(s.door.tag(), "innerdoorClosed");
}

TEST(SaunaTrap, AKnockedOffBarFallsUnsealsTheDoorAndIsGoneTenSecondsLater) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    s.run(1.2);
    ASSERT_EQ(s.door.tag(), "bastudoorLocked");
    GameObject& log = s.world->createObject("Log");
    log.setTag("bomdestroyer");
    // The log starts away from the bar and is moved there after a frame, so the bar sees it enter
    // instead of finding it already inside.
    log.setPosition({13.0f, kCellar + 1.5f, 2.0f});
    log.addComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    s.frame();
    const size_t falls = s.audio().timesPlayed("fallPlank");
    log.setPosition(s.bar.position() + Vec3(0, 0, -0.75f));
    s.frame();
    s.frame();
    EXPECT_EQ(s.bar.tag(), "Untagged");
    EXPECT_FALSE(s.bar.getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(s.her().bastuBomNere);
    EXPECT_EQ(s.door.tag(), "innerdoorClosed") << "a barred door without its bar is a closed door again";
    EXPECT_EQ(s.audio().timesPlayed("fallPlank"), falls + 1);
    // Moving away and back makes a second contact, which must not play the fall again.
    log.setPosition({13.0f, kCellar + 1.5f, 2.0f});
    s.frame();
    log.setPosition(s.bar.position());
    s.frame();
    EXPECT_EQ(s.audio().timesPlayed("fallPlank"), falls + 1) << "it falls once";
    const Vec3 before = s.bar.position();
    s.run(1);
    EXPECT_LT(s.bar.position().y, before.y - 0.3f) << "it falls";
    // With the second above this makes 10.2 s, just past the bar's ten. From here the bar is
    // looked up by path, because s.bar no longer refers to a living object.
    s.run(9.2);
    EXPECT_EQ(s.world->findPath("SaunaTrap/BastuBom"), nullptr);
    s.run(0.5); // her door clock no longer needs the bar: she can open the door
    EXPECT_EQ(s.her().bastuDoorTimer, 20);
}

TEST(SaunaTrap, ABarKnockedOffWhileItMovesStaysUntagged) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    s.aim(kBarUp);
    s.pressUse();
    s.run(0.3);
    // Calls the handler directly so that the hit lands 0.3 s into the bar's one-second move. The
    // log is created far away, so physics reports no second contact with the bar.
    s.bar.getComponent<house::bomDestroyTrigger>()->onTriggerEnter(
        *[&] {
            GameObject& log = s.world->createObject("Log");
            log.setTag("bomdestroyer");
            log.setPosition({10, kCellar + 1, 10});
            return log.addComponent<engine::SphereCollider>();
        }());
    // 1.3 s after the press the timed tag change is due; the fallen bar must not receive
    // bastubomNere from it.
    s.run(1.0);
    EXPECT_EQ(s.bar.tag(), "Untagged") << "a fallen bar is no use target";
    EXPECT_EQ(s.door.tag(), "innerdoorClosed");
}

TEST(SaunaTrap, MissingPartsAreLoggedAndSkipped) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    // Started after the house has loaded, so only messages caused by the missing parts are
    // counted.
    support::LogCapture log;
    s.world->destroy(s.noise);
    s.world->destroy(s.steam);
    s.frame();
    s.use(kSwitch);
    EXPECT_EQ(s.knob.tag(), "bastuspakOn");
    EXPECT_TRUE(s.her().bastuswitchOn);
    s.aim(kBarUp);
    s.shutHerIn();
    s.pressUse();
    s.run(1.2);
    EXPECT_EQ(s.bar.tag(), "bastubomNere");
    EXPECT_EQ(s.door.tag(), "bastudoorLocked");
    EXPECT_GE(log.count("noiceObjectBastu"), 1);
    EXPECT_GE(log.count("bastuSteam"), 1);
}

// The heat is not touched here: the steam object follows the player's position alone.
TEST(SaunaTrap, TheSteamZonesShowAndHideTheSteam) {
    Sauna s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.steam.activeSelf());
    s.placePlayer({12.0f, kCellar + kStand, 6.4f});
    s.run(0.2);
    EXPECT_FALSE(s.steam.activeSelf());
    s.placePlayer(kByTheSauna);
    s.run(0.2);
    EXPECT_TRUE(s.steam.activeSelf());
}

} // namespace
