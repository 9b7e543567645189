// The house's fixtures in the real scene: every fixture the day-change restore closes is where
// its field will point, starts in its closed or locked tag and holds its close clip; every
// fixture opens and closes on its own clips; the use ray reaches each from where a player
// stands; the items waiting on the bedroom desk lie on its top; and the enemy's mesh follows
// a door's carving.
#include <cmath>

#include "app/game_setup.h"
#include "engine/navigation/navigation.h"
#include "engine/setup.h"
#include "fixture.h"
#include "house/doors.h"
#include "house/openDoors.h"
#include "engine/screen/screen_elements.h"

namespace {

using engine::GameObject;
using engine::Vec3;

using test::SceneWorld;

// resetDay's 33 fixtures and the close clip each gets.
struct RestoreRow {
    // Serves as the trace label when a row fails; the lookup itself goes by path.
    const char* field;
    const char* path;
    // Compared with the close clip in the reactor's own row, so the two tables have to agree.
    const char* closeClip;
};
// The path must name the object that carries the DoorReactor itself, not the frame or furniture
// around it. A path that finds nothing stops the first test at that row.
const std::vector<RestoreRow> kRestore = {
    {"door1", "Fixtures/Doors/HallToLivingRoom/Door", "InnerdoorClose"},
    {"door2", "Fixtures/Doors/HallToKitchen/Door", "InnerdoorClose"},
    {"door3", "Fixtures/Doors/UpperHallToBedroom2/Door", "InnerdoorClose"},
    {"door4", "Fixtures/Doors/UpperHallToChildRoom/Door", "InnerdoorClose"},
    {"door5", "Fixtures/Doors/CrawlSpaceEntrance/Door", "SmallDoorClose"},
    {"door6", "Fixtures/Doors/DuctFromBedroom3/Door", "SmallDoorClose"},
    {"door7", "Fixtures/Wardrobes/WardrobeBedroom2/DoorFrame/Door", "Garde1Close"},
    {"door8", "Fixtures/Wardrobes/WardrobeBedroom1/DoorFrame/Door", "Garde1Close"},
    {"door9", "Fixtures/Wardrobes/WardrobeBedroom3/DoorFrame/Door", "Garde1Close"},
    {"door10", "Fixtures/Doors/DuctFromStorage/Door", "SmallDoorClose"},
    {"loda1", "Fixtures/Furniture/DeskBedroom1/Drawer1/ByroLoda", "Loda1Close"},
    {"loda2", "Fixtures/Furniture/DeskBedroom1/Drawer2/ByroLoda", "Loda1Close"},
    {"loda3", "Fixtures/Furniture/DresserBedroom2/Drawer1/Loda", "Loda2Close"},
    {"loda4", "Fixtures/Furniture/DresserBedroom2/Drawer2/Loda", "Loda2Close"},
    {"loda5", "Fixtures/Furniture/DresserBedroom2/Drawer3/Loda", "Loda2Close"},
    {"loda6", "Fixtures/Furniture/DresserBedroom2/Drawer4/Loda", "Loda2Close"},
    {"loda7", "Fixtures/Kitchen/Counter/Drawer1/Loda", "Loda2Close"},
    {"loda8", "Fixtures/Kitchen/Counter/Drawer2/Loda", "Loda2Close"},
    {"loda9", "Fixtures/Kitchen/Counter/Drawer3/Loda", "Loda2Close"},
    {"loda10", "Fixtures/Kitchen/Counter/Drawer4/Loda", "Loda2Close"},
    {"loda11", "Fixtures/Furniture/BureauChildRoom/Drawer1/ByroLoda", "Loda1Close"},
    {"loda12", "Fixtures/Furniture/BureauChildRoom/Drawer2/ByroLoda", "Loda1Close"},
    {"kylDoor", "Fixtures/Kitchen/Fridge/DoorFrame/Door", "KylClose"},
    {"kitchenDoor1", "Fixtures/Kitchen/Counter/Cupboard1/Door", "KitchenDoor1Close"},
    {"kitchenDoor2", "Fixtures/Kitchen/Counter/Cupboard2/Door", "KitchenDoor1Close"},
    {"kitchenDoor3", "Fixtures/Kitchen/Counter/Cupboard3/Door", "KitchenDoor1Close"},
    {"kitchenDoor4", "Fixtures/Kitchen/Counter/Cupboard4/Door", "KitchenDoor1Close"},
    {"kitchenDoor5", "Fixtures/Kitchen/WallCupboard/Cupboard1/Door", "KitchenDoor2Close"},
    {"kitchenDoor6", "Fixtures/Kitchen/WallCupboard/Cupboard2/Door", "KitchenDoor2Close"},
    {"vitrinDoor1", "Fixtures/GlassCabinets/GlassCabinetVR/DoorL/Door", "VitrindoorVRLClose"},
    {"vitrinDoor2", "Fixtures/GlassCabinets/GlassCabinetVR/DoorR/Door", "VitrindoorVRRClose"},
    {"vitrinDoor3", "Fixtures/GlassCabinets/GlassCabinetHall/DoorL/Door", "VitrindoorHallLClose"},
    {"vitrinDoor4", "Fixtures/GlassCabinets/GlassCabinetHall/DoorR/Door", "VitrindoorHallClose"},
};

// The fixtures beyond the restore's, with their start tags.
struct OtherRow {
    const char* path;
    // The exact tag expected right after the start. Rows with Untagged are also left out of the
    // use-ray test.
    const char* tag;
    // An empty list means that no ClipPlayer is asked for on this object.
    std::vector<const char*> clips;
};
const std::vector<OtherRow> kOthers = {
    {"Fixtures/Doors/SaunaDoor/Door", "innerdoorClosed", {"InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"}},
    {"Fixtures/Doors/GarageSideDoor/Door", "innerdoorLocked", {"InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"}},
    {"Fixtures/Doors/BackDoor/Door", "innerdoorLocked", {"InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"}},
    {"Fixtures/Car/BootLid", "bakluckaLocked", {"bakluckaOpen", "bakluckaClose"}},
    {"Fixtures/Car/Bonnet", "motorhuvClosed", {"motorhuvOpen", "motorhuvClose"}},
    {"Fixtures/Car/BrokenCarDoor", "brokencardoor", {}},
    {"Fixtures/Car/GloveFrame/GloveCompartment", "handskfack", {"handskfackOpen"}},
    {"Fixtures/GaragePort/Gate", "Untagged", {"garageportOpen"}},
    {"Fixtures/GaragePort/GaragePortHandle", "garageport", {}},
    {"Fixtures/Kitchen/Microwave/DoorFrame/Door", "microdoor", {"MicroDoorOpen"}},
    {"Fixtures/SecretDoorGroup/SecretDoor/SecretDoor", "Untagged", {"SecretDoorOpenLittle", "SecretDoorOpen"}},
    {"Fixtures/SecretDoorGroup/SecretDoorButton", "secretdoorbutton", {}},
    {"Fixtures/TunnelLockFrame/TunnelLock", "Untagged", {"TunnelLock"}},
    {"Fixtures/DuctFan", "Untagged", {"FanSpinn"}},
    {"Fixtures/DuctFan/FanCollider", "fanhurt", {}},
    {"ClimbWindow/Pane", "window", {"WindowOpenClose"}},
    {"ClimbWindow/CamIndoor", "Untagged", {"CamInToOut"}},
    {"ClimbWindow/CamOutdoor", "Untagged", {"CamOutToIn"}},
};

// Null when the object has no reactor, so the caller checks the result before using it.
house::DoorReactor* reactorOf(GameObject& o) { return o.getComponent<house::DoorReactor>(); }

TEST(HouseFixtures, EveryFixtureIsInPlaceWithItsTagClipsAndParts) {
    // Created before the scene loads, so that lines logged during loading and the first frames are
    // captured too.
    support::LogCapture errors;
    SceneWorld s;
    for (const RestoreRow& r : kRestore) {
        SCOPED_TRACE(r.field);
        GameObject* o = s.at(r.path);
        ASSERT_NE(o, nullptr) << r.path;
        house::DoorReactor* reactor = reactorOf(*o);
        ASSERT_NE(reactor, nullptr);
        const house::ReactorRow& row = reactor->row();
        EXPECT_EQ(row.closeClip, r.closeClip);
        // A self-locking fixture rests in its locked tag, the others in their closed tag.
        const std::string rest(row.selfLocking ? row.lockedTag : row.closedTag);
        // The locked tag is accepted for every row, so a door that does not lock itself on closing
        // may still start locked.
        EXPECT_TRUE(o->tag() == rest || o->tag() == row.lockedTag) << o->tag();
        auto* clips = o->getComponent<engine::ClipPlayer>();
        ASSERT_NE(clips, nullptr);
        EXPECT_GT(clips->length(r.closeClip), 0.0f);
        EXPECT_GT(clips->length(row.openClip), 0.0f);
        EXPECT_NE(o->getComponent<engine::AudioSource>(), nullptr);
        EXPECT_NE(o->getComponent<engine::Collider>(), nullptr);
        // getComponent gives the first match, so a trigger volume placed ahead of the solid box
        // would fail here.
        EXPECT_FALSE(o->getComponent<engine::Collider>()->isTrigger) << "the first collider is the solid one";
        // Rows that do not carve may leave the reference empty.
        if (row.carving) {
            EXPECT_NE(reactor->Innerdoor.get(), nullptr) << "its obstacle is referenced";
        }
    }
    for (const OtherRow& r : kOthers) {
        SCOPED_TRACE(r.path);
        GameObject* o = s.at(r.path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), r.tag);
        for (const char* c : r.clips) {
            auto* clips = o->getComponent<engine::ClipPlayer>();
            ASSERT_NE(clips, nullptr);
            EXPECT_GT(clips->length(c), 0.0f) << c;
        }
    }
    EXPECT_EQ(s.at("Fixtures/Furniture/DeskBedroom1/Drawer1/Spool")->getComponent<house::objectIsMoving>() != nullptr, true);
    EXPECT_NE(s.world->find("UseRay"), nullptr);
    EXPECT_NE(s.world->find("WindowClimb"), nullptr);
    // Reported last, so that a logged line does not hide the table checks. A failed ASSERT above
    // returns before this point.
    for (const auto& line : errors.lines) ADD_FAILURE() << line;
}

