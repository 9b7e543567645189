/*
 * Connects a component to its object and world: timed calls, sequences and destruction are passed
 * on, while the enabled switch and the conditions for starting a sequence are handled here. The
 * world is reached through object_, so those calls need a component that already belongs to an
 * object.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/core/world_impl.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }

ObjectId Component::objectIdForRef() const { return object_->id(); }

std::string_view Component::className() const { return class_ ? std::string_view(class_->name) : std::string_view("?"); }

bool Component::isActiveAndEnabled() const {
    // object_ is tested before it is used, so a component without an object answers false.
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy() && !object_->destroyed();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // The flag is already stored; on an inactive object or before creation nothing else happens,
    // and no hook runs.
    if (!object_->activeInHierarchy() || !created_) return;
    if (enabled) {
        world().impl_->noteEnabled(*this);
        onEnable();
    } else {
        // Mirror of the branch above: the hook runs first and the world is told after it. enabled_
        // is already false here, so isActiveAndEnabled() answers false inside onDisable().
        onDisable();
        world().impl_->hookOut(*this);
    }
}

SequenceHandle Component::startSequence(Sequence sequence, std::string_view debugName) {
    if (object_->destroyed()) return {}; // its sequences ended when it was destroyed
    // enabled_ is not part of the test: a disabled component on an active object can still start
    // sequences.
    if (destroyed_ || !object_->activeInHierarchy()) {
        // A switched-off host runs nothing; the coroutine frame is freed here.
        logErrorOnce("sequence ", debugName, " not started: host ", object_->name(), " is inactive");
        return {};
    }
    return world().scheduler().start(*this, std::move(sequence), debugName);
}

void Component::stopSequence(SequenceHandle handle) { world().scheduler().stop(handle); }
void Component::stopAllSequences() { world().scheduler().stopHostedBy(*this); }

void Component::invoke(std::string_view operation, float delaySeconds) {
    // Zero is the repeat time of a single call, which is why invokeRepeating() refuses zero and
    // below.
    world().scheduler().invoke(*this, operation, delaySeconds, 0);
}
void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    if (repeatSeconds <= 0) {
        logError("invokeRepeating of ", operation, " on ", object_->name(), ": repeat time must be positive");
        return;
    }
    world().scheduler().invoke(*this, operation, delaySeconds, repeatSeconds);
}
void Component::cancelInvoke(std::string_view operation) { world().scheduler().cancelInvoke(*this, operation); }
bool Component::isInvoking(std::string_view operation) const { return world().scheduler().isInvoking(*this, operation); }

void Component::destroySelf() { world().destroy(*this); }

} // namespace engine
