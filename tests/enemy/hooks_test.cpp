// Her sound, animation and message hooks: the gone message's 5 s, her voice, the model's
// animator handle and the dormant hunt-music fader.
#include "engine/audio/audio_source.h"
#include "engine/screen/screen_elements.h"
#include "enemy/hooks.h"
#include "house/fadeMusic.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

// Sets the switch twice, 2.1 s apart, and takes the end time from the first setting, so a
// restarted timer would show up as a late end.
TEST(GoneText, ShownFiveSecondsFromTheFirstSwitchOn) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto* msg = h.need("HagwenGoneText1").getComponent<enemy::HagwenGoneText>();
    ASSERT_TRUE(msg && msg->text);
    EXPECT_FALSE(msg->text->enabled());
    const double on = h.now();
    msg->textOnOff = true;
    h.run(0.1);
    EXPECT_TRUE(msg->text->enabled());
    h.run(2.0);
    msg->textOnOff = true; // set again while showing: the running timer is kept
    // The second setting comes 2.1 s in, so the message has 2.9 s left and the 3.5 s limit is
    // enough. A timer restarted there would run to 7.1 s and miss the limit at 5.6 s.
    ASSERT_TRUE(h.runUntil([&] { return !msg->textOnOff; }, 3.5));
    EXPECT_NEAR(msg->timer, 0.0f, 1e-6f);
    EXPECT_FALSE(msg->text->enabled());
    EXPECT_NEAR(h.now() - on, 5.0, 0.04);
}

TEST(Voice, RandomLaughOnHerSourceAndThePrisonerLaughAtHerPosition) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    auto* sounds = h.her().hagwenSounds.get();
    ASSERT_EQ(sounds->Glaugh.size(), 3u);
    // Twelve draws from three clips at the fixture's fixed seed give the same sequence on each
    // run, so the checks on the first and last clip do not depend on luck.
    for (int i = 0; i < 12; ++i) sounds->startHagwenSound();
    EXPECT_EQ(h.laughs(), 12u);
    EXPECT_GT(h.audio().timesPlayed("hagwenLaugh1"), 0u);
    EXPECT_GT(h.audio().timesPlayed("hagwenLaugh3"), 0u) << "the last element is drawn too";
    EXPECT_FALSE(h.audio().played().back().oneShot) << "played on her own source";
    sounds->hagwenSkrattar();
    const auto* r = h.audio().lastPlayed("hagwenLaughPrisoner");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->atPoint);
    EXPECT_LT(glm::length(r->position - sounds->gameObject().position()), 1e-4f);
}

TEST(ModelScript, TheInstancePlaysAnimatorStates) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    ASSERT_NE(enemy::HagwenModelScript::instance, nullptr);
    enemy::HagwenModelScript::instance->playAnimation("Hit");
    EXPECT_EQ(h.animator().currentState(), "Hit");
}

TEST(HuntMusic, SilentUnlessTheHuntFlagIsSet) {
    House h;
    ASSERT_TRUE(h.loaded);
    h.run(0.1);
    // Fader and audio source sit on the same object, so the volume checked below is the one the
    // fader drives.
    engine::GameObject& holder = h.need("HuntMusic");
    auto* fader = holder.getComponent<enemy::FadeHuntMusic>();
    auto* source = holder.getComponent<engine::AudioSource>();
    // the background music it would fade out
    auto& music = h.world->createObject("TestMusic");
    auto* bg = music.addComponent<house::fadeMusic>();
    fader->musicHolder.reset(bg);
    h.run(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(bg->momHunting);
    EXPECT_EQ(source->clip.name(), "huntMusic");

    fader->momHunt = true;
    // From silence to 0.5 at 0.3 a second takes about 1.7 s, inside the 2 s limit. stopFade goes
    // up at the top and comes down once the fade-out has ended.
    ASSERT_TRUE(h.runUntil([&] { return fader->stopFade; }, 2.0));
    EXPECT_NEAR(source->volume(), 0.5f, 1e-6f) << "up at 0.3 a second to 0.5";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(bg->momHunting);
    fader->momHunt = false;
    ASSERT_TRUE(h.runUntil([&] { return !fader->stopFade; }, 5.5));
    EXPECT_FALSE(bg->momHunting);
    h.run(0.1);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
} // namespace enemytest
