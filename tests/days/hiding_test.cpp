// Her hiding checks, the capture's two presentations, the fall death and what a day change
// clears away, in the real house.
#include <gtest/gtest.h>

#include "day_fixture.h"
#include "days/furnitureControlls.h"
#include "days/playerCaughtUnderBed.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "frontend/rewardManager.h"
#include "player/soundEffects.h"
#include "tests/support/support.h"

namespace daystest {
namespace {

// In bedroom 1, across the room from its bed.
constexpr Vec3 kInBedroom1{8, 0, 9.5f};

/// The under-bed pieces the hiding issue brings: a capture sound per bed, the bed buttons' parent.
struct Beds {
    // The world owns this object; the pointer is borrowed and holds good while the Day passed to
    // the constructor lives.
    engine::GameObject* buttons = nullptr;
    // Gives each of her three sound holders its own component but the same clip, so a count of
    // "sfxCaught" adds up the plays of all three beds. Build it before the slide, since the find
    // uses these references.
    explicit Beds(Day& h) {
        auto& e = h.her();
        engine::Ref<player::soundEffectsBeds>* holders[] = {&e.soundHolder1, &e.soundHolder2, &e.soundHolder3};
        for (int i = 0; i < 3; ++i) {
            auto& o = h.world->createObject("BedSound" + std::to_string(i + 1));
            auto* s = o.addComponent<player::soundEffectsBeds>();
            s->PCaught = engine::loadAudioClip(*h.world, "sfxCaught");
            holders[i]->reset(s);
        }
        // the one parent her find, the under-bed end and the new day switch
        buttons = &h.world->createObject("TestBedButtons");
        e.allBedButtons.reset(buttons);
        h.at("GameController").getComponent<days::playerCaughtUnderBed>()->allBedButtons.reset(buttons);
        h.hub().allBedButtons.reset(buttons);
    }
};

/// The player gets under bed `n` as its hide button does it: the rig goes off.
void slideUnderBed(Day& h, int n) {
    auto& e = h.her();
    // A slide sets two flags, the general one and the bed's own; an n other than 1 or 2 counts as
    // bed 3. seePlayer is left alone, so the test decides whether she saw him go under.
    e.playerHidingUnderBed = true;
    (n == 1 ? e.hidingUnderBed1 : n == 2 ? e.hidingUnderBed2 : e.hidingUnderBed3) = true;
    h.rig().setActive(false);
}

// The sight and the chase are set by hand, then two moments are timed: when she first comes near
// the bed's target and when she looks under. The gap between them is the wait under test.
TEST(HidingChecks, SheWalksToTheBedSheSawHimGetUnderAndLooksThreeSecondsAfterComingClose) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    Beds beds(h);
    auto& e = h.her();
    h.placeHer(kInBedroom1, -90);
    h.run(0.1);
    // She chases him and sees him slide under.
    e.target.reset(&h.rig());
    e.hagwenIsFollow = e.huntPlayer = true;
    e.seePlayer = true;
    slideUnderBed(h, 1);
    // Plays from the start of the day are dropped here, so the counts of "sfxCaught" below begin
    // at zero.
    h.audio().clearPlayed();
    // A value of -1 means "not yet". The lambda records a moment when its time is still negative,
    // so the first occurrence stands.
    double close = -1, looked = -1;
    float herSpeedWhileWaiting = -1;
    h.runUntil([&] {
        // Distance alone is not enough: she may be within 4 of some other target before she turns
        // to the bed, and that would start the clock too early.
        if (close < 0 && e.distanceWaypoint < 4 && h.targetName() == "BedTarget1") close = h.now();
        // Sampling starts a second after she comes close, which gives her time to stop, and each
        // later step overwrites the last. If she is close at 5.0, samples run from just after 6.0
        // until she looks at about 8.0.
        if (close > 0 && looked < 0 && h.now() - close > 1) herSpeedWhileWaiting = h.agent().speed;
        if (looked < 0 && e.hagwenLookUnderBed) looked = h.now();
        return looked > 0;
    }, 10);
    ASSERT_GT(close, 0) << "she walks to the bed's target";
    ASSERT_GT(looked, 0) << "and looks under the bed";
    EXPECT_NEAR(looked - close, 3.0, 0.05);
    EXPECT_FLOAT_EQ(herSpeedWhileWaiting, 0) << "she stands there first";
    EXPECT_FALSE(e.playerGetCaught) << "never a capture in the open";
    EXPECT_TRUE(h.clips().isPlaying("lookBed"));
    const Vec3 toBed = h.need("BedTarget1").position() - h.body().position();
    // Height is dropped from the direction, so a target above or below her does not spoil the
    // check. A dot product above 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(toBed.x, 0, toBed.z)), h.body().forward()), 0.99f) << "facing it";
    EXPECT_FALSE(beds.buttons->activeSelf());
    EXPECT_EQ(h.audio().timesPlayed("sfxCaught"), 1u);
    EXPECT_FALSE(h.sequenceWakes("playerCaughtUnderBed.EndDayUnderBed").empty());

