// Small worlds for the door tests, built in code: fixtures with a clip player holding short test
// clips under the door clip names, a sound source, a collider, a trigger volume, a kinematic
// body and a navigation obstacle, as the house's fixtures carry them. Every engine service is
// installed, sound is recorded, and the scene's real tag list is declared. Step them with
// tests/support/support.h.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/preferences.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "tests/support/support.h"

namespace test {

struct DoorWorld {
    std::unique_ptr<engine::World> world;

    DoorWorld();
    engine::World& w() { return *world; }
    /// One frame in which a touch ends on a pixel.
    void tapEnd(engine::Vec2 px);

    /// A silent sound clip of its own name.
    static engine::AudioClipRef sound(const std::string& name);
    /// A 0.6 s "once" clip that turns its object, under the given name.
    static engine::ClipPtr clip(const std::string& name);
    engine::AudioService& audio() const { return *world->service<engine::AudioService>(); }
    size_t played(const std::string& clip) const { return audio().timesPlayed(clip); }

    /// A fixture object: tag, ClipPlayer with test clips of these names, AudioSource, a solid box
    /// (first collider) 1 x 3 x 0.05 beside its hinge, a trigger volume around it, a kinematic
    /// body and a NavMeshObstacle. Its reactor is added by the caller.
    engine::GameObject& fixture(const std::string& name, const std::string& tag, const std::vector<std::string>& clips,
                                engine::Vec3 hinge = {0, 0, 0});
    /// The player: a capsule tagged "Player" whose feet stand at `feet`.
    engine::CharacterController& player(engine::Vec3 feet);
};

/// The real game scene "Scene", headless at a fixed seed, three frames in.
struct SceneWorld {
    engine::Preferences prefs;
    std::unique_ptr<engine::World> world;

    SceneWorld();
    engine::World& w() { return *world; }
    engine::GameObject* at(const std::string& path) const { return world->findPath(path); }
};

} // namespace test
