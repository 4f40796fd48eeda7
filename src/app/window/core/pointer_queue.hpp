#pragma once
// PointerQueue: mouse and touch events between two frames, handed to the engine one press or release per
// frame, so that a click quicker than a frame is still seen going down and then up.
#include <deque>

#include <glm/vec2.hpp>

namespace yearling {

struct PointerState {
    glm::vec2 at{0.0f};
    bool down = false;
};

class PointerQueue {
public:
    void move(glm::vec2 at); // the latest position joins the newest pending state
    void press(glm::vec2 at);
    void release(glm::vec2 at);
    PointerState next_frame();   // this frame's state; later presses and releases wait their turn
    PointerState latest() const; // the newest state, pending or not

private:
    void change(glm::vec2 at, bool down);
    std::deque<PointerState> pending_;
    PointerState current_;
};

} // namespace yearling
