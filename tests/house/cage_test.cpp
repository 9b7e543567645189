// The cage under the security camera in the real house: the camera zone springs it once, the
// lamp blinks, four noises call her, and the player gets out by the two pins or by her opening
// the door; a camera broken first leaves the trap dead.
#include "enemy/zones.h"
#include "engine/render/renderers.h"
#include "house/camLampBlink.h"
#include "house/cameraSeeTrigger.h"
#include "house/prisonDoorOpenClose.h"
#include "player/pickUp.h"
#include "tests/house/trap_house.h"

namespace {

using namespace traptest;
using support::kFrame;

// Both standing spots lie on x 21.5 and differ only in z, 2.6 inside and 6.8 outside. The escape
// tests walk him towards z 8 and count him as out once his z passes 4.6.
constexpr Vec3 kInCage{21.5f, kAttic + kStand, 2.6f};
constexpr Vec3 kBeforeCage{21.5f, kAttic + kStand, 6.8f};
constexpr Vec3 kPin1{21.02f, kAttic + 1.1f, 3.91f};
constexpr Vec3 kPin2{21.02f, kAttic + 2.2f, 3.91f};

// The references bind in declaration order once the TrapHouse base is built, so zone must stay
// above trap, door above cage and lampObject above lamp. Each test asserts loaded before it goes
// on.
struct Cage : TrapHouse {
    GameObject& zone = at("CageTrap/CameraSeeTrigger");
    house::cameraSeeTrigger& trap = *zone.getComponent<house::cameraSeeTrigger>();
    GameObject& door = at("CageTrap/CageDoor/prisonDoor");
    house::prisonDoorOpenClose& cage = *door.getComponent<house::prisonDoorOpenClose>();
    GameObject& pin1 = at("CageTrap/PinMount1/Sprint1");
    GameObject& pin2 = at("CageTrap/PinMount2/Sprint2");
    GameObject& doorZone = at("HagwenZones/HagwenClosePrisondoor");
    GameObject& lampObject = at("HagwenZones/Kameralampa");
    house::camLampBlink& lamp = *lampObject.getComponent<house::camLampBlink>();
    player::pickUp& hub = *need("Player").getComponent<player::pickUp>();

    // He starts outside the cage, so the first walkIn() of a test is also his first entry into the
    // camera zone. A test that needs her nearby moves her itself.
    Cage() {
        placeHer({11.0f, 0.0f, 3.0f}); // on the ground floor, out of the way
        placePlayer(kBeforeCage);
        run(0.3);
    }
    GameObject& noise(int i) const { return at("HagwenZones/CageNoiseObjects/NoiceObject" + std::to_string(i)); }
    std::string lampTexture() const { return lampObject.getComponent<engine::MeshRenderer>()->material().mainTexture; }
    // This puts him in the cage in one step instead of walking him there. Two frames later the
    // trap has sprung, but the door needs one more frame before DoorOpen turns false.
    void walkIn() {
        placePlayer(kInCage);
        frame();
        frame();
    }
    // The press acts on what he looks at, so the aim must come first. Whether the pin gives way
    // depends on its tag: an \"Untagged\" pin ignores the same two calls.
    void pull(Vec3 pin) {
        aim(pin);
        pressHand();
    }
};

TEST(CageTrap, SpringsOnThePlayersFirstEntryOnly) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    EXPECT_FALSE(c.doorZone.activeSelf()) << "her door zone waits for the trap";
    EXPECT_TRUE(c.cage.DoorOpen);
    EXPECT_EQ(c.pin1.tag(), "Untagged");
    c.walkIn();
    auto& e = c.her();
    EXPECT_TRUE(c.trap.camSee);
    EXPECT_TRUE(e.playerInPrison);
    EXPECT_TRUE(c.hub.playerInPrison);
    EXPECT_TRUE(c.doorZone.activeSelf());
    EXPECT_TRUE(c.noise(1).activeSelf());
    EXPECT_FALSE(c.noise(2).activeSelf());
    // The clock is read after the two frames of walkIn(), so the spring itself may be up to two
    // frames older. That is why the timing checks allow 2 * kFrame.
    const double sprung = c.now();
    c.frame();
    EXPECT_FALSE(c.cage.DoorOpen);
    EXPECT_EQ(c.door.tag(), "Untagged") << "closing";
    EXPECT_EQ(c.audio().timesPlayed("door_close"), 1u);
    // Closing takes one second, and the pins get their own tags only at its end. A test that pulls
    // a pin therefore first runs 1.2 s.
    ASSERT_TRUE(c.runUntil([&] { return c.door.compareTag("prisondoorlocked"); }, 1.5));
    EXPECT_NEAR(c.now() - sprung, 1.0, 2 * kFrame);
    EXPECT_EQ(c.pin1.tag(), "sprint1");
    EXPECT_EQ(c.pin2.tag(), "sprint2");
    // The shut state shows in the door's tag; this flag stays false even while the tag reads
    // prisondoorlocked.
    EXPECT_FALSE(c.cage.doorLocked);

