// The use ray's rows beyond plain doors: its reach, pending presses, the locked boot and the car
// key, the one-time targets, the fan that hurts once, and the small components that finish
// what the ray starts.
#include "fixture.h"
#include "engine/screen/screen_elements.h"
#include "house/doors.h"
#include "house/openDoors.h"
#include "player/pickUp.h"
#include "player/soundEffects.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using test::DoorWorld;

// A small world for the use ray. A tap on the screen button reaches pressOpenDoor, which passes it
// to openDoors; there it waits as openTheDoor until the ray from the eye meets something that uses
// or drops it. Tests either tap or set openTheDoor directly.
struct RayRig : DoorWorld {
    GameObject* eye = nullptr;
    GameObject* button = nullptr;
    GameObject* holder = nullptr;
    house::openDoors* ray = nullptr;

    RayRig() {
        eye = &w().createObject("Eye");
        eye->setPosition({0, 1.5f, 0});
        button = &w().createObject("UseButton");
        button->setPosition({0.5f, 0.5f, 0});
        // Centres a 100 by 100 pixel square on the middle of the screen; the point that press()
        // taps must stay inside it.
        button->addComponent<engine::ScreenTexture>()->pixelInset = {-50, -50, 100, 100};
        // The ray component sits on its own object, not under the eye, so it goes on running when
        // the eye's parent is switched off.
        holder = &w().createObject("DoorRay");
        holder->addComponent<engine::AudioSource>()->playOnAwake = false;
        ray = holder->addComponent<house::openDoors>();
        ray->doorRay.reset(eye);
        ray->openDoorButton.reset(button);
        // The link runs both ways: the ray shows and hides the button, and the button hands its
        // press to the ray.
        button->addComponent<house::pressOpenDoor>()->doorScriptHolder.reset(ray);
    }
    /// A plain target: a thin box whose near face is `distance` ahead of the eye.
    GameObject& target(const std::string& name, const std::string& tag, float distance = 2, float x = 0) {
        GameObject& o = w().createObject(name);
        o.setTag(tag);
        // Half the box's depth is added so that the face, not the centre, is at the distance: for
        // 2 the centre is at 2.025 and the face at 2.0.
        o.setPosition({x, 1.5f, distance + 0.025f});
        o.addComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.05f};
        return o;
    }
    void press() { tapEnd({640, 360}); }
    bool shown() const { return button->activeSelf(); }
};

TEST(UseRay, ReachesFourMetresAndDropsAPendingPressBeyond) {
    RayRig w;
    // The face lies exactly at the ray's full length and must still count as reached.
    GameObject& t = w.target("Door", "innerdoorClosed", house::kDoorRayLength);
    t.addComponent<engine::ClipPlayer>()->playAutomatically = false;
    support::stepFrames(w.w(), 3);
    EXPECT_TRUE(w.shown());
    // Now the face is 1 cm beyond four metres. Finding nothing hides the button and also drops the
    // waiting press, so it cannot fire on a door met later.
    t.setPosition({0, 1.5f, 4.01f + 0.025f});
    w.ray->openTheDoor = true;
    support::stepFrames(w.w(), 2);
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.ray->openTheDoor);
}

