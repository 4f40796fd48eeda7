#pragma once
// WindowError: the window could not be made (no display, no OpenGL 3.3); the reason is for the player.
#include <stdexcept>
#include <string>

namespace yearling {

class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace yearling