// Plays the clips directly on the fixtures, without ray or button, so the tag changes checked here
// have to follow from the clips playing.
TEST(HouseFixtures, EveryReactorFixtureOpensAndClosesOnItsClips) {
    SceneWorld s;
    std::vector<house::DoorReactor*> all = s.world->findComponents<house::DoorReactor>();
    // 33 rows plus 5 makes at least 38 reactors. The lower bound also keeps the loops below from
    // passing because they ran over nothing.
    ASSERT_GE(all.size(), kRestore.size() + 5);
    for (auto* r : all) r->gameObject().getComponent<engine::ClipPlayer>()->play(r->row().openClip);
    // The fixtures move together, so 1.2 s has to cover the longest open clip and the tag change
    // that goes with it.
    support::stepFor(s.w(), 1.2f);
    for (auto* r : all) {
        SCOPED_TRACE(r->gameObject().path());
        EXPECT_EQ(r->gameObject().tag(), r->row().openTag);
        // Started only after this fixture's open tag has been read, since closing changes the tag
        // again.
        r->gameObject().getComponent<engine::ClipPlayer>()->play(r->row().closeClip);
    }
    support::stepFor(s.w(), 1.2f);
    for (auto* r : all) {
        SCOPED_TRACE(r->gameObject().path());
        const auto& row = r->row();
        EXPECT_EQ(r->gameObject().tag(), row.selfLocking ? row.lockedTag : row.closedTag);
    }
}

