/*
 * Keeps a clock for every playing sound and tells the audio backend about it once a frame.
 * Starting a sound only appends a voice and a play record; present() later picks the listener,
 * advances the clocks, ends what has run out and passes gain, pitch and direction to the backend.
 * Stops, pauses and seeks act on the voice at once and reach the backend directly if it already
 * renders that voice. Voices stay sorted by id, and each finds its record through an absolute
 * number that survives trimming of the record list.
 */
#include "engine/audio/audio_service.h"

#include <unordered_set>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A clip counts as ended this close to its end, so float frame times do not leave a
// sound "playing" for one extra frame.
constexpr double kEndSlack = 1e-6;

// NaN compares unequal to itself and would pass through std::clamp unchanged, so it is caught
// first. An infinite pitch becomes 4.
float clampPitch(float p) {
    if (!(p == p)) return 1; // NaN
    return std::clamp(p, 0.01f, 4.0f);
}

float unit(float v) {
    if (!(v == v)) return 0;
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

AudioService::AudioService(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(backend ? std::move(backend) : makeSilentBackend()) {
    backend_->setMasterGain(listenerVolume_);
}

AudioService::~AudioService() {
    // Voices that present() has not yet handed over are unknown to the backend, so only rendering
    // ones are stopped.
    for (Voice& v : voices_)
        if (v.rendering) backend_->stop(v.id);
}

// ---------------------------------------------------------------- record
void AudioService::clearPlayed() {
    // Voices still playing hold absolute record numbers. After three records are cleared the base
    // is 3, so an old voice's number 1 resolves to nothing instead of hitting a new record, and
    // the next sound gets number 3 at index 0.
    recordBase_ += records_.size();
    records_.clear();
}

// Counts only records still held; cleared or trimmed ones no longer add to it.
size_t AudioService::timesPlayed(std::string_view clip) const {
    return size_t(std::count_if(records_.begin(), records_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

// The pointer leads into the record vector, so it must not be kept across clearPlayed() or the
// start of another sound, which may move or drop records.
const PlayRecord* AudioService::lastPlayed(std::string_view clip) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

namespace {
// The transparent hash, together with std::equal_to<>, lets the set be searched by string_view
// without building a std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
} // namespace

std::string_view AudioService::keepName(std::string_view name) {
    // The content's clip and object names: a bounded set, never freed (nodes never move), so
    // a record stays readable however long its holder keeps it.
    static auto* names = new std::unordered_set<std::string, NameHash, std::equal_to<>>();
    auto it = names->find(name);
    if (it == names->end()) it = names->emplace(name).first;
    return *it;
}

// Turns an absolute record number into a pointer, or null when the record was cleared or trimmed.
// The lower bound is tested first because the unsigned subtraction would wrap otherwise.
PlayRecord* AudioService::record(size_t n) {
    if (n < recordBase_ || n - recordBase_ >= records_.size()) return nullptr;
    return &records_[n - recordBase_];
}

void AudioService::sceneLoaded(World& world) {
    // Headroom for a long stay in the scene; past it the vectors grow as usual.
    constexpr size_t kRecordHeadroom = 8192, kVoiceHeadroom = 256;
    // With 9000 records in a capacity of 16384 only 7384 slots are free, so room for 25384 is
    // reserved. The request is capped at kRecordLimit because startVoice() trims the list there.
    if (records_.capacity() - records_.size() < kRecordHeadroom)
        records_.reserve(std::min(kRecordLimit, records_.size() + 2 * kRecordHeadroom));
    voices_.reserve(std::max(voices_.capacity(), voices_.size() + kVoiceHeadroom));
    for (const std::string& name : cachedAudioClipNames()) keepName(name);
    for (const AudioSource* s : world.findComponents<AudioSource>(true)) keepName(s->gameObject().name());
    keepName(AudioSource::kTemporaryName);
    // A sound at a point makes and later destroys a temporary object under this name.
    constexpr size_t kTemporaryRoom = 16;
    world.keepNameRoom(AudioSource::kTemporaryName, kTemporaryRoom);
    finishedTemporaries_.reserve(kTemporaryRoom);
    listeners_.reserve(listeners_.size() + world.findComponents<AudioListener>(true).size());
}

// ---------------------------------------------------------------- listener
void AudioService::setListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    // A voice is silent if either its source or the listener is paused, so lifting the listener's
    // pause leaves individually paused sources held. Voices not yet rendering get the same
    // combined state when present() starts them.
    for (Voice& v : voices_)
        if (v.rendering) backend_->setPaused(v.id, v.paused || listenerPaused_);
}

void AudioService::setListenerVolume(float volume) {
    listenerVolume_ = unit(volume);
    backend_->setMasterGain(listenerVolume_);
}

void AudioService::addListener(AudioListener& listener) {
    Ref<AudioListener> ref(&listener);
    if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end()) listeners_.push_back(ref);
}

// Also sweeps out references whose listener no longer exists.
void AudioService::removeListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) {
        AudioListener* l = r.get();
        return !l || l == &listener;
    });
}

