// Hiding places the player walks into: trigger volumes that tell the enemy the player hides
// while the rig stands inside (the wardrobe, the holes, the spot at the cage, the crawl spaces,
// the duct). The crawl spaces and the duct also take the crouch button away, so the player
// cannot stand up under their low ceilings. Each acts only for the collider tagged "Player";
// leaving a volume clears what it set, even while the player is still inside another one.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
template <class T> class ClassBuilder;
} // namespace engine

namespace enemy {
class EnemyAIHagwen;
} // namespace enemy

namespace player {

/// The wardrobe: `playerHiding` while inside.
class gardeTrigger : public engine::Component {
public:
    /// The enemy whose hiding flags this writes.
    engine::Ref<enemy::EnemyAIHagwen> hagwen;

    static void reflect(engine::ClassBuilder<gardeTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// A hole: `playerHiding` and `playerInHole` while inside (she cannot attack into a hole).
class hideTrigger : public engine::Component {
public:
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// Her eye object; nothing reads it.
    engine::Ref<engine::GameObject> hagwenEye;

    static void reflect(engine::ClassBuilder<hideTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// The spot by the cage: `playerHiding` while inside.
class closePrisonDoorSimple : public engine::Component {
public:
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// The cage door and whether it is closed; nothing reads them.
    engine::Ref<engine::GameObject> prisonDoor;
    bool doorClosed = false;

    static void reflect(engine::ClassBuilder<closePrisonDoorSimple>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// A crawl space: she loses sight of the player, who hides in a hole there, without the
/// crouch button.
class crawlHoleTrigger : public engine::Component {
public:
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// Her eye object; nothing reads it here (the duct's twin switches it).
    engine::Ref<engine::GameObject> hagwenEyes;
    /// The crouch button's object, off while inside.
    engine::Ref<engine::GameObject> crouchButton;

    static void reflect(engine::ClassBuilder<crawlHoleTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// The ventilation duct: as a crawl space, and her eye object is off while the player is in it.
class crawlVentilTrumma : public engine::Component {
public:
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// Her eye object (the sight), switched off on entering and on on leaving.
    engine::Ref<engine::GameObject> hagwenEyes;
    engine::Ref<engine::GameObject> crouchButton;

    static void reflect(engine::ClassBuilder<crawlVentilTrumma>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// A low place that is no hiding place: only takes the crouch button away while inside.
class hideCrouchButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> crouchButton;

    static void reflect(engine::ClassBuilder<hideCrouchButton>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace player
