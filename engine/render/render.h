// The render module: cameras, mesh renderers, materials, lights, particles, static batching
// and scene render settings. This part needs no GL; the desktop backend draws what it builds.
#pragma once
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"
#include "engine/setup.h"

namespace engine {

/// Camera, MeshRenderer, Light, ParticleEmitter, StaticBatch.
void registerRenderComponents();
/// Adds the render service (headless or not; the desktop loop attaches its backend to it).
void installRender(World& world, const EngineOptions& options);

} // namespace engine
