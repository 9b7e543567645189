// The window climb: the zones inside and outside tell the use ray which way the player may
// climb, the ray refuses while the player crouches, and the climb hides the rig, plays the
// cameras and puts the player on the other side.
#include "fixture.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/screen/screen_elements.h"
#include "house/PlayerWindowController.h"
#include "house/backgroundSound.h"
#include "house/openDoors.h"
#include "player/playerCrawl.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using test::DoorWorld;

// The wall runs along x at z = 0; inside is z < 0. The zones are 1.2 m deep on either side.
struct WindowRig : DoorWorld {
    // These pointers own nothing: each is filled in the constructor from an object or component
    // that the world creates, so they are good only while this rig's world lives.
    GameObject* rig = nullptr;
    GameObject* eye = nullptr;
    GameObject* button = nullptr;
    GameObject* crouch = nullptr;
    GameObject* pane = nullptr;
    // Each camera goes with the side a climb starts from: camIn carries the clip for going out and
    // camOut the one for coming back.
    GameObject* camIn = nullptr;
    GameObject* camOut = nullptr;
    GameObject* hole = nullptr;
    GameObject* outPos = nullptr;
    GameObject* inPos = nullptr;
    // This component is the meeting point of the set-up: the zones and the use button are wired to
    // it, it holds canJumpOut and canJumpIn, and it points on to the climb.
    house::openDoors* ray = nullptr;
    house::PlayerWindowController* climb = nullptr;
    player::playerCrawl* crawl = nullptr;
    enemy::EnemyAIHagwen* enemy = nullptr;
    house::backgroundSound* soundIn = nullptr;
    house::backgroundSound* soundOut = nullptr;

    // The z given is the trigger's centre. At -0.8 the box reaches from z -1.4 to -0.2, at 0.8
    // from 0.2 to 1.4, so the two never overlap and the start and end places at z -0.9 and 0.9
    // each fall inside exactly one.
    GameObject& zone(const std::string& name, float z) {
        GameObject& o = w().createObject(name);
        o.setPosition({0, 1.25f, z});
        auto* b = o.addComponent<engine::BoxCollider>();
        b->isTrigger = true;
        b->size = {1.6f, 2.5f, 1.2f};
        return o;
    }
    GameObject& camera(const std::string& name, const std::string& clipName) {
        GameObject& o = w().createObject(name);
        auto* c = o.addComponent<engine::ClipPlayer>();
        // With automatic play off, a running clip proves that the climb asked for it and not
        // merely that the camera was switched on.
        c->playAutomatically = false;
        c->addClip(clip(clipName), clipName);
        // The camera starts switched off, so the tests can tell from its active state whether a
        // climb is using it.
        o.setActive(false);
        return o;
    }