TEST(UseRay, AnUnhandledTagKeepsThePressForTheNextHandledTarget) {
    // An item on the floor (a tag of the item ray) hides a drawer behind it; the ray leaves the
    // item before it finds anything that drops the press.
    RayRig w;
    GameObject& item = w.target("Hammer", "hammer", 1.0f);
    GameObject& drawer = w.fixture("Drawer", "loda1Closed", {"Loda1Open", "Loda1Close"}, {-0.5f, 0, 2});
    drawer.addComponent<house::OpenCloseLoda1>();
    // The button is tried both off and on, because only the two together show that the ray leaves
    // it alone on an unhandled tag.
    w.ray->openDoorButton->setActive(false);
    support::stepFrames(w.w(), 3);
    EXPECT_FALSE(w.shown()) << "the item leaves the button in its last state";
    w.ray->openDoorButton->setActive(true);
    support::stepFrames(w.w(), 1);
    EXPECT_TRUE(w.shown());
    w.ray->openTheDoor = true;
    // Five frames with the item in front must neither use the press up nor drop it.
    support::stepFrames(w.w(), 5);
    EXPECT_TRUE(w.ray->openTheDoor);
    EXPECT_EQ(drawer.tag(), "loda1Closed");
    // With the item gone the same press, not a new tap, reaches the drawer behind it.
    item.setActive(false);
    support::stepFrames(w.w(), 3);
    EXPECT_EQ(drawer.tag(), "Untagged") << "the press acts on the drawer";
    EXPECT_FALSE(w.ray->openTheDoor) << "and the drawer's \"Untagged\" drops it";
}

TEST(UseRay, WhileThePlayerIsTakenNothingIsUsedButThePressWaits) {
    RayRig w;
    GameObject& drawer = w.fixture("Drawer", "loda2Closed", {"Loda2Open", "Loda2Close"}, {-0.5f, 0, 2});
    drawer.addComponent<house::OpenCloseLoda2>();
    support::stepFrames(w.w(), 3);
    // Being taken hides the button but keeps the press, unlike an empty view, which drops it.
    w.ray->playerTaken = true;
    w.press();
    support::stepFrames(w.w(), 5);
    EXPECT_FALSE(w.shown());
    EXPECT_TRUE(w.ray->openTheDoor);
    EXPECT_EQ(drawer.tag(), "loda2Closed");
    w.ray->playerTaken = false;
    // The press made while he was taken is carried out now, without another tap.
    support::stepFrames(w.w(), 3);
    EXPECT_EQ(drawer.tag(), "Untagged");
}

TEST(UseRay, SeesNothingWhileTheRigIsSwitchedOff) {
    // In a bed, a coffin, the car or under the bed at the end of a day the rig is off, but the
    // ray's own object is not: the eye on the rig must see nothing, so no press opens a door.
    RayRig w;
    GameObject& rig = w.w().createObject("Player");
    // Only the eye hangs under the rig. The button and the ray's holder stay active, so the ray
    // itself has to notice that its eye is switched off.
    w.eye->setParent(&rig, true);
    GameObject& drawer = w.fixture("Drawer", "loda2Closed", {"Loda2Open", "Loda2Close"}, {-0.5f, 0, 2});
    drawer.addComponent<house::OpenCloseLoda2>();
    support::stepFrames(w.w(), 3);
    ASSERT_TRUE(w.shown());

    rig.setActive(false);
    w.ray->openTheDoor = true; // a press that lands as the player hides
    support::stepFrames(w.w(), 3);
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.ray->openTheDoor) << "dropped, as when the ray finds nothing";
    EXPECT_EQ(drawer.tag(), "loda2Closed");

    rig.setActive(true);
    support::stepFrames(w.w(), 3);
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(drawer.tag(), "loda2Closed") << "coming out does not replay the press";
}

