#pragma once
// Camera glide: each frame the camera closes a fraction 2 x frame time (clamped to 0..1) of the way to a
// target pose, position and rotation alike. Within kGlideArrival of the target position it stops where it
// is, without snapping onto the target.
#include "platform/core/node.hpp"

namespace yearling {

inline constexpr float kGlideArrival = 0.01f;

bool glide_step(Node& camera, const Node& target,
                float frame_time);                               // one frame; false once arrived (no move)
glm::quat blend_rotation(glm::quat from, glm::quat to, float t); // normalised linear blend, shorter way round

} // namespace yearling
