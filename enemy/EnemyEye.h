// Her sight. `EnemyEye` on her eye object tests every frame whether the player is in her
// camera's view, near enough for the player's posture and the difficulty, and not hidden
// behind anything; a player within her reach (the sight trigger's volume) is seen wherever her
// view points. `hagwenSeePlayerTrigger` makes her "see" a player who is already inside her
// own trigger volume. Both write EnemyAIHagwen::seePlayer.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
class BoxCollider;
class Camera;
} // namespace engine
namespace player {
class playerCrawl;
}

namespace enemy {

class EnemyAIHagwen;

class EnemyEye : public engine::Component {
public:
    /// Layers of the line test: 1024 (layer 10) in the scene, inverted when the object starts,
    /// so the test sees every layer but 10.
    int layerMask = 1024;
    /// Start of the line test (the eye).
    engine::Ref<engine::GameObject> myTransform;
    /// The point on the player she must see; its object's name is compared with what the line hits.
    engine::Ref<engine::GameObject> target;
    /// A camera on the eye object, fetched when the object starts; its view is her field of view.
    engine::Ref<engine::Camera> cam;
    /// The enemy's brain.
    engine::Ref<EnemyAIHagwen> hagwen;
    /// Squared sight range, square metres; chosen anew every frame (a value written by another
    /// component lasts until the next frame).
    float seeRange = 200;
    /// The player's crouch state.
    engine::Ref<player::playerCrawl> playerCrouch;
    /// Her reach: a target inside this volume is seen though it is below or beside her view.
    engine::Ref<engine::BoxCollider> reach;

    /// Width over height of her view: the phone's landscape screen, whatever the window is.
    static constexpr float kAspect = 16.0f / 9.0f;

    /// Squared range for a posture and a stored difficulty.
    static float rangeFor(bool crouched, bool hiding, int difficulty);

    static void reflect(engine::ClassBuilder<EnemyEye>& c);
    void start() override;
    void update() override;
};

class hagwenSeePlayerTrigger : public engine::Component {
public:
    /// The enemy's brain.
    engine::Ref<EnemyAIHagwen> hagwen;

    static void reflect(engine::ClassBuilder<hagwenSeePlayerTrigger>& c);
    void onTriggerStay(engine::Collider& other) override;
    /// Leaving the volume sets the flag too (she keeps the player she had in her arms' reach).
    void onTriggerExit(engine::Collider& other) override;

private:
    void seeIfNear(engine::Collider& other);
};

} // namespace enemy
