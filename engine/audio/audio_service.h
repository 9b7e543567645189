// The world's sound: every voice's clock, the listener, the backend, and a record of what
// played that tests can question.
//
//   auto& audio = *world.service<AudioService>();
//   for (const PlayRecord& r : audio.played())
//       if (r.clip == "doorOpen" && r.source == "Door1") ...
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class AudioClip;
class AudioSource;
class AudioListener;

/// One sound that was started. The service writes it; nothing else does.
struct PlayRecord {
    std::string_view clip;   ///< clip name (one copy of each name, kept for the whole program)
    std::string_view source; ///< name of the source's object when it started (kept likewise)
    bool oneShot = false;    ///< playOneShot or playClipAtPoint (not play())
    bool atPoint = false;    ///< on a temporary source of playClipAtPoint
    bool loop = false;       ///< started as a loop
    float volume = 1;        ///< source volume × one-shot scale at the start, 0..1
    float spatialBlend = 0;  ///< of the source at the start
    Vec3 position{0};        ///< world position of the source at the start, metres
    double startTime = 0;    ///< world.time.time of the call, seconds
    double stopTime = -1;    ///< world.time.time when it ended or was stopped; -1 while it plays
    bool finished = false;   ///< it reached the end of its clip (rather than being stopped)
    bool playing() const { return stopTime < 0; }
};

class AudioService : public Service {
public:
    AudioService(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;

    const char* backendName() const { return backend_->name(); }

    // --- the record ---
    /// Every sound started, oldest first (the oldest half is dropped past kRecordLimit).
    const std::vector<PlayRecord>& played() const { return records_; }
    void clearPlayed();
    /// How many records name this clip.
    size_t timesPlayed(std::string_view clip) const;
    /// The newest record of this clip, or null.
    const PlayRecord* lastPlayed(std::string_view clip) const;
    /// Sounds now playing (paused ones included).
    size_t voiceCount() const { return voices_.size(); }
    static constexpr size_t kRecordLimit = 1 << 16;

    // --- the listener ---
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused);
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // --- used by AudioSource and AudioListener ---
    VoiceId startVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot, float volumeScale,
                       double offsetSeconds);
    void stopVoice(VoiceId voice);
    void stopSource(const AudioSource& source);
    void pauseSource(const AudioSource& source, bool paused);
    /// Exists and is not paused by its source.
    bool voicePlaying(VoiceId voice) const;
    double voiceTime(VoiceId voice) const;
    /// False when the voice has ended.
    bool seekVoice(VoiceId voice, double seconds);
    void addListener(AudioListener& listener);
    void removeListener(const AudioListener& listener);

    /// Advances every voice by the frame's unscaled time, ends the finished ones and hands
    /// the rest to the backend.
    void present(World& world) override;
    /// Makes room for the records and voices of the coming play, and keeps the names of
    /// the scene's sources and clips, so a sound's start does not allocate mid-game.
    void sceneLoaded(World& world) override;

private:
    /// The one kept copy of a name the records point at. Kept for the whole program, not the
    /// service: a caller may hold records after its world is gone.
    static std::string_view keepName(std::string_view name);
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;
        uint64_t sourceSerial = 0;
        std::shared_ptr<const AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1;
        double position = 0;   // seconds into the clip
        bool paused = false;   // by its source
        int64_t startFrame = 0; // its clock starts with the frame after this one
        bool rendering = false; // handed to the backend
        size_t record = 0;     // absolute record number
    };
    Voice* findVoice(VoiceId id);
    const Voice* findVoice(VoiceId id) const;
    PlayRecord* record(size_t n);
    void endVoice(Voice& v, double now, bool finished);
    VoiceParams paramsFor(const Voice& v, const AudioSource& src) const;

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_; // ascending id = start order
    VoiceId nextVoice_ = 1;
    std::vector<PlayRecord> records_;
    size_t recordBase_ = 0;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<ObjectId> finishedTemporaries_; // a present's temporary sources that ended (kept storage)
    Vec3 listenerPosition_{0};
    Quat listenerRotation_{1, 0, 0, 0};
    bool listenerPaused_ = false;
    float listenerVolume_ = 1;
};

} // namespace engine
