#include "platform/controls/steering.hpp"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace yearling {

float heading_degrees(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

glm::quat rotation_for_heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat turn_toward(glm::quat rotation, glm::vec3 direction, float max_degrees) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return rotation;
    const float current = heading_degrees(rotation);
    float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    delta = std::clamp(delta, -max_degrees, max_degrees);
    return rotation_for_heading(current + delta);
}

} // namespace yearling
