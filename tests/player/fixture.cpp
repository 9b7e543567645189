/*
 * Builds the worlds that the player tests run in, from a temporary content folder up to a player
 * at rest on the floor. The folder is written once and holds a generated scene beside links to the
 * game's own assets. GameWorld registers the component classes, then creates a world over a
 * content folder and installs the services; House loads the generated scene into such a world,
 * looks up the rig's parts and steps frames until it settles. Lookups by path go through at(),
 * which reports a missing object as a test failure and still returns something usable.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/names.h"
#include "days/register.h"
#include "enemy/register.h"
#include "frontend/register.h"
#include "house/register.h"
#include "player/register.h"
#include "engine/setup.h"
#include "frontend/saveSensitivityData.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/pickUp.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"
#include "tests/support/game_start.h"

namespace fs = std::filesystem;

namespace test {

namespace {
// Here c is the centre of the box and s its full size. The extra pair of braces around the
// component makes "components" a list with one entry instead of an object.
engine::Json box(const char* name, engine::Vec3 c, engine::Vec3 s, std::string_view tag) {
    return {{"name", name},
            {"tag", tag},
            {"position", {c.x, c.y, c.z}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {s.x, s.y, s.z}}}}}}}};
}
engine::Json anchor(std::string_view name, engine::Vec3 p) { return {{"name", name}, {"position", {p.x, p.y, p.z}}}; }
} // namespace

const std::string& smallHouseContent() {
    // Made once per test process and removed when it ends.
    struct Folder {
        std::string path;
        // The error code overload keeps a failed removal from throwing out of a destructor.
        // remove_all deletes symbolic links without following them, so the game's own folders stay
        // untouched.
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    // A static local is initialised on the first call only, so later calls return the same path
    // and the reference stays good until the process ends.
    static const Folder folder{[] {
        const fs::path game(HAGWEN_CONTENT_DIR);
        // The process id gives test processes running side by side separate folders.
        const fs::path d = fs::temp_directory_path() / ("hagwen-player-test-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id is cleared first, because creating
        // a link over an existing one would throw.
        fs::remove_all(d);
        fs::create_directories(d / "scenes");
        for (const auto& e : fs::directory_iterator(game))
            if (e.is_directory() && e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), d / e.path().filename());
        // "scenes" is a real directory here, since it needs its own Scene.json. Only its "Scene"
        // subfolder is linked, which is where the included files below come from.
        fs::create_directory_symlink(game / "scenes" / "Scene", d / "scenes" / "Scene");
        std::ofstream(d / "build.json") << R"({"scenes": ["Scene"]})";

        engine::Json real;
        std::string err;
        engine::readJsonFile((game / "scenes" / "Scene.json").string(), real, err);
        engine::Json scene;
        scene["tags"] = real.value("tags", engine::Json::array());
        scene["include"] = {"Scene/player.json", "Scene/items.json", "Scene/days.json", "Scene/hiding.json",
                            "Scene/hide_buttons.json"};
        const float x = kSpawn.x;
        // Tops lie at centre plus half the height: floor at y 0, gravel at 0.01, grass at 0.02.
        // The patches thus stand just proud of the floor, and a ray cast down onto one meets it
        // before the floor.
        scene["objects"] = {
            // The floor reaches under every item of items.json, so no navigation tile holds
            // only an item's little box.
            box("Floor", {-5, -0.5f, 5}, {110, 1, 80}, core::tags::Golv),
            box("Gravel", {x, -0.49f, (kGravelZ0 + kGravelZ1) / 2}, {4, 1, kGravelZ1 - kGravelZ0}, core::tags::Grus),
            box("Grass", {x, -0.48f, (kGrassZ0 + kGrassZ1) / 2}, {4, 1, kGrassZ1 - kGrassZ0}, "Terrain"),
            anchor(core::objects::PlayerSpawn, kSpawn),
            anchor("PlayerResetPos", {x, kSpawn.y, -8}),
            // The enemy the rig writes to, with her brain switched off.
            {{"name", core::objects::HagwenParent},
             {"position", {x + 25, 0, 25}},
             {"components", {{{"type", "EnemyAIHagwen"}, {"enabled", false}}}}},
        };
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the path is returned.
        std::ofstream(d / "scenes" / "Scene.json") << scene.dump(1);
        return d.string();
    }()};
    return folder.path;
}

GameWorld::GameWorld(const std::string& contentDir, uint64_t seed) {
    engine::registerEngineComponents();
    // The player's own modules and the house's (the rig and the teddy carry puzzle classes).
    player::registerPlayerComponents();
    enemy::registerEnemyComponents();
    days::registerDaysComponents();
    frontend::registerFrontendComponents();
    house::registerHouseComponents();
    frontend::saveSensitivityData::forget();
    world = std::make_unique<engine::World>(engine::WorldConfig{seed, contentDir});
    // The world is handed a pointer to a member. prefs is declared before world, so it is
    // destroyed after it; swapping the two would leave the world with a dangling pointer while it
    // shuts down.
    world->setPreferences(&prefs);
    engine::installServices(*world, engine::EngineOptions{});
}

void GameWorld::frames(int n, const engine::InputFrame& in) {
    // Every step gets the same input, so a touch in its Began phase would begin again each frame.
    // tap() therefore sends its own two frames.
    for (int i = 0; i < n; ++i) world->step(support::kFrame, in);
}

void GameWorld::hold(int n, std::initializer_list<std::pair<const char*, float>> axes) {
    engine::InputFrame in;
    for (auto& [name, v] : axes) in.rawAxes[name] = v;
    frames(n, in);
}

void GameWorld::tap(engine::Vec2 px, int finger) {
    // Both frames carry the same finger number, which makes them one touch that begins and ends.
    engine::InputFrame down, up;
    down.touches.push_back({finger, px, {}, engine::TouchPhase::Began, 1});
    up.touches.push_back({finger, px, {}, engine::TouchPhase::Ended, 1});
    world->step(support::kFrame, down);
    world->step(support::kFrame, up);
}

std::vector<std::string> GameWorld::played() const {
    std::vector<std::string> out;
    for (const auto& r : audio().played()) out.emplace_back(r.clip);
    return out;
}

void GameWorld::clearPlayed() { audio().clearPlayed(); }

engine::GameObject& GameWorld::at(const std::string& path) const {
    engine::GameObject* o = world->findPath(path);
    if (!o) {
        // ADD_FAILURE marks the test as failed but carries on, so a reference must still be
        // returned. The spare world is static, which keeps the placeholder alive after this call.
        // The placeholder has no components added, so callers have to expect null from
        // getComponent on it.
        ADD_FAILURE() << "no object " << path;
        static engine::World spare;
        return spare.createObject("missing " + path);
    }
    return *o;
}

engine::Vec2 GameWorld::centerOf(const std::string& path) const {
    auto* t = at(path).getComponent<engine::ScreenTexture>();
    if (!t) {
        // For a path that does not exist this is a second failure after the one from at().
        ADD_FAILURE() << path << " has no screen texture";
        return {};
    }
    return t->screenRect().center();
}

House::House(uint64_t seed) : GameWorld(smallHouseContent(), seed) {
    if (!world->loadSceneNow(core::scenes::Game)) {
        ADD_FAILURE() << "the small house did not load";
        // Leaving here keeps all the pointers of House null, so a test that goes on must not use
        // them.
        return;
    }
    support::finishGameStart(*world);
    player = &at("Player");
    head = &at("Player/CameraShakeAnim");
    camera = &at("Player/CameraShakeAnim/HeadBob/Main Camera");
    cc = player->getComponent<engine::CharacterController>();
    fps = player->getComponent<player::FPSControllerNEW>();
    hub = player->getComponent<player::pickUp>();
    steps = camera->getComponent<player::Footsteps>();
    look = camera->getComponent<player::CameraFollowExample>();
    bob = at("Player/CameraShakeAnim/HeadBob").getComponent<engine::ClipPlayer>();
    stick = at("UI/JoystickParent/Joystick").getComponent<player::Joystick>();
    crawl = at("UI/CrouchButtonParent/PlayerHukarSigButton").getComponent<player::playerCrawl>();
    fx = at("SoundEffects").getComponent<player::soundEffects>();
    overlays = at("GameController").getComponent<player::playerInBeartrap>();
    frames(1); // starts run: the rig goes to PlayerSpawn
    // Quat takes w first, so this is the identity rotation, facing +z. It comes after the first
    // frame because that frame moves the rig to its spawn.
    player->setRotation(engine::Quat(1, 0, 0, 0));
    frames(20); // at rest on the floor
}

void House::place(engine::Vec3 p) {
    player->setPosition(p);
    player->setRotation(engine::Quat(1, 0, 0, 0));
    // Without this the speed from before the move would carry on at the new place. The frames that
    // follow let the rig come to rest on the ground.
    fps->velocity = engine::Vec3(0);
    frames(20);
}

engine::Vec3 House::eye() const { return at("Player/CameraShakeAnim/HeadBob/Main Camera/SeeRay").position(); }

void House::aimAt(engine::Vec3 p) {
    engine::GameObject& ray = at("Player/CameraShakeAnim/HeadBob/Main Camera/SeeRay");
    // Only the ray object turns; body and camera keep their direction. The point must differ from
    // the ray's own position, or there is no direction to look along.
    ray.setRotation(engine::lookRotation(p - ray.position()));
}

void House::putInFront(engine::GameObject& item, float distance, float sideways) {
    const engine::Vec3 e = eye();
    // In front means along world +z, so this holds only while the player faces that way, as after
    // place(). By default the item lands 2 m ahead and 0.5 m below the eye, so a level ray passes
    // above its origin and aimAt() can tilt it down.
    item.setPosition({e.x + sideways, e.y - 0.5f, e.z + distance});
    item.setRotation(engine::Quat(1, 0, 0, 0));
}

} // namespace test
