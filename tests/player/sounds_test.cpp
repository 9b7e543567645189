// Footsteps and head bob, the landing zone, the sound library and the blood overlays.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/names.h"
#include "fixture.h"
#include "player/Footsteps.h"
#include "player/soundEffects.h"

namespace {

int countPrefix(const std::vector<std::string>& clips, const std::string& prefix) {
    // rfind with start position 0 can match at the very beginning only, which makes it a prefix
    // test that does not search the rest of the name.
    return int(std::count_if(clips.begin(), clips.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

int countOf(const std::vector<std::string>& clips, const std::string& name) {
    return int(std::count(clips.begin(), clips.end(), name));
}

TEST(Footsteps, WalkingPlaysTheBobAndItsStepsPickTheGround) {
    test::House house;
    house.clearPlayed();
    // 60 frames are one second, longer than one 0.8 s pass of the bob, so at least two step events
    // must fall inside.
    house.hold(60, {{"Vertical", 1}});
    EXPECT_TRUE(house.bob->isPlaying("HeadBobAnimation"));
    const auto floor = house.played();
    EXPECT_GE(countPrefix(floor, "footstep_wood"), 2) << "two steps per 0.8 s pass at clip speed 1";
    EXPECT_EQ(countPrefix(floor, "footstep_gravel"), 0);

    // A single frame without input is enough to stop the clip; it is not left to run out.
    house.hold(1, {});
    EXPECT_FALSE(house.bob->isPlaying("HeadBobAnimation")) << "no input stops the bob";
    house.steps->walkGrus = true;
    house.clearPlayed();
    house.hold(60, {{"Vertical", 1}});
    // The ground ray may put the set back to floor; only the steps before it count.
    EXPECT_GE(countPrefix(house.played(), "footstep_"), 2);
}

TEST(Footsteps, AStepEventWhileStandingStillPlaysNothing) {
    test::House house;
    house.steps->isWalking = false;
    house.clearPlayed();
    // Called directly, as the event in the bob clip would do. step() itself checks isWalking, so
    // an event that arrives after the player has stopped stays silent.
    house.steps->step();
    EXPECT_TRUE(house.played().empty());
    house.steps->isWalking = true;
    house.steps->step();
    EXPECT_EQ(countPrefix(house.played(), "footstep_wood"), 1);
}

TEST(Footsteps, WalkNeitherStartsNorStopsTheBobWhileHurt) {
    test::House house;
    // The hurt clip shares its player with the bob. If walk() started or stopped anything now, it
    // would cut the hurt clip short.
    house.bob->play(core::clips::PlayerHurt);
    house.steps->isWalking = true;
    house.steps->walk();
    EXPECT_FALSE(house.bob->isPlaying("HeadBobAnimation"));
    EXPECT_TRUE(house.bob->isPlaying(core::clips::PlayerHurt));
    house.frames(40); // the hurt clip ends
    // Set again because the frames in between ran without movement input.
    house.steps->isWalking = true;
    house.steps->walk();
    EXPECT_TRUE(house.bob->isPlaying("HeadBobAnimation"));
    house.steps->isWalking = false;
    house.steps->walk();
    EXPECT_FALSE(house.bob->isPlaying("HeadBobAnimation"));
}

TEST(Footsteps, WalkPlaysTheDaysClipAndStopwalkStopsIt) {
    test::House house;
    // With both days set, day2 wins: the checks below expect the second clip and not the third.
    house.steps->day2 = house.steps->day3 = true;
    house.steps->isWalking = true;
    house.steps->walk();
    EXPECT_TRUE(house.bob->isPlaying("HeadBobAnimation2"));
    EXPECT_FALSE(house.bob->isPlaying("HeadBobAnimation3"));
    house.steps->stopwalk();
    EXPECT_FALSE(house.bob->isPlaying("HeadBobAnimation2"));
}

TEST(LandingZone, SoundsOnceUntilSwitchedOnAgain) {
    test::House house;
    engine::GameObject& zone = house.w().createObject("LandZone");
    // The zone's centre is 4 ahead of the spawn and its box is 1 deep, so it spans 3.5 to 4.5 on
    // the path of the walk.
    zone.setPosition(test::kSpawn + engine::Vec3(0, 0, 4));
    auto* box = zone.addComponent<engine::BoxCollider>();
    box->size = {3, 3, 1};
    box->isTrigger = true;
    zone.addComponent<player::playerLandBR>()->soundHolder.reset(house.fx);
    house.clearPlayed();
    house.hold(80, {{"Vertical", 1}}); // walk through it
    EXPECT_EQ(countOf(house.played(), "sfxLandBR"), 1);
    // The zone switches itself off after sounding. That is what keeps the second walk silent, and
    // switching it on again re-arms it.
    EXPECT_FALSE(zone.activeSelf());
    house.place(test::kSpawn);
    house.clearPlayed();
    house.hold(80, {{"Vertical", 1}});
    EXPECT_EQ(countOf(house.played(), "sfxLandBR"), 0);
    zone.setActive(true);
    house.place(test::kSpawn);
    house.hold(80, {{"Vertical", 1}});
    // The list was not cleared before this walk, but it held no landing sound after the previous
    // one, so the one counted is new.
    EXPECT_EQ(countOf(house.played(), "sfxLandBR"), 1);
}

TEST(SoundLibrary, TwoEffectsInOneFrameBothPlayToTheirEnd) {
    test::House house;
    house.clearPlayed();
    // Both start before any frame runs and come from the same source, so the second must not
    // replace the first. One-shot playback allows this.
    house.fx->playerLandSound();
    house.fx->GunShoot();
    house.frames(90);
    const auto& rec = house.audio().played();
    ASSERT_EQ(rec.size(), 2u);
    for (const auto& r : rec) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_TRUE(r.finished) << r.clip;
        EXPECT_EQ(r.source, "SoundEffects");
    }
}

// The library stands across the house from the player (32 m here); its sounds are the
// player's own and must not fade with that distance.
TEST(SoundLibrary, ThePlayersOwnSoundsAreHeardAtFullVolumeFarFromTheLibrary) {
    test::House house;
    // Guards the premise: if the library stood close to the player, full volume would prove
    // nothing about falloff.
    ASSERT_GT(glm::length(house.at("SoundEffects").position() - house.camera->position()), 20.0f);
    house.clearPlayed();
    house.tap(house.centerOf("UI/CrouchButtonParent/PlayerHukarSigButton"));
    const engine::PlayRecord* crouch = house.audio().lastPlayed("sfxCrouch");
    ASSERT_NE(crouch, nullptr);
    EXPECT_FLOAT_EQ(crouch->spatialBlend, 0) << "plain, no distance falloff";
    EXPECT_FLOAT_EQ(crouch->volume, 1);

    house.clearPlayed();
    // Calls each operation through the class's own table, so an effect added there is covered here
    // without being named. The expected count of 22 must then be raised, here and in the next
    // test.
    for (const auto& op : house.fx->componentClass()->operations) op.call(*house.fx);
    ASSERT_EQ(house.audio().played().size(), 22u);
    for (const auto& r : house.audio().played()) {
        EXPECT_FLOAT_EQ(r.spatialBlend, 0) << r.clip;
        EXPECT_FLOAT_EQ(r.volume, 1) << r.clip;
    }
}

TEST(SoundLibrary, EveryOperationPlaysItsOwnClip) {
    test::House house;
    const engine::ComponentClass* cls = house.fx->componentClass();
    ASSERT_NE(cls, nullptr);
    ASSERT_EQ(cls->operations.size(), 22u);
    house.clearPlayed();
    for (const auto& op : cls->operations) op.call(*house.fx);
    auto clips = house.played();
    // std::unique drops neighbouring duplicates only, so the clips must be sorted first. The
    // distance to the end it returns is then the number of different clips.
    std::sort(clips.begin(), clips.end());
    EXPECT_EQ(std::unique(clips.begin(), clips.end()) - clips.begin(), 22) << "22 different clips";
}

struct Overlays : ::testing::Test {
    test::House house;
    engine::GameObject& stuck() { return house.at("GameController/BloodScreen"); }
    engine::GameObject& hit() { return house.at("GameController/BloodScreenHit"); }
    // Reads the alpha from the overlay's texture colour, the value the fade works on and a new hit
    // sets back to 0.5.
    float alpha(engine::GameObject& o) { return o.getComponent<engine::ScreenTexture>()->color.a; }
};

TEST_F(Overlays, StuckFadesInTwentyFourSecondsAndHitInSix) {
    house.overlays->playerStuck();
    house.overlays->playerHit();
    EXPECT_TRUE(stuck().activeSelf());
    EXPECT_TRUE(hit().activeSelf());
    EXPECT_FLOAT_EQ(alpha(stuck()), 0.5f);
    // 5.9 * 60 gives 354 frames, just short of 6 s; the next 12 reach 6.1 s. The later pair
    // brackets 24 s in the same way, so a fade that is too fast fails as well as one that is too
    // slow.
    house.frames(int(5.9f * 60));
    EXPECT_TRUE(hit().activeSelf());
    house.frames(12);
    EXPECT_FALSE(hit().activeSelf()) << "gone after 6 s";
    EXPECT_FALSE(house.overlays->bloodHitON);
    EXPECT_TRUE(stuck().activeSelf()) << "the other fades on its own";
    house.frames(int((23.9f - 6.1f) * 60));
    EXPECT_TRUE(stuck().activeSelf());
    house.frames(12);
    EXPECT_FALSE(stuck().activeSelf()) << "gone after 24 s";
    EXPECT_FALSE(house.overlays->bloodON);
}

TEST_F(Overlays, ANewHitStartsTheFadeOver) {
    house.overlays->playerHit();
    // Five of the six seconds pass before the second hit and five after it. At ten seconds the
    // overlay can still be on only if that hit restarted the fade.
    house.frames(5 * 60);
    house.overlays->playerHit();
    EXPECT_FLOAT_EQ(alpha(hit()), 0.5f);
    house.frames(5 * 60);
    EXPECT_TRUE(hit().activeSelf());
}

} // namespace
