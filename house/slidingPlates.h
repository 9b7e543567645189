// Two mechanical puzzles of the cellar: the sliding plates in their frame, and the pressure plate
// that opens the vault's sliding door while the player stands on it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
template <class T> class ClassBuilder;
} // namespace engine
namespace player {
class haveObjects;
}

namespace house {

/// Slide sound, door run and the tap ray (metres, metres per second).
inline constexpr float kPlateStep = 0.5f;
inline constexpr float kPlateTapReach = 8.0f;
inline constexpr float kSlideDoorClosedX = 20.60735f;
inline constexpr float kSlideDoorOpenX = 16.31f;
inline constexpr float kSlideDoorSpeed = 3.0f;

/// One in the scene: a touch that begins on a plate (tagged "platta") slides it.
class movePlatta : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<movePlatta>& c);
    void update() override;
};

/// On each plate. A side's flag is true while the slot on that side is free; the side triggers
/// keep them, the scene data sets where they start.
class plattaflyttas : public engine::Component {
public:
    bool Upp = false; ///< local z minus
    bool H = false;   ///< local x minus
    bool Ner = false; ///< local z plus
    bool V = false;   ///< local x plus
    /// Played at the plate after a slide.
    engine::AudioClipRef flyttaPlatta;

    static void reflect(engine::ClassBuilder<plattaflyttas>& c);
    /// Slides half a unit toward the first free side in the order Upp, H, Ner, V. At most once a
    /// frame: the side flags only catch up in the next physics step, so a second slide in the same
    /// frame would land in an occupied slot.
    void MovePlatta();

private:
    int64_t movedInFrame_ = -1;
};

/// The side triggers: a plate in the volume marks the slot on that side taken, leaving frees it.
/// They count the plates inside, so a plate sliding out as another slides in, in one physics
/// step, leaves the slot taken whichever event comes first.
class TriggerU : public engine::Component {
public:
    engine::Ref<plattaflyttas> plattaU; ///< the plate whose Upp it keeps
    static void reflect(engine::ClassBuilder<TriggerU>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int inside_ = 0;
};
class TriggerH : public engine::Component {
public:
    engine::Ref<plattaflyttas> plattaH; ///< the plate whose H it keeps
    static void reflect(engine::ClassBuilder<TriggerH>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int inside_ = 0;
};
class TriggerN : public engine::Component {
public:
    engine::Ref<plattaflyttas> plattaN; ///< the plate whose Ner it keeps
    static void reflect(engine::ClassBuilder<TriggerN>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int inside_ = 0;
};
class TriggerV : public engine::Component {
public:
    engine::Ref<plattaflyttas> plattaV; ///< the plate whose V it keeps
    static void reflect(engine::ClassBuilder<TriggerV>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    int inside_ = 0;
};

class doorSlide;

/// The pressure plate's trigger volume: the player standing on it holds the sliding door open.
class tryckplatta : public engine::Component {
public:
    engine::Ref<doorSlide> slideDoor;
    /// A weight lies on the plate: the door stays pressed. Nothing in the game sets it.
    bool ironKlumpOnPlace = false;
    /// Plate pictures; nothing uses them.
    std::string bildVit, bildGreen;
    /// The parts display, told whether the player stands here.
    engine::Ref<player::haveObjects> standOnPlatta;
    /// The click, played at the plate on stepping on.
    engine::AudioClipRef tryckplattaLjud;
    /// The door whose source carries the sliding sound.
    engine::Ref<doorSlide> soundHolder;

    static void reflect(engine::ClassBuilder<tryckplatta>& c);
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// On the sliding door (with the AudioSource of its sliding sound): slides along world x between
/// closed (kSlideDoorClosedX) and open (kSlideDoorOpenX).
class doorSlide : public engine::Component {
public:
    /// The plate is pressed (written by tryckplatta).
    bool plattaTryck = false;
    /// Fully open / fully closed.
    bool maxH = false;
    bool maxV = false;
    /// Nothing uses it: the source's own clip is the sliding sound.
    engine::AudioClipRef slidingDoor;
    /// The sound has been stopped at an end.
    bool stopsound = false;
    /// Set when the sound starts; nothing reads it.
    bool startsound = false;

    static void reflect(engine::ClassBuilder<doorSlide>& c);
    void start() override;
    void update() override;
    void StartSound();
    void StopSound();
};

} // namespace house
