// Freed blocks kept by size for reuse on the thread that frees them: sequence states, scene
// objects, their components and component lists made mid-game take storage made at a load.
// Nothing is kept under the address sanitizer (it must see every block's lifetime).
#pragma once
#include <cstddef>
#include <new>

namespace engine::kept {

/// A block of at least `size` bytes (16-aligned); from the kept ones when one of its size waits.
void* take(std::size_t size);
/// Hands back a block of take(size); kept for reuse while few of its size wait.
void give(void* block, std::size_t size) noexcept;
/// Tops up this thread's kept blocks: a few free ones of every size taken so far (after a
/// scene load, so the scene's first objects and starts of each kind find one).
void keepSpare();

/// For containers whose storage comes and goes with scene objects.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { give(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace engine::kept

// Class-scope operator new and delete through the kept blocks (alignment past 16 goes to the
// global operators, as it would without them).
#define ENGINE_KEPT_STORAGE                                                                                         \
    static void* operator new(std::size_t size) { return ::engine::kept::take(size); }                              \
    static void operator delete(void* p, std::size_t size) noexcept { ::engine::kept::give(p, size); }              \
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }            \
    static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept {                          \
        ::operator delete(p, size, a);                                                                              \
    }
