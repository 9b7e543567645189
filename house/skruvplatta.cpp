/*
 * Waits until every screw flag is set, then lets the plate fall by handing its body over to
 * physics. The base class checks `allOut()` each frame and times the drop, while each plate type
 * supplies its own flags and screw models. Setting a flag and removing a model are separate steps,
 * and the drop follows the flags alone.
 */
#include "house/skruvplatta.h"

#include "core/checked.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace house {

namespace {
constexpr float kScrewTurnsOut = 0.8f; // seconds from the use to the screw gone
constexpr float kPlateLetsGo = 1.0f;   // seconds from the last screw to the drop
} // namespace

void ScrewPlate::reflect(engine::ClassBuilder<ScrewPlate>& c) { ENGINE_FIELDS(c, skruvBorta); }

void ScrewPlate::update() {
    // skruvBorta is set before the sequence starts, so later frames can't start a second fall
    // while the first still waits.
    if (skruvBorta || !allOut()) return;
    skruvBorta = true;
    startSequence(fall(), "plateFall");
}

engine::Sequence ScrewPlate::fall() {
    co_await engine::wait(kPlateLetsGo);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setKinematic(false);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no Rigidbody to let fall");
}

// The use target starts this on its own component, so the plate's screw is named through `self`.
engine::Sequence ScrewPlate::takeOut(engine::Ref<engine::GameObject>& screw) {
    // The sequence holds a reference to the plate's own field across this wait, so the plate must
    // outlive it. Started together with the last flag, it removes the model at 0.8 s, 0.2 s before
    // the drop.
    co_await engine::wait(kScrewTurnsOut);
    if (engine::GameObject* s = core::need(*this, screw)) world().destroy(*s);
}

void skruvplatta::reflect(engine::ClassBuilder<skruvplatta>& c) {
    auto base = c.template base<ScrewPlate>();
    ScrewPlate::reflect(base);
    ENGINE_FIELDS(c, skruv1, skruv2, Screw1, Screw2);
}

engine::Sequence skruvplatta::Screw1Bort() { return takeOut(Screw1); }
engine::Sequence skruvplatta::Screw2Bort() { return takeOut(Screw2); }

void skruvplattaOutside::reflect(engine::ClassBuilder<skruvplattaOutside>& c) {
    auto base = c.template base<ScrewPlate>();
    ScrewPlate::reflect(base);
    ENGINE_FIELDS(c, skruv1, skruv2, skruv3, skruv4, Screw1, Screw2, Screw3, Screw4);
}

engine::Sequence skruvplattaOutside::Screw1Bort() { return takeOut(Screw1); }
engine::Sequence skruvplattaOutside::Screw2Bort() { return takeOut(Screw2); }
engine::Sequence skruvplattaOutside::Screw3Bort() { return takeOut(Screw3); }
engine::Sequence skruvplattaOutside::Screw4Bort() { return takeOut(Screw4); }

} // namespace house