    explicit WindowRig(bool hostOnRig = false) {
        engine::CharacterController& cc = player({0, 0, -0.9f});
        rig = &cc.gameObject();
        // As a child of the rig the eye turns with it, which is how faceWindow() aims the ray.
        // With the rig at PlayerOutPos (y 1.4) the eye is at y 1.6, the height of the pane's
        // centre.
        eye = &w().createObject("Camera", rig);
        eye->setLocalPosition({0, 0.2f, 0});
        pane = &w().createObject("Window");
        pane->setTag("window");
        pane->setPosition({0, 1.6f, 0});
        pane->addComponent<engine::BoxCollider>()->size = {1.2f, 1.3f, 0.05f};
        auto* paneClips = pane->addComponent<engine::ClipPlayer>();
        paneClips->playAutomatically = false;
        paneClips->addClip(clip("WindowOpenClose"), "WindowOpenClose");

        button = &w().createObject("UseButton");
        button->setPosition({0.5f, 0.5f, 0});
        // The inset of -50 with a size of 100 centres the square on the button's position. The
        // pixel in press() has to stay inside this square.
        button->addComponent<engine::ScreenTexture>()->pixelInset = {-50, -50, 100, 100};
        crouch = &w().createObject("CrouchButton");
        crawl = crouch->addComponent<player::playerCrawl>();
        crawl->setEnabled(false); // its flag is set by hand here

        GameObject& holder = w().createObject("DoorRay");
        holder.addComponent<engine::AudioSource>()->playOnAwake = false;
        ray = holder.addComponent<house::openDoors>();
        ray->doorRay.reset(eye);
        ray->openDoorButton.reset(button);
        ray->checkPcrouch.reset(crouch);
        button->addComponent<house::pressOpenDoor>()->doorScriptHolder.reset(ray);

        // The player field of both zones takes the openDoors component, not the rig.
        zone("CanJumpOutZone", -0.8f).addComponent<house::CanJumpOut>()->player.reset(ray);
        zone("CanJumpInZone", 0.8f).addComponent<house::CanJumpIn>()->player.reset(ray);
        outPos = &w().createObject("PlayerOutPos");
        outPos->setPosition({0, 1.4f, 0.9f});
        inPos = &w().createObject("PlayerInPos");
        inPos->setPosition({0, 1.4f, -0.9f});
        camIn = &camera("CamIndoor", "CamInToOut");
        camOut = &camera("CamOutdoor", "CamOutToIn");
        hole = &w().createObject("HoleCollider");
        // It starts off, so finding it active during the climb out shows that the climb switched
        // it on.
        hole->setActive(false);
        GameObject& hagwen = w().createObject("HagwenParent");
        enemy = hagwen.addComponent<enemy::EnemyAIHagwen>();
        enemy->setEnabled(false); // only her flag is written here
        // Climbing out fades SoundOut down and SoundIn up: the player starts inside, where
        // SoundOut is the bed that plays.
        GameObject& bgIn = w().createObject("SoundIn");
        bgIn.addComponent<engine::AudioSource>()->setVolume(0);
        soundIn = bgIn.addComponent<house::backgroundSound>();
        GameObject& bgOut = w().createObject("SoundOut");
        bgOut.addComponent<engine::AudioSource>()->setVolume(house::kBedLevel);
        soundOut = bgOut.addComponent<house::backgroundSound>();

        // The climb gets an object of its own by default, so hiding the rig leaves it running.
        // Only the last test parents it to the rig.
        GameObject& host = hostOnRig ? w().createObject("WindowClimb", rig) : w().createObject("WindowClimb");
        climb = host.addComponent<house::PlayerWindowController>();
        climb->player.reset(rig);
        climb->hagwen.reset(enemy);
        climb->window.reset(paneClips);
        climb->camIndoor.reset(camIn);
        climb->camOutdoor.reset(camOut);
        climb->PlayerOutPos.reset(outPos);
        climb->PlayerInPos.reset(inPos);
        climb->crouchButton.reset(crouch);
        climb->holeCollider.reset(hole);
        climb->SoundIn.reset(soundIn);
        climb->SoundOut.reset(soundOut);
        ray->winController.reset(climb);
        // All references above are set before these frames run. The frames also let the zone
        // inside notice the rig, so a test may read canJumpOut straight after construction.
        support::stepFrames(w(), 3);
    }
    void press() { tapEnd({640, 360}); }
    /// Turns the rig to look at the window from where it stands.
    void faceWindow() {
        const Vec3 p = rig->position();
        // At z -0.9 the yaw is 0 and the rig looks along +z; at z 0.9 it is 180 and the rig looks
        // along -z. Both point at the wall at z = 0. The frame after it lets the ray work with the
        // new direction.
        rig->setLocalEulerAngles({0, p.z < 0 ? 0.0f : 180.0f, 0});
        support::stepFrames(w(), 1);
    }
};

