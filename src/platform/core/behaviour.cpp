/*
 * Connects game code to the engine's lifecycle, scheduler and services. Delayed calls are matched
 * by key, which for a reflected operation is the address of its OperationInfo, so calls made by
 * name and by method pointer can be cancelled alike. The default update hooks work as a probe:
 * reaching one shows that the class has nothing to run there.
 */
#include "platform/core/behaviour.hpp"

#include <algorithm>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

void Behaviour::set_enabled(bool enabled) {
    // Setting the same value again stops here, so the lifecycle hears of real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().lifecycle().behaviour_enabled_changed(*this);
}

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && node().active_in_hierarchy();
}

void Behaviour::invoke(std::string_view operation, double delay_seconds) {
    const OperationInfo* op = type_info().find_operation(operation);
    // Nothing could supply arguments when the call falls due, so an operation with parameters is
    // refused like an unknown one.
    if (!op || !op->parameters.empty()) {
        log().write(type_info().name + " has no operation " + std::string(operation) + " to call later");
        return;
    }
    engine().scheduler().call_later(*this, *op, delay_seconds);
}

Scheduler& Behaviour::find_scheduler() const {
    // The header keeps this pointer after the first typed call, so later ones skip the way through
    // the node.
    return engine().scheduler();
}

void Behaviour::cancel_invoke(std::string_view operation) {
    // An unknown name must stop here: passing its null on to cancel_calls would drop every pending
    // call.
    if (const OperationInfo* op = type_info().find_operation(operation)) cancel_calls(op);
}

void Behaviour::cancel_invoke() {
    cancel_calls(nullptr);
}

bool Behaviour::is_invoking(std::string_view operation) const {
    const OperationInfo* op = type_info().find_operation(operation);
    return op && has_calls(op);
}

void Behaviour::cancel_calls(const void* key) {
    if (!key) {
        calls_.clear();
    } else {
        calls_.remove(key);
    }
}

bool Behaviour::has_calls(const void* key) const {
    return key ? calls_.contains(key) : !calls_.empty();
}

SequenceId Behaviour::start_sequence(Sequence sequence) {
    if (!node().active_in_hierarchy()) {
        log().write("sequence of " + type_info().name + " on " + node().path() +
                    " not started: the node is inactive");
        // The empty id tells the caller that nothing was started.
        return {};
    }
    return engine().scheduler().start(*this, std::move(sequence));
}

bool Behaviour::start_sequence(std::string_view operation) {
    const OperationInfo* op = type_info().find_operation(operation);
    if (!op || !op->starts_sequence || !op->parameters.empty()) {
        log().write(type_info().name + " has no sequence " + std::string(operation));
        return false;
    }
    // The call's result is not examined: true means that the operation was found and invoked.
    op->invoke(*this, {});
    return true;
}

void Behaviour::stop_sequence(SequenceId id) {
    engine().scheduler().stop(id);
}

void Behaviour::stop_all_sequences() {
    auto running = sequences_; // stop() edits the list
    for (SequenceId id : running)
        engine().scheduler().stop(id);
}

void Behaviour::update() {
    // The next rebuild of the engine's lists leaves this behaviour out. An override that calls
    // this base version would therefore end its own updates.
    skips_update_ = true;
    engine().hook_lists_changed();
}

void Behaviour::late_update() {
    skips_late_update_ = true;
    engine().hook_lists_changed();
}

float Behaviour::dt() const {
    return static_cast<float>(engine().dt());
}
Log& Behaviour::log() const {
    return engine().log();
}
ProfileStore& Behaviour::profile() const {
    return engine().profile();
}
RandomSource& Behaviour::random() const {
    return engine().random();
}

} // namespace yearling
