// The use targets of the item hub in the small house: what each needs held, the hint without
// it, what the use does and what the player holds after. Targets are built in front of the
// player: a tagged box with a clip player, a kinematic body and, for planks, a hinge.
#include <gtest/gtest.h>

#include "days/CheckExitDoor.h"
#include "days/startNewDay.h"
#include "engine/animation/clip.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "fixture.h"
#include "player/pickUp.h"

namespace {

using engine::GameObject;
using P = player::pickUp;

// The member order matters: hub is a reference into house, so house must be constructed first.
// door and day are filled by the constructor and point to components owned by the world.
struct Targets : ::testing::Test {
    test::House house;
    P& hub = *house.hub;
    days::CheckExitDoor* door = nullptr;
    days::startNewDay* day = nullptr;

    Targets() {
        GameObject& gc = house.w().createObject("GameController");
        door = gc.addComponent<days::CheckExitDoor>();
        door->setEnabled(false); // the locks' placement is the way-out tests' business
        day = gc.addComponent<days::startNewDay>();
        hub.gameController = &gc;
        // Each pair joins a field of the hub, as a pointer to member, with the name of the object
        // made for it. The loop below creates the object and assigns it to that field, so a
        // further part needs just one more pair.
        const std::pair<engine::Ref<GameObject> P::*, const char*> parts[] = {
            {&P::kugg1inPlace, "kugg1inPlace"}, {&P::kugg2inPlace, "kugg2inPlace"}, {&P::kamera, "kamera"},
            {&P::kameraBroken, "kameraBroken"}, {&P::kameraSeeTrigger, "kameraSeeTrigger"},
            {&P::gallerColliders, "gallerColliders"}, {&P::playHouseLucka, "playHouseLucka"}};
        for (const auto& [f, name] : parts) hub.*f = &part(name, false);
        hub.galler = &part("galler", true);
        // This collider starts off and the two objects below start active, so the camera test can
        // tell a use that switches them from one that leaves them alone.
        hub.galler->getComponent<engine::BoxCollider>()->setEnabled(false);
        hub.playHouseLucka->addComponent<engine::ClipPlayer>()->addClip(clip(), "openToyLock");
        hub.kameraSeeTrigger->setActive(true);
        hub.gallerColliders->setActive(true);
    }
    // Parts sit 30 below the origin, away from the targets that are placed in front of the player.
    GameObject& part(const std::string& name, bool collider) {
        GameObject& o = house.w().createObject(name);
        o.setPosition({0, -30, 0});
        if (collider) o.addComponent<engine::BoxCollider>();
        return o;
    }
    // Half a second long and without curves: it moves nothing, but a clip player can still report
    // it as playing.
    static engine::ClipPtr clip() {
        std::string err;
        return engine::parseClip(engine::Json::parse(R"({"length": 0.5, "curves": []})"), "test", "c", err);
    }
    /// A target in front of the player, aimed at.
    GameObject& target(const std::string& tag, bool hinge = false) {
        GameObject& o = house.w().createObject("Target");
        o.setTag(tag);
        house.putInFront(o, 1.5f);
        o.addComponent<engine::BoxCollider>()->size = {0.6f, 0.3f, 0.1f};
        auto* clips = o.addComponent<engine::ClipPlayer>();
        // With automatic play off, no clip of the target starts just because the object was
        // created.
        clips->playAutomatically = false;
        for (const char* n : {"Screw1Open", "Screw2Open", "ELscrew", "Spak", "sprintAnim", "safeDoorOpen"})
            clips->addClip(clip(), n);
        auto* body = o.addComponent<engine::Rigidbody>();
        // Kinematic, so the target stays where it was put while the player aims. The plank test
        // checks that the first blow ends this.
        body->setKinematic(true);
        if (hinge) o.addComponent<engine::HingeJoint>();
        house.aimAt(o.position());
        // Callers press right after target() returns, so the new object and the new aim get two
        // frames to take effect first.
        house.frames(2);
        return o;
    }
    // The use goes through a real tap on the pick-up button, not a direct call on the hub. The
    // extra frame lets its results show before the checks.
    void press() {
        house.tap(house.centerOf("UI/PickUpButton"));
        house.frames(1);
    }
    bool shown(const std::string& hint) { return house.at("UI/HintTexts/" + hint).activeSelf(); }
};

struct Row {
    const char* tag;
    // A pointer to member lets the loop set and clear the right flag of the hub for each row. With
    // null the loop skips the press without the item and the hint checks.
    bool P::*held;      ///< what the use needs; null: nothing
    const char* hint;   ///< shown without it
    bool retagged;      ///< the target is "Untagged" after the use
    bool usedUp;        ///< the item leaves the hand
};

const Row kRows[] = {
    {"hanglock", &P::havehanglockKey, "NeedhangLockKeyText", true, false},
    {"dpadlock", &P::havepadlockCode, "NeedpadlockCodeText", true, false},
    {"phpadlock", &P::haveplayhouseKey, "NeedplayhouseKeyText", true, false},
    {"safedoor", &P::havesafeKey, "NeedsafeKeyText", true, false},
    {"screw1", &P::havescrewdriver, "NeedscrewdriverText", true, false},
    {"screwout3", &P::havescrewdriver, "NeedscrewdriverText", true, false},
    {"plankavind", &P::haveHammare, "NeedhammerText", false, false},
    {"brunn", &P::havebrunnsvev, "NeedWinchhandleText", false, true},
    {"giljocutarea", &P::havemelon, "cutThingsHereText", false, true},
    {"exitdoor", &P::haveexitKey, "NeedHusnyckelText", false, false},
    {"spak", nullptr, "", true, false},
};

// A row with an item is pressed twice: without it, which must show the hint and leave the tag
// alone, and with it, which must do the work. The "spak" row gets the second press only.
TEST_F(Targets, EachNeedsItsItemShowsItsHintAndLeavesTheRightThingInHand) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.tag);
        GameObject& t = target(r.tag);
        if (r.held) {
            // Switched on by hand so that the press has something to replace: the hint of the row
            // must appear and this one must go.
            house.at("UI/HintTexts/NeedcarKeyText").setActive(true); // another hint of the group
            press();
            EXPECT_TRUE(shown(r.hint));
            EXPECT_FALSE(shown("NeedcarKeyText"));
            EXPECT_EQ(t.tag(), r.tag);
            hub.*r.held = true;
        }
        press();
        EXPECT_EQ(t.tag() == "Untagged", r.retagged);
        if (r.held) { EXPECT_EQ(hub.*r.held, !r.usedUp); }
        // Empties the hand for the next row. Where the item was not used up, its flag would
        // otherwise still be set there.
        if (r.held) hub.*r.held = false;
        // The next target is placed in front of the player in the same way, so the old one must be
        // gone before it is aimed at.
        house.w().destroy(t);
        house.frames(1);
    }
    // The "exitdoor" row keeps both tag and key, so this flag is the visible result of its use.
    EXPECT_TRUE(door->extremeLockOk);
}

