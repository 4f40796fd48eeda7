#pragma once
// StaticEvent: an event that outlives scenes. Each subscriber is tied to its behaviour: it is never called
// once that behaviour is gone, and a Connection unsubscribes when it goes out of scope.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace yearling {

template <class... Args> class StaticEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Knows where its subscriber sits in the event's list, and the subscriber knows its connection, so that
    // disconnecting is a constant-time mark; compacting the list tells every connection that moved.
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&& o) noexcept { take(o); }
        Connection& operator=(Connection&& o) noexcept {
            if (this != &o) {
                disconnect();
                take(o);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { disconnect(); }

        void disconnect() {
            if (event_) event_->unsubscribe(index_);
            event_ = nullptr;
        }
        bool connected() const { return event_ != nullptr; }

    private:
        friend class StaticEvent;
        Connection(StaticEvent* event, std::size_t index) : event_(event), index_(index) {
            event_->at(index_).connection = this;
        }
        void take(Connection& o) {
            event_ = std::exchange(o.event_, nullptr);
            index_ = o.index_;
            if (event_) event_->at(index_).connection = this;
        }

        StaticEvent* event_ = nullptr;
        std::size_t index_ = 0; // counted from the first subscriber the event ever had
    };

    StaticEvent() = default;
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
    ~StaticEvent() { // connections that outlive the event have nothing left to leave
        for (Subscriber& s : subscribers_)
            if (s.connection) s.connection->event_ = nullptr;
    }

    // Subscribes `callback` for as long as `owner` lives and the connection is held.
    [[nodiscard]] Connection subscribe(Behaviour& owner, Callback callback) {
        subscribers_.push_back({Handle<Behaviour>(owner), std::move(callback), nullptr, false});
        return Connection(this, first_ + subscribers_.size() - 1);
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
        Handle<Behaviour> owner;
        Callback callback;
        Connection* connection; // null once disconnected
        bool gone;
    };

    Subscriber& at(std::size_t index) { return subscribers_[index - first_]; }

    void unsubscribe(std::size_t index) {
        Subscriber& s = at(index);
        s.connection = nullptr;
        if (!s.gone) {
            s.gone = true;
            ++gone_;
        }
        compact_if_worth_it();
    }

    // Gone subscribers at either end leave without moving the rest: subscribers most often go in the
    // order they came (a scene's teardown), or last first.
    void trim_ends() {
        while (!subscribers_.empty() && subscribers_.front().gone) {
            if (Connection* c = subscribers_.front().connection) c->event_ = nullptr; // its owner died
            subscribers_.pop_front();
            ++first_;
            --gone_;
        }
        while (!subscribers_.empty() && subscribers_.back().gone) {
            if (Connection* c = subscribers_.back().connection) c->event_ = nullptr;
            subscribers_.pop_back();
            --gone_;
        }
    }

    // Once half the list is gone (and no raise walks it), the rest closes up in order: linear over any run
    // of subscribes and disconnects.
    void compact_if_worth_it() {
        if (raising_ > 0 || gone_ == 0) return;
        trim_ends();
        if (gone_ * 2 < subscribers_.size()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < subscribers_.size(); ++i) {
            Subscriber& s = subscribers_[i];
            if (s.gone) {
                if (s.connection) s.connection->event_ = nullptr; // its owner died: nothing to leave
                continue;
            }
            if (kept != i) {
                subscribers_[kept] = std::move(s);
                if (subscribers_[kept].connection) subscribers_[kept].connection->index_ = first_ + kept;
            }
            ++kept;
        }
        subscribers_.resize(kept);
        gone_ = 0;
    }

    std::deque<Subscriber> subscribers_;
    std::size_t first_ = 0; // the index of subscribers_.front()
    std::size_t gone_ = 0;
    int raising_ = 0;
};

} // namespace yearling
