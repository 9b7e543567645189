// The knock-out in the real house: the arrow's fall, the shot's thrown body, the ragdoll's fade
// and her respawn per difficulty; a fall death and the game over while she lies knocked out.
#include <gtest/gtest.h>

#include "days/hagwenRestart.h"
#include "days/playerDead.h"
#include "enemy/hooks.h"
#include "enemy/ragdoll.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "tests/enemy/house_fixture.h"

using engine::Vec3;
using enemytest::House;

namespace {

constexpr Vec3 kHall{15.5f, 0, 5.5f};
// The plain ragdoll carries a RagdollFade and ends in her respawn; the force ragdoll has none and
// is replaced by a plain one.
const char* const kPlain = "HagwenRagdoll(Clone)";
const char* const kForce = "HagwenForceRagdoll(Clone)";

days::hagwenRestart& restart(House& h) { return *h.need("GameController").getComponent<days::hagwenRestart>(); }
engine::GameObject& model(House& h) { return *h.world->findPath("HagwenParent/HagwenAnim/HagwenModel"); }
// Takes message numbers from 1 to 4. The path and the component are dereferenced unchecked, so
// another number would crash the test rather than fail it.
bool goneTextOn(House& h, int i) {
    return h.world->findPath("HagwenMessages/HagwenGoneText" + std::to_string(i))
        ->getComponent<enemy::HagwenGoneText>()
        ->textOnOff;
}
// A find by name may still return an object that is already destroyed; such a one counts as gone
// here.
engine::GameObject* live(House& h, const char* name) {
    engine::GameObject* o = h.find(name);
    return o && !o->destroyed() ? o : nullptr;
}
/// Which of her four start points she stands on, 0 for none.
int startPointUnder(House& h) {
    // The 1 cm tolerance fits the moment she is put back. Once she has walked off, the result is
    // 0, so the tests ask before stepping further.
    for (int i = 1; i <= 4; ++i)
        if (glm::length(h.body().position() - h.need("HagwenStartPos" + std::to_string(i)).position()) < 0.01f) return i;
    return 0;
}

} // namespace

// Times in seconds: fadeWait runs from the ragdoll's appearance to the start of its fade,
// respawnDelay from the ragdoll's removal to her return.
struct Row {
    int diff;
    double fadeWait, respawnDelay;
};

// Follows one arrow hit through its stages and times each from the end of the one before: fall,
// rest, fade, delay. On difficulty 0 that makes 3 + 5 + 5 + 30 = 43 s.
TEST(KnockOut, ArrowFallsFadesAndComesBackAfterTheDifficultysDelay) {
    for (Row r : {Row{0, 5, 30}, Row{1, 5, 90}, Row{2, 5, 0}, Row{3, 15, 0}}) {
        SCOPED_TRACE("DiffData " + std::to_string(r.diff));
        // A new house for each row, because the difficulty goes into the preferences before the
        // scene loads.
        House h(r.diff);
        ASSERT_TRUE(h.loaded);
        h.placeHer(kHall);
        h.run(0.5);
        auto& e = h.her();
        // The flag is written directly, without a flying arrow, so the moment of the hit is known.
        e.hitByArrow = true;
        h.run(0.03); // her next fixed step
        EXPECT_TRUE(e.ragdollSpawn);
        EXPECT_FLOAT_EQ(h.agent().speed, 0);
        EXPECT_EQ(h.body().tag(), "Untagged");
        EXPECT_TRUE(h.clips().isPlaying("arrowHit"));

        // 3 s of falling, then the ragdoll where she stood, her body hidden, the message
        const double t0 = h.now();
        ASSERT_TRUE(h.runUntil([&] { return live(h, kPlain) != nullptr; }, 3.2));
        EXPECT_NEAR(h.now() - t0, 3.0, 0.05);
        EXPECT_LT(enemytest::flatDistance(live(h, kPlain)->position(), h.body().position()), 0.01f);
        EXPECT_FALSE(model(h).activeSelf());
        // Exactly one message may be on, numbered one above the difficulty: difficulty 2 shows
        // message 3.
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(goneTextOn(h, i), i == r.diff + 1) << "message " << i;

        // lies still until the fade, which takes 5 s; then the delay runs
        auto* fade = live(h, kPlain)->getComponent<enemy::RagdollFade>();
        const double t1 = h.now();
        ASSERT_TRUE(h.runUntil([&] { return fade->ragdollFade; }, r.fadeWait + 0.2));
        EXPECT_NEAR(h.now() - t1, r.fadeWait, 0.05);
        h.frame();
        EXPECT_FALSE(h.world->findPath(std::string(kPlain) + "/LegL")->activeSelf()) << "the legs go at once";
        ASSERT_TRUE(h.runUntil([&] { return live(h, kPlain) == nullptr; }, 5.2));
        // With no delay the timer may already be over when the ragdoll is seen to be gone, so the
        // flag is checked just for the rows that wait.
        EXPECT_TRUE(restart(h).startTimer || r.respawnDelay == 0);
        const double t2 = h.now();
        // ragdollSpawn stays set from the hit until the respawn, so its clearing marks her return.
        ASSERT_TRUE(h.runUntil([&] { return !e.ragdollSpawn; }, r.respawnDelay + 0.5));
        EXPECT_NEAR(h.now() - t2, r.respawnDelay, 0.05) << "hard and extreme: the next frame";

        // back at a start point, whole, her state cleared; the tag stays off for the scene
        EXPECT_NE(startPointUnder(h), 0);
        // RandomNR holds the number of the drawn start point as a float: on HagwenStartPos3 it
        // must read 3. This has to be compared before the next step moves her.
        EXPECT_EQ(restart(h).RandomNR, float(startPointUnder(h)));
        EXPECT_TRUE(model(h).activeSelf());
        EXPECT_FALSE(e.hitByArrow || e.hitByGun || e.bastuKilled || e.hagwenInBastu);
        EXPECT_FLOAT_EQ(e.bastuTimer, 15);
        // The countdown is filled up again to the full delay, ready for another knock-out.
        EXPECT_FLOAT_EQ(restart(h).timerCount, float(r.respawnDelay));
        const Vec3 back = h.body().position();
        h.run(4);
        EXPECT_EQ(h.body().tag(), "Untagged");
        EXPECT_GT(glm::length(h.body().position() - back), 1.0f) << "she walks on";
    }
}

