// The scares: the apparition's phases and end, the trigger that removes her, the mannequin's
// look, the bats' releases and their two seconds, and the mother's head and face.
#include <cmath>

#include "fixture.h"
#include "house/apparitions.h"
#include "player/soundEffects.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using periphery_test::PropsWorld;

/// The alpha of an object's material colour; NaN once the object is gone.
float alphaOf(const engine::Ref<GameObject>& o) {
    // NaN is also the answer for an object without a MeshRenderer. Comparisons with NaN are false,
    // so a ghost that vanished too early fails the EXPECT_NEAR and EXPECT_LT checks instead of
    // passing as alpha 0.
    auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
    return r ? r->material().color.a : std::nanf("");
}

TEST(Apparition, FadesInOutInOutThenStopsHerParticlesAndGoes) {
    PropsWorld p;
    GameObject& ghost = p.w().createObject("Vorthaine");
    // Body and hair both start at alpha 0, in different colours, so the alphas sampled later are
    // simply the sum of the fades so far.
    engine::Ref<GameObject> body(&p.shape("Body", {0, 1, 0}, &ghost, {1, 1, 1, 0}));
    engine::Ref<GameObject> hair(&p.shape("Hair", {0, 2, 0}, &ghost, {0, 0, 0, 0}));
    GameObject& mist = p.w().createObject("Mist", &ghost);
    engine::Ref<engine::ParticleEmitter> emitter(mist.addComponent<engine::ParticleEmitter>());
    auto* appear = ghost.addComponent<house::vorthaineAppear>();
    appear->fadeSpeed = 20; // 0.2 a second
    appear->vorthaineTexture = body;
    appear->vorthaineHairTexture = hair;
    appear->particleSys.reset(&mist);
    engine::Ref<GameObject> alive(&ghost);

    // Sampled in the middle of each phase: the alpha rises, falls, rises, falls.
    struct Phase {
        // Seconds since t0. The pairs stay 0.1 to 0.2 s clear of the turning points at 5, 9, 14,
        // 17 and 21 s, so no sample straddles a change of direction.
        double from, to;
        int sign;
    };
    const Phase phases[] = {
        {0.2, 4.8, +1}, {5.2, 8.8, -1}, {9.2, 13.8, +1}, {14.2, 16.9, -1}, {17.1, 20.8, -1}};
    const double t0 = p.now();
    for (const Phase& ph : phases) {
        // The wait is worked out from t0 and not from the last sample, so the rounding of each
        // wait to whole frames does not add up over the five phases.
        p.seconds(t0 + ph.from - p.now());
        const float a = alphaOf(body), h = alphaOf(hair);
        p.seconds(ph.to - ph.from);
        // The first phase lasts 4.8 - 0.2 = 4.6 s, so the alpha must rise by 0.92. The tolerance
        // of 0.02 is worth a tenth of a second of fading.
        EXPECT_NEAR(alphaOf(body) - a, ph.sign * 0.2 * (ph.to - ph.from), 0.02) << "phase from " << ph.from;
        EXPECT_NEAR(alphaOf(hair) - h, alphaOf(body) - a, 1e-4) << "the hair fades with the body";
        // Comparing doubles exactly works here because the value is the same literal as in the
        // table. This sample at 16.9 s and the one at 17.1 s enclose the moment the particles
        // stop.
        if (ph.to == 16.9) {
            ASSERT_TRUE(emitter);
            EXPECT_TRUE(emitter->emitting);
        }
        if (ph.from == 17.1) {
            ASSERT_TRUE(emitter);
            EXPECT_FALSE(emitter->emitting) << "the particles stop 17 s after she started";
        }
    }
    // Unclamped: 1.0 after 5 s, 0.2 after 9, 1.2 after 14, and below 0 before she goes.
    EXPECT_LT(alphaOf(body), 0.0f);
    // She must still exist at 20.8 s, or the check after the next wait would pass for a ghost that
    // went too soon.
    ASSERT_TRUE(alive);
    p.seconds(21.1 - (p.now() - t0));
    EXPECT_FALSE(alive) << "gone 21 s after she started";
}

