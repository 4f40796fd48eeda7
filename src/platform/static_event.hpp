#pragma once
// StaticEvent: an event that outlives scenes. Each subscriber is tied to its behaviour: it is never called
// once that behaviour is gone, and a Connection unsubscribes when it goes out of scope.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/handle.hpp"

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
        for (auto& s : subscribers_)
            if (s.id == id) s.id = 0; // tombstone: raise() may be walking the list
        if (raising_ == 0) compact();
    }

    // Calls every subscriber in subscription order; one added during the raise waits for the next.
    void raise(Args... args) {
        ++raising_;
        const std::size_t count = subscribers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Subscriber& s = subscribers_[i];
            if (s.id == 0) continue;
            if (!s.owner.get()) {
                s.id = 0;
                continue;
            }
            Callback callback = s.callback; // the subscriber list may grow while it runs
            callback(args...);
        }
        if (--raising_ == 0) compact();
    }

    std::size_t subscriber_count() const {
        std::size_t n = 0;
        for (const auto& s : subscribers_) n += (s.id != 0 && s.owner.get()) ? 1 : 0;
        return n;
    }

private:
    struct Subscriber {
        std::uint64_t id;
        Handle<Behaviour> owner;
        Callback callback;
    };
    void compact() {
        std::erase_if(subscribers_, [](const Subscriber& s) { return s.id == 0; });
    }

    std::vector<Subscriber> subscribers_;
    std::uint64_t last_id_ = 0;
    int raising_ = 0;
};

} // namespace yearling
