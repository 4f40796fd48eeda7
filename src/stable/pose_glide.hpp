#pragma once
// The stable's camera glide: each frame the camera closes a fraction 2 x frame time (clamped to 0..1) of the
// way to a pose, position and rotation alike, and stops where it is once within kPoseArrival of the pose's
// position. The stable and the customization screen share it.
#include "platform/core/node.hpp"

namespace yearling {

inline constexpr float kPoseArrival = 0.01f;

bool glide_toward(Node& camera, const Node& pose, float frame_time); // false once arrived, without a move
void place_at(Node& camera, const Node& pose);                       // position and rotation at once

} // namespace yearling