// Goes through the boot's whole life: refused twice without the key, opened with it, then closed
// and opened again after the key is gone.
TEST(UseRay, TheLockedBootNeedsTheCarKey) {
    support::LogCapture errors;
    RayRig w;
    GameObject& boot = w.fixture("Boot", "bakluckaLocked", {"bakluckaOpen", "bakluckaClose"}, {-0.5f, 0, 2});
    auto* reactor = boot.addComponent<house::openCloseBaklucka>();
    // Only the opening sound is set. The boot is also closed below, and the error log must still
    // be empty at the end.
    reactor->doorOpen = DoorWorld::sound("doorOpen");
    GameObject& hint = w.w().createObject("NeedcarKeyText");
    hint.setActive(false);
    GameObject& items = w.w().createObject("ObjectsHolder");
    auto* hub = items.addComponent<player::pickUp>();
    hub->setEnabled(false); // only its held flag is read here
    w.ray->objectsHolder.reset(hub);
    w.ray->needCarkeyText.reset(&hint);
    w.ray->bakluckaLocked = DoorWorld::sound("bakluckaLocked");
    support::stepFrames(w.w(), 3);

    w.press();
    // Two seconds of frames after one tap: the locked sound must play once, not in every frame
    // that looks at the boot.
    support::stepFor(w.w(), 2);
    EXPECT_EQ(w.played("bakluckaLocked"), 1u) << "once per press";
    EXPECT_TRUE(hint.activeSelf());
    w.press(); // tried again while the hint shows: the hint's 3 s start over
    // 4.5 s after the first press and 2.5 s after the second. Without a restart the hint would
    // have gone at 3 s; 0.6 s more passes 3 s from the second press.
    support::stepFor(w.w(), 2.5f);
    EXPECT_EQ(w.played("bakluckaLocked"), 2u);
    EXPECT_TRUE(hint.activeSelf());
    support::stepFor(w.w(), 0.6f);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(w.ray->textTimerOnOff);
    EXPECT_EQ(boot.tag(), "bakluckaLocked");

    hub->havecarKey = true;
    w.press();
    support::stepFrames(w.w(), 2);
    EXPECT_EQ(boot.tag(), "Untagged");
    EXPECT_EQ(w.played("doorOpen"), 1u);
    // Just past the boot's 1.0 s delay, so the open tag is in place.
    support::stepFor(w.w(), 1.1f);
    EXPECT_EQ(boot.tag(), "bakluckaOpen");
    // Taking the key away shows that it is needed only for the locked tag. After closing, the boot
    // rests on bakluckaClosed, which opens without it.
    hub->havecarKey = false;
    w.press();
    support::stepFor(w.w(), 1.2f);
    EXPECT_EQ(boot.tag(), "bakluckaClosed") << "once opened with the key the boot never locks again";
    w.press();
    support::stepFor(w.w(), 1.2f);
    EXPECT_EQ(boot.tag(), "bakluckaOpen");
    EXPECT_EQ(w.played("bakluckaLocked"), 2u);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST(UseRay, OneTimeTargetsActOnceAndLoseTheirTag) {
    struct Row {
        const char* tag;
        // Names the ray's field, not the target: handskfack and secretdoorbutton share
        // secretDoorButton.
        const char* sound; // the ray's field playing once
        bool destroyed;    // the garage door's use target goes
    };
    for (Row row : {Row{"microdoor", "microDoor", false}, Row{"handskfack", "secretDoorButton", false},
                    Row{"secretdoorbutton", "secretDoorButton", false}, Row{"garageport", "garagePortSound", true},
                    Row{"brokencardoor", "brokenCarDoor", false}}) {
        SCOPED_TRACE(row.tag);
        RayRig w;
        GameObject& t = w.target("Target", row.tag);
        // Every row gets the full set of clips, body and linked objects, though it uses just a
        // few, so one setup serves all tags.
        auto* tClips = t.addComponent<engine::ClipPlayer>();
        tClips->playAutomatically = false;
        tClips->addClip(DoorWorld::clip("MicroDoorOpen"), "MicroDoorOpen");
        tClips->addClip(DoorWorld::clip("handskfackOpen"), "handskfackOpen");
        auto* body = t.addComponent<engine::Rigidbody>();
        // Held still until the ray releases it, so a body that is no longer kinematic is proof
        // that the car door was knocked off.
        body->setKinematic(true);
        auto* remover = t.addComponent<house::destroyCarDoor>();
        GameObject& sparks = w.w().createObject("Sparks");
        // Starts off, like the zone below, so that being active later can only come from the
        // press.
        sparks.setActive(false);
        GameObject& zone = w.w().createObject("SecretZone");
        zone.setActive(false);
        GameObject& secret = w.w().createObject("SecretDoor");
        auto* secretClips = secret.addComponent<engine::ClipPlayer>();
        secretClips->playAutomatically = false;
        secretClips->addClip(DoorWorld::clip("SecretDoorOpenLittle"), "SecretDoorOpenLittle");
        GameObject& port = w.w().createObject("GaragePort");
        auto* portClips = port.addComponent<engine::ClipPlayer>();
        portClips->playAutomatically = false;
        portClips->addClip(DoorWorld::clip("garageportOpen"), "garageportOpen");
        w.ray->microSparks.reset(&sparks);
        w.ray->secretDoorTrigger.reset(&zone);
        w.ray->secretDoor.reset(secretClips);
        w.ray->garageportAnimHolder.reset(portClips);
        w.ray->microDoor = DoorWorld::sound("microDoor");
        w.ray->secretDoorButton = DoorWorld::sound("secretDoorButton");
        w.ray->garagePortSound = DoorWorld::sound("garagePortSound");
        w.ray->brokenCarDoor = DoorWorld::sound("brokenCarDoor");
        support::stepFrames(w.w(), 3);
        ASSERT_TRUE(w.shown());

        w.press();
        support::stepFrames(w.w(), 2);
        EXPECT_FALSE(w.ray->openTheDoor);
        // The second tap goes to a target that has lost its tag or is gone, so the sound count
        // must remain at 1.
        w.press();
        support::stepFrames(w.w(), 2);
        EXPECT_EQ(w.played(row.sound), 1u) << "the target cannot fire twice";
        if (row.destroyed) {
            EXPECT_EQ(w.w().findPath("Target"), nullptr);
            EXPECT_TRUE(portClips->isPlaying("garageportOpen"));
            // The target has been destroyed, so the checks below must not read it through t or its
            // components.
            continue;
        }
        EXPECT_EQ(t.tag(), "Untagged");
        const std::string tag = row.tag;
        if (tag == "microdoor") {
            EXPECT_TRUE(tClips->isPlaying("MicroDoorOpen"));
            EXPECT_TRUE(sparks.activeSelf());
        } else if (tag == "handskfack") {
            EXPECT_TRUE(tClips->isPlaying("handskfackOpen"));
        } else if (tag == "secretdoorbutton") {
            EXPECT_TRUE(secretClips->isPlaying("SecretDoorOpenLittle"));
            // The button opens the door only a little and switches this zone on; the rest of the
            // opening is left to openSecretDoorTrigger, tested further down.
            EXPECT_TRUE(zone.activeSelf());
        } else if (tag == "brokencardoor") {
            EXPECT_FALSE(body->isKinematic) << "it falls off";
            EXPECT_TRUE(remover->destroyBrokenCardorr);
            // 19.5 s and 20.5 s bracket the 20 s life of the fallen door. It is looked up by path
            // because the reference is dead after removal.
            support::stepFor(w.w(), 19.5f);
            EXPECT_NE(w.w().findPath("Target"), nullptr);
            support::stepFor(w.w(), 1);
            EXPECT_EQ(w.w().findPath("Target"), nullptr) << "removed 20 s after it was knocked off";
        }
    }
}

TEST(UseRay, TheFanHurtsOnceAndIsDeadAfterwards) {
    RayRig w;
    w.target("Fan", "fanhurt");
    GameObject& bob = w.w().createObject("HeadBob");
    auto* bobClips = bob.addComponent<engine::ClipPlayer>();
    bobClips->playAutomatically = false;
    bobClips->addClip(DoorWorld::clip("playerHurt"), "playerHurt");
    GameObject& blood = w.w().createObject("GameController");
    auto* overlays = blood.addComponent<player::playerInBeartrap>();
    GameObject& hitOverlay = w.w().createObject("BloodScreenHit");
    overlays->bloodScreenHit.reset(hitOverlay.addComponent<engine::ScreenTexture>());
    // Both overlay fields point at the same object, one as its texture component and one as the
    // object that is switched on.
    overlays->bloodScreenHitTexture.reset(&hitOverlay);
    hitOverlay.setActive(false);
    w.ray->footstepScriptHolder.reset(bobClips);
    w.ray->bloodScreenHolder.reset(overlays);
    w.ray->fingerFan = DoorWorld::sound("fingerFan");
    support::stepFrames(w.w(), 3);
    ASSERT_TRUE(w.shown());
    w.press();
    // The flag, the hurt clip, the overlay, the sound and the hidden button must all come in the
    // first frame after the press.
    support::stepFrames(w.w(), 1);
    EXPECT_TRUE(w.ray->playerFanHurt);
    EXPECT_TRUE(bobClips->isPlaying("playerHurt"));
    EXPECT_TRUE(hitOverlay.activeSelf()) << "the hit overlay shows";
    EXPECT_EQ(w.played("fingerFan"), 1u);
    EXPECT_FALSE(w.shown());
    support::stepFrames(w.w(), 10);
    EXPECT_FALSE(w.shown()) << "afterwards the button is left as it was";
    // Earlier the button stayed hidden; now it is shown by hand and must stay shown. Together
    // these prove that the ray no longer touches it for the fan.
    w.ray->openDoorButton->setActive(true);
    w.press();
    support::stepFrames(w.w(), 3);
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.played("fingerFan"), 1u);
}

