#pragma once
// Small steering helpers shared by the movers: headings on the ground plane, +Z forward.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace yearling {

float heading_degrees(glm::quat rotation); // yaw of the forward axis, 0..360
glm::quat rotation_for_heading(float degrees);
// Rotation turned toward `direction` (ground plane) by at most `max_degrees`.
glm::quat turn_toward(glm::quat rotation, glm::vec3 direction, float max_degrees);
// Signed degrees from the rotation's heading to `direction`'s (ground plane), -180..180; 0 for no direction.
float heading_error_degrees(glm::quat rotation, glm::vec3 direction);
// Degrees per second a mover turns at `speed`: `slow_rate` at or below `slow_speed`, `fast_rate` at or above
// `fast_speed`, in proportion between; a slow mover turns sharply, a fast one sweeps wide.
float turn_rate_at(float speed, float slow_speed, float slow_rate, float fast_speed, float fast_rate);
// Share of its pace a mover keeps while it still faces `error_degrees` away from where it wants to go: all of
// it when facing there, less as the error grows, and `least` (0..1) from 90 degrees on, so that it turns
// almost on the spot rather than circling what it wants to reach.
float pace_while_turning(float error_degrees, float least);

} // namespace yearling
