#pragma once
// Where a dragged thing goes and whether the pointer is on it: the pointer's canvas point taken into the
// world at a depth along the camera's view, and a pointer ray tested against a node's box colliders.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace yearling {

class Camera;
class Node;

// The world point that shows at `canvas` and lies `depth` in front of the camera along its view axis (the
// distance a depth buffer measures, not the length of the ray); nullopt when the camera cannot see.
std::optional<glm::vec3> canvas_point_at_depth(const Camera& camera, glm::vec2 canvas, float depth);

// Whether the ray through `canvas` meets an enabled box collider on `node` or an active node below it,
// ahead of the camera.
bool pointer_on_colliders(const Camera& camera, glm::vec2 canvas, const Node& node);

} // namespace yearling
