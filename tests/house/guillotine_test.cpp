// The screw plates and the guillotine in the real house: screws out in any order, each gone
// 0.8 s after its removal and the plate down a second after the last; the blade's fall with
// and without the melon, the noise marker it leaves, the lever coming back; and both worked
// through the use buttons, down to the key the melon held.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/rigidbody.h"
#include "house/giljotinTrigger.h"
#include "house/skruvplatta.h"
#include "tests/house/traps_fixture.h"

namespace {

using trapstest::TrapHouse;
using trapstest::Vec3;
namespace objects = core::objects;

constexpr const char* kUseButton = "UI/PickUpButton";
constexpr const char* kDoorButton = "DoorUI/OpenDoorButton";
// Path of the guillotine's root; the names of its parts are appended with a leading slash.
constexpr const char* kG = "Traps/Guillotine";

// Adds the player's actions and shortcuts to the trap's parts. Tests go through use() when line of
// sight and buttons matter, and set flags or play clips directly when only the mechanism does.
struct Puzzles : TrapHouse {
    /// Stands him at `standAt`, aims at `target` and taps `button`; false when his view does not
    /// meet the target.
    bool use(engine::GameObject& target, Vec3 standAt, const char* button = kUseButton) {
        stand(standAt);
        Vec3 t = target.position();
        // An object's origin may lie off its shape, so the aim goes to the centre of its box,
        // turned into world axes. Without a box the origin itself is the target.
        if (auto* box = target.getComponent<engine::BoxCollider>()) t += target.rotation() * box->center;
        aim(t);
        // Checked before the tap, so a blocked view is reported together with what blocks it and
        // no button is pressed.
        if (inView() != &target) {
            const Vec3 eye = camera().position();
            ADD_FAILURE() << "the view meets " << (inView() ? inView()->path() : "nothing") << ", not "
                          << target.path() << " from " << eye.x << "," << eye.y << "," << eye.z;
            return false;
        }
        // The frame before the tap lets the button react to the new view, and the one after it
        // lets the press take effect.
        frames(1);
        tap(button);
        frames(1);
        return true;
    }
    // Sets the flag and shows the tool in his hand together, so the two agree without a pickup
    // being played through.
    void holdScrewdriver() {
        items().havescrewdriver = true;
        at(std::string(trapstest::kCamera) + "/HandAnchor/screwdriver").setActive(true);
    }
    house::giljotinTrigger& cut() const { return *at(std::string(kG) + "/CutTrigger").getComponent<house::giljotinTrigger>(); }
    engine::GameObject& lever() const { return at("Traps/GuillotineLever/Spak"); }
    // Starts the blade's clip without the lever, for tests about what happens when it lands.
    void fall() { at(std::string(kG) + "/Giljotin").getComponent<engine::ClipPlayer>()->play("giljotinOn"); }
    // Counts objects by exact name. Those switched off, or destroyed but still listed, are left
    // out, so a hidden or dying marker does not count.
    size_t named(std::string_view name) const {
        size_t n = 0;
        for (engine::GameObject* o : world->allObjects())
            if (o->name() == name && o->activeInHierarchy() && !o->destroyed()) ++n;
        return n;
    }
};

// ---------------------------------------------------------------- screw plates

struct Order {
    const char* plate;
    std::vector<int> screws; // 1-based, in the order they come out
};

class ScrewOrder : public ::testing::TestWithParam<Order> {};

// Takes out a screw every 0.3 s and records when each one disappears and when the plate is let go.
// The 0.8 s removals overlap, so each has to keep its own time while others are running.
TEST_P(ScrewOrder, EachScrewGoesAfterItsOwnRemovalAndThePlateDropsAfterTheLast) {
    const Order o = GetParam();
    Puzzles h;
    const std::string me = std::string("Traps/") + o.plate;
    engine::GameObject& plateObj = h.at(me + "/Plate");
    auto* body = plateObj.getComponent<engine::Rigidbody>();
    auto* inside = plateObj.getComponent<house::skruvplatta>();
    auto* outside = plateObj.getComponent<house::skruvplattaOutside>();
    // One of the two components must be there. Below, a non-null inside selects the plate with two
    // screws, otherwise the one with four is assumed.
    ASSERT_TRUE(inside || outside);
    const float top = plateObj.position().y;

    // As the use target does: the screw's flag, then its removal on the use ray's own component.
    auto takeOut = [&](int n) {
        player::pickUp& ray = h.items();
        if (inside) {
            (n == 1 ? inside->skruv1 : inside->skruv2) = true;
            ray.startSequence(n == 1 ? inside->Screw1Bort() : inside->Screw2Bort());
            return;
        }
        // Screw numbers count from 1 and these arrays from 0: screw 3 sets flags[2] and runs
        // bort[2], which is Screw3Bort.
        bool* flags[] = {&outside->skruv1, &outside->skruv2, &outside->skruv3, &outside->skruv4};
        *flags[n - 1] = true;
        engine::Sequence (house::skruvplattaOutside::*bort[])() = {
            &house::skruvplattaOutside::Screw1Bort, &house::skruvplattaOutside::Screw2Bort,
            &house::skruvplattaOutside::Screw3Bort, &house::skruvplattaOutside::Screw4Bort};
        ray.startSequence((outside->*bort[n - 1])());
    };
    // A Ref tests false once its object is destroyed, which is how the loop below notices that a
    // screw is gone. A raw pointer could not tell.
    std::vector<engine::Ref<engine::GameObject>> screws;
    for (size_t i = 1; i <= o.screws.size(); ++i) screws.emplace_back(&h.at(me + "/Screw" + std::to_string(i)));

    // One slot more than there are screws, so a screw's number is its index and slot 0 stays at
    // -1. A negative time means that it has not happened yet.
    std::vector<double> outAt(o.screws.size() + 1, -1), goneAt(o.screws.size() + 1, -1);
    double droppedAt = -1;
    const double t0 = h.now();
    size_t next = 0;
    // Four screws are taken at about 0, 0.3, 0.6 and 0.9 s, so the plate is due at about 1.9 s.
    // The rest of the 4 s is for its fall.
    while (h.now() - t0 < 4) {
        // one screw every 0.3 s
        if (next < o.screws.size() && h.now() - t0 >= 0.3 * double(next)) {
            outAt[size_t(o.screws[next])] = h.now();
            takeOut(o.screws[next++]);
        }
        h.frames(1);
        // Keeps the first frame in which a screw is missing, so the times are exact to about one
        // frame.
        for (size_t i = 1; i <= o.screws.size(); ++i)
            if (goneAt[i] < 0 && !screws[i - 1]) goneAt[i] = h.now();
        if (droppedAt < 0 && !body->isKinematic) droppedAt = h.now();
        if (next < o.screws.size()) { EXPECT_TRUE(body->isKinematic) << "a screw is still in"; }
    }
    for (size_t i = 1; i <= o.screws.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(goneAt[i], 0);
        EXPECT_NEAR(goneAt[i] - outAt[i], 0.8, 0.02);
    }
    // The latest removal, whichever screw it was: for the order 4, 3, 2, 1 it is screw 1, at about
    // 0.9 s. Slot 0 holds -1 and cannot win.
    const double last = *std::max_element(outAt.begin(), outAt.end());
    ASSERT_GE(droppedAt, 0);
    EXPECT_NEAR(droppedAt - last, 1.0, 0.03);
    EXPECT_LT(plateObj.position().y, top - 0.3f) << "it fell";
    EXPECT_TRUE(inside ? inside->skruvBorta : outside->skruvBorta);
}

INSTANTIATE_TEST_SUITE_P(Orders, ScrewOrder,
                         ::testing::Values(Order{"ScrewPlate", {1, 2}}, Order{"ScrewPlate", {2, 1}},
                                           Order{"ScrewPlateOutside", {1, 2, 3, 4}},
                                           Order{"ScrewPlateOutside", {4, 3, 2, 1}},
                                           Order{"ScrewPlateOutside", {3, 1, 4, 2}}),
                         [](const ::testing::TestParamInfo<Order>& i) {
                             // Joins plate and order into names such as ScrewPlateOutside3142.
                             // Test names have to be unique and free of punctuation.
                             std::string n = i.param.plate;
                             for (int s : i.param.screws) n += std::to_string(s);
                             return n;
                         });

TEST(ScrewPlates, EveryScrewComesOutThroughTheUseButton) {
    Puzzles h;
    h.holdScrewdriver();
    struct Plate {
        const char* name;
        int screws;
        Vec3 standAt;
        const char* clip;
    };
    // in front of the inside plate (StoreRoom's west wall) and the outside one (east facade)
    for (const Plate p : {Plate{"ScrewPlate", 2, {1.5f, -3.4f, 12.0f}, "Screw%dOpen"},
                          Plate{"ScrewPlateOutside", 4, {25.5f, 0, 3.0f}, "ELscrew"}}) {
        SCOPED_TRACE(p.name);
        const std::string me = std::string("Traps/") + p.name;
        engine::GameObject& plate = h.at(me + "/Plate");
        for (int n = 1; n <= p.screws; ++n) {
            engine::GameObject& screw = h.at(me + "/Screw" + std::to_string(n));
            // Used for the check after the removal, when the plain reference to the screw must no
            // longer be touched.
            engine::Ref<engine::GameObject> alive(&screw);
            char clip[16];
            // For n = 2 the inside plate's format gives Screw2Open. The outside one has no %d, so
            // the extra argument is ignored and its four screws share one clip name.
            std::snprintf(clip, sizeof clip, p.clip, n);
            ASSERT_TRUE(h.use(screw, p.standAt));
            EXPECT_EQ(screw.tag(), "Untagged");
            EXPECT_TRUE(screw.getComponent<engine::ClipPlayer>()->isPlaying(clip));
            h.run(0.85);
            EXPECT_FALSE(alive) << "gone 0.8 s later";
        }
        // Only about 0.85 s have passed since the last screw was used, less than the plate's 1 s
        // delay. The further second goes past it.
        EXPECT_TRUE(plate.getComponent<engine::Rigidbody>()->isKinematic);
        h.run(1.0);
        EXPECT_FALSE(plate.getComponent<engine::Rigidbody>()->isKinematic);
    }
    EXPECT_TRUE(h.items().havescrewdriver) << "the screwdriver stays in his hand";
}

// ---------------------------------------------------------------- the guillotine

// Where he stands: before the block (the guillotine faces +z), and beside the lever.
constexpr Vec3 kBeforeBlock{4.5f, -3.4f, 3.4f};
constexpr Vec3 kByLever{6.6f, -3.4f, 2.3f};

// Plays the puzzle from start to end through his view and the buttons, so each step depends on the
// state the one before it left.
TEST(Guillotine, TheMelonsKeyComesOutThroughTheUseButtonAndTheLever) {
    Puzzles h;
    auto& e = h.her();
    // Take the melon where it lies.
    auto melons = h.world->findAllWithTag("melon");
    ASSERT_EQ(melons.size(), 1u);
    engine::GameObject* melon = melons.front();
    const Vec3 m = melon->position();
    bool took = false;
    // Tries eight spots on a ring of radius 1.2 around the melon, 0.785398 rad or 45 degrees
    // apart; k = 2 is the spot straight along +z. The loop ends once the melon is taken, so its
    // pointer is not used after that.
    for (int k = 0; k < 8 && !took; ++k) {
        const float a = float(k) * 0.785398f;
        const Vec3 from{m.x + 1.2f * std::cos(a), 0, m.z + 1.2f * std::sin(a)};
        engine::RaycastHit floor;
        // Looks for the floor below the spot. A spot with nothing beneath it, or with something
        // not tagged golv, is passed over.
        if (!engine::physics(*h.world).raycast({from.x, m.y + 0.3f, from.z}, {0, -1, 0}, floor, 3) ||
            floor.gameObject->tag() != "golv")
            continue;
        h.stand(floor.point);
        h.aim(m);
        if (h.inView() != melon) continue;
        h.tap(kUseButton);
        h.frames(1);
        took = h.items().havemelon;
    }
    ASSERT_TRUE(took) << "no place sees the melon";

    // Lay it under the blade.
    engine::GameObject& area = h.at(std::string(kG) + "/GiljoCutArea");
    ASSERT_TRUE(h.use(area, kBeforeBlock));
    EXPECT_TRUE(h.cut().meloninPlace);
    EXPECT_TRUE(h.shown(std::string(kG) + "/MelonInPlace"));
    EXPECT_FALSE(h.shown(std::string(kG) + "/GiljoCutArea"));
    EXPECT_FALSE(h.items().havemelon);

    // Pull the lever: the blade falls and splits it.
    ASSERT_EQ(h.lever().tag(), "giljotinspak");
    // Cleared so that the counts below start with the pull.
    h.audio().clearPlayed();
    // The lever answers to the door button, while the melon and the key are taken with the pick-up
    // button.
    ASSERT_TRUE(h.use(h.lever(), kByLever, kDoorButton));
    EXPECT_EQ(h.audio().timesPlayed("giljotinLever"), 1u);
    h.run(0.5);
    EXPECT_FALSE(h.cut().meloninPlace);
    EXPECT_FALSE(h.shown(std::string(kG) + "/MelonInPlace"));
    EXPECT_TRUE(h.shown(std::string(kG) + "/DeladMelon"));
    EXPECT_TRUE(h.shown(std::string(kG) + "/KeyShow"));
    EXPECT_EQ(h.audio().timesPlayed("giljotinCut"), 2u) << "the cut, and the new marker's sound";
    EXPECT_EQ(h.lever().tag(), "Untagged");
    EXPECT_TRUE(e.hagwenHearObject);
    EXPECT_EQ(h.named(objects::LiveMarker), 1u);
    // The blade needs less than 0.45 s and the lever another 1.6 s, 2.05 s together. The two runs
    // add up to 0.5 + 1.7 = 2.2 s.
    h.run(1.7);
    EXPECT_EQ(h.lever().tag(), "giljotinspak") << "the lever is back";

    // And the key is his.
    ASSERT_TRUE(h.use(h.at(std::string(kG) + "/KeyShow"), kBeforeBlock));
    EXPECT_TRUE(h.items().havesafeKey);
}

// Nothing under the blade: she still hears it, the marker follows the protocol, and the lever
// comes back 1.6 s after the marker step (0.5 s later when a live marker was retired).
TEST(Guillotine, AnEmptyFallStillCallsHerAndLeavesTheMarkerTheProtocolSays) {
    struct Case {
        // The marker present before the fall: none, a live one, or one already retired.
        const char* before;
        // Markers expected by name about 0.55 s after the hit, and the cut sounds played up to
        // then.
        size_t live, retired, sounds;
        double leverBack;
    };
    for (const Case c : {Case{"", 1, 0, 1, 1.6}, Case{"live", 1, 0, 0, 2.1}, Case{"retired", 0, 0, 0, 1.6}}) {
        SCOPED_TRACE(c.before);
        Puzzles h;
        auto& e = h.her();
        const std::string before = c.before;
        if (!before.empty()) {
            engine::GameObject* m = h.world->instantiate(std::string(objects::MarkerTemplate), {2, 0, 2},
                                                         engine::Quat(1, 0, 0, 0));
            // A live marker keeps the name it was created with. Renaming is all that sets the
            // retired one apart, and names are what named() counts.
            if (before == "retired") m->setName(std::string(objects::RetiredMarker));
        }
        // Puts her in the middle of a search, so the flags found cleared below show that the noise
        // ended it.
        e.HagwenSearching = e.startTimerSearch = true;
        e.timerSearch = 4;
        h.frames(1);
        h.audio().clearPlayed();
        h.fall();
        double hitAt = -1;
        const double t0 = h.now();
        // Notes the first frame in which the lever has lost its tag, then goes on for 0.55 s. That
        // is past the extra 0.5 s of the live case, so the markers have settled before they are
        // counted.
        ASSERT_TRUE(h.runUntil([&] {
            if (hitAt < 0 && h.lever().tag() == "Untagged") hitAt = h.now();
            return hitAt >= 0 && h.now() - hitAt > 0.55;
        }, 2));
        EXPECT_LT(hitAt - t0, 0.45) << "the blade arrives within its 0.4 s fall";
        EXPECT_TRUE(e.hagwenHearObject);
        EXPECT_FALSE(e.HagwenSearching);
        EXPECT_FALSE(e.startTimerSearch);
        EXPECT_EQ(h.named(objects::LiveMarker), c.live);
        EXPECT_EQ(h.named(objects::RetiredMarker), c.retired);
        EXPECT_EQ(h.audio().timesPlayed("giljotinCut"), c.sounds);
        EXPECT_FALSE(h.shown(std::string(kG) + "/DeladMelon"));
        ASSERT_TRUE(h.runUntil([&] { return h.lever().tag() == "giljotinspak"; }, 3));
        EXPECT_NEAR(h.now() - hitAt, c.leverBack, 0.05);

        // It falls again on the next pull.
        h.frames(10);
        // The lever losing its tag a second time shows that the trigger is ready again after a
        // full cycle.
        h.fall();
        EXPECT_TRUE(h.runUntil([&] { return h.lever().tag() == "Untagged"; }, 1)) << "a second fall";
    }
}

// Sets up a melon ready to be cut and drops something else in. If the trigger answered to that
// object, the melon would be gone, the key shown and a marker left.
TEST(Guillotine, OnlyTheBladeCuts) {
    Puzzles h;
    h.cut().meloninPlace = true;
    h.at(std::string(kG) + "/MelonInPlace").setActive(true);
    // An item dropped through the cut area onto the block.
    engine::GameObject* vase =
        h.world->instantiate("Vas", h.cut().gameObject().position() + Vec3(0, 0.6f, 0.1f), engine::Quat(1, 0, 0, 0));
    h.run(1.5);
    ASSERT_NE(vase, nullptr);
    // Shows that the vase really arrived; without this the checks after it could pass with nothing
    // in the cut area.
    EXPECT_LT(vase->position().y, h.cut().gameObject().position().y + 0.3f) << "it lies in the cut area";
    EXPECT_TRUE(h.cut().meloninPlace);
    EXPECT_TRUE(h.shown(std::string(kG) + "/MelonInPlace"));
    EXPECT_FALSE(h.shown(std::string(kG) + "/KeyShow"));
    EXPECT_EQ(h.lever().tag(), "giljotinspak");
    EXPECT_EQ(h.named(objects::LiveMarker), 0u);
}

} // namespace

namespace {

// The melon's objects gone from the scene: the cut skips them, logs it, and the rest goes on.
TEST(Guillotine, ACutWithTheMelonGoneLogsItAndStillCallsHer) {
    Puzzles h;
    // Created after the house, so lines logged while it starts are not counted.
    support::LogCapture log;
    h.world->destroy(h.at(std::string(kG) + "/MelonInPlace"));
    h.world->destroy(h.at(std::string(kG) + "/DeladMelon"));
    h.frames(1);
    // Set by hand, so the trigger takes a melon to be in place although both of its objects are
    // gone.
    h.cut().meloninPlace = true;
    h.fall();
    h.run(0.6);
    EXPECT_FALSE(h.cut().meloninPlace);
    EXPECT_TRUE(h.shown(std::string(kG) + "/KeyShow"));
    EXPECT_TRUE(h.her().hagwenHearObject);
    // Two objects are missing, so at least two lines have to name the trigger.
    EXPECT_GE(log.count("giljotinTrigger"), 2);
    // The lever's return comes last in the cycle, so it shows that the missing objects did not cut
    // the sequence short.
    EXPECT_TRUE(h.runUntil([&] { return h.lever().tag() == "giljotinspak"; }, 2));
}

} // namespace
