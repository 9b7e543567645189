/*
 * Plays sounds through a World stepped by hand and checks them from two sides: the records and
 * voice counts kept by the audio service, and the calls that arrive at a backend. The first
 * fixture installs the service from default EngineOptions and reads its play records; the second
 * passes in a fake backend that stores what it is told about each voice. Playback moves on only
 * when a test steps the world, so lengths are checked as counts of kDt frames. One test between
 * them runs with no service installed and expects calls to do nothing but log.
 */
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "audio_fixture.h"

using namespace engine;
using namespace test;

namespace {

constexpr float kDt = 0.125f; // exact in binary, so clip ends land on a frame

// The sample count is seconds times the 8000 rate, cut to a whole number: 0.5 s gives 4000 zero
// samples. Only the length matters to these tests.
AudioClipRef silentClip(const std::string& name, float seconds) {
    return AudioClipRef(AudioClip::fromSamples(name, 1, 8000, std::vector<int16_t>(size_t(seconds * 8000), 0)));
}

// Members are built in the order written, so content must stay above world, whose config takes the
// folder's path. They are destroyed in reverse, so the world goes before its folder does.
struct AudioTest : ::testing::Test {
    ScratchContent content{"source"};
    World world{WorldConfig{.seed = 1, .contentDir = content.str()}};
    // Set in SetUp from the reference installAudio returns. The fixture does not own the service
    // and never deletes it.
    AudioService* audio = nullptr;
    AudioClipRef half = silentClip("half", 0.5f);
    AudioClipRef quarter = silentClip("quarter", 0.25f);

    void SetUp() override {
        registerAudioComponents();
        audio = &installAudio(world, EngineOptions{});
    }
    // The component is added while playOnAwake still has its default of true, but it has no clip
    // then, so nothing starts. The flag is cleared before the clip is set, which leaves every
    // start to the test.
    AudioSource& source(const std::string& name, const AudioClipRef& clip = {}) {
        GameObject& o = world.createObject(name);
        auto* s = o.addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        return *s;
    }
    void frames(int n) { support::stepFrames(world, n, kDt); }
    // Needs at least one record, because back() on an empty container is undefined. Tests call it
    // again after a new play to get the newest record.
    const PlayRecord& last() const { return audio->played().back(); }
};

TEST_F(AudioTest, VolumeIsClampedToUnitRange) {
    AudioSource& s = source("s");
    const float inf = std::numeric_limits<float>::infinity();
    // NaN has its own case because it compares false with everything: a plain min/max comparison
    // would let it through, while here it has to become 0.
    const std::pair<float, float> cases[] = {{-1, 0},   {0, 0},       {0.25f, 0.25f}, {1, 1}, {1.5f, 1},
                                             {inf, 1},  {-inf, 0},    {std::nanf(""), 0}};
    for (auto [in, out] : cases) {
        s.setVolume(in);
        EXPECT_EQ(s.volume(), out) << in;
    }
    // Fades step past the ends and rely on the clamp to land exactly on them.
    s.setVolume(0.02f);
    // 0.3 * 0.125 is 0.0375, so the new value is 0.02 - 0.0375 = -0.0175, and the clamp brings it
    // to exactly 0.
    s.setVolume(s.volume() - 0.3f * kDt);
    EXPECT_EQ(s.volume(), 0.0f);
}

TEST_F(AudioTest, PlayRunsForTheClipLengthWhateverTheTimeScale) {
    // At scale 0 the world's clock stands still, yet the clip must still end after four frames.
    // Start and stop times in the record are then equal; at scale 0.5 they lie 0.25 s apart.
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        world.time.timeScale = scale;
        AudioSource& s = source("s" + std::to_string(scale), half);
        // Read before play(), so it can be compared with the record's startTime. Rounds after the
        // first begin at a later world time.
        const double started = world.time.time;
        s.play();
        EXPECT_TRUE(s.isPlaying());
        frames(3);
        EXPECT_TRUE(s.isPlaying()) << scale;
        EXPECT_FLOAT_EQ(s.time(), 0.375f) << "the clock is unscaled";
        // The fourth frame reaches 4 * 0.125 = 0.5 s, the clip's length. Ending also puts the
        // source's position back to 0.
        frames(1);
        EXPECT_FALSE(s.isPlaying()) << scale;
        EXPECT_EQ(s.time(), 0.0f);
        const PlayRecord& r = last();
        EXPECT_EQ(r.clip, "half");
        EXPECT_EQ(r.source, s.gameObject().name());
        EXPECT_FALSE(r.oneShot);
        // finished tells a clip that ran to its end from one cut off by stop() or a restart, where
        // it stays false.
        EXPECT_TRUE(r.finished);
        EXPECT_DOUBLE_EQ(r.startTime, started);
        EXPECT_DOUBLE_EQ(r.stopTime, world.time.time) << "record times are the world's scaled clock";
        EXPECT_EQ(audio->voiceCount(), 0u);
    }
}

