// The noises she hears. She hears by a protocol, not by audio: a source writes her hearing
// flags and leaves a noise marker at the spot, and her brain runs to the newest marker.
//
// The marker protocol. A marker is a copy of the template "TempNavObjects"; its name is its
// state: "TempNavObjects(Clone)" is live (she walks to it), "TempNavObjects(Clone)Old" is
// retired (a newer noise replaced it; most sources remove it half a second later). A source
// that goes off looks at what exists now:
//   - a live marker: retire it, create a new one at the source, play the sound, and (most
//     sources) remove the retired one 0.5 s later;
//   - only a retired one: remove it; then, by member, create a new one and sound, or neither
//     (such members leave her with no marker: she then heads for "Nav1");
//   - neither: create one and sound.
//
// The fallen mark: a settled fallen object gets "(Clone)" appended to its ParentObject's
// name, so the day-change restore finds it and puts a fresh copy of its template back.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace enemy {

class EnemyAIHagwen;
class klockaRinger;

/// What a source does when only a retired marker exists, and whether it removes a marker it retired.
struct MarkerRule {
    bool createWhenOnlyRetired = true; ///< a new marker (and the sound) after removing the retired one
    bool soundWhenOnlyRetired = true;  ///< the sound, also when no new marker is made
    bool removeRetiredLater = true;    ///< remove the marker it retired 0.5 s later
};

/// Common fields and steps of the noise sources.
class NoiseSource : public engine::Component {
public:
    /// The enemy's brain. Found on "HagwenParent" when the object starts for the falling
    /// members; set in the scene for the zone and the bell.
    engine::Ref<EnemyAIHagwen> Hagwen;
    /// Template name of the noise marker ("TempNavObjects").
    std::string spawnObject;

    static void reflect(engine::ClassBuilder<NoiseSource>& c);

protected:
    /// Finds "HagwenParent" (the falling members, which may be copies made at run time).
    void findHagwen();
    EnemyAIHagwen* brain();
    /// The hearing writes of an alert: she hears, any search ends, (most) the search clock restarts.
    void writeHearing(bool resetSearchClock);
    /// Places the marker by what exists now. Returns true when it retired a live marker.
    bool placeMarker(const MarkerRule& rule);
    /// Removes the retired marker (the 0.5 s later step).
    void removeRetired();
    /// The landing sound of the member (none by default).
    virtual void landingSound() {}
    void playOnce(const engine::AudioClipRef& clip);
    /// The source's own trigger collider (the first collider on its object).
    void ownColliderOff();
    void makeKinematic(engine::GameObject* o);
    void firstColliderOff(engine::GameObject* o);
    /// Appends the fallen mark, once per source: a second landing that settles again would
    /// mark it twice, and the restore looks for one mark.
    void writeFallenMark(engine::GameObject* o);
    /// Ignores collisions between `o`'s first collider and the player's capsule controller.
    void letPlayerThrough(engine::GameObject* o, engine::Collider& playerCollider);
    /// One sequence of the shared shape: hearing, marker (and its 0.5 s removal), then `after`.
    engine::Sequence alert(MarkerRule rule, bool resetSearchClock);

private:
    void createMarker();
    bool fallenMarked_ = false;
};

/// The family members that fall on the floor, with the sound of the landing.
class FallingNoise : public NoiseSource {
public:
    /// The falling object this source belongs to (the source sits on a trigger collider of it).
    engine::Ref<engine::GameObject> ParentObject;
    /// The landing sound, played once on the source's own sound source.
    engine::AudioClipRef ObjectLjud;

    static void reflect(engine::ClassBuilder<FallingNoise>& c);
    /// Finds her: the falling members may be copies made at run time.
    void start() override;

protected:
    void landingSound() override { playOnce(ObjectLjud); }
    /// The landing every member shares: alert, freeze the object and drop this source's own
    /// collider, then after `settleSeconds` freeze it again, drop its first collider and mark it
    /// fallen.
    engine::Sequence landAndSettle(float settleSeconds);
};

/// Falls once: freezes at once, fallen mark 5 s later.
class objectFallFloor : public FallingNoise {
public:
    /// The first landing has happened (later ones are ignored).
    bool touchGround = false;
    static void reflect(engine::ClassBuilder<objectFallFloor>& c);
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();
};

