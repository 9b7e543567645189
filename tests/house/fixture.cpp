/*
 * Builds the two worlds the house tests step. Both constructors register the engine and game
 * components first, then create the world and install its services, before any object or scene is
 * made in it. One world starts with a bare floor and is filled by the test through fixture() and
 * player(); the other loads the game scene and runs its start. Their seeds are fixed at 3 and 5.
 */
#include "fixture.h"

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/setup.h"
#include "tests/support/game_start.h"

namespace test {

DoorWorld::DoorWorld() {
    engine::registerEngineComponents();
    app::registerGameComponents();
    world = std::make_unique<engine::World>(engine::WorldConfig{.seed = 3, .contentDir = HAGWEN_CONTENT_DIR});
    engine::installServices(*world, engine::EngineOptions{});
    // The game scene's own tag list: a tag the code writes that the scene lacks is logged.
    engine::Json scene;
    std::string err;
    EXPECT_TRUE(engine::readJsonFile(std::string(HAGWEN_CONTENT_DIR) + "/scenes/Scene.json", scene, err)) << err;
    world->setTags(scene.value("tags", std::vector<std::string>{}));
    // A floor so the physics world has something static in it.
    auto& floor = world->createObject("Floor");
    // The box is 1 high around y = -0.5, so its upper face lies at y = 0.
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>()->size = {40, 1, 40};
}

void DoorWorld::tapEnd(engine::Vec2 px) {
    engine::InputFrame in;
    in.touches.push_back({.fingerId = 0, .position = px, .phase = engine::TouchPhase::Ended});
    world->step(support::kFrame, in);
}

engine::AudioClipRef DoorWorld::sound(const std::string& name) {
    // 2205 zero samples at 22050 per second last 0.1 s.
    return engine::AudioClipRef(engine::AudioClip::fromSamples(name, 1, 22050, std::vector<int16_t>(2205, 0)));
}

engine::ClipPtr DoorWorld::clip(const std::string& name) {
    std::string error;
    auto c = engine::parseClip(engine::Json::parse(R"({"length": 0.6, "curves": [{"path": "", "property": "rotation",
                                                      "keys": [[0, 0, 0, 0], [0.6, 0, -30, 0]]}]})"),
                               "test", name, error);
    EXPECT_TRUE(c) << error;
    return c;
}

engine::GameObject& DoorWorld::fixture(const std::string& name, const std::string& tag,
                                       const std::vector<std::string>& clips, engine::Vec3 hinge) {
    engine::GameObject& o = world->createObject(name);
    o.setPosition(hinge);
    o.setTag(tag);
    auto* player = o.addComponent<engine::ClipPlayer>();
    player->playAutomatically = false;
    for (const auto& c : clips) player->addClip(clip(c), c);
    o.addComponent<engine::AudioSource>()->playOnAwake = false;
    // Must be added before the trigger box, so that a lookup of the first collider finds the solid
    // one. With centre x 0.5 and width 1 the leaf runs from the hinge at x = 0 to x = 1.
    auto* solid = o.addComponent<engine::BoxCollider>();
    solid->center = {0.5f, 1.5f, 0};
    solid->size = {1, 3, 0.05f};
    auto* volume = o.addComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0.5f, 1.5f, 0};
    volume->size = {1.6f, 3, 2.4f};
    o.addComponent<engine::Rigidbody>()->setKinematic(true);
    auto* obstacle = o.addComponent<engine::NavMeshObstacle>();
    obstacle->center = solid->center;
    obstacle->size = solid->size;
    return o;
}

engine::CharacterController& DoorWorld::player(engine::Vec3 feet) {
    engine::GameObject& o = world->createObject("Player");
    o.setTag("Player");
    // Half of the 2.76 height is 1.38, so the extra 0.01 starts the capsule just clear of the
    // floor.
    o.setPosition(feet + engine::Vec3(0, 1.39f, 0));
    auto* c = o.addComponent<engine::CharacterController>();
    c->height = 2.76f;
    c->radius = 0.4f;
    return *c;
}

SceneWorld::SceneWorld() {
    engine::registerEngineComponents();
    app::registerGameComponents();
    world = std::make_unique<engine::World>(engine::WorldConfig{.seed = 5, .contentDir = HAGWEN_CONTENT_DIR});
    // The struct declares prefs before world, so it outlives the world that was given its address.
    world->setPreferences(&prefs);
    engine::installServices(*world, engine::EngineOptions{});
    EXPECT_TRUE(world->loadSceneNow("Scene"));
    support::finishGameStart(*world);
    support::stepFrames(*world, 3);
}

} // namespace test