// ---------------------------------------------------------------- voices
AudioService::Voice* AudioService::findVoice(VoiceId id) {
    // The binary search relies on voices_ being in ascending id order, which holds because new
    // voices take the next id and go to the back. Entries zeroed by endVoice() break that order,
    // so they must be erased before the next lookup.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id, [](const Voice& v, VoiceId i) { return v.id < i; });
    return it != voices_.end() && it->id == id ? &*it : nullptr;
}

const AudioService::Voice* AudioService::findVoice(VoiceId id) const {
    return const_cast<AudioService*>(this)->findVoice(id);
}

VoiceId AudioService::startVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                                 float volumeScale, double offsetSeconds) {
    if (!clip) return 0;
    Voice v;
    v.id = nextVoice_++;
    if (nextVoice_ == 0) nextVoice_ = 1; // ids stay ascending within any realistic run
    v.source.reset(&source);
    v.sourceSerial = source.serial();
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    v.volumeScale = unit(volumeScale);
    v.position = std::clamp(offsetSeconds, 0.0, double(v.clip->length()));
    v.startFrame = world_.time.frameCount;

    // Trimming 65536 records drops the oldest 32768 and raises the base by as many, so a voice
    // holding number 40000 now finds its record at index 7232.
    if (records_.size() >= kRecordLimit) { // long desktop sessions: keep the newest half
        const size_t drop = records_.size() / 2;
        records_.erase(records_.begin(), records_.begin() + std::ptrdiff_t(drop));
        recordBase_ += drop;
    }
    PlayRecord r;
    r.clip = keepName(v.clip->name());
    r.source = keepName(source.gameObject().name());
    // A temporary source sounds through play(), which passes oneShot as false, so the record takes
    // the flag from the source as well.
    r.oneShot = oneShot || source.temporary();
    r.atPoint = source.temporary();
    r.loop = !oneShot && source.loop;
    // Source volume and scale only: mute, distance and listener volume are not part of the
    // recorded value.
    r.volume = source.volume() * v.volumeScale;
    r.spatialBlend = unit(source.spatialBlend);
    r.position = source.gameObject().position();
    r.startTime = world_.time.time;
    v.record = recordBase_ + records_.size();
    records_.push_back(std::move(r));

    const VoiceId id = v.id;
    voices_.push_back(std::move(v));
    return id;
}

// Silences the voice and closes its record but leaves the entry in voices_, so callers can end
// several while iterating. Each caller must erase the entries with id 0 afterwards.
void AudioService::endVoice(Voice& v, double now, bool finished) {
    if (v.rendering) backend_->stop(v.id);
    v.rendering = false;
    if (PlayRecord* r = record(v.record)) {
        r->stopTime = now;
        r->finished = finished;
    }
    v.id = 0; // marks it for removal
}

void AudioService::stopVoice(VoiceId id) {
    if (Voice* v = findVoice(id)) {
        endVoice(*v, world_.time.time, false);
        std::erase_if(voices_, [](const Voice& x) { return x.id == 0; });
    }
}

// Matches by the serial copied at the start, so it does not depend on the voice's reference still
// resolving.
void AudioService::stopSource(const AudioSource& source) {
    bool any = false;
    for (Voice& v : voices_)
        if (v.sourceSerial == source.serial()) {
            endVoice(v, world_.time.time, false);
            any = true;
        }
    if (any) std::erase_if(voices_, [](const Voice& x) { return x.id == 0; });
}

void AudioService::pauseSource(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.sourceSerial == source.serial() && v.paused != paused) {
            v.paused = paused;
            if (v.rendering) backend_->setPaused(v.id, v.paused || listenerPaused_);
        }
}

bool AudioService::voicePlaying(VoiceId id) const {
    const Voice* v = findVoice(id);
    return v && !v->paused;
}

double AudioService::voiceTime(VoiceId id) const {
    const Voice* v = findVoice(id);
    return v ? v->position : 0.0;
}

bool AudioService::seekVoice(VoiceId id, double seconds) {
    Voice* v = findVoice(id);
    if (!v) return false;
    // Seeking to the very end is allowed: the next present() then finishes the voice, or wraps it
    // to the start if it loops.
    v->position = std::clamp(seconds, 0.0, double(v->clip->length()));
    if (v->rendering) backend_->seek(v->id, v->position);
    return true;
}

