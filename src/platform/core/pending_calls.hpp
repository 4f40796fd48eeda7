#pragma once
// PendingCalls: one behaviour's delayed calls still to run, oldest first, as the scheduler queued them. The
// oldest lives inline, since most behaviours have at most one; the rest queue behind it.
#include <cstdint>
#include <vector>

namespace yearling {

class Behaviour;

// Runs one delayed call on its behaviour; `key` is what it was queued with.
using CallFunction = void (*)(Behaviour& owner, const void* key);

struct PendingCall {
    const void* key; // what the call runs: the operation's description, or a typed method's tag
    CallFunction run;
    std::uint64_t order; // the scheduler's entry for it
};

class PendingCalls {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    void push(const void* key, CallFunction run, std::uint64_t order) {
        if (count_ == 0) [[likely]] {
            // Field by field, for the reason Scheduler::push gives.
            first_.key = key;
            first_.run = run;
            first_.order = order;
            count_ = 1;
        } else {
            push_more({key, run, order});
        }
    }

    // Takes out the call of that entry, or gives nullptr when it is not here (cancelled); what it points at
    // holds until the next push. Calls nearly always run in the order they were made, and nearly always
    // alone. (A pointer, not a copy: the copy was read back before it was stored.)
    const PendingCall* take(std::uint64_t order) {
        if (count_ == 1 && first_.order == order) [[likely]] {
            count_ = 0;
            return &first_;
        }
        return take_more(order);
    }

    bool contains(const void* key) const;
    void remove(const void* key); // every call of that key
    void clear();

private:
    void push_more(const PendingCall& call);
    const PendingCall* take_more(std::uint64_t order);

    PendingCall first_{nullptr, nullptr, 0};
    std::size_t count_ = 0;
    std::size_t head_ = 0;                   // rest_ before it is taken
    std::vector<PendingCall> rest_;          // the calls after the first, oldest first
    PendingCall taken_{nullptr, nullptr, 0}; // what take_more took out
};

} // namespace yearling
