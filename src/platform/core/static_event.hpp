#pragma once
// StaticEvent: an event that outlives scenes. Each subscriber is tied to its behaviour: it is never called
// once that behaviour is gone, and a Connection unsubscribes when it goes out of scope.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace yearling {

template <class... Args> class StaticEvent {
public:
    using Callback = std::function<void(Args...)>;

    class Connection {
    public:
        Connection() = default;
        Connection(StaticEvent* event, std::uint64_t id) : event_(event), id_(id) {}
        Connection(Connection&& o) noexcept : event_(std::exchange(o.event_, nullptr)), id_(o.id_) {}
        Connection& operator=(Connection&& o) noexcept {
            if (this != &o) {
                disconnect();
                event_ = std::exchange(o.event_, nullptr);
                id_ = o.id_;
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { disconnect(); }

        void disconnect() {
            if (event_) event_->unsubscribe(id_);
            event_ = nullptr;
        }
        bool connected() const { return event_ != nullptr; }

    private:
        StaticEvent* event_ = nullptr;
        std::uint64_t id_ = 0;
    };

    // Subscribes `callback` for as long as `owner` lives and the connection is held.
    [[nodiscard]] Connection subscribe(Behaviour& owner, Callback callback) {
        const std::uint64_t id = ++last_id_;
        subscribers_.push_back({id, Handle<Behaviour>(owner), std::move(callback)});
        return Connection(this, id);
    }

    void unsubscribe(std::uint64_t id) {
        // Ids grow with each subscription and compaction keeps the order, so the list is sorted by id.
        auto it = std::lower_bound(subscribers_.begin(), subscribers_.end(), id,
                                   [](const Subscriber& s, std::uint64_t wanted) { return s.id < wanted; });
        if (it == subscribers_.end() || it->id != id || it->gone) return;
        it->gone = true;
        ++gone_;
        compact_if_worth_it();
    }

    // Calls every subscriber in subscription order; one added during the raise waits for the next.
    void raise(Args... args) {
        ++raising_;
        const std::size_t count = subscribers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Subscriber& s = subscribers_[i]; // a deque: growing it moves nothing
            if (s.gone) continue;
            if (!s.owner.get()) {
                s.gone = true;
                ++gone_;
                continue;
            }
            s.callback(args...);
        }
        --raising_;
        compact_if_worth_it();
    }

    std::size_t subscriber_count() const {
        std::size_t n = 0;
        for (const auto& s : subscribers_)
            n += (!s.gone && s.owner.get()) ? 1 : 0;
        return n;
    }

private:
    struct Subscriber {
        std::uint64_t id;
        Handle<Behaviour> owner;
        Callback callback;
        bool gone = false;
    };
    void compact_if_worth_it() {
        if (raising_ > 0 || gone_ * 2 < subscribers_.size()) return;
        std::erase_if(subscribers_, [](const Subscriber& s) { return s.gone; });
        gone_ = 0;
    }

    std::deque<Subscriber> subscribers_;
    std::size_t gone_ = 0;
    std::uint64_t last_id_ = 0;
    int raising_ = 0;
};

} // namespace yearling
