// Whole games from the first frame of the game scene, played only through input: the stick axes,
// the look axes and touches on the on-screen buttons. The enemy is there all the time; a capture
// costs a day and the player takes up the way out again from the bed. Each run replays bit for
// bit from its seed and the input it recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/CheckExitDoor.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/screen/screen_elements.h"
#include "house/BearTrap.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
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
    /// The floor's height of the storey `y` lies in.
    static float floorOf(float y) { return -3.4f + 3.4f * float(storey(y)); }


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

    /// She sees him, hunts him from near by, or stands close on his floor (the walk's goal does
    /// not matter: she is met on the way, not at the end).
    bool danger(engine::Vec3 /*dest*/) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return false;
        const engine::Vec3 me = player.feet();
        const engine::Vec3 she = her()->position();
        const bool close = storey(she.y) == storey(me.y) && flatDistance(she, me) < 7.0f;
        const bool hunted = ai->hagwenIsFollow && flatDistance(she, me) < 15.0f;
        if (ai->seePlayer || hunted || close)
            say(std::string("danger: ") + (ai->seePlayer ? "she sees him" : hunted ? "she hunts him" : "she is close"));
        return ai->seePlayer || hunted || close;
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

    /// The stair core joins every floor: from it she sees up and down the stairwell.
    static bool inStairCore(engine::Vec3 p) { return p.x > 12.8f && p.x < 15.4f && p.z > 5.0f && p.z < 12.0f; }

    struct Hideout {
        const char* zone;
        const char* button; ///< the hide button; none for a place one walks into
        bool crouch; ///< too low to stand in
    };
    static inline const Hideout kHideouts[] = {
        {"HideButtonZones/Bed1Zone", "UI/AllBedButtons/BedButton1", false},
        {"HideButtonZones/Bed3Zone", "UI/AllBedButtons/BedButton3", false},
        {"HideButtonZones/CoffinHouseZone", "UI/AllBedButtons/CoffinButton", false},
        {"HideButtonZones/Bed2Zone", "UI/AllBedButtons/BedButton2", false},
        {"HidingZones/WardrobeHideZoneBedroom1", nullptr, false},
        {"HidingZones/WardrobeHideZoneBedroom3", nullptr, false},
        {"HidingZones/HideHoleZone", nullptr, true},
    };
    static constexpr const char* kCrouch = "UI/CrouchButtonParent/PlayerHukarSigButton";

    /// Where to stand to hide: a walkable point inside the hideout's zone that the way from here
    /// reaches, the nearest to the zone's middle.
    bool hideoutSpot(const Hideout& h, engine::Vec3& spot) {
        GameObject* z = find(h.zone);
        auto* nav = game.w().service<engine::NavigationWorld>();
        auto* box = z ? z->getComponent<engine::BoxCollider>() : nullptr;
        if (!z || !nav || !box) return false;
        const engine::Vec3 c = z->position();
        const float floorY = floorOf(c.y);
        if (!h.button) { // walked into: stand in front of it on the mesh
            float best = 1e9f;
            for (int k = 0; k < 16; ++k) {
                for (float r : {0.9f, 1.4f, 2.0f}) {
                    const float a = float(k) * 0.3927f;
                    engine::Vec3 p;
                    if (!nav->samplePosition({c.x + r * std::cos(a), floorY, c.z + r * std::sin(a)}, 0.4f, p)) continue;
                    std::vector<engine::Vec3> way;
                    if (!nav->calculatePath(player.feet(), p, way)) continue;
                    engine::RaycastHit hit;
                    const engine::Vec3 eye = p + engine::Vec3{0, 1.0f, 0};
                    const engine::Vec3 d = engine::Vec3{c.x, eye.y, c.z} - eye;
                    if (engine::physics(game.w()).raycast(eye, glm::normalize(d), hit, glm::length(d))) {
                        const std::string& tag = hit.gameObject ? hit.gameObject->tag() : std::string();
                        if (tag != "garde1Closed" && tag != "smalldoorClosed") continue; // a wall between
                    }
                    if (flatDistance(p, c) < best) best = flatDistance(p, c), spot = p;
                }
            }
            return best < 1e8f;
        }
        const engine::Vec3 half = box->size * 0.5f - engine::Vec3{0.35f, 0, 0.35f};
        float best = 1e9f;
        for (float dx = -half.x; dx <= half.x + 1e-3f; dx += std::max(half.x / 3, 0.1f)) {
            for (float dz = -half.z; dz <= half.z + 1e-3f; dz += std::max(half.z / 3, 0.1f)) {
                engine::Vec3 p;
                if (!nav->samplePosition({c.x + dx, floorY, c.z + dz}, 0.3f, p)) continue;
                if (std::abs(p.x - c.x) > half.x || std::abs(p.z - c.z) > half.z) continue;
                std::vector<engine::Vec3> way;
                if (!nav->calculatePath(player.feet(), p, way)) continue;
                const float d = flatDistance(p, c);
                if (d < best) best = d, spot = p;
            }
        }
        return best < 1e8f;
    }

    /// Slides into the nearest hideout she would not meet on the way, waits there until she has
    /// gone and comes out. False when no hideout could be reached.
    bool hide() {
        auto* nav = game.w().service<engine::NavigationWorld>();
        if (!nav || !her()) return false;
        const Hideout* best = nullptr;
        engine::Vec3 bestSpot{};
        float bestLength = 1e9f;
        for (const Hideout& h : kHideouts) {
            engine::Vec3 spot;
            if (!hideoutSpot(h, spot)) {
                say(std::string("no floor at ") + h.zone);
                continue;
            }
            std::vector<engine::Vec3> way;
            if (!player.wayOpen(player.feet(), spot, &way)) {
                say(std::string("no way to ") + h.zone);
                continue;
            }
            float length = 0;
            bool past = false;
            for (size_t i = 0; i < way.size(); ++i) {
                if (i) length += glm::length(way[i] - way[i - 1]);
                const engine::Vec3 she = her()->position();
                past = past || (storey(she.y) == storey(way[i].y) && flatDistance(she, way[i]) < 5.0f);
            }
            const engine::Vec3 she = her()->position();
            if (past || (storey(she.y) == storey(spot.y) && flatDistance(she, spot) < 6.0f)) continue;
            if (length < bestLength) bestLength = length, best = &h, bestSpot = spot;
        }
        if (!best || bestLength > 40) {
            say("no hideout at hand");
            return false;
        }
        say(std::string("hide in ") + best->zone);
        auto saved = player.danger;
        player.danger = nullptr;
        const bool there = player.walkTo(bestSpot, 0.5f, 20);
        player.danger = saved;
        if (!there) {
            say("did not reach the hideout");
            return false;
        }
        if (!best->button) return hideIn(*best, bestSpot);
        for (int i = 0; i < 30 && !player.shown(best->button); ++i) player.step();
        if (!player.shown(best->button)) {
            say(std::string("no hide button at ") + best->zone);
            return false;
        }
        player.tap(best->button);
        player.step();
        // Under the bed: wait until she has gone and the way is clear (or she finds him).
        for (int i = 0; i < 60 * 150; ++i) {
            auto* ai = brain();
            if (ai && ai->playerGetCaught) return true;
            if (i % 30 == 0 && i > 60 * 3 && safeToLeave(bestSpot)) break;
            player.step();
        }
        if (player.shown(best->button)) player.tap(best->button);
        player.waitForControl(5);
        player.caught();
        return true;
    }

    /// Into a wardrobe or a hole: open its door, crouch if it is low, step in until she counts
    /// him hidden, wait, step out and stand.
    bool hideIn(const Hideout& h, engine::Vec3 front) {
        GameObject* z = find(h.zone);
        auto* ai = brain();
        if (!z || !ai) return false;
        const engine::Vec3 c = z->position();
        if (GameObject* door = player.closedDoorNear(front, 2.0f)) player.openDoor(*door);
        if (h.crouch) player.tap(kCrouch);
        const bool in = player.pushToward(c, 2.5, [&] { return ai->playerHiding; }, 0.7f);
        if (!in) say(std::string("could not get into ") + h.zone);
        for (int i = 0; in && i < 60 * 150; ++i) {
            if (ai->playerGetCaught || !player.hasControl()) return true;
            if (i % 30 == 0 && i > 60 * 3 && safeToLeave(front)) break;
            player.step();
        }
        player.pushToward(front, 2.0, [&] { return flatDistance(player.feet(), front) < 0.4f; }, 0.7f);
        if (h.crouch) player.tap(kCrouch);
        return in;
    }

    /// She is down in the cellar, off the stairs.
    bool herInTheCellar() {
        auto* ai = brain();
        if (!ai) return true;
        const engine::Vec3 she = her()->position();
        const auto& way = herWay(); // and staying there
        return storey(she.y) == 0 && !inStairCore(she) && !herOnStairs() && (way.empty() || storey(way.back().y) == 0);
    }
    /// She is far from `spot` and not heading near it.
    bool safeToLeave(engine::Vec3 spot) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return true;
        if (ai->hagwenIsFollow) return false;
        const engine::Vec3 she = her()->position();
        if (inStairCore(she)) return false;
        if (storey(she.y) == storey(spot.y) && flatDistance(she, spot) < 15.0f) return false;
        const auto& way = herWay();
        if (!way.empty() && storey(way.back().y) == storey(spot.y) && flatDistance(way.back(), spot) < 12.0f)
            return false;
        return true;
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
        say("evade");
        auto* ai = brain();
        if (ai && !ai->seePlayer && hide()) return;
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
            if (ai && !ai->seePlayer && hide()) break;
            if (ai && ai->hagwenIsFollow) continue;
            int waited = 0;
            while (waited < 60 * 150 && player.hasControl() && !safeToLeave(player.feet()) &&
                   !(storey(her()->position().y) == storey(player.feet().y) &&
                     flatDistance(her()->position(), player.feet()) < 8)) {
                player.step();
                ++waited;
            }
            if (!player.hasControl() || safeToLeave(player.feet())) break;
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
    player::pickUp* hub() { return find("Player")->getComponent<player::pickUp>(); }
    void useAt(const char* path) {
        if (GameObject* o = find(path)) player.use(*o);
    }

    /// Works through the goals in order; after a capture the player waits for the next day and
    /// goes on with the first goal not done. False when a goal cannot be reached at all.
    bool play(const std::vector<Goal>& goals, int maxTries = 60) {
        int tries = 0;
        while (!inEnding()) {
            freeFromTrap();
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
    days::startNewDay* dayHub() {
        GameObject* gc = find("GameController");
        return gc ? gc->getComponent<days::startNewDay>() : nullptr;
    }

    /// Caught in one of her bear traps: look at it and hold the release button until it lets go.
    void freeFromTrap() {
        // Looked up afresh after every wait: the trap may be gone by then.
        auto holding = [&]() -> GameObject* {
            for (GameObject* t : game.w().findAllWithTag("BearTrapActivated")) {
                auto* trap = t->getComponent<house::BearTrap>();
                if (trap && trap->playerStuck) return t;
            }
            return nullptr;
        };
        if (!holding()) return;
        say("caught in a bear trap");
        for (int attempt = 0; attempt < 4; ++attempt) {
            GameObject* t = holding();
            if (!t) return;
            player.lookAt(t->position() + engine::Vec3{0, 0.1f, 0});
            for (int i = 0; i < 20 && !buttonOn("TrapUI/RemoveBeartrapButton"); ++i) player.step();
            player.hold("TrapUI/RemoveBeartrapButton", 6, [&] { return holding() == nullptr; });
        }
    }
    bool buttonOn(const char* path) {
        GameObject* o = find(path);
        auto* tex = o ? o->getComponent<engine::ScreenTexture>() : nullptr;
        return tex && tex->enabled() && o->activeInHierarchy();
    }

    std::string trace() const {
        std::string out;
        const auto& t = player.trace;
        for (size_t i = t.size() > 400 ? t.size() - 400 : 0; i < t.size(); ++i) out += t[i] + "\n";
        return out;
    }
};

// Beside the cradle, facing it: the teddy dropped here falls in.
constexpr engine::Vec3 kBesideTheCradle{6.0f, 3.4f, 11.4f};
constexpr engine::Vec3 kCradle{6.0f, 3.9f, 12.3f};

std::vector<Goal> wayOut(WholeGame& g) {
    auto& p = g.player;
    auto& d = g.door();
    return {
        {"cut the hall cable", [&] { return !g.tagged("ExitCables/KabelDoorPlace/KabelDoor", "bluekabel"); },
         [&] { if (p.take("avbitare")) g.useAt("ExitCables/KabelDoorPlace/KabelDoor"); }},
        {"cut the cellar cable", [&] { return !g.tagged("ExitCables/KabelCellarPlace/KabelCellar", "bluekabelcellar"); },
         [&] { if (p.take("avbitare")) g.useAt("ExitCables/KabelCellarPlace/KabelCellar"); }},
        {"knock off the first plank", [&] { return !g.tagged("ExitDoor/Planka1", "planka"); },
         [&] { if (p.take("hammer")) g.useAt("ExitDoor/Planka1"); }},
        {"knock off the second plank", [&] { return !g.tagged("ExitDoor/Planka2", "planka"); },
         [&] { if (p.take("hammer")) g.useAt("ExitDoor/Planka2"); }},
        {"open the padlock", [&] { return d.hangLockBort; },
         [&] { if (p.take("hanglockkey")) g.useAt("ExitDoor/HangLock"); }},
        {"open the code padlock", [&] { return !d.extraLockPlaced || d.DpadlockBort; },
         [&] { if (p.take("dpadlockCode")) g.useAt("ExitDoor/ExtraLock/CodePadlock"); }},
        {"open the door", [&] { return g.inEnding(); },
         [&] {
             if (p.take("exitkey")) g.useAt("ExitDoor/Door");
             p.idle(8);
         }},
    };
}

/// The way out with the teddy laid in the cradle before the escape (the second ending).
std::vector<Goal> teddyThenWayOut(WholeGame& g) {
    auto& p = g.player;
    std::vector<Goal> goals = {
        {"lay the teddy in the cradle",
         [&] { return core::prefs::readInt(g.game.w(), core::prefs::TeddyInPlace) == 1; },
         [&] {
             // Only while she is down in the cellar: from the teddy on she hunts him.
             for (int i = 0; i < 60 * 150 && !g.herInTheCellar(); ++i) {
                 if (g.danger(p.feet())) g.evade();
                 else p.step();
                 if (!p.hasControl()) return;
             }
             if (!p.take("teddy")) return;
             // She hunts whoever carries the teddy: straight to the cradle, a few steps away.
             auto wary = p.danger;
             p.danger = nullptr;
             if (p.walkTo(kBesideTheCradle, 0.3f) && p.lookAt(kCradle)) p.tap("UI/DropButtonHolder/DropButton");
             p.danger = wary;
             p.idle(1);
         }},
    };
    // The teddy first, while she is down in the cellar (she hunts whoever carries it; laid in the
    // cradle it sends her back to her start), then the way out.
    for (Goal& goal : wayOut(g)) goals.push_back(std::move(goal));
    return goals;
}

/// Steps a fresh world of the same seed through the recorded input up to `upTo` (the escape:
/// the menu after the ending waits on the network, not on the game): the same game must come out.
/// The played world goes first: the game keeps one instance of its ad and reward handlers per
/// process, as a phone keeps one per app.
void expectReplayMatches(WholeGame& played, uint64_t seed, int64_t upTo, uint64_t hashThere,
                         std::string_view scene = core::scenes::End) {
    const engine::InputLog log = played.player.log();
    const auto hashes = played.player.hashes;
    played.game.world.reset();
    WholeGame again(seed);
    size_t h = 0;
    for (int64_t f = 1; f <= upTo; ++f) {
        auto it = log.frames.find(f);
        again.game.w().step(support::kFrame, it != log.frames.end() ? it->second : engine::InputFrame{});
        if (h < hashes.size() && hashes[h].first == f) {
            if (again.game.w().stateHash() != hashes[h].second) {
                ADD_FAILURE() << "the replay parts ways by frame " << f;
                break;
            }
            ++h;
        }
    }
    EXPECT_EQ(again.game.w().activeSceneName(), scene);
    EXPECT_EQ(again.game.w().stateHash(), hashThere) << "the replay went another way";
}

/// With HAGWEN_RECORD_DIR set, a run's input is written there to watch it in the window
/// (hagwen --scene Scene --seed N --data-dir EMPTY --input FILE).
void keepTheLog(WholeGame& g, const char* name) {
    const char* dir = std::getenv("HAGWEN_RECORD_DIR");
    if (!dir) return;
    std::string err;
    EXPECT_TRUE(g.player.log().save(std::string(dir) + "/" + name + ".log", err)) << err;
    std::ofstream trace(std::string(dir) + "/" + name + ".trace"); // what it did, by frame
    for (const std::string& line : g.player.trace) trace << line << "\n";
}

/// After the escape: the ending scene plays the ending the teddy chose and returns to the menu.
void expectEnding(WholeGame& g, bool second) {
    ASSERT_TRUE(g.inEnding()) << g.trace();
    g.player.idle(0.1);
    GameObject* cam1 = g.find("Cam1");
    GameObject* cam2 = g.find("Cam2");
    ASSERT_TRUE(cam1 && cam2);
    EXPECT_EQ(cam1->activeInHierarchy(), !second);
    EXPECT_EQ(cam2->activeInHierarchy(), second);
    for (int i = 0; i < 60 * 20 && g.game.w().activeSceneName() == core::scenes::End; ++i) g.player.step();
    EXPECT_EQ(g.game.w().activeSceneName(), core::scenes::Menu);
}

// Seeds of runs that get out (a run is one game: her rounds and the item set follow the seed).
constexpr uint64_t kWayOutSeed = 18;
constexpr uint64_t kTeddySeed = 4;

TEST(WholeGame, OnNormalFromTheFirstFrameThroughInputOnlyOutToTheFirstEnding) {
    WholeGame g(kWayOutSeed);
    ASSERT_TRUE(g.player.waitForControl(60)) << g.trace();
    const auto goals = wayOut(g);
    ASSERT_TRUE(g.play(goals)) << g.trace();
    const int64_t out = g.player.frame();
    const uint64_t hash = g.game.w().stateHash();
    expectEnding(g, false);
    keepTheLog(g, "way_out");
    expectReplayMatches(g, kWayOutSeed, out, hash);
}

// Off until the scripted player lasts the days this run needs: with the teddy laid first it gets
// as far as the padlock, then she finds it in a wardrobe or on the stair core.
TEST(WholeGame, DISABLED_TheTeddyInTheCradleFirstThenOutToTheSecondEnding) {
    WholeGame g(kTeddySeed);
    ASSERT_TRUE(g.player.waitForControl(60)) << g.trace();
    const auto goals = teddyThenWayOut(g);
    ASSERT_TRUE(g.play(goals)) << g.trace();
    const int64_t out = g.player.frame();
    const uint64_t hash = g.game.w().stateHash();
    expectEnding(g, true);
    keepTheLog(g, "teddy");
    expectReplayMatches(g, kTeddySeed, out, hash);
}

/// A short run of what a person does first: the exit door's hint, a key taken, a lock opened, the
/// game paused and resumed. All through input, with her about.
TEST(InputOnly, AHintAKeyALockAndAPause) {
    WholeGame g(5);
    auto& p = g.player;
    ASSERT_TRUE(p.waitForControl(60));
    p.danger = nullptr;
    p.idle(50); // she goes down to the cellar
    GameObject* door = g.find("ExitDoor/Door");
    ASSERT_TRUE(door);
    ASSERT_TRUE(p.use(*door)) << g.trace();
    EXPECT_TRUE(g.player.shown("UI/HintTexts/NeedHusnyckelText")) << "the door asks for its key";
    p.idle(1);
    ASSERT_TRUE(p.take("hanglockkey")) << g.trace();
    GameObject* lock = g.find("ExitDoor/HangLock");
    ASSERT_TRUE(lock);
    ASSERT_TRUE(p.use(*lock)) << g.trace();
    EXPECT_TRUE(g.door().hangLockBort);
    p.idle(1);
    p.tap("OptionButton");
    EXPECT_EQ(g.game.w().time.timeScale, 0) << "paused";
    const double at = g.game.w().time.time;
    p.idle(3);
    EXPECT_EQ(g.game.w().time.time, at) << "nothing moves while paused";
    p.tap("OptionMenu/CloseButton");
    EXPECT_EQ(g.game.w().time.timeScale, 1);
    p.idle(2);
    keepTheLog(g, "hint_key_lock_pause");
    expectReplayMatches(g, 5, p.frame(), g.game.w().stateHash(), core::scenes::Game);
}

} // namespace
