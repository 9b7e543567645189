// The reactor family member by member: which clips it watches, its delay, its sounds, the tags
// it rests on, and what it switches while it moves. One table, written from the door protocol,
// drives every member through closed -> opening -> open -> closing -> closed.
#include <functional>

#include "fixture.h"
#include "house/doors.h"

namespace {

using engine::GameObject;
using test::DoorWorld;

struct Member {
    const char* cls;
    const char* startTag; ///< closed, or locked for the kinds that rest locked
    const char* openTag;
    const char* restTag;  ///< after the close timer
    const char* openClip;
    const char* closeClip;
    const char* lockedClip; ///< the rattle it watches, "" for none
    float delay;
    const char* openSound;  ///< the field whose clip sounds when opening starts
    const char* closeSound;
    bool moving;      ///< keeps DoorMoving
    bool colliderOff; ///< first collider off while it moves
    bool carving;     ///< Innerdoor carves from opening to the end of closing
    std::function<house::DoorReactor*(GameObject&)> make;
};

// Adds the member and gives every sound field a clip named after the field.
template <class T> house::DoorReactor* roomDoor(GameObject& o) {
    auto* r = o.addComponent<T>();
    r->doorOpen = DoorWorld::sound("doorOpen");
    r->doorClose = DoorWorld::sound("doorClose");
    r->doorLockedLjud = DoorWorld::sound("doorLockedLjud");
    r->doorUnLockedLjud = DoorWorld::sound("doorUnLockedLjud");
    return r;
}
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
house::DoorReactor* smallDoor(GameObject& o) {
    auto* r = o.addComponent<house::OpenCloseSmallDoors>();
    r->doorOpen = DoorWorld::sound("doorOpen");
    r->doorClose = DoorWorld::sound("doorClose");
    return r;
}
house::DoorReactor* wardrobe(GameObject& o) {
    auto* r = o.addComponent<house::OpenCloseGarde1>();
    r->doorLjud = DoorWorld::sound("doorLjud");
    r->doorLjud2 = DoorWorld::sound("doorLjud2");
    return r;
}

const std::vector<Member>& members() {
    using namespace house;
    static const std::vector<Member> table = {
        {"OpenCloseDoors", "innerdoorClosed", "innerdoorOpen", "innerdoorClosed", "InnerdoorOpen", "InnerdoorClose",
         "InnerdoorLocked", 1.0f, "doorOpen", "doorClose", true, false, true, roomDoor<OpenCloseDoors>},
        {"OpenCloseDoorVind", "innerdoorLocked", "innerdoorOpen", "innerdoorLocked", "InnerdoorOpen", "InnerdoorClose",
         "InnerdoorLocked", 1.0f, "doorUnLockedLjud", "doorClose", true, false, true, roomDoor<OpenCloseDoorVind>},
        {"OpenCloseBackdoor", "innerdoorLocked", "innerdoorOpen", "innerdoorLocked", "BackDoorOpen", "BackDoorClose",
         "BackDoorLocked", 1.0f, "doorUnLockedLjud", "doorClose", true, false, true, roomDoor<OpenCloseBackdoor>},
        {"OpenCloseSmallDoors", "smalldoorClosed", "smalldoorOpen", "smalldoorClosed", "SmallDoorOpen",
         "SmallDoorClose", "", 1.0f, "doorOpen", "doorClose", true, false, true, smallDoor},
        {"OpenCloseGarde1", "garde1Closed", "garde1Open", "garde1Closed", "Garde1Open", "Garde1Close", "", 0.5f,
         "doorLjud", "doorLjud2", false, true, true, wardrobe},
        {"OpenCloseKitchenDoor1", "kitchenDoor1Closed", "kitchenDoor1Open", "kitchenDoor1Closed", "KitchenDoor1Open",
         "KitchenDoor1Close", "", 0.5f, "doorLjud", "doorLjud", false, true, true, cabinet<OpenCloseKitchenDoor1>},
        {"OpenCloseKitchenDoor2", "kitchenDoor2Closed", "kitchenDoor2Open", "kitchenDoor2Closed", "KitchenDoor2Open",
         "KitchenDoor2Close", "", 0.5f, "doorLjud", "doorLjud", false, true, false, cabinet<OpenCloseKitchenDoor2>},
        {"OpenCloseKyl", "kylClosed", "kylOpen", "kylClosed", "KylOpen", "KylClose", "", 0.5f, "doorLjud", "doorLjud",
         false, true, true, cabinet<OpenCloseKyl>},
        {"OpenCloseLoda1", "loda1Closed", "loda1Open", "loda1Closed", "Loda1Open", "Loda1Close", "", 0.5f, "LodaUt",
         "LodaIn", false, false, false, drawer<OpenCloseLoda1>},
        {"OpenCloseLoda2", "loda2Closed", "loda2Open", "loda2Closed", "Loda2Open", "Loda2Close", "", 0.5f, "LodaUt",
         "LodaIn", false, false, false, drawer<OpenCloseLoda2>},
        {"openCloseVitrindoorL", "vitrindoorLclosed", "vitrindoorLopen", "vitrindoorLclosed", "VitrindoorHallLOpen",
         "VitrindoorHallLClose", "", 1.0f, "doorLjud", "doorLjud", false, true, true, cabinet<openCloseVitrindoorL>},
        {"openCloseVitrindoorR", "vitrindoorRclosed", "vitrindoorRopen", "vitrindoorRclosed", "VitrindoorHallOpen",
         "VitrindoorHallClose", "", 1.0f, "doorLjud", "doorLjud", false, true, true, cabinet<openCloseVitrindoorR>},
        {"openCloseVitrindoorVRL", "vitrindoorVRLclosed", "vitrindoorVRLopen", "vitrindoorVRLclosed",
         "VitrindoorVRLOpen", "VitrindoorVRLClose", "", 1.0f, "doorLjud", "doorLjud", false, true, true,
         cabinet<openCloseVitrindoorVRL>},
        {"openCloseVitrindoorVRR", "vitrindoorVRRclosed", "vitrindoorVRRopen", "vitrindoorVRRclosed",
         "VitrindoorVRROpen", "VitrindoorVRRClose", "", 1.0f, "doorLjud", "doorLjud", false, true, true,
         cabinet<openCloseVitrindoorVRR>},
        {"openCloseBaklucka", "bakluckaClosed", "bakluckaOpen", "bakluckaClosed", "bakluckaOpen", "bakluckaClose",
         "", 1.0f, "doorOpen", "doorClose", true, false, false, roomDoor<openCloseBaklucka>},
        {"openCloseMotorhuv", "motorhuvClosed", "motorhuvOpen", "motorhuvClosed", "motorhuvOpen", "motorhuvClose",
         "", 1.0f, "doorOpen", "doorClose", true, false, false, roomDoor<openCloseMotorhuv>},
    };
    return table;
}

TEST(ReactorFamily, EveryMemberMovesByItsOwnClipsDelaysSoundsAndTags) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.cls);
        test::ErrorCatcher errors;
        DoorWorld w;
        std::vector<std::string> held{m.openClip, m.closeClip};
        if (*m.lockedClip) held.push_back(m.lockedClip);
        GameObject& o = w.fixture("Fixture", m.startTag, held);
        house::DoorReactor* r = m.make(o);
        auto* obstacle = o.getComponent<engine::NavMeshObstacle>();
        r->Innerdoor.reset(obstacle);
        auto* solid = o.getComponent<engine::Collider>();
        auto* clips = o.getComponent<engine::ClipPlayer>();
        EXPECT_EQ(r->componentClass() ? std::string(r->componentClass()->name) : "", m.cls);
        w.frames(3);

        // A close clip on a closed fixture changes nothing (the day-change restore relies on it).
        clips->play(m.closeClip);
        w.seconds(1.5f);
        EXPECT_EQ(o.tag(), m.startTag);
        EXPECT_EQ(w.played(m.closeSound), 0u);
        if (*m.lockedClip) {
            clips->play(m.lockedClip);
            w.frames(1);
            EXPECT_EQ(w.played("doorLockedLjud"), 1u);
            EXPECT_EQ(o.tag(), m.startTag) << "the rattle does not change the state";
            w.seconds(1.5f);
        }

        clips->play(m.openClip);
        w.frames(1);
        EXPECT_EQ(o.tag(), "Untagged");
        EXPECT_TRUE(r->DoorOpen);
        EXPECT_EQ(w.played(m.openSound), 1u);
        EXPECT_EQ(r->DoorMoving, m.moving);
        EXPECT_EQ(solid->enabled(), !m.colliderOff);
        EXPECT_EQ(obstacle->carve, m.carving);

        w.seconds(m.delay - 0.05f);
        EXPECT_EQ(o.tag(), "Untagged") << "the delay is fixed, not the clip's length";
        w.seconds(0.1f);
        EXPECT_EQ(o.tag(), m.openTag);
        EXPECT_FALSE(r->DoorMoving);
        EXPECT_TRUE(solid->enabled());
        EXPECT_EQ(obstacle->carve, m.carving) << "the open timer leaves carving alone";

        // An open clip on an open fixture is ignored too.
        clips->play(m.openClip);
        w.frames(2);
        EXPECT_EQ(o.tag(), m.openTag);
        EXPECT_EQ(w.played(m.openSound), 1u);

        clips->play(m.closeClip);
        w.frames(1);
        EXPECT_EQ(o.tag(), "Untagged");
        EXPECT_FALSE(r->DoorOpen);
        EXPECT_EQ(w.played(m.closeSound), m.openSound == std::string(m.closeSound) ? 2u : 1u);
        EXPECT_EQ(r->DoorMoving, m.moving);
        EXPECT_EQ(solid->enabled(), !m.colliderOff);
        EXPECT_EQ(obstacle->carve, m.carving) << "carving lasts until the close timer ends";

        w.seconds(m.delay + 0.05f);
        EXPECT_EQ(o.tag(), m.restTag);
        EXPECT_FALSE(r->DoorMoving);
        EXPECT_TRUE(solid->enabled());
        EXPECT_FALSE(obstacle->carve);
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }
}

