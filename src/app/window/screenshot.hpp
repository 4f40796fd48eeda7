#pragma once
// Saves what the GL back buffer holds as a PNG; call after drawing a frame and before swapping it.
#include <glm/vec2.hpp>
#include <string>

namespace yearling {

std::string save_screenshot(const std::string& file, glm::ivec2 size); // empty when saved, else why not

} // namespace yearling
