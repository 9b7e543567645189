// The reactor family member by member: which clips it watches, its delay, its sounds, the tags
// it rests on, and what it switches while it moves. One table, written from the door protocol,
// drives every member through closed -> opening -> open -> closing -> closed.
#include <functional>

#include "fixture.h"
#include "house/doors.h"

namespace {

using engine::GameObject;
using test::DoorWorld;

// One row holds the expected behaviour of one reactor class. Rows use designated initializers, so
// their fields must follow this order. A row has to set make, because calling an empty
// std::function throws, and both sound names, because the test builds a std::string from
// closeSound and looks both up.
struct Member {
    const char* cls;
    const char* startTag; ///< closed, or locked for the kinds that rest locked
    const char* openTag;
    const char* restTag;  ///< after the close timer
    const char* openClip;
    const char* closeClip;
    // Empty rather than null, because the test reads its first character to decide whether the
    // rattle steps run.
    const char* lockedClip = ""; ///< the rattle it watches, "" for none
    // Seconds from the start of a movement to its final tag, the same for opening and closing. The
    // test checks 0.05 s either side of it.
    float delay;
    // For the two kinds that rest locked this is the unlock sound, doorUnLockedLjud, not doorOpen.
    const char* openSound;  ///< the field whose clip sounds when opening starts
    const char* closeSound;
    // False is checked as well: a row that leaves it out expects DoorMoving to stay false through
    // both movements.
    bool moving = false;      ///< keeps DoorMoving
    bool colliderOff = false; ///< first collider off while it moves
    // Rows without it still get an obstacle in the test, so they prove that those reactors leave
    // carving off.
    bool carving = false;     ///< Innerdoor carves from opening to the end of closing
    // Runs after the fixture is built and before its first frame, so the sound fields are filled
    // before the reactor is stepped. It returns the base pointer through which the test reads the
    // shared state.
    std::function<house::DoorReactor*(GameObject&)> make;
};

// Adds the member and gives every sound field a clip named after the field.
template <class T> house::DoorReactor* roomDoor(GameObject& o) {
    // r keeps the concrete type T, so the four sound fields are resolved on the member itself. A
    // class lacking one of them fails to compile here instead of failing in the test.
    auto* r = o.addComponent<T>();
    r->doorOpen = DoorWorld::sound("doorOpen");
    r->doorClose = DoorWorld::sound("doorClose");
    r->doorLockedLjud = DoorWorld::sound("doorLockedLjud");
    r->doorUnLockedLjud = DoorWorld::sound("doorUnLockedLjud");
    return r;
}
// One field serves both directions, so the same clip has sounded twice after a full cycle; the
// test's close count allows for that.
template <class T> house::DoorReactor* cabinet(GameObject& o) {
    auto* r = o.addComponent<T>();
    r->doorLjud = DoorWorld::sound("doorLjud");
    return r;
}
template <class T> house::DoorReactor* drawer(GameObject& o) {
    auto* r = o.addComponent<T>();
    r->LodaUt = DoorWorld::sound("LodaUt");
    r->LodaIn = DoorWorld::sound("LodaIn");
    return r;
}
// Fills no locked sounds. Its row has no lockedClip, so the rattle steps that look for
// doorLockedLjud are skipped.
house::DoorReactor* smallDoor(GameObject& o) {
    auto* r = o.addComponent<house::OpenCloseSmallDoors>();
    r->doorOpen = DoorWorld::sound("doorOpen");
    r->doorClose = DoorWorld::sound("doorClose");
    return r;
}
// Unlike the cabinets it has a second field for closing, so after one cycle doorLjud and doorLjud2
// have each sounded once.
house::DoorReactor* wardrobe(GameObject& o) {
    auto* r = o.addComponent<house::OpenCloseGarde1>();
    r->doorLjud = DoorWorld::sound("doorLjud");
    r->doorLjud2 = DoorWorld::sound("doorLjud2");
    return r;
}

const std::vector<Member>& members() {
    using namespace house;
    // Built on the first call and kept for the whole run, so callers can hold the returned
    // reference. The names are string literals, so the stored pointers stay valid too.
    static const std::vector<Member> table = {
        {.cls = "OpenCloseDoors", .startTag = "innerdoorClosed", .openTag = "innerdoorOpen",
         .restTag = "innerdoorClosed", .openClip = "InnerdoorOpen", .closeClip = "InnerdoorClose",
         .lockedClip = "InnerdoorLocked", .delay = 1.0f, .openSound = "doorOpen", .closeSound = "doorClose",
         .moving = true, .carving = true, .make = roomDoor<OpenCloseDoors>},
        {.cls = "OpenCloseDoorVind", .startTag = "innerdoorLocked", .openTag = "innerdoorOpen",
         .restTag = "innerdoorLocked", .openClip = "InnerdoorOpen", .closeClip = "InnerdoorClose",
         .lockedClip = "InnerdoorLocked", .delay = 1.0f, .openSound = "doorUnLockedLjud", .closeSound = "doorClose",
         .moving = true, .carving = true, .make = roomDoor<OpenCloseDoorVind>},
        {.cls = "OpenCloseBackdoor", .startTag = "innerdoorLocked", .openTag = "innerdoorOpen",
         .restTag = "innerdoorLocked", .openClip = "BackDoorOpen", .closeClip = "BackDoorClose",
         .lockedClip = "BackDoorLocked", .delay = 1.0f, .openSound = "doorUnLockedLjud", .closeSound = "doorClose",
         .moving = true, .carving = true, .make = roomDoor<OpenCloseBackdoor>},
        {.cls = "OpenCloseSmallDoors", .startTag = "smalldoorClosed", .openTag = "smalldoorOpen",
         .restTag = "smalldoorClosed", .openClip = "SmallDoorOpen", .closeClip = "SmallDoorClose", .delay = 1.0f,
         .openSound = "doorOpen", .closeSound = "doorClose", .moving = true, .carving = true, .make = smallDoor},
        {.cls = "OpenCloseGarde1", .startTag = "garde1Closed", .openTag = "garde1Open", .restTag = "garde1Closed",
         .openClip = "Garde1Open", .closeClip = "Garde1Close", .delay = 0.5f, .openSound = "doorLjud",
         .closeSound = "doorLjud2", .colliderOff = true, .carving = true, .make = wardrobe},
        {.cls = "OpenCloseKitchenDoor1", .startTag = "kitchenDoor1Closed", .openTag = "kitchenDoor1Open",
         .restTag = "kitchenDoor1Closed", .openClip = "KitchenDoor1Open", .closeClip = "KitchenDoor1Close",
         .delay = 0.5f, .openSound = "doorLjud", .closeSound = "doorLjud", .colliderOff = true, .carving = true,
         .make = cabinet<OpenCloseKitchenDoor1>},
        {.cls = "OpenCloseKitchenDoor2", .startTag = "kitchenDoor2Closed", .openTag = "kitchenDoor2Open",
         .restTag = "kitchenDoor2Closed", .openClip = "KitchenDoor2Open", .closeClip = "KitchenDoor2Close",
         .delay = 0.5f, .openSound = "doorLjud", .closeSound = "doorLjud", .colliderOff = true,
         .make = cabinet<OpenCloseKitchenDoor2>},
        {.cls = "OpenCloseKyl", .startTag = "kylClosed", .openTag = "kylOpen", .restTag = "kylClosed",
         .openClip = "KylOpen", .closeClip = "KylClose", .delay = 0.5f, .openSound = "doorLjud",
         .closeSound = "doorLjud", .colliderOff = true, .carving = true, .make = cabinet<OpenCloseKyl>},
        {.cls = "OpenCloseLoda1", .startTag = "loda1Closed", .openTag = "loda1Open", .restTag = "loda1Closed",
         .openClip = "Loda1Open", .closeClip = "Loda1Close", .delay = 0.5f, .openSound = "LodaUt",
         .closeSound = "LodaIn", .make = drawer<OpenCloseLoda1>},
        {.cls = "OpenCloseLoda2", .startTag = "loda2Closed", .openTag = "loda2Open", .restTag = "loda2Closed",
         .openClip = "Loda2Open", .closeClip = "Loda2Close", .delay = 0.5f, .openSound = "LodaUt",
         .closeSound = "LodaIn", .make = drawer<OpenCloseLoda2>},
        {.cls = "openCloseVitrindoorL", .startTag = "vitrindoorLclosed", .openTag = "vitrindoorLopen",
         .restTag = "vitrindoorLclosed", .openClip = "VitrindoorHallLOpen", .closeClip = "VitrindoorHallLClose",
         .delay = 1.0f, .openSound = "doorLjud", .closeSound = "doorLjud", .colliderOff = true, .carving = true,
         .make = cabinet<openCloseVitrindoorL>},
        {.cls = "openCloseVitrindoorR", .startTag = "vitrindoorRclosed", .openTag = "vitrindoorRopen",
         .restTag = "vitrindoorRclosed", .openClip = "VitrindoorHallOpen", .closeClip = "VitrindoorHallClose",
         .delay = 1.0f, .openSound = "doorLjud", .closeSound = "doorLjud", .colliderOff = true, .carving = true,
         .make = cabinet<openCloseVitrindoorR>},
        {.cls = "openCloseVitrindoorVRL", .startTag = "vitrindoorVRLclosed", .openTag = "vitrindoorVRLopen",
         .restTag = "vitrindoorVRLclosed", .openClip = "VitrindoorVRLOpen", .closeClip = "VitrindoorVRLClose",
         .delay = 1.0f, .openSound = "doorLjud", .closeSound = "doorLjud", .colliderOff = true, .carving = true,
         .make = cabinet<openCloseVitrindoorVRL>},
        {.cls = "openCloseVitrindoorVRR", .startTag = "vitrindoorVRRclosed", .openTag = "vitrindoorVRRopen",
         .restTag = "vitrindoorVRRclosed", .openClip = "VitrindoorVRROpen", .closeClip = "VitrindoorVRRClose",
         .delay = 1.0f, .openSound = "doorLjud", .closeSound = "doorLjud", .colliderOff = true, .carving = true,
         .make = cabinet<openCloseVitrindoorVRR>},
        {.cls = "openCloseBaklucka", .startTag = "bakluckaClosed", .openTag = "bakluckaOpen",
         .restTag = "bakluckaClosed", .openClip = "bakluckaOpen", .closeClip = "bakluckaClose", .delay = 1.0f,
         .openSound = "doorOpen", .closeSound = "doorClose", .moving = true, .make = roomDoor<openCloseBaklucka>},
        {.cls = "openCloseMotorhuv", .startTag = "motorhuvClosed", .openTag = "motorhuvOpen",
         .restTag = "motorhuvClosed", .openClip = "motorhuvOpen", .closeClip = "motorhuvClose", .delay = 1.0f,
         .openSound = "doorOpen", .closeSound = "doorClose", .moving = true, .make = roomDoor<openCloseMotorhuv>},
    };
    return table;
}

// Each row gets a fresh world and walks one full cycle, driven only by playing clips on the
// fixture. The reactor has to notice the clip by itself; nothing calls it directly.
TEST(ReactorFamily, EveryMemberMovesByItsOwnClipsDelaysSoundsAndTags) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.cls);
        // Declared before the world, so it also catches what is logged while the world is built,
        // and it outlives the world.
        support::LogCapture errors;
        DoorWorld w;
        std::vector<std::string> held{m.openClip, m.closeClip};
        if (*m.lockedClip) held.push_back(m.lockedClip);
        GameObject& o = w.fixture("Fixture", m.startTag, held);
        house::DoorReactor* r = m.make(o);
        auto* obstacle = o.getComponent<engine::NavMeshObstacle>();
        // Set for every member through the base class, even those whose scene data has no
        // Innerdoor, such as OpenCloseLoda1. For these the carve checks below expect false.
        r->Innerdoor.reset(obstacle);
        auto* solid = o.getComponent<engine::Collider>();
        auto* clips = o.getComponent<engine::ClipPlayer>();
        // A null class gives "", which matches no row, so the check fails with a message instead
        // of reading through null.
        EXPECT_EQ(r->componentClass() ? std::string(r->componentClass()->name) : "", m.cls);
        support::stepFrames(w.w(), 3);

        // A close clip on a closed fixture changes nothing (the day-change restore relies on it).
        clips->play(m.closeClip);
        support::stepFor(w.w(), 1.5f);
        EXPECT_EQ(o.tag(), m.startTag);
        // The sound count is the real proof. In each row the rest tag equals the start tag, so a
        // close that was wrongly accepted would be back on the same tag after 1.5 s, but its sound
        // would have played.
        EXPECT_EQ(w.played(m.closeSound), 0u);
        if (*m.lockedClip) {
            clips->play(m.lockedClip);
            support::stepFrames(w.w(), 1);
            EXPECT_EQ(w.played("doorLockedLjud"), 1u);
            EXPECT_EQ(o.tag(), m.startTag) << "the rattle does not change the state";
            // Longer than the longest delay in the table, so anything the rattle might have
            // started is over before the opening is measured.
            support::stepFor(w.w(), 1.5f);
        }

        clips->play(m.openClip);
        support::stepFrames(w.w(), 1);
        // The tag of a fixture in motion. It is neither the closed nor the open tag, and the use
        // ray drops a press on it, so a moving door cannot be used again halfway.
        EXPECT_EQ(o.tag(), "Untagged");
        EXPECT_TRUE(r->DoorOpen);
        EXPECT_EQ(w.played(m.openSound), 1u);
        EXPECT_EQ(r->DoorMoving, m.moving);
        EXPECT_EQ(solid->enabled(), !m.colliderOff);
        EXPECT_EQ(obstacle->carve, m.carving);

        // Together with the next step this brackets the delay: for 0.5 s the tag must still be
        // "Untagged" at about 0.45 s and must be the open one at about 0.55 s.
        support::stepFor(w.w(), m.delay - 0.05f);
        EXPECT_EQ(o.tag(), "Untagged") << "the delay is fixed, not the clip's length";
        support::stepFor(w.w(), 0.1f);
        EXPECT_EQ(o.tag(), m.openTag);
        EXPECT_FALSE(r->DoorMoving);
        EXPECT_TRUE(solid->enabled());
        EXPECT_EQ(obstacle->carve, m.carving) << "the open timer leaves carving alone";

        // An open clip on an open fixture is ignored too.
        clips->play(m.openClip);
        // Two frames are enough to see a wrong reaction, since an accepted open clip sets
        // "Untagged" within one frame.
        support::stepFrames(w.w(), 2);
        EXPECT_EQ(o.tag(), m.openTag);
        EXPECT_EQ(w.played(m.openSound), 1u);

        clips->play(m.closeClip);
        support::stepFrames(w.w(), 1);
        EXPECT_EQ(o.tag(), "Untagged");
        // DoorOpen falls when closing starts, not when it ends, so it cannot be read as "fully
        // open".
        EXPECT_FALSE(r->DoorOpen);
        // The std::string makes this compare text instead of pointers. OpenCloseKyl uses doorLjud
        // both ways and must reach 2; OpenCloseGarde1 closes with doorLjud2 and must reach 1.
        EXPECT_EQ(w.played(m.closeSound), m.openSound == std::string(m.closeSound) ? 2u : 1u);
        EXPECT_EQ(r->DoorMoving, m.moving);
        EXPECT_EQ(solid->enabled(), !m.colliderOff);
        EXPECT_EQ(obstacle->carve, m.carving) << "carving lasts until the close timer ends";

        support::stepFor(w.w(), m.delay + 0.05f);
        // For the locked kinds this is the locked tag again: OpenCloseDoorVind goes from
        // innerdoorLocked through innerdoorOpen back to innerdoorLocked.
        EXPECT_EQ(o.tag(), m.restTag);
        EXPECT_FALSE(r->DoorMoving);
        EXPECT_TRUE(solid->enabled());
        EXPECT_FALSE(obstacle->carve);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }
}

