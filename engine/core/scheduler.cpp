/*
 * Runs coroutine sequences on behalf of components, and timed calls of their named operations.
 * launch files a SequenceState in slots_ and live_, and resume runs the coroutine to its next
 * co_await, where the awaiter records in that state what it waits for. tick resumes the states
 * that are due and then makes the timed calls. Ending happens in two steps: finish destroys the
 * frame and wakes the awaiters, while compact later removes the state from both containers and may
 * keep it for reuse. Handles carry an index and a generation, so one to a removed state finds
 * nothing.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <new>

#include "engine/core/kept_blocks.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- Sequence
Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        // Ownership of the frame moves; left in both objects, it would be destroyed twice.
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy(); // never started
}

// ---------------------------------------------------------------- coroutine frames
namespace {
// Ended sequence states kept for reuse; as many are made with the scheduler, so that a burst
// of starts (one a frame for a second, say) allocates nothing either.
constexpr size_t kSpareStates = 128;
constexpr size_t kNameRoom = 48; // a kept state's name buffer
} // namespace

// Frames come from the engine's kept blocks, so starting a sequence mid-game allocates nothing.
void* Sequence::promise_type::operator new(std::size_t size) { return kept::take(size); }

// The size must be the one passed to take, which the sized form of delete provides.
void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept { kept::give(frame, size); }

// Rethrows to tell the exception types apart, then swallows the exception. The coroutine goes on
// to its final suspend point, so resume finishes it like a normal end and its awaiters carry on.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("sequence ", state ? state->name : std::string("?"), " threw: ", e.what());
    } catch (...) {
        logError("sequence ", state ? state->name : std::string("?"), " threw");
    }
}

// Awaiting a Sequence starts it here, so the child has already run to its first wait, or to its
// end, before the parent decides whether to suspend.
Sequence::ChildAwaiter Sequence::promise_type::await_transform(Sequence&& child) {
    if (!state) return {};
    return {state->scheduler->startChild(*state, std::move(child))};
}

// Returning false tells the language not to suspend, and the parent continues at once.
bool Sequence::ChildAwaiter::await_suspend(Handle h) { return detail::suspendOnSequence(h, child); }

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    // launch sets the promise's state before the first resume, so it is there whenever a started
    // sequence waits.
    SequenceState* s = h.promise().state;
    s->scheduler->suspendFor(*s, realtime ? SequenceState::Wait::Realtime : SequenceState::Wait::Seconds, seconds);
}
void WaitFrame::await_suspend(Sequence::Handle h) const {
    SequenceState* s = h.promise().state;
    s->scheduler->suspendFor(*s, SequenceState::Wait::Frame, 0);
}
void WaitUntil::await_suspend(Sequence::Handle h) const {
    SequenceState* s = h.promise().state;
    s->scheduler->suspendUntil(*s, condition);
}

bool detail::suspendOnSequence(Sequence::Handle awaiter, const SequenceHandle& target) {
    SequenceState* s = awaiter.promise().state;
    // A stale handle gives null here. A child that ended in its first step gives a state marked
    // done.
    SequenceState* t = target.scheduler() ? target.scheduler()->state(target) : nullptr;
    if (!s || !t || t->done) return false; // ended or unknown: carry on at once
    s->scheduler->suspendOn(*s, *t);
    return true;
}

bool SequenceHandle::running() const { return scheduler_ && scheduler_->running(*this); }

// ---------------------------------------------------------------- scheduler
SequenceScheduler::SequenceScheduler(World& world) : world_(world) {
    slots_.reserve(kSpareStates);
    live_.reserve(kSpareStates);
    spare_.reserve(kSpareStates);
    readyAfterFinish_.reserve(kSpareStates);
    for (size_t i = 0; i < kSpareStates; ++i) {
        auto s = std::make_unique<SequenceState>();
        s->name.reserve(kNameRoom);
        s->waiters.reserve(4);
        spare_.push_back(std::move(s));
    }
}

SequenceScheduler::~SequenceScheduler() {
    // Ended sequences have a null handle already, so only frames still in existence are destroyed.
    slots_.forEach([](SequenceState& s) {
        if (s.handle) {
            s.handle.destroy();
            s.handle = {};
        }
    });
}

SequenceState* SequenceScheduler::state(const SequenceHandle& h) const {
    // An index and generation mean something only in the scheduler that issued them.
    if (h.scheduler() != this) return nullptr;
    return slots_.get(h.index(), h.generation());
}

bool SequenceScheduler::running(const SequenceHandle& h) const {
    const SequenceState* s = state(h);
    return s && !s->done;
}

std::unique_ptr<SequenceState> SequenceScheduler::freshState() {
    if (spare_.empty()) return std::make_unique<SequenceState>();
    std::unique_ptr<SequenceState> s = std::move(spare_.back());
    spare_.pop_back();
    // Resetting the whole state would throw away these two buffers, so they are moved out,
    // cleared, which keeps their capacity, and put back.
    std::string name = std::move(s->name);
    auto waiters = std::move(s->waiters);
    *s = SequenceState{};
    name.clear();
    waiters.clear();
    s->name = std::move(name);
    s->waiters = std::move(waiters);
    return s;
}

// Registers the sequence without running it. An empty Sequence gives an empty handle, for which
// state() returns null in the callers.
SequenceHandle SequenceScheduler::launch(Component& host, Sequence seq, std::string_view name, std::string_view suffix) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    const auto key = slots_.emplace([this](auto) { return freshState(); });
    SequenceState& s = *slots_.get(key.index, key.generation);
    s.handle = h;
    s.scheduler = this;
    s.host = &host;
    // The serial tells this host from a later component that happens to get the same address.
    s.hostSerial = host.serial();
    s.hostObject = host.gameObject().id();
    s.name.assign(name.empty() ? host.className() : name);
    s.name.append(suffix);
    s.index = key.index;
    s.generation = key.generation;
    s.startOrder = nextOrder_++;
    // Needed before the first resume, because the awaiters reach the scheduler through it.
    h.promise().state = &s;
    live_.push_back(&s);
    return SequenceHandle(this, key.index, key.generation);
}

SequenceHandle SequenceScheduler::start(Component& host, Sequence seq, std::string_view name) {
    SequenceHandle handle = launch(host, std::move(seq), name);
    if (SequenceState* s = state(handle)) resume(*s); // runs to its first wait now
    // The sequence may already have ended in its first step; the handle then reports that it is
    // not running.
    return handle;
}

// The child shares its parent's host, so stopping by host ends both. Names grow with depth:
// "intro", "intro/child", "intro/child/child".
SequenceHandle SequenceScheduler::startChild(SequenceState& parent, Sequence child) {
    Component* host = parent.host;
    // The unstarted child is dropped with its frame, and the parent does not wait for it.
    if (!host || parent.cancelled) return {};
    SequenceHandle handle = launch(*host, std::move(child), parent.name, "/child");
    if (SequenceState* s = state(handle)) resume(*s);
    return handle;
}

void SequenceScheduler::resume(SequenceState& s) {
    // Resuming a coroutine that is already running is undefined, so a nested request is ignored.
    if (s.done || s.running) return;
    // Cleared before the step, since the awaiter writes the new wait during it.
    s.wait = SequenceState::Wait::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // A cancel made during the step only set the flag. Now that running is false, cancel can
    // really finish the sequence.
    if (s.handle.done()) finish(s);
    else if (s.cancelled) cancel(s);
}

void SequenceScheduler::finish(SequenceState& s) {
    if (s.done) return;
    // Set before the frame is destroyed: destructors of its locals may call back into the
    // scheduler, and a second finish must then do nothing.
    s.done = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    // The state stays in live_ for now, because callers may be looping over it.
    needsCompact_ = true;
    // Awaiters carry on: in this pass when it is running, else in the next one.
    for (const auto& key : s.waiters) {
        SequenceState* w = slots_.get(key.index, key.generation);
        // An awaiter may have been stopped meanwhile, and its slot may have been reused. The
        // generation check and these tests skip it.
        if (!w || w->done || w->wait != SequenceState::Wait::Sequence) continue;
        w->wait = SequenceState::Wait::Ready;
        // Outside the sequence pass nothing is queued; isDue accepts Ready in the next tick.
        if (inTick_) readyAfterFinish_.push_back(w);
    }
    s.waiters.clear();
}

void SequenceScheduler::cancel(SequenceState& s) {
    if (s.done) return;
    // A frame may be destroyed only while it is suspended.
    if (s.running) { // the running step completes; it ends at its next wait
        s.cancelled = true;
        return;
    }
    finish(s);
}

void SequenceScheduler::stop(SequenceHandle h) {
    if (SequenceState* s = state(h)) cancel(*s);
}

void SequenceScheduler::stopHostedBy(const Component& host) {
    // Looped by index because destroying a frame can run code that starts sequences, and live_ may
    // then grow.
    for (size_t i = 0; i < live_.size(); ++i) {
        SequenceState* s = live_[i];
        if (!s->done && s->host == &host && s->hostSerial == host.serial()) cancel(*s);
    }
}

void SequenceScheduler::stopHostedByObject(ObjectId object) {
    for (size_t i = 0; i < live_.size(); ++i) {
        SequenceState* s = live_[i];
        if (!s->done && s->hostObject == object) cancel(*s);
    }
}

void SequenceScheduler::suspendFor(SequenceState& s, SequenceState::Wait w, double seconds) {
    s.wait = w;
    // isDue wants a later frame than this one, so even a wait of 0 seconds lasts until the next
    // frame.
    s.suspendFrame = world_.time.frameCount;
    // At time 10 a wait of 2 seconds sets wakeTime to 12. Realtime waits do the same on the other
    // clock.
    if (w == SequenceState::Wait::Seconds) s.wakeTime = world_.time.time + seconds;
    else if (w == SequenceState::Wait::Realtime) s.wakeTime = world_.time.realtimeSinceStartup + seconds;
}

void SequenceScheduler::suspendUntil(SequenceState& s, std::function<bool()> cond) {
    s.wait = SequenceState::Wait::Until;
    s.suspendFrame = world_.time.frameCount;
    s.until = std::move(cond);
}

void SequenceScheduler::suspendOn(SequenceState& s, SequenceState& target) {
    s.wait = SequenceState::Wait::Sequence;
    s.suspendFrame = world_.time.frameCount;
    // Stored as index and generation, not as a pointer, so an awaiter that ends first is
    // recognised as gone.
    target.waiters.push_back({s.index, s.generation});
}

// Reads through the pointer, so a host that is not null must still be allocated.
bool SequenceScheduler::hostGoing(const Component* host) {
    return !host || host->destroyed() || host->gameObject().destroyed();
}

bool SequenceScheduler::isDue(const SequenceState& s) const {
    if (s.done || s.running) return false;
    const bool laterFrame = world_.time.frameCount > s.suspendFrame;
    switch (s.wait) {
    case SequenceState::Wait::Ready: return true;
    case SequenceState::Wait::Frame: return laterFrame;
    // The small margin absorbs rounding: a wake time of 12 is met at 11.9999999995.
    case SequenceState::Wait::Seconds: return laterFrame && world_.time.time >= s.wakeTime - 1e-9;
    case SequenceState::Wait::Realtime: return laterFrame && world_.time.realtimeSinceStartup >= s.wakeTime - 1e-9;
    // The condition is not evaluated in the frame that began the wait. An empty condition counts
    // as met.
    case SequenceState::Wait::Until: return laterFrame && (!s.until || s.until());
    // None and Sequence are never due; an awaiter is moved to Ready by finish.
    default: return false;
    }
}

void SequenceScheduler::tick() {
    // While this is set, finish queues awaiters for this pass and compact does nothing, so live_
    // keeps its indices.
    inTick_ = true;
    const size_t count = live_.size(); // those started in this pass already ran their first step
    for (size_t i = 0; i < count && i < live_.size(); ++i) {
        SequenceState* s = live_[i];
        if (!isDue(*s)) continue;
        if (hostGoing(s->host)) { // missed by the destroy call (it should not be): never resumed
            cancel(*s);
            continue;
        }
        resume(*s);
        // Awaiters continue in the same frame as the sequence they waited for. Those that end here
        // may queue more, so the loop runs until the list is empty.
        while (!readyAfterFinish_.empty()) {
            SequenceState* w = readyAfterFinish_.back();
            readyAfterFinish_.pop_back();
            // An entry can have ended or been resumed by the outer loop since it was queued.
            if (!w->done && w->wait == SequenceState::Wait::Ready) resume(*w);
        }
    }
    // Cleared before the timed calls, so awaiters of a sequence that one of them ends carry on in
    // the next tick.
    inTick_ = false;

    // Timed calls of named operations, in the order they were set.
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].dead || world_.time.time < calls_[i].due - 1e-9) continue;
        TimedCall& c = calls_[i];
        Component* host = c.host;
        const OperationInfo* info = c.info;
        // Counted from the due time, not from now, so the rhythm does not drift. With due 1.0,
        // repeat 0.5 and time 1.7 it is called once and due becomes 1.5, which the next tick
        // catches up. Updating before the call also lets the operation cancel its own repeat.
        if (c.repeat > 0) c.due += c.repeat;
        else c.dead = true;
        if (hostGoing(host)) { calls_[i].dead = true; continue; }
        info->call(*host); // may add calls: calls_ can move, so no reference is held past here
    }
    // Dead entries stay until here so that the indices above hold.
    std::erase_if(calls_, [](const TimedCall& c) { return c.dead; });
    compact();
}

void SequenceScheduler::compact() {
    if (!needsCompact_ || inTick_) return;
    needsCompact_ = false;
    // States beyond the spare limit are freed when gone goes out of scope.
    std::erase_if(live_, [this](SequenceState* s) {
        if (!s->done) return false;
        // Handles to it turn stale; the state itself is kept for the next start.
        if (auto gone = slots_.take(s->index); gone && spare_.size() < kSpareStates) spare_.push_back(std::move(gone));
        return true;
    });
}

void SequenceScheduler::invoke(Component& host, std::string_view op, float delay, float repeat) {
    // Looked up when the call is set, so an unknown name is logged here and not when it falls due.
    const OperationInfo* info = host.componentClass() ? host.componentClass()->operation(op) : nullptr;
    if (!info) {
        logError("timed call: ", host.className(), " on ", host.gameObject().name(), " has no operation \"", op, "\"");
        return;
    }
    // A negative delay counts as 0, and a repeat of 0 or less means a single call.
    calls_.push_back({&host, host.serial(), std::string(op), info, world_.time.time + std::max(0.0f, delay), repeat});
}

// An empty op matches all calls of the host. Entries are only marked, because tick may be looping
// over them.
void SequenceScheduler::cancelInvoke(const Component& host, std::string_view op) {
    for (auto& c : calls_)
        if (c.host == &host && (op.empty() || c.op == op)) c.dead = true;
}

bool SequenceScheduler::isInvoking(const Component& host, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const TimedCall& c) { return !c.dead && c.host == &host && (op.empty() || c.op == op); });
}

// Suspended sequences end at once. For a running one the cancelled flag also makes startChild
// refuse new children on this host.
void SequenceScheduler::dropHost(const Component& host) {
    stopHostedBy(host);
    cancelInvoke(host, {});
    // A sequence of this host still running (it destroyed its own host) must not touch it again.
    for (SequenceState* s : live_)
        if (s->host == &host) s->cancelled = true;
}

size_t SequenceScheduler::liveCount() const {
    // Ended sequences remain in live_ until compact, so they must be left out.
    return size_t(std::count_if(live_.begin(), live_.end(), [](const SequenceState* s) { return !s->done; }));
}

std::vector<std::string> SequenceScheduler::describeLive() const {
    // Indexed by the value of SequenceState::Wait: the order must match the enum, and a new value
    // needs a text here or the read goes past the end.
    static const char* waits[] = {"running", "seconds", "realtime", "frame", "condition", "sequence", "ready"};
    std::vector<std::string> out;
    for (const SequenceState* s : live_) {
        if (s->done) continue;
        std::string line = s->name + " on " + (s->host ? s->host->gameObject().path() : std::string("?")) +
                           " waiting " + waits[int(s->wait)];
        if (s->wait == SequenceState::Wait::Seconds)
            line += " until t=" + std::to_string(s->wakeTime);
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace engine
