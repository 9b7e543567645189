// The sound bed: each fader reaches its level in the time its speed gives and stops there (the
// crickets never stop), the zones answer the player only, and on the real house the beds, the
// night air and the chase music follow the player and the enemy.
#include "enemy/EnemyAIHagwen.h"
#include "fixture.h"
#include "house/PlayerWindowController.h"
#include "house/ambience.h"
#include "house/backgroundSound.h"
#include "house/fadeMusic.h"
#include "house/fadeUpDownTeddyMusic.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Vec3;
using support::stepFor;
using support::stepFrames;
using test::DoorWorld;

// A DoorWorld with builders for the two kinds of object these tests need: a sound source with its
// fader beside it, and a trigger box with a zone component. Tests then link zones to faders by
// hand, as a scene would.
struct SoundRig : DoorWorld {
    /// An object with a looping source at `volume` (silent clip "<name>Loop") and component T.
    template <class T> T& sourceWith(const std::string& name, float volume) {
        GameObject& o = w().createObject(name);
        auto* s = o.addComponent<AudioSource>();
        s->clip = sound(name + "Loop");
        s->loop = true;
        // Nothing plays by itself, so a source found playing was started by the component under
        // test.
        s->playOnAwake = false;
        s->setVolume(volume);
        return *o.addComponent<T>();
    }
    // The source is dereferenced unchecked, so this is for components made by sourceWith, or
    // others that share their object with an AudioSource.
    static AudioSource& src(const engine::Component& c) { return *c.gameObject().getComponent<AudioSource>(); }
    /// A trigger volume 2 m wide at `at` carrying T.
    template <class T> T& zoneWith(const std::string& name, Vec3 at) {
        GameObject& o = w().createObject(name);
        o.setPosition(at);
        auto* b = o.addComponent<engine::BoxCollider>();
        b->isTrigger = true;
        b->size = Vec3(2);
        return *o.addComponent<T>();
    }
};

// ---------------------------------------------------------------- the beds
TEST(AmbienceBed, FadesUpToItsLevelAndDownToSilenceInAThirdOfASecond) {
    struct Row {
        const char* what;
        float from;
        bool up, down;
        float to;
    };
    for (Row row : {Row{"up from silence", 0, true, false, house::kBedLevel},
                    Row{"down from its level", house::kBedLevel, false, true, 0},
                    Row{"both raised in one frame: up wins", 0, true, true, house::kBedLevel}}) {
        SCOPED_TRACE(row.what);
        support::LogCapture errors;
        SoundRig w;
        auto& bed = w.sourceWith<house::backgroundSound>("Bed", row.from);
        // One frame runs before the flags are raised, so the fader meets them as a change during
        // play and not as its starting state.
        stepFrames(w.w(), 1);
        bed.fadeUp = row.up;
        bed.fadeDown = row.down;
        stepFrames(w.w(), 1);
        EXPECT_FALSE(bed.fadeDown && bed.fadeUp) << "a raised fadeUp clears fadeDown";
        // The two waits bracket the third of a second in the test's name: with the frame above,
        // the fade is still running just short of 0.3 s and is over by about 0.4 s.
        stepFor(w.w(), 0.28f);
        EXPECT_TRUE(bed.fadeUp || bed.fadeDown) << "still on its way at 0.3 s";
        stepFor(w.w(), 0.1f);
        EXPECT_FALSE(bed.fadeUp || bed.fadeDown);
        // Exact equality is meant: the last step has to land on the level itself, not pass it or
        // stop close by. The check half a second later shows that it stays there.
        EXPECT_EQ(SoundRig::src(bed).volume(), row.to) << "exactly at its level";
        stepFor(w.w(), 0.5f);
        EXPECT_EQ(SoundRig::src(bed).volume(), row.to);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }
}

TEST(AmbienceBed, TheButtonClickPlaysOnceOnItsSource) {
    SoundRig w;
    auto& bed = w.sourceWith<house::backgroundSound>("Bed", house::kBedLevel);
    bed.knappLjud = DoorWorld::sound("knappLjud");
    stepFrames(w.w(), 1);
    bed.buttonClick();
    stepFrames(w.w(), 2);
    EXPECT_EQ(w.played("knappLjud"), 1u);
    // The source is reported by its object's name, which shows that the click came from the bed's
    // own object.
    EXPECT_EQ(w.audio().lastPlayed("knappLjud")->source, "Bed");
}

