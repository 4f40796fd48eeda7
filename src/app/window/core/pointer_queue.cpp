/*
 * Keeps pointer changes in order and releases one state per frame, while moves only update the
 * newest waiting state.
 */
#include "app/window/core/pointer_queue.hpp"

namespace yearling {

void PointerQueue::move(glm::vec2 at) {
    // With nothing waiting, a move makes its own entry and carries over the button state.
    if (pending_.empty())
        pending_.push_back({at, current_.down});
    else
        pending_.back().at = at;
}

void PointerQueue::press(glm::vec2 at) {
    change(at, true);
}

void PointerQueue::release(glm::vec2 at) {
    change(at, false);
}

void PointerQueue::change(glm::vec2 at, bool down) {
    // Compared with the newest waiting state, not the one last handed out; a repeated press or
    // release only moves the pointer.
    const bool was = pending_.empty() ? current_.down : pending_.back().down;
    if (was == down) {
        move(at);
        return;
    }
    pending_.push_back({at, down});
}

// An empty queue repeats the last state, so a held button stays down.
PointerState PointerQueue::next_frame() {
    if (!pending_.empty()) {
        current_ = pending_.front();
        pending_.pop_front();
    }
    return current_;
}

PointerState PointerQueue::latest() const {
    return pending_.empty() ? current_ : pending_.back();
}

} // namespace yearling