TEST_F(AudioTest, LoopRepeatsUntilLoopIsClearedOrStopped) {
    AudioSource& s = source("hum", half);
    s.loop = true;
    s.play();
    // Two whole rounds of 0.5 s fit into 1.25 s, leaving the position at 0.25 s in the third.
    frames(10); // 1.25 s
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    EXPECT_TRUE(last().loop);
    // The flag is read while the clip runs, so no new play() is needed. From 0.25 s, one frame
    // gives 0.375 s and the next reaches 0.5 s, where the sound now ends instead of wrapping.
    s.loop = false;
    frames(1);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying()) << "ends at the end of the current round";
    EXPECT_TRUE(last().finished);

    // The second run is cut off by stop() after 0.25 s, so its record gets a stop time but does
    // not count as finished.
    s.loop = true;
    s.play();
    frames(2);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(last().finished);
    EXPECT_DOUBLE_EQ(last().stopTime, world.time.time);
}

TEST_F(AudioTest, PlayRestartsAndSetTimeSeeks) {
    AudioSource& s = source("s", half);
    s.play();
    frames(2);
    s.play();
    // An assertion that ends the test on failure, since the next lines index the list. A restart
    // adds a new record and does not reuse the first.
    ASSERT_EQ(audio->played().size(), 2u);
    EXPECT_FALSE(audio->played()[0].playing()) << "the first run was ended by the restart";
    EXPECT_FALSE(audio->played()[0].finished);
    EXPECT_EQ(s.time(), 0.0f);
    // Seeking a running source takes effect at once: 0.375 s plus one frame is 0.5 s, the end.
    s.setTime(0.375f);
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    s.setTime(0.25f); // stopped: where the next play starts
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    // Starting at 0.25 s leaves two frames of the 0.5 s clip.
    frames(2);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheSourceUntilUnpaused) {
    AudioSource& s = source("s", half);
    s.play();
    frames(1);
    s.pause();
    // Ten frames are 1.25 s, more than twice the clip's length, so a pause that leaked time would
    // end the clip here.
    frames(10);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.125f);
    // A paused source reports isPlaying() as false, but its record stays open because the voice
    // has not ended.
    EXPECT_TRUE(last().playing());
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    // 0.125 s before the pause plus two frames is 0.375 s; the third frame reaches the end.
    frames(2);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndThePlayedClip) {
    AudioSource& s = source("steps", half);
    s.setVolume(0.5f);
    // A one-shot's volume is the source's volume times the scale given here: 0.5 * 0.5 = 0.25,
    // checked below in p[0].
    s.playOneShot(quarter, 0.5f);
    EXPECT_FALSE(s.isPlaying()) << "one-shots are not the source's clip";
    s.loop = true;
    s.play();
    s.playOneShot(quarter);
    frames(1);
    s.playOneShot(half, 2.0f); // scale clamps to 1
    // In order of starting: a quarter one-shot, the looping clip, a second quarter one-shot and
    // the half one-shot. The indexes into p below follow this order.
    EXPECT_EQ(audio->voiceCount(), 4u);
    const auto& p = audio->played();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(p[0].oneShot);
    EXPECT_FLOAT_EQ(p[0].volume, 0.25f);
    EXPECT_FALSE(p[1].oneShot);
    EXPECT_TRUE(p[1].loop);
    EXPECT_FALSE(p[3].loop) << "one-shots never loop";
    EXPECT_FLOAT_EQ(p[3].volume, 0.5f);
    // Both quarter shots began before the first frame, so this second one brings them to 0.25 s.
    // The loop and the half one-shot remain.
    frames(1); // the quarter-second shots end
    EXPECT_EQ(audio->voiceCount(), 2u);
    EXPECT_TRUE(p[0].finished && p[2].finished);
    // Closes record 1 and adds record 4. Record 3 has run for one of its four frames and must go
    // on.
    s.play(); // restarting the clip leaves the other one-shot alone
    EXPECT_TRUE(audio->played()[3].playing());
    s.stop();
    EXPECT_EQ(audio->voiceCount(), 0u) << "stop ends one-shots too";
    // Counts records, ended ones included: here 0 and 2.
    EXPECT_EQ(audio->timesPlayed("quarter"), 2u);
    ASSERT_NE(audio->lastPlayed("half"), nullptr);
    // Records 1, 3 and 4 are all of "half". The one-shot is number 3, so a false oneShot shows
    // that number 4 was returned.
    EXPECT_FALSE(audio->lastPlayed("half")->oneShot) << "the restart is the newest";
    EXPECT_EQ(audio->lastPlayed("nothing"), nullptr);
}

