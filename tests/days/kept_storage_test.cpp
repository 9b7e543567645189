// Steps that recur while the house plays take their storage from what was kept: the
// furniture restore's names, a burst of sequence starts, switching objects on and off and
// retagging them, sound starts and the first captions after a load. Counted with the test
// program's own operator new.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/playerDead.h"
#include "days/startNewDay.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "days/furnitureControlls.h"
#include "engine/core/reflection.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/screen/screen.h"
#include "engine/screen/screen_elements.h"
#include "engine/setup.h"
#include "tests/enemy/house_fixture.h"
#include "tests/support/alloc_count.h"
#include "tests/support/support.h"

namespace {

using support::kFrame;

struct Waiter : engine::Component {
    engine::Sequence hold() { co_await engine::wait(2.0f); }
};

struct KeptStorage : ::testing::Test {
    engine::World world{engine::WorldConfig{1, {}}};
    void SetUp() override {
        if (!support::keptStorage()) GTEST_SKIP() << "nothing is kept under the address sanitizer";
        app::registerGameComponents();
        engine::ComponentRegistry::global().add<Waiter>("KeptStorageWaiter");
    }
};

// Every row named with a name past the short-string size; nothing has fallen, so a run
// looks each fallen name up and ends at once.
TEST_F(KeptStorage, AFurnitureRestoreWithNothingFallenAllocatesNothing) {
    auto& holder = world.createObject("GameController");
    auto* restore = holder.addComponent<days::furnitureControlls>();
    std::vector<std::string*> names = {&restore->bordVR, &restore->lampaVR, &restore->TavlaVR, &restore->Galge,
                                       &restore->Manikin, &restore->BurkOH, &restore->Tallrik3};
    for (size_t i = 0; i < names.size(); ++i) *names[i] = "AVeryLongTemplateName" + std::to_string(i);
    auto& standing = world.createObject("AVeryLongTemplateName0"); // standing, not fallen
    (void)standing;
    world.step(kFrame);
    restore->startSequence(restore->cleanUp(), "furnitureControlls.cleanUp"); // fills the kept frame
    world.step(kFrame);
    const uint64_t before = support::allocations();
    for (int i = 0; i < 3; ++i) {
        auto run = restore->startSequence(restore->cleanUp(), "furnitureControlls.cleanUp");
        EXPECT_FALSE(run.running());
        world.step(kFrame);
    }
    EXPECT_EQ(support::allocations() - before, 0u);
}

// Like the capture, which starts one sequence a frame for a second: a hundred at once.
TEST_F(KeptStorage, ABurstOfAHundredLiveSequencesAllocatesNothingTheSecondTime) {
    auto* w = world.createObject("Waiter").addComponent<Waiter>();
    world.step(kFrame);
    auto burst = [&] {
        for (int i = 0; i < 100; ++i) {
            w->startSequence(w->hold(), "Waiter.holdTheCaptureStep");
            world.step(kFrame);
        }
        EXPECT_EQ(world.scheduler().liveCount(), 100u);
        support::stepFor(world, 3.0f, [] { return false; });
    };
    burst(); // the frames come back to the kept ones
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
    const uint64_t before = support::allocations();
    burst();
    EXPECT_EQ(support::allocations() - before, 0u);
}

// A door's reactor retags it and its panel (a body with a box) is switched off and on:
// lists, index entries and the physics states stay.
TEST_F(KeptStorage, SwitchingAndRetaggingAgainAllocatesNothing) {
    engine::registerEngineComponents();
    engine::installServices(world, {});
    world.setTags({"Door"});
    auto& door = world.createObject("Door");
    auto& panel = world.createObject("Panel", &door);
    panel.addComponent<Waiter>();
    panel.addComponent<engine::BoxCollider>();
    auto* body = panel.addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    world.step(kFrame);
    auto cycle = [&] {
        door.setTag("Untagged");
        panel.setActive(false);
        world.step(kFrame);
        door.setTag("Door");
        panel.setActive(true);
        world.step(kFrame);
        EXPECT_EQ(world.findWithTag("Door"), &door);
    };
    cycle();
    const uint64_t before = support::allocations();
    for (int i = 0; i < 3; ++i) cycle();
    EXPECT_EQ(support::allocations() - before, 0u);
}

// Names past the short-string size: the records keep one copy of each, so they still read
// right after the source is renamed and its clip is gone, and a start allocates nothing.
TEST_F(KeptStorage, SoundStartsAfterALoadAllocateNothingAndTheirRecordsKeepTheNames) {
    engine::registerEngineComponents();
    engine::installServices(world, {});
    auto& holder = world.createObject("AVeryLongSoundSourceName");
    auto* source = holder.addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = engine::AudioClip::fromSamples("aVeryLongClipNameForTheRecord", 1, 8000,
                                                  std::vector<int16_t>(800, 0));
    auto* audio = world.service<engine::AudioService>();
    audio->sceneLoaded(world);
    world.step(kFrame);
    source->playOneShot(source->clip); // a clip made in code is kept at its first start
    world.step(kFrame);
    const uint64_t before = support::allocations();
    for (int i = 0; i < 50; ++i) {
        source->playOneShot(source->clip);
        world.step(kFrame);
    }
    EXPECT_EQ(support::allocations() - before, 0u);
    holder.setName("Renamed");
    source->clip = {};
    support::stepFor(world, 0.5f, [] { return false; });
    ASSERT_EQ(audio->played().size(), 51u);
    for (const engine::PlayRecord& r : audio->played()) {
        EXPECT_EQ(r.clip, "aVeryLongClipNameForTheRecord");
        EXPECT_EQ(r.source, "AVeryLongSoundSourceName");
        EXPECT_TRUE(r.finished);
    }
}

// A caption that first shows mid-game, and comes and goes with a longer text each time.
TEST_F(KeptStorage, CaptionsThatFirstShowAfterALoadAllocateNothing) {
    engine::registerEngineComponents();
    engine::installServices(world, {});
    std::vector<engine::ScreenText*> captions;
    for (int i = 0; i < 6; ++i) {
        auto& o = world.createObject("Caption" + std::to_string(i));
        captions.push_back(o.addComponent<engine::ScreenText>());
    }
    world.step(kFrame); // all on with no text yet: the world's own lists have their room
    for (size_t i = 0; i < captions.size(); ++i) {
        captions[i]->text = "a caption longer than the short-string size, number " + std::to_string(i);
        captions[i]->gameObject().setActive(false);
    }
    auto* layer = world.service<engine::ScreenLayer>();
    ASSERT_NE(layer, nullptr);
    world.step(kFrame);
    layer->sceneLoaded(world);
    const uint64_t before = support::allocations();
    for (size_t shown = 1; shown <= captions.size(); ++shown) {
        for (size_t i = 0; i < captions.size(); ++i) captions[i]->gameObject().setActive(i < shown);
        world.step(kFrame);
        EXPECT_EQ(layer->drawList().texts.size(), shown);
        for (auto* c : captions) c->gameObject().setActive(false);
        world.step(kFrame);
    }
    EXPECT_EQ(support::allocations() - before, 0u);
}

// What a scene load makes ahead for the rarer firsts: a key stored for the first time and a
// first error line (its text and its once-only record).
TEST_F(KeptStorage, AFirstStoredKeyAndAFirstErrorLineAllocateNothingWithRoomMadeAhead) {
    engine::Preferences prefs;
    prefs.keepRoomForNewKeys(2);
    engine::keepLogRoom();
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    const uint64_t before = support::allocations();
    prefs.setInt("AKeyStoredForTheFirstTimeMidGame", 1);
    prefs.setInt("AnotherKeyStoredForTheFirstTime", 2);
    engine::logErrorOnce("kept storage test: a first line of some length, about ", 60, " characters");
    engine::logErrorOnce("kept storage test: a first line of some length, about ", 61, " characters");
    const uint64_t made = support::allocations() - before;
    engine::resetLogSink();
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(prefs.getInt("AKeyStoredForTheFirstTimeMidGame"), 1);
    EXPECT_EQ(prefs.getInt("AnotherKeyStoredForTheFirstTime"), 2);
}

// The game over as the new day starts it when the days run out, in the real house after its
// load: its first store of the next ending, its sound's temporary object, its views switching
// and the scene's own error lines, frame by frame until the game leaves for the menu.
TEST(KeptStorageInTheHouse, TheGameOverAllocatesNothingUntilTheGameLeavesTheHouse) {
    if (!support::keptStorage()) GTEST_SKIP() << "nothing is kept under the address sanitizer";
    enemytest::House house;
    ASSERT_TRUE(house.loaded);
    engine::World& w = *house.world;
    ASSERT_FALSE(house.prefs.hasKey(core::prefs::DiffGOsceneData));
    house.run(10); // the warm-up the house bench leaves out too
    engine::GameObject& gc = *w.find("GameController");
    auto* hub = gc.getComponent<days::startNewDay>();
    auto* dead = gc.getComponent<days::playerDead>();
    ASSERT_TRUE(hub && dead);
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    uint64_t made = 0;
    int frames = 0;
    uint64_t before = support::allocations();
    // What the new day does when the days run out, with no ending chosen before.
    core::prefs::writeInt(w, core::prefs::DiffGOsceneData, 1);
    hub->startSequence(dead->startEndScene(), "playerDead.startEndScene");
    made += support::allocations() - before;
    while (w.activeSceneName() == "Scene" && frames < 40 * 60) {
        before = support::allocations();
        w.step(kFrame);
        ++frames;
        if (w.activeSceneName() == "Scene") made += support::allocations() - before; // not the menu's load
    }
    engine::resetLogSink();
    EXPECT_EQ(w.activeSceneName(), "Menu");
    EXPECT_GT(frames, 20 * 60);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(house.prefs.getInt(core::prefs::DiffGOsceneData), 1);
}

} // namespace