// Picks the highest storey floor at or below y, with a tolerance of 0.05. For y = 2.0 it gives 0;
// for y = 3.36 the sum is 3.41, so 3.4 is chosen. The list must stay in ascending order because
// the last match wins. Below about -3.45 nothing matches and the lowest floor, -3.4, is returned.
float storeyFloor(float y) {
    float best = -3.4f;
    for (float f : {-3.4f, 0.0f, 3.4f, 6.8f})
        if (f <= y + 0.05f) best = f;
    return best;
}

// For each fixture the test picks a point just inside the face a player sees, puts an eye where he
// would stand and casts a ray of the door ray's length. The first thing hit must be the fixture
// itself, so a wall, frame or neighbour in the way fails the row.
TEST(HouseFixtures, TheUseRayReachesEachFixtureFromWhereAPlayerStands) {
    SceneWorld s;
    // Where the player looks from, in the fixture's parent's space (the car parts from around
    // the car); default: 1.4 m in front of the fixture.
    struct View {
        const char* path;
        // Leads from the aimed point to the eye, and its direction also decides which face is
        // aimed at. The eye's height is set separately, so y stays 0 in the table.
        Vec3 offset;
    };
    // Matched by the whole path. An entry that equals none of the tested paths has no effect, and
    // the fixture then gets the default offset.
    const std::vector<View> special = {
        {"Fixtures/Car/BootLid", {-1.6f, 0, 0}},
        {"Fixtures/Car/Bonnet", {1.2f, 0, -0.6f}},
        {"Fixtures/Car/BrokenCarDoor", {0, 0, -1.3f}},
        {"Fixtures/Car/GloveFrame/GloveCompartment", {-0.3f, 0, -1.5f}},
        {"Fixtures/SecretDoorGroup/SecretDoorButton", {0, 0, -1.4f}},
        {"Fixtures/GaragePort/GaragePortHandle", {0, 0, 1.6f}},
        {"ClimbWindow/Pane", {0, 0, -1.1f}},
        {"Fixtures/DuctFan/FanCollider", {0, 0, -1.2f}},
    };
    std::vector<std::string> paths;
    for (const auto& r : kRestore) paths.push_back(r.path);
    // Six of these rows are Untagged and drop out, which leaves 33 + 12 = 45 paths to try.
    for (const auto& r : kOthers)
        if (std::string(r.tag) != "Untagged") paths.push_back(r.path);
    auto& physics = engine::physics(*s.world);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        GameObject* o = s.at(path);
        ASSERT_NE(o, nullptr);
        auto* c = o->getComponent<engine::Collider>();
        Vec3 offset{0, 0, 1.4f};
        GameObject* frame = o->parent();
        for (const View& v : special)
            if (path == v.path) {
                offset = v.offset;
                // The glove compartment's parent is its GloveFrame; one step further up is the
                // car, whose axes the offset is written in.
                if (path.find("GloveFrame") != std::string::npos) frame = frame->parent();
            }
        // Aim at the middle of the face the player sees.
        const engine::Bounds b = c->bounds();
        // Unit direction from the fixture towards the player in world space, without the offset's
        // height.
        const Vec3 toward = glm::normalize(frame->rotation() * Vec3(offset.x, 0, offset.z));
        // The dot product is the box's half-depth along that direction. With toward (0, 0, 1) and
        // extents (0.5, 1.5, 0.025) the point lies 0.025 - 0.005 = 0.02 from the centre. That is 5
        // mm inside the face, so the ray has to enter the box to reach it.
        Vec3 target = b.center + toward * (glm::dot(glm::abs(toward), b.extents) - 0.005f);
        // A box less than 0.1 tall shows hardly any side face to aim at.
        if (b.extents.y < 0.05f) target = b.center + Vec3(0, b.extents.y - 0.005f, 0); // a lid: its top
        // Only x and z of this sum last, because both branches below set the height. A target at y
        // = 1.5 belongs to the storey at 0, which puts the eye at 2.19.
        Vec3 eye = target + frame->rotation() * offset;
        if (path.find("DuctFan") != std::string::npos || path.find("Duct") != std::string::npos)
            eye.y = target.y; // a crouching player in the duct
        else
            eye.y = storeyFloor(target.y) + 2.19f;
        engine::RaycastHit hit;
        const Vec3 dir = target - eye;
        // Fatal on a miss, because the next line reads the object that was hit.
        ASSERT_TRUE(physics.raycast(eye, dir, hit, house::kDoorRayLength, ~256u)) << "nothing in reach";
        EXPECT_EQ(hit.gameObject, o) << "first hit: " << hit.gameObject->path();
    }
}