// Unlike the arrow, the shot has no 3 s fall: her model is hidden and the thrown ragdoll is there
// after the first fixed step.
TEST(KnockOut, TheShotThrowsAForceRagdollThatThePlainOneReplaces5sLater) {
    House h(2);
    ASSERT_TRUE(h.loaded);
    h.placeHer(kHall);
    h.run(0.5);
    auto& e = h.her();
    e.hitByGun = true;
    h.run(0.03);
    EXPECT_TRUE(e.ragdollSpawn);
    EXPECT_FLOAT_EQ(h.agent().speed, 0);
    EXPECT_EQ(h.body().tag(), "hagwen") << "only an arrow takes the tag";
    engine::GameObject* force = live(h, kForce);
    ASSERT_NE(force, nullptr) << "at once";
    EXPECT_FALSE(model(h).activeSelf());
    EXPECT_TRUE(goneTextOn(h, 3));
    EXPECT_EQ(force->getComponent<enemy::RagdollFade>(), nullptr) << "the force ragdoll does not fade";

    // its bodies fly away from the player
    engine::GameObject& torso = *h.world->findPath(std::string(kForce) + "/Torso");
    // The direction is judged by distance on the ground plane, so a torso that merely drops or
    // rises does not count as thrown away from the player.
    const Vec3 player = h.need("Player").position();
    const float before = enemytest::flatDistance(torso.position(), player);
    h.run(0.5);
    EXPECT_GT(enemytest::flatDistance(torso.position(), player), before + 0.3f);

    // Reckons back to the moment the shot flag was set: 0.5 s of flight and the 0.03 s step have
    // passed since. The plain ragdoll is therefore due about 4.5 s from here.
    const double t0 = h.now() - 0.5 - 0.03;
    ASSERT_TRUE(h.runUntil([&] { return live(h, kPlain) != nullptr; }, 5));
    EXPECT_NEAR(h.now() - t0, 5.0, 0.05);
    EXPECT_EQ(live(h, kForce), nullptr);
    ASSERT_TRUE(h.runUntil([&] { return !e.ragdollSpawn; }, 10.5)) << "5 s still, 5 s fade, no delay on hard";
    EXPECT_NE(startPointUnder(h), 0);
}

// Checks that the fall death cuts short both waits, the ragdoll's rest and the respawn delay,
// while the fade keeps its full length.
TEST(KnockOut, AFallDeathFadesTheRagdollAtOnceAndBringsHerBackWithoutTheDelay) {
    House h(1); // easy: 90 s otherwise
    ASSERT_TRUE(h.loaded);
    h.placeHer(kHall);
    h.run(0.5);
    h.her().hitByArrow = true;
    ASSERT_TRUE(h.runUntil([&] { return live(h, kPlain) != nullptr; }, 3.5));
    // One second into the 5 s rest: without the fall death the fade would start 4 s later, so a
    // fade on the next frame must come from the flag.
    h.run(1);
    restart(h).playerFallDead = true; // the fall death's write
    h.frame();
    EXPECT_TRUE(live(h, kPlain)->getComponent<enemy::RagdollFade>()->ragdollFade);
    const double t0 = h.now();
    // The fade takes 5 s. A respawn delay of 90 s on top would run far past this limit.
    ASSERT_TRUE(h.runUntil([&] { return !h.her().ragdollSpawn; }, 5.5));
    EXPECT_NEAR(h.now() - t0, 5.0, 0.1) << "the fade, and no respawn delay";
    EXPECT_FALSE(restart(h).playerFallDead);
    // The countdown still stands at its full 90 s after this respawn.
    EXPECT_FLOAT_EQ(restart(h).timerCount, 90);
}

