/*
 * Adds a head turn and a gentle nod to a pose already made, and sways the tail.
 */
#include "app/window/core/stroke_pose.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace yearling {

void turn_to_stroke(Pose& pose, float seconds) {
    const glm::quat round = glm::angleAxis(glm::radians(32.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat nod =
        glm::angleAxis(glm::radians(8.0f + 5.0f * std::sin(seconds * 2.4f)), glm::vec3(1.0f, 0.0f, 0.0f));
    auto& head = pose.joints[static_cast<std::size_t>(Joint::Head)];
    // The old head rotation applies first, so its motion is kept. The nod swings between 3 and 13
    // degrees.
    head = round * nod * head;
    pose.joints[static_cast<std::size_t>(Joint::Tail)] =
        glm::angleAxis(glm::radians(22.0f * std::sin(seconds * 3.0f)), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace yearling
