#include "platform/core/input.hpp"

#include <algorithm>

namespace yearling {

namespace {
// Pointer movement of this many canvas units in a frame reads as a full axis.
constexpr float kMouseAxisScale = 1.0f / 10.0f;
} // namespace

float Input::axis(std::string_view name) const {
    if (name == "Horizontal")
        return std::clamp(stick_.x + (key(Key::Right) ? 1.0f : 0.0f) - (key(Key::Left) ? 1.0f : 0.0f), -1.0f,
                          1.0f);
    if (name == "Vertical")
        return std::clamp(stick_.y + (key(Key::Up) ? 1.0f : 0.0f) - (key(Key::Down) ? 1.0f : 0.0f), -1.0f,
                          1.0f);
    if (name == "Mouse X") return pointer_delta().x * kMouseAxisScale;
    if (name == "Mouse Y") return -pointer_delta().y * kMouseAxisScale; // canvas y grows downward
    return 0.0f;
}

void Input::set_pointer(glm::vec2 position, bool down) {
    pointer_ = position;
    pointer_down_ = down;
}

void Input::end_frame() {
    last_pointer_ = pointer_;
    was_down_ = pointer_down_;
}

} // namespace yearling
