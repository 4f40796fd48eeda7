#pragma once
// What a ray through the physics world hits first.
#include <glm/vec3.hpp>

#include "platform/core/handle.hpp"

namespace yearling {

class Node;

struct RayHit {
    Handle<Node> node;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

} // namespace yearling