TEST(AmbienceZones, ThePlayerWalkingInCrossFadesTheBedsAndArmsTheLanding) {
    SoundRig w;
    auto& leaving = w.sourceWith<house::backgroundSound>("Leaving", house::kBedLevel);
    auto& entering = w.sourceWith<house::backgroundSound>("Entering", 0);
    auto& plain = w.zoneWith<house::fadeBGsounds>("Zone", {0, 1, 5});
    auto& fall = w.zoneWith<house::fadeBGsoundsBR>("FallZone", {6, 1, 5});
    GameObject& landing = w.w().createObject("Landing");
    landing.setActive(false);
    // The cast gives both list entries the base pointer type; a braced list of two different
    // pointer types would not compile here.
    for (house::fadeBGsounds* z : {&plain, static_cast<house::fadeBGsounds*>(&fall)}) {
        z->Sound1.reset(&leaving);
        z->Sound2.reset(&entering);
    }
    fall.landSoundTrigger.reset(&landing);
    GameObject& crate = w.w().createObject("Crate");
    // The crate lies inside the fall zone from the start and has a collider, so it would set off a
    // zone that answered to anything but the player.
    crate.setPosition({6, 1, 5});
    crate.addComponent<engine::BoxCollider>()->size = Vec3(0.4f);
    stepFrames(w.w(), 3);
    EXPECT_FALSE(leaving.fadeDown || entering.fadeUp || landing.activeSelf()) << "only the player counts";

    // The player appears inside the plain zone. That zone starts the cross-fade but has no landing
    // to switch on, so the landing must still be off.
    engine::CharacterController& player = w.player({0, 0, 5});
    stepFrames(w.w(), 2);
    EXPECT_TRUE(leaving.fadeDown);
    EXPECT_TRUE(entering.fadeUp);
    EXPECT_FALSE(landing.activeSelf());
    stepFor(w.w(), 0.5f);
    EXPECT_EQ(SoundRig::src(leaving).volume(), 0);
    EXPECT_EQ(SoundRig::src(entering).volume(), house::kBedLevel);

    // Moves the player 6 m across into the fall zone. The beds are already at their end levels, so
    // the landing is the only new thing to see.
    player.gameObject().setPosition({6, 1.39f, 5});
    stepFrames(w.w(), 2);
    EXPECT_TRUE(landing.activeSelf());
}