// With the end scene already running, a hit still stops her, but no ragdoll, message or respawn
// may follow.
TEST(KnockOut, OverTheEnemyOverPlayerGameOverSheStaysWhereSheIsKnockedOut) {
    for (bool arrow : {true, false}) {
        SCOPED_TRACE(arrow ? "arrow" : "shotgun");
        House h(2);
        ASSERT_TRUE(h.loaded);
        h.placeHer(kHall);
        h.run(0.5);
        // Set before the hit, so the knock-out finds the end scene running from its first step.
        h.need("GameController").getComponent<days::playerDead>()->endSceneRunning = true;
        (arrow ? h.her().hitByArrow : h.her().hitByGun) = true;
        h.run(0.03);
        const Vec3 at = h.body().position();
        // Longer than a whole knock-out on this difficulty, which takes 3 + 5 + 5 = 13 s after an
        // arrow and 5 + 5 + 5 = 15 s after a shot.
        h.run(20);
        EXPECT_EQ(live(h, kPlain), nullptr);
        EXPECT_EQ(live(h, kForce), nullptr);
        EXPECT_TRUE(model(h).activeSelf());
        for (int i = 1; i <= 4; ++i) EXPECT_FALSE(goneTextOn(h, i));
        // The respawn would clear this flag, so it shows that she is still held.
        EXPECT_TRUE(h.her().ragdollSpawn);
        EXPECT_FLOAT_EQ(h.agent().speed, 0);
        EXPECT_LT(glm::length(h.body().position() - at), 0.01f);
    }
}

TEST(KnockOut, TheRagdollFallsLikeABodyAndFadesThroughASeeThroughShader) {
    House h(0);
    ASSERT_TRUE(h.loaded);
    // Built directly, without a knock-out, so that the fall and the fade are tested apart from her
    // own state.
    engine::GameObject* r = h.world->instantiate("HagwenRagdoll", kHall, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(r, nullptr);
    engine::GameObject& head = *r->findChild("Head");
    const float headStart = head.position().y;
    h.run(4);
    EXPECT_LT(head.position().y, headStart - 1.6f) << "the head comes down near the floor";
    EXPECT_GT(head.position().y, -0.5f) << "on the floor, not through it";
    for (auto* j : r->getComponentsInChildren<engine::HingeJoint>()) EXPECT_TRUE(j->connected());
    // Bodies that drift apart would pass the height checks, so head and torso must also stay
    // within 1.5 m of each other.
    EXPECT_LT(glm::length(r->findChild("Head")->position() - r->findChild("Torso")->position()), 1.5f)
        << "the joints hold her together";
    // The dot product of two unit vectors is the cosine of the angle between them: under 0.5 the
    // torso leans more than 60 degrees from upright.
    EXPECT_LT(glm::dot(r->findChild("Torso")->up(), engine::kUp), 0.5f) << "she lies, not sits";
    EXPECT_GE(h.audio().timesPlayed("fallBox"), 1u) << "the thud on the floor";

    auto* fade = r->getComponent<enemy::RagdollFade>();
    auto* body = r->findChild("Torso/Mesh")->getComponent<engine::MeshRenderer>();
    // Four seconds of the 5 s rest are over, so the fade is due in about one more.
    ASSERT_TRUE(h.runUntil([&] { return fade->ragdollFade; }, 2));
    h.run(2);
    EXPECT_EQ(body->material().shader->name, "transparentVertexLit");
    // The alpha falls by 0.2 a second, so after 2 s it is about 0.6. At that rate it reaches zero
    // after the 5 s the fade lasts.
    EXPECT_NEAR(body->material().color.a, 1 - 0.2f * 2, 0.05f);
    EXPECT_FALSE(r->findChild("Head/Eyes")->activeSelf());
}

// The heat has its own flag, bastuKilled, and leaves ragdollSpawn down, so the wait for her return
// watches bastuKilled instead.
TEST(KnockOut, TheSaunaHeatKnocksHerOutWithoutTheFallingClipOrTheTagAndTheRespawnClearsIt) {
    House h(2);
    ASSERT_TRUE(h.loaded);
    h.placeHer(kHall);
    h.run(0.5);
    auto& e = h.her();
    // the heat on, the bar down, her last second in the sauna
    e.hagwenInBastu = e.bastuswitchOn = e.bastuBomNere = true;
    // Nearly run out, so the next steps finish the countdown and no 15 s wait is needed.
    e.bastuTimer = 0.01f;
    h.run(0.05);
    ASSERT_TRUE(e.bastuKilled);
    EXPECT_FALSE(e.ragdollSpawn);
    EXPECT_EQ(h.body().tag(), "hagwen");
    EXPECT_FALSE(h.clips().isPlaying("arrowHit"));
    ASSERT_TRUE(h.runUntil([&] { return live(h, kPlain) != nullptr; }, 3.1));
    EXPECT_FALSE(model(h).activeSelf());
    ASSERT_TRUE(h.runUntil([&] { return !e.bastuKilled; }, 10.5)) << "5 s still, 5 s fade";
    EXPECT_NE(startPointUnder(h), 0);
    // Both sauna clocks must be full again, or her next stay would start with the time left over
    // from this one.
    EXPECT_FLOAT_EQ(e.bastuTimer, 15);
    EXPECT_FLOAT_EQ(e.bastuDoorTimer, 20);
}
