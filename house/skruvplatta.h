// The two screw plates the screwdriver takes apart: one inside the house (two screws) and one
// outside (four). The use targets set a screw's flag and start its removal; once every screw is
// out the plate drops a second later and stays down.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

/// What both plates share: the drop once every screw is out, and a screw's removal.
class ScrewPlate : public engine::Component {
public:
    /// The plate has been let go (it drops 1 s after the last screw).
    bool skruvBorta = false;

    static void reflect(engine::ClassBuilder<ScrewPlate>& c);
    void update() override;

protected:
    virtual bool allOut() const = 0;
    /// Waits 0.8 s (the screw turning out) and removes the screw's model.
    engine::Sequence takeOut(engine::Ref<engine::GameObject>& screw);

private:
    engine::Sequence fall();
};

/// The inside plate (on the plate object, with its kinematic body).
class skruvplatta : public ScrewPlate {
public:
    /// Screw N is out (written by the use target).
    bool skruv1 = false, skruv2 = false;
    /// The screw models.
    engine::Ref<engine::GameObject> Screw1, Screw2;

    static void reflect(engine::ClassBuilder<skruvplatta>& c);
    engine::Sequence Screw1Bort();
    engine::Sequence Screw2Bort();

protected:
    bool allOut() const override { return skruv1 && skruv2; }
};

/// The outside plate.
class skruvplattaOutside : public ScrewPlate {
public:
    /// Screw N is out (written by the use target).
    bool skruv1 = false, skruv2 = false, skruv3 = false, skruv4 = false;
    /// The screw models.
    engine::Ref<engine::GameObject> Screw1, Screw2, Screw3, Screw4;

    static void reflect(engine::ClassBuilder<skruvplattaOutside>& c);
    engine::Sequence Screw1Bort();
    engine::Sequence Screw2Bort();
    engine::Sequence Screw3Bort();
    engine::Sequence Screw4Bort();

protected:
    bool allOut() const override { return skruv1 && skruv2 && skruv3 && skruv4; }
};

} // namespace house
