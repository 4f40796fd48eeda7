/*
 * Handles the cases beyond a single waiting call. The oldest call stays in first_ and the others
 * wait in rest_ from head_ on, so count_ is one more than the entries waiting there.
 */
#include "platform/core/pending_calls.hpp"

#include <algorithm>

namespace yearling {

void PendingCalls::push_more(const PendingCall& call) {
    if (count_ == 0) {
        first_ = call;
    } else {
        rest_.push_back(call);
    }
    ++count_;
}

const PendingCall* PendingCalls::take_more(std::uint64_t order) {
    if (count_ == 0) return nullptr;
    if (first_.order == order) {
        taken_ = first_;
        if (--count_ > 0) {
            first_ = rest_[head_++];
            // Drop the taken ones now and then, so that a long queue of one owner stays linear.
            if (head_ * 2 >= rest_.size()) {
                // With 8 entries in rest_, three takes only advance head_ and the fourth erases
                // four at once.
                rest_.erase(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
        }
        if (count_ <= 1) {
            rest_.clear();
            head_ = 0;
        }
        return &taken_;
    }
    // Out of order: entries before head_ have already moved to first_, so the search skips them.
    for (std::size_t i = head_; i < rest_.size(); ++i)
        if (rest_[i].order == order) {
            taken_ = rest_[i];
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i));
            --count_;
            return &taken_;
        }
    return nullptr;
}

bool PendingCalls::contains(const void* key) const {
    if (count_ == 0) return false;
    if (first_.key == key) return true;
    return std::any_of(rest_.begin() + static_cast<std::ptrdiff_t>(head_), rest_.end(),
                       [key](const PendingCall& c) { return c.key == key; });
}

// Rebuilds the queue from the survivors in their old order, so the oldest one left becomes first_.
void PendingCalls::remove(const void* key) {
    if (count_ == 0) return;
    std::vector<PendingCall> kept;
    if (first_.key != key) kept.push_back(first_);
    for (std::size_t i = head_; i < rest_.size(); ++i)
        if (rest_[i].key != key) kept.push_back(rest_[i]);
    clear();
    for (const PendingCall& c : kept)
        push_more(c);
}

void PendingCalls::clear() {
    count_ = 0;
    head_ = 0;
    rest_.clear();
}

} // namespace yearling