TEST(Apparition, TheVolumeSwitchesHerOffAndGoesWhenThePlayerWalksIn) {
    PropsWorld p;
    GameObject& ghost = p.shape("Vorthaine", {0, 1, 5});
    GameObject& zone = p.volume("DeactivateZone", {0, 1, 5}, {3, 2, 3});
    zone.addComponent<house::deactivateVorthaine>()->vorthaine.reset(&ghost);
    // The zone is watched through a Ref because it is destroyed, while the ghost is only switched
    // off and can still be read directly.
    engine::Ref<GameObject> zoneRef(&zone);
    // Ten metres from the middle of the zone, whose near face is at z = 3.5. The five frames that
    // follow show that nothing fires without an entry.
    GameObject& player = p.player({0, 0, -5});
    p.frames(5);
    EXPECT_TRUE(ghost.activeSelf());
    p.movePlayer(player, {0, 0, 5});
    EXPECT_FALSE(ghost.activeSelf());
    EXPECT_FALSE(zoneRef);
}

// A mannequin at the origin with a trigger of radius 3 round it. The sound library, the controller
// object and the player are made before manikinMove, so they are there when it starts.
struct Mannequin : PropsWorld {
    GameObject* doll = nullptr;
    GameObject* rig = nullptr;
    house::manikinMove* move = nullptr;
    Mannequin() {
        GameObject& lib = w().createObject("SoundEffects");
        lib.addComponent<player::soundEffects>()->manakin = sound("sfxManikin");
        w().createObject("GameController");
        // Eight metres out, well beyond the trigger, so the frames run in the constructor do not
        // count as an entry.
        rig = &player({0, 0, -8});
        doll = &w().createObject("Mannequin");
        doll->setPosition({0, 0, 0});
        auto* zone = doll->addComponent<engine::SphereCollider>();
        zone->isTrigger = true;
        zone->radius = 3;
        move = doll->addComponent<house::manikinMove>();
        frames(3);
    }
    /// Its forward axis: +1 facing east (+x), -1 facing west.
    float facingEast() const { return doll->forward().x; }
};

TEST(MannequinLook, SoundsAtTheFirstEntryOnlyTurnsFiveSecondsAfterEachAndGoesAfterThirtyFive) {
    Mannequin m;
    EXPECT_EQ(m.move->player.get(), m.rig) << "found by name when it starts";
    engine::Ref<GameObject> doll(m.doll);

    m.movePlayer(*m.rig, {2, 0, 0}); // in, east of it
    // The reference time for both the 5 s turn and the 35 s end. Later waits subtract the current
    // time from it, so the frames spent moving the player do not shift the deadlines.
    const double first = m.now();
    EXPECT_TRUE(m.move->startStopMoving);
    EXPECT_EQ(m.played("sfxManikin"), 1u);
    m.seconds(2);
    EXPECT_GT(m.facingEast(), 0.99f) << "it has turned to the player";
    EXPECT_NEAR(m.doll->up().y, 1, 1e-4) << "in yaw only";

    m.seconds(first + 5.1 - m.now());
    EXPECT_FALSE(m.move->startStopMoving);
    // This is about 2.06 m from the centre, inside the radius of 3, and on the other side of the
    // doll. If it were still turning it would end up facing west.
    m.movePlayer(*m.rig, {-2, 0, 0.5f}); // still inside: no entry, and it no longer turns
    m.seconds(1);
    EXPECT_GT(m.facingEast(), 0.99f);

    // The player has to leave before coming back, since moving about inside the trigger is not an
    // entry.
    m.movePlayer(*m.rig, {0, 0, -8}); // out and back in, west of it
    m.movePlayer(*m.rig, {-2, 0, 0});
    const double second = m.now();
    EXPECT_EQ(m.played("sfxManikin"), 1u) << "the sound plays at the first entry only";
    m.seconds(3);
    EXPECT_LT(m.facingEast(), -0.99f) << "it turns again after every entry";
    m.seconds(second + 5.1 - m.now());
    EXPECT_FALSE(m.move->startStopMoving);

    // 34.9 s and then 35.2 s enclose the end. The second entry comes more than 6 s after the
    // first, so a clock restarted by it would leave the doll standing here.
    m.seconds(first + 34.9 - m.now());
    EXPECT_TRUE(doll);
    m.seconds(0.3);
    EXPECT_FALSE(doll) << "destroyed 35 s after the first entry, not after the last";
}