// An item's box that sinks into the desk or overhangs its front catches the use ray meant for
// the drawer under it.
TEST(HouseFixtures, TheDesksItemsLieOnItsTopInsideItsFootprint) {
    SceneWorld s;
    GameObject* desk = s.at("Fixtures/Furniture/DeskBedroom1/Top");
    ASSERT_NE(desk, nullptr);
    const engine::Bounds top = desk->getComponent<engine::Collider>()->bounds();
    const Vec3 topLo = top.center - top.extents, topHi = top.center + top.extents;
    // every placement set puts them on the desk
    s.at("Items/Sets/OP1")->setActive(true);
    // Checking one set is enough when they share the same spots. The frame passes between
    // switching the set on and reading the items' bounds.
    support::stepFrames(*s.world, 1);
    for (const char* path : {"Items/Sets/OP1/Hammare", "Items/Sets/OP1/Vas"}) {
        SCOPED_TRACE(path);
        GameObject* item = s.at(path);
        ASSERT_NE(item, nullptr);
        const engine::Bounds b = item->getComponent<engine::Collider>()->bounds();
        const Vec3 lo = b.center - b.extents, hi = b.center + b.extents;
        // With the desk top at y = 0.8, for example, the underside may lie between 0.795 and
        // 0.805. Lower means the item has sunk in, higher means it floats.
        EXPECT_NEAR(lo.y, topHi.y, 0.005f) << "its box starts at the top's surface";
        // The footprint checks have no tolerance: a box that passes any edge of the top fails.
        EXPECT_GE(lo.x, topLo.x);
        EXPECT_LE(hi.x, topHi.x);
        EXPECT_GE(lo.z, topLo.z);
        EXPECT_LE(hi.z, topHi.z);
    }
}

