// Audio module: clips, sources, the listener and the service that renders them.
#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/setup.h"

namespace engine {

/// Registers "AudioSource" and "AudioListener" (idempotent).
void registerAudioComponents();
/// Adds the AudioService: silent and recording when headless; OpenAL Soft on the desktop,
/// falling back to silent (one logged line) when no output device opens.
AudioService& installAudio(World& world, const EngineOptions& options);
/// Adds the AudioService over a given backend (tests that watch what reaches the backend).
AudioService& installAudio(World& world, std::unique_ptr<AudioBackend> backend);

} // namespace engine
