// The noise family and the marker protocol, on sources built in the real house: what each
// member does with a live marker, with only a retired one and with none; the settling and the
// fallen mark of each falling member; the sound-only and timing members; the bell.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "core/names.h"
#include "enemy/noises.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vec3;
namespace names = core::objects;

// Builds noise sources in the loaded house and fires their trigger handlers by hand. Her component
// is switched off, so the flags and markers a source writes stay as written until the test reads
// them.
struct NoiseFixture : testing::Test {
    House h;
    enemy::EnemyAIHagwen* e = nullptr;
    engine::Collider* floor = nullptr;
    engine::Collider* playerCapsule = nullptr;
    int made = 0;

    void SetUp() override {
        ASSERT_TRUE(h.loaded);
        h.run(0.1);
        e = &h.her();
        // she waits far away in the cellar, so her own roads do not touch the markers
        e->setEnabled(false);
        // This collider is handed to the handlers as the thing that was hit. Its tag is asserted
        // below, because the landing tests need an object tagged as floor.
        floor = h.need("Golv").getComponent<engine::Collider>();
        playerCapsule = h.need("Player").getComponent<engine::Collider>();
        ASSERT_TRUE(floor && playerCapsule);
        ASSERT_EQ(h.need("Golv").tag(), "golv");
    }

    /// A falling object on the kitchen floor and its source T on a trigger child.
    template <class T> T& source(GameObject** parentOut = nullptr, bool withParent = true) {
        // Spreads the pieces over a grid, five to a row, so they do not overlap. The seventh piece
        // has made = 6, which gives x = 18 + 1 = 19 and, by integer division, z = 2 + 0.4 = 2.4.
        const Vec3 at{18.0f + float(made % 5), 0.5f, 2.0f + float(made / 5) * 0.4f};
        ++made;
        GameObject* parent = nullptr;
        if (withParent) {
            parent = &h.world->createObject("TestPiece" + std::to_string(made));
            parent->setPosition(at);
            // Two colliders of different kinds, because ljusstakeFallFloar must switch off both.
            // The body is kinematic so that the piece hangs still and no real landing adds to the
            // ones fired by hand.
            parent->addComponent<engine::BoxCollider>()->size = Vec3(0.2f);
            parent->addComponent<engine::CapsuleCollider>()->radius = 0.05f;
            parent->addComponent<engine::Rigidbody>()->setKinematic(true);
        }
        GameObject& s = h.world->createObject("TestSource" + std::to_string(made), parent);
        s.setPosition(at);
        auto* trigger = s.addComponent<engine::BoxCollider>();
        trigger->size = Vec3(0.3f);
        trigger->isTrigger = true;
        s.addComponent<engine::AudioSource>();
        // A source without a parent needs a body of its own: noiceObjectFalls freezes its own
        // object.
        if (!withParent) s.addComponent<engine::Rigidbody>()->setKinematic(true);
        T* c = s.addComponent<T>();
        c->spawnObject = std::string(names::MarkerTemplate);
        // Compiled just for members that have a ParentObject field, so one builder serves the
        // whole family.
        if constexpr (requires { c->ParentObject; }) c->ParentObject.reset(parent);
        if (parentOut) *parentOut = parent;
        h.frame(); // it starts (and finds "HagwenParent")
        return *c;
    }
    // A marker's state is carried by its name alone: live and retired markers are told apart by
    // looking up one name or the other.
    GameObject* live() const { return h.find(std::string(names::LiveMarker)); }
    GameObject* retired() const { return h.find(std::string(names::RetiredMarker)); }
    // Each marker is renamed before it is destroyed. A destroyed object can still be found by name
    // for a while, and without the new name the loop could find the same one again and never end.
    void clearMarkers() {
        while (GameObject* m = live()) m->setName("gone"), h.world->destroy(*m);
        while (GameObject* m = retired()) m->setName("gone"), h.world->destroy(*m);
        h.frame();
    }
    // An instance of the template starts as a live marker; giving it the other name is all it
    // takes to retire it.
    GameObject& markerAt(Vec3 p, bool retiredOne) {
        GameObject* m = h.world->instantiate(std::string(names::MarkerTemplate), p, engine::Quat(1, 0, 0, 0));
        if (retiredOne) m->setName(std::string(names::RetiredMarker));
        return *m;
    }
};