// Takes one door from closed to open and back, and at each stage compares the obstacle's carve
// flag with what the navigation mesh answers.
TEST(HouseFixtures, TheEnemysMeshFollowsADoorsCarving) {
    SceneWorld s;
    auto* nav = s.world->service<engine::NavigationWorld>();
    ASSERT_TRUE(nav && nav->hasMesh());
    GameObject* door = s.at("Fixtures/Doors/HallToLivingRoom/Door");
    auto* obstacle = door->getComponent<engine::NavMeshObstacle>();
    // One point in each of the two rooms the door joins.
    const Vec3 hall{11, 0, 4}, living{6, 0, 4};
    EXPECT_TRUE(nav->reachable(hall, living)) << "a closed door does not cut the mesh: she walks up to it";
    EXPECT_FALSE(obstacle->carve);

    door->getComponent<engine::ClipPlayer>()->play("InnerdoorOpen");
    support::stepFor(s.w(), 2.0f); // opened, and at rest long enough to carve
    EXPECT_TRUE(obstacle->carve);
    // The open leaf stands in the living room along the wall, from the hinge.
    const Vec3 leafMiddle = door->transformPoint({0.54f, 0, 0});
    Vec3 onMesh;
    // The search radius is only 0.1, so that walkable floor further along the wall does not count
    // as a find.
    EXPECT_FALSE(nav->samplePosition(leafMiddle, 0.1f, onMesh)) << "the open leaf is cut out";
    EXPECT_TRUE(nav->reachable(hall, living)) << "the doorway stays open beside it";

    door->getComponent<engine::ClipPlayer>()->play("InnerdoorClose");
    support::stepFor(s.w(), 1.1f);
    EXPECT_FALSE(obstacle->carve);
    // The flag is already down here; two more frames pass before the mesh is asked, so that it can
    // take up the change.
    support::stepFrames(s.w(), 2);
    EXPECT_TRUE(nav->samplePosition(leafMiddle, 0.1f, onMesh)) << "closed, the floor there is walkable again";
}

} // namespace

namespace {

// Runs the whole chain on one door: the eye's ray, the button it shows, the tap, the swing, the
// resting tag and the sound.
TEST(HouseFixtures, ThePlayerOpensTheLivingRoomDoorWithTheUseButton) {
    SceneWorld s;
    GameObject* rig = s.world->find("Player");
    ASSERT_NE(rig, nullptr);
    rig->setPosition({11.2f, 1.4f, 4.0f});
    // The yaw of -90 degrees turns him towards lower x, where the living room lies.
    rig->setLocalEulerAngles({0, -90, 0});
    // Gives the ray time to find the door and show the button, which is checked before the tap.
    support::stepFrames(s.w(), 5);
    GameObject* door = s.at("Fixtures/Doors/HallToLivingRoom/Door");
    GameObject* button = s.at("DoorUI/OpenDoorButton");
    auto* ray = s.world->find("UseRay")->getComponent<house::openDoors>();
    GameObject* eye = ray->doorRay.get();
    ASSERT_NE(eye, nullptr);
    engine::RaycastHit hit;
    // A separate cast from the ray's own eye object. If he stands or looks wrong, this fails first
    // and names what is in front of him, instead of leaving only a missing button to explain.
    const bool any = engine::physics(*s.world).raycast(eye->position(), eye->forward(), hit, 4.0f, ~256u);
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.gameObject, door) << hit.gameObject->path() << " eye " << eye->position().x << "," << eye->position().y
                                    << "," << eye->position().z << " fwd " << eye->forward().x << "," << eye->forward().z;
    ASSERT_TRUE(button->activeSelf());