TEST(ReactorFamily, SceneDataSeesOnlyTheFieldsOfEachMember) {
    DoorWorld w; // registers the classes
    auto has = [](const char* cls, const char* field) {
        const auto* c = engine::ComponentRegistry::global().find(cls);
        return c && c->field(field);
    };
    EXPECT_TRUE(has("OpenCloseDoors", "doorLockedLjud"));
    EXPECT_TRUE(has("openCloseBaklucka", "doorUnLockedLjud"));
    EXPECT_TRUE(has("OpenCloseSmallDoors", "DoorMoving"));
    EXPECT_FALSE(has("OpenCloseSmallDoors", "doorLocked"));
    EXPECT_FALSE(has("OpenCloseGarde1", "DoorMoving"));
    EXPECT_TRUE(has("OpenCloseGarde1", "doorLjud2"));
    EXPECT_FALSE(has("OpenCloseKitchenDoor2", "Innerdoor"));
    EXPECT_FALSE(has("OpenCloseLoda1", "Innerdoor"));
    EXPECT_FALSE(has("openCloseMotorhuv", "Innerdoor"));
    EXPECT_TRUE(has("OpenCloseKyl", "Innerdoor"));
    EXPECT_TRUE(has("OpenCloseDoorV", "doorHealth"));
    EXPECT_FALSE(has("OpenCloseDoorV", "DoorOpen"));
}

} // namespace
