// Small worlds built in code for the periphery's components: every engine service, recorded
// sound, the game scene's tag list, a floor, and helpers for the objects the scares stand on.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "tests/support/support.h"

namespace periphery_test {

struct PropsWorld {
    std::unique_ptr<engine::World> world;

    /// `floorTag`: the tag of the 40 x 40 m floor whose top is at y 0.
    explicit PropsWorld(const std::string& floorTag = "golv", uint64_t seed = 3);
    engine::World& w() { return *world; }
    void frames(int n) { support::stepFrames(*world, n); }
    /// Runs frames until `s` more seconds of game time have passed.
    void seconds(double s);
    double now() const { return world->time.time; }

    /// A silent sound clip of its own name.
    static engine::AudioClipRef sound(const std::string& name);
    engine::AudioService& audio() const { return *world->service<engine::AudioService>(); }
    size_t played(const std::string& clip) const { return audio().timesPlayed(clip); }

    /// The player: a capsule tagged "Player" whose feet stand at `feet`.
    engine::GameObject& player(engine::Vec3 feet);
    /// Puts the player's feet at `feet` and lets the physics see it.
    void movePlayer(engine::GameObject& player, engine::Vec3 feet);
    /// A trigger box around `at`.
    engine::GameObject& volume(const std::string& name, engine::Vec3 at, engine::Vec3 size);
    /// An object with a box renderer in a material of its own colour.
    engine::GameObject& shape(const std::string& name, engine::Vec3 at, engine::GameObject* parent = nullptr,
                              engine::Color color = {1, 1, 1, 1});
    /// A 0.5 m box prop on a kinematic body with its own source and a trigger around it.
    engine::GameObject& prop(const std::string& name, engine::Vec3 at,
                             engine::Vec3 volumeSize = {1.6f, 1.6f, 1.6f});
};

} // namespace periphery_test
