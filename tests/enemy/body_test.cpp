// Her body and the player's controller: walking up to the player she stops short of him,
// whether she sees him or not, so she never shoves his capsule along or pins it against a
// wall; where she stands, the player can still move.
#include "engine/animation/clip_player.h"
#include "tests/enemy/house_fixture.h"

namespace enemytest {
namespace {

using engine::Vec3;

/// Flat metres the rig moves while one axis is held for a third of a second.
float moved(House& h, const char* axis, float value) {
    engine::GameObject& rig = h.need("Player");
    const Vec3 before = rig.position();
    engine::InputFrame in;
    in.rawAxes[axis] = value;
    for (int i = 0; i < 20; ++i) h.world->step(support::kFrame, in);
    return flatDistance(rig.position(), before);
}

struct Place {
    const char* name;
    Vec3 player; ///< the rig, against what holds it
    Vec3 her;    ///< where she comes from
    float yaw;
};

TEST(Body, SheStopsShortOfThePlayerAndLeavesHimRoomToMove) {
    const Place places[] = {
        {"between her and the hall's west wall", {9.5f, 1.4f, 5.5f}, {12.5f, 0, 5.5f}, -90},
        {"in the kitchen doorway", {15.0f, 1.4f, 3.0f}, {19.0f, 0, 1.5f}, -90},
        {"at the top of the main stair", {14.3f, 4.8f, 10.8f}, {14.2f, 0, 3.5f}, 0},
    };
    for (const Place& p : places) {
        for (bool blind : {false, true}) {
            SCOPED_TRACE(testing::Message() << p.name << (blind ? ", she cannot see him" : ", she sees him"));
            House h;
            ASSERT_TRUE(h.loaded);
            h.run(0.1);
            auto& e = h.her();
            auto* door = h.world->findPath("Fixtures/Doors/HallToKitchen/Door");
            ASSERT_NE(door, nullptr);
            door->getComponentInParent<engine::ClipPlayer>()->play("InnerdoorOpen");
            h.run(2.5);
            if (blind) {
                e.hagwenEye->setActive(false);
                h.body().findChild("HagwenSeeTrigger")->setActive(false);
            }
            h.playerHidden = false;
            e.playerHiding = e.playerInHole = false;
            h.placePlayer(p.player);
            h.placeHer(p.her, p.yaw);
            e.target.reset(&h.need("Player")); // as her volume or her chase makes him her target
            engine::GameObject& rig = h.need("Player");
            float closest = 1e9f;
            // A player she sees is caught within her reach: up to then she keeps her distance.
            const bool caught = h.run(8, [&] {
                if (std::fabs(rig.position().y - 1.4f - h.body().position().y) < 2.0f)
                    closest = std::min(closest, flatDistance(rig.position(), h.body().position()));
                return e.playerGetCaught;
            });
            EXPECT_EQ(caught, !blind);
            EXPECT_GT(closest, 1.1f) << "her body never meets his";
            EXPECT_LT(flatDistance(rig.position(), p.player), 0.2f) << "nor shoves him along";
            if (caught) continue;
            int ways = 0;
            for (auto [axis, value] : {std::pair{"Vertical", 1.0f}, {"Vertical", -1.0f}, {"Horizontal", 1.0f},
                                       {"Horizontal", -1.0f}})
                if (moved(h, axis, value) > 0.2f) ++ways;
            EXPECT_GE(ways, 2) << "he can still move";
        }
    }
}

} // namespace
} // namespace enemytest