    // The under-bed end: the next day in bed, the bed flags and her look cleared.
    ASSERT_TRUE(h.runUntil([&] { return h.hub().daysCounter == 2 && h.playerHasControl(); }, 30));
    EXPECT_FALSE(e.hagwenLookUnderBed);
    EXPECT_FALSE(e.playerHidingUnderBed || e.hidingUnderBed1);
    EXPECT_TRUE(beds.buttons->activeSelf()) << "the bed buttons are back";
    // The count is still one after the day has changed, so the under-bed end adds no second
    // capture sound to the one from her find.
    EXPECT_EQ(h.audio().timesPlayed("sfxCaught"), 1u);
}

// Both bed flags are up at once, a state that a single slide does not give. It pins down which bed
// wins and that the sound follows the find, not the number of flags.
TEST(HidingChecks, TwoBedFlagsTargetTheHigherBedAndSoundOnce) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    Beds beds(h);
    auto& e = h.her();
    const Vec3 bed2 = h.need("BedTarget2").position();
    h.placePlayer(bed2 + Vec3(0, 1.4f, 0)); // beside the bed he slides under
    // Yaw 0 looks along +z, so 180 turns her to the bed. She starts 2.5 from it, inside the 4 that
    // counts as close in the test above, so most of the 6 s limit is left for her wait.
    h.placeHer(bed2 + Vec3(0, 0, 2.5f), 180);
    e.target.reset(&h.rig());
    e.hagwenIsFollow = e.huntPlayer = e.seePlayer = true;
    slideUnderBed(h, 1);
    slideUnderBed(h, 2);
    h.audio().clearPlayed();
    h.run(0.05);
    EXPECT_EQ(h.targetName(), "BedTarget2");
    ASSERT_TRUE(h.runUntil([&] { return e.hagwenLookUnderBed; }, 6));
    EXPECT_EQ(h.audio().timesPlayed("sfxCaught"), 1u) << "one capture sound for two flags";
}

TEST(HidingChecks, AStaleSightOfAPlayerWhoSlidesUnderABedCloseByEndsInTheBedFind) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    Beds beds(h);
    auto& e = h.her();
    h.placePlayer(h.need("BedTarget1").position() + Vec3(0, 1.4f, 0));
    h.placeHer(h.need("BedTarget1").position() + Vec3(2.5f, 0, 0), -90);
    // She sees him within her reach, and in this very step he is under the bed.
    e.target.reset(&h.rig());
    e.hagwenIsFollow = e.huntPlayer = e.seePlayer = true;
    slideUnderBed(h, 1);
    // Either outcome ends the wait, so a wrong capture shows up in the next check by name, while a
    // timeout here means that she did neither.
    ASSERT_TRUE(h.runUntil([&] { return e.hagwenLookUnderBed || e.playerGetCaught; }, 6)) << "no freeze";
    EXPECT_FALSE(e.playerGetCaught);
    EXPECT_TRUE(e.hagwenLookUnderBed);
    ASSERT_TRUE(h.runUntil([&] { return h.hub().daysCounter == 2 && h.playerHasControl(); }, 30));
}

// Unlike the tests above, nothing sets seePlayer or the chase here; the bed flags alone must not
// draw her to the bed.
TEST(HidingChecks, APlayerWhoHidesUnseenIsNotSought) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    Beds beds(h);
    auto& e = h.her();
    h.placeHer({12, 0, 3}, 0); // in the hall, the bedroom door between them
    h.run(0.1);
    slideUnderBed(h, 1);
    // Returning false keeps the run going for its full 10 s, and the target is checked along the
    // way, so even a brief turn towards the bed fails the test.
    h.run(10, [&] {
        EXPECT_NE(h.targetName(), "BedTarget1");
        return false;
    });
    EXPECT_FALSE(e.hagwenLookUnderBed);
    EXPECT_FLOAT_EQ(h.hub().daysCounter, 1);
}