    // A finger lifted on the button: the door opens once and rests open.
    auto* tex = button->getComponent<engine::ScreenTexture>();
    const engine::Rect r = tex->screenRect();
    engine::InputFrame in;
    // The centre of the button's rectangle: x = 100 with a width of 60 would give 130. A single
    // Ended touch counts as the tap; no earlier frame with the finger down is sent.
    in.touches.push_back({.fingerId = 3, .position = {r.x + r.width / 2, r.y + r.height / 2},
                          .phase = engine::TouchPhase::Ended});
    s.world->step(support::kFrame, in);
    support::stepFrames(s.w(), 2);
    // While the door swings it has neither its closed nor its open tag, and the ray's request flag
    // is already down again.
    EXPECT_EQ(door->tag(), "Untagged");
    EXPECT_FALSE(ray->openTheDoor);
    // The open tag is expected only once the swing is over, which 1.1 s has to cover.
    support::stepFor(s.w(), 1.1f);
    EXPECT_EQ(door->tag(), "innerdoorOpen");
    const auto* creak = s.world->service<engine::AudioService>()->lastPlayed("door_creak");
    ASSERT_NE(creak, nullptr);
    EXPECT_EQ(creak->source, "Door");
}

} // namespace

namespace {

// Both directions go through the same button. What differs is the flag the ray raises: canJumpOut
// while he stands inside, canJumpIn while he stands outside.
TEST(HouseFixtures, ThePlayerClimbsOutOfTheWindowAndBackIn) {
    SceneWorld s;
    GameObject* rig = s.world->find("Player");
    GameObject* inside = s.at("Places/Window/PlayerInPos");
    GameObject* outside = s.at("Places/Window/PlayerOutPos");
    ASSERT_TRUE(rig && inside && outside);
    rig->setPosition(inside->position());
    rig->setLocalEulerAngles({0, 0, 0}); // facing the window
    support::stepFrames(s.w(), 5);
    auto* ray = s.world->find("UseRay")->getComponent<house::openDoors>();
    ASSERT_TRUE(ray->canJumpOut);
    GameObject* button = s.at("DoorUI/OpenDoorButton");
    ASSERT_TRUE(button->activeSelf());
    // Reads the button's rectangle at each press instead of keeping a position from the first one,
    // as the button is used again after the climb.
    auto press = [&] {
        const engine::Rect r = button->getComponent<engine::ScreenTexture>()->screenRect();
        engine::InputFrame in;
        in.touches.push_back({.fingerId = 1, .position = {r.x + r.width / 2, r.y + r.height / 2},
                              .phase = engine::TouchPhase::Ended});
        s.world->step(support::kFrame, in);
    };
    press();
    support::stepFrames(s.w(), 1); // the button's press reaches the ray in the same frame or the next
    // During the climb the player object is switched off and the indoor camera is on. He has to be
    // active again before his position is compared.
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(s.at("ClimbWindow/CamIndoor")->activeSelf());
    support::stepFor(s.w(), 2.2f);
    ASSERT_TRUE(rig->activeSelf());
    EXPECT_LT(glm::distance(rig->position(), outside->position()), 0.1f);
    // The ray gets a few frames after his return before its flags are read, as they depend on
    // where he now stands.
    support::stepFrames(s.w(), 3);
    EXPECT_TRUE(ray->canJumpIn);
    EXPECT_TRUE(s.at("UI/CrouchButtonParent/PlayerHukarSigButton")->activeSelf());

    // The test neither moves nor turns him here: the climb itself must leave him with the window
    // in reach.
    support::stepFrames(s.w(), 2);
    ASSERT_TRUE(button->activeSelf()) << "facing the house, the window is in reach";
    press();
    support::stepFor(s.w(), 1.9f);
    ASSERT_TRUE(rig->activeSelf());
    EXPECT_LT(glm::distance(rig->position(), inside->position()), 0.1f);
    support::stepFrames(s.w(), 3);
    EXPECT_TRUE(ray->canJumpOut);
}

} // namespace