    // Out and in again: nothing new. Her entering only says the player is no longer locked in.
    c.placePlayer({22.0f, kAttic + kStand, 2.0f});
    c.frame();
    c.walkIn();
    c.run(1.5);
    EXPECT_EQ(c.audio().timesPlayed("door_close"), 1u);
    EXPECT_EQ(c.door.tag(), "prisondoorlocked");
    // The handler is called directly with her collider, so its effect can be checked at once,
    // without moving her there or stepping a frame.
    c.trap.onTriggerEnter(*c.body().getComponent<engine::CapsuleCollider>());
    EXPECT_FALSE(e.playerInPrison);
    EXPECT_TRUE(c.hub.playerInPrison) << "nothing clears the player's flag in a game";
}

TEST(CageTrap, NoisesComeFifteenSecondsApartAndTheLampBlinksUntilTheLast) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    c.her().setEnabled(false); // she must not come and end it early
    c.walkIn();
    const double sprung = c.now();
    // Indexed by noise number, so slot 0 is unused. Zero means not seen yet, and the callback
    // writes each time once, in the first frame it finds that noise active.
    double seen[5] = {0, 0, 0, 0, 0};
    seen[1] = sprung;
    int beeps = 0, greys = 0;
    std::string last = c.lampTexture();
    const size_t beepsBefore = c.audio().timesPlayed("camBeep");
    // The callback runs along with the 46 s and returns false so that it never ends the run early.
    // The last noise is due at 15 * (4 - 1) = 45 s, which leaves one second to spare.
    c.run(46, [&] {
        for (int i = 2; i <= 4; ++i)
            if (!seen[i] && c.noise(i).activeSelf()) seen[i] = c.now();
        const std::string t = c.lampTexture();
        // Only a change into grey counts, not each grey frame, so greys is the number of blink
        // cycles seen to begin.
        if (t != last && t == "cam_lamp_grey") ++greys;
        last = t;
        return false;
    });
    beeps = int(c.audio().timesPlayed("camBeep") - beepsBefore);
    for (int i = 2; i <= 4; ++i) EXPECT_NEAR(seen[i] - sprung, 15.0 * (i - 1), 2 * kFrame) << "noise " << i;
    EXPECT_TRUE(c.lamp.soundOff);
    // One beep a second; each cycle starts in the frame after the last one asked for it, so the
    // last beep may fall just after 45 s and be muted.
    EXPECT_NEAR(beeps, 45, 1);
    EXPECT_GE(greys, 44);
    // Two seconds is longer than a whole one-second cycle, so a lamp still blinking would beep
    // again and break the count below.
    c.run(2);
    EXPECT_EQ(c.lampTexture(), "cam_lamp_grey") << "it stops grey";
    EXPECT_EQ(int(c.audio().timesPlayed("camBeep") - beepsBefore), beeps);
}