TEST(Bats, EachReleaseAnswersOnlyItsOwnTagAndRemovesItsHolder) {
    struct Case {
        bool resetFloor;      // resetFloorTrigger instead of TriggerBats
        std::string enterTag; // what walks in
        bool releases;
    };
    // Each component is tried with the tag it answers and with the one its counterpart answers, so
    // swapping the two tags in the code would fail all four rows.
    const Case cases[] = {
        {false, "floor", true}, {false, "Player", false}, {true, "Player", true}, {true, "floor", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.resetFloor ? "resetFloorTrigger, " : "TriggerBats, ") + c.enterTag);
        // A fresh world for each case, because a release destroys the holder and leaves the bats
        // on.
        PropsWorld p;
        GameObject& bats = p.shape("Bats", {0, 3, 0});
        bats.setActive(false);
        GameObject& holder = p.w().createObject("TriggerHolder");
        GameObject& zone = p.volume("BatZone", {0, 1, 0}, {2, 2, 2});
        zone.setParent(&holder);
        // Both branches fit one pointer because resetFloorTrigger derives from TriggerBats, so the
        // set-up below serves either.
        house::TriggerBats* release = c.resetFloor ? zone.addComponent<house::resetFloorTrigger>()
                                                   : zone.addComponent<house::TriggerBats>();
        release->bats.reset(&bats);
        release->triggerHolder.reset(&holder);
        engine::Ref<GameObject> holderRef(&holder);

        GameObject& visitor = p.w().createObject("Visitor");
        visitor.setTag(c.enterTag);
        visitor.setPosition({6, 1, 0});
        visitor.addComponent<engine::SphereCollider>()->radius = 0.3f;
        // Kinematic, so gravity does not move the visitor and it stays where setPosition puts it.
        visitor.addComponent<engine::Rigidbody>()->setKinematic(true);
        p.frames(3);
        visitor.setPosition({0, 1, 0});
        p.frames(3);
        EXPECT_EQ(bats.activeSelf(), c.releases);
        EXPECT_EQ(bool(holderRef), !c.releases);
    }
}

TEST(Bats, ShowForTwoSecondsEachTimeTheyAreSwitchedOn) {
    PropsWorld p;
    GameObject& bats = p.shape("Bats", {0, 3, 0});
    bats.setActive(false);
    GameObject& keeper = p.w().createObject("BatKeeper");
    auto* keep = keeper.addComponent<house::destroyBats>();
    keep->bats.reset(&bats);
    p.seconds(5);
    EXPECT_FLOAT_EQ(keep->timer, 2) << "nothing counts while they are off";
    // The second round shows that the timer went back to 2: a timer left at zero would cut the
    // second showing short.
    for (int round = 0; round < 2; ++round) {
        bats.setActive(true);
        p.seconds(1.9);
        EXPECT_TRUE(bats.activeSelf()) << round;
        p.seconds(0.2);
        EXPECT_FALSE(bats.activeSelf()) << round;
        EXPECT_FLOAT_EQ(keep->timer, 2);
    }
}

TEST(MomHeadScare, TheHeadComesAfterFiveSecondsGoesAfterOneAndTheFaceFlashesOnce) {
    PropsWorld p;
    GameObject& head = p.shape("FlyingHead", {0, 2, 0});
    head.setActive(false);
    // This component sits on the head, which is still switched off, so its one second must not run
    // during the five seconds before the head appears.
    head.addComponent<house::selfDestructMomFly>()->head.reset(&head);
    engine::Ref<GameObject> headRef(&head);
    GameObject& starter = p.w().createObject("MomFly");
    starter.addComponent<house::startMomHead>()->head.reset(&head);
    // 4.9 s and 5.1 s enclose the appearance, then 5.9 s and 6.2 s enclose the end one second
    // later.
    p.seconds(4.9);
    EXPECT_FALSE(head.activeSelf());
    p.seconds(0.2);
    ASSERT_TRUE(headRef);
    EXPECT_TRUE(head.activeSelf());
    p.seconds(0.8);
    EXPECT_TRUE(headRef);
    p.seconds(0.3);
    EXPECT_FALSE(headRef) << "destroyed 1 s after it came on";

    GameObject& face = p.shape("MomFace", {0, 2, 1});
    face.setActive(false);
    GameObject& scare = p.w().createObject("MomHead");
    auto* mom = scare.addComponent<house::MomHead>();
    mom->momFaceScare.reset(&face);
    p.seconds(1);
    EXPECT_FALSE(face.activeSelf()) << "nothing sets faceReady but scene data";
    mom->faceReady = true;
    // Frames are counted because the flash is too short to catch with one sample. At 60 frames a
    // second 0.1 s is six frames, and the bounds below leave room for rounding.
    int framesShown = 0;
    for (int i = 0; i < 60; ++i) {
        p.frames(1);
        framesShown += face.activeSelf() ? 1 : 0;
        // Asked again halfway, with 29 frames left to run, so a second flash would push the count
        // past the upper bound.
        if (i == 30) mom->faceReady = true; // a second request after the flash
    }
    EXPECT_GE(framesShown, 5);
    EXPECT_LE(framesShown, 8) << "0.1 s, once";
    EXPECT_TRUE(mom->faceNot);
}

} // namespace
