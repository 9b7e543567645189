// OpenAL Soft output. The service owns the clock; this only mirrors voices onto AL sources.
// Every source is listener-relative with no distance model: the service has already applied
// distance falloff to the gain and given the direction for panning.
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

#if HAGWEN_HAS_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#endif

namespace engine {

#if HAGWEN_HAS_OPENAL
namespace {

// Gives each playing voice one AL source and shares one AL buffer among the voices of a clip. A
// stopped voice's source goes to an idle list and start() takes from there before it generates a
// new one. update, setPaused, seek and stop do nothing for a voice without a source.
class OpenALBackend final : public AudioBackend {
public:
    // Takes ownership of both handles; the destructor destroys them. The context is made current
    // first because AL calls act on whichever context is current.
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        makeCurrent();
        alDistanceModel(AL_NONE);
    }

    // Sources let go of their buffers before the buffers are deleted, since AL refuses to delete a
    // buffer still attached to a source. The context is unset before it is destroyed, and the
    // device is closed last.
    ~OpenALBackend() override {
        makeCurrent();
        for (auto& [voice, source] : sources_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            freeSources_.push_back(source);
        }
        sources_.clear();
        if (!freeSources_.empty()) alDeleteSources(ALsizei(freeSources_.size()), freeSources_.data());
        for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        // Cleared so that a later context at the same address is not mistaken for one that is
        // already current.
        current() = nullptr;
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "openal"; }

    // An empty clip, a refused buffer or a lack of sources returns before the voice is recorded.
    void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
               double offsetSeconds, bool paused) override {
        if (!clip || clip->frames() == 0) return;
        makeCurrent();
        const ALuint buffer = bufferFor(clip);
        if (!buffer) return;
        ALuint source = 0;
        if (!freeSources_.empty()) {
            source = freeSources_.back();
            freeSources_.pop_back();
        } else {
            // Drops any older error, so the check below reports on alGenSources alone.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) {
                logErrorOnce("audio: OpenAL has no more sources; extra sounds are silent");
                return;
            }
            // Needed on new sources only: a recycled source keeps this setting.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        }
        alSourcei(source, AL_BUFFER, ALint(buffer));
        apply(source, params);
        // Comes after the buffer is attached, because the offset is a position within that buffer.
        alSourcef(source, AL_SEC_OFFSET, float(offsetSeconds));
        if (!paused) alSourcePlay(source);
        sources_[voice] = source;
    }

    void update(VoiceId voice, const VoiceParams& params) override {
        if (ALuint s = sourceOf(voice)) apply(s, params);
    }

    void setPaused(VoiceId voice, bool paused) override {
        ALuint s = sourceOf(voice);
        if (!s) return;
        ALint state = 0;
        // AL's own state decides, so pausing a voice twice, or after its sound ran out, changes
        // nothing.
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(s);
        // A source that already ran out stays stopped: playing it again would restart it.
        if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(s);
    }

    void seek(VoiceId voice, double seconds) override {
        if (ALuint s = sourceOf(voice)) alSourcef(s, AL_SEC_OFFSET, float(seconds));
    }

    void stop(VoiceId voice) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        makeCurrent();
        alSourceStop(it->second);
        // An idle source must not keep a buffer attached, or that buffer could not be deleted.
        alSourcei(it->second, AL_BUFFER, 0);
        freeSources_.push_back(it->second);
        sources_.erase(it);
    }

    void setMasterGain(float gain) override {
        makeCurrent();
        alListenerf(AL_GAIN, gain);
    }

private:
    struct Buffer {
        std::shared_ptr<const AudioClip> clip; // keeps the address from being reused
        ALuint buffer = 0;
    };

    // Several worlds (tests) may each hold a backend; AL has one current context per process.
    static ALCcontext*& current() {
        static ALCcontext* c = nullptr;
        return c;
    }
    void makeCurrent() {
        // Compares with the backend's own record, which holds only while context switches go
        // through here.
        if (current() != context_) {
            alcMakeContextCurrent(context_);
            current() = context_;
        }
    }

    // Returns 0 for an unknown voice. For a known one it also makes the context current, so
    // callers can issue AL calls at once.
    ALuint sourceOf(VoiceId voice) {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return 0;
        makeCurrent();
        return it->second;
    }

    // Uploads a clip on its first use and keeps the buffer until the backend is destroyed. A
    // failure is not stored, so the next start of the clip tries again.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.buffer;
        const auto& samples = clip->samples();
        const size_t bytes = samples.size() * sizeof(int16_t);
        // AL takes the size as a signed 32-bit number. At 48000 Hz, stereo, 16 bits (192000 bytes
        // a second) the limit is about three hours.
        if (bytes > size_t(0x7fffffff)) {
            logErrorOnce("audio: clip ", clip->name(), " is too long for one OpenAL buffer");
            return 0;
        }
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     ALsizei(bytes), ALsizei(clip->sampleRate()));
        if (alGetError() != AL_NO_ERROR) {
            logErrorOnce("audio: OpenAL refused clip ", clip->name());
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_[clip.get()] = {clip, buffer};
        return buffer;
    }

    static void apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, p.gain);
        alSourcef(s, AL_PITCH, p.pitch);
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // Our z is forward; OpenAL's listener looks down -z.
        const Vec3 r = p.positional ? p.relativePosition : Vec3(0);
        // A sound two units ahead, (0, 0, 2), goes to AL as (0, 0, -2). A voice that is not
        // positional sits at the origin, on the listener.
        alSource3f(s, AL_POSITION, r.x, r.y, -r.z);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::map<VoiceId, ALuint> sources_;
    // Idle sources: generated, stopped and without a buffer.
    std::vector<ALuint> freeSources_;
};

} // namespace

std::unique_ptr<AudioBackend> makeOpenALBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        logInfo("audio: no sound output device; the game plays silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        // No backend exists yet to own the device, so it is closed here.
        alcCloseDevice(device);
        logInfo("audio: the sound device gave no OpenAL context; the game plays silently");
        return nullptr;
    }
    const char* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
    logInfo("audio: OpenAL on ", deviceName ? deviceName : "the default device");
    return std::make_unique<OpenALBackend>(device, context);
}

#else

std::unique_ptr<AudioBackend> makeOpenALBackend() {
    logInfo("audio: built without OpenAL; the game plays silently");
    return nullptr;
}

#endif

} // namespace engine
