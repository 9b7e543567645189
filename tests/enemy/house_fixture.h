// The real house, headless, at a fixed seed: what the enemy's scenario tests drive.
#pragma once
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_service.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/setup.h"
#include "enemy/EnemyAIHagwen.h"
#include "tests/support/support.h"
#include "tests/support/game_start.h"

namespace enemytest {

struct House {
    engine::Preferences prefs;
    std::unique_ptr<engine::World> world;
    bool loaded = false;
    /// While set, the player counts as lying in a crawl hole: she neither sees nor reaches them,
    /// so her own roads run undisturbed.
    bool playerHidden = true;

    /// With `playStart` the scene's own start sequence runs (the wake-up, about 20 s) as in the
    /// real game; otherwise the fixture finishes it at once.
    explicit House(int difficulty = 0, uint64_t seed = 1, bool playStart = false) {
        engine::registerEngineComponents();
        app::registerGameComponents();
        prefs.setInt("DiffData", difficulty);
        world = std::make_unique<engine::World>(engine::WorldConfig{seed, HAGWEN_CONTENT_DIR});
        world->setPreferences(&prefs);
        engine::installServices(*world, {});
        loaded = world->loadSceneNow("Scene") && (playStart || support::finishGameStart(*world));
    }

    engine::GameObject* find(const std::string& name) const { return world->find(name); }
    engine::GameObject& need(const std::string& name) const {
        engine::GameObject* o = world->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    enemy::EnemyAIHagwen& her() const {
        auto* e = world->findComponent<enemy::EnemyAIHagwen>(true);
        if (!e) throw std::runtime_error("no EnemyAIHagwen in the scene");
        return *e;
    }
    engine::GameObject& body() const { return her().gameObject(); }
    engine::NavMeshAgent& agent() const { return *body().getComponent<engine::NavMeshAgent>(); }
    engine::ClipPlayer& clips() const { return *her().animationHolder.get(); }
    engine::Animator& animator() const { return *her().playerModel.get(); }
    engine::AudioService& audio() const { return *world->service<engine::AudioService>(); }
    double now() const { return world->time.time; }
    std::string targetName() const { return her().target.get() ? her().target->name() : std::string("-"); }

    /// One frame; keeps the player hidden when asked.
    void frame() {
        hide();
        world->step(support::kFrame);
    }
    /// support::stepFor, keeping the player hidden when asked before every frame.
    bool run(double seconds, const std::function<bool()>& each = {}) {
        hide();
        // `each` first: it may end the run once she is gone with the scene.
        return support::stepFor(*world, seconds, [&] {
            if (each && each()) return true;
            hide();
            return false;
        });
    }
    /// Steps until `condition` holds; false when `limit` seconds pass first.
    bool runUntil(const std::function<bool()>& condition, double limit) { return run(limit, condition); }

    /// Moves her the way the game does: object off, new position, object on.
    void placeHer(engine::Vec3 at, float yawDegrees = 0) {
        body().setActive(false);
        body().setPosition(at);
        body().setEulerAngles({0, yawDegrees, 0});
        body().setActive(true);
    }
    /// Moves the player without sweeping through the house on the way (a teleport that
    /// passed the paintings' trigger volumes would bring them down).
    void placePlayer(engine::Vec3 at) {
        engine::GameObject& p = need("Player");
        p.setActive(false);
        p.setPosition(at);
        p.setActive(true);
    }
    /// The wake-up times ("until t=...") of her live sequences of that name.
    std::vector<double> sequenceWakes(const std::string& name) const {
        std::vector<double> out;
        for (const std::string& line : world->scheduler().describeLive()) {
            if (line.rfind(name + " on ", 0) != 0) continue;
            const auto at = line.find("until t=");
            out.push_back(at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + 8));
        }
        return out;
    }
    void hide() {
        if (!playerHidden) return;
        her().playerHiding = true;
        her().playerInHole = true;
    }
    size_t laughs() const {
        return audio().timesPlayed("hagwenLaugh1") + audio().timesPlayed("hagwenLaugh2") +
               audio().timesPlayed("hagwenLaugh3");
    }
};

inline float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    a.y = b.y = 0;
    return glm::length(a - b);
}

} // namespace enemytest
