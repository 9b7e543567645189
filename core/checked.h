// Checked access to what a component's fields name. Every miss is logged once, naming the
// component's class, its object and the field (learnt from the class's reflection table), and
// the caller skips the call, so a scene with a hole in it never crashes.
//
//   if (auto* steps = core::need(*this, footsteps)) steps->stopwalk();
//   core::show(*this, crouchButton, false);
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace core {

namespace detail {
/// One logged line: "<class> on <object path>: <field> <what>".
void logMiss(const engine::Component& self, const void* field, std::string_view what);
} // namespace detail

/// The target of a reference held by `self`, or null. Silent: for the optional ones.
/// An object marked for destruction counts as gone.
template <class T> T* live(const engine::Ref<T>& ref) {
    T* t = ref.get();
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        if (t && t->destroyed()) return nullptr;
    } else {
        if (t && (t->destroyed() || t->gameObject().destroyed())) return nullptr;
    }
    return t;
}

/// The target of `ref`, one of `self`'s own fields, or null with one logged line.
template <class T> T* need(const engine::Component& self, const engine::Ref<T>& ref) {
    T* t = live(ref);
    if (!t) detail::logMiss(self, &ref, ref.empty() ? "is not set" : "was destroyed");
    return t;
}

/// The component T on the object `holder` names (for fields that must stay object references,
/// because the object itself is switched on and off), or null with one logged line.
template <class T> T* on(const engine::Component& self, const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* o = need(self, holder);
    if (!o) return nullptr;
    T* c = o->getComponent<T>();
    if (!c) detail::logMiss(self, &holder, "has no such component");
    return c;
}

/// Switches the object `ref` names on or off; a missing one is logged once and skipped.
inline void show(const engine::Component& self, const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = need(self, ref)) o->setActive(on);
}

} // namespace core
