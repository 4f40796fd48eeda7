#pragma once
// One time-sorted queue of delayed calls, sequence resumptions and delayed destroys, served after update.
// Entries die with their owner; ties run in the order they were scheduled.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/object_registry.hpp"
#include "platform/core/pending_calls.hpp"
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
    // Queues a delayed call of the owner's and gives its entry's number, which the owner keeps in its list
    // of pending calls with what the call runs (Behaviour::invoke). Cancelling drops it from that list; a
    // call no longer there when it falls due does not run.
    std::uint64_t queue_call(ObjectId owner, double delay) { return push(Kind::Call, delay, owner); }
    void call_later(Behaviour& owner, const OperationInfo& operation, double delay); // by its description
    // The owner's pending calls of one operation (key), or all of them (nullptr); they read the owner's own
    // list, never the queue.
    void cancel_calls(Behaviour& owner, const void* key);
    void cancel_calls(ObjectId owner, const void* key);
    bool has_calls(const Behaviour& owner, const void* key) const;
    void destroy_later(ObjectId target, double delay);

    // Adopts the coroutine and runs it up to its first wait.
    SequenceId start(Behaviour& owner, Sequence sequence);
    void stop(SequenceId id);
    void resume_later(std::uint32_t slot, std::uint32_t generation, double delay) { // from Wait
        push(Kind::Resume, delay, ObjectId{slot, generation});
    }
    bool is_running(SequenceId id) const;

    void run_due();              // every entry due by now, scheduled before this call began
    void clear();                // drops everything: a scene load
    std::size_t pending() const; // entries in the queue, cancelled calls included
    std::size_t running_sequences() const { return live_sequences_; }

private:
    enum class Kind : std::uint8_t { Call, Resume, Destroy };
    // 16 bytes: the kind sits in the low bits of the order, and the due time is the bucket's.
    struct Entry {
        std::uint64_t order_and_kind;
        ObjectId target; // the behaviour of a call, the object of a destroy, the slot of a resume
        std::uint64_t order() const { return order_and_kind >> 2; }
        Kind kind() const { return static_cast<Kind>(order_and_kind & 3u); }
    };
    // Every entry due at the same moment, in scheduling order: that is the tie rule, so serving a bucket is
    // a walk along a vector, and the queue is ordered by bucket alone.
    struct Bucket {
        double due = 0.0;
        std::size_t head = 0;  // the entries before it have run
        std::size_t count = 0; // the entries in use; the storage past them is room to grow
        std::vector<Entry> entries;
    };
    using Buckets = std::map<double, Bucket>;
    struct SequenceSlot {
        Sequence::Coroutine coroutine;
        ObjectId owner;
        std::uint32_t generation = 1;
        bool running = false; // inside resume(): stopping waits until it suspends
        bool stop_requested = false;
    };

    // The common case inline, with nothing to call: the same due time as the last push, and room.
    std::uint64_t push(Kind kind, double delay, ObjectId target) {
        const double due = now_ + (delay > 0.0 ? delay : 0.0);
        const std::uint64_t order = next_order_++;
        const std::uint64_t order_and_kind = (order << 2) | static_cast<std::uint64_t>(kind);
        Bucket* bucket = last_;
        if (bucket && bucket->due == due && bucket->count < bucket->entries.size()) [[likely]] {
            // Field by field: an entry built on the stack and copied whole is read back before its two
            // halves are stored, and that stall was most of the cost of scheduling a call.
            Entry& entry = bucket->entries[bucket->count++];
            entry.order_and_kind = order_and_kind;
            entry.target = target;
        } else {
            push_slow(due, Entry{order_and_kind, target});
        }
        return order;
    }
    void push_slow(double due, const Entry& entry);
    Bucket& bucket_at(double due);
    void recycle(Buckets::iterator bucket);
    void call(const Entry& entry);
    void call_failed(const Behaviour& owner, const void* key);
    void resume(std::uint32_t slot);
    void after_resume(std::uint32_t slot); // it failed, ended or was stopped
    void finish(std::uint32_t slot);       // destroys the frame and frees the slot
    void fire(const Entry& entry);

    ObjectRegistry& registry_;
    Log& log_;
    DestroyFunction destroy_function_ = nullptr;
    void* destroy_context_ = nullptr;
    Buckets buckets_;
    Bucket* last_ = nullptr;                // the bucket of the latest push: the next is most often the same
    std::vector<Buckets::node_type> spare_; // drained buckets, kept with their storage for reuse
    std::uint64_t clears_ = 0;              // a pass over the queue notices a clear() under it
    std::uint64_t next_order_ = 0;
    double now_ = 0.0;
    std::vector<SequenceSlot> slots_{1};
    std::vector<std::uint32_t> free_slots_;
    std::size_t live_sequences_ = 0;
};

// Here rather than in sequence.hpp, so that a sequence's wait queues its resumption without a call.
inline void Wait::await_suspend(Sequence::Coroutine coroutine) const {
    auto& promise = coroutine.promise();
    promise.scheduler->resume_later(promise.slot, promise.generation, seconds);
}

} // namespace yearling
