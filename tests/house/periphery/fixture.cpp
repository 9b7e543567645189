/*
 * Builds a world in code and fills it with test objects, taking nothing from the game scene but
 * its tag list. The constructor sets up the world, a listener and a floor; the helpers then add
 * objects to that same world and return references to them. They run no frame themselves, except
 * that moving the player steps two, so a test has to let time pass before it checks what a new
 * object does.
 */
#include "fixture.h"

#include "app/game_setup.h"
#include "engine/setup.h"

namespace periphery_test {

PropsWorld::PropsWorld(const std::string& floorTag, uint64_t seed) {
    engine::registerEngineComponents();
    app::registerGameComponents();
    world =
        std::make_unique<engine::World>(engine::WorldConfig{.seed = seed, .contentDir = HAGWEN_CONTENT_DIR});
    engine::installServices(*world, engine::EngineOptions{});
    engine::Json scene;
    std::string err;
    EXPECT_TRUE(engine::readJsonFile(std::string(HAGWEN_CONTENT_DIR) + "/scenes/Scene.json", scene, err))
        << err;
    world->setTags(scene.value("tags", std::vector<std::string>{}));
    world->createObject("Ears").addComponent<engine::AudioListener>();
    auto& floor = world->createObject("Floor");
    floor.setTag(floorTag);
    // The box is 1 high, so a centre at -0.5 puts its top at 0.
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>()->size = {40, 1, 40};
}

void PropsWorld::seconds(double s) {
    // The microsecond absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame. An `s` of 0 runs no frame at all.
    const double end = world->time.time + s - 1e-6;
    while (world->time.time < end)
        world->step(support::kFrame);
}

engine::AudioClipRef PropsWorld::sound(const std::string& name) {
    return engine::AudioClipRef(
        engine::AudioClip::fromSamples(name, 1, 22050, std::vector<int16_t>(2205, 0)));
}

engine::GameObject& PropsWorld::player(engine::Vec3 feet) {
    engine::GameObject& o = world->createObject("Player");
    o.setTag("Player");
    // Half the 2.76 height is 1.38; the other 0.01 is clearance above the floor. movePlayer() has
    // to use the same offset.
    o.setPosition(feet + engine::Vec3(0, 1.39f, 0));
    auto* c = o.addComponent<engine::CharacterController>();
    c->height = 2.76f;
    c->radius = 0.4f;
    return o;
}

void PropsWorld::movePlayer(engine::GameObject& player, engine::Vec3 feet) {
    player.setPosition(feet + engine::Vec3(0, 1.39f, 0));
    frames(2);
}

engine::GameObject& PropsWorld::volume(const std::string& name, engine::Vec3 at, engine::Vec3 size) {
    engine::GameObject& o = world->createObject(name);
    o.setPosition(at);
    auto* b = o.addComponent<engine::BoxCollider>();
    b->isTrigger = true;
    b->size = size;
    return o;
}

engine::GameObject& PropsWorld::shape(const std::string& name, engine::Vec3 at, engine::GameObject* parent,
                                      engine::Color color) {
    engine::GameObject& o = world->createObject(name, parent);
    // World space, even under a parent.
    o.setPosition(at);
    auto* r = o.addComponent<engine::MeshRenderer>();
    r->meshName = "box";
    r->colorOverride = {true, color};
    return o;
}

engine::GameObject& PropsWorld::prop(const std::string& name, engine::Vec3 at, engine::Vec3 volumeSize) {
    engine::GameObject& o = world->createObject(name);
    o.setPosition(at);
    o.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* v = o.addComponent<engine::BoxCollider>();
    v->isTrigger = true;
    v->size = volumeSize;
    // Kinematic, so the prop hangs where it was placed until something clears the flag.
    o.addComponent<engine::Rigidbody>()->setKinematic(true);
    o.addComponent<engine::AudioSource>()->playOnAwake = false;
    return o;
}

} // namespace periphery_test