TEST(CageLamp, StopsGreyAndAStopMidCycleMutesItsBeep) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    // Setting the flag by hand starts the lamp without the trap, so no noise or door timing plays
    // a part in this test.
    c.lamp.startBlink = true;
    const size_t before = c.audio().timesPlayed("camBeep");
    c.frame();
    EXPECT_FALSE(c.lamp.startBlink) << "taken by the cycle";
    EXPECT_EQ(c.lampTexture(), "cam_lamp_grey");
    // A cycle is half a second grey, then half a second red, with the beep at the change. At 0.55
    // s the lamp has just turned red and beeped once.
    c.run(0.55);
    EXPECT_EQ(c.lampTexture(), "cam_lamp_red");
    EXPECT_EQ(c.audio().timesPlayed("camBeep"), before + 1);
    c.run(0.7); // into the next cycle's grey half
    EXPECT_EQ(c.lampTexture(), "cam_lamp_grey");
    c.lamp.soundOff = true;
    // About 0.55 + 0.7 + 0.45 = 1.7 s after the start, this is the red half of the second cycle.
    // The stop came at about 1.25 s, in its grey half, before the beep was due.
    c.run(0.45);
    EXPECT_EQ(c.lampTexture(), "cam_lamp_red") << "the running cycle ends its red half";
    EXPECT_EQ(c.audio().timesPlayed("camBeep"), before + 1) << "but without its beep";
    c.run(2);
    EXPECT_EQ(c.lampTexture(), "cam_lamp_grey");
    EXPECT_FALSE(c.lamp.startBlink);
    EXPECT_EQ(c.audio().timesPlayed("camBeep"), before + 1);
}

