// Whole games from the first frame of the game scene, played only through input: the stick axes,
// the look axes and touches on the on-screen buttons. The enemy is there all the time; a capture
// costs a day and the player takes up the way out again from the bed. Each run replays bit for
// bit from its seed and the input it recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/CheckExitDoor.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "player/pickUp.h"
#include "tests/player/fixture.h"
#include "tests/support/scripted_player.h"

namespace {

using engine::GameObject;

/// One thing to get done on the way out: `done` reads whether it is, `act` tries it once.
struct Goal {
    std::string name;
    std::function<bool()> done;
    std::function<void()> act;
};

struct WholeGame {
    test::GameWorld game;
    support::ScriptedPlayer player{game.w()};

    explicit WholeGame(uint64_t seed) : game(HAGWEN_CONTENT_DIR, seed) {
        app::registerGameComponents();
        EXPECT_TRUE(game.w().loadSceneNow(core::scenes::Game));
        player.openTheWay = [this](support::ScriptedPlayer& p, engine::Vec3 stop) { return openTheWay(p, stop); };
        player.danger = [this](engine::Vec3 dest) { return danger(dest); };
    }

    static float flatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec3{a.x - b.x, 0, a.z - b.z}); }
    /// 0 cellar, 1 ground floor and grounds, 2 upper floor, 3 attic.
    static int storey(float y) { return y < -1.5f ? 0 : y < 2.5f ? 1 : y < 6.0f ? 2 : 3; }

    static constexpr float kDangerRange = 16.0f; // metres on the same floor
    static constexpr float kGoalRange = 18.0f;

    GameObject* her() { return find(std::string(core::objects::HagwenParent)); }
    enemy::EnemyAIHagwen* brain() {
        GameObject* h = her();
        return h && h->activeInHierarchy() ? h->getComponent<enemy::EnemyAIHagwen>() : nullptr;
    }
    bool herNear(engine::Vec3 p, float range) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return false;
        const engine::Vec3 a = her()->position();
        if (storey(a.y) == storey(p.y) && flatDistance(a, p) < range) return true;
        // where she is heading counts too: a person sees which way she walks
        for (const engine::Vec3& c : herWay())
            if (storey(c.y) == storey(p.y) && flatDistance(c, p) < range * 0.6f) return true;
        return false;
    }
    /// Her way to where her agent is going (corners), refreshed twice a second.
    const std::vector<engine::Vec3>& herWay() {
        if (player.frame() - herWayFrame_ >= 30 || herWayFrame_ < 0) {
            herWayFrame_ = player.frame();
            herWay_.clear();
            GameObject* h = her();
            auto* agent = h ? h->getComponent<engine::NavMeshAgent>() : nullptr;
            auto* nav = game.w().service<engine::NavigationWorld>();
            if (agent && nav) nav->calculatePath(h->position(), agent->destination(), herWay_);
        }
        return herWay_;
    }
    std::vector<engine::Vec3> herWay_;
    int64_t herWayFrame_ = -1;

    /// She follows the player, or stands near him or near where he is going.
    bool danger(engine::Vec3 dest) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return false;
        const engine::Vec3 me = player.feet();
        const bool stairs = inStairCore(her()->position()) &&
                            flatDistance(me, {14.2f, 0, 8.5f}) < 8.0f; // she looks down the stairwell
        return (ai->hagwenIsFollow && ai->seePlayer) || stairs || herNear(me, kDangerRange) ||
               herNear(dest, kGoalRange);
    }
    /// On the stairs she is near every floor.
    bool herOnStairs() {
        auto* ai = brain();
        if (!ai) return false;
        const float y = her()->position().y;
        for (float floorY : {-3.4f, 0.0f, 3.4f, 6.8f})
            if (std::abs(y - floorY) < 0.4f) return false;
        return true;
    }
    bool routeClear(engine::Vec3 dest) { return routeClearFrom(player.feet(), dest); }
    /// The stair core joins every floor: from it she sees up and down the stairwell.
    static bool inStairCore(engine::Vec3 p) { return p.x > 12.8f && p.x < 15.4f && p.z > 5.0f && p.z < 12.0f; }

    /// The way from `from` to `dest` keeps well clear of her, and she is not near its end.
    bool routeClearFrom(engine::Vec3 from, engine::Vec3 dest) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return true;
        if (ai->hagwenIsFollow || herOnStairs() || herNear(dest, kGoalRange)) return false;
        if (inStairCore(her()->position()) && storey(from.y) != storey(dest.y)) return false;
        auto* nav = game.w().service<engine::NavigationWorld>();
        std::vector<engine::Vec3> way;
        if (nav) nav->calculatePath(from, dest, way);
        way.push_back(from);
        for (const engine::Vec3& c : way)
            if (herNear(c, 14.0f)) return false;
        return true;
    }

    struct Hideout {
        const char* zone;
        const char* button;
    };
    static inline const Hideout kHideouts[] = {
        {"HideButtonZones/Bed1Zone", "UI/AllBedButtons/BedButton1"},
        {"HideButtonZones/Bed3Zone", "UI/AllBedButtons/BedButton3"},
        {"HideButtonZones/CoffinHouseZone", "UI/AllBedButtons/CoffinButton"},
        {"HideButtonZones/Bed2Zone", "UI/AllBedButtons/BedButton2"},
    };

    /// Where to stand to hide: the walkable point nearest the middle of the hideout's zone.
    bool hideoutSpot(const Hideout& h, engine::Vec3& spot) {
        GameObject* z = find(h.zone);
        auto* nav = game.w().service<engine::NavigationWorld>();
        if (!z || !nav) return false;
        const engine::Vec3 c = z->position();
        const float floorY = c.y < 2.5f ? 0.0f : c.y < 6.0f ? 3.4f : 6.8f;
        return nav->samplePosition({c.x, floorY, c.z}, 1.6f, spot);
    }

    /// Slides into the nearest hideout she would not meet on the way, waits there until the way
    /// to `goal` is clear and comes out. False when no hideout could be reached.
    bool hide(engine::Vec3 goal) {
        auto* nav = game.w().service<engine::NavigationWorld>();
        if (!nav || !her()) return false;
        const Hideout* best = nullptr;
        engine::Vec3 bestSpot{};
        float bestLength = 1e9f;
        for (const Hideout& h : kHideouts) {
            engine::Vec3 spot;
            if (!hideoutSpot(h, spot)) continue;
            std::vector<engine::Vec3> way;
            if (!player.wayOpen(player.feet(), spot, &way)) continue;
            float length = 0;
            bool past = false;
            for (size_t i = 0; i < way.size(); ++i) {
                if (i) length += glm::length(way[i] - way[i - 1]);
                past = past || herNear(way[i], 6.0f);
            }
            if (past || herNear(spot, 8.0f)) continue;
            if (length < bestLength) bestLength = length, best = &h, bestSpot = spot;
        }
        if (!best || bestLength > 40) return false;
        say(std::string("hide in ") + best->zone);
        auto saved = player.danger;
        player.danger = nullptr;
        const bool there = player.walkTo(bestSpot, 0.5f, 20);
        player.danger = saved;
        if (!there) return false;
        for (int i = 0; i < 30 && !shown(best->button); ++i) player.step();
        if (!shown(best->button)) return false;
        player.tap(best->button);
        player.step();
        // Under the bed: wait until she has gone and the way is clear (or she finds him).
        for (int i = 0; i < 60 * 150; ++i) {
            auto* ai = brain();
            if (ai && ai->playerGetCaught) return true;
            if (i % 30 == 0 && i > 60 * 3 && routeClearFrom(bestSpot, goal) && !herNear(bestSpot, 14.0f)) break;
            player.step();
        }
        if (shown(best->button)) player.tap(best->button);
        player.waitForControl(5);
        player.caught();
        return true;
    }
    bool shown(const char* path) {
        GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    /// Keeps away from her: hides if a hideout is at hand, else runs to a refuge off her floor, far
    /// from her, by a way that does not pass her (again while she follows or comes near), then
    /// waits until she has left both him and his goal.
    void say(const std::string& what) {
        char buf[160];
        GameObject* h = her();
        auto* ai = brain();
        const engine::Vec3 she = h ? h->position() : engine::Vec3{};
        std::snprintf(buf, sizeof buf, " (she at %.1f %.1f %.1f, sees %d, follows %d)", she.x, she.y, she.z,
                      ai ? int(ai->seePlayer) : -1, ai ? int(ai->hagwenIsFollow) : -1);
        player.trace.push_back("[" + std::to_string(player.frame()) + "] " + what + buf);
    }

    void evade() {
        const engine::Vec3 goal = player.lastDestination;
        say("evade");
        auto* ai = brain();
        if (ai && !ai->seePlayer && hide(goal)) return;
        auto saved = player.danger;
        player.danger = nullptr;
        auto* nav = game.w().service<engine::NavigationWorld>();
        auto run = [&] {
            GameObject* h = her();
            if (!h || !nav) return;
            const engine::Vec3 she = h->position(), me = player.feet();
            const engine::Vec3* best = nullptr;
            float bestScore = -1e9f;
            for (const engine::Vec3& r : kRefuges) {
                std::vector<engine::Vec3> way;
                if (!player.wayOpen(me, r, &way)) continue; // behind a locked door
                float score = glm::length(r - she) - 0.3f * glm::length(r - me);
                if (storey(r.y) == storey(she.y)) score -= 20;
                if (flatDistance(r, me) < 4 && storey(r.y) == storey(me.y)) score -= 30;
                for (const engine::Vec3& c : way)
                    if (storey(c.y) == storey(she.y) && flatDistance(c, she) < 8) score -= 40; // past her
                if (score > bestScore) bestScore = score, best = &r;
            }
            if (best) player.walkTo(*best, 1.0f, 30);
        };
        for (int leg = 0; leg < 8 && player.hasControl(); ++leg) {
            run();
            auto* ai = brain();
            if (ai && !ai->seePlayer && hide(goal)) break;
            if (ai && ai->hagwenIsFollow) continue;
            int waited = 0;
            while (waited < 60 * 150 && player.hasControl() && !routeClear(goal) && !herNear(player.feet(), 9)) {
                player.step();
                ++waited;
            }
            if (!player.hasControl() || routeClear(goal)) break;
        }
        player.danger = saved;
    }

    // Rooms far apart in the house (floor points) a person runs to.
    static inline const engine::Vec3 kRefuges[] = {
        {3.2f, 0.0f, 10.0f}, {20.5f, 0.0f, 3.0f}, {19.0f, 3.4f, 3.0f}, {21.0f, 3.4f, 11.0f}, {12.0f, 3.4f, 2.0f},
        {12.0f, 6.8f, 3.0f}, {12.0f, 6.8f, 9.0f}, {5.0f, 0.0f, 3.0f},
    };

    /// The house's shut ways a person learns to open, tried while any is still shut.
    bool openTheWay(support::ScriptedPlayer& p, engine::Vec3 stop) {
        if (storey(stop.y) != 0) return false;
        // The secret door: its button opens it a crack, walking up to it opens it (the zone goes).
        GameObject* button = find("Fixtures/SecretDoorGroup/SecretDoorButton");
        if (GameObject* zone = find("Fixtures/SecretDoorGroup/SecretDoorTrigger")) {
            if (button && button->tag() == "secretdoorbutton" && !p.use(*button, "DoorUI/OpenDoorButton")) return false;
            const engine::Vec3 z = zone->position();
            p.walkTo({z.x, z.y - 1.2f, z.z}, 0.4f);
            p.idle(3.0);
            return true;
        }
        return false;
    }

    days::CheckExitDoor& door() { return *game.at("GameController").getComponent<days::CheckExitDoor>(); }
    GameObject* find(const std::string& path) { return game.w().findPath(path); }
    bool tagged(const std::string& path, std::string_view tag) {
        GameObject* o = find(path);
        return o && o->tag() == tag;
    }
    bool inEnding() { return game.w().activeSceneName() == core::scenes::End; }

    /// Works through the goals in order; after a capture the player waits for the next day and
    /// goes on with the first goal not done. False when a goal cannot be reached at all.
    bool play(const std::vector<Goal>& goals, int maxTries = 60) {
        int tries = 0;
        while (!inEnding()) {
            if (!player.waitForControl(90)) return inEnding();
            const Goal* next = nullptr;
            for (const Goal& g : goals)
                if (!g.done()) {
                    next = &g;
                    break;
                }
            if (!next) return true;
            if (++tries > maxTries) {
                ADD_FAILURE() << "gave up on " << next->name;
                return false;
            }
            if (danger(player.feet())) evade();
            next->act();
            if (!next->done() && player.hasControl() && danger(player.lastDestination)) evade();
            if (!next->done()) player.idle(0.5);
            player.caught();
        }
        return true;
    }

    std::string trace() const {
        std::string out;
        const auto& t = player.trace;
        for (size_t i = t.size() > 400 ? t.size() - 400 : 0; i < t.size(); ++i) out += t[i] + "\n";
        return out;
    }
};