TEST(UseRay, GolvAndUntaggedHideTheButtonAndDropThePress) {
    for (const char* tag : {"golv", "Untagged"}) {
        SCOPED_TRACE(tag);
        RayRig w;
        w.target("Floor", tag);
        // Button and press are both set beforehand, so each has to be actively cleared, and within
        // a single frame. An unhandled tag such as "hammer" would leave both as they are.
        w.ray->openDoorButton->setActive(true);
        w.ray->openTheDoor = true;
        support::stepFrames(w.w(), 1);
        EXPECT_FALSE(w.shown());
        EXPECT_FALSE(w.ray->openTheDoor);
    }
}

// ---------------------------------------------------------------- what finishes the ray's work
TEST(SecretDoorZone, ThePlayerWalkingUpOpensTheDoorAllTheWayOnce) {
    DoorWorld w;
    GameObject& door = w.w().createObject("SecretDoor");
    auto* clips = door.addComponent<engine::ClipPlayer>();
    clips->playAutomatically = false;
    clips->addClip(DoorWorld::clip("SecretDoorOpen"), "SecretDoorOpen");
    GameObject& sound = w.w().createObject("SecretDoorSound");
    sound.setActive(false);
    GameObject& zone = w.w().createObject("SecretDoorTrigger");
    zone.setPosition({0, 1, 3});
    auto* box = zone.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The zone reaches 1 m each way from its centre, so the crate and later the player both stand
    // inside it.
    box->size = {2, 2, 2};
    auto* trigger = zone.addComponent<house::openSecretDoorTrigger>();
    trigger->door.reset(clips);
    trigger->doorljud.reset(&sound);
    // The trigger is given its own object to remove. That is what makes the opening happen once,
    // since no zone is left to enter.
    trigger->doorTrigger.reset(&zone);
    GameObject& crate = w.w().createObject("Crate");
    crate.setPosition({0, 1, 3});
    crate.addComponent<engine::BoxCollider>()->size = Vec3(0.3f);
    support::stepFrames(w.w(), 3);
    EXPECT_FALSE(clips->isPlaying("SecretDoorOpen")) << "only the player counts";
    engine::CharacterController& p = w.player({0, 0, 3});
    (void)p;
    support::stepFrames(w.w(), 3);
    EXPECT_TRUE(clips->isPlaying("SecretDoorOpen"));
    EXPECT_TRUE(sound.activeSelf());
    EXPECT_EQ(w.w().findPath("SecretDoorTrigger"), nullptr);
}

