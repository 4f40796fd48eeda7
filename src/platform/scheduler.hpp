#pragma once
// One time-sorted queue of delayed calls, sequence resumptions and delayed destroys, served after update.
// Entries die with their owner; ties run in the order they were scheduled.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/object_registry.hpp"
#include "platform/sequence.hpp"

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

    void set_now(double now) { now_ = now; }                 // the game time delays count from
    void call_later(Behaviour& owner, const OperationInfo& operation, double delay);
    void cancel_calls(ObjectId owner, const OperationInfo* operation); // nullptr: every call of owner
    bool has_calls(ObjectId owner, const OperationInfo* operation) const;
    void destroy_later(ObjectId target, double delay);

    // Adopts the coroutine and runs it up to its first wait.
    SequenceId start(Behaviour& owner, Sequence sequence);
    void stop(SequenceId id);
    void resume_later(std::uint32_t slot, double delay);   // from Wait::await_suspend
    bool is_running(SequenceId id) const;

    void run_due();                         // every entry due by now, scheduled before this call began
    void clear();                           // drops everything: a scene load
    std::size_t pending() const { return heap_.size(); }
    std::size_t running_sequences() const { return live_sequences_; }

private:
    enum class Kind : std::uint8_t { Call, Resume, Destroy };
    struct Entry {
        double due;
        std::uint64_t order;
        ObjectId owner;                     // the behaviour for calls, the target for destroys
        const OperationInfo* operation;     // calls
        std::uint32_t slot;                 // resumes
        std::uint32_t slot_generation;
        Kind kind;
        bool cancelled;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct SequenceSlot {
        Sequence::Coroutine coroutine;
        ObjectId owner;
        std::uint32_t generation = 1;
        bool running = false;               // inside resume(): stopping waits until it suspends
        bool stop_requested = false;
    };

    void push(Entry entry);
    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot);        // destroys the frame and frees the slot
    void fire(const Entry& entry);

    ObjectRegistry& registry_;
    Log& log_;
    DestroyFunction destroy_function_ = nullptr;
    void* destroy_context_ = nullptr;
    std::vector<Entry> heap_;
    std::uint64_t next_order_ = 0;
    double now_ = 0.0;
    std::vector<SequenceSlot> slots_{1};
    std::vector<std::uint32_t> free_slots_;
    std::size_t live_sequences_ = 0;
};

} // namespace yearling
