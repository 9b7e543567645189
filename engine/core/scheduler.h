// The one scheduler of sequences and timed calls; owned by the world.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ids.h"
#include "engine/core/sequence.h"
#include "engine/core/slot_pool.h"

namespace engine {

class Component;
class World;
struct OperationInfo;

struct SequenceState {
    enum class Wait { None, Seconds, Realtime, Frame, Until, Sequence, Ready };
    Sequence::Handle handle{};
    SequenceScheduler* scheduler = nullptr;
    Component* host = nullptr;
    uint64_t hostSerial = 0;
    ObjectId hostObject{};
    std::string name;
    uint32_t index = 0;
    uint32_t generation = 0;
    uint64_t startOrder = 0;
    Wait wait = Wait::None;
    double wakeTime = 0;
    int64_t suspendFrame = 0;
    std::function<bool()> until;
    bool running = false;   // inside resume() now
    bool cancelled = false; // ends at its next wait
    bool done = false;
    /// Sequences awaiting this one, by slot key: an awaiter may end and go first.
    std::vector<SlotPool<SequenceState>::Key> waiters;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world);
    ~SequenceScheduler();

    SequenceHandle start(Component& host, Sequence seq, std::string_view name);
    /// Ends one sequence; a running one ends at its next wait.
    void stop(SequenceHandle h);
    /// Ends every sequence hosted by a component.
    void stopHostedBy(const Component& host);
    /// Ends every sequence hosted by any component of an object.
    void stopHostedByObject(ObjectId object);
    bool running(const SequenceHandle& h) const;
    SequenceState* state(const SequenceHandle& h) const;

    /// Resumes every due sequence in start order, then runs due timed calls.
    void tick();

    // timed calls
    void invoke(Component& host, std::string_view op, float delay, float repeat);
    void cancelInvoke(const Component& host, std::string_view op);
    bool isInvoking(const Component& host, std::string_view op) const;
    void dropHost(const Component& host); // host destroyed: sequences and calls go

    size_t liveCount() const;
    /// "name (host object) waiting ..." per live sequence, in start order.
    std::vector<std::string> describeLive() const;

    World& world() const { return world_; }
    // used by the awaitables
    void suspendFor(SequenceState& s, SequenceState::Wait w, double seconds);
    void suspendUntil(SequenceState& s, std::function<bool()> cond);
    void suspendOn(SequenceState& s, SequenceState& target);
    SequenceHandle startChild(SequenceState& parent, Sequence child);

private:
    struct TimedCall {
        Component* host;
        uint64_t hostSerial;
        std::string op;
        const OperationInfo* info;
        double due;
        float repeat; // 0: once
        bool dead = false;
    };
    /// The sequence's name is `name` (the host's class when empty) followed by `suffix`.
    SequenceHandle launch(Component& host, Sequence seq, std::string_view name, std::string_view suffix = {});
    /// A cleared state, from the kept ones when there are (their strings keep their buffers).
    std::unique_ptr<SequenceState> freshState();
    void resume(SequenceState& s);
    void finish(SequenceState& s);
    void cancel(SequenceState& s);
    bool isDue(const SequenceState& s) const;
    /// The host component, or its object, is being destroyed.
    static bool hostGoing(const Component* host);
    void compact();

    World& world_;
    SlotPool<SequenceState> slots_;
    std::vector<SequenceState*> live_; // in start order
    std::vector<std::unique_ptr<SequenceState>> spare_; // ended states, kept for reuse
    std::vector<SequenceState*> readyAfterFinish_;
    std::vector<TimedCall> calls_;
    uint64_t nextOrder_ = 1;
    bool inTick_ = false;
    bool needsCompact_ = false;
};

} // namespace engine