// All reactors share the C++ members of DoorReactor, but the registry shows scene data a chosen
// part of them. These checks pin that part, so a field moved or registered in the wrong class is
// noticed.
TEST(ReactorFamily, SceneDataSeesOnlyTheFieldsOfEachMember) {
    DoorWorld w; // registers the classes
    // An unknown class gives false just like a missing field. The class names used only in the
    // negative checks are confirmed by the cls check of the test above.
    auto has = [](const char* cls, const char* field) {
        const auto* c = engine::ComponentRegistry::global().find(cls);
        return c && c->field(field);
    };
    EXPECT_TRUE(has("OpenCloseDoors", "doorLockedLjud"));
    EXPECT_TRUE(has("openCloseBaklucka", "doorUnLockedLjud"));
    EXPECT_TRUE(has("OpenCloseSmallDoors", "DoorMoving"));
    EXPECT_FALSE(has("OpenCloseSmallDoors", "doorLocked"));
    // Agrees with its table row, where moving is false: it switches its collider off instead.
    EXPECT_FALSE(has("OpenCloseGarde1", "DoorMoving"));
    EXPECT_TRUE(has("OpenCloseGarde1", "doorLjud2"));
    // The other kitchen door carves and this one does not, so the two must not be treated as
    // copies of each other.
    EXPECT_FALSE(has("OpenCloseKitchenDoor2", "Innerdoor"));
    EXPECT_FALSE(has("OpenCloseLoda1", "Innerdoor"));
    EXPECT_FALSE(has("openCloseMotorhuv", "Innerdoor"));
    EXPECT_TRUE(has("OpenCloseKyl", "Innerdoor"));
    // This class has no row in the table. It is held to a field of its own, and DoorOpen must stay
    // hidden from its scene data.
    EXPECT_TRUE(has("OpenCloseDoorV", "doorHealth"));
    EXPECT_FALSE(has("OpenCloseDoorV", "DoorOpen"));
}

} // namespace
