// Small components around the item hub pickUp: the hand and drop buttons, the lagging
// in-hand model, the random placers, the parts display and the key counter.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenText;
template <class T> class ClassBuilder;
} // namespace engine

namespace player {

class pickUp;

/// The hand button: every touch that ends on it sets pickUp.PickUp.
class SeeObjects : public engine::Component {
public:
    engine::Ref<pickUp> handHolder;
    static void reflect(engine::ClassBuilder<SeeObjects>& c);
    void update() override;
};

/// The drop button: every touch that ends on it sets pickUp.dropObject.
class dropObjects : public engine::Component {
public:
    engine::Ref<pickUp> handHolder;
    static void reflect(engine::ClassBuilder<dropObjects>& c);
    void update() override;
};

/// Keeps an in-hand model at a fixed world offset from its anchor, its rotation catching up
/// with the anchor's.
class handObjectMoves : public engine::Component {
public:
    /// World offset from the anchor, taken when the model starts (not turned with the anchor).
    engine::Vec3 vectOffset{0, 0, 0};
    /// The anchor the model follows.
    engine::Ref<engine::GameObject> goFollow;
    /// Rotation catch-up rate per second.
    float speed = 3.0f;
    static void reflect(engine::ClassBuilder<handObjectMoves>& c);
    void onEnable() override;
    void start() override;
    void update() override;

private:
    /// The world rotation this gave the model last. The models hang below the view they
    /// follow, so the view's own turn reaches them through the parent; turning on from here
    /// keeps that turn from counting as caught up.
    engine::Quat turned_{1, 0, 0, 0};
};

/// Switches on one of four prepared places when the scene starts.
class RandomDunkPlace : public engine::Component {
public:
    engine::Ref<engine::GameObject> dunkPlace1, dunkPlace2, dunkPlace3, dunkPlace4;
    /// The place drawn, 1..4.
    int number = 0;
    static void reflect(engine::ClassBuilder<RandomDunkPlace>& c);
    void start() override;
};

/// Switches on one of three prepared key places when the scene starts.
class RandomKeyPlace : public engine::Component {
public:
    engine::Ref<engine::GameObject> keyPlace1, keyPlace2, keyPlace3;
    int number = 0;
    static void reflect(engine::ClassBuilder<RandomKeyPlace>& c);
    void start() override;
};

/// Switches on one of three prepared crowbar places when the scene starts.
class RandomKofotPlace : public engine::Component {
public:
    engine::Ref<engine::GameObject> kofotPlace1, kofotPlace2, kofotPlace3;
    int number = 0;
    static void reflect(engine::ClassBuilder<RandomKofotPlace>& c);
    void start() override;
};

/// The parts display: the handle and iron-lump pictures, and the planked door's release.
class haveObjects : public engine::Component {
public:
    /// Both set: the two pictures stand side by side.
    bool handleOK = false;
    bool ironKlumpOK = false;
    /// Written by the pressure plate; nothing reads it.
    bool playerStandOnPlatta = false;
    /// Screen pictures (their x is a viewport position).
    engine::Ref<engine::GameObject> handleBild;
    engine::Ref<engine::GameObject> ironKlumpBild;
    /// Both set: the planked door is released.
    bool brakedPlanka1 = false;
    bool brakedPlanka2 = false;
    /// The planked door has been released (once-only guard).
    bool plankaDoorTag = false;
    engine::Ref<engine::GameObject> plankaDoorHolder;
    engine::Ref<engine::GameObject> crowbarBild;

    static void reflect(engine::ClassBuilder<haveObjects>& c);

    /// Releases the planked door once: tags it "doorClosed" and hides the crowbar picture.
    void doorTag();
    void update() override;
};

/// Shows `keys` on the screen text of keyCounterParent.
class CountKeys : public engine::Component {
public:
    int keys = 0;
    engine::Ref<engine::ScreenText> keyCounterParent;
    static void reflect(engine::ClassBuilder<CountKeys>& c);
    void countUpkeys() { keys += 1; }
    void countDownkeys() { keys -= 1; }
    void update() override;
};

} // namespace player
