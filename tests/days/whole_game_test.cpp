// Whole games from the first frame of the game scene, played only through input: the stick axes,
// the look axes and touches on the on-screen buttons. The enemy is there all the time; a capture
// costs a day and the player takes up the way out again from the bed. Each run replays bit for
// bit from its seed and the input it recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/names.h"
#include "core/prefs.h"
#include "days/CheckExitDoor.h"
#include "days/startNewDay.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/noises.h"
#include "engine/screen/screen_elements.h"
#include "house/BearTrap.h"
#include "house/openDoors.h"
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
        player.beforeWalk = [this](engine::Vec3 dest) {
            learnTheSpots();
            waitForAClearWay(dest);
        };
        player.goRound = [this](support::ScriptedPlayer& p, engine::Vec3 dest) { return throughTheTunnel(p, dest); };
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

    /// She sees him, hunts him from near by, stands close on his floor, or waits at the stairs he
    /// is about to take (the walk's goal counts only for the way there: she is met on the way).
    bool danger(engine::Vec3 dest) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return false;
        const engine::Vec3 me = player.feet();
        const engine::Vec3 she = her()->position();
        const bool close = storey(she.y) == storey(me.y) && flatDistance(she, me) < 7.0f;
        const bool hunted = ai->hagwenIsFollow && flatDistance(she, me) < 15.0f;
        const bool stairs = !close && !hunted && !ai->seePlayer && stairsWatched(dest);
        if (ai->seePlayer || hunted || close || stairs)
            say(std::string("danger: ") + (ai->seePlayer ? "she sees him"
                                           : hunted      ? "she hunts him"
                                           : close       ? "she is close"
                                                         : "she is at the stairs ahead"));
        stairsOnly_ = stairs;
        return ai->seePlayer || hunted || close || stairs;
    }
    bool stairsOnly_ = false;

    /// She stands on or at the flight of stairs he is on or his way takes in its next few metres:
    /// from there she sees the whole flight, and on the stairs she reaches further.
    bool stairsWatched(engine::Vec3 dest) {
        const engine::Vec3 she = her()->position();
        if (!inStairCore(she)) return false;
        const engine::Vec3 me = player.feet();
        const int hers = flightAt(she);
        auto watched = [&](engine::Vec3 p) { return inStairCore(p) && (flightAt(p) & hers) != 0; };
        if (watched(me)) return true;
        const auto& way = myWay(dest);
        float ahead = 0;
        for (size_t i = 1; i < way.size() && ahead < 10.0f; ++i) {
            ahead += glm::length(way[i] - way[i - 1]);
            if (watched(way[i]) || watched((way[i] + way[i - 1]) * 0.5f)) return true;
        }
        return false;
    }
    /// His way from where he stands to `dest`, refreshed twice a second.
    const std::vector<engine::Vec3>& myWay(engine::Vec3 dest) {
        if (player.frame() - myWayFrame_ >= 30 || myWayFrame_ < 0 || glm::length(dest - myWayTo_) > 0.1f) {
            myWayFrame_ = player.frame();
            myWayTo_ = dest;
            myWay_.clear();
            if (auto* nav = game.w().service<engine::NavigationWorld>()) nav->calculatePath(player.feet(), dest, myWay_);
        }
        return myWay_;
    }
    std::vector<engine::Vec3> myWay_;
    engine::Vec3 myWayTo_{};
    int64_t myWayFrame_ = -1;

    /// A person soon learns which boards creak (the game's difficulty chose them) and where the
    /// bell's zone lies, and steps round them.
    void learnTheSpots() {
        if (!player.avoid.empty()) return;
        for (const char* group : {"CreakingFloors/KnarrandeGolv", "CreakingFloors/KnarrandeGolvExtreme", "Noises"}) {
            GameObject* g = find(group);
            if (!g || !g->activeInHierarchy()) continue;
            for (int i = 0; i < g->childCount(); ++i) {
                GameObject* spot = g->child(i);
                auto* box = spot ? spot->getComponent<engine::BoxCollider>() : nullptr;
                const bool heard = box && (spot->getComponent<enemy::HagwenHear>() || spot->getComponent<enemy::klockaTrigger>());
                if (heard && spot->activeInHierarchy()) player.avoid.push_back({spot->position(), box->size * 0.5f});
            }
        }
        say("spots to step round: " + std::to_string(player.avoid.size()));
    }

    /// Points along a way, about `step` metres apart.
    static std::vector<engine::Vec3> along(const std::vector<engine::Vec3>& way, float step) {
        std::vector<engine::Vec3> out;
        for (size_t i = 0; i < way.size(); ++i) {
            if (i == 0) {
                out.push_back(way[0]);
                continue;
            }
            const engine::Vec3 d = way[i] - way[i - 1];
            const int n = std::max(1, int(glm::length(d) / step));
            for (int k = 1; k <= n; ++k) out.push_back(way[i - 1] + d * (float(k) / float(n)));
        }
        return out;
    }

    /// The way to `dest` keeps clear of her: she is not within reach of sight of it on its
    /// storey, does not hold the stairs it takes, and her own way does not cross it. A person
    /// listens and peeks before setting out; this reads where she is and where she goes.
    bool tripSafe(engine::Vec3 dest) {
        auto* ai = brain();
        if (!ai || ai->knockedOut()) return true;
        if (ai->hagwenIsFollow || ai->seePlayer) return false;
        auto* nav = game.w().service<engine::NavigationWorld>();
        if (!nav) return true;
        std::vector<engine::Vec3> mine;
        if (!nav->calculatePath(player.feet(), dest, mine) && mine.empty()) return true;
        const engine::Vec3 she = her()->position();
        const std::vector<engine::Vec3> hers = along(herWay(), 1.5f);
        for (const engine::Vec3& w : along(mine, 1.0f)) {
            if (storey(w.y) == storey(she.y) && flatDistance(w, she) < 12.0f) return false;
            if (onHerFlight(w)) return false;
            for (const engine::Vec3& h : hers)
                if (storey(h.y) == storey(w.y) && flatDistance(h, w) < 7.0f) return false;
        }
        return true;
    }

    /// Before setting out: waits (hidden when she is about) until the way looks clear; gives up
    /// waiting after a few minutes.
    void waitForAClearWay(engine::Vec3 dest) {
        if (tripSafe(dest)) return;
        say("the way is not clear");
        trip_ = dest;
        for (int round = 0; round < 8 && player.hasControl() && !tripSafe(dest); ++round) {
            auto* ai = brain();
            const engine::Vec3 she = her() ? her()->position() : engine::Vec3{};
            const bool near = ai && (ai->hagwenIsFollow || ai->seePlayer ||
                                     (storey(she.y) == storey(player.feet().y) && flatDistance(she, player.feet()) < 16.0f) ||
                                     herNear(player.feet(), 12.0f));
            if (near && hide()) continue;
            for (int i = 0; i < 60 * 20 && player.hasControl(); ++i) {
                if (i % 30 == 0 && tripSafe(dest)) break;
                if (i % 30 == 0 && danger(player.feet())) break;
                player.step();
            }
        }
        trip_.reset();
    }
    std::optional<engine::Vec3> trip_;

    /// Waits where he is while she keeps the stairs ahead and does not come for him.
    void waitOutTheStairs(engine::Vec3 dest) {
        say("wait for the stairs");
        for (int i = 0; i < 60 * 40 && player.hasControl(); ++i) {
            auto* ai = brain();
            if (!ai || ai->knockedOut()) return;
            const engine::Vec3 me = player.feet(), she = her()->position();
            if (ai->seePlayer || ai->hagwenIsFollow || (storey(she.y) == storey(me.y) && flatDistance(she, me) < 9.0f))
                return;
            if (i % 30 == 0 && !stairsWatched(dest)) return;
            player.step();
        }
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

    /// Which flights of the stair core a point there belongs to (a bit each): 1 the cellar
    /// flight (with its foot and its top at the hall's north end), 2 the flight up (with its foot
    /// at the hall's south end and its top on the upper floor). One flight does not see the other.
    static int flightAt(engine::Vec3 p) {
        int f = 0;
        if (p.y < -0.3f || (std::abs(p.y) <= 0.3f && p.z > 9.0f)) f |= 1;
        if (p.y > 0.3f || (std::abs(p.y) <= 0.3f && p.z < 8.0f)) f |= 2;
        return f;
    }

    /// `p` lies on the flight of stairs she stands on or at.
    bool onHerFlight(engine::Vec3 p) {
        GameObject* h = her();
        if (!h) return false;
        const engine::Vec3 she = h->position();
        return inStairCore(she) && inStairCore(p) && (flightAt(p) & flightAt(she)) != 0;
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
    /// Walks made while keeping away go at once: no waiting for a clear way first.
    struct NoWaiting {
        support::ScriptedPlayer& p;
        std::function<void(engine::Vec3)> saved = std::exchange(p.beforeWalk, nullptr);
        ~NoWaiting() { p.beforeWalk = std::move(saved); }
    };

    bool hide() {
        NoWaiting now{player};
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
            // She only looks under a bed she has followed him to: while she neither sees nor
            // follows him, a bed near her is as good as any.
            auto* ai = brain();
            const bool unseen = ai && !ai->seePlayer && !ai->hagwenIsFollow;
            const float pastRange = h.button && unseen ? 3.0f : 5.0f;
            const float spotRange = h.button && unseen ? 3.0f : 6.0f;
            float length = 0;
            bool past = false;
            for (size_t i = 0; i < way.size(); ++i) {
                if (i) length += glm::length(way[i] - way[i - 1]);
                const engine::Vec3 she = her()->position();
                past = past || (storey(she.y) == storey(way[i].y) && flatDistance(she, way[i]) < pastRange) ||
                       onHerFlight(way[i]);
            }
            const engine::Vec3 she = her()->position();
            if (past || (storey(she.y) == storey(spot.y) && flatDistance(she, spot) < spotRange)) continue;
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
        // Under the bed: wait until she has gone and the way is clear (or she finds him: then
        // the day ends, and the next one wakes him beside a bed he must not slide under again).
        const float day = dayHub() ? dayHub()->daysCounter : 0;
        for (int i = 0; i < 60 * 150; ++i) {
            auto* ai = brain();
            if (ai && (ai->playerGetCaught || ai->hagwenLookUnderBed)) say("found under the bed");
            if (ai && (ai->playerGetCaught || ai->hagwenLookUnderBed)) return true;
            if (dayHub() && dayHub()->daysCounter != day) return true;
            if (i % 30 == 0 && i > 60 * 3 && safeToLeave(bestSpot) && (!trip_ || tripSafe(*trip_))) break;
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
            if (ai->playerGetCaught || !player.hasControl()) say("found in " + std::string(h.zone));
            if (ai->playerGetCaught || !player.hasControl()) return true;
            if (i % 30 == 0 && i > 60 * 3 && safeToLeave(front) && (!trip_ || tripSafe(*trip_))) break;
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
        auto* agent = h ? h->getComponent<engine::NavMeshAgent>() : nullptr;
        const engine::Vec3 to = agent ? agent->destination() : engine::Vec3{};
        std::snprintf(buf, sizeof buf, " (she at %.1f %.1f %.1f to %.1f %.1f %.1f, sees %d, follows %d, hears %d)", she.x,
                      she.y, she.z, to.x, to.y, to.z, ai ? int(ai->seePlayer) : -1, ai ? int(ai->hagwenIsFollow) : -1,
                      ai ? int(ai->hagwenHearObject) : -1);
        player.trace.push_back("[" + std::to_string(player.frame()) + "] " + what + buf);
    }

    void evade() {
        NoWaiting now{player};
        say("evade");
        if (stairsOnly_ && !inStairCore(player.feet())) { // on the flight itself he must get off it
            stairsOnly_ = false;
            const engine::Vec3 dest = player.lastDestination;
            // She may come up (or down) the flight: out of sight until she has gone her way.
            const bool waiting = trip_.has_value();
            if (!waiting) trip_ = dest;
            const bool hid = hide();
            if (!waiting) trip_.reset();
            if (hid) return;
            waitOutTheStairs(dest);
            if (!danger(player.feet()) || stairsOnly_) return;
        }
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
                for (const engine::Vec3& c : way) {
                    if (storey(c.y) == storey(she.y) && flatDistance(c, she) < 8) score -= 40; // past her
                    if (onHerFlight(c)) score -= 40;
                }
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

    /// The garage's side door stays locked: a person goes down through the cellar, the secret
    /// room and the tunnel, and up its stairs through the grate.
    bool throughTheTunnel(support::ScriptedPlayer& p, engine::Vec3 dest) {
        const bool inGarage = dest.x > 28.0f && dest.z > 6.0f && dest.z < 15.0f && storey(dest.y) == 1;
        GameObject* grate = find("Fixtures/TunnelLockFrame/TunnelLock");
        auto* lock = grate ? grate->getComponent<house::moveTunnellock>() : nullptr;
        if (!inGarage || !lock) return false;
        say("through the tunnel");
        waitForAClearWay({26.0f, -3.4f, 12.0f});
        if (!p.walkTo({26.0f, -3.4f, 12.0f}, 0.8f)) return false;
        if (!p.walkTo({29.5f, -2.6f, 12.0f}, 0.6f)) return false;
        if (!lock->LockMoved) {
            p.pushToward({34.8f, 0.0f, 12.0f}, 6, [&] { return lock->LockMoved; }, 1.0f);
            p.idle(1.3); // the grate swings aside
        }
        return p.pushToward({34.8f, 0.0f, 12.0f}, 6, [&] { return p.feet().x > 34.0f; }, 1.0f);
    }

    days::CheckExitDoor& door() { return *game.at("GameController").getComponent<days::CheckExitDoor>(); }
    GameObject* find(const std::string& path) { return game.w().findPath(path); }
    bool tagged(const std::string& path, std::string_view tag) {
        GameObject* o = find(path);
        return o && o->tag() == tag;
    }
    bool inEnding() { return game.w().activeSceneName() == core::scenes::End; }
    player::pickUp* hub() {
        GameObject* rig = find("Player");
        return rig ? rig->getComponent<player::pickUp>() : nullptr;
    }
    void useAt(const char* path) {
        if (GameObject* o = find(path)) player.use(*o);
    }

    /// Works through the goals in order; after a capture the player waits for the next day and
    /// goes on with the first goal not done. False when a goal cannot be reached at all.
    bool play(const std::vector<Goal>& goals, int maxTries = 60) {
        int tries = 0;
        while (!inEnding()) {
            freeFromTrap();
            if (!player.waitForControl(90)) {
                auto* days = dayHub();
                GameObject* rig = find("Player");
                auto* ai = brain();
                say("out of the game in " + std::string(game.w().activeSceneName()) + " on day " +
                    std::to_string(days ? int(days->daysCounter) : -1) + ": rig " +
                    std::to_string(rig && rig->activeInHierarchy()) + " stick " +
                    std::to_string(player.shown("UI/JoystickParent")) + " taken " +
                    std::to_string(hub() && hub()->playerTaken) + " bed " +
                    std::to_string(ai && ai->playerHidingUnderBed) + " caught " +
                    std::to_string(ai && ai->playerGetCaught) + " hiding " + std::to_string(ai && ai->playerHiding));
                return inEnding();
            }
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
            if (next != lastGoal_) {
                lastGoal_ = next;
                auto* days = dayHub();
                say("goal " + next->name + " on day " + std::to_string(days ? int(days->daysCounter) : -1));
            }
            if (danger(player.feet())) evade();
            next->act();
            if (!next->done() && player.hasControl() && danger(player.lastDestination)) evade();
            if (!next->done()) player.idle(0.5);
            if (player.caught() && !inEnding()) { // the escape takes the rig away too
                auto* days = dayHub();
                say("caught on day " + std::to_string(days ? int(days->daysCounter) : -1));
            }
        }
        return true;
    }
    const Goal* lastGoal_ = nullptr;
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
        {
            const engine::Vec3 t = holding()->position(), me = player.feet();
            char at[96];
            std::snprintf(at, sizeof at, "caught in a bear trap at %.2f %.2f %.2f (feet %.2f %.2f %.2f)", t.x, t.y, t.z, me.x,
                          me.y, me.z);
            say(at);
        }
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
        const size_t from = t.size() > 400 ? t.size() - 400 : 0;
        for (size_t i = 0; i < from; ++i) // the run's milestones, then its end in full
            if (t[i].find("] goal ") != std::string::npos || t[i].find("] caught ") != std::string::npos)
                out += t[i] + "\n";
        for (size_t i = from; i < t.size(); ++i) out += t[i] + "\n";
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
             WholeGame::NoWaiting now{p};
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
// Any change to the game or to the scripted player sends a run another way; with
// HAGWEN_WHOLE_GAME_SEED=N a run plays seed N instead, to look for a seed that gets out again.
constexpr uint64_t kWayOutSeed = 12;
constexpr uint64_t kTeddySeed = 35;
uint64_t seedOr(uint64_t seed) {
    const char* s = std::getenv("HAGWEN_WHOLE_GAME_SEED");
    return s ? std::strtoull(s, nullptr, 10) : seed;
}

TEST(WholeGame, OnNormalFromTheFirstFrameThroughInputOnlyOutToTheFirstEnding) {
    const uint64_t seed = seedOr(kWayOutSeed);
    WholeGame g(seed);
    ASSERT_TRUE(g.player.waitForControl(60)) << g.trace();
    const auto goals = wayOut(g);
    const bool out_ = g.play(goals);
    keepTheLog(g, "way_out");
    ASSERT_TRUE(out_) << g.trace();
    const int64_t out = g.player.frame();
    const uint64_t hash = g.game.w().stateHash();
    expectEnding(g, false);
    expectReplayMatches(g, seed, out, hash);
}

TEST(WholeGame, TheTeddyInTheCradleFirstThenOutToTheSecondEnding) {
    const uint64_t seed = seedOr(kTeddySeed);
    WholeGame g(seed);
    ASSERT_TRUE(g.player.waitForControl(60)) << g.trace();
    const auto goals = teddyThenWayOut(g);
    const bool out_ = g.play(goals);
    keepTheLog(g, "teddy"); // a failed run too: it can be watched in the window
    ASSERT_TRUE(out_) << g.trace();
    const int64_t out = g.player.frame();
    const uint64_t hash = g.game.w().stateHash();
    expectEnding(g, true);
    expectReplayMatches(g, seed, out, hash);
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
