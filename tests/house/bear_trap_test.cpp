// The bear traps in the real house: what springs them, the catch and what it takes from the
// player, the lifetime, the noise marker, and the release through the button while he looks
// at the trap, down to one she lays herself.
#include <gtest/gtest.h>

#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/rigidbody.h"
#include "engine/screen/ui.h"
#include "house/BearTrap.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"
#include "tests/house/traps_fixture.h"

namespace {

using engine::TouchPhase;
using trapstest::TrapHouse;
using trapstest::Vec3;
namespace objects = core::objects;

// In the hall on the ground floor: he stands west of the trap, facing it along +x.
constexpr Vec3 kTrapAt{11.0f, 0, 5.5f};
constexpr Vec3 kHimAt{9.3f, 0, 5.5f};
constexpr const char* kButton = "TrapUI/RemoveBeartrapButton";

struct Traps : TrapHouse {
    engine::GameObject* lay(Vec3 at = kTrapAt) {
        engine::GameObject* t = world->instantiate(her().bearTrap, at, engine::Quat(1, 0, 0, 0));
        frames(30); // it settles on the floor
        return t;
    }
    static house::BearTrap& trap(engine::GameObject* t) { return *t->getComponent<house::BearTrap>(); }
    /// Walks him forward until the trap holds him (or `seconds` pass).
    bool walkInto(house::BearTrap& t, float seconds = 3) {
        engine::InputFrame forward;
        forward.rawAxes["Vertical"] = 1;
        for (int i = 0; i < int(seconds * 60) && !t.playerStuck; ++i) frames(1, forward);
        return t.playerStuck;
    }
    /// He walks into a trap laid in his way.
    house::BearTrap& caught() {
        house::BearTrap& t = trap(lay());
        stand(kHimAt, 90);
        walkInto(t);
        return t;
    }
    engine::UIImage& bar() const { return *at("TrapUI/RemoveBar").getComponent<engine::UIImage>(); }
    engine::ScreenTexture& button() const { return *at(kButton).getComponent<engine::ScreenTexture>(); }
    /// Active objects of this name.
    size_t named(std::string_view name) const {
        size_t n = 0;
        for (engine::GameObject* o : world->allObjects())
            if (o->name() == name && o->activeInHierarchy() && !o->destroyed()) ++n;
        return n;
    }
    size_t markers() const { return named(objects::LiveMarker); }
};

TEST(BearTrap, AnItemSpringsItThenThePlayerWalksOverIt) {
    Traps h;
    auto& e = h.her();
    engine::GameObject* t = h.lay();
    auto& trap = h.trap(t);
    EXPECT_EQ(h.audio().timesPlayed("fallMetal"), 1u) << "it landed on the floor";
    ASSERT_FALSE(trap.beartrapOn);
    EXPECT_TRUE(trap.timerStart);
    EXPECT_EQ(h.markers(), 0u);

    e.HagwenSearching = e.startTimerSearch = true;
    e.timerSearch = 5;
    h.world->instantiate("Vas", kTrapAt + Vec3(0, 0.6f, 0), engine::Quat(1, 0, 0, 0));
    ASSERT_TRUE(h.runUntil([&] { return trap.beartrapOn; }, 2));
    EXPECT_NEAR(trap.timer, 20, 0.05);
    EXPECT_TRUE(t->getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(t->getComponent<engine::ClipPlayer>()->isPlaying("Beartrap"));
    EXPECT_EQ(h.audio().timesPlayed("trapSnap"), 1u);
    EXPECT_TRUE(e.hagwenHearObject);
    EXPECT_FALSE(e.HagwenSearching);
    EXPECT_FALSE(e.startTimerSearch);
    EXPECT_EQ(h.markers(), 1u);
    EXPECT_LT(glm::distance(h.find(std::string(objects::LiveMarker))->position(), t->position()), 0.01f);
    EXPECT_EQ(t->tag(), "beartrap");

    // He walks straight over it: no catch, his speeds stay.
    h.stand(kHimAt, 90);
    engine::InputFrame forward;
    forward.rawAxes["Vertical"] = 1;
    h.frames(90, forward);
    EXPECT_GT(h.rig().position().x, kTrapAt.x + 0.5f) << "he is past it";
    EXPECT_FALSE(trap.playerStuck);
    EXPECT_FLOAT_EQ(h.move().forwardSpeed, 5);
    EXPECT_EQ(h.audio().timesPlayed("trapSnap"), 1u);

    // The sprung trap goes when its 20 s are up.
    h.run(trap.timer + 0.1);
    EXPECT_EQ(h.find("BearTrap(Clone)"), nullptr);
}

TEST(BearTrap, TheCatchHoldsThePlayerLowAndStillAndOutlivesTheLifetime) {
    Traps h;
    auto* crawl = h.at("UI/CrouchButtonParent/PlayerHukarSigButton").getComponent<player::playerCrawl>();
    crawl->PlayerHukarSig = true;
    engine::GameObject& head = h.at("Player/CameraShakeAnim");
    head.setLocalPosition({0, 0.3f, 0}); // as crouched
    house::BearTrap& trap = h.caught();
    engine::GameObject& t = trap.gameObject();
    ASSERT_TRUE(trap.playerStuck);
    EXPECT_TRUE(trap.beartrapOn);
    EXPECT_EQ(t.tag(), "BearTrapActivated");
    EXPECT_FLOAT_EQ(h.capsule().height, 2.31f);
    EXPECT_NEAR(head.localPosition().y, 0.786f, 1e-4f) << "the head at its standing height";
    EXPECT_FALSE(crawl->PlayerHukarSig) << "no longer crouched";
    EXPECT_FLOAT_EQ(h.move().forwardSpeed, 0);
    EXPECT_FLOAT_EQ(h.move().backwardSpeed, 0);
    EXPECT_FLOAT_EQ(h.move().sidestepSpeed, 0);
    EXPECT_FALSE(h.shown("UI/JoystickParent"));
    EXPECT_FALSE(h.shown("UI/CrouchButtonParent"));
    EXPECT_FALSE(h.shown("UI/AllBedButtons"));
    EXPECT_TRUE(h.at("GameController").getComponent<player::playerInBeartrap>()->bloodON);
    EXPECT_TRUE(h.her().hagwenHearObject);
    EXPECT_EQ(h.markers(), 1u);
    EXPECT_EQ(h.audio().timesPlayed("trapSnap"), 1u);

    // He cannot walk out of it.
    const Vec3 held = h.rig().position();
    engine::InputFrame forward;
    forward.rawAxes["Vertical"] = 1;
    h.frames(60, forward);
    EXPECT_LT(enemytest::flatDistance(h.rig().position(), held), 0.05f);

    // Its lifetime no longer runs; an armed trap beside it with the same time left goes.
    engine::GameObject* other = h.lay(kTrapAt + Vec3(-1.5f, 0, 1.5f));
    h.trap(other).timer = trap.timer = 0.5f;
    h.run(2);
    EXPECT_EQ(h.find("BearTrap(Clone)"), &t);
    EXPECT_FLOAT_EQ(trap.timer, 0.5f);

    // And the shotgun does nothing to it.
    trap.beartrapShot = true;
    h.frames(2);
    EXPECT_FALSE(trap.beartrapShot);
    EXPECT_EQ(t.tag(), "BearTrapActivated");
    EXPECT_EQ(h.audio().timesPlayed("trapSnap"), 1u);
}

TEST(BearTrap, AShotSpringsOnlyAnArmedTrap) {
    Traps h;
    house::BearTrap& armed = h.trap(h.lay());
    house::BearTrap& sprung = h.trap(h.lay(kTrapAt + Vec3(0, 0, 2)));
    h.world->instantiate("Vas", sprung.gameObject().position() + Vec3(0, 0.6f, 0), engine::Quat(1, 0, 0, 0));
    ASSERT_TRUE(h.runUntil([&] { return sprung.beartrapOn; }, 2));
    h.run(1);
    const float sprungLeft = sprung.timer;
    const size_t snaps = h.audio().timesPlayed("trapSnap");

    armed.beartrapShot = sprung.beartrapShot = true;
    h.frames(1);
    EXPECT_TRUE(armed.beartrapOn);
    EXPECT_NEAR(armed.timer, 10, 0.05);
    EXPECT_EQ(armed.gameObject().tag(), "beartrap") << "a shot trap keeps its tag";
    EXPECT_NEAR(sprung.timer, sprungLeft - support::kFrame, 1e-3) << "the sprung one ignores the shot";
    EXPECT_EQ(h.audio().timesPlayed("trapSnap"), snaps + 1);
    EXPECT_FALSE(armed.beartrapShot);
    EXPECT_FALSE(sprung.beartrapShot);

    // A shot trap cannot catch him: he walks over it.
    h.stand(kHimAt, 90);
    EXPECT_FALSE(h.walkInto(armed, 1.5f));
}

// The marker protocol at every snap: a live marker is retired and a new one made; a retired one
// alone is removed and none made; with neither one is made.
TEST(BearTrap, EachSnapLeavesTheMarkerTheProtocolSays) {
    struct Case {
        const char* before; // "", "live", "retired"
        size_t live, retired;
    };
    for (const Case c : {Case{"", 1, 0}, Case{"live", 1, 1}, Case{"retired", 0, 0}}) {
        SCOPED_TRACE(c.before);
        Traps h;
        house::BearTrap& trap = h.trap(h.lay());
        if (std::string(c.before) == "live" || std::string(c.before) == "retired") {
            engine::GameObject* m = h.world->instantiate(std::string(objects::MarkerTemplate), {2, 0, 2},
                                                         engine::Quat(1, 0, 0, 0));
            if (std::string(c.before) == "retired") m->setName(std::string(objects::RetiredMarker));
        }
        h.frames(1);
        trap.beartrapShot = true;
        h.frames(2);
        ASSERT_TRUE(trap.beartrapOn);
        EXPECT_EQ(h.named(objects::LiveMarker), c.live);
        EXPECT_EQ(h.named(objects::RetiredMarker), c.retired);
    }
}

TEST(BearTrap, TheReleaseButtonCountsOnlyAFingerRestingOnIt) {
    Traps h;
    house::BearTrap& trap = h.caught();
    engine::GameObject& t = trap.gameObject();
    ASSERT_TRUE(trap.playerStuck);
    auto& hold = *h.at(kButton).getComponent<house::removeBeartrap>();
    EXPECT_FALSE(h.button().enabled()) << "hidden until he looks at the trap";

    h.aim(t.position() + Vec3(0, 0.03f, 0));
    ASSERT_EQ(h.inView(), &t);
    EXPECT_TRUE(h.button().enabled());
    EXPECT_TRUE(hold.seeTrap);

    const engine::Vec2 on = h.centerOf(kButton);
    const engine::Vec2 off{5, 5};
    // Put down: not a press yet. Resting still: the bar fills at 0.5 per second.
    h.frames(1, Traps::touch(on, TouchPhase::Began));
    EXPECT_FALSE(hold.PressButton);
    h.frames(60, Traps::touch(on, TouchPhase::Stationary));
    EXPECT_TRUE(hold.PressButton);
    EXPECT_NEAR(h.bar().fillAmount(), 0.5f, 0.02f);
    // Sliding on it, or a finger lifted elsewhere, leaves the press in force.
    h.frames(15, Traps::touch(on, TouchPhase::Moved));
    h.frames(1, Traps::touch(off, TouchPhase::Ended, 1));
    EXPECT_TRUE(hold.PressButton);
    EXPECT_NEAR(h.bar().fillAmount(), 0.5f + 16 * 0.5f / 60, 0.02f);
    // Lifted on it: the press ends and the bar drains at 1 per second.
    const float before = h.bar().fillAmount();
    h.frames(1, Traps::touch(on, TouchPhase::Ended));
    EXPECT_FALSE(hold.PressButton);
    h.frames(18);
    EXPECT_NEAR(h.bar().fillAmount(), before - 19.0f / 60, 0.03f);

    // Held again and looking at a wall: the bar stays where it is; at the floor it empties.
    h.frames(1, Traps::touch(on, TouchPhase::Began, 2));
    h.frames(30, Traps::touch(on, TouchPhase::Stationary, 2));
    // the nearest wall in reach, level with his eyes
    bool wall = false;
    for (int k = 0; k < 16 && !wall; ++k) {
        const float a = float(k) * 0.3927f;
        engine::RaycastHit hit;
        const Vec3 eye = h.camera().position(), dir{std::sin(a), 0, std::cos(a)};
        if (!engine::physics(*h.world).raycast(eye, dir, hit, 4.5f) || hit.gameObject->tag() == "golv") continue;
        h.aim(hit.point);
        wall = h.inView() && h.inView()->tag() != "golv";
    }
    ASSERT_TRUE(wall);
    ASSERT_NE(h.inView()->tag(), "golv");
    const float kept = h.bar().fillAmount();
    h.frames(20, Traps::touch(on, TouchPhase::Stationary, 2));
    EXPECT_FLOAT_EQ(h.bar().fillAmount(), kept);
    h.aim(h.camera().position() + Vec3(1.5f, -2.2f, 0));
    ASSERT_EQ(h.inView()->tag(), "golv");
    h.frames(2, Traps::touch(on, TouchPhase::Stationary, 2));
    EXPECT_FLOAT_EQ(h.bar().fillAmount(), 0);
    EXPECT_FALSE(h.button().enabled());
    EXPECT_FALSE(hold.seeTrap);
    EXPECT_EQ(h.find("BearTrap(Clone)"), &t) << "still held";
}

// One of her own traps: she lays it after a search, he walks into it, and frees himself by
// holding the button for 2 s while he looks at it.
TEST(BearTrap, SheLaysATrapHeWalksIntoItAndHoldsTheButtonToGetFree) {
    Traps h;
    auto& e = h.her();
    e.startTimerSearch = true;
    e.timerSearch = 7.9f;
    ASSERT_TRUE(h.runUntil([&] { return h.find("BearTrap(Clone)") != nullptr; }, 13));
    engine::GameObject* t = h.find("BearTrap(Clone)");
    house::BearTrap& trap = Traps::trap(t);
    h.run(3); // she walks on; the trap lies on the floor
    h.placeHer({23.0f, 0, 2.0f}, -90);
    e.target.reset(&h.need("Nav5"));

    // Stand him 1.6 m from it where the floor is clear, facing it, and walk.
    const Vec3 p = t->position();
    bool placed = false;
    for (int k = 0; k < 8 && !placed; ++k) {
        const float a = float(k) * 0.785398f;
        const Vec3 from{p.x - 1.6f * std::sin(a), p.y, p.z - 1.6f * std::cos(a)};
        engine::RaycastHit floor;
        if (!engine::physics(*h.world).raycast(from + Vec3(0, 0.3f, 0), {0, -1, 0}, floor, 1) ||
            floor.gameObject->tag() != "golv")
            continue;
        const Vec3 chest = from + Vec3(0, 1.0f, 0);
        if (engine::physics(*h.world).raycast(chest, glm::normalize(p + Vec3(0, 1.0f, 0) - chest), 1.6f)) continue;
        h.stand(floor.point, a * 57.29578f);
        placed = true;
    }
    ASSERT_TRUE(placed) << "no clear floor around the trap at " << p.x << "," << p.y << "," << p.z;
    ASSERT_TRUE(h.walkInto(trap));
    EXPECT_EQ(t->tag(), "BearTrapActivated");
    EXPECT_FALSE(h.shown("UI/JoystickParent"));

    h.aim(t->position() + Vec3(0, 0.03f, 0));
    ASSERT_EQ(h.inView(), t);
    const engine::Vec2 on = h.centerOf(kButton);
    h.frames(1, Traps::touch(on, TouchPhase::Began));
    h.frames(100, Traps::touch(on, TouchPhase::Stationary));
    EXPECT_EQ(h.find("BearTrap(Clone)"), t) << "not yet: 2 s of holding";
    const size_t released = h.audio().timesPlayed("trapRelease");
    h.frames(25, Traps::touch(on, TouchPhase::Stationary));
    EXPECT_EQ(h.find("BearTrap(Clone)"), nullptr) << "free";
    EXPECT_EQ(h.audio().timesPlayed("trapRelease"), released + 1);
    EXPECT_FLOAT_EQ(h.move().forwardSpeed, 5);
    EXPECT_FLOAT_EQ(h.move().backwardSpeed, 4);
    EXPECT_FLOAT_EQ(h.move().sidestepSpeed, 5);
    EXPECT_FLOAT_EQ(h.capsule().height, 2.76f);
    EXPECT_TRUE(h.shown("UI/JoystickParent"));
    EXPECT_TRUE(h.shown("UI/CrouchButtonParent"));
    EXPECT_TRUE(h.shown("UI/AllBedButtons"));
    EXPECT_FALSE(h.button().enabled());
    EXPECT_FLOAT_EQ(h.bar().fillAmount(), 0);

    // He walks away.
    const Vec3 was = h.rig().position();
    engine::InputFrame back;
    back.rawAxes["Vertical"] = -1;
    h.frames(40, back);
    EXPECT_GT(glm::distance(h.rig().position(), was), 0.5f);
}

// The catch with objects missing: the trap still holds him, tags itself and shows the overlay.
TEST(BearTrap, ACatchWithItsObjectsSwitchedOffStillHoldsAndShowsTheOverlay) {
    Traps h;
    support::LogCapture log;
    h.at("UI/JoystickParent").setActive(false);
    h.at("UI/CrouchButtonParent").setActive(false);
    h.at("UI/AllBedButtons").setActive(false);
    h.find(std::string(objects::HagwenParent))->setActive(false);
    h.playerHidden = false;
    house::BearTrap& trap = h.caught();
    ASSERT_TRUE(trap.playerStuck);
    EXPECT_EQ(trap.gameObject().tag(), "BearTrapActivated");
    EXPECT_TRUE(h.at("GameController").getComponent<player::playerInBeartrap>()->bloodON);
    EXPECT_FLOAT_EQ(h.move().forwardSpeed, 0);
    EXPECT_GT(log.errorCount, 0) << "the misses are logged";
}

} // namespace