// The same catch is played twice, each time in a fresh Day, with playerCaughtLastTime choosing the
// presentation. All times are measured from the moment playerGetCaught goes up.
TEST(CapturePresentation, PullOutTimingsAndTheVideoButton) {
    for (bool lastTime : {false, true}) {
        SCOPED_TRACE(lastTime ? "pull-out presentation" : "plain hand-over");
        Day h;
        ASSERT_TRUE(h.untilControl());
        auto& e = h.her();
        e.playerCaughtLastTime = lastTime;
        auto& video = h.world->createObject("TestVideoButton");
        auto* ads = h.at("GameController").addComponent<frontend::rewardManager>();
        ads->VideoButton.reset(&video);
        // Instance is static and outlives this Day, while the component it points to does not. It
        // is therefore cleared at the end of each pass, before the Day goes.
        frontend::rewardManager::Instance = ads;
        h.audio().clearPlayed();
        double caughtAt = -1, hitAt = -1, bloodAt = -1, endAt = -1, fovBackAt = -1;
        auto* blood = h.at("GameController").getComponent<player::playerInBeartrap>();
        h.placePlayer(kHimAt);
        h.placeHer(kHerAt, kHerYaw);
        h.run(12, [&] {
            if (caughtAt < 0 && e.playerGetCaught) caughtAt = h.now();
            if (hitAt < 0 && h.audio().timesPlayed("sfxPlayerHit") > 0) hitAt = h.now();
            if (bloodAt < 0 && blood->bloodHitON) bloodAt = h.now();
            if (endAt < 0 && h.end().enDayStart) endAt = h.now();
            // The first half second is left out because a view that has not zoomed yet may also
            // stand at 60; what is wanted is the return to 60, expected 0.8 s after the catch.
            if (caughtAt > 0 && fovBackAt < 0 && h.now() - caughtAt > 0.5 && h.camera().fieldOfView == 60)
                fovBackAt = h.now();
            // The run goes on for half a second after the end of day starts. In the plain case
            // that reaches about 0.2 + 0.5 = 0.7 s, past the 0.6 s at which the pull-out strikes,
            // so a stray hit would still be recorded.
            return endAt > 0 && h.now() - endAt > 0.5;
        });
        ASSERT_GT(caughtAt, 0);
        ASSERT_GT(endAt, 0);
        // Two frames of slack for each event, and twice that for the end of day.
        const double tick = 2 * support::kFrame;
        EXPECT_NEAR(endAt - caughtAt, lastTime ? 1.0 : 0.2, 2 * tick) << "the end of day follows";
        EXPECT_EQ(video.activeSelf(), !lastTime) << "only the pull-out hides the video button";
        if (lastTime) {
            EXPECT_NEAR(hitAt - caughtAt, 0.6, tick);
            EXPECT_NEAR(bloodAt - caughtAt, 0.9, tick);
            EXPECT_NEAR(fovBackAt - caughtAt, 0.8, tick) << "the zoom is set back to 60";
        } else {
            EXPECT_LT(hitAt, 0) << "the plain hand-over strikes nobody";
        }
        frontend::rewardManager::Instance = nullptr;
    }
}

TEST(CapturePresentation, ATurnRateOfZeroLeavesTheViewWhereItIs) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    h.caught().speed = 0;
    auto& view = h.at("Player/CameraShakeAnim/HeadBob/Main Camera");
    h.placePlayer(kHimAt);
    h.placeHer(kHerAt, kHerYaw);
    ASSERT_TRUE(h.runUntil([&] { return h.caught().hagwenTakePlayer; }, 10));
    const engine::Quat before = view.rotation();
    h.run(0.15);
    // The dot product of two unit quaternions is 1 when they are the same rotation, so this
    // compares the whole orientation, not one angle.
    EXPECT_NEAR(glm::dot(before, view.rotation()), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(h.move().forwardSpeed, 0) << "the capture otherwise runs";
    // The day must still change with the view unturned: the capture may not wait for the camera to
    // reach her.
    ASSERT_TRUE(h.runUntil([&] { return h.hub().daysCounter == 2 && h.playerHasControl(); }, 30));
}

// The respawn's flag, until the knock-out brings its component.
struct RespawnStandIn : engine::Component {
    bool playerFallDead = false;
    // Exposes the flag by name, so code that finds the component as "hagwenRestart" can reach it
    // through reflection without knowing this type.
    static void reflect(engine::ClassBuilder<RespawnStandIn>& c) { ENGINE_FIELDS(c, playerFallDead); }
};

