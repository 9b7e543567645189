/*
 * Plays one fixed script on the OpenAL backend and on the silent one and compares the records the
 * audio service keeps, then covers two worlds side by side and a start without a device.
 * ALSOFT_DRIVERS is OpenAL Soft's driver list and must be set before the library first opens a
 * device; its null driver needs no sound hardware. The first two tests skip when no backend can be
 * made.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "audio_fixture.h"

using namespace engine;
using namespace test;

namespace {

EngineOptions desktopOptions() {
    EngineOptions o;
    o.headless = false;
    return o;
}

AudioClipRef tone(const std::string& name, int channels, float seconds) {
    std::vector<int16_t> s(size_t(seconds * 8000) * size_t(channels));
    // A sawtooth from -16000 to 39 * 800 - 16000 = 15200, repeating every 40 samples and staying
    // inside the 16-bit range.
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t((i % 40) * 800 - 16000);
    return AudioClipRef(AudioClip::fromSamples(name, channels, 8000, std::move(s)));
}

// A bit of everything a frame can do to sound, on one backend.
std::vector<PlayRecord> runScript(std::unique_ptr<AudioBackend> backend) {
    registerAudioComponents();
    World world;
    installAudio(world, std::move(backend));
    GameObject& cam = world.createObject("Main Camera");
    cam.addComponent<AudioListener>();
    GameObject& o = world.createObject("radio");
    auto* s = o.addComponent<AudioSource>();
    s->clip = tone("mono", 1, 0.3f);
    // The 0.3 s clip has to loop to last through the script's 40 steps of 1/20 s, 2 s in all.
    s->loop = true;
    s->spatialBlend = 1;
    s->play();
    const AudioClipRef stereo = tone("stereo", 2, 0.2f);
    for (int f = 0; f < 40; ++f) {
        // Fires at frames 0, 7, 14, 21, 28 and 35, so one shot starts while the listener is paused
        // (12 to 15) and one after the source has been stopped at 30.
        if (f % 7 == 0) s->playOneShot(stereo, 0.5f);
        if (f == 10) AudioSource::playClipAtPoint(world, stereo, Vec3(2, 0, 0));
        if (f == 12) AudioListener::setPaused(world, true);
        if (f == 15) AudioListener::setPaused(world, false);
        if (f == 18) s->pause();
        if (f == 20) s->unPause();
        if (f == 22) s->setTime(0.1f);
        if (f == 25) AudioListener::setVolume(world, 0.5f);
        if (f == 30) s->stop();
        o.setPosition(Vec3(float(f) * 0.1f, 0, 1));
        world.step(1.0f / 20);
    }
    // The records are returned by value, so they outlive the world destroyed here.
    return world.service<AudioService>()->played();
}

TEST(OpenALBackend, KeepsTheSameRecordAsTheSilentBackend) {
    // The last argument 0 keeps a driver list that the environment already sets.
    setenv("ALSOFT_DRIVERS", "null", 0); // outside ctest too
    auto al = makeOpenALBackend();
    if (!al) GTEST_SKIP() << "no OpenAL device here";
    EXPECT_STREQ(al->name(), "openal");
    const auto heard = runScript(std::move(al));
    const auto silent = runScript(makeSilentBackend());
    ASSERT_EQ(heard.size(), silent.size());
    // Two empty records would also match, so the script must have left a fair number of plays.
    ASSERT_GT(heard.size(), 5u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].clip, silent[i].clip) << i;
        EXPECT_EQ(heard[i].source, silent[i].source) << i;
        // Times are compared exactly, which works only if they follow the world's steps; a
        // position read from a device would vary between runs.
        EXPECT_EQ(heard[i].startTime, silent[i].startTime) << i;
        EXPECT_EQ(heard[i].stopTime, silent[i].stopTime) << i;
        EXPECT_EQ(heard[i].finished, silent[i].finished) << i;
    }
}

TEST(OpenALBackend, TwoWorldsShareTheLibrary) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    registerAudioComponents();
    auto first = makeOpenALBackend();
    if (!first) GTEST_SKIP() << "no OpenAL device here";
    World a, b;
    installAudio(a, std::move(first));
    // World b gets its backend from the options while a's is already open, so both are in use at
    // once.
    installAudio(b, desktopOptions());
    const AudioClipRef clip = tone("shared", 1, 0.1f);
    for (World* w : {&a, &b}) {
        auto* s = w->createObject("s").addComponent<AudioSource>();
        s->clip = clip;
        s->play();
    }
    // Five steps of 0.05 s make 0.25 s, well past the 0.1 s clip, so both voices should have ended
    // and been released.
    for (int f = 0; f < 5; ++f) {
        a.step(0.05f);
        b.step(0.05f);
    }
    EXPECT_EQ(a.service<AudioService>()->voiceCount(), 0u);
    EXPECT_EQ(b.service<AudioService>()->voiceCount(), 0u);
    EXPECT_TRUE(a.service<AudioService>()->played().at(0).finished);
}

// In a fresh process, so the library sees the driver list of this test alone.
TEST(OpenALBackendDeathTest, NoDeviceFallsBackToSilentWithOneLine) {
    // The threadsafe style runs the test binary again for the child instead of only forking, so no
    // library state is inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 needs the silent backend, exactly one log line
    // and no errors. The driver list is overwritten here, unlike in the tests above, because the
    // device has to fail.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
            support::LogCapture log(true);
            World world;
            AudioService& audio = installAudio(world, desktopOptions());
            const bool silent = std::string(audio.backendName()) == "silent";
            std::exit(silent && log.lines.size() == 1 && log.errorCount == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