// What lies in the house when the source fires: a live marker, a retired one alone, or no marker.
enum class Before { Live, RetiredOnly, None };

/// One row of the family table: what the member does in each of the three cases.
struct Member {
    // Used in the trace, so a failure names the member it belongs to.
    const char* name;
    // Builds a new source for each case, so guards such as "first landing only" do not carry over
    // from one case to the next.
    std::function<engine::Component&(NoiseFixture&)> make;
    std::function<void(engine::Component&, NoiseFixture&)> fire;
    // False means that a lone retired marker is removed and nothing takes its place, so no live
    // marker is left.
    bool newMarkerWhenOnlyRetired;
    // Kept apart from the marker column because objectsFallFloorTavla sounds in this case without
    // leaving a marker.
    bool soundWhenOnlyRetired;
    // Concerns a marker that the source itself has just retired. A lone retired one is removed by
    // the whole family.
    bool removesRetiredLater;
    const char* sound; ///< nullptr: no landing sound of its own
    // False for the two zones, which end her search but leave timerSearch as it was.
    bool resetsSearchClock;
};

// Returns a function that builds a T with the given clip. The clip field is either a single
// reference or a list, and the requires checks pick the fitting assignment. A list gets just this
// one clip, so the sound to count is known. The pointer is kept in the function, so it must
// outlive it, as a string literal does.
template <class T> std::function<engine::Component&(NoiseFixture&)> maker(const char* clip) {
    return [clip](NoiseFixture& f) -> engine::Component& {
        T& c = f.source<T>();
        if constexpr (requires { c.ObjectLjud = engine::AudioClipRef(); }) {
            c.ObjectLjud = engine::loadAudioClip(*f.h.world, clip);
        } else if constexpr (requires { c.ObjectLjud.push_back(engine::AudioClipRef()); }) {
            c.ObjectLjud = {engine::loadAudioClip(*f.h.world, clip)};
        }
        return c;
    };
}

// Calls the handler directly instead of letting a piece drop: one call is exactly one landing, at
// a known time.
void onFloor(engine::Component& c, NoiseFixture& f) { c.onTriggerEnter(*f.floor); }
void byPlayer(engine::Component& c, NoiseFixture& f) { c.onTriggerEnter(*f.playerCapsule); }

// The first ten rows are landings on the floor, the last two are zones the player walks into. The
// zones take a reference to her from the test, as they do from the scene.
std::vector<Member> family() {
    return {
        {"objectFallFloor", maker<enemy::objectFallFloor>("fallWood"), onFloor, true, true, true, "fallWood", true},
        {"ObjectFallFloorMultiple", maker<enemy::ObjectFallFloorMultiple>("fallWood"), onFloor, true, true, true, "fallWood", true},
        {"ObjectFallFloorDestroys", maker<enemy::ObjectFallFloorDestroys>("fallVase"), onFloor, true, true, true, "fallVase", true},
        {"ljusstakeFallFloar", maker<enemy::ljusstakeFallFloar>("fallMetal"), onFloor, true, true, true, "fallMetal", true},
        {"objectsFallFloorTavla", maker<enemy::objectsFallFloorTavla>("fallPainting1"), onFloor, false, true, true, "fallPainting1", true},
        {"PlanksMakesSound", maker<enemy::PlanksMakesSound>("fallPlank"), onFloor, false, false, true, "fallPlank", true},
        {"KartongMakeSound", maker<enemy::KartongMakeSound>("fallBox"), onFloor, false, false, true, "fallBox", true},
        {"arrowFalls", maker<enemy::arrowFalls>("fallWood"), onFloor, false, false, true, "fallWood", true},
        {"HandObjectFalls", maker<enemy::HandObjectFalls>("fallWood"), onFloor, false, false, true, "fallWood", true},
        {"noiceObjectFalls",
         [](NoiseFixture& f) -> engine::Component& { return f.source<enemy::noiceObjectFalls>(nullptr, false); },
         onFloor, false, false, true, nullptr, true},
        {"HagwenHear",
         [](NoiseFixture& f) -> engine::Component& {
             auto& z = f.source<enemy::HagwenHear>();
             z.Hagwen.reset(&f.h.her()); // the zones name her in the scene
             z.PlayerLjud = engine::loadAudioClip(*f.h.world, "fallBox");
             return z;
         },
         byPlayer, false, false, false, "fallBox", false},
        {"klockaTrigger",
         [](NoiseFixture& f) -> engine::Component& {
             auto& z = f.source<enemy::klockaTrigger>();
             z.Hagwen.reset(&f.h.her());
             z.ljudHolder.reset(f.h.need("Klocka").getComponent<enemy::klockaRinger>());
             return z;
         },
         byPlayer, false, false, false, nullptr, false},
    };
}

