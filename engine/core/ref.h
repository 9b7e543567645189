// Weak references to objects and components. Empty once the target is destroyed; never dangling.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/ids.h"

namespace engine {

class World;
class GameObject;
class Component;

namespace detail {
GameObject* resolveObject(const World* world, ObjectId id);
Component* resolveComponent(const World* world, ObjectId id, uint64_t serial);
void logEmptyRef(const char* what, bool stale);
} // namespace detail

/// A weak handle to a GameObject or to a component of class T.
/// get() is silent; require(what) logs once when the reference is empty or stale.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr);

    T* get() const {
        if (!world_) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::resolveObject(world_, id_);
        } else {
            return static_cast<T*>(detail::resolveComponent(world_, id_, serial_));
        }
    }
    /// The target, or nullptr with one logged error naming `what`.
    T* require(const char* what) const {
        T* t = get();
        if (!t) detail::logEmptyRef(what, !empty());
        return t;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// True when never set (as opposed to set once and since destroyed).
    bool empty() const { return world_ == nullptr; }
    bool operator==(const Ref& o) const { return world_ == o.world_ && id_ == o.id_ && serial_ == o.serial_; }

    ObjectId objectId() const { return id_; }
    uint64_t serial() const { return serial_; }
    const World* world() const { return world_; }

private:
    const World* world_ = nullptr;
    ObjectId id_{};
    uint64_t serial_ = 0;
};

template <> void Ref<GameObject>::reset(GameObject* target);

} // namespace engine