TEST(CageTrap, BothPinsLetThePlayerOut) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    // With her switched off she cannot come and open the door, so whatever frees it below comes
    // from the pins.
    c.her().setEnabled(false);
    c.walkIn();
    c.run(1.2);
    c.pull(kPin1);
    EXPECT_TRUE(c.cage.sprint1Bort);
    EXPECT_EQ(c.pin1.tag(), "Untagged");
    // Long enough to show that one pin does not start a delayed release: after the second pin, the
    // door drops in about two seconds.
    c.run(3);
    EXPECT_FALSE(c.cage.doorFree) << "one pin holds the door";
    EXPECT_EQ(c.door.tag(), "prisondoorlocked");
    EXPECT_FALSE(c.pin1.getComponent<engine::Rigidbody>()->isKinematic) << "the pulled pin drops";
    c.pull(kPin2);
    EXPECT_TRUE(c.cage.doorFree);
    EXPECT_FALSE(c.zone.activeSelf()) << "the camera zone goes with the release";
    // The release swaps the bars' colliders: the one on Galler comes on and the separate
    // GallerColliders go off.
    EXPECT_TRUE(c.at("CageTrap/Cage/Galler").getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(c.at("CageTrap/Cage/GallerColliders").activeSelf());
    // Set again after the second pull, so the false checked further down must come from the
    // delayed part of the release, when the door drops.
    c.her().playerInPrison = true;
    c.run(2.1);
    EXPECT_NE(c.door.getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(c.door.getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(c.door.tag(), "Untagged");
    EXPECT_FALSE(c.her().playerInPrison);
    EXPECT_FALSE(c.doorZone.activeSelf());
    EXPECT_TRUE(c.lamp.soundOff);
    c.run(4);
    EXPECT_EQ(c.world->findPath("CageTrap/PinMount1/Sprint1"), nullptr) << "gone 6 s after the pull";

    // Out through the doorway, north.
    c.aim({21.5f, kAttic + 2.0f, 8.0f});
    c.walk(2.5);
    EXPECT_GT(c.need("Player").position().z, 4.6f);
    // With the 4 s and the 2.5 s walk before it, this makes at least 16.5 s since the door was
    // seen loose, past the 15 s it lies there.
    c.run(10);
    EXPECT_EQ(c.world->findPath("CageTrap/CageDoor/prisonDoor"), nullptr) << "gone 15 s after it fell";
}

TEST(CageTrap, SheLeavesItShutUnlessSheSeesChasesOrHearsAndOpensItOnce) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    c.walkIn();
    c.run(1.2);
    ASSERT_EQ(c.door.tag(), "prisondoorlocked");
    auto& e = c.her();
    auto* her = c.body().getComponent<engine::CapsuleCollider>();
    // These three flags decide whether she opens the door. With all of them false her entry
    // changes nothing, and the same call further down works once one is true.
    e.seePlayer = e.hagwenIsFollow = e.hagwenHearObject = false;
    c.cage.onTriggerEnter(*her);
    c.run(0.5);
    EXPECT_FALSE(c.cage.doorOpenAgain);
    EXPECT_EQ(c.door.tag(), "prisondoorlocked");

    // She reaches the door hearing a noise, before the third one: she opens it.
    c.run(10);
    // About 11.7 s after the spring: the first noise has come and the second is due at 15 s.
    e.hagwenHearObject = true;
    c.cage.onTriggerEnter(*her);
    EXPECT_TRUE(c.cage.doorOpenAgain);
    EXPECT_FALSE(e.playerInPrison);
    EXPECT_FALSE(c.zone.activeSelf());
    EXPECT_FALSE(c.doorZone.activeSelf());
    // The flags and zones change within the handler call itself, but DoorOpen and the creak follow
    // in the next frame.
    c.frame();
    EXPECT_TRUE(c.cage.DoorOpen);
    EXPECT_EQ(c.audio().timesPlayed("door_creak"), 1u);
    c.run(1.1);
    EXPECT_EQ(c.pin1.tag(), "Untagged");
    EXPECT_EQ(c.pin2.tag(), "Untagged");
    EXPECT_EQ(c.door.tag(), "Untagged");

    // The pins are no use targets any more; the remaining noises stay off; the lamp blinks on
    // (nothing else has told it to stop).
    c.pull(kPin1);
    EXPECT_FALSE(c.cage.sprint1Bort);
    // This carries the clock past 45 s, when the fourth noise would have come, so finding noises 3
    // and 4 inactive shows they were cancelled and not merely late.
    c.run(40);
    EXPECT_FALSE(c.noise(3).activeSelf());
    EXPECT_FALSE(c.noise(4).activeSelf());
    EXPECT_FALSE(c.lamp.soundOff);
    const size_t creaks = c.audio().timesPlayed("door_creak");
    // Playing the close clip directly shuts the door again, so her second entry meets a closed
    // door and the unchanged creak count means something.
    c.door.getComponent<engine::ClipPlayer>()->play("prisondoorClose");
    c.run(1.2);
    c.cage.onTriggerEnter(*her);
    c.run(1.2);
    EXPECT_EQ(c.audio().timesPlayed("door_creak"), creaks) << "once per game";
}

TEST(CageTrap, CalledByTheNoiseSheFindsItShutLaughsAndLeavesItShut) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    c.placeHer({15.5f, kAttic, 6.0f}, 90); // in the attic as the trap springs
    c.walkIn();
    auto* herZone = c.doorZone.getComponent<enemy::hagwenClosePrisondoor>();
    const size_t laughs = c.audio().timesPlayed("hagwenLaughPrisoner");
    // The 15 s limit ends about when the second noise is due, so it is the first one that has to
    // bring her from the attic to the door.
    ASSERT_TRUE(c.runUntil([&] { return herZone->firstTime; }, 15)) << "her zone at the door sees her first";
    EXPECT_FALSE(c.cage.doorOpenAgain) << "the noise she came for is forgotten there";
    EXPECT_TRUE(c.lamp.soundOff);
    EXPECT_FALSE(c.at("HagwenZones/CageNoiseObjects").activeSelf());
    c.run(6);
    EXPECT_EQ(c.audio().timesPlayed("hagwenLaughPrisoner"), laughs + 1);
    EXPECT_EQ(c.door.tag(), "prisondoorlocked");
}

