// Timed step sequences: C++20 coroutines hosted by a component and resumed by the world's
// scheduler in start order, once per frame after the per-frame updates.
//
//   Sequence EndDay() {
//       fadeOut = true;
//       co_await wait(2.0f);      // scaled seconds; frozen while timeScale is 0
//       co_await nextFrame();
//       co_await Fade(...);       // a child sequence on the same host
//   }
//   startSequence(EndDay(), "EndDay");
#pragma once
#include <cstddef>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SequenceScheduler;
class Component;
struct SequenceState;

/// A weak handle to a started sequence. Awaiting it waits until the sequence completes or is
/// ended; an ended or unknown sequence completes the awaiter at once.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(SequenceScheduler* s, uint32_t index, uint32_t generation)
        : scheduler_(s), index_(index), generation_(generation) {}
    bool running() const;
    bool empty() const { return scheduler_ == nullptr; }
    SequenceScheduler* scheduler() const { return scheduler_; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

    bool await_ready() const { return !running(); }
    template <class P> bool await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}

private:
    SequenceScheduler* scheduler_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ChildAwaiter {
        SequenceHandle child;
        bool await_ready() const { return !child.running(); }
        bool await_suspend(Handle h);
        void await_resume() const {}
    };

    struct promise_type {
        SequenceState* state = nullptr; // set by the scheduler when started
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        template <class A> A&& await_transform(A&& a) { return static_cast<A&&>(a); }
        /// `co_await OtherSequence()` starts it on the same host and waits for it.
        ChildAwaiter await_transform(Sequence&& child);
        /// Coroutine frames come from a per-thread pool of kept frames, so starting a
        /// sequence after the first few allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();
    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_{};
};

// --- awaitables ---
struct WaitSeconds {
    float seconds;    ///< scaled seconds
    bool realtime;    ///< true: unscaled seconds
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};
struct WaitFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};
struct WaitUntil {
    std::function<bool()> condition; ///< polled once a frame in the scheduler pass
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

/// Waits N seconds of scaled game time (resumes in a later frame, never the same one).
inline WaitSeconds wait(float seconds) { return {seconds, false}; }
/// Waits N seconds of unscaled time (runs on while paused).
inline WaitSeconds waitRealtime(float seconds) { return {seconds, true}; }
/// Resumes in the next frame's scheduler pass.
inline WaitFrame nextFrame() { return {}; }
/// Resumes in the first scheduler pass in which the condition holds.
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

namespace detail {
bool suspendOnSequence(Sequence::Handle awaiter, const SequenceHandle& target);
}
template <class P> bool SequenceHandle::await_suspend(std::coroutine_handle<P> h) {
    return detail::suspendOnSequence(Sequence::Handle::from_address(h.address()), *this);
}

} // namespace engine