TEST(TunnelLock, MovesOncePerGameAndLetsThePlayerThroughForGood) {
    DoorWorld w;
    // The lock is left "Untagged" because the player's approach moves it, not the use ray.
    GameObject& lock = w.fixture("TunnelLock", "Untagged", {"TunnelLock"}, {0, 0, 0});
    auto* mover = lock.addComponent<house::moveTunnellock>();
    mover->ObjectLjud = DoorWorld::sound("tunnelLock");
    auto* solid = lock.getComponent<engine::Collider>();
    // He starts 8 m away, so the first check shows that the lock does not move by itself at the
    // start.
    engine::CharacterController& p = w.player({0.5f, 0, -8});
    support::stepFrames(w.w(), 3);
    EXPECT_FALSE(mover->LockMoved);
    p.gameObject().setPosition({0.5f, 1.4f, -0.8f});
    support::stepFrames(w.w(), 3);
    EXPECT_TRUE(mover->LockMoved);
    EXPECT_TRUE(lock.getComponent<engine::ClipPlayer>()->isPlaying("TunnelLock"));
    // The lock keeps its collider; only the pair of lock and player is ignored, which is how he
    // can pass.
    EXPECT_TRUE(engine::physics(w.w()).isCollisionIgnored(*solid, p));
    // He leaves and comes back, so the sound count of 1 covers a second approach and not just one
    // long stay.
    p.gameObject().setPosition({0.5f, 1.4f, -8});
    support::stepFrames(w.w(), 3);
    p.gameObject().setPosition({0.5f, 1.4f, -0.8f});
    support::stepFrames(w.w(), 3);
    EXPECT_EQ(w.played("tunnelLock"), 1u);
}

