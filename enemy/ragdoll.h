// What is left of her after a knock-out: the ragdolls, their fade, and the push of the shotgun.
// The plain ragdoll ("HagwenRagdoll") fades and hands over to the respawn; the force ragdoll
// ("HagwenForceRagdoll") flies away from the player and is swapped for the plain one.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
class MeshRenderer;
struct Shader;
} // namespace engine

namespace enemy {

/// On the force ragdoll's root: after a while it is replaced by the plain ragdoll.
class spawnRagdoll : public engine::Component {
public:
    /// Template name of the plain ragdoll.
    std::string hagwenRagdoll;
    static void reflect(engine::ClassBuilder<spawnRagdoll>& c);
    void start() override;
    engine::Sequence swap();
};

/// On each body of the force ragdoll: pushes it away from the player once.
class adForceToBody : public engine::Component {
public:
    /// "Player", found when the body starts.
    engine::Ref<engine::GameObject> player;
    /// Kept for scene data; nothing reads it.
    bool hagwenShoot = false;
    static void reflect(engine::ClassBuilder<adForceToBody>& c);
    void start() override;
};

/// On ragdoll parts with a trigger volume: a thud when they reach the floor.
class ragdollFallSound : public engine::Component {
public:
    /// Played once per floor contact on the object's own sound source.
    engine::AudioClipRef ObjectLjud;
    static void reflect(engine::ClassBuilder<ragdollFallSound>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// On the plain ragdoll's root: waits, fades the body out, then starts the respawn clock.
class RagdollFade : public engine::Component {
public:
    /// Carries hagwenRestart; found as "GameController" when the ragdoll starts.
    engine::Ref<engine::GameObject> gameController;
    /// The fade runs. The template's value decides whether it begins at once.
    bool ragdollFade = true;
    /// Kept for scene data; nothing uses them.
    const engine::Shader* shader1 = nullptr;
    bool checkFadeEarly = true;
    /// The see-through shader the body fades with; looked up when the ragdoll starts.
    const engine::Shader* shader2 = nullptr;
    /// The body renderer that takes shader2.
    engine::Ref<engine::MeshRenderer> rend;
    /// Parts whose material alpha falls by 0.2 a second during the fade.
    engine::Ref<engine::GameObject> ragdollTexture, Hair;
    /// Parts switched off when the fade begins.
    engine::Ref<engine::GameObject> leg1Texture, leg2Texture, Eyes, Tand, Bat;
    /// Seconds before the fade on every difficulty but extreme (scene data).
    float fadeStartTime = 5;
    /// Fade time left, seconds.
    float timerCount = 5;

    static void reflect(engine::ClassBuilder<RagdollFade>& c);
    void start() override;
    void update() override;
    engine::Sequence waitForFade();
};

} // namespace enemy
