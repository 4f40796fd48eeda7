#pragma once
// Small steering helpers shared by the movers: headings on the ground plane, +Z forward.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace yearling {

float heading_degrees(glm::quat rotation); // yaw of the forward axis, 0..360
glm::quat rotation_for_heading(float degrees);
// Rotation turned toward `direction` (ground plane) by at most `max_degrees`.
glm::quat turn_toward(glm::quat rotation, glm::vec3 direction, float max_degrees);

} // namespace yearling
