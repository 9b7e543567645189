// The puzzles in the real house, played through the player's own input: the stick (the
// "Vertical" axis) to walk, the look to aim, and touches on the hand, drop, place and crank
// buttons and on the sliding plates themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "core/prefs.h"
#include "days/startNewDay.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/screen/screen_elements.h"
#include "house/cameraSeeTrigger.h"
#include "house/floorHole.h"
#include "house/painting.h"
#include "house/playerVevar.h"
#include "house/slidingPlates.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/items.h"
#include "player/pickUp.h"
#include "tests/enemy/house_fixture.h"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

constexpr float kEye = 1.4f; // the rig's centre above the floor

/// The real house with the game start finished and the enemy switched off (the tests that need
/// her switch her on).
struct Puzzles : enemytest::House {
    explicit Puzzles(uint64_t seed = 7) : House(0, seed) {
        playerHidden = false;
        body().setActive(false);
        frame();
    }
    GameObject& at(const std::string& path) const {
        GameObject* o = world->findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    GameObject& rig() const { return at("Player"); }
    player::pickUp& hub() const { return *rig().getComponent<player::pickUp>(); }
    house::playerVevar& crank() const { return *rig().getComponent<house::playerVevar>(); }
    GameObject& eye() const { return at("Player/CameraShakeAnim/HeadBob/Main Camera/SeeRay"); }
    engine::Camera& camera() const { return *at("Player/CameraShakeAnim/HeadBob/Main Camera").getComponent<engine::Camera>(); }
    player::CameraFollowExample& look() const {
        return *at("Player/CameraShakeAnim/HeadBob/Main Camera").getComponent<player::CameraFollowExample>();
    }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void step(const engine::InputFrame& in) { world->step(support::kFrame, in); }

    /// Stands the player with the feet at `feet`, facing `yaw` degrees.
    void stand(Vec3 feet, float yaw = 0) {
        placePlayer({feet.x, feet.y + kEye, feet.z});
        rig().setEulerAngles({0, yaw, 0});
        look().rotationx = 0;
        frames(3);
    }
    /// Turns the view toward a point, as a swipe would: the rig's yaw and the look's pitch.
    void aimAt(Vec3 p) {
        const Vec3 from = eye().position();
        const Vec3 d = p - from;
        rig().setEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
        look().rotationx = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
        frames(2);
    }
    /// Walks with the stick pushed forward (and sideways) for a while; `each` may stop it.
    void walk(double seconds, float forward = 1, float side = 0, const std::function<bool()>& each = {}) {
        engine::InputFrame in;
        in.rawAxes["Vertical"] = forward;
        in.rawAxes["Horizontal"] = side;
        const int n = int(std::lround(seconds / support::kFrame));
        for (int i = 0; i < n; ++i) {
            step(in);
            if (each && each()) return;
        }
    }
    void touch(Vec2 px, TouchPhase phase) {
        engine::InputFrame in;
        in.touches.push_back({.fingerId = 0, .position = px, .phase = phase});
        step(in);
    }
    Vec2 centerOf(const std::string& path) const {
        return at(path).getComponent<engine::ScreenTexture>()->screenRect().center();
    }
    /// A touch that begins and ends on a button.
    void tap(const std::string& button) {
        const Vec2 p = centerOf(button);
        touch(p, TouchPhase::Began);
        touch(p, TouchPhase::Ended);
    }
    Vec2 onScreen(Vec3 p) const {
        const Vec3 s = camera().worldToScreenPoint(p);
        return {s.x, s.y};
    }
    /// What the use ray rests on.
    GameObject* aimed() const {
        engine::RaycastHit hit;
        if (!engine::physics(*world).raycast(eye().position(), eye().forward(), hit, 5.0f, uint32_t(hub().layerMask)))
            return nullptr;
        return hit.gameObject;
    }
    /// Stands at `feet`, aims at `target` and taps the hand button.
    void use(GameObject& target, Vec3 feet, Vec3 offset = {0, 0, 0}) {
        stand(feet);
        aimAt(target.position() + offset);
        EXPECT_EQ(aimed(), &target) << "aiming at " << target.path() << " hits "
                                    << (aimed() ? aimed()->path() : std::string("nothing"));
        EXPECT_TRUE(shown("UI/PickUpButton")) << target.path();
        tap("UI/PickUpButton");
        frames(2);
    }
    GameObject& tagged(const std::string& tag) const {
        auto all = world->findAllWithTag(tag);
        if (all.empty()) throw std::runtime_error("no " + tag);
        return *all.front();
    }
};

// ---------------------------------------------------------------- sliding plates
constexpr Vec3 kBeforePlates{22.6f, -3.4f, 2.0f}; // in the vault, facing the east wall

TEST(SlidingPlates, TwoTapsUncoverTheDartBehindTheMiddlePlate) {
    Puzzles h;
    h.stand(kBeforePlates, 90);
    GameObject& middle = h.at("Puzzles/SlidingPlates/Platta4"); // row 0, column 0
    GameObject& top = h.at("Puzzles/SlidingPlates/Platta1");    // row -1, column 0
    h.aimAt(middle.position());
    const Vec3 topWas = top.position(), middleWas = middle.position();

    // The free slot is top right as seen from the vault: the top plate can only slide right.
    h.touch(h.onScreen(top.position()), TouchPhase::Began);
    h.touch(h.onScreen(top.position()), TouchPhase::Ended);
    h.frames(3);
    EXPECT_NEAR(glm::length(top.position() - (topWas + Vec3{0, 0, -0.5f})), 0, 1e-3f);
    EXPECT_GE(h.audio().timesPlayed("drawerIn"), 1u);
    // The middle plate now has the slot above it free, and slides up.
    h.touch(h.onScreen(middle.position()), TouchPhase::Began);
    h.touch(h.onScreen(middle.position()), TouchPhase::Ended);
    h.frames(3);
    EXPECT_NEAR(glm::length(middle.position() - (middleWas + Vec3{0, 0.5f, 0})), 0, 1e-3f);
    // Its only free side is now below, where it came from.
    auto* m = middle.getComponent<house::plattaflyttas>();
    EXPECT_FALSE(m->Upp);
    EXPECT_FALSE(m->H);
    EXPECT_TRUE(m->Ner);
    EXPECT_FALSE(m->V);

    GameObject& dart = h.at("Puzzles/SlidingPlates/Arrow");
    h.aimAt(dart.position());
    EXPECT_EQ(h.aimed(), &dart);
    EXPECT_TRUE(h.shown("UI/AimTexts/TranquilizerDartText"));
}

// ---------------------------------------------------------------- pressure plate
constexpr Vec3 kOnPlate{18.0f, -3.4f, 6.5f};
constexpr Vec3 kInVault{20.6f, -3.4f, 1.8f};

TEST(PressurePlate, SteppingOnOpensStepOffHalfwaySlidesBackAndOnAgainReverses) {
    Puzzles h;
    GameObject& door = h.at("Puzzles/SlidingDoor");
    EXPECT_GE(door.position().x, house::kSlideDoorClosedX); // closed (a frame's run past, not clamped)
    h.stand(kOnPlate + Vec3{0, 0, 2.0f}, 180);
    h.walk(0.3); // onto the plate
    h.frames(40);
    EXPECT_GE(h.audio().timesPlayed("secretDoorButton"), 1u);
    const float halfway = door.position().x;
    EXPECT_LT(halfway, house::kSlideDoorClosedX - 1.0f);
    EXPECT_TRUE(h.at("Puzzles/PressurePlate/PartsDisplay").getComponent<player::haveObjects>()->playerStandOnPlatta);

    h.walk(0.5); // off it, on to the south
    const float off = door.position().x;
    h.frames(10);
    EXPECT_GT(door.position().x, off);
    EXPECT_LT(door.position().x, off + 0.6f); // from where it was, not from an end
    h.walk(0.5, -1); // back onto it
    h.frames(5);
    const float again = door.position().x;
    h.frames(5);
    EXPECT_LT(door.position().x, again);
    h.frames(120);
    EXPECT_LE(door.position().x, house::kSlideDoorOpenX);
}

TEST(PressurePlate, APlayerWhoWentIntoTheVaultOpensTheDoorFromInsideAndWalksOut) {
    Puzzles h;
    GameObject& door = h.at("Puzzles/SlidingDoor");
    // Shut in: the door closed behind him.
    h.stand(kInVault, 0);
    h.frames(5);
    EXPECT_GE(door.position().x, house::kSlideDoorClosedX);
    // Forward onto the plate inside, wait for the door, then on out.
    h.walk(0.2);
    h.frames(100);
    EXPECT_LE(door.position().x, house::kSlideDoorOpenX);
    h.walk(1.0);
    EXPECT_GT(h.rig().position().z, 4.6f) << "still in the vault at z " << h.rig().position().z;
}

TEST(PressurePlate, ThePlayerRunningFromThePlateGetsInBeforeItShuts) {
    Puzzles h;
    h.stand(kOnPlate, 90);
    h.frames(100); // open
    // East along the wall, then south through the opening.
    h.walk(2.5, 1, 0, [&] { return h.rig().position().x >= 20.5f; });
    h.rig().setEulerAngles({0, 180, 0});
    h.walk(1.2);
    EXPECT_LT(h.rig().position().z, 3.4f) << "not in the vault: at " << h.rig().position().x << ", "
                                          << h.rig().position().z;
}

// ---------------------------------------------------------------- the well
constexpr Vec3 kBeforeWell{6.0f, 0.0f, 26.2f};

struct Well : Puzzles {
    /// The crank handle in hand, fitted through the use ray.
    void fit() {
        hub().havebrunnsvev = true;
        at("Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/brunnsvev").setActive(true);
        use(at("Puzzles/Well/CrankPlace"), kBeforeWell);
    }
    void hold(int n) {
        const Vec2 p = centerOf("PuzzleUI/BrunnsVevButton");
        touch(p, TouchPhase::Began);
        for (int i = 0; i < n; ++i) touch(p, TouchPhase::Stationary);
    }
    void letGo() { touch(centerOf("PuzzleUI/BrunnsVevButton"), TouchPhase::Ended); }
    GameObject& rope() { return at("Puzzles/Well/Rope"); }
};

TEST(WellCrank, FittedByTheUseRayItTurnsWhileHeldAndStopsAtOnceWhenLetGo) {
    Well h;
    h.fit();
    EXPECT_TRUE(h.crank().vevInPlace);
    EXPECT_FALSE(h.hub().havebrunnsvev);
    GameObject& crank = h.at("Puzzles/Well/Crank");
    EXPECT_TRUE(crank.activeInHierarchy());
    h.aimAt(crank.position());
    EXPECT_TRUE(h.shown("PuzzleUI/BrunnsVevButton"));

    const float y0 = h.rope().position().y;
    const engine::Quat turn0 = crank.rotation();
    h.hold(60);
    EXPECT_NEAR(h.rope().position().y - y0, 0.5f * 59 * support::kFrame, 0.05f); // 0.5 m a second, up
    EXPECT_GT(std::abs(glm::angle(crank.rotation() * glm::inverse(turn0))), glm::radians(100.0f));
    auto* sound = h.at("Puzzles/Well/Sound").getComponent<engine::AudioSource>();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(h.audio().timesPlayed("leverPull"), 1u);

    h.letGo();
    EXPECT_FALSE(h.crank().playerHoldButton);
    h.frames(1);
    EXPECT_FALSE(sound->isPlaying());
    const float y1 = h.rope().position().y;
    h.frames(30);
    EXPECT_FLOAT_EQ(h.rope().position().y, y1);

    // A touch that only moves on the button does not crank.
    const Vec2 p = h.centerOf("PuzzleUI/BrunnsVevButton");
    h.touch(p, TouchPhase::Began);
    for (int i = 0; i < 30; ++i) h.touch(p + Vec2{float(i % 3), 0}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(h.rope().position().y, y1);
}

TEST(WellCrank, LookingAtGravelOrAnUntaggedSurfaceDropsTheHoldAnotherTagKeepsIt) {
    struct Case {
        const char* tag;
        bool keeps;
    };
    for (const Case c : {Case{"grus", false}, Case{"Untagged", false}, Case{"Terrain", true}, Case{"hammer", true}}) {
        Well h;
        h.fit();
        h.aimAt(h.at("Puzzles/Well/Crank").position());
        h.hold(5);
        ASSERT_TRUE(h.crank().playerHoldButton);
        // Something of that tag between the eye and the crank.
        GameObject& thing = h.world->createObject("Thing");
        thing.setTag(c.tag);
        thing.setPosition(h.eye().position() + h.eye().forward() * 0.5f);
        thing.addComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.05f};
        const Vec2 p = h.centerOf("PuzzleUI/BrunnsVevButton");
        h.touch(p, TouchPhase::Moved); // the finger stays down, moving a little
        h.touch(p, TouchPhase::Moved);
        EXPECT_EQ(h.crank().playerHoldButton, c.keeps) << c.tag;
        EXPECT_EQ(h.shown("PuzzleUI/BrunnsVevButton"), c.keeps) << c.tag;
    }
}

TEST(WellCrank, TheBucketComesUpToTheRimAndThenTheCrankIsDoneForGood) {
    Well h;
    h.fit();
    GameObject& crank = h.at("Puzzles/Well/Crank");
    h.aimAt(crank.position());
    h.hold(int(7.5 / support::kFrame));
    EXPECT_TRUE(h.crank().noMoreVev);
    EXPECT_FALSE(h.crank().playerHoldButton);
    EXPECT_EQ(crank.tag(), "Untagged");
    EXPECT_FALSE(h.shown("PuzzleUI/BrunnsVevButton"));
    const float top = h.rope().position().y;
    EXPECT_GT(top, 0.5f);
    h.hold(60);
    EXPECT_FLOAT_EQ(h.rope().position().y, top);
    EXPECT_FALSE(h.shown("PuzzleUI/BrunnsVevButton"));
    // What the bucket brought up is in reach.
    GameObject& note = h.at("Puzzles/Well/Rope/Message");
    h.stand(kBeforeWell);
    h.aimAt(note.position());
    EXPECT_EQ(h.aimed(), &note);
    h.tap("UI/PickUpButton");
    h.frames(2);
    EXPECT_TRUE(h.hub().havemessage);
}

// ---------------------------------------------------------------- the rotten floor
constexpr Vec3 kBeforeHole{15.8f, 6.8f, 12.25f}; // in the hole zone, facing east over the gap

TEST(RottenFloor, GivesWayTheFirstStepTheFallArmsTheTimerAndTheNextFallKills) {
    Puzzles h;
    auto& zone = *h.at("Puzzles/RottenFloor/PlankHole").getComponent<house::placePlanka>();
    auto& move = *h.rig().getComponent<player::FPSControllerNEW>();
    h.stand(kBeforeHole, 90);
    h.walk(0.5, 1, 0, [&] { return zone.holeOpen; }); // the first step onto the boards
    EXPECT_TRUE(zone.holeOpen);
    h.frames(1);
    EXPECT_EQ(h.world->findPath("Puzzles/RottenFloor/FallZone"), nullptr);
    EXPECT_FALSE(h.at("Puzzles/RottenFloor/Board1").getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(h.audio().timesPlayed("sfxFallFloor"), 1u);
    h.frames(60); // the boards go down
    EXPECT_LT(h.at("Puzzles/RottenFloor/Board3").position().y, 6.0f);
    EXPECT_FALSE(move.fallTimerStarted);

    // On into the hole: down into the storage room, the timer armed on the way.
    auto fall = [&] {
        h.walk(2.0, 0.5f, 0, [&] { return h.her().playerFallDeath || (move.PlayerIsGrounded && h.rig().position().y < 6); });
    };
    fall();
    EXPECT_TRUE(move.fallTimerStarted);
    EXPECT_GT(move.timeInAir, 0.1f);
    EXPECT_LT(h.rig().position().y, 6.0f);
    EXPECT_FALSE(h.her().playerFallDeath); // this controller falls 3.4 m in about a quarter second
    // The air time adds up: back up and through again, and the landing kills.
    h.stand(kBeforeHole, 90);
    fall();
    EXPECT_TRUE(h.her().playerFallDeath);
}

TEST(RottenFloor, TheHoleHintOnlyOnceTheFloorHasBrokenAndALoosePlankExists) {
    Puzzles h;
    GameObject& hint = h.at("PuzzleUI/Hints/PlankHoleText");
    auto& zone = *h.at("Puzzles/RottenFloor/PlankHole").getComponent<house::placePlanka>();
    auto visit = [&] {
        h.stand({14.0f, 6.8f, 12.25f}, 90); // the attic hall, outside the zone
        h.stand(kBeforeHole, 90);
        bool seen = false;
        support::stepFor(*h.world, 3.5, [&] { return seen = hint.activeSelf(); });
        return seen;
    };
    EXPECT_FALSE(visit()); // whole floor
    zone.holeOpen = true;  // as the fall leaves it
    std::vector<GameObject*> loose = h.world->findAllWithTag("plankawalk");
    ASSERT_FALSE(loose.empty());
    for (GameObject* p : loose) p->setActive(false);
    EXPECT_FALSE(visit()); // no loose plank anywhere
    EXPECT_FALSE(zone.startText);
    for (GameObject* p : loose) p->setActive(true);
    EXPECT_TRUE(visit());
    support::stepFor(*h.world, 3.1);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(visit()); // once a game
}

TEST(RottenFloor, APlankFromTheAtticLaidByThePlaceButtonCarriesThePlayerOverTheGap) {
    Puzzles h;
    GameObject& plank = h.tagged("plankawalk");
    const Vec3 p = plank.position();
    h.use(plank, {p.x - 1.6f, 6.8f, p.z});
    ASSERT_TRUE(h.hub().haveplanka);
    h.stand(kBeforeHole + Vec3{-0.3f, 0, 0}, 90);
    EXPECT_TRUE(h.shown("Puzzles/RottenFloor/PlankHighlight"));
    EXPECT_TRUE(h.hub().plankaHighlighted);
    ASSERT_TRUE(h.shown("UI/PlaceObjectButton"));
    h.touch(h.centerOf("UI/PlaceObjectButton"), TouchPhase::Began);
    h.frames(2);
    EXPECT_TRUE(h.shown("Puzzles/RottenFloor/LaidPlank"));
    EXPECT_FALSE(h.hub().haveplanka);
    EXPECT_FALSE(h.shown("UI/PlaceObjectButton"));
    EXPECT_FALSE(h.shown("Puzzles/RottenFloor/PlankHighlight"));
    // Over the gap: the boards give way under the plank, which holds.
    h.walk(1.0);
    h.frames(30);
    EXPECT_GT(h.rig().position().x, 18.4f);
    EXPECT_GT(h.rig().position().y, 7.5f);
    EXPECT_FALSE(h.her().playerFallDeath);
}

TEST(RottenFloor, WithoutAPlankTheZoneLeavesThePlaceButtonAsItIsUntilThePlayerLeaves) {
    Puzzles h;
    h.stand(kBeforeHole, 90);
    h.at("UI/PlaceObjectButton").setActive(true);
    h.frames(20);
    EXPECT_TRUE(h.shown("UI/PlaceObjectButton"));
    EXPECT_FALSE(h.shown("Puzzles/RottenFloor/PlankHighlight"));
    h.walk(0.5, -1); // back out of the zone
    EXPECT_FALSE(h.shown("UI/PlaceObjectButton"));
}

// ---------------------------------------------------------------- the attic planks
TEST(AtticPlanks, SheKnocksThemDownOnceUnlessTheCameraTrapHasTakenThem) {
    for (bool sprung : {false, true}) {
        Puzzles h;
        h.body().setActive(true);
        if (sprung) {
            h.stand({21.5f, 6.8f, 2.5f}); // into the cage: the camera trap springs
            ASSERT_TRUE(h.at("CageTrap/CameraSeeTrigger").getComponent<house::cameraSeeTrigger>()->camSee);
            EXPECT_FALSE(h.shown("Puzzles/AtticPlanks/PlankaVind"));
        }
        h.placeHer({13.0f, 6.8f, 8.7f}, 0);
        h.frames(5);
        EXPECT_EQ(h.world->findPath("Puzzles/AtticPlanks/PlankZone"), nullptr) << sprung;
        EXPECT_EQ(h.audio().timesPlayed("plankOff"), sprung ? 0u : 3u);
        for (const char* n : {"PlankaVind", "PlankaVind2", "PlankaVind3"}) {
            GameObject& plank = h.at(std::string("Puzzles/AtticPlanks/") + n);
            EXPECT_EQ(plank.tag(), sprung ? "plankavind" : "plankawalk") << n;
            EXPECT_EQ(plank.getComponent<engine::Rigidbody>()->isKinematic, sprung) << n;
        }
        if (sprung) continue;
        h.body().setActive(false);
        h.frames(90);
        EXPECT_LT(h.at("Puzzles/AtticPlanks/PlankaVind").position().y, 7.3f); // on the floor
    }
}

TEST(AtticPlanks, TheHammerKnocksOneLooseAndItCanBeTaken) {
    Puzzles h;
    h.hub().haveHammare = true;
    h.at("Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/hammare").setActive(true);
    GameObject& plank = h.at("Puzzles/AtticPlanks/PlankaVind2");
    h.use(plank, {13.0f, 6.8f, 10.5f});
    EXPECT_EQ(plank.tag(), "plankawalk");
    h.frames(90);
    const Vec3 p = plank.position();
    EXPECT_LT(p.y, 7.3f);
    h.use(plank, {p.x, 6.8f, p.z + 1.6f});
    EXPECT_TRUE(h.hub().haveplanka);
}

// ---------------------------------------------------------------- the painting
TEST(Painting, EachPieceWalkedInFrontOfTheFrameGoesIntoItOneAtATime) {
    Puzzles h(1);
    auto& day = *h.at("GameController").getComponent<days::startNewDay>();
    // The second painting place puts a piece inside the outhouse's wall: this seed draws another.
    ASSERT_NE(day.RandomNRTavelbitar, 2.0f);
    for (int n = 1; n <= 4; ++n) {
        const std::string tag = "tb" + std::to_string(n);
        GameObject& piece = h.tagged(tag);
        const Vec3 p = piece.position();
        // Take it where the game start put it, from a side with floor and a clear view.
        bool took = false;
        for (float r : {1.3f, 1.9f, 0.9f}) {
            for (int k = 0; k < 8 && !took; ++k) {
                const float a = float(k) * 0.785398f;
                const Vec3 s{p.x + r * std::cos(a), p.y, p.z + r * std::sin(a)};
                engine::RaycastHit floor;
                if (!engine::physics(*h.world).raycast({s.x, p.y + 0.3f, s.z}, {0, -1, 0}, floor, 3.0f)) continue;
                h.stand({s.x, floor.point.y, s.z});
                h.aimAt(p);
                if (h.aimed() != &piece) continue;
                h.tap("UI/PickUpButton");
                h.frames(2);
                took = true;
            }
            if (took) break;
        }
        ASSERT_TRUE(took) << tag << " at " << p.x << ", " << p.y << ", " << p.z;
        ASSERT_EQ(h.hub().heldItem(), tag);
        h.stand({1.2f, 3.4f, 9.0f}, -90); // before the frame
        h.frames(3);
        EXPECT_EQ(h.hub().heldItem(), "") << tag;
        EXPECT_TRUE(h.shown("Puzzles/Painting/Frame/" + tag + "Ram"));
        EXPECT_FALSE(h.shown("Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/" + tag));
        EXPECT_FALSE(h.shown("UI/DropButtonHolder/DropButton"));
    }
    EXPECT_TRUE(day.tavelbit1 && day.tavelbit2 && day.tavelbit3 && day.tavelbit4);
    EXPECT_EQ(h.audio().timesPlayed("sfxPlaceTavelbit"), 4u);
}

// ---------------------------------------------------------------- the cradle
struct Cradle : Puzzles {
    Cradle() {
        body().setActive(true);
        placeHer({19.5f, 0, 11}, 0); // the back room: far from the child room
        her().playerHiding = her().playerInHole = true;
    }
    /// Takes the teddy from its shelf and stands by the cradle with it.
    void takeTeddy() {
        GameObject& teddy = at("Items/TeddyPlace/Teddy");
        use(teddy, {2.6f, 3.4f, 12.6f});
        ASSERT_TRUE(hub().haveteddy);
        stand({6.0f, 3.4f, 11.4f}, 0);
    }
    /// The drop button: the teddy falls into the cradle.
    void dropIt() {
        tap("UI/DropButtonHolder/DropButton");
        frames(3);
    }
    void layTeddy() {
        takeTeddy();
        dropIt();
    }
    float teddyAlpha() {
        GameObject* t = world->find("Teddy(Clone)");
        return t ? t->getComponentInChildren<engine::MeshRenderer>()->material().color.a : -1;
    }
};

TEST(TeddyCradle, LaidInItSendsHerHomeFadesTheTeddyShowsTheGhostAndStoresTheEnding) {
    Cradle h;
    h.layTeddy();
    auto& cradle = *h.at("Puzzles/Cradle/CradleZone").getComponent<house::teddyInVagga>();
    ASSERT_TRUE(cradle.fadeDown);
    EXPECT_LT(enemytest::flatDistance(h.body().position(), h.need("HagwenStartPos").position()), 0.3f);
    EXPECT_TRUE(h.at("GameController").getComponent<days::startNewDay>()->vorthaineAppeard);
    EXPECT_EQ(h.find("Teddy(Clone)")->tag(), "Untagged");
    const float a0 = h.teddyAlpha();
    support::stepFor(*h.world, 1.0);
    EXPECT_NEAR(a0 - h.teddyAlpha(), 0.3f, 0.02f);
    h.world->time.timeScale = 0; // paused: the fade waits
    support::stepFor(*h.world, 2.0);
    EXPECT_NEAR(a0 - h.teddyAlpha(), 0.3f, 0.02f);
    h.world->time.timeScale = 1;
    EXPECT_FALSE(h.shown("Puzzles/GhostChild"));
    support::stepFor(*h.world, 2.8);
    EXPECT_TRUE(h.shown("Puzzles/GhostChild"));
    EXPECT_EQ(h.find("Teddy(Clone)"), nullptr);
    EXPECT_EQ(core::prefs::readInt(*h.world, core::prefs::TeddyInPlace), 1);
}

TEST(TeddyCradle, DuringACaptureTheTeddyDoesNothingAndCanBeLaidAgainLater) {
    Cradle h;
    h.her().playerGetCaught = true;
    h.layTeddy();
    auto& cradle = *h.at("Puzzles/Cradle/CradleZone").getComponent<house::teddyInVagga>();
    EXPECT_FALSE(cradle.fadeDown);
    GameObject* teddy = h.find("Teddy(Clone)");
    ASSERT_NE(teddy, nullptr);
    EXPECT_EQ(teddy->tag(), "teddy");
    h.her().playerGetCaught = false;
    // Out and in again.
    teddy->setPosition({6.0f, 5.5f, 12.1f});
    h.frames(60);
    EXPECT_TRUE(cradle.fadeDown);
}

TEST(TeddyCradle, KnockedOutSheIsLeftWhereSheLies) {
    Cradle h;
    h.takeTeddy();
    h.her().hitByArrow = true;
    const Vec3 lies = h.body().position();
    h.dropIt();
    auto& cradle = *h.at("Puzzles/Cradle/CradleZone").getComponent<house::teddyInVagga>();
    EXPECT_TRUE(cradle.fadeDown);
    EXPECT_LT(enemytest::flatDistance(h.body().position(), lies), 0.3f);
    EXPECT_TRUE(h.body().activeInHierarchy());
    EXPECT_TRUE(h.her().hitByArrow);
}

TEST(TeddyGuard, ATeddyFallenOutOfTheWorldComesBackAtTheResetPoint) {
    Puzzles h;
    GameObject* t = h.world->instantiate("Teddy", {30, -25, 30}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(t, nullptr);
    h.run(3.0, [&] { return t->position().y > -5; });
    EXPECT_LT(glm::length(t->position() - h.need("ObjectResetPoint").position()), 1.0f);
}

// ---------------------------------------------------------------- the exit hint
TEST(ExitHint, WalkingOutOfTheBedroomShowsItOnce) {
    Puzzles h;
    GameObject& text = h.at("PuzzleUI/Hints/NeedToGetOutText");
    h.stand({7.8f, 0, 11.0f}, 90);
    h.walk(0.6);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_EQ(h.world->findPath("Puzzles/ExitHint"), nullptr);
    support::stepFor(*h.world, 3.2);
    EXPECT_FALSE(text.activeSelf());
}

} // namespace
