// The item hub: take, swap and drop with one item held at most, the crossbow and shotgun
// loading rules, the plank's own drop point, pending requests and the hint timer. Items are
// the game's own (items.json, templates), moved in front of the player in the small house.
#include <gtest/gtest.h>

#include "core/names.h"
#include "enemy/EnemyAIHagwen.h"
#include "fixture.h"
#include "player/pickUp.h"

using engine::Vec3;

namespace {

// The trailing slash lets a held model's name be appended directly: kHand + "vas" is the full path
// that shown() and house.at() take.
const std::string kHand = "Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/";

// googletest builds a new fixture object for each test, so items moved, flags set and copies left
// behind by one test do not reach the next.
struct Hub : ::testing::Test {
    test::House house;
    player::pickUp& hub() { return *house.hub; }

    /// The item lying in the house: in the first placement set that holds it (switched on), or
    /// under its own place ("Items/<Name>Place/<Name>").
    engine::GameObject& item(const std::string& name) {
        // An item in a set is recognised by its grandparent being "Items/Sets", and the first
        // match wins if several sets hold the name. A copy put down later is called
        // "Hammare(Clone)", so this search passes over it; copies() finds those.
        for (engine::GameObject* o : house.w().allObjects()) {
            engine::GameObject* set = o->parent();
            if (o->name() != name || !set || !set->parent() || set->parent()->path() != "Items/Sets") continue;
            set->setActive(true);
            return *o;
        }
        // Reached when no set holds the item. Its place is switched on first, since an item under
        // a place that is off could not be aimed at.
        house.at("Items/" + name + "Place").setActive(true);
        return house.at("Items/" + name + "Place/" + name);
    }
    /// Puts the item in front of the player and aims the use ray at it.
    engine::GameObject& aim(engine::GameObject& it, float sideways = 0) {
        // The position is read after the move, so the ray goes to where the item now lies. The two
        // frames run the hub as well: a PickUp still pending can take the item in here, before the
        // test calls press().
        house.putInFront(it, 2.0f, sideways);
        house.aimAt(it.position());
        house.frames(2);
        return it;
    }
    engine::GameObject& aim(const std::string& name, float sideways = 0) { return aim(item(name), sideways); }
    void aimAtNothing() {
        // The 0.01 in z keeps the view direction from being exactly vertical, where a look
        // direction no longer defines a heading.
        house.aimAt(house.eye() + Vec3(0, 100, 0.01f));
        house.frames(1);
    }
    // Sets the request flag directly and gives the hub one frame to act on it, so tests of the
    // item rules do not depend on button layout or touches. The flag is left as the hub leaves it,
    // which is how tests tell a consumed press from a pending one.
    void press() {
        hub().PickUp = true;
        house.frames(1);
    }
    // Same pattern as press(): one request, one frame. With nothing held the flag stays set and
    // affects a later take.
    void drop() {
        hub().dropObject = true;
        house.frames(1);
    }
    bool shown(const std::string& path) { return house.at(path).activeSelf(); }
    /// Every held flag that is set.
    int heldCount() {
        int n = 0;
        // Walks a list of member pointers and adds each bool as 0 or 1. A new held item must be
        // added to this list, or the checks for one item at most will not notice it. Loading state
        // such as haveArrow stays out, because an arrow is not a held item.
        for (bool player::pickUp::*f :
             {&player::pickUp::haveAvbitare, &player::pickUp::haveHammare, &player::pickUp::havevas,
              &player::pickUp::havevas2, &player::pickUp::havesafeKey, &player::pickUp::haveexitKey,
              &player::pickUp::havehanglockKey, &player::pickUp::havepadlockCode, &player::pickUp::havearmborst,
              &player::pickUp::haveweaponKey, &player::pickUp::havescrewdriver, &player::pickUp::haveplanka,
              &player::pickUp::havebattery, &player::pickUp::havetb1, &player::pickUp::havetb2,
              &player::pickUp::havetb3, &player::pickUp::havetb4, &player::pickUp::haveplayhouseKey,
              &player::pickUp::havemelon, &player::pickUp::haveteddy, &player::pickUp::havekugg1,
              &player::pickUp::havekugg2, &player::pickUp::havemessage, &player::pickUp::havebrunnsvev,
              &player::pickUp::haveoldShotgun, &player::pickUp::havegunDel1, &player::pickUp::havegunDel2,
              &player::pickUp::havegunDel3, &player::pickUp::havecarKey})
            n += hub().*f;
        return n;
    }
    /// Copies of a template lying in the house.
    std::vector<engine::GameObject*> copies(const std::string& templ) {
        // The whole name is compared, so "Vas" finds "Vas(Clone)" but neither the original nor a
        // copy of another template whose name merely begins the same way. Objects already
        // destroyed but still listed are skipped. The pointers are raw, so ask again after a step
        // that may take or destroy a copy.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : house.w().allObjects())
            if (o->name() == templ + "(Clone)" && !o->destroyed()) out.push_back(o);
        return out;
    }
    /// Where a copy was created: close to a drop point on the ground plan.
    void expectNear(engine::GameObject* o, const std::string& dropPoint) {
        // A failed ASSERT leaves this helper alone, not the calling test. Height is not compared,
        // because a copy falls after it is created; x and z may each be off by up to 0.3.
        ASSERT_NE(o, nullptr);
        const Vec3 p = house.at("Player/" + dropPoint).position();
        EXPECT_NEAR(o->position().x, p.x, 0.3f) << o->name();
        EXPECT_NEAR(o->position().z, p.z, 0.3f) << o->name();
    }
};

TEST_F(Hub, TakeSwapAndDropHoldOneItemAtMost) {
    // Held as a Ref because it turns false once the object is destroyed; a plain pointer would
    // dangle after the take.
    engine::Ref<engine::GameObject> hammer(&aim("Hammare"));
    EXPECT_TRUE(shown("UI/PickUpButton"));
    EXPECT_TRUE(shown("UI/mittenRing"));
    EXPECT_TRUE(shown("UI/AimTexts/hammerText"));
    // Cleared after aiming, so the exact comparison further down covers the sounds of the take
    // itself, including their number and order.
    house.clearPlayed();
    press();
    EXPECT_TRUE(hub().haveHammare);
    EXPECT_EQ(hub().heldItem(), "hammer");
    EXPECT_TRUE(shown(kHand + "hammare"));
    EXPECT_TRUE(shown("UI/DropButtonHolder/DropButton"));
    EXPECT_FALSE(shown("UI/mittenRing"));
    EXPECT_FALSE(shown("UI/AimTexts/hammerText"));
    EXPECT_FALSE(hammer) << "the item taken is gone from the house";
    EXPECT_EQ(house.played(), std::vector<std::string>{"pickObject"});
    EXPECT_FALSE(hub().PickUp);

    // Swap: the hammer goes back into the house as a new copy at the drop point.
    aim("Vas");
    press();
    EXPECT_TRUE(hub().havevas);
    EXPECT_FALSE(hub().haveHammare);
    // The single flag left must be the vase's: the swap has to clear the hammer's flag as well as
    // set the new one.
    EXPECT_EQ(heldCount(), 1);
    EXPECT_FALSE(shown(kHand + "hammare"));
    EXPECT_TRUE(shown(kHand + "vas"));
    auto hammers = copies("Hammare");
    ASSERT_EQ(hammers.size(), 1u);
    expectNear(hammers[0], "DropPoint");
    EXPECT_EQ(hammers[0]->tag(), "hammer") << "the copy can be taken again";

    // Drop: nothing held, the vase lies at the drop point.
    drop();
    // The hammer copy from the swap still lies in the house at this point, so its pointer in
    // hammers stays usable for the last part of the test.
    EXPECT_EQ(heldCount(), 0);
    EXPECT_FALSE(hub().dropObject);
    EXPECT_FALSE(shown(kHand + "vas"));
    EXPECT_FALSE(shown("UI/DropButtonHolder/DropButton"));
    ASSERT_EQ(copies("Vas").size(), 1u);
    expectNear(copies("Vas")[0], "DropPoint");

    // The hammer's copy is taken like the original.
    house.frames(60); // it has fallen to the floor
    aim(*hammers[0]);
    press();
    EXPECT_TRUE(hub().haveHammare);
}

TEST_F(Hub, TheHandButtonAndDropButtonActOnTouchesThatEndOnThem) {
    house.at("UI/Swipe").setActive(false); // a drag on the right half would turn the view
    aim("Hammare");
    const engine::Vec2 hand = house.centerOf("UI/PickUpButton");
    // A touch that ends elsewhere does not press.
    engine::InputFrame a, b;
    a.touches.push_back({1, hand, {}, engine::TouchPhase::Began, 1});
    // The touch is lifted 400 to the right of where it began, off the button.
    b.touches.push_back({1, hand + engine::Vec2(400, 0), {}, engine::TouchPhase::Ended, 1});
    house.w().step(support::kFrame, a);
    house.w().step(support::kFrame, b);
    // One more frame gives a request from the button time to reach the hub, so the negative check
    // below is not merely too early.
    house.frames(1);
    EXPECT_FALSE(hub().haveHammare);
    // One that begins elsewhere and ends on it does.
    a.touches[0].position = hand + engine::Vec2(-300, 0);
    b.touches[0].position = hand;
    // The same two frames are replayed with changed positions: the touch begins 300 to the left
    // and ends on the button. Together with the first half this shows that the end position
    // decides, not the start.
    house.w().step(support::kFrame, a);
    house.w().step(support::kFrame, b);
    house.frames(1);
    EXPECT_TRUE(hub().haveHammare);
    house.tap(house.centerOf("UI/DropButtonHolder/DropButton"));
    house.frames(1);
    EXPECT_FALSE(hub().haveHammare);
    EXPECT_EQ(copies("Hammare").size(), 1u);
}

TEST_F(Hub, TheHiddenHandButtonTakesNoPress) {
    // Read while the button's place is still easy to ask for; the same point is tapped once with
    // the button off and once with it on.
    const engine::Vec2 hand = house.centerOf("UI/PickUpButton");
    engine::GameObject& wall = house.w().createObject("Wall");
    // The collider gives the use ray something to hit. The wall has no tag the hub could take,
    // which is a different case from the ray hitting nothing.
    wall.addComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    aim(wall);
    ASSERT_FALSE(shown("UI/PickUpButton")) << "nothing to take: the button is off";
    house.tap(hand);
    EXPECT_FALSE(hub().PickUp);
    // The wall stands where the hammer is about to be put, so it is switched off to clear the ray.
    wall.setActive(false);
    aim("Hammare");
    // Had the tap on the hidden button left a request behind, the frames inside aim() would
    // already have taken the hammer.
    EXPECT_FALSE(hub().haveHammare);
    house.tap(hand);
    house.frames(1);
    EXPECT_TRUE(hub().haveHammare);
}

TEST_F(Hub, APressOnANeutralTagWaitsForTheNextItem) {
    engine::GameObject& wall = house.w().createObject("Wall");
    wall.addComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    // A hit on a neutral object and a hit on nothing are treated differently: the first leaves a
    // press waiting, the second cancels it. The wall is therefore kept in front of the ray while
    // its tag is changed.
    aim(wall);
    EXPECT_FALSE(shown("UI/PickUpButton"));
    press();
    EXPECT_TRUE(hub().PickUp) << "pending on Untagged";
    wall.setTag(std::string(core::tags::Golv));
    house.frames(2);
    EXPECT_TRUE(hub().PickUp) << "pending on the floor tag";
    wall.setTag("no such use");
    house.frames(2);
    EXPECT_TRUE(hub().PickUp) << "an unlisted tag changes nothing";
    // Switched off, the wall no longer stops the ray, and the press made long before is still
    // waiting when the screwdriver comes into view.
    wall.setActive(false);
    aim("Screwdriver");
    EXPECT_TRUE(hub().havescrewdriver) << "taken without a new press";

    // A frame in which the ray hits nothing cancels a press.
    hub().PickUp = true;
    // Set by hand rather than through press(), so that the frame which first sees the request is
    // the one in which the ray hits nothing.
    aimAtNothing();
    EXPECT_FALSE(hub().PickUp);
    aim("Hammare");
    // No second press is made, so a take here would mean that the cancelled one had survived.
    EXPECT_FALSE(hub().haveHammare);
}

TEST_F(Hub, AimTextsOfTwoItemsShowTogetherUntilTheRayRestsOnNothing) {
    aim("Hammare");
    // The 0.6 sideways offset moves the ray from one item straight to the other. No frame without
    // a hit lies between them, so the first text is not cleared.
    aim("Screwdriver", 0.6f);
    EXPECT_TRUE(shown("UI/AimTexts/hammerText"));
    EXPECT_TRUE(shown("UI/AimTexts/screwdriverText"));
    aimAtNothing();
    EXPECT_FALSE(shown("UI/AimTexts/hammerText"));
    EXPECT_FALSE(shown("UI/AimTexts/screwdriverText"));
    EXPECT_FALSE(shown("UI/PickUpButton"));
    EXPECT_FALSE(shown("UI/mittenRing"));
}

TEST_F(Hub, ADropWithNothingHeldWaitsAndPutsTheNextTakeDown) {
    drop();
    EXPECT_TRUE(hub().dropObject) << "pending";
    // Pending, it keeps the plank from being laid.
    hub().haveplanka = true;
    // These flags are the full condition for laying the plank, as the test further down shows.
    // Here a drop is pending as well, so the frame decides which request wins.
    hub().placeObject = true;
    hub().plankaHighlighted = true;
    house.frames(1);
    // Laying would have cleared this flag; that it is still set shows the drop came first and left
    // nothing to lay.
    EXPECT_TRUE(hub().plankaHighlighted);
    EXPECT_FALSE(hub().haveplanka) << "the drop took the plank instead";
    EXPECT_FALSE(hub().dropObject);
    ASSERT_EQ(copies("Planka").size(), 1u);
    expectNear(copies("Planka")[0], "DropPointPlanka");

    // An item taken while a drop waits is put down at the end of the same frame.
    drop();
    // The request is a flag, not a counter, so asking twice has the same effect as asking once: a
    // single put-down clears it.
    drop();
    aim("Hammare");
    press();
    // press() runs a single frame, so both the take and the put-down happened inside it. The copy
    // counted below proves that the hammer really was taken and not just ignored.
    EXPECT_FALSE(hub().haveHammare);
    EXPECT_FALSE(hub().dropObject);
    EXPECT_EQ(copies("Hammare").size(), 1u);
}

TEST_F(Hub, ThePlankHasItsOwnDropPointAndASecondPlankGoesBackFirst) {
    aim("Planka");
    press();
    ASSERT_TRUE(hub().haveplanka);
    // The drop point depends on how the plank leaves the hand: an explicit drop uses
    // DropPointPlanka, a swap uses DropPoint. Both ways are checked, since a change to one could
    // easily alter the other.
    drop();
    ASSERT_EQ(copies("Planka").size(), 1u);
    expectNear(copies("Planka")[0], "DropPointPlanka");

    // Swapped for another item, the plank is put back at the ordinary drop point.
    house.frames(60);
    aim(*copies("Planka")[0]);
    press();
    aim("Hammare");
    press();
    auto planks = copies("Planka");
    // Still one: the copy from the explicit drop was used up when it was taken, and the swap then
    // created this one.
    ASSERT_EQ(planks.size(), 1u);
    expectNear(planks[0], "DropPoint");

    // Taking a plank while holding one puts the held one back first.
    house.frames(60);
    aim(*planks[0]);
    press();
    ASSERT_TRUE(hub().haveplanka);
    EXPECT_EQ(copies("Hammare").size(), 1u);
    // The spare appears two units ahead and half a unit below the eye, unrotated, as Quat(1, 0, 0,
    // 0) is the identity with w first.
    engine::GameObject& spare = *house.w().instantiate("Planka", house.eye() + Vec3(0, -0.5f, 2), engine::Quat(1, 0, 0, 0));
    house.frames(1);
    aim(spare);
    press();
    EXPECT_TRUE(hub().haveplanka);
    // The old plank must be put back before the new one is marked as held. In the other order,
    // clearing the held item would also clear the flag just set, as both planks share it.
    EXPECT_EQ(heldCount(), 1);
    EXPECT_EQ(copies("Planka").size(), 1u) << "the held plank back at the drop point";
}

TEST_F(Hub, LayingThePlankOverTheHole) {
    engine::GameObject& hole = house.w().createObject("PlankaHole");
    // Starts switched off, so that seeing it on afterwards can be put down to the laying. The
    // ghost starts on for the opposite reason.
    hole.setActive(false);
    engine::GameObject& ghost = house.w().createObject("HighlightedPlanka");
    // The hub reaches both objects through references, so the test can supply stand-alone ones in
    // place of a real hole in the house.
    hub().plankaHole.reset(&hole);
    hub().highlightedPlanka.reset(&ghost);
    aim("Planka");
    press();
    hub().plankaHighlighted = true;
    // A held plank, the highlight and the place request are needed together; no drop is pending
    // this time, so the laying goes through.
    hub().placeObject = true;
    house.frames(1);
    EXPECT_FALSE(hub().haveplanka);
    EXPECT_FALSE(hub().plankaHighlighted);
    EXPECT_FALSE(hub().placeObject);
    EXPECT_TRUE(hole.activeSelf());
    EXPECT_FALSE(ghost.activeSelf());
    EXPECT_FALSE(shown(kHand + "planka"));
    EXPECT_FALSE(shown("UI/DropButtonHolder/DropButton"));
    EXPECT_TRUE(copies("Planka").empty()) << "laid, not dropped";
}

TEST_F(Hub, TheTeddyFlagFollowsTheTeddy) {
    // The flag lives on the enemy, not in the hub, so it has to be updated on each path that takes
    // or releases the teddy: take, swap and drop are each checked.
    auto* enemy = house.at("HagwenParent").getComponent<enemy::EnemyAIHagwen>();
    aim("Teddy");
    press();
    EXPECT_TRUE(enemy->playerHaveTeddy);
    aim("Hammare");
    press();
    EXPECT_FALSE(enemy->playerHaveTeddy) << "swapped";
    ASSERT_EQ(copies("Teddy").size(), 1u) << "named Teddy(Clone)";
    house.frames(60);
    // Taking the copy must raise the flag again, so the hub has to recognise a put-down teddy just
    // like the first one.
    aim(*copies("Teddy")[0]);
    press();
    EXPECT_TRUE(enemy->playerHaveTeddy);
    drop();
    EXPECT_FALSE(enemy->playerHaveTeddy) << "dropped";
}

TEST_F(Hub, ArrowsLoadTheCrossbowOnlyAndGoWithIt) {
    // Without the crossbow an arrow shows a hint and stays.
    engine::Ref<engine::GameObject> arrow(&aim("Arrow"));
    EXPECT_TRUE(shown("UI/AimTexts/TranquilizerDartText"));
    press();
    // The press is used up although nothing was taken; otherwise it would fire at the next item
    // aimed at.
    EXPECT_FALSE(hub().PickUp);
    EXPECT_TRUE(shown("UI/HintTexts/NeedCrossbowText"));
    EXPECT_TRUE(arrow) << "the arrow stays";
    EXPECT_FALSE(hub().haveArrow);

    // The crossbow is taken unloaded.
    aim("Armborst");
    press();
    ASSERT_TRUE(hub().havearmborst);
    // The held model has separate loaded and unloaded parts, so each change of state must switch
    // one on and the other off, together with the arrow.
    EXPECT_TRUE(shown(kHand + "armborst/ArmborstOladdad"));
    EXPECT_FALSE(shown(kHand + "armborst/Armborstladdad"));
    EXPECT_FALSE(shown(kHand + "armborst/arrowArmborst"));
    EXPECT_FALSE(shown("UI/ShootButtonHolder/ArrowButton"));

    // An arrow loads it.
    house.clearPlayed();
    // This is the arrow refused at the start; the Ref still holds because the hint left it in the
    // house.
    aim(*arrow.get());
    press();
    EXPECT_FALSE(arrow);
    EXPECT_TRUE(hub().haveArrow);
    EXPECT_TRUE(hub().armborstArrowOK);
    EXPECT_TRUE(hub().havearmborst) << "an arrow is not a held item";
    EXPECT_TRUE(shown("UI/ShootButtonHolder/ArrowButton"));
    EXPECT_TRUE(shown("Player/CameraShakeAnim/HeadBob/Main Camera/ShootArrowRay"));
    EXPECT_TRUE(shown(kHand + "armborst/Armborstladdad"));
    EXPECT_TRUE(shown(kHand + "armborst/arrowArmborst"));
    EXPECT_FALSE(shown(kHand + "armborst/ArmborstOladdad"));
    EXPECT_EQ(house.played(), (std::vector<std::string>{"pickObject", "sfxCrossbowLoad"}));

    // A second arrow into a loaded crossbow comes back at the drop point.
    engine::GameObject& second = *house.w().instantiate("Arrow", house.eye() + Vec3(0, -0.5f, 2), engine::Quat(1, 0, 0, 0));
    house.frames(1);
    house.clearPlayed();
    aim(second);
    press();
    // Loading would have added sfxCrossbowLoad. Its absence shows that the second arrow was taken
    // but not loaded.
    EXPECT_EQ(house.played(), std::vector<std::string>{"pickObject"});
    ASSERT_EQ(copies("Arrow").size(), 1u);
    expectNear(copies("Arrow")[0], "DropPoint");

    // Put down loaded, the crossbow leaves its arrow beside it and comes back unloaded.
    for (engine::GameObject* a : copies("Arrow")) house.w().destroy(*a);
    // With the returned arrow removed, the one counted after the drop can come from the crossbow
    // alone.
    house.frames(1);
    drop();
    EXPECT_FALSE(hub().armborstArrowOK);
    EXPECT_FALSE(hub().haveArrow);
    EXPECT_FALSE(shown("UI/ShootButtonHolder/ArrowButton"));
    EXPECT_FALSE(shown("Player/CameraShakeAnim/HeadBob/Main Camera/ShootArrowRay"));
    ASSERT_EQ(copies("Armborst").size(), 1u);
    ASSERT_EQ(copies("Arrow").size(), 1u);
    expectNear(copies("Arrow")[0], "DropPoint");
    house.frames(60);
    aim(*copies("Armborst")[0]);
    press();
    EXPECT_TRUE(shown(kHand + "armborst/ArmborstOladdad"));
    // The arrow left the crossbow when it was put down, so both flag and model must start again
    // from unloaded.
    EXPECT_FALSE(hub().armborstArrowOK);
}

TEST_F(Hub, ShellsLoadTheShotgunWhichKeepsItsLoadWhenPutDown) {
    engine::Ref<engine::GameObject> shells(&aim("Ammo"));
    press();
    EXPECT_TRUE(shown("UI/HintTexts/NeedShotgunText"));
    EXPECT_FALSE(hub().oldShotgunLoaded);

    house.clearPlayed();
    aim("OldShotgun");
    press();
    ASSERT_TRUE(hub().haveoldShotgun);
    // The clip player sits on the held model, which is switched on and off rather than recreated,
    // so the pointer is used again after loading.
    auto* anim = house.at(kHand + "oldShotgun").getComponent<engine::ClipPlayer>();
    EXPECT_TRUE(anim->isPlaying("OpenEmpty"));
    EXPECT_FALSE(shown("UI/ShootGunButtonHolder/ShootButton"));
    // Order matters in these lists: taking the gun plays its state sound before pickObject, while
    // loading shells plays pickObject first.
    EXPECT_EQ(house.played(), (std::vector<std::string>{"sfxShotgunEmpty", "pickObject"}));

    house.clearPlayed();
    aim(*shells.get());
    press();
    EXPECT_TRUE(hub().oldShotgunLoaded);
    EXPECT_FALSE(shells) << "the shells are used";
    EXPECT_TRUE(shown("UI/ShootGunButtonHolder/ShootButton"));
    EXPECT_TRUE(shown("Player/CameraShakeAnim/HeadBob/Main Camera/ShootRay"));
    EXPECT_TRUE(shown(kHand + "oldShotgun/ammo"));
    EXPECT_TRUE(anim->isPlaying("Load"));
    EXPECT_EQ(house.played(), (std::vector<std::string>{"pickObject", "sfxShotgunLoad"}));

    // More shells while loaded: a hint, and the shells stay.
    engine::GameObject& more = *house.w().instantiate("Ammo", house.eye() + Vec3(0, -0.5f, 2), engine::Quat(1, 0, 0, 0));
    house.frames(1);
    aim(more);
    press();
    EXPECT_TRUE(shown("UI/HintTexts/ShotgunLoadedText"));
    EXPECT_TRUE(more.activeSelf());

    // Moves the spare shells out of play, so that they cannot catch the ray when the dropped
    // shotgun is aimed at.
    more.setActive(false);
    drop();
    EXPECT_FALSE(shown("UI/ShootGunButtonHolder/ShootButton"));
    // Unlike the crossbow, the gun leaves no ammunition behind. The flag belongs to the hub and
    // not to the copy on the floor, which is why the gun is loaded again when taken back.
    EXPECT_TRUE(hub().oldShotgunLoaded) << "the load stays with the hub";
    house.frames(60);
    house.clearPlayed();
    aim(*copies("OldShotgun")[0]);
    press();
    EXPECT_TRUE(shown("UI/ShootGunButtonHolder/ShootButton"));
    EXPECT_EQ(house.played(), (std::vector<std::string>{"sfxShotgunLoaded", "pickObject"}));
}

TEST_F(Hub, MelonZeroesTheHintTimerEveryTimeAndHintsOnce) {
    aim("Melon");
    press();
    EXPECT_TRUE(shown("UI/HintTexts/somethingInsideMelonText"));
    EXPECT_TRUE(hub().haveSeenMelonText);
    // 3.2 * 60 gives 192 frames, just past the three seconds the hint stays up.
    house.frames(int(3.2f * 60));
    EXPECT_FALSE(shown("UI/HintTexts/somethingInsideMelonText")) << "hidden after a little over 3 s";
    drop();
    house.frames(60);
    // A value other than zero is planted here, so that the zero at the end proves a reset and not
    // a timer that never moved.
    hub().textTimer = 1.5f;
    aim(*copies("Melon")[0]);
    press();
    EXPECT_FALSE(shown("UI/HintTexts/somethingInsideMelonText")) << "once only";
    // The timer must also stay off; if it were running, the frame of the press could already have
    // moved it away from zero.
    EXPECT_FALSE(hub().textTimerOnOff);
    EXPECT_FLOAT_EQ(hub().textTimer, 0);
}

TEST_F(Hub, WhileCaughtTheRayIsHiddenAndAPressDiscardedButADropStillHappens) {
    aim("Hammare");
    press();
    // The vase is in reach with the hammer in hand, so without playerTaken the press below would
    // be a valid swap.
    aim("Vas");
    ASSERT_TRUE(shown("UI/PickUpButton"));
    hub().playerTaken = true;
    hub().PickUp = true;
    house.frames(1);
    EXPECT_FALSE(hub().PickUp);
    EXPECT_FALSE(shown("UI/PickUpButton"));
    EXPECT_FALSE(shown("UI/mittenRing"));
    EXPECT_FALSE(hub().havevas);
    // playerTaken is still set, so the drop is handled outside the part of the frame that being
    // caught shuts off.
    drop();
    EXPECT_FALSE(hub().haveHammare);
    EXPECT_EQ(copies("Hammare").size(), 1u);
}

TEST_F(Hub, UseTargetsConsumeAPressAndShowTheHandButton) {
    engine::GameObject& lock = house.w().createObject("Padlock");
    lock.addComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    // A use target is known by its tag. Nothing is held that could open it, so the press is
    // consumed without effect, whereas on a neutral tag it would have stayed pending.
    lock.setTag("hanglock");
    aim(lock);
    EXPECT_TRUE(shown("UI/PickUpButton"));
    EXPECT_TRUE(shown("UI/mittenRing"));
    press();
    EXPECT_FALSE(hub().PickUp);
    EXPECT_FALSE(hub().playSound);
    EXPECT_EQ(lock.tag(), "hanglock");
}

TEST_F(Hub, TheUseRayIgnoresLayerEight) {
    // 256 is 1 << 8, so ~256 has each bit set except bit 8: layer 8 is the one layer the ray
    // passes through.
    EXPECT_EQ(hub().layerMask, ~256);
    engine::GameObject& hammer = item("Hammare");
    hammer.setLayer(8);
    aim(hammer);
    EXPECT_FALSE(shown("UI/PickUpButton"));
    hammer.setLayer(0);
    // The aim is unchanged and the layer alone differs, so the button appearing now is due to the
    // mask.
    house.frames(2);
    EXPECT_TRUE(shown("UI/PickUpButton"));
}

} // namespace