TEST_F(AudioTest, PlayClipAtPointFreesItsTemporaryObject) {
    world.time.timeScale = 0; // the game's pause does not hold it either
    AudioSource::playClipAtPoint(world, half, Vec3(1, 2, 3), 0.7f);
    GameObject* temp = world.find("OneShotAudio");
    ASSERT_NE(temp, nullptr);
    // The Ref turns false once its object is destroyed. The raw pointer temp cannot tell and must
    // not be read after the frames below.
    Ref<GameObject> ref(temp);
    EXPECT_EQ(temp->position(), Vec3(1, 2, 3));
    const PlayRecord& r = last();
    EXPECT_TRUE(r.atPoint && r.oneShot);
    EXPECT_EQ(r.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    EXPECT_EQ(r.position, Vec3(1, 2, 3));
    frames(3);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame its clip ended";
    // The test made no other object, so the count has to fall back to zero.
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_TRUE(last().finished);
}

TEST_F(AudioTest, PausedListenerHoldsEverySound) {
    AudioSource& s = source("s", half);
    s.play();
    s.playOneShot(quarter);
    // Starts a third voice, on a temporary object of its own. With the late source further down
    // that makes the four voices counted while paused.
    AudioSource::playClipAtPoint(world, quarter, Vec3(0));
    Ref<GameObject> temp(world.find("OneShotAudio"));
    frames(1);
    AudioListener::setPaused(world, true);
    EXPECT_TRUE(AudioListener::paused(world));
    AudioSource& late = source("late", quarter);
    late.play(); // waits for the unpause
    // 20 frames are 2.5 s, far longer than any of the clips, so one voice that ignored the pause
    // would already be gone.
    frames(20);
    EXPECT_TRUE(s.isPlaying()) << "a paused listener does not change isPlaying";
    EXPECT_FLOAT_EQ(s.time(), 0.125f);
    EXPECT_EQ(late.time(), 0.0f);
    EXPECT_EQ(audio->voiceCount(), 4u);
    EXPECT_TRUE(temp);
    AudioListener::setPaused(world, false);
    // Both quarter one-shots had run 0.125 s before the pause and end now. The source's clip is at
    // 0.25 s and the late one at 0.125 s, so they end one after the other in the next two frames.
    frames(1);
    EXPECT_EQ(audio->voiceCount(), 2u);
    EXPECT_FALSE(temp);
    frames(1);
    EXPECT_FALSE(late.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    // The listener's volume follows the same rule as a source's: clamped to 0..1, with NaN read as
    // 0.
    const std::pair<float, float> volumes[] = {{0.5f, 0.5f}, {2, 1}, {-1, 0}, {std::nanf(""), 0}};
    for (auto [in, out] : volumes) {
        AudioListener::setVolume(world, in);
        EXPECT_EQ(AudioListener::volume(world), out) << in;
    }
}

TEST_F(AudioTest, SwitchingOffStopsAndPlayOnAwakePlaysOnEachSwitchOn) {
    GameObject& o = world.createObject("radio");
    AudioSource* s = o.addComponent<AudioSource>(); // playOnAwake by default, but no clip yet
    EXPECT_TRUE(audio->played().empty());
    s->clip = half;
    // The clip was set after the component had been added, so it takes a switch off and on to make
    // playOnAwake act.
    o.setActive(false);
    o.setActive(true);
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    o.setActive(false);
    EXPECT_FALSE(last().playing());
    EXPECT_EQ(audio->voiceCount(), 0u);
    s->playOnAwake = false;
    // With playOnAwake cleared, switching on adds no record, so the count stays at 1.
    o.setActive(true);
    EXPECT_EQ(audio->played().size(), 1u);
    // Collects the messages from here on. The single line expected below is from play() on the
    // switched-off source; switching off logs nothing.
    support::LogCapture log;
    o.setActive(false);
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "a switched-off source plays nothing";
    EXPECT_EQ(log.lines.size(), 1u);

    o.setActive(true);
    s->play();
    s->playOneShot(quarter);
    // Destroying the object has to end both its clip and its one-shot. One frame is stepped before
    // the check to let the destruction go through.
    world.destroy(o);
    frames(1);
    EXPECT_EQ(audio->voiceCount(), 0u);
    for (auto& r : audio->played()) EXPECT_FALSE(r.playing());
}

TEST_F(AudioTest, MissingClipsLogOnceAndPlayNothing) {
    support::LogCapture log;
    AudioSource& s = source("door");
    // The returned reference still carries the missing name: playing it logs that name, while the
    // empty AudioClipRef below logs "no clip to play".
    s.clip = loadAudioClip(world, "door_that_is_not_there");
    // Three rounds make nine calls with the missing clip and three with the empty one. The counts
    // after the loop show that repeats stay silent.
    for (int i = 0; i < 3; ++i) {
        s.play();
        s.playOneShot(s.clip);
        AudioSource::playClipAtPoint(world, s.clip, Vec3(0));
        s.playOneShot(AudioClipRef());
        frames(1);
    }
    EXPECT_TRUE(audio->played().empty());
    EXPECT_FALSE(s.isPlaying());
    // Playing at a point must not leave its temporary object behind when there is nothing to play.
    EXPECT_EQ(world.find("OneShotAudio"), nullptr);
    EXPECT_EQ(log.count("door_that_is_not_there"), 3) << "load, play on the source, play at a point";
    EXPECT_EQ(log.count("no clip to play"), 1);
}

TEST_F(AudioTest, SceneDataMakesSourcesThatPlayOnAwake) {
    content.write("sounds/hum.wav", silentWav(4000));
    // Of three sources only Ambience may start: Quiet clears playOnAwake and Broken names a clip
    // that has no file. The volume of 3 is there to be clamped.
    content.write("scenes/S.json", R"({"tags": [], "objects": [
        {"name": "Ambience", "position": [1, 2, 3], "components": [{"type": "AudioSource", "fields":
            {"clip": "hum", "loop": true, "volume": 3, "spatialBlend": 1, "minDistance": 2, "maxDistance": 20}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "hum", "playOnAwake": false}}]},
        {"name": "Broken", "components": [{"type": "AudioSource", "fields": {"clip": "hum_misnamed"}}]},
        {"name": "Camera", "components": [{"type": "AudioListener"}]}]})");
    support::LogCapture log;
    // No switch off and on is needed here, unlike a source built in code: the clip from the
    // scene's fields is already set when playOnAwake acts.
    ASSERT_TRUE(world.loadSceneNow("S"));
    ASSERT_EQ(audio->played().size(), 1u);
    const PlayRecord& r = last();
    EXPECT_EQ(r.clip, "hum");
    EXPECT_EQ(r.source, "Ambience");
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.volume, 1.0f) << "the clamp holds for scene data too";
    EXPECT_EQ(r.position, Vec3(1, 2, 3));
    EXPECT_EQ(log.count("hum_misnamed"), 1);
    auto* amb = world.find("Ambience")->getComponent<AudioSource>();
    EXPECT_EQ(amb->maxDistance, 20.0f);
    // A clip is written back as its name, the same form the scene file uses.
    EXPECT_EQ(writeFields(*amb, {})["clip"], "hum");

    // Loading the same scene again replaces the old objects. The records outlive the load, so
    // index 0 is the old sound and index 1 the new one.
    ASSERT_TRUE(world.loadSceneNow("S"));
    ASSERT_EQ(audio->played().size(), 2u);
    EXPECT_FALSE(audio->played()[0].playing()) << "the old scene's sound ended with it";
    EXPECT_EQ(audio->voiceCount(), 1u);
}