// Runs twelve members through three starting states, 36 cases in one house. Everything a case
// leaves behind has to be cleared or counted relative to its start.
TEST_F(NoiseFixture, MarkerProtocolMatrix) {
    for (const Member& m : family()) {
        for (Before before : {Before::Live, Before::RetiredOnly, Before::None}) {
            SCOPED_TRACE(testing::Message() << m.name << " / " << (before == Before::Live ? "live" : before == Before::RetiredOnly ? "retired only" : "none"));
            clearMarkers();
            engine::Component& src = m.make(*this);
            // The reference turns false once its object is destroyed, so the removal can be
            // checked without touching a dead pointer.
            engine::Ref<GameObject> old;
            if (before == Before::Live) old.reset(&markerAt({10, 0, 10}, false));
            if (before == Before::RetiredOnly) old.reset(&markerAt({10, 0, 10}, true));
            e->hagwenHearObject = false;
            // All set to the opposite of what the alert should write, so an unchanged field fails
            // the check. The 5 tells a reset clock, 0, from one left alone.
            e->startTimerSearch = e->HagwenSearching = true;
            e->timerSearch = 5;
            // Several members share a clip such as fallWood and the counts add up over the cases,
            // so the difference is compared.
            const size_t sounds = m.sound ? h.audio().timesPlayed(m.sound) : 0;

            m.fire(src, *this);
            h.frame();

            EXPECT_TRUE(e->hagwenHearObject);
            EXPECT_FALSE(e->startTimerSearch);
            EXPECT_FALSE(e->HagwenSearching);
            EXPECT_FLOAT_EQ(e->timerSearch, m.resetsSearchClock ? 0.0f : 5.0f);
            // With a live marker or none, a new one is expected from the whole family; the table
            // matters for the retired case. There objectsFallFloorTavla gives created = false and
            // sounded = true, while PlanksMakesSound gives false for both.
            const bool created = before != Before::RetiredOnly || m.newMarkerWhenOnlyRetired;
            const bool sounded = created || m.soundWhenOnlyRetired;
            if (created) {
                ASSERT_NE(live(), nullptr);
                // A source that merely moved the old marker to itself would pass the position
                // check, so the object must be a different one.
                EXPECT_NE(live(), old.get());
                EXPECT_LT(glm::length(live()->position() - src.gameObject().position()), 0.01f) << "at the source";
            } else {
                EXPECT_EQ(live(), nullptr);
            }
            if (m.sound) {
                EXPECT_EQ(h.audio().timesPlayed(m.sound), sounds + (sounded ? 1 : 0));
            }
            if (before == Before::Live) {
                EXPECT_EQ(retired(), old.get()) << "the live marker is retired";
                // Just past the 0.5 s wait after which the landing members remove the marker they
                // retired.
                h.run(0.6);
                if (m.removesRetiredLater) {
                    EXPECT_FALSE(old) << "and gone 0.5 s later";
                } else {
                    EXPECT_EQ(retired(), old.get()) << "the zones leave the retired marker";
                }
            } else if (before == Before::RetiredOnly) {
                EXPECT_FALSE(old) << "a lone retired marker is removed";
                EXPECT_EQ(retired(), nullptr);
            }
        }
    }
}

