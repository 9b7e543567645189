// The enemy's agent alone in the real house (her brain switched off, at her patrol pace):
// every walk between patrol points arrives in good time, and her feet stay on the mesh
// surface all the way, up and down every stair ramp.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/setup.h"
#include "tests/support/support.h"
#include "tests/support/game_start.h"

namespace {

using engine::GameObject;
using engine::Vec3;

using support::kFrame;
constexpr float kPace = 1.2f; // her patrol speed, m/s

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Walk {
    bool arrived = false;
    float limit = 0;
    float biggestRise = 0; ///< largest height change in one frame, m
    float worstOffMesh = 0; ///< largest distance of her feet from the mesh surface, m
    Vec3 end{0};
};

struct HouseWalk {
    engine::Preferences prefs;
    std::unique_ptr<engine::World> world;
    engine::NavigationWorld* nav = nullptr;
    GameObject* her = nullptr;
    engine::NavMeshAgent* agent = nullptr;

    HouseWalk() {
        engine::registerEngineComponents();
        app::registerGameComponents();
        world = std::make_unique<engine::World>(engine::WorldConfig{1, HAGWEN_CONTENT_DIR});
        world->setPreferences(&prefs);
        engine::installServices(*world, {});
        if (!world->loadSceneNow("Scene") || !support::finishGameStart(*world)) return;
        nav = world->service<engine::NavigationWorld>();
        her = world->find("HagwenParent");
        if (!her) return;
        if (engine::Component* brain = her->getComponent("EnemyAIHagwen")) brain->setEnabled(false);
        agent = her->getComponent<engine::NavMeshAgent>();
        if (agent) agent->speed = kPace;
    }
    bool ready() const { return nav && nav->hasMesh() && agent; }

    Vec3 point(const std::string& name) const {
        const GameObject* o = world->find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? o->position() : Vec3(0);
    }
    /// Puts her there the way the game does: object off, moved, on.
    void place(Vec3 at) {
        her->setActive(false);
        her->setPosition(at);
        her->setActive(true);
        world->step(kFrame);
    }
    /// Walks to `target`, allowing a quarter more than the path's length takes at her pace.
    Walk walkTo(Vec3 target) {
        Walk w;
        if (!agent->setDestination(target)) return w;
        w.limit = agent->remainingDistance() / kPace * 1.25f + 3.0f;
        Vec3 last = her->position();
        for (long f = 1; f <= std::lround(w.limit / kFrame); ++f) {
            world->step(kFrame);
            const Vec3 p = her->position();
            w.biggestRise = std::max(w.biggestRise, std::fabs(p.y - last.y));
            last = p;
            const Vec3 feet = p - engine::kUp * agent->baseOffset;
            Vec3 surface;
            const float off = nav->samplePosition(feet, 0.5f, surface) ? glm::length(surface - feet) : 0.5f;
            w.worstOffMesh = std::max(w.worstOffMesh, off);
            if (agent->velocity() == Vec3(0) && agent->remainingDistance() < 0.05f) {
                w.arrived = true;
                break;
            }
        }
        w.end = her->position();
        return w;
    }
};

/// Everything a walk between two patrol points must show.
void expectGoodWalk(const Walk& w, Vec3 target, const std::string& what) {
    EXPECT_TRUE(w.arrived) << what << ": stuck at (" << w.end.x << ", " << w.end.y << ", " << w.end.z << ") after "
                           << w.limit << " s";
    EXPECT_LT(flatDistance(w.end, target), 0.1f) << what;
    EXPECT_NEAR(w.end.y, target.y, 0.15f) << what;
    // A stair step is within the climb height; a storey in one frame means she was in the ramp.
    EXPECT_LT(w.biggestRise, 0.45f) << what;
    EXPECT_LT(w.worstOffMesh, 0.1f) << what;
}

TEST(NavHouse, WalksToEveryPatrolPointInTurn) {
    HouseWalk h;
    ASSERT_TRUE(h.ready());
    h.place(h.point("HagwenStartPos"));
    for (int i = 1; i <= 16; ++i) {
        const std::string name = "Nav" + std::to_string(i);
        const Vec3 target = h.point(name);
        const Walk w = h.walkTo(target);
        expectGoodWalk(w, target, "to " + name);
        if (!w.arrived) h.place(target); // the next walk starts where it should
    }
}

// On each storey's hall these paths turn at a corner where four mesh tiles meet and then run
// along a tile border. The step through that corner may land on a polygon off the path; the
// agent must walk on from there, not rock by two centimetres in front of the corner.
TEST(NavHouse, WalksOnWhereItsPathTurnsAtATileCorner) {
    struct Leg {
        const char* from;
        const char* to;
    };
    const Leg legs[] = {
        {"Nav14", "Nav13"}, // attic hall, towards its stairs
        {"Nav13", "Nav4"},  // ground hall, west to the living-room door
        {"Nav12", "Nav2"},  // cellar hall, west to its far room
    };
    HouseWalk h;
    ASSERT_TRUE(h.ready());
    for (const Leg& leg : legs) {
        h.place(h.point(leg.from));
        const Vec3 target = h.point(leg.to);
        expectGoodWalk(h.walkTo(target), target, std::string(leg.from) + " to " + leg.to);
    }
}

// Up the cellar stairs to the kitchen, up to the upper floor, up to the attic, and all the
// way down again. These paths hug the ramps' walls, right on the rims of their polygons, where
// a height lookup strictly inside the polygon fails: her height must follow the slope there.
TEST(NavHouse, FollowsEveryStairRampUpAndDown) {
    const char* stops[] = {"Nav3", "Nav6", "Nav13", "Nav14", "Nav15", "Nav13", "Nav6", "Nav3"};
    HouseWalk h;
    ASSERT_TRUE(h.ready());
    h.place(h.point(stops[0]));
    for (size_t i = 1; i < std::size(stops); ++i) {
        const Vec3 target = h.point(stops[i]);
        const Walk w = h.walkTo(target);
        expectGoodWalk(w, target, std::string(stops[i - 1]) + " to " + stops[i]);
        if (!w.arrived) h.place(target);
    }
}

} // namespace
