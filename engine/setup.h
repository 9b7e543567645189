// Puts the engine's services into a world and registers every engine component class.
// The game executable, the headless runner, scenario tests and benchmarks all use it, so
// they run the same engine.
#pragma once
#include <string>

#include "engine/core/world.h"

namespace engine {

struct EngineOptions {
    bool headless = true;     ///< no window, no GL, recording audio backend
    std::string fontPath;     ///< TrueType font for screen text; empty: system DejaVu
};

/// Registers the engine's component classes (idempotent).
void registerEngineComponents();
/// Adds the services (ads stand-in, input, physics, navigation, animation, audio, screen,
/// rendering, browser, downloads, platform).
void installServices(World& world, const EngineOptions& options);

} // namespace engine