// The painting removes the lone retired marker and sets none, so she has heard a noise with no
// place to go to. She must then fall back on Nav1 rather than keep an empty target.
TEST_F(NoiseFixture, WithNoMarkerLeftSheHeadsForPatrolPointOne) {
    // The fixture switched her off; here her own update has to choose the target.
    e->setEnabled(true);
    markerAt({10, 0, 10}, true);
    auto& painting = source<enemy::objectsFallFloorTavla>();
    painting.onTriggerEnter(*floor);
    h.run(0.1);
    EXPECT_EQ(live(), nullptr);
    EXPECT_TRUE(e->hagwenHearObject);
    EXPECT_EQ(h.targetName(), "Nav1");
    EXPECT_FLOAT_EQ(h.agent().speed, e->hagwensVarSpeed) << "at chase pace";
}

TEST_F(NoiseFixture, FallenMarkTimingByMember) {
    struct Row {
        const char* name;
        std::function<engine::Component&(GameObject*&)> make;
        // Seconds from the landing to the mark when no live marker had to be retired first.
        double markAfter;
    };
    const Row rows[] = {
        {"objectFallFloor", [&](GameObject*& p) -> engine::Component& { return source<enemy::objectFallFloor>(&p); }, 5.0},
        {"ObjectFallFloorMultiple", [&](GameObject*& p) -> engine::Component& { return source<enemy::ObjectFallFloorMultiple>(&p); }, 5.0},
        {"ObjectFallFloorDestroys", [&](GameObject*& p) -> engine::Component& { return source<enemy::ObjectFallFloorDestroys>(&p); }, 3.0},
        {"ljusstakeFallFloar", [&](GameObject*& p) -> engine::Component& { return source<enemy::ljusstakeFallFloar>(&p); }, 3.0},
        {"objectsFallFloorTavla", [&](GameObject*& p) -> engine::Component& { return source<enemy::objectsFallFloorTavla>(&p); }, 6.0},
    };
    for (const Row& r : rows) {
        // Retiring a live marker puts a wait of 0.5 s before the mark: a painting is marked after
        // 6.0 s without one and after 6.5 s with one.
        for (bool liveBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.name << (liveBefore ? " after retiring a live marker" : ""));
            clearMarkers();
            if (liveBefore) markerAt({10, 0, 10}, false);
            GameObject* parent = nullptr;
            engine::Component& src = r.make(parent);
            // Copied before the landing, because the mark is a suffix added to this very name.
            const std::string plain = parent->name();
            src.onTriggerEnter(*floor);
            const double landed = h.now();
            const double mark = r.markAfter + (liveBefore ? 0.5 : 0.0);
            // Brackets the mark between 0.1 s before and 0.05 s after its due time, so both an
            // early and a late mark fail.
            h.run(mark - 0.1);
            EXPECT_EQ(parent->name(), plain) << "not yet";
            h.run(0.15);
            EXPECT_EQ(parent->name(), plain + "(Clone)") << "marked " << mark << " s after the landing";
            EXPECT_TRUE(parent->getComponent<engine::Rigidbody>()->isKinematic);
            EXPECT_FALSE(parent->getComponent<engine::BoxCollider>()->enabled()) << "its collider is off";
            if (std::string(r.name) == "ljusstakeFallFloar") {
                EXPECT_FALSE(parent->getComponent<engine::CapsuleCollider>()->enabled());
            }
            if (std::string(r.name) == "ObjectFallFloorDestroys") {
                engine::Ref<GameObject> ref(parent);
                // Runs to 10.1 s after the mark, counted from the landing, so the time already
                // spent on the checks above is not added.
                h.run(landed + mark + 10.1 - h.now());
                EXPECT_FALSE(ref) << "gone 10 s after the mark";
            }
        }
    }
}

