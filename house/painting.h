// The child room's two features that feed the day cycle and the endings: the painting frame that
// takes the four pieces, and the cradle that takes the teddy. Also the teddy's guard and the
// sliding hint texts with the two zones that use them.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class MeshRenderer;
class ScreenText;
struct Shader;
template <class T> class ClassBuilder;
} // namespace engine
namespace player {
class pickUp;
class soundEffects;
} // namespace player
namespace days {
class startNewDay;
}
namespace enemy {
class EnemyAIHagwen;
}

namespace house {

/// The teddy's alpha lost per second while it fades in the cradle.
inline constexpr float kTeddyFadeSpeed = 0.3f;
/// The shader the fading teddy gets.
inline constexpr std::string_view kTeddyFadeShader = "transparentVertexLit";
/// A hint text's time on screen (seconds), its slide per frame, and its two resting heights.
inline constexpr float kHintTextSeconds = 3.0f;
inline constexpr float kHintTextSlidePerFrame = 0.001f;
inline constexpr float kHintTextHeight = 14.15f;
inline constexpr float kHintTextHeight2 = 14.27f;

/// In front of the painting frame: a held piece goes into the frame.
class tavelbitTrigger : public engine::Component {
public:
    /// The held-piece flags havetb1..havetb4.
    engine::Ref<player::pickUp> checkTavelbitar;
    /// The placed-piece flags tavelbit1..tavelbit4.
    engine::Ref<days::startNewDay> checkTavla;
    /// Piece N in the frame, and in the player's hand.
    engine::Ref<engine::GameObject> tb1Ram, tb2Ram, tb3Ram, tb4Ram;
    engine::Ref<engine::GameObject> tb1Hand, tb2Hand, tb3Hand, tb4Hand;
    engine::Ref<engine::GameObject> dropObjectButton, mittenRing;
    engine::Ref<player::soundEffects> soundHolder;

    static void reflect(engine::ClassBuilder<tavelbitTrigger>& c);
    void onTriggerStay(engine::Collider& other) override;
};

/// In the cradle: the teddy laid here sends her back to her start, fades out and shows the ghost
/// child; the stored flag selects the second ending.
class teddyInVagga : public engine::Component {
public:
    /// The ghost child, switched on when the fade ends.
    engine::Ref<engine::GameObject> vorthaine;
    /// The teddy being faded and its renderer (found by name each frame).
    engine::Ref<engine::GameObject> teddyTexture;
    engine::Ref<engine::MeshRenderer> rend;
    engine::Ref<days::startNewDay> gameController;
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// The teddy is fading out.
    bool fadeDown = false;
    /// Looked up by kTeddyFadeShader when the component starts.
    const engine::Shader* shader1 = nullptr;
    /// Her start point.
    engine::Ref<engine::GameObject> HagwenStartPos;

    static void reflect(engine::ClassBuilder<teddyInVagga>& c);
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};

/// On the teddy: keeps it out of the player's way, and brings it back from below the house.
class teddyFalls : public engine::Component {
public:
    /// "ObjectResetPoint", found when it starts.
    engine::Ref<engine::GameObject> objectResetPos;
    /// The teddy body whose collider counts.
    engine::Ref<engine::GameObject> ParentObject;
    /// "Player", found when it starts.
    engine::Ref<engine::GameObject> player;

    static void reflect(engine::ClassBuilder<teddyFalls>& c);
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void ignorePlayer(engine::GameObject& rig);
};

/// A hint text that slides down from its resting height and hides itself after 3 s, on its first
/// showing and whenever a writer sets `travelDown`; a later showing without it stays up.
class TextInactivate : public engine::Component {
public:
    /// The text is sliding (set on the first start and by writers).
    bool travelDown = false;
    /// Seconds left before it hides.
    float timer = kHintTextSeconds;

    static void reflect(engine::ClassBuilder<TextInactivate>& c);
    void start() override;
    void update() override;

protected:
    virtual float restingHeight() const { return kHintTextHeight; }

private:
    void setHeight(float y);
};

/// The twin, resting a little higher.
class TextInactive2 : public TextInactivate {
public:
    static void reflect(engine::ClassBuilder<TextInactive2>& c);

protected:
    float restingHeight() const override { return kHintTextHeight2; }
};

/// Shows the exit hint once, the first time the player walks in.
class NeedToGetOuttrigger : public engine::Component {
public:
    engine::Ref<TextInactivate> needToGetOutText;
    static void reflect(engine::ClassBuilder<NeedToGetOuttrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The book counter: shows "books / 8"; at eight, the all-books sign slides in once. Nothing in
/// the game counts books: only the scene data may bind countUpBooks.
class CountBooks : public engine::Component {
public:
    int books = 0;
    engine::Ref<engine::ScreenText> bookText;
    bool findAllBooks = false;
    engine::Ref<TextInactivate> allaBooksSkylt;

    static void reflect(engine::ClassBuilder<CountBooks>& c);
    void update() override;
    void countUpBooks() { books += 1; }
};

} // namespace house
