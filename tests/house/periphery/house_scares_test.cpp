// The scares where the house places them: a player walking into each place meets it, and
// none of them adds to the enemy's navigation mesh.
#include "app/game_setup.h"
#include "engine/setup.h"
#include "fixture.h"
#include "house/apparitions.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct House {
    std::unique_ptr<engine::World> world;
    GameObject* player = nullptr;
    House() {
        engine::registerEngineComponents();
        app::registerGameComponents();
        world =
            std::make_unique<engine::World>(engine::WorldConfig{.seed = 9, .contentDir = HAGWEN_CONTENT_DIR});
        engine::installServices(*world, engine::EngineOptions{});
        EXPECT_TRUE(world->loadSceneNow("Scene"));
        if (GameObject* enemy = world->find("HagwenParent")) enemy->setActive(false);
        player = world->find("Player");
        EXPECT_NE(player, nullptr);
        frames(30);
    }
    void frames(int n) { support::stepFrames(*world, n); }
    void seconds(double s) { support::stepFor(*world, s); }
    GameObject& at(const std::string& path) {
        GameObject* o = world->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// The player's feet at a point, and a few frames for the zones to notice.
    void walkTo(Vec3 feet) {
        player->setPosition(feet + Vec3(0, 1.4f, 0));
        frames(3);
    }
    size_t played(const std::string& clip) const {
        return world->service<engine::AudioService>()->timesPlayed(clip);
    }
};

TEST(HouseScares, AWalkThroughTheHouseMeetsEveryScare) {
    House h;
    // Upper hall: walking south past the attic stair, the ghost girl fades in at the far end.
    GameObject& ghost = h.at("Periphery/Apparition/Vorthaine");
    EXPECT_FALSE(ghost.activeSelf());
    h.walkTo({12, 3.4f, 9.5f});
    h.walkTo({12, 3.4f, 8.6f});
    EXPECT_TRUE(ghost.activeSelf());
    h.seconds(4);
    auto* body = h.at("Periphery/Apparition/Vorthaine/Model/Body").getComponent<engine::MeshRenderer>();
    EXPECT_GT(body->material().color.a, 0.6f) << "she has faded in";
    EXPECT_EQ(body->mesh()->triangleCount() > 100, true) << "her body is one combined mesh";
    h.walkTo({12, 3.4f, 2.6f}); // up to her: she is gone at once
    EXPECT_FALSE(ghost.activeSelf());

    // Living room: the mannequin in the corner turns after the player coming in.
    auto* doll = h.at("Periphery/Mannequin").getComponent<house::manikinMove>();
    h.walkTo({10.5f, 0, 4});
    h.walkTo({8.3f, 0, 4});
    EXPECT_TRUE(doll->startStopMoving);
    EXPECT_EQ(h.played("sfxManikin"), 1u);

    // Kitchen: a shadow before the east window, gone 1.3 s later.
    engine::Ref<GameObject> shadow(&h.at("Periphery/KitchenShadow/ShadowFigure"));
    h.walkTo({14, 0, 3});
    h.walkTo({15.9f, 0, 3});
    EXPECT_TRUE(shadow->activeSelf());
    h.seconds(1.5);
    EXPECT_FALSE(shadow);

    // Attic: the bats fly out of the west room at the player in its door, for 2 s.
    GameObject& bats = h.at("Periphery/Bats/BatSwarm");
    h.walkTo({10, 6.8f, 3});
    h.walkTo({8, 6.8f, 3});
    EXPECT_TRUE(bats.activeSelf());
    EXPECT_EQ(h.played("batsFlutter"), 1u);
    h.seconds(2.2);
    EXPECT_FALSE(bats.activeSelf());

    // Cellar: at the stair's foot the mother's face flashes up; her head flies 5 s later.
    engine::Ref<GameObject> scare(&h.at("Periphery/CellarScare/MomScare"));
    GameObject& face = h.at("Periphery/CellarScare/MomScare/MomFace");
    h.walkTo({14.2f, -3.4f, 8});
    h.walkTo({14.2f, -3.4f, 5.2f});
    ASSERT_TRUE(scare);
    EXPECT_TRUE(face.activeSelf());
    EXPECT_EQ(h.played("momScream"), 1u);
    h.seconds(0.3);
    EXPECT_FALSE(face.activeSelf());
    h.seconds(5);
    EXPECT_EQ(h.played("momWhoosh"), 1u);
    h.seconds(5);
    EXPECT_FALSE(scare) << "the whole scare is gone after 10 s";

    // Backyard: the crates by the outhouse come down on the grass.
    GameObject& top = h.at("Periphery/OuthouseCrates/CrateTop");
    GameObject& middle = h.at("Periphery/OuthouseCrates/CrateMiddle");
    h.walkTo({31.1f, 0, 21});
    h.walkTo({31.1f, 0, 23.3f});
    EXPECT_EQ(h.played("crateLoose"), 2u);
    h.seconds(3);
    EXPECT_LT(top.position().y, 0.8f);
    EXPECT_LT(middle.position().y, 0.8f);
    EXPECT_GE(h.played("fallBox"), 1u) << "they thud on the grass";

    // Garage: the loose bumper drops at the side door's first step, and goes 30 s later.
    engine::Ref<GameObject> bumper(&h.at("Periphery/CarBumper"));
    h.walkTo({26.5f, 0, 9});
    h.walkTo({29, 0, 9});
    EXPECT_FALSE(bumper->getComponent<engine::Rigidbody>()->isKinematic);
    h.seconds(30.5);
    EXPECT_FALSE(bumper);
}

TEST(HouseScares, NothingOfThemStandsInTheEnemysNavigationMesh) {
    House h;
    for (engine::Collider* c : h.at("Periphery").getComponentsInChildren<engine::Collider>(true))
        EXPECT_TRUE(c->isTrigger || c->gameObject().getComponentInParent<engine::Rigidbody>())
            << c->gameObject().path() << " would be static geometry";
}

} // namespace
