/*
 * Keeps delayed calls, sequence wake-ups and delayed destroys in buckets keyed by due time. A push
 * lands in the bucket of its due time; run_due walks the buckets that have come due, and fire
 * handles each entry by its kind. Entries hold ids, not pointers: a call is looked up in its
 * owner's own pending list and a resume is checked against its slot's generation, so stale entries
 * fall through without effect. Drained buckets go to a spare list and come back with their storage
 * under a new due time.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

namespace {
// Game time accumulates frame deltas in floating point; a wait is due when it is reached within this.
constexpr double kDueTolerance = 1e-6;
} // namespace

Scheduler::Scheduler(ObjectRegistry& registry, Log& log) : registry_(registry), log_(log) {}

Scheduler::~Scheduler() {
    // The slot table holds bare coroutine handles, which free nothing by themselves; clear()
    // destroys the suspended frames.
    clear();
}

void Scheduler::set_destroy_function(DestroyFunction function, void* context) {
    destroy_function_ = function;
    destroy_context_ = context;
}

void Scheduler::push_slow(double due, const Entry& entry) {
    // The inline push comes here for a new due time or a full bucket; only the first needs a
    // lookup.
    if (!last_ || last_->due != due) last_ = &bucket_at(due);
    Bucket& bucket = *last_;
    // Capacity goes 64, 128, 256 and so on. The count, not the vector's size, tells how many
    // entries are in use.
    if (bucket.count == bucket.entries.size())
        bucket.entries.resize(std::max<std::size_t>(64, 2 * bucket.count));
    bucket.entries[bucket.count++] = entry;
}

Scheduler::Bucket& Scheduler::bucket_at(double due) {
    auto it = buckets_.lower_bound(due);
    // lower_bound gives the first bucket not earlier than due, which is also the right insertion
    // hint when there is no exact match.
    if (it == buckets_.end() || it->first != due) {
        if (!spare_.empty()) {
            Buckets::node_type node = std::move(spare_.back());
            spare_.pop_back();
            // A map key may change only while its node is outside the map. Putting the node back
            // allocates nothing.
            node.key() = due;
            node.mapped().due = due;
            it = buckets_.insert(it, std::move(node));
        } else {
            Bucket fresh;
            fresh.due = due;
            it = buckets_.emplace_hint(it, due, std::move(fresh));
        }
    }
    return it->second;
}

void Scheduler::recycle(Buckets::iterator bucket) {
    // Otherwise the next push at the same due time would write into a bucket that is no longer in
    // the map.
    if (&bucket->second == last_) last_ = nullptr;
    constexpr std::size_t kSpareBuckets = 32; // enough for the few due times a frame brings
    if (spare_.size() < kSpareBuckets) {
        Buckets::node_type node = buckets_.extract(bucket);
        node.mapped().count = 0;
        node.mapped().head = 0;
        spare_.push_back(std::move(node));
    } else {
        buckets_.erase(bucket);
    }
}

namespace {
void run_operation(Behaviour& owner, const void* key) {
    static_cast<const OperationInfo*>(key)->invoke(owner, {});
}
} // namespace

void Scheduler::call_later(Behaviour& owner, const OperationInfo& operation, double delay) {
    // The entry is queued while the arguments are evaluated; its order number is what call() later
    // uses to take this record from the owner's list.
    owner.calls_.push(&operation, &run_operation, queue_call(owner.id(), delay));
}

void Scheduler::cancel_calls(Behaviour& owner, const void* key) {
    owner.cancel_calls(key);
}

void Scheduler::cancel_calls(ObjectId owner, const void* key) {
    // The id may no longer resolve, or may name an object that is not a behaviour; both are
    // ignored.
    if (auto* behaviour = dynamic_cast<Behaviour*>(registry_.find(owner))) behaviour->cancel_calls(key);
}

bool Scheduler::has_calls(const Behaviour& owner, const void* key) const {
    return owner.has_calls(key);
}

void Scheduler::destroy_later(ObjectId target, double delay) {
    push(Kind::Destroy, delay, target);
}

SequenceId Scheduler::start(Behaviour& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    SequenceSlot& s = slots_[slot];
    s.coroutine = sequence.release();
    s.owner = owner.id();
    s.stop_requested = false;
    // A wait reads these three to queue its own resumption, so they must be set before the first
    // resume.
    s.coroutine.promise().scheduler = this;
    s.coroutine.promise().slot = slot;
    s.coroutine.promise().generation = s.generation;
    ++live_sequences_;
    SequenceId id{slot, s.generation};
    // Listed before the first resume, so that finish() can remove it again if the sequence ends
    // without waiting. The caller then gets a null id.
    owner.sequences_.push_back(id);
    resume(slot);
    return is_running(id) ? id : SequenceId{};
}

bool Scheduler::is_running(SequenceId id) const {
    // Slot 0 is a placeholder that is never handed out, so a default SequenceId is never running.
    return id.slot != 0 && id.slot < slots_.size() && slots_[id.slot].generation == id.generation &&
           slots_[id.slot].coroutine;
}

void Scheduler::stop(SequenceId id) {
    if (!is_running(id)) return;
    SequenceSlot& s = slots_[id.slot];
    if (s.running) {
        s.stop_requested = true; // a sequence that stops itself ends at its next wait
        return;
    }
    finish(id.slot);
}

void Scheduler::resume(std::uint32_t slot) {
    const Sequence::Coroutine coroutine = slots_[slot].coroutine;
    slots_[slot].running = true;
    coroutine.resume();
    SequenceSlot& s = slots_[slot]; // resume() may have grown the slot table
    s.running = false;
    if (coroutine.promise().failure || coroutine.done() || s.stop_requested) [[unlikely]]
        after_resume(slot);
}

void Scheduler::after_resume(std::uint32_t slot) {
    if (auto failure = slots_[slot].coroutine.promise().failure) {
        try {
            // Rethrown only to reach its message; a failed sequence is then finished like one that
            // ended.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            log_.write(std::string("a timed sequence failed: ") + e.what());
        } catch (...) {
            log_.write("a timed sequence failed");
        }
    }
    finish(slot);
}

void Scheduler::finish(std::uint32_t slot) {
    SequenceSlot& s = slots_[slot];
    Sequence::Coroutine coroutine = s.coroutine;
    SequenceId id{slot, s.generation};
    if (auto* owner = static_cast<Behaviour*>(registry_.find(s.owner))) {
        auto& list = owner->sequences_;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](SequenceId o) { return o.slot == id.slot && o.generation == id.generation; }),
            list.end());
    }
    s.coroutine = {};
    s.owner = {};
    // Ids and queued resumes of the old generation stop matching: a resume queued for slot 3 at
    // generation 1 is skipped once the slot is at 2, even if another sequence has moved in.
    ++s.generation;
    --live_sequences_;
    free_slots_.push_back(slot);
    coroutine.destroy(); // locals' destructors run last, once the slot is consistent
}

inline void Scheduler::call(const Entry& entry) {
    auto* owner = static_cast<Behaviour*>(registry_.find(entry.target));
    if (!owner) return; // died with its behaviour
    const PendingCall* pending = owner->calls_.take(entry.order());
    if (!pending) return; // cancelled
    // Read before the call, which may queue more calls of the owner's over the taken one.
    const CallFunction run = pending->run;
    const void* const key = pending->key;
    try {
        run(*owner, key);
    } catch (const std::exception&) {
        call_failed(*owner, key);
    }
}

// Call only from inside a catch block: the bare throw re-raises the exception being handled. The
// name falls back to the owner's type when the key is not the address of one of its described
// operations.
void Scheduler::call_failed(const Behaviour& owner, const void* key) {
    std::string name = "of " + owner.type_info().name;
    for (const OperationInfo& operation : owner.type_info().operations)
        if (&operation == key) name = operation.name;
    try {
        throw;
    } catch (const std::exception& e) {
        log_.write("delayed call " + name + " failed: " + e.what());
    }
}

inline void Scheduler::fire(const Entry& entry) {
    switch (entry.kind()) {
    case Kind::Call:
        call(entry);
        return;
    case Kind::Resume: {
        // For a resume, the target holds a slot and its generation, not an object's id.
        const std::uint32_t slot = entry.target.index;
        if (slot < slots_.size() && slots_[slot].generation == entry.target.generation &&
            slots_[slot].coroutine)
            resume(slot);
        return;
    }
    case Kind::Destroy:
        if (destroy_function_ && registry_.find(entry.target))
            destroy_function_(destroy_context_, entry.target);
        return;
    }
}

std::size_t Scheduler::pending() const {
    std::size_t count = 0;
    for (const auto& [due, bucket] : buckets_)
        count += bucket.count - bucket.head;
    return count;
}

void Scheduler::run_due() {
    const std::uint64_t limit = next_order_; // what this pass schedules waits for the next frame
    // At now = 0.9999995 the horizon is 1.0000005, so a wait due at 1.0 runs in this pass instead
    // of a frame late.
    const double horizon = now_ + kDueTolerance;
    while (!buckets_.empty()) {
        const auto front = buckets_.begin();
        Bucket& bucket = front->second;
        if (bucket.due > horizon) return;
        // An entry may schedule more (into this bucket too) or clear the queue: index, never iterate.
        const std::uint64_t clears = clears_;
        while (bucket.head < bucket.count) {
            // Copied, because firing it may grow this vector and move the entries.
            const Entry entry = bucket.entries[bucket.head];
            // Order numbers rise along a bucket, so the rest of it is new as well; head stays here
            // for the next pass.
            if (entry.order() >= limit) return;
            ++bucket.head;
            fire(entry);
            if (clears_ != clears) break;
        }
        // After a clear() the iterator and the bucket may be gone, so neither is touched and the
        // loop looks at the map afresh.
        if (clears_ == clears) recycle(front);
    }
}

void Scheduler::clear() {
    // The calls' owners that outlive the queue (a scene load forgets every behaviour first) hear of it.
    for (auto& [due, bucket] : buckets_)
        for (std::size_t i = bucket.head; i < bucket.count; ++i)
            if (const Entry& e = bucket.entries[i]; e.kind() == Kind::Call)
                if (auto* owner = static_cast<Behaviour*>(registry_.find(e.target))) owner->calls_.clear();
    while (!buckets_.empty())
        recycle(buckets_.begin());
    ++clears_;
    // A running sequence keeps its slot, since a coroutine's frame must not be destroyed while it
    // executes.
    for (std::uint32_t slot = 1; slot < slots_.size(); ++slot)
        if (slots_[slot].coroutine && !slots_[slot].running) finish(slot);
}

} // namespace yearling