// ---------------------------------------------------------------- the night air
TEST(NightSound, RisesForEightSecondsThenFollowsTheLowAndHighZones) {
    SoundRig w;
    auto& night = w.sourceWith<house::FadeNightSound>("Night", 0);
    auto& low = w.zoneWith<house::TriggerNightSoundLow>("Indoors", {0, 1, 5});
    auto& high = w.zoneWith<house::TriggerNightSoundHigh>("Outdoors", {0, 1, -5});
    low.nightSoundHolder.reset(&night);
    high.nightSoundHolder.reset(&night);
    AudioSource& s = SoundRig::src(night);
    // 7.9 s and then 0.2 s more bracket the eight-second rise: gameStart is still set before the
    // level is reached and cleared once it is.
    stepFor(w.w(), 7.9f);
    EXPECT_TRUE(night.gameStart);
    EXPECT_LT(s.volume(), house::kNightHigh);
    stepFor(w.w(), 0.2f);
    EXPECT_FALSE(night.gameStart);
    EXPECT_EQ(s.volume(), house::kNightHigh);

    engine::CharacterController& player = w.player({0, 0, 5});
    auto walkTo = [&](float z) {
        player.gameObject().setPosition({0, 1.39f, z});
        // A frame has to run after each move, or two moves in a row would hide the place between
        // them from the triggers.
        stepFrames(w.w(), 1);
    };
    walkTo(5); // indoors: down to the low level in 0.25 / 0.4 s
    // 0.25 / 0.4 is 0.625 s. After 0.55 s the fade is still under way, and 0.15 s later, at 0.7 s,
    // it has ended and dropped its flag. The way back up is timed alike.
    stepFor(w.w(), 0.55f);
    EXPECT_TRUE(night.soundLow);
    EXPECT_GT(s.volume(), house::kNightLow);
    stepFor(w.w(), 0.15f);
    EXPECT_FALSE(night.soundLow);
    EXPECT_EQ(s.volume(), house::kNightLow);

    walkTo(-5); // outdoors: back up
    stepFor(w.w(), 0.55f);
    EXPECT_LT(s.volume(), house::kNightHigh);
    stepFor(w.w(), 0.15f);
    EXPECT_FALSE(night.soundHigh);
    EXPECT_EQ(s.volume(), house::kNightHigh);

    // z = 0 lies outside both zones, which makes the next move a fresh entry into the high one.
    walkTo(0);
    walkTo(-5); // high again at the high level: the request stays until a low one clears it
    stepFor(w.w(), 1);
    EXPECT_TRUE(night.soundHigh);
    EXPECT_EQ(s.volume(), house::kNightHigh);
    // A single frame in the low zone is enough to drop the waiting high request. Left standing, it
    // would compete with the fade down.
    walkTo(5);
    EXPECT_FALSE(night.soundHigh);
    stepFor(w.w(), 1);
    EXPECT_EQ(s.volume(), house::kNightLow);
}

// ---------------------------------------------------------------- the music
TEST(GameMusic, FadesOutWhileTheHuntMusicPlaysAndComesBackAfterwards) {
    SoundRig w;
    auto& music = w.sourceWith<house::fadeMusic>("Music", house::kMusicLevel);
    music.playMusic = true;
    AudioSource& s = SoundRig::src(music);
    stepFrames(w.w(), 1);
    EXPECT_TRUE(music.musicOn);
    EXPECT_TRUE(s.isPlaying());

    music.momHunting = true;
    // 0.3 at 0.2 per second takes 1.5 s, so the sound is still heard at 1.4 s and gone at 1.6 s.
    stepFor(w.w(), 1.4f);
    EXPECT_FALSE(music.stopFade);
    EXPECT_GT(s.volume(), 0);
    stepFor(w.w(), 0.2f); // 0.3 at 0.2 per second
    EXPECT_TRUE(music.stopFade);
    EXPECT_EQ(s.volume(), 0);
    EXPECT_FALSE(music.playMusic);
    // Reaching silence only clears playMusic; the source itself is stopped in the frame after,
    // when musicOn follows.
    stepFrames(w.w(), 1);
    EXPECT_FALSE(music.musicOn);
    EXPECT_FALSE(s.isPlaying());

    music.momHunting = false;
    // The end of the hunt is enough to bring the music back: the test does not set playMusic
    // again. The rise then takes the same 1.5 s, and stopFade is cleared at the top.
    stepFrames(w.w(), 2);
    EXPECT_TRUE(music.playMusic);
    EXPECT_TRUE(music.musicOn);
    EXPECT_TRUE(s.isPlaying());
    stepFor(w.w(), 1.6f);
    EXPECT_FALSE(music.stopFade);
    EXPECT_EQ(s.volume(), house::kMusicLevel);
}