TEST(AudioWithoutService, CallsLogAndDoNothing) {
    registerAudioComponents();
    World world;
    support::LogCapture log;
    GameObject& o = world.createObject("lonely");
    auto* s = o.addComponent<AudioSource>();
    s->clip = silentClip("c", 0.1f);
    s->play();
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    AudioSource::playClipAtPoint(world, s->clip, Vec3(0));
    AudioListener::setPaused(world, true);
    // Without a service the pause is not kept, so the state reads as unpaused even after
    // setPaused(true).
    EXPECT_FALSE(AudioListener::paused(world));
    // Only "lonely" exists: playClipAtPoint made no temporary object.
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_GE(log.lines.size(), 2u);
    world.step(kDt);
}

// ---------------------------------------------------------------- what reaches the backend
struct FakeBackend final : AudioBackend {
    struct Voice {
        std::string clip;
        VoiceParams params;
        double offset = 0;
        bool paused = false;
    };
    // Sorted by id, so begin() is the voice with the lowest id. Tests that use it keep a single
    // voice alive.
    std::map<VoiceId, Voice> voices;
    // Counts calls, even for an id that is not in the map, so an unexpected stop shows up.
    int stops = 0;
    // Starts outside the 0..1 volume range, so a gain that was never sent cannot pass for a real
    // one.
    float master = -1;
    const char* name() const override { return "fake"; }
    void start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& p, double offset,
               bool paused) override {
        voices[id] = {clip->name(), p, offset, paused};
    }
    // at() throws for an id that was not started or is already stopped, so a call out of order
    // fails the test. setPaused and seek do the same.
    void update(VoiceId id, const VoiceParams& p) override { voices.at(id).params = p; }
    void setPaused(VoiceId id, bool paused) override { voices.at(id).paused = paused; }
    void seek(VoiceId id, double s) override { voices.at(id).offset = s; }
    void stop(VoiceId id) override {
        voices.erase(id);
        ++stops;
    }
    void setMasterGain(float g) override { master = g; }
};

