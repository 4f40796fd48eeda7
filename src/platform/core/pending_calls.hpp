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

    void push(const PendingCall& call) {
        if (count_ == 0) [[likely]] {
            first_ = call;
            count_ = 1;
        } else {
            push_more(call);
        }
    }

    // Takes out the call of that entry; false when it is not here (cancelled). Calls nearly always run in
    // the order they were made, and nearly always alone.
    bool take(std::uint64_t order, PendingCall& out) {
        if (count_ == 1 && first_.order == order) [[likely]] {
            out = first_;
            count_ = 0;
            return true;
        }
        return take_more(order, out);
    }

    bool contains(const void* key) const;
    void remove(const void* key); // every call of that key
    void clear();

private:
    void push_more(const PendingCall& call);
    bool take_more(std::uint64_t order, PendingCall& out);

    PendingCall first_{nullptr, nullptr, 0};
    std::size_t count_ = 0;
    std::size_t head_ = 0;          // rest_ before it is taken
    std::vector<PendingCall> rest_; // the calls after the first, oldest first
};

} // namespace yearling