// The death is started directly, without a fall: the flags of the deadly landing are set by hand
// and the sequence is run. The two passes differ in ragdollSpawn, and playerFallDead must come out
// equal to it.
TEST(FallDeath, TheDayEndsAndOnlyAKnockedOutEnemyIsCalledBack) {
    // The registry is shared by the whole test program, so the name is added only if nothing holds
    // it yet; a component already registered under it is used instead.
    if (!engine::ComponentRegistry::global().find("hagwenRestart"))
        engine::ComponentRegistry::global().add<RespawnStandIn>("hagwenRestart");
    for (bool knockedOut : {false, true}) {
        SCOPED_TRACE(knockedOut ? "she lies knocked out" : "she stands");
        Day h;
        ASSERT_TRUE(h.untilControl());
        engine::Component* restart = h.at("GameController").getComponent("hagwenRestart");
        if (!restart) restart = h.at("GameController").addComponent("hagwenRestart");
        ASSERT_NE(restart, nullptr);
        h.her().ragdollSpawn = knockedOut;
        h.her().playerGetCaught = h.her().playerFallDeath = true; // the deadly landing
        auto* blood = h.at("GameController").getComponent<player::playerInBeartrap>();
        h.move().startSequence(h.caught().fallingDead(), "playerCaught.fallingDead");
        h.frame();
        EXPECT_FLOAT_EQ(h.move().forwardSpeed, 0);
        EXPECT_TRUE(blood->bloodHitON) << "the blood flash";
        EXPECT_TRUE(h.items().playerTaken);
        // The flag is read through the class's field table, because the component behind the name
        // need not be the struct above. The cast below relies on the field being a bool.
        const auto* flag = restart->componentClass()->field("playerFallDead");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(*static_cast<const bool*>(flag->address(*restart)), knockedOut);
        ASSERT_TRUE(h.runUntil([&] { return h.hub().daysCounter == 2 && h.playerHasControl(); }, 30));
        EXPECT_FALSE(h.her().playerFallDeath);
        EXPECT_FALSE(h.her().playerGetCaught);
    }
}

TEST(DayChange, SprungTrapsVanishArmedOnesStayAndTheControlsComeBack) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    // Both traps come from one template and differ in tag and place, so the tag decides which of
    // them goes. The returned Ref tests false once its object is destroyed, which the checks below
    // rely on.
    auto trap = [&](const char* tag, Vec3 at) {
        engine::GameObject* t = h.world->instantiate("BearTrap", at, engine::Quat(1, 0, 0, 0));
        t->setTag(tag);
        return engine::Ref<engine::GameObject>(t);
    };
    auto sprung = trap("BearTrapActivated", {12, 0, 12});
    auto armed = trap("beartrap", {12, 0, 13});
    // Caught in the trap, as its jaws do it: the stick and the crouch button go.
    h.at("UI/JoystickParent").setActive(false);
    h.at("UI/CrouchButtonParent").setActive(false);
    const Capture c = catchHim(h);
    ASSERT_TRUE(c.caught);
    EXPECT_FALSE(sprung) << "the sprung trap is gone";
    EXPECT_TRUE(armed) << "the armed one stays";
    EXPECT_EQ(h.end().beartraps.size(), 1u);
    EXPECT_TRUE(h.at("UI/JoystickParent").activeSelf()) << "the second day has the stick back";
    EXPECT_TRUE(h.at("UI/CrouchButtonParent").activeSelf());
}

TEST(DayChange, TheCageIsOpenedOnlyForAPlayerLockedInIt) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked in the cage" : "not in the cage");
        Day h;
        ASSERT_TRUE(h.untilControl());
        // the house's own cage: its camera zone and its door, shut and locked
        auto& zone = *h.world->findPath("CageTrap/CameraSeeTrigger");
        auto& door = *h.world->findPath("CageTrap/CageDoor/prisonDoor");
        // The door is tagged as locked in both passes. When he is not in the cage the tag must
        // survive the day change, which shows that the door was left alone.
        door.setTag("prisondoorlocked");
        auto& steam = *h.world->findPath("SaunaTrap/BastuSteam");
        steam.setActive(true);
        // Locked in as she catches him (she cannot see into the cage).
        const Capture c = catchHim(h, [&] {
            // The flags go up only between the catch and the start of the end of day. Setting them
            // any later would put them back after the new day had cleared them, and the two checks
            // below would fail.
            if (h.her().playerGetCaught && !h.end().enDayStart && locked) h.her().playerInPrison = h.her().prisondoorClosed = true;
        });
        ASSERT_TRUE(c.caught);
        EXPECT_FALSE(h.her().playerInPrison);
        EXPECT_FALSE(h.her().prisondoorClosed);
        EXPECT_EQ(zone.activeSelf(), !locked);
        EXPECT_EQ(door.tag(), locked ? "Untagged" : "prisondoorlocked");
        EXPECT_FALSE(steam.activeSelf()) << "the sauna steam goes with the day";
    }
}