/// As objectFallFloor without the guard: a second landing before its collider goes off alerts again.
class ObjectFallFloorMultiple : public FallingNoise {
public:
    static void reflect(engine::ClassBuilder<ObjectFallFloorMultiple>& c);
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();
};

/// Falls once, fallen mark 3 s later, gone 10 s after that.
class ObjectFallFloorDestroys : public FallingNoise {
public:
    bool touchGround = false;
    static void reflect(engine::ClassBuilder<ObjectFallFloorDestroys>& c);
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();
};

/// The candlestick: its capsule and box go off 3 s after the landing.
class ljusstakeFallFloar : public FallingNoise {
public:
    static void reflect(engine::ClassBuilder<ljusstakeFallFloar>& c);
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();
};

/// A painting: every landing alerts with a random sound; the fallen mark is written once.
class objectsFallFloorTavla : public NoiseSource {
public:
    engine::Ref<engine::GameObject> ParentObject;
    /// Landing sounds; one is drawn at each landing.
    std::vector<engine::AudioClipRef> ObjectLjud;
    /// The fallen mark has been written.
    bool notMore = false;
    static void reflect(engine::ClassBuilder<objectsFallFloorTavla>& c);
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();

protected:
    void landingSound() override;
};

/// A plank (or a box, below): every landing alerts; 2 s later the player walks through it.
class PlanksMakesSound : public FallingNoise {
public:
    /// Set by the landing; nothing uses it.
    bool touchGround = false;
    /// Set 2 s after the landing; from then on the player walks through the object.
    bool haveMakedSound = false;
    static void reflect(engine::ClassBuilder<PlanksMakesSound>& c);
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();
};

class KartongMakeSound : public PlanksMakesSound {
public:
    /// "ObjectResetPoint", found when the object starts.
    engine::Ref<engine::GameObject> objectResetPos;
    static void reflect(engine::ClassBuilder<KartongMakeSound>& c);
    void start() override;
};

/// An arrow on the floor: every landing alerts; the safety floor puts it back.
class arrowFalls : public FallingNoise {
public:
    /// "ObjectResetPoint", found when the object starts.
    engine::Ref<engine::GameObject> objectResetPos;
    static void reflect(engine::ClassBuilder<arrowFalls>& c);
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();

protected:
    void resetIfBelowMap(engine::Collider& other);
};

/// An item dropped from the hand: as the arrow, and the player walks through it at once.
class HandObjectFalls : public arrowFalls {
public:
    static void reflect(engine::ClassBuilder<HandObjectFalls>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// A noise object switched on or created by other parts (the cage trap, the sauna, the
/// shotgun): alerts on the floor or gravel, freezes, and removes itself 5 s later.
class noiceObjectFalls : public NoiseSource {
public:
    static void reflect(engine::ClassBuilder<noiceObjectFalls>& c);
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence fall();
};

/// A zone that hears the player step in.
class HagwenHear : public NoiseSource {
public:
    /// Played on its own sound source after the marker is made.
    engine::AudioClipRef PlayerLjud;
    static void reflect(engine::ClassBuilder<HagwenHear>& c);
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void landingSound() override { playOnce(PlayerLjud); }
};

/// The bell's zone: rings the bell and alerts her.
class klockaTrigger : public NoiseSource {
public:
    /// The bell.
    engine::Ref<klockaRinger> ljudHolder;
    static void reflect(engine::ClassBuilder<klockaTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The bell: rings once per request.
class klockaRinger : public engine::Component {
public:
    /// Ring request; cleared when it rings.
    bool startKlock = false;
    /// The bell sound.
    engine::AudioClipRef klockljud;
    static void reflect(engine::ClassBuilder<klockaRinger>& c);
    void update() override;
};

/// A sound when the object meets the floor; alerts nothing.
class onlySound : public engine::Component {
public:
    engine::AudioClipRef ObjectLjud;
    static void reflect(engine::ClassBuilder<onlySound>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The player or an arrow brushing a painting lets it fall.
class rivNerTavla : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

/// Removes its object 5 s after it starts.
class destroyTempNav : public engine::Component {
public:
    void start() override;
};

} // namespace enemy