// Computed afresh for each voice every frame, which is how changes to volume, pitch, mute or
// position reach a sound already playing.
VoiceParams AudioService::paramsFor(const Voice& v, const AudioSource& src) const {
    VoiceParams p;
    p.gain = src.mute ? 0.0f : src.volume() * v.volumeScale;
    p.pitch = clampPitch(src.pitch);
    p.loop = !v.oneShot && src.loop;
    const float blend = unit(src.spatialBlend);
    if (blend > 0) {
        const Vec3 offset = src.gameObject().position() - listenerPosition_;
        // The floor of 1e-3 keeps the division below away from zero, and maxD is never less than
        // minD, as std::clamp requires.
        const float minD = std::max(std::isfinite(src.minDistance) ? src.minDistance : 1.0f, 1e-3f);
        const float maxD = std::max(std::isfinite(src.maxDistance) ? src.maxDistance : minD, minD);
        const float d = glm::length(offset);
        const float attenuation = minD / std::clamp(std::isfinite(d) ? d : maxD, minD, maxD);
        // Blends between no falloff and full falloff. With minD 1, distance 4 and blend 0.5,
        // attenuation is 0.25 and the factor is 1 - 0.75 * 0.5 = 0.625.
        p.gain *= 1.0f + (attenuation - 1.0f) * blend;
        p.positional = blend >= 0.5f;
        // Turns the world offset into the listener's own axes, so direction follows the way the
        // listener faces.
        p.relativePosition = glm::inverse(listenerRotation_) * offset;
    }
    return p;
}

void AudioService::present(World& world) {
    // The listener: the first active, enabled one in scene order.
    AudioListener* listener = nullptr;
    int active = 0;
    for (auto& ref : listeners_) {
        AudioListener* l = ref.get();
        if (!l || !l->isActiveAndEnabled()) continue;
        ++active;
        // The lowest object serial wins, whatever order the listeners were enabled in.
        if (!listener || l->gameObject().serial() < listener->gameObject().serial()) listener = l;
    }
    if (active > 1) logErrorOnce("audio: ", active, " audio listeners are active; the first in scene order hears");
    if (listener) {
        listenerPosition_ = listener->gameObject().position();
        listenerRotation_ = listener->gameObject().rotation();
    }

    const double dt = world.time.unscaledDeltaTime;
    const double now = world.time.time;
    bool ended = false;
    std::vector<ObjectId>& finishedTemporaries = finishedTemporaries_;
    finishedTemporaries.clear();
    for (Voice& v : voices_) {
        AudioSource* src = v.source.get();
        if (!src || !src->isActiveAndEnabled()) {
            endVoice(v, now, false);
            ended = true;
            continue;
        }
        // A voice does not advance in the frame that started it, so its first present() hands it
        // over at exactly its start offset.
        if (v.startFrame != world.time.frameCount && !v.paused && !listenerPaused_)
            v.position += dt * clampPitch(src->pitch);
        const double length = v.clip->length();
        if (v.position >= length - kEndSlack) {
            if (!v.oneShot && src->loop && length > 0) {
                // The renderer loops on its own; seeking it here would click.
                v.position = std::fmod(v.position, length);
                if (v.position >= length - kEndSlack) v.position = 0;
            } else {
                if (src->temporary()) finishedTemporaries.push_back(src->gameObject().id());
                endVoice(v, now, true);
                ended = true;
                continue;
            }
        }
        const VoiceParams params = paramsFor(v, *src);
        if (params.positional && !listener)
            logErrorOnce("audio: 3D sound \"", v.clip->name(), "\" on ", src->gameObject().name(),
                         " with no active audio listener; heard from the origin");
        // Starting here rather than in startVoice() means a seek or pause made earlier in the
        // frame is already included, and a sound stopped before this point never reaches the
        // backend.
        if (!v.rendering) {
            backend_->start(v.id, v.clip, params, v.position, v.paused || listenerPaused_);
            v.rendering = true;
        } else {
            backend_->update(v.id, params);
        }
    }
    // Must come before the destruction below: destroying a source can call stop(), which edits
    // voices_, and the busy test should see only living voices.
    if (ended) std::erase_if(voices_, [](const Voice& x) { return x.id == 0; });

    // Temporary sources go once nothing of theirs plays.
    for (ObjectId id : finishedTemporaries) {
        // Looked up again by id because the object may be gone already, or listed twice when two
        // of its voices ended in this frame.
        GameObject* o = world.object(id);
        if (!o || o->destroyed()) continue;
        AudioSource* src = o->getComponent<AudioSource>();
        const bool busy = src && std::any_of(voices_.begin(), voices_.end(),
                                             [&](const Voice& x) { return x.sourceSerial == src->serial(); });
        if (!busy) world.destroy(*o);
    }
}

} // namespace engine