struct BackendTest : ::testing::Test {
    World world;
    FakeBackend* backend = nullptr;
    AudioClipRef clip = silentClip("tone", 1.0f);
    GameObject* ear = nullptr;
    void SetUp() override {
        registerAudioComponents();
        auto b = std::make_unique<FakeBackend>();
        // The raw pointer has to be taken before the move below hands ownership to installAudio;
        // afterwards b is empty.
        backend = b.get();
        installAudio(world, std::move(b));
        ear = &world.createObject("Main Camera");
        ear->addComponent<AudioListener>();
    }
    // Looping keeps the voice alive however many frames a test steps. play() alone does not send
    // the voice to the backend; that happens in the next world step.
    AudioSource& source(Vec3 at) {
        GameObject& o = world.createObject("src");
        o.setPosition(at);
        auto* s = o.addComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->minDistance = 1;
        s->maxDistance = 10;
        s->play();
        return *s;
    }
    // Needs a voice in the map, so step the world after source() before calling this: begin() of
    // an empty map must not be dereferenced.
    const VoiceParams& params() const { return backend->voices.begin()->second.params; }
};

TEST_F(BackendTest, DistanceFalloffBlendsWithSpatialBlend) {
    struct Case {
        float blend;
        float distance;
        float gain;
        bool positional;
    };
    // Expected gain is 0.8 * ((1 - blend) + blend * min / d), with d held between 1 and 10. At
    // blend 0.5 and distance 5 that is 0.8 * (0.5 + 0.5 * 0.2) = 0.48. The last two rows put the
    // switch to positional above 0.25 and no higher than 0.5.
    const Case cases[] = {
        {0, 5, 0.8f, false},      // 2D ignores distance
        {1, 0.5f, 0.8f, true},    // inside minDistance: full
        {1, 5, 0.16f, true},      // min / d
        {1, 50, 0.08f, true},     // past maxDistance: min / max
        {0.5f, 5, 0.48f, true},   // halfway between 2D and 3D
        {0.25f, 5, 0.64f, false},
    };
    for (const Case& c : cases) {
        AudioSource& s = source(Vec3(0, 0, c.distance));
        s.setVolume(0.8f);
        s.spatialBlend = c.blend;
        s.play(); // restarts with the new settings
        world.step(kDt);
        ASSERT_EQ(backend->voices.size(), 1u);
        EXPECT_NEAR(params().gain, c.gain, 1e-5f) << c.blend << " at " << c.distance;
        EXPECT_EQ(params().positional, c.positional);
        // The looping voice would never end by itself. Destroying its object and stepping clears
        // the map, so the next case again finds exactly one voice.
        world.destroy(s.gameObject());
        world.step(kDt);
    }
}