TEST(DayChange, TheAdStateCallbacksHoldAndResumeTheGame) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    struct Step {
        const char* state;
        float timeScale;
        bool paused;
    };
    // Each state that resumes the game follows an "audio_starting", so it has a held game to
    // release. The unknown state comes after "hide", with the game running, and must leave it so.
    const Step steps[] = {{"audio_starting", 0, true}, {"audio_finished", 1, false}, {"audio_starting", 0, true},
                          {"failed", 1, false},        {"audio_starting", 0, true},  {"hide", 1, false},
                          {"something else", 1, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        h.hub().HandleAdStateChanged(s.state);
        EXPECT_FLOAT_EQ(h.world->time.timeScale, s.timeScale);
        EXPECT_EQ(engine::AudioListener::paused(*h.world), s.paused);
        // The same string goes to the show-result handler as well, which must not undo the time
        // scale just set.
        h.hub().HandleShowResult(s.state);
        EXPECT_FLOAT_EQ(h.world->time.timeScale, s.timeScale);
    }
}

// Two pieces are put down as fallen and two restores are run over them at once, from different
// owners. Each piece must end as exactly one standing copy.
TEST(FurnitureRestore, FallenPiecesStandAgainOneAfterAnotherAndOverlappingRunsLeaveOne) {
    Day h;
    ASSERT_TRUE(h.untilControl());
    auto* restore = h.at("GameController").getComponent<days::furnitureControlls>();
    // Anchors where the pieces stand.
    auto anchor = [&](engine::Ref<engine::GameObject>& field, Vec3 at) {
        // The x coordinate makes the names differ: 2 gives "Anchor2.000000" and 3 gives
        // "Anchor3.000000".
        auto& a = h.world->createObject("Anchor" + std::to_string(at.x));
        a.setPosition(at);
        field.reset(&a);
    };
    anchor(restore->TavlaVRPos, {2, 1.5f, 2});
    anchor(restore->TavlaSR3Pos, {3, 1.5f, 2});
    auto fallen = [&](const std::string& name, Vec3 at) {
        engine::GameObject* p = h.world->instantiate(name, at, engine::Quat(1, 0, 0, 0));
        p->setName(name + "(Clone)"); // the fallen mark
        return engine::Ref<engine::GameObject>(p);
    };
    auto count = [&](const std::string& name) {
        int n = 0;
        // Destroyed objects can still be in the list, so they are skipped. The match is exact:
        // "TavlaVR(Clone)" does not count as "TavlaVR".
        for (auto* o : h.world->allObjects()) n += !o->destroyed() && o->name() == name;
        return n;
    };
    // The house may have pieces of these names already, so the final counts are compared with
    // these and not with one.
    const int standingVR = count("TavlaVR"), standingSR3 = count("TavlaSR3"); // the house's own
    auto first = fallen("TavlaVR", {6, 0.3f, 6});
    auto second = fallen("TavlaSR3", {7, 0.3f, 6});
    h.at("GameController").getComponent<days::endDay>()->startSequence(restore->cleanUp(), "cleanUp");
    h.frame();
    EXPECT_FALSE(first);
    h.her().startSequence(restore->cleanUp(), "cleanUp"); // her own run after a noise, overlapping
    // The steps follow the first run's clock: one piece goes in the first frame, the second is
    // still there at about 0.3 s and gone by 0.8 s, and by 2.3 s both runs have had time to
    // finish.
    h.run(0.3);
    EXPECT_TRUE(second) << "the next piece waits its turn";
    h.run(0.5);
    EXPECT_FALSE(second);
    h.run(1.5);
    EXPECT_EQ(count("TavlaVR"), standingVR + 1) << "one standing copy, under its plain name";
    EXPECT_EQ(count("TavlaSR3"), standingSR3 + 1);
    EXPECT_EQ(count("TavlaVR(Clone)") + count("TavlaSR3(Clone)"), 0);
    // A run with nothing fallen ends in the frame it starts.
    auto run = h.at("GameController").getComponent<days::endDay>()->startSequence(restore->cleanUp(), "cleanUp");
    EXPECT_FALSE(run.running());
}

} // namespace
} // namespace daystest