TEST(LooseObject, RidesAlongWithTheDrawerItTouches) {
    DoorWorld w;
    GameObject& chest = w.w().createObject("Chest");
    auto drawerAt = [&](const char* name, float x) -> GameObject& {
        // The drawers are children of the chest, so a coin whose parent is the drawer was attached
        // to the drawer itself and not to the furniture around it.
        GameObject& d = w.w().createObject(name, &chest);
        d.setPosition({x, 0.5f, 0});
        d.addComponent<engine::BoxCollider>()->size = {0.8f, 0.2f, 0.5f};
        return d;
    };
    GameObject& drawer = drawerAt("Loda", 0);
    // Same shape and movement as the drawer, with another name, so the name is the only thing that
    // can explain a different result.
    GameObject& shelf = drawerAt("Shelf", 3);
    auto coinAt = [&](const char* name, float x) -> GameObject& {
        GameObject& c = w.w().createObject(name);
        // The coin's zone spans 0.55 to 0.75 in height and the drawer's top is at 0.6, so they
        // overlap by 5 cm from the start.
        c.setPosition({x, 0.65f, 0});
        auto* zone = c.addComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->size = Vec3(0.2f);
        c.addComponent<house::objectIsMoving>();
        return c;
    };
    GameObject& coin = coinAt("Coin", 0);
    GameObject& button = coinAt("Button", 3);
    support::stepFrames(w.w(), 3);
    // Pulled out: the drawer's first move reports the touch, and the coin comes along.
    for (GameObject* d : {&drawer, &shelf}) {
        for (int i = 1; i <= 20; ++i) {
            // Moves 2 cm a frame for twenty frames, 0.4 m in all, in small steps so that contact
            // is kept while the touch is being reported.
            d->setPosition({d->position().x, 0.5f, 0.02f * float(i)});
            support::stepFrames(w.w(), 1);
        }
    }
    EXPECT_EQ(coin.parent(), &drawer);
    // The first 2 cm step passes before the coin is attached, and it rides the rest: 0.40 - 0.02 =
    // 0.38. The tolerance allows for about a frame more or less.
    EXPECT_NEAR(coin.position().z, 0.38f, 0.03f);
    EXPECT_EQ(button.parent(), nullptr) << "only objects named \"Loda\" or \"ByroLoda\" carry it";
    EXPECT_NEAR(button.position().z, 0.0f, 1e-5f);
}

} // namespace