TEST_F(BackendTest, PositionFollowsTheObjectRelativeToTheListener) {
    AudioSource& s = source(Vec3(3, 0, 0));
    s.spatialBlend = 1;
    world.step(kDt);
    EXPECT_NEAR(params().relativePosition.x, 3, 1e-5f) << "to the right";
    // Turning by 90 degrees about y makes the listener face +x, so the source at x = 3 moves from
    // its right (x) to straight ahead (z).
    ear->setEulerAngles(Vec3(0, 90, 0)); // turn to face it
    world.step(kDt);
    EXPECT_NEAR(params().relativePosition.z, 3, 1e-4f) << "ahead";
    EXPECT_NEAR(params().relativePosition.x, 0, 1e-4f);
    // The listener still faces +x, so a point at world z = 3 is on its left, which is x = -3 in
    // its own axes.
    s.gameObject().setPosition(Vec3(0, 0, 3));
    world.step(kDt);
    EXPECT_NEAR(params().relativePosition.x, -3, 1e-4f) << "the source moved to the listener's left";
}

TEST_F(BackendTest, MutePitchPauseAndListenerVolumeReachTheBackend) {
    AudioSource& s = source(Vec3(0));
    world.step(kDt);
    ASSERT_EQ(backend->voices.size(), 1u);
    s.mute = true;
    // Fields such as pitch and mute are picked up by the next step. Pitch is capped at 4, and NaN
    // falls back to 1.
    s.pitch = 10;
    world.step(kDt);
    EXPECT_EQ(params().gain, 0.0f);
    EXPECT_EQ(params().pitch, 4.0f);
    s.pitch = std::nanf("");
    world.step(kDt);
    EXPECT_EQ(params().pitch, 1.0f);
    EXPECT_TRUE(params().loop);

    AudioListener::setPaused(world, true);
    // Pausing gets to the backend at once, with no step in between.
    EXPECT_TRUE(backend->voices.begin()->second.paused);
    // The source and the listener pause separately, and the voice runs only when neither does.
    // Lifting the listener's pause therefore leaves it paused until unPause().
    s.pause();
    AudioListener::setPaused(world, false);
    EXPECT_TRUE(backend->voices.begin()->second.paused) << "still paused by its source";
    s.unPause();
    EXPECT_FALSE(backend->voices.begin()->second.paused);
    s.setTime(0.5f);
    EXPECT_DOUBLE_EQ(backend->voices.begin()->second.offset, 0.5);

    AudioListener::setVolume(world, 0.3f);
    // The listener's volume is sent once as the master gain.
    EXPECT_FLOAT_EQ(backend->master, 0.3f);
    s.stop();
    EXPECT_TRUE(backend->voices.empty());
    EXPECT_EQ(backend->stops, 1);
}

TEST_F(BackendTest, AStoppedSoundThatNeverReachedTheBackendIsNotSent) {
    AudioSource& s = source(Vec3(0)); // plays on awake, not yet handed over
    s.stop();
    world.step(kDt);
    EXPECT_TRUE(backend->voices.empty());
    // An empty map would also result from a start followed by a stop. The zero count shows that no
    // stop was sent either.
    EXPECT_EQ(backend->stops, 0);
}

} // namespace
