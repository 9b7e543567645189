// Physical props of the house: boxes that thud when they land on the grass, a car bumper and
// other props that drop when the player touches them, and objects that remove themselves.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace house {

/// On a falling box (with a trigger volume around it): landing on "Terrain" plays `boxLjud`
/// once on its own source.
class boxFall : public engine::Component {
  public:
    engine::AudioClipRef boxLjud;

    static void reflect(engine::ClassBuilder<boxFall>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The car bumper: the player's first touch drops it (its kinematic body goes dynamic), and
/// 30 s after that touch it is gone; later touches do not put that off.
class carbumberTrigger : public engine::Component {
  public:
    static void reflect(engine::ClassBuilder<carbumberTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Sequence removeLater();
};

/// Destroys its own object 1.3 s after it starts.
class destroyInSeconds : public engine::Component {
  public:
    static void reflect(engine::ClassBuilder<destroyInSeconds>& c);
    void start() override;

  private:
    engine::Sequence removeSelf();
};

/// A prop that drops (its kinematic body goes dynamic) and sounds once, at the player's first
/// touch.
class disableKinematic : public engine::Component {
  public:
    engine::AudioClipRef sound;
    /// It has dropped.
    bool done = false;

    static void reflect(engine::ClassBuilder<disableKinematic>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace house
