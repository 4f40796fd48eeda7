#pragma once
// Input: what the player is doing this frame, written by a front end (window or console) before the
// frame's input phase and read by behaviours. Axes follow the usual conventions: "Horizontal" and
// "Vertical" in -1..1 from the keys or a gamepad stick, "Mouse X" and "Mouse Y" the pointer's movement.
#include <array>
#include <string_view>

#include <glm/vec2.hpp>

namespace yearling {

enum class Key { Left, Right, Up, Down, Jump, Run, Attack, Back, Count };

class Input {
public:
    void set_key(Key key, bool down) { keys_[static_cast<std::size_t>(key)] = down; }
    bool key(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    void set_stick(glm::vec2 stick) { stick_ = stick; } // a gamepad's left stick, -1..1
    float axis(std::string_view name) const;            // 0 for an unknown axis

    // The pointer, in 1280x720 reference-canvas coordinates (origin top-left).
    void set_pointer(glm::vec2 position, bool down);
    glm::vec2 pointer() const { return pointer_; }
    glm::vec2 pointer_delta() const { return pointer_ - last_pointer_; }
    bool pointer_down() const { return pointer_down_; }
    bool pointer_pressed() const { return pointer_down_ && !was_down_; }  // went down this frame
    bool pointer_released() const { return !pointer_down_ && was_down_; } // went up this frame
    void end_frame();                                                     // this frame's state becomes "last"

private:
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
    glm::vec2 stick_{0.0f};
    glm::vec2 pointer_{0.0f};
    glm::vec2 last_pointer_{0.0f};
    bool pointer_down_ = false;
    bool was_down_ = false;
};

} // namespace yearling
