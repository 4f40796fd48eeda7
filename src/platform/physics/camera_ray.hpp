#pragma once
// Rays from a camera through the 1280x720 reference canvas (origin top-left, y down), and the way back.
// A camera looks down its node's local +Z with +Y up, the way every node faces, and sees what
// glm::lookAt(eye, eye + forward, up) with glm::perspective(fieldOfView, 1280/720, ...) sees: canvas
// right is forward x up.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/devices/canvas.hpp"

namespace yearling {

class Camera;
class Scene;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
};

Camera* main_camera(const Scene& scene); // first isMain camera on an active node
std::optional<Ray> canvas_ray(const Camera& camera,
                              glm::vec2 canvas); // from the near plane through the point
std::optional<glm::vec2> canvas_point(const Camera& camera, glm::vec3 world); // nullopt unless in front

} // namespace yearling
