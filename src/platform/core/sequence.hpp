#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour that `co_await wait(seconds)` of game time between
// steps. A Sequence does nothing until Behaviour::start_sequence hands it to the scheduler.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace yearling {

class Scheduler;

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = 0; // its place in the scheduler's table, and that place's generation
        std::uint32_t generation = 0;
        std::exception_ptr failure;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(coroutine_); }
    Coroutine release() { return std::exchange(coroutine_, {}); } // the scheduler takes ownership

private:
    explicit Sequence(Coroutine coroutine) : coroutine_(coroutine) {}
    void reset() {
        if (coroutine_) coroutine_.destroy();
        coroutine_ = {};
    }
    Coroutine coroutine_;
};

// Awaitable pause of a sequence for `seconds` of game time (stands still while the time scale is 0).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(Sequence::Coroutine coroutine) const; // in scheduler.hpp
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) {
    return Wait{seconds};
}

// Identifies one running sequence, to stop it early.
struct SequenceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool is_null() const { return slot == 0; }
};

} // namespace yearling
