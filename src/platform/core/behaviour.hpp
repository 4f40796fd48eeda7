#pragma once
// Behaviour: a component holding game code, called by the engine at fixed moments (see engine.hpp for the
// frame order). Hooks are protected; the engine's lifecycle calls them.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"
#include "platform/core/pending_calls.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

class Log;
class ProfileStore;
class RandomSource;
class LocalClock;

// A pointer event over a collider or a widget, in 1280x720 reference-canvas coordinates.
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

class Behaviour : public Component {
public:
    bool is_behaviour() const final { return true; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);     // on_enable / on_disable at once when it matters
    bool is_active_and_enabled() const; // enabled on a node active in the hierarchy

    // Delayed calls of this behaviour's own methods (no arguments), in game seconds. By name, as the console
    // and scene files name a reflected operation, or typed, `invoke<&Class::Method>(t)`, which resolves the
    // method once at compile time. Both spellings of one reflected operation are the same call.
    void invoke(std::string_view operation, double delay_seconds);
    template <auto Method> void invoke(double delay_seconds);
    void cancel_invoke(std::string_view operation);
    template <auto Method> void cancel_invoke();
    void cancel_invoke(); // every pending call of this behaviour
    bool is_invoking(std::string_view operation) const;
    template <auto Method> bool is_invoking() const;

    // Timed sequences; starting one on a node outside the active hierarchy does nothing (logged).
    SequenceId start_sequence(Sequence sequence);
    bool start_sequence(std::string_view operation); // a reflected operation returning Sequence
    void stop_sequence(SequenceId id);
    void stop_all_sequences();

    // Shortcuts to the engine's clocks and services.
    float dt() const; // this frame's game delta ("frame time")
    Log& log() const;
    ProfileStore& profile() const;
    RandomSource& random() const;

protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update(); // the defaults tell the engine to stop calling them
    virtual void late_update();
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // Contact and pointer hooks also reach a disabled behaviour while its node is active.
    virtual void on_trigger_enter(Node& /*other*/) {}
    virtual void on_trigger_exit(Node& /*other*/) {}
    virtual void on_collision_enter(Node& /*other*/) {}
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_drag(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_pointer_enter(const PointerEvent&) {}
    virtual void on_pointer_exit(const PointerEvent&) {}

private:
    friend class Lifecycle;
    friend class Engine;
    friend class Scheduler;

    bool enabled_ = true;
    bool awoken_ = false;
    bool in_play_ = false; // on_enable ran and on_disable has not since
    bool started_ = false;
    bool start_queued_ = false;
    bool destroyed_ = false;    // on_destroy ran
    bool skips_update_ = false; // the class does not override update: left out of the frame's list
    bool skips_late_update_ = false;
    std::vector<SequenceId> sequences_;
    // This behaviour's pending delayed calls: what cancel and is_invoking read, and what a call checks for
    // itself when it falls due (a cancelled one is no longer here).
    PendingCalls calls_;
    Scheduler* scheduler_ = nullptr; // the engine's, found on the first delayed call

    template <auto Method> struct Typed;
    Scheduler& scheduler() {
        if (!scheduler_) [[unlikely]]
            scheduler_ = &find_scheduler();
        return *scheduler_;
    }
    Scheduler& find_scheduler() const;
    void cancel_calls(const void* key); // nullptr: every one
    bool has_calls(const void* key) const;
};

// What a typed delayed call needs of its method, worked out once per method: the class it belongs to, the
// call itself, and the key it shares with the same operation called by name.
template <class C> struct MethodClass;
template <class C> struct MethodClass<void (C::*)()> { using type = C; };

template <auto Method> struct Behaviour::Typed {
    using Class = typename MethodClass<decltype(Method)>::type;
    static_assert(std::is_base_of_v<Behaviour, Class>, "a delayed call runs a behaviour's own method");

    static void run(Behaviour& owner, const void*) { (static_cast<Class&>(owner).*Method)(); }
    static inline const char tag = 0; // the key of a method the class does not describe
    static const void* key() {
        static const void* const found = find();
        return found;
    }
    static const void* find() {
        const OperationInfo* operation = type_of<Class>().find_operation(Method);
        return operation ? static_cast<const void*>(operation) : &tag;
    }
};

template <auto Method> void Behaviour::invoke(double delay_seconds) {
    calls_.push(Typed<Method>::key(), &Typed<Method>::run, scheduler().queue_call(id(), delay_seconds));
}
template <auto Method> void Behaviour::cancel_invoke() {
    cancel_calls(Typed<Method>::key());
}
template <auto Method> bool Behaviour::is_invoking() const {
    return has_calls(Typed<Method>::key());
}

// Base of game behaviours: ties the class to its reflected description.
template <class T> class BehaviourOf : public Behaviour {
public:
    const TypeInfo& type_info() const final { return type_of<T>(); }
};

} // namespace yearling
