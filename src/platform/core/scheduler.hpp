#pragma once
// One time-sorted queue of delayed calls, sequence resumptions and delayed destroys, served after update.
// Entries die with their owner; ties run in the order they were scheduled.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/object_registry.hpp"
#include "platform/core/ring_queue.hpp"
#include "platform/core/sequence.hpp"

namespace yearling {

class Behaviour;
class Log;
struct OperationInfo;

class Scheduler {
public:
    // Destroying an object on the delayed-destroy path goes through this callback.
    using DestroyFunction = void (*)(void* context, ObjectId target);

    Scheduler(ObjectRegistry& registry, Log& log);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void set_destroy_function(DestroyFunction function, void* context);

    void set_now(double now) { now_ = now; } // the game time delays count from
    void call_later(Behaviour& owner, const OperationInfo& operation, double delay);
    void cancel_calls(ObjectId owner, const OperationInfo* operation); // nullptr: every call of owner
    bool has_calls(ObjectId owner, const OperationInfo* operation) const;
    void destroy_later(ObjectId target, double delay);

    // Adopts the coroutine and runs it up to its first wait.
    SequenceId start(Behaviour& owner, Sequence sequence);
    void stop(SequenceId id);
    void resume_later(std::uint32_t slot, double delay); // from Wait::await_suspend
    bool is_running(SequenceId id) const;

    void run_due(); // every entry due by now, scheduled before this call began
    void clear();   // drops everything: a scene load
    std::size_t pending() const { return ring_.size() + heap_.size(); }
    std::size_t running_sequences() const { return live_sequences_; }

private:
    enum class Kind : std::uint8_t { Call, Resume, Destroy };
    // 32 bytes: the kind sits in the low bits of the order; a cancelled call has no operation.
    struct Entry {
        double due;
        std::uint64_t order_and_kind;
        ObjectId target; // the behaviour of a call, the object of a destroy, the slot of a resume
        const OperationInfo* operation; // calls only
        std::uint64_t order() const { return order_and_kind >> 2; }
        Kind kind() const { return static_cast<Kind>(order_and_kind & 3u); }
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order_and_kind > b.order_and_kind;
        }
    };
    struct SequenceSlot {
        Sequence::Coroutine coroutine;
        ObjectId owner;
        std::uint32_t generation = 1;
        bool running = false; // inside resume(): stopping waits until it suspends
        bool stop_requested = false;
    };

    void push(Kind kind, double delay, ObjectId target, const OperationInfo* operation);
    bool next_due(Entry& out); // takes the earliest entry if it is due and old enough
    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot); // destroys the frame and frees the slot
    void fire(const Entry& entry);

    ObjectRegistry& registry_;
    Log& log_;
    DestroyFunction destroy_function_ = nullptr;
    void* destroy_context_ = nullptr;
    // Entries whose due times arrive in order (the common case: equal delays) queue up in the ring at O(1);
    // the others go to the heap. Together they keep one order by (due, order).
    RingQueue<Entry> ring_;
    std::vector<Entry> heap_;
    std::uint64_t limit_ = 0;
    std::uint64_t next_order_ = 0;
    double now_ = 0.0;
    std::vector<SequenceSlot> slots_{1};
    std::vector<std::uint32_t> free_slots_;
    std::size_t live_sequences_ = 0;
};

} // namespace yearling