// Shows three ways of taking a second landing: ignored, alerting again with a single mark, and
// alerting again just until the source's collider goes off.
TEST_F(NoiseFixture, GuardsAndRepeats) {
    // objectFallFloor alerts on its first landing only
    auto& once = source<enemy::objectFallFloor>();
    once.onTriggerEnter(*floor);
    h.frame();
    GameObject* first = live();
    ASSERT_NE(first, nullptr);
    // A second alert would have retired the first marker and set another, so an unchanged live
    // marker and no retired one prove that nothing happened.
    once.onTriggerEnter(*floor);
    h.frame();
    EXPECT_EQ(live(), first);
    EXPECT_EQ(retired(), nullptr);
    // a painting alerts at each landing and is marked once
    clearMarkers();
    GameObject* painting = nullptr;
    auto& tavla = source<enemy::objectsFallFloorTavla>(&painting);
    const std::string plain = painting->name();
    tavla.onTriggerEnter(*floor);
    // Past the settling of the first landing, so the second one is a separate bounce.
    h.run(0.7);
    first = live();
    tavla.onTriggerEnter(*floor);
    h.frame();
    EXPECT_NE(live(), first) << "the bounce alerts again";
    // The first landing's mark is due at 6 s and the second's at 6.5 s after the bounce; 7 s
    // passes both. A second mark would make the name end in "(Clone)(Clone)".
    h.run(7);
    EXPECT_EQ(painting->name(), plain + "(Clone)") << "one mark for two landings";
    // ObjectFallFloorMultiple alerts again on a second landing before its collider goes off
    clearMarkers();
    // A live marker is needed here, because retiring it is what opens the 0.5 s wait in which the
    // second landing falls.
    markerAt({10, 0, 10}, false);
    auto& multi = source<enemy::ObjectFallFloorMultiple>();
    multi.onTriggerEnter(*floor);
    h.frame();
    first = live();
    EXPECT_TRUE(multi.gameObject().getComponent<engine::BoxCollider>()->enabled()) << "on during the 0.5 s wait";
    multi.onTriggerEnter(*floor);
    h.frame();
    EXPECT_NE(live(), first);
    h.run(0.6);
    EXPECT_FALSE(multi.gameObject().getComponent<engine::BoxCollider>()->enabled());
}

