#pragma once
// The stroked foal's motion: while "Stroke" is set it turns its head round toward the hand at its side,
// with a slow contented nod, and swishes its tail.
#include "app/window/core/pose.hpp"

namespace yearling {

void turn_to_stroke(Pose& pose, float seconds); // on top of the pose worked out so far

} // namespace yearling
