/*
 * Connects audio to a world by registering the component types, choosing a backend and adding the
 * service that owns playback. The overload taking options only picks the backend and then calls
 * the other one, so the check for an existing service sits in one place.
 */
#include "engine/audio/audio.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

namespace {
class SilentBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void start(VoiceId, const std::shared_ptr<const AudioClip>&, const VoiceParams&, double, bool) override {}
    void update(VoiceId, const VoiceParams&) override {}
    void setPaused(VoiceId, bool) override {}
    void seek(VoiceId, double) override {}
    void stop(VoiceId) override {}
    void setMasterGain(float) override {}
};
} // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

void registerAudioComponents() {
    auto& r = ComponentRegistry::global();
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
}

AudioService& installAudio(World& world, std::unique_ptr<AudioBackend> backend) {
    // On a second call the first service wins, and the backend passed in is destroyed unused on
    // return.
    if (AudioService* existing = world.service<AudioService>()) {
        logError("installAudio: the world already has an audio service; keeping it");
        return *existing;
    }
    return world.addService(std::make_unique<AudioService>(world, std::move(backend)));
}

AudioService& installAudio(World& world, const EngineOptions& options) {
    std::unique_ptr<AudioBackend> backend;
    if (!options.headless) backend = makeOpenALBackend();
    // Reached with a null pointer both when headless and when OpenAL gave no backend, so the
    // service gets a real object either way.
    if (!backend) backend = makeSilentBackend();
    return installAudio(world, std::move(backend));
}

} // namespace engine