TEST(CageTrap, SheComesChasingOpensTheCageAndThePlayerWalksOut) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    c.walkIn();
    c.run(1.2);
    ASSERT_EQ(c.door.tag(), "prisondoorlocked");
    c.her().hagwenIsFollow = true;
    // She is set down at the doorway and the trigger fires by itself within two frames, unlike the
    // tests that call onTriggerEnter directly.
    c.placeHer({21.5f, kAttic, 4.9f}, 180);
    c.frame();
    c.frame();
    EXPECT_TRUE(c.cage.doorOpenAgain);
    EXPECT_FALSE(c.her().playerInPrison);
    c.run(1.2);
    EXPECT_TRUE(c.cage.DoorOpen);
    // She is moved to the ground floor first, so that she is not standing in the doorway he is
    // about to walk through.
    c.placeHer({11.0f, 0.0f, 3.0f});
    c.aim({21.5f, kAttic + 2.0f, 8.0f});
    c.walk(2.5);
    EXPECT_GT(c.need("Player").position().z, 4.6f);
}

TEST(CageTrap, ACameraBrokenFirstLeavesTheTrapDead) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    // The hammer is given by setting the flag; the press on the camera then breaks it.
    c.hub.haveHammare = true;
    GameObject& cam = c.at("CageTrap/Kamera");
    c.aim(cam.position());
    c.pressHand();
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_TRUE(c.at("CageTrap/KameraBroken").activeSelf());
    EXPECT_FALSE(c.zone.activeSelf());
    EXPECT_TRUE(c.at("CageTrap/Cage/Galler").getComponent<engine::Collider>()->enabled());
    c.walkIn();
    // Twice the closing time, so a door that had begun to shut would have shown it by now.
    c.run(2);
    EXPECT_FALSE(c.trap.camSee);
    EXPECT_FALSE(c.her().playerInPrison);
    EXPECT_TRUE(c.cage.DoorOpen);
    EXPECT_FALSE(c.noise(1).activeSelf());
}

TEST(CageTrap, ACameraBrokenFromInsideTheShutCageLeavesTheBarsShut) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    c.walkIn();
    c.run(1.2);
    c.hub.haveHammare = true;
    GameObject& cam = c.at("CageTrap/Kamera");
    c.aim(cam.position());
    c.pressHand();
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_TRUE(c.at("CageTrap/KameraBroken").activeSelf());
    // Once the trap has sprung, breaking the camera leaves the zone and the bars' colliders as
    // they are. Broken beforehand, it switches the zone off.
    EXPECT_TRUE(c.zone.activeSelf());
    EXPECT_TRUE(c.at("CageTrap/Cage/GallerColliders").activeSelf());
    EXPECT_EQ(c.door.tag(), "prisondoorlocked");
}

TEST(CageTrap, LookUpsThatFindNothingAreSkipped) {
    Cage c;
    ASSERT_TRUE(c.loaded);
    support::LogCapture log;
    // Destroying the mount takes the pin with it. From here on the test must not touch c.pin1,
    // c.lampObject or c.lamp, whose objects are gone.
    c.world->destroy(c.pin1.parent() ? *c.pin1.parent() : c.pin1);
    c.world->destroy(c.at("CageTrap/Sparkle1"));
    c.world->destroy(c.lampObject);
    c.frame();
    c.walkIn();
    c.run(1.2);
    EXPECT_EQ(c.door.tag(), "prisondoorlocked");
    EXPECT_EQ(c.pin2.tag(), "sprint2");
    // The door waits for both pins, and the first can no longer be pulled, so its flag is set by
    // hand before the second goes.
    c.cage.sprint1Bort = true; // as if pulled before it went
    c.pull(kPin2);
    c.run(2.2);
    EXPECT_EQ(c.door.tag(), "Untagged");
    c.run(16);
    EXPECT_EQ(c.world->findPath("CageTrap/CageDoor/prisonDoor"), nullptr);
    EXPECT_GT(log.errorCount, 0) << "the missing lamp is logged";
}

} // namespace
