/*
 * Stateless helpers that convert between rotations and headings about the y axis, and derive
 * limited turns, turn rates and paces. Heading 0 is along +Z and 90 along +X.
 */
#include "platform/controls/steering.hpp"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace yearling {

float heading_degrees(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    if (degrees < 0.0f) degrees += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which is folded back to 0.
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

glm::quat rotation_for_heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat turn_toward(glm::quat rotation, glm::vec3 direction, float max_degrees) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return rotation;
    const float delta = std::clamp(heading_error_degrees(rotation, direction), -max_degrees, max_degrees);
    // Rebuilt from the heading alone, so any pitch or roll in the input is lost.
    return rotation_for_heading(heading_degrees(rotation) + delta);
}

float heading_error_degrees(glm::quat rotation, glm::vec3 direction) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return 0.0f;
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    // Picks the short way round: wanted -170 and heading 170 give 200 after adding 540, hence 20.
    // The 540 also keeps fmod's input from going negative.
    return std::fmod(wanted - heading_degrees(rotation) + 540.0f, 360.0f) - 180.0f;
}

float turn_rate_at(float speed, float slow_speed, float slow_rate, float fast_speed, float fast_rate) {
    if (!(fast_speed > slow_speed)) return fast_rate; // no range to blend over
    const float t = std::clamp((speed - slow_speed) / (fast_speed - slow_speed), 0.0f, 1.0f);
    return slow_rate + (fast_rate - slow_rate) * t;
}

float pace_while_turning(float error_degrees, float least) {
    least = std::clamp(least, 0.0f, 1.0f);
    // Rounding can make the cosine of 90 degrees slightly negative, hence the floor. An error of
    // 60 with least 0.2 gives 0.2 + 0.8 * 0.5 = 0.6.
    const float facing = std::max(0.0f, std::cos(glm::radians(std::min(std::abs(error_degrees), 90.0f))));
    return least + (1.0f - least) * facing;
}

} // namespace yearling