std::vector<Goal> wayOut(WholeGame& g) {
    auto& p = g.player;
    auto& d = g.door();
    auto useAt = [&](const char* path) {
        if (GameObject* o = g.find(path)) p.use(*o);
    };
    return {
        {"cut the hall cable", [&] { return !g.tagged("ExitCables/KabelDoorPlace/KabelDoor", "bluekabel"); },
         [&] { if (p.take("avbitare")) useAt("ExitCables/KabelDoorPlace/KabelDoor"); }},
        {"cut the cellar cable", [&] { return !g.tagged("ExitCables/KabelCellarPlace/KabelCellar", "bluekabelcellar"); },
         [&] { if (p.take("avbitare")) useAt("ExitCables/KabelCellarPlace/KabelCellar"); }},
        {"knock off the first plank", [&] { return !g.tagged("ExitDoor/Planka1", "planka"); },
         [&] { if (p.take("hammer")) useAt("ExitDoor/Planka1"); }},
        {"knock off the second plank", [&] { return !g.tagged("ExitDoor/Planka2", "planka"); },
         [&] { if (p.take("hammer")) useAt("ExitDoor/Planka2"); }},
        {"open the padlock", [&] { return d.hangLockBort; },
         [&] { if (p.take("hanglockkey")) useAt("ExitDoor/HangLock"); }},
        {"open the code padlock", [&] { return !d.extraLockPlaced || d.DpadlockBort; },
         [&] { if (p.take("dpadlockCode")) useAt("ExitDoor/ExtraLock/CodePadlock"); }},
        {"open the door", [&] { return g.inEnding(); },
         [&] {
             if (p.take("exitkey")) useAt("ExitDoor/Door");
             p.idle(8);
         }},
    };
}

