// The crouch button: each touch that ends on it toggles between standing and crouched,
// which changes the capsule height, the three speeds, the head height and the button's look.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace player {

class soundEffects;

/// One row of the posture table.
struct Posture {
    float capsuleHeight;       ///< metres
    float forward, backward, sideways; ///< metres per second
    bool crouch;
    engine::Vec3 headLocalPosition;
};
inline constexpr Posture kStanding{2.76f, 5, 4, 5, false, {0, 0.786f, 0}};
inline constexpr Posture kCrouched{1.8f, 1, 1, 1, true, {0, 0.016f, 0}};

/// On the crouch button's screen texture.
class playerCrawl : public engine::Component {
public:
    /// The rig (CharacterController, FPSControllerNEW) and its head.
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> playerHead;
    /// Nothing reads these.
    engine::Ref<engine::GameObject> hagwenParent;
    engine::Ref<engine::GameObject> hagwen;
    engine::Ref<soundEffects> soundHolder;
    /// The player crouches. Read by the window (refused while set) and the enemy's eye.
    bool PlayerHukarSig = false;
    /// The button's image while standing / while crouched (names under content/textures/).
    std::string standTexture;
    std::string crouchTexture;
    /// The button's screen texture.
    engine::Ref<engine::ScreenTexture> button;

    static void reflect(engine::ClassBuilder<playerCrawl>& c);

    /// Stands the player up (the enemy's capture, the fall death).
    void standUp();
    void update() override;

private:
    void apply(const Posture& p);
};

} // namespace player