TEST(WindowClimb, OutAndBackInThroughTheZones) {
    support::LogCapture errors;
    WindowRig w;
    ASSERT_TRUE(w.ray->canJumpOut) << "the rig stands in the zone inside";
    EXPECT_FALSE(w.ray->canJumpIn);
    EXPECT_TRUE(w.button->activeSelf());
    // Set to true first, so that reading false after the press shows that the climb cleared it.
    w.enemy->seePlayer = true;

    w.press();
    support::stepFrames(w.w(), 1);
    EXPECT_FALSE(w.rig->activeSelf());
    EXPECT_TRUE(w.camIn->activeSelf());
    EXPECT_TRUE(w.hole->activeSelf());
    EXPECT_TRUE(w.camIn->getComponent<engine::ClipPlayer>()->isPlaying("CamInToOut"));
    EXPECT_TRUE(w.pane->getComponent<engine::ClipPlayer>()->isPlaying("WindowOpenClose"));
    EXPECT_FALSE(w.ray->canJumpOut);
    EXPECT_FALSE(w.crouch->activeSelf());
    EXPECT_FALSE(w.enemy->seePlayer);
    EXPECT_TRUE(w.soundOut->fadeDown);
    EXPECT_TRUE(w.soundIn->fadeUp);

    // The two waits bracket the end of the climb: the rig must still be hidden about 2.0 s after
    // the press and be back by about 2.15 s.
    support::stepFor(w.w(), 2.0f);
    EXPECT_FALSE(w.rig->activeSelf());
    support::stepFor(w.w(), 0.15f); // 2.1 s after the press
    EXPECT_TRUE(w.rig->activeSelf());
    EXPECT_NEAR(glm::distance(w.rig->position(), w.outPos->position()), 0.0f, 1e-4f);
    // From z 0.9 the direction -z looks back at the window, so the player ends the climb facing
    // the way they came.
    EXPECT_NEAR(glm::distance(w.rig->forward(), Vec3(0, 0, -1)), 0.0f, 1e-4f) << "facing local yaw -180";
    EXPECT_FALSE(w.camIn->activeSelf());
    EXPECT_TRUE(w.crouch->activeSelf());
    EXPECT_FALSE(w.hole->activeSelf());
    support::stepFrames(w.w(), 2);
    EXPECT_TRUE(w.ray->canJumpIn) << "switched on inside the outside zone, the rig enters it";

    w.faceWindow();
    w.press();
    support::stepFrames(w.w(), 1);
    EXPECT_FALSE(w.rig->activeSelf());
    EXPECT_TRUE(w.camOut->activeSelf());
    EXPECT_FALSE(w.ray->canJumpIn);
    EXPECT_TRUE(w.soundIn->fadeDown);
    EXPECT_TRUE(w.soundOut->fadeUp);
    // The way back is shorter and is bracketed likewise: hidden at about 1.65 s, back by about 1.8
    // s.
    support::stepFor(w.w(), 1.65f);
    EXPECT_FALSE(w.rig->activeSelf());
    support::stepFor(w.w(), 0.15f); // 1.75 s after the press
    EXPECT_TRUE(w.rig->activeSelf());
    EXPECT_NEAR(glm::distance(w.rig->position(), w.inPos->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(w.rig->forward(), Vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_FALSE(w.camOut->activeSelf());
    support::stepFrames(w.w(), 2);
    EXPECT_TRUE(w.ray->canJumpOut) << "the inside zone's enter fires again though the rig never left it";
    // The message is evaluated only when the expectation fails, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST(WindowClimb, ACrouchingPlayerCannotUseTheWindow) {
    WindowRig w;
    w.crawl->PlayerHukarSig = true;
    // Both starting states are tried because one alone could not tell a button that is left alone
    // from one that is forced to that same state.
    for (bool shown : {true, false}) {
        w.button->setActive(shown);
        support::stepFrames(w.w(), 3);
        EXPECT_EQ(w.button->activeSelf(), shown) << "the button keeps its state";
    }
    w.button->setActive(true);
    // The press is set directly on the ray, without the button. It has to outlast the refusal,
    // since the end of this test relies on it still waiting.
    w.ray->openTheDoor = true;
    w.ray->playSound = false;
    support::stepFrames(w.w(), 3);
    EXPECT_TRUE(w.rig->activeSelf());
    EXPECT_TRUE(w.ray->canJumpOut);

    w.crawl->PlayerHukarSig = false; // standing up in the zone shows the button and climbs
    w.button->setActive(false);
    support::stepFrames(w.w(), 1);
    EXPECT_FALSE(w.rig->activeSelf()) << "the pending press climbs";
}

TEST(WindowClimb, OutsideBothZonesTheWindowHidesTheButton) {
    WindowRig w;
    // The zone inside ends at z -1.4, so z -3 is 1.6 m clear of it. The frames let the zone notice
    // that the rig has left before the flag is read.
    w.rig->setPosition({0, 1.4f, -3});
    support::stepFrames(w.w(), 3);
    w.faceWindow();
    EXPECT_FALSE(w.ray->canJumpOut);
    EXPECT_FALSE(w.button->activeSelf());
}

TEST(WindowClimb, AClimbHostedOnTheRigWouldNeverEnd) {
    // Why the controller's object sits off the rig: switching the rig off ends its sequences.
    WindowRig w(/*hostOnRig=*/true);
    // Calling the climb directly keeps the ray and the zones out of this case.
    w.climb->jumpOut();
    // Three seconds is well past the 2.1 s after which a climb hosted off the rig brings the
    // player back.
    support::stepFor(w.w(), 3);
    EXPECT_FALSE(w.rig->activeSelf());
}

} // namespace