TEST(WholeGame, NormalFromTheFirstFrameThroughInputOnlyToTheEnding) {
    WholeGame g(5);
    ASSERT_TRUE(g.player.waitForControl(60)) << g.trace();
    const auto goals = wayOut(g);
    EXPECT_TRUE(g.play(goals)) << g.trace();
    EXPECT_TRUE(g.inEnding()) << g.trace();
}

} // namespace
namespace {
TEST(WholeGameDemo, KeyLockHintAndPause) {
    WholeGame g(5);
    auto& p = g.player;
    ASSERT_TRUE(p.waitForControl(60));
    p.danger = nullptr;
    p.idle(50); // she goes down to the cellar
    GameObject* door = g.find("ExitDoor/Door");
    ASSERT_TRUE(door);
    p.use(*door);
    printf("hint frame %lld she (%f %f %f)\n", (long long)p.frame(), g.her()->position().x, g.her()->position().y, g.her()->position().z);
    p.idle(1);
    if (p.take("hanglockkey")) {
        printf("key frame %lld\n", (long long)p.frame());
        if (GameObject* l = g.find("ExitDoor/HangLock")) p.use(*l);
        printf("lock frame %lld bort %d\n", (long long)p.frame(), g.door().hangLockBort);
    }
    p.idle(1);
    p.tap("OptionButton");
    printf("paused frame %lld scale %f\n", (long long)p.frame(), g.game.w().time.timeScale);
    p.idle(3);
    p.tap("OptionMenu/CloseButton");
    printf("resumed frame %lld scale %f\n", (long long)p.frame(), g.game.w().time.timeScale);
    p.idle(2);
    for (auto& t : p.trace) printf("%s\n", t.c_str());
    if (const char* out = std::getenv("HAGWEN_DEMO_LOG")) {
        std::string err;
        EXPECT_TRUE(p.log().save(out, err)) << err;
    }
}
} // namespace
