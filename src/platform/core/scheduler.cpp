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

void Wait::await_suspend(Sequence::Coroutine coroutine) const {
    auto& promise = coroutine.promise();
    promise.scheduler->resume_later(promise.slot, seconds);
}

Scheduler::Scheduler(ObjectRegistry& registry, Log& log) : registry_(registry), log_(log) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::set_destroy_function(DestroyFunction function, void* context) {
    destroy_function_ = function;
    destroy_context_ = context;
}

void Scheduler::push(Kind kind, double delay, ObjectId target, const OperationInfo* operation) {
    const Entry entry{now_ + std::max(0.0, delay), (next_order_++ << 2) | static_cast<std::uint64_t>(kind),
                      target, operation};
    if (ring_.empty() || entry.due >= ring_.back().due) {
        ring_.push_back(entry);
    } else {
        heap_.push_back(entry);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
}

void Scheduler::call_later(Behaviour& owner, const OperationInfo& operation, double delay) {
    push(Kind::Call, delay, owner.id(), &operation);
}

void Scheduler::cancel_calls(ObjectId owner, const OperationInfo* operation) {
    auto cancel = [&](Entry& e) {
        if (e.kind() == Kind::Call && e.target == owner && (!operation || e.operation == operation))
            e.operation = nullptr;
    };
    for (std::size_t i = 0; i < ring_.size(); ++i)
        cancel(ring_[i]);
    for (Entry& e : heap_)
        cancel(e);
}

bool Scheduler::has_calls(ObjectId owner, const OperationInfo* operation) const {
    auto matches = [&](const Entry& e) {
        return e.kind() == Kind::Call && e.operation && e.target == owner &&
               (!operation || e.operation == operation);
    };
    for (std::size_t i = 0; i < ring_.size(); ++i)
        if (matches(ring_[i])) return true;
    return std::any_of(heap_.begin(), heap_.end(), matches);
}

void Scheduler::destroy_later(ObjectId target, double delay) {
    push(Kind::Destroy, delay, target, nullptr);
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
    s.coroutine.promise().scheduler = this;
    s.coroutine.promise().slot = slot;
    ++live_sequences_;
    SequenceId id{slot, s.generation};
    owner.sequences_.push_back(id);
    resume(slot);
    return is_running(id) ? id : SequenceId{};
}

bool Scheduler::is_running(SequenceId id) const {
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

void Scheduler::resume_later(std::uint32_t slot, double delay) {
    push(Kind::Resume, delay, ObjectId{slot, slots_[slot].generation}, nullptr);
}

void Scheduler::resume(std::uint32_t slot) {
    slots_[slot].running = true;
    slots_[slot].coroutine.resume();
    SequenceSlot& s = slots_[slot]; // resume() may have grown the slot table
    s.running = false;
    if (auto failure = s.coroutine.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            log_.write(std::string("a timed sequence failed: ") + e.what());
        } catch (...) {
            log_.write("a timed sequence failed");
        }
        finish(slot);
    } else if (s.coroutine.done() || s.stop_requested) {
        finish(slot);
    }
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
    ++s.generation;
    --live_sequences_;
    free_slots_.push_back(slot);
    coroutine.destroy(); // locals' destructors run last, once the slot is consistent
}

void Scheduler::fire(const Entry& entry) {
    switch (entry.kind()) {
    case Kind::Call: {
        if (!entry.operation) return; // cancelled
        auto* owner = static_cast<Behaviour*>(registry_.find(entry.target));
        if (!owner) return; // died with its behaviour
        try {
            entry.operation->invoke(*owner, {});
        } catch (const std::exception& e) {
            log_.write("delayed call " + entry.operation->name + " failed: " + e.what());
        }
        return;
    }
    case Kind::Resume: {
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

bool Scheduler::next_due(Entry& out) {
    const Entry* ring_front = ring_.empty() ? nullptr : &ring_.front();
    const Entry* heap_top = heap_.empty() ? nullptr : &heap_.front();
    const bool from_ring = ring_front && (!heap_top || !Later{}(*ring_front, *heap_top));
    const Entry* earliest = from_ring ? ring_front : heap_top;
    if (!earliest || earliest->due > now_ + kDueTolerance || earliest->order() >= limit_) return false;
    out = *earliest;
    if (from_ring) {
        ring_.pop_front();
    } else {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        heap_.pop_back();
    }
    return true;
}

void Scheduler::run_due() {
    limit_ = next_order_; // what this pass schedules waits for the next frame
    Entry entry;
    while (next_due(entry))
        fire(entry);
}

void Scheduler::clear() {
    ring_.clear();
    heap_.clear();
    for (std::uint32_t slot = 1; slot < slots_.size(); ++slot)
        if (slots_[slot].coroutine && !slots_[slot].running) finish(slot);
}

} // namespace yearling
