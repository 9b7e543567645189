// Generational slots: the world's objects and the scheduler's sequences live in one of these, so
// a weak handle (index + generation) reads as empty once its occupant is gone, and a freed slot
// is reused without a stale handle ever reaching the new occupant.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T> class SlotPool {
public:
    struct Key {
        uint32_t index = 0;
        uint32_t generation = 0; ///< 0 is never issued
    };

    /// Puts `make(key)` into a free slot (or a new one) and returns its key.
    template <class Make> Key emplace(Make&& make) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        const Key key{index, slots_[index].generation};
        slots_[index].value = make(key);
        return key;
    }

    /// The occupant the key names, or null when it has gone.
    T* get(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.value.get() : nullptr;
    }

    /// Frees a slot: its occupant is destroyed and every key to it turns stale.
    void release(uint32_t index) {
        Slot& s = slots_[index];
        auto gone = std::move(s.value); // destroyed after the slot is consistent again
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(index);
    }

    /// Frees a slot like release() but hands its occupant over instead of destroying it.
    std::unique_ptr<T> take(uint32_t index) {
        Slot& s = slots_[index];
        auto gone = std::move(s.value);
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(index);
        return gone;
    }

    /// Room for `n` slots, so filling up to that many allocates nothing.
    void reserve(size_t n) {
        slots_.reserve(n);
        free_.reserve(n);
    }

    /// Room for `headroom` slots past those there are, and a free list that can hold every slot,
    /// so neither filling them nor releasing any allocates.
    void keepRoom(size_t headroom) {
        if (slots_.capacity() < slots_.size() + headroom) slots_.reserve(slots_.size() + headroom);
        free_.reserve(slots_.capacity());
    }

    /// Calls f on every occupant, in slot order.
    template <class F> void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.value) f(*s.value);
    }

private:
    struct Slot {
        std::unique_ptr<T> value;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace engine
