// The player's two weapons: the crossbow, whose arrow flies and sticks in her, and the shotgun,
// assembled from three parts at its table, whose shot is heard all over the house.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
class ClipPlayer;
} // namespace engine
namespace enemy {
class EnemyAIHagwen;
}

namespace player {

class pickUp;
class soundEffects;

using ObjRef = engine::Ref<engine::GameObject>;

/// On the crossbow in the hand: a fire request shoots a flying arrow along the aim ray.
class ShootArrow : public engine::Component {
public:
    /// Position and forward axis of the aim ray.
    ObjRef SeeRay;
    /// Template name of the flying arrow.
    std::string arrow;
    /// Where the arrow starts.
    ObjRef bulletSpawn;
    /// Fire request. Set by the fire button; cleared when the arrow flies, or at once on an unloaded crossbow.
    bool shooting = false;
    /// The fire button, hidden once the arrow is gone.
    ObjRef shootButton;
    /// The item hub; its load flags are cleared by the shot.
    engine::Ref<pickUp> arrowCheckHolder;
    /// Loaded and unloaded crossbow models, and the arrow lying on it.
    ObjRef laddad, Oladdad, Arrow;
    engine::Ref<soundEffects> soundHolder;
    /// Kept for scene data; nothing reads it.
    engine::Vec3 velocity{0};

    static void reflect(engine::ClassBuilder<ShootArrow>& c);
    void update() override;
};

/// On the flying arrow: sticks in her if it reaches her within 2 s, then becomes a pickable arrow.
class arrowHit : public engine::Component {
public:
    /// The arrow is older than 2 s and can no longer hit.
    bool timer = false;
    /// This arrow already hit.
    bool noMoreHit = false;
    /// How far the arrow sinks in, metres (scene data).
    float depth = 0;
    /// "HagwenParent", looked up every frame.
    ObjRef Hagwen;
    /// Template name of the pickable arrow.
    std::string arrow;

    static void reflect(engine::ClassBuilder<arrowHit>& c);
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence expire();
    engine::Sequence becomePickable();
};

/// On the shotgun in the hand: a fire request fires, alerts her, pushes and hits what the ray meets.
class shootGun : public engine::Component {
public:
    /// Position and forward axis of the aim ray.
    ObjRef SeeRay1;
    engine::Ref<enemy::EnemyAIHagwen> Hagwen;
    /// Plays "shootGun" (the hand's recoil).
    engine::Ref<engine::ClipPlayer> playerShootAnim;
    /// Fire request. Set by the fire button; cleared by the next frame of the shotgun.
    bool shooting = false;
    /// The fire button, hidden after the shot.
    ObjRef shootButton;
    /// Push of the shot, newtons.
    int power = 500;
    /// The item hub; its load flag is cleared by the shot.
    engine::Ref<pickUp> ammoCheckHolder;
    /// Plays "Shoot" (the gun's own kick).
    engine::Ref<engine::ClipPlayer> shotgunAnim;
    engine::Ref<soundEffects> soundHolder;
    /// Template name of the noise object the shot leaves.
    std::string hagwenHearSound;
    /// Where the noise object is created.
    ObjRef noiceDP;
    /// Kept for scene data; nothing reads it.
    engine::Vec3 velocity{0};

    static void reflect(engine::ClassBuilder<shootGun>& c);
    void update() override;
};

/// The fire buttons: a touch that begins on the button's own texture sets the weapon's request.
class shootArrowButton : public engine::Component {
public:
    engine::Ref<ShootArrow> shootHolder;
    static void reflect(engine::ClassBuilder<shootArrowButton>& c);
    void update() override;
};

class shootGunButton : public engine::Component {
public:
    engine::Ref<shootGun> shootHolder;
    static void reflect(engine::ClassBuilder<shootGunButton>& c);
    void update() override;
};

/// The volume at the shotgun table: the parts carried in are laid on it; the third completes the gun.
class DeliverShotgunParts : public engine::Component {
public:
    /// The item hub, whose part flags say what is carried.
    engine::Ref<pickUp> Player;
    /// The part has been laid on the table.
    bool shotgunPart1 = false, shotgunPart2 = false, shotgunPart3 = false;
    /// The parts lying on the table, and the ones in the hand.
    ObjRef shotgunPart1Table, shotgunPart2Table, shotgunPart3Table;
    ObjRef shotgunPart1Hand, shotgunPart2Hand, shotgunPart3Hand;
    ObjRef dropObjectButton;
    /// The assembled shotgun, and the shells that come with it.
    ObjRef Shotgun, moreAmmo;
    /// Played on the volume's own source when a part is laid down.
    engine::AudioClipRef placeObjectSound;

    static void reflect(engine::ClassBuilder<DeliverShotgunParts>& c);
    void onTriggerStay(engine::Collider& other) override;
};

} // namespace player