// Both landings start their own sequence towards the mark; the exact name shows that just one of
// them adds the suffix.
TEST_F(NoiseFixture, APieceThatLandsTwiceIsMarkedFallenOnce) {
    // The members without a guard alert again on a landing during the 0.5 s wait.
    struct Row {
        const char* name;
        std::function<engine::Component&(GameObject*&)> make;
    };
    const Row rows[] = {
        {"ObjectFallFloorMultiple", [&](GameObject*& p) -> engine::Component& { return source<enemy::ObjectFallFloorMultiple>(&p); }},
        {"ljusstakeFallFloar", [&](GameObject*& p) -> engine::Component& { return source<enemy::ljusstakeFallFloar>(&p); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearMarkers();
        markerAt({10, 0, 10}, false);
        GameObject* parent = nullptr;
        engine::Component& src = r.make(parent);
        const std::string plain = parent->name();
        src.onTriggerEnter(*floor);
        h.frame();
        src.onTriggerEnter(*floor);
        // Long enough for both sequences: with a live marker to retire, the marks are due after
        // 5.5 s and 3.5 s.
        h.run(7);
        EXPECT_EQ(parent->name(), plain + "(Clone)") << "the restore looks for one mark";
    }
}

// A plank blocks the player for its first 2 s and then lets them pass, a dropped item does so at
// the first touch.
TEST_F(NoiseFixture, PlanksAndDroppedItemsLetThePlayerThrough) {
    auto& physics = engine::physics(*h.world);
    // The collision is ignored between the piece and the character controller, although the
    // handler is given the player's collider. The check therefore has to ask for the controller.
    auto* controller = h.need("Player").getComponent<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    GameObject* plank = nullptr;
    auto& planks = source<enemy::PlanksMakesSound>(&plank);
    auto* plankCollider = plank->getComponent<engine::Collider>();
    planks.onTriggerEnter(*floor);
    // The checks at 1.9 s and 2.1 s enclose the moment haveMakedSound goes up. A touch before it
    // must change nothing.
    h.run(1.9);
    EXPECT_FALSE(planks.haveMakedSound);
    planks.onTriggerEnter(*playerCapsule);
    EXPECT_FALSE(physics.isCollisionIgnored(*plankCollider, *controller)) << "not before 2 s";
    h.run(0.2);
    EXPECT_TRUE(planks.haveMakedSound);
    planks.onTriggerEnter(*playerCapsule);
    EXPECT_TRUE(physics.isCollisionIgnored(*plankCollider, *controller));

    GameObject* item = nullptr;
    auto& hand = source<enemy::HandObjectFalls>(&item);
    // No landing comes before this touch, so the item needs neither a floor contact nor a delay.
    hand.onTriggerEnter(*playerCapsule);
    EXPECT_TRUE(physics.isCollisionIgnored(*item->getComponent<engine::Collider>(), *controller)) << "at once";
}

// The item must be moved within the handler call itself: no frame is stepped between the call and
// the position check.
TEST_F(NoiseFixture, ItemsBelowTheMapGoBackToTheResetPoint) {
    auto* resetFloor = h.need("resetfloor").getComponent<engine::Collider>();
    ASSERT_NE(resetFloor, nullptr);
    for (int arrow = 0; arrow < 2; ++arrow) {
        GameObject* item = nullptr;
        // The casts give both branches one common type, which the conditional needs to yield a
        // single reference.
        engine::Component& c = arrow ? static_cast<engine::Component&>(source<enemy::arrowFalls>(&item))
                                     : static_cast<engine::Component&>(source<enemy::HandObjectFalls>(&item));
        item->setPosition({12, -30, 18});
        c.onTriggerEnter(*resetFloor);
        EXPECT_LT(glm::length(item->position() - h.need("ObjectResetPoint").position()), 1e-4f);
        EXPECT_FALSE(e->hagwenHearObject) << "the safety floor is no floor: no alert";
    }
}

// This member has no parent piece, so it freezes and later removes the very object it sits on.
TEST_F(NoiseFixture, NoiseObjectFreezesAndRemovesItself) {
    auto& n = source<enemy::noiceObjectFalls>(nullptr, false);
    // The fixture builds the body kinematic; it is released here, or the freeze would pass without
    // having happened.
    n.gameObject().getComponent<engine::Rigidbody>()->setKinematic(false);
    engine::Ref<GameObject> self(&n.gameObject());
    engine::Collider* gravel = h.need("FrontPath").getComponent<engine::Collider>();
    ASSERT_NE(gravel, nullptr);
    ASSERT_EQ(gravel->gameObject().tag(), "grus");
    n.onTriggerEnter(*gravel);
    h.frame();
    EXPECT_TRUE(e->hagwenHearObject) << "gravel counts for noise objects";
    EXPECT_TRUE(n.gameObject().getComponent<engine::Rigidbody>()->isKinematic);
    // Removal is due 5 s after the landing: the object must still exist at 4.9 s and be gone by
    // 5.1 s.
    h.run(4.9);
    EXPECT_TRUE(self);
    h.run(0.2);
    EXPECT_FALSE(self);
}

// Uses the scene's own bell and zone. The zone raises startKlock, and the ringer takes it down on
// the next frame as it plays the sound and the clip, so one entry gives one ring.
TEST_F(NoiseFixture, TheBellRingsOnceAndTheSoundOnlyMemberAlertsNothing) {
    auto& bell = *h.need("Klocka").getComponent<enemy::klockaRinger>();
    auto* zone = h.need("KlockaTrigger").getComponent<enemy::klockaTrigger>();
    ASSERT_NE(zone, nullptr);
    zone->onTriggerEnter(*playerCapsule);
    EXPECT_TRUE(bell.startKlock);
    h.frame();
    EXPECT_FALSE(bell.startKlock);
    EXPECT_EQ(h.audio().timesPlayed("bell"), 1u);
    EXPECT_TRUE(h.need("Klocka").getComponent<engine::ClipPlayer>()->isPlaying("Klocka"));
    EXPECT_TRUE(e->hagwenHearObject);
    zone->onTriggerEnter(*floor);
    h.frame();
    EXPECT_EQ(h.audio().timesPlayed("bell"), 1u) << "only the player rings it";

    // The bell has just alerted her and left a marker; both are cleared so that the thud is judged
    // by itself.
    e->hagwenHearObject = false;
    clearMarkers();
    GameObject& s = h.world->createObject("TestThud");
    s.addComponent<engine::AudioSource>();
    auto* thud = s.addComponent<enemy::onlySound>();
    thud->ObjectLjud = engine::loadAudioClip(*h.world, "fallBox");
    const size_t before = h.audio().timesPlayed("fallBox");
    thud->onTriggerEnter(*floor);
    h.frame();
    EXPECT_EQ(h.audio().timesPlayed("fallBox"), before + 1);
    EXPECT_FALSE(e->hagwenHearObject);
    EXPECT_EQ(live(), nullptr);
}

// Here real physics brings the item down, so the prefab's own colliders, trigger and handler are
// tested together.
TEST_F(NoiseFixture, DroppedItemsAndArrowsAlertHerWhenTheyLand) {
    for (const char* name : {"Vas", "Hammare", "Arrow"}) {
        SCOPED_TRACE(name);
        clearMarkers();
        e->hagwenHearObject = false;
        GameObject* item = h.world->instantiate(name, {19.0f, 1.0f, 2.0f}, engine::Quat(1, 0, 0, 0));
        ASSERT_NE(item, nullptr);
        // A free fall from 1 m takes about 0.45 s, so 2 s leaves ample room.
        ASSERT_TRUE(h.runUntil([&] { return e->hagwenHearObject; }, 2.0)) << "the landing is heard";
        ASSERT_NE(live(), nullptr);
        // Height is ignored, and half a metre allows for an item that tips or rolls before it is
        // heard.
        EXPECT_LT(flatDistance(live()->position(), {19.0f, 0, 2.0f}), 0.5f);
        // Removed before the next item drops at the same spot, so they cannot strike each other.
        h.world->destroy(*item);
        h.frame();
    }
}

// The painting hangs because its body is kinematic, and the player's touch releases it. The
// temporary marker removes itself without being touched.
TEST_F(NoiseFixture, BrushingAPaintingLetsItFallAndTempMarkersGoAfterFiveSeconds) {
    GameObject& tavla = h.need("TavlaVR");
    auto* rb = tavla.getComponent<engine::Rigidbody>();
    ASSERT_TRUE(rb->isKinematic);
    tavla.getComponent<enemy::rivNerTavla>()->onTriggerEnter(*floor);
    EXPECT_TRUE(rb->isKinematic) << "the floor does not bring it down";
    tavla.getComponent<enemy::rivNerTavla>()->onTriggerEnter(*playerCapsule);
    EXPECT_FALSE(rb->isKinematic);

    // Made by hand under the name an instance would have, since the test needs nothing but the
    // component that counts down its 5 s.
    GameObject& tmp = h.world->createObject("TempNav(Clone)");
    tmp.addComponent<enemy::destroyTempNav>();
    engine::Ref<GameObject> ref(&tmp);
    h.run(4.9);
    EXPECT_TRUE(ref);
    h.run(0.2);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace enemytest
