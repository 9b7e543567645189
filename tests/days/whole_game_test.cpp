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

    static constexpr float kDangerRange = 12.0f; // metres on the same floor
    static constexpr float kGoalRange = 16.0f;

    GameObject* her() { return find(std::string(core::objects::HagwenParent)); }
    enemy::EnemyAIHagwen* brain() {
        GameObject* h = her();
        return h && h->activeInHierarchy() ? h->getComponent<enemy::EnemyAIHagwen>() : nullptr;
    }
    bool herNear(engine::Vec3 p, float range) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return false;
        const engine::Vec3 a = her()->position();
        return storey(a.y) == storey(p.y) && flatDistance(a, p) < range;
    }
    /// She follows the player, or stands near him or near where he is going.
    bool danger(engine::Vec3 dest) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return false;
        return ai->hagwenIsFollow || herNear(player.feet(), kDangerRange) || herNear(dest, kGoalRange);
    }

    /// Keeps away from her: runs to a refuge off her floor, far from her, by a way that does not
    /// pass her (again while she follows or comes near), then waits until she has left both him
    /// and his goal.
    void evade() {
        auto saved = player.danger;
        player.danger = nullptr;
        const engine::Vec3 goal = player.lastDestination;
        auto* nav = game.w().service<engine::NavigationWorld>();
        auto run = [&] {
            GameObject* h = her();
            if (!h || !nav) return;
            const engine::Vec3 she = h->position(), me = player.feet();
            const engine::Vec3* best = nullptr;
            float bestScore = -1e9f;
            for (const engine::Vec3& r : kRefuges) {
                std::vector<engine::Vec3> way;
                if (!nav->calculatePath(me, r, way)) continue; // behind a shut door
                float score = glm::length(r - she) - 0.3f * glm::length(r - me);
                if (storey(r.y) == storey(she.y)) score -= 20;
                if (flatDistance(r, me) < 4 && storey(r.y) == storey(me.y)) score -= 30;
                for (const engine::Vec3& c : way)
                    if (storey(c.y) == storey(she.y) && flatDistance(c, she) < 5) score -= 40; // past her
                if (score > bestScore) bestScore = score, best = &r;
            }
            if (best) player.walkTo(*best, 1.0f, 30);
        };
        for (int leg = 0; leg < 8 && player.hasControl(); ++leg) {
            run();
            auto* ai = brain();
            if (ai && ai->hagwenIsFollow) continue;
            int waited = 0;
            while (waited < 60 * 90 && player.hasControl() && danger(goal) && !herNear(player.feet(), 9)) {
                player.step();
                ++waited;
            }
            if (!player.hasControl() || !danger(goal)) break;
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
        for (size_t i = t.size() > 40 ? t.size() - 40 : 0; i < t.size(); ++i) out += t[i] + "\n";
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
