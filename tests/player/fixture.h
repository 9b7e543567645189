// Worlds for the player's tests. A small house: a floor, a gravel and a grass patch, and the
// game's own player rig, controls, sound library and items (content/scenes/Scene/player.json
// and items.json) loaded as the scene "Scene" from a content folder that shares every other
// asset with the game. Every service is installed; sound is recorded.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "tests/support/support.h"

namespace player {
class CameraFollowExample;
class FPSControllerNEW;
class Footsteps;
class Joystick;
class pickUp;
class playerCrawl;
class playerFallingSound;
class playerInBeartrap;
class soundEffects;
} // namespace player

namespace test {

/// Where the small house puts the player (capsule centre) and its patches.
inline constexpr engine::Vec3 kSpawn{-20, 1.4f, 0};
inline constexpr float kGravelZ0 = 6, kGravelZ1 = 10;  ///< "grus" across x -22..-18
inline constexpr float kGrassZ0 = 10, kGrassZ1 = 14;   ///< "Terrain" after the gravel

/// A content folder whose "Scene" is the small house with the game's player and item files.
const std::string& smallHouseContent();

/// A headless world with every engine and game class registered and every service installed.
struct GameWorld {
    engine::Preferences prefs;
    std::unique_ptr<engine::World> world;

    explicit GameWorld(const std::string& contentDir, uint64_t seed = 1);
    engine::World& w() { return *world; }
    void frames(int n) { support::stepFrames(*world, n); }
    /// Frames with the same input each.
    void frames(int n, const engine::InputFrame& in);
    /// Frames with these axes held.
    void hold(int n, std::initializer_list<std::pair<const char*, float>> axes);
    /// A touch that begins and ends at a pixel (two frames).
    void tap(engine::Vec2 px, int finger = 0);
    /// Clip names of the sounds started since the last clear, in order.
    std::vector<std::string> played() const;
    void clearPlayed();
    engine::AudioService& audio() const { return *world->service<engine::AudioService>(); }
    /// An object that must exist (by path, inactive ones too); fails the test otherwise.
    engine::GameObject& at(const std::string& path) const;
    /// Centre of an object's screen texture, pixels.
    engine::Vec2 centerOf(const std::string& path) const;
};

/// The small house with the player standing on the floor, facing +z.
struct House : GameWorld {
    engine::GameObject* player = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* camera = nullptr;
    engine::CharacterController* cc = nullptr;
    player::FPSControllerNEW* fps = nullptr;
    player::Footsteps* steps = nullptr;
    player::CameraFollowExample* look = nullptr;
    player::Joystick* stick = nullptr;
    player::playerCrawl* crawl = nullptr;
    player::pickUp* hub = nullptr;
    player::soundEffects* fx = nullptr;
    player::playerInBeartrap* overlays = nullptr;
    engine::ClipPlayer* bob = nullptr;

    explicit House(uint64_t seed = 1);
    /// Puts the rig at a place, facing +z, at rest.
    void place(engine::Vec3 p);
    /// Turns the use ray toward a point.
    void aimAt(engine::Vec3 p);
    /// Moves a scene object (and its collider) to a place in front of the player.
    void putInFront(engine::GameObject& item, float distance = 2.0f, float sideways = 0);
    /// Where the use ray starts.
    engine::Vec3 eye() const;
};

} // namespace test
