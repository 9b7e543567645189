// Generational ids: a weak reference that reads as empty once its target is gone.
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

/// Names one object slot. `generation` 0 is never issued, so a default id is empty.
struct ObjectId {
    uint32_t index = 0;      ///< slot in the world's object table
    uint32_t generation = 0; ///< bumped every time the slot is freed; 0 = empty id
    bool empty() const { return generation == 0; }
    bool operator==(const ObjectId&) const = default;
};

} // namespace engine

template <> struct std::hash<engine::ObjectId> {
    size_t operator()(const engine::ObjectId& id) const noexcept {
        return (size_t(id.index) << 32) ^ id.generation;
    }
};