TEST(ChaseMusic, RisesInThreeAndAHalfSecondsFallsInSevenAndInFourteenAfterACapture) {
    SoundRig w;
    auto& chase = w.sourceWith<house::fadeUpDownTeddyMusic>("Chase", 0);
    AudioSource& s = SoundRig::src(chase);
    stepFrames(w.w(), 2);
    EXPECT_FALSE(s.isPlaying());

    auto chaseFor = [&](double seconds) {
        stepFor(w.w(), seconds, [&] {
            chase.startFade = true; // the enemy writes it every step of the teddy chase
            // Returning false tells stepFor not to end early, so the whole time is run.
            return false;
        });
    };
    chaseFor(0.1);
    EXPECT_TRUE(chase.startMusic);
    EXPECT_TRUE(s.isPlaying()) << "it plays while it rises";
    // 0.1 + 3.3 is 3.4 s, just short of the 3.5 s rise; the next 0.2 s passes it. musicOn marks
    // the full level, while startMusic is set from the beginning.
    chaseFor(3.3);
    EXPECT_FALSE(chase.musicOn);
    chaseFor(0.2);
    EXPECT_TRUE(chase.musicOn);
    EXPECT_EQ(s.volume(), house::kChaseLevel);

    // The last frame of chaseFor left the flag raised, so it is cleared by hand to let the fall
    // begin.
    chase.startFade = false; // the chase is over
    stepFor(w.w(), 6.9f);
    EXPECT_GT(s.volume(), 0);
    EXPECT_TRUE(s.isPlaying());
    stepFor(w.w(), 0.2f);
    EXPECT_EQ(s.volume(), 0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(chase.musicOn || chase.startMusic);

    chaseFor(3.6);
    // The fourteen seconds below hold only for a fall from the full level, so the test stops here
    // if the rise fell short.
    ASSERT_EQ(s.volume(), house::kChaseLevel);
    chase.playerCaught = true; // the end of day, while the enemy still writes the chase flag
    const double caught = w.w().time.time;
    // The callback keeps raising the chase flag and ends the run at the first silent frame. 20 s
    // is the limit: if silence has not come by then, the assertion fails. The capture has to win
    // over the flag for the volume to fall at all.
    ASSERT_TRUE(stepFor(w.w(), 20, [&] {
        chase.startFade = true;
        return s.volume() == 0;
    }));
    EXPECT_NEAR(w.w().time.time - caught, 14.0, 2 * support::kFrame);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(chase.playerCaught);
}

// ---------------------------------------------------------------- crickets, forest, one-offs
TEST(Crickets, AreSilentForSevenSecondsThenRiseAndNeverStop) {
    SoundRig w;
    auto& crickets = w.sourceWith<house::fadecrickers>("Crickets", 0);
    AudioSource& s = SoundRig::src(crickets);
    stepFor(w.w(), 6.9f);
    EXPECT_FALSE(crickets.startFade);
    EXPECT_EQ(s.volume(), 0);
    stepFor(w.w(), 0.2f);
    EXPECT_TRUE(crickets.startFade);
    // Climbing from 0 to 1 takes 5 s. The fade began up to 0.2 s before this wait, so 5.1 s is
    // enough.
    stepFor(w.w(), 5.1f); // 1 at 0.2 per second
    EXPECT_EQ(s.volume(), 1) << "held by the source's clamp";
    stepFor(w.w(), 10);
    // The flag stays set long after full volume is reached: the crickets have no end state, unlike
    // the other faders.
    EXPECT_TRUE(crickets.startFade);
}

TEST(ForestEdge, TheFirstOfTwoEntriesTenSecondsApartSwitchesItOffThirtySecondsOn) {
    SoundRig w;
    auto& edge = w.zoneWith<house::triggerForestSound>("Edge", {0, 1, 5});
    GameObject& sound = w.w().createObject("ForestSound");
    sound.setActive(false);
    edge.soundHolder.reset(&sound);
    engine::CharacterController& player = w.player({0, 0, -5});
    stepFrames(w.w(), 2);
    auto enter = [&] {
        player.gameObject().setPosition({0, 1.39f, 5});
        stepFrames(w.w(), 1);
        // The player is moved out without a frame of its own; the next steps see him outside, so
        // the second call counts as a new entry.
        player.gameObject().setPosition({0, 1.39f, -5});
    };
    enter();
    EXPECT_TRUE(sound.activeSelf());
    stepFor(w.w(), 10);
    enter();
    // 10 + 19.8 s is just under 30 s after the first entry, and the last 0.3 s passes it. Had the
    // second entry restarted the wait, the sound would still be on then, with some 10 s to go.
    stepFor(w.w(), 19.8f);
    EXPECT_TRUE(sound.activeSelf());
    stepFor(w.w(), 0.3f);
    EXPECT_FALSE(sound.activeSelf()) << "30 s after the first entry";
}

TEST(OneOffSounds, TheGeneratorStartsThenRunsItsLoopAndTheRecordPlaysOnce) {
    SoundRig w;
    auto& generator = w.sourceWith<house::generatorSound>("Generator", 1);
    generator.generatorStart = DoorWorld::sound("generatorStart");
    auto& record = w.sourceWith<house::playSkiva>("RecordPlayer", 1);
    record.scarySound = DoorWorld::sound("scarySound");
    stepFrames(w.w(), 1);
    generator.startGen();
    record.SkivLjud();
    stepFrames(w.w(), 1);
    EXPECT_EQ(w.played("generatorStart"), 1u);
    EXPECT_EQ(w.played("scarySound"), 1u);
    // 1.8 s and then 0.3 s bracket the two-second gap. The source has not begun its loop at the
    // first check, though the start sound has been counted as played.
    stepFor(w.w(), 1.8f);
    EXPECT_FALSE(SoundRig::src(generator).isPlaying());
    stepFor(w.w(), 0.3f);
    EXPECT_TRUE(SoundRig::src(generator).isPlaying()) << "its own loop, 2 s after the start sound";
}

// ---------------------------------------------------------------- the real house
struct HouseSound : test::SceneWorld {
    GameObject* rig = nullptr;
    enemy::EnemyAIHagwen* her = nullptr;
    HouseSound() {
        rig = world->find("Player");
        // She must not catch him: these tests listen to the house, and a capture ends the day.
        her = world->findComponent<enemy::EnemyAIHagwen>(true);
        keepHerOff();
    }
    /// Kept every frame: a teleport sweeps the rig through the crawl space's volume, whose exit
    /// clears the flag.
    void keepHerOff() const {
        // `her` may be null when the scene has no enemy; the flag is then simply not written.
        if (her) her->playerInHole = true;
    }
    float bed(const std::string& name) const {
        return at("Ambience/Beds/" + name)->getComponent<AudioSource>()->volume();
    }
    /// Puts the rig's feet at `feet` and lets the fades run.
    void standAt(Vec3 feet, float seconds = 0.5f) {
        // Places are given as floor points; the rig's own origin is set 1.4 m above them. The
        // default half second outlasts the beds' fade of a third of a second.
        rig->setPosition(feet + Vec3(0, 1.4f, 0));
        stepFor(w(), seconds, [this] { keepHerOff(); return false; });
    }
};

TEST(AmbienceInTheHouse, TheBedsAndTheNightAirFollowThePlayerRoomToRoomAndOutside) {
    // Created before the house, so errors logged while the scene loads are caught as well.
    support::LogCapture errors;
    HouseSound h;
    ASSERT_NE(h.rig, nullptr);
    EXPECT_EQ(h.bed("HouseBed"), house::kBedLevel) << "the player wakes indoors";
    EXPECT_EQ(h.bed("CellarBed"), 0);

    h.standAt({14.2f, -3.4f, 5.2f}); // off the cellar stair
    EXPECT_EQ(h.bed("HouseBed"), 0);
    EXPECT_EQ(h.bed("CellarBed"), house::kBedLevel);
    h.standAt({14.2f, 0, 11.7f}); // back up at its top
    EXPECT_EQ(h.bed("CellarBed"), 0);
    EXPECT_EQ(h.bed("HouseBed"), house::kBedLevel);
    h.standAt({9.8f, 6.8f, 4.9f}); // up the attic stair
    EXPECT_EQ(h.bed("AtticBed"), house::kBedLevel);
    EXPECT_EQ(h.bed("HouseBed"), 0);

    // Through the rotten floor into the storage room: the landing sounds once.
    h.standAt({17.3f, 3.6f, 12.25f});
    EXPECT_EQ(h.bed("AtticBed"), 0);
    EXPECT_EQ(h.bed("HouseBed"), house::kBedLevel);
    EXPECT_EQ(h.world->service<engine::AudioService>()->timesPlayed("sfxLandBR"), 1u);
    // The landing object is off again after its sound, so staying in the room cannot repeat it.
    EXPECT_FALSE(h.at("Ambience/Zones/RottenFloorLanding")->activeSelf());

    // The night air has risen over the scene's first 8 s; outside it stays high, back in it
    // goes low.
    auto* night = h.at("Ambience/NightSound")->getComponent<house::FadeNightSound>();
    AudioSource* air = night->gameObject().getComponent<AudioSource>();
    // Runs only what is left of the first 8.2 s, since the moves above have already used part of
    // them. That puts the check just after the eight-second rise.
    stepFor(h.w(), 8.2 - h.w().time.time);
    EXPECT_EQ(air->volume(), house::kNightHigh);
    h.standAt({12, 0, 15.5f}); // out of the back door
    EXPECT_EQ(h.bed("HouseBed"), 0);
    EXPECT_EQ(h.bed("OutdoorBed"), house::kBedLevel);
    // The air was already at its high level, so the request stays raised, as in the NightSound
    // test, until the way back in clears it.
    EXPECT_TRUE(night->soundHigh);
    // The night air needs 0.625 s to go low, longer than the default half second, hence 0.8 s.
    h.standAt({12, 0, 13.2f}, 0.8f); // back in
    EXPECT_EQ(air->volume(), house::kNightLow);
    EXPECT_EQ(h.bed("HouseBed"), house::kBedLevel);

    h.standAt({17, 0, 35.5f}); // at the forest edge
    EXPECT_TRUE(h.at("Ambience/ForestEdge")->activeSelf());
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST(AmbienceInTheHouse, ClimbingOutOfTheWindowFadesTheHouseBedDownAndTheOutdoorsUp) {
    HouseSound h;
    auto* climb = h.at("WindowClimb")->getComponent<house::PlayerWindowController>();
    h.standAt({20, 0, 12.9f});
    climb->jumpOut();
    // The jump is called directly, with no walk through a zone. 2.5 s leaves room for the climb
    // and for the beds' short fade after it.
    stepFor(h.w(), 2.5f);
    EXPECT_EQ(h.bed("HouseBed"), 0);
    EXPECT_EQ(h.bed("OutdoorBed"), house::kBedLevel);
    climb->jumpIn();
    stepFor(h.w(), 2.5f);
    EXPECT_EQ(h.bed("HouseBed"), house::kBedLevel);
    EXPECT_EQ(h.bed("OutdoorBed"), 0);
}

TEST(AmbienceInTheHouse, TheChaseMusicFollowsTheTeddyAndFadesSlowlyAfterACapture) {
    HouseSound h;
    auto* her = h.world->findComponent<enemy::EnemyAIHagwen>(true);
    ASSERT_NE(her, nullptr);
    auto* chase = her->teddyMusicHolder.get();
    ASSERT_NE(chase, nullptr);
    GameObject* holder = &chase->gameObject();
    AudioSource* s = holder->getComponent<AudioSource>();
    // Only the teddy flag is set here. The enemy has to raise the music's startFade herself, which
    // is the link this test adds to the ChaseMusic one.
    her->playerHaveTeddy = true; // picked up
    stepFor(h.w(), 3.6f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->volume(), house::kChaseLevel);
    her->playerHaveTeddy = false; // put down: she keeps the chase 7 s, the music then takes 7 s
    // 7 s of chase and 7 s of fade make 14 s: still audible at 13.5 s, silent by 14.5 s.
    stepFor(h.w(), 13.5f);
    EXPECT_GT(s->volume(), 0);
    stepFor(h.w(), 1);
    EXPECT_EQ(s->volume(), 0);
    EXPECT_FALSE(s->isPlaying());

    her->playerHaveTeddy = true;
    stepFor(h.w(), 3.6f);
    // The teddy stays carried, so the enemy still has her reason to chase while the capture's fade
    // runs.
    chase->playerCaught = true; // the end of day's capture, the teddy still carried
    const double caught = h.w().time.time;
    ASSERT_TRUE(stepFor(h.w(), 20, [&] { return s->volume() == 0; }));
    EXPECT_NEAR(h.w().time.time - caught, 14.0, 2 * support::kFrame) << "a capture fades at half the speed";
}

} // namespace