// The second press comes 2.5 s after the first. After another 2.9 s, some 5.4 s from the first
// press, the hint still shows, which it could not do if the first press had set the end. At about
// 3.2 s from the second press it is gone.
TEST_F(Targets, AHintHidesAfterALittleOverThreeSecondsAndEveryPressRestartsIt) {
    target("bluekabel");
    press();
    EXPECT_TRUE(shown("NeedAvbitarTongText"));
    support::stepFor(house.w(), 2.5);
    press();
    support::stepFor(house.w(), 2.9);
    EXPECT_TRUE(shown("NeedAvbitarTongText"));
    support::stepFor(house.w(), 0.3);
    EXPECT_FALSE(shown("NeedAvbitarTongText"));
}

TEST_F(Targets, ThePlankTakesTwoBlowsTheFirstFreesItTheSecondBreaksItsHinge) {
    hub.haveHammare = true;
    GameObject& plank = target("planka", true);
    press();
    EXPECT_TRUE(door->planka1Bort);
    EXPECT_FALSE(plank.getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(plank.tag(), "planka");
    // The counter stays at 0 after the first blow and reaches 1 after the second, so it counts
    // planks that are off, not blows.
    EXPECT_FLOAT_EQ(door->counter, 0);
    // The first blow makes the body dynamic, so the plank may have moved: the aim is taken again
    // from its present position.
    house.aimAt(plank.position());
    house.frames(1);
    press();
    EXPECT_TRUE(door->planka2Bort);
    EXPECT_FLOAT_EQ(door->counter, 1);
    EXPECT_EQ(plank.getComponent<engine::HingeJoint>(), nullptr);
    EXPECT_EQ(plank.tag(), "Untagged");
    EXPECT_TRUE(hub.haveHammare);
}

TEST_F(Targets, TheSecondCogInEitherOrderOpensTheToyLock) {
    for (bool first1 : {true, false}) {
        SCOPED_TRACE(first1);
        // Undoes the first pass. The clip is stopped too, because a lid still playing from that
        // pass would fail the check that one cog alone does not start it.
        hub.kugg1OK = hub.kugg2OK = false;
        hub.playHouseLucka->getComponent<engine::ClipPlayer>()->stop();
        GameObject& t = target("stortkugg");
        press();
        EXPECT_TRUE(shown("SomethingMissingHereText"));
        (first1 ? hub.havekugg1 : hub.havekugg2) = true;
        press();
        EXPECT_EQ(t.tag(), "stortkugg"); // one cog: still usable
        EXPECT_EQ(hub.heldItem(), "");
        EXPECT_FALSE(hub.playHouseLucka->getComponent<engine::ClipPlayer>()->isPlaying("openToyLock"));
        (first1 ? hub.havekugg2 : hub.havekugg1) = true;
        press();
        EXPECT_TRUE(hub.kugg1OK && hub.kugg2OK);
        EXPECT_TRUE(hub.playHouseLucka->getComponent<engine::ClipPlayer>()->isPlaying("openToyLock"));
        EXPECT_EQ(t.tag(), "Untagged");
        house.w().destroy(t);
        house.frames(1);
    }
}

TEST_F(Targets, TheCameraBreaksButCaughtInTheCageTheBarsStayAsTheyAre) {
    for (bool caught : {false, true}) {
        SCOPED_TRACE(caught);
        hub.playerInPrison = caught; // the cage trap sets it once it lands
        // The pass with caught false switches these three, so they are put back before the second
        // pass. Otherwise the second could not show that they stay untouched.
        hub.kameraSeeTrigger->setActive(true);
        hub.gallerColliders->setActive(true);
        hub.galler->getComponent<engine::BoxCollider>()->setEnabled(false);
        hub.haveHammare = true;
        GameObject& cam = target("camera");
        press();
        EXPECT_TRUE(hub.kameraBroken->activeSelf());
        EXPECT_EQ(hub.kameraSeeTrigger->activeSelf(), caught);
        EXPECT_EQ(hub.gallerColliders->activeSelf(), caught);
        // Free player: trigger and bar colliders go off and this collider comes on. Caught player:
        // all three keep their starting state, while the camera breaks in both cases.
        EXPECT_EQ(hub.galler->getComponent<engine::BoxCollider>()->enabled(), !caught);
        EXPECT_EQ(cam.tag(), "Untagged");
        house.w().destroy(cam);
        house.frames(1);
    }
}

// Cutter, hammer and exit key are tried in turn, one at a time. The target must keep its tag after
// each press, so it stays usable.
TEST_F(Targets, TheLockMotorAnswersEveryPressWithItsHintWhateverIsHeld) {
    GameObject& t = target("lockmotor");
    for (bool P::*held : {&P::haveAvbitare, &P::haveHammare, &P::haveexitKey}) {
        hub.*held = true;
        press();
        EXPECT_TRUE(shown("NeedFindSwitchText"));
        EXPECT_EQ(t.tag(), "lockmotor");
        hub.*held = false;
    }
}

TEST_F(Targets, ThePaintingFrameHidesTheHandOnceEveryPieceIsInPlace) {
    target("tavelbitar");
    press();
    EXPECT_TRUE(shown("missinTavelbitarText"));
    // Set directly on the day component. No second press follows: one frame is enough for the
    // button to go.
    day->allaTavelbitarOnPlace = true;
    house.frames(1);
    EXPECT_FALSE(house.at("UI/PickUpButton").activeSelf());
}

} // namespace
