#include "menu/camera_move.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"

namespace yearling {

void CameraMove::describe(TypeBuilder<CameraMove>& type) {
    type.field("rSpeed", &CameraMove::rSpeed)
        .field("mSpeed", &CameraMove::mSpeed)
        .field("X", &CameraMove::X)
        .field("Y", &CameraMove::Y);
}

void CameraMove::update() {
    const Input& input = engine().input();
    X += input.axis("Mouse X") * rSpeed;
    Y += input.axis("Mouse Y") * rSpeed;
    // A camera here sees its local -X as screen right (forward x up), so a yaw of X degrees to the right
    // is a turn of -X about the up axis; the pitch about (-1, 0, 0) already raises the view for a positive Y.
    const glm::quat yaw = glm::angleAxis(glm::radians(-X), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(glm::radians(Y), glm::vec3(-1.0f, 0.0f, 0.0f));
    Transform& pose = node().local();
    pose.rotation = yaw * pitch;
    // Forward and screen right in the world, as the node now faces.
    const glm::quat facing = node().rotation();
    const glm::vec3 forward = facing * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = facing * glm::vec3(-1.0f, 0.0f, 0.0f);
    glm::vec3 at = node().position();
    at += forward * (mSpeed * input.axis("Vertical") * dt());
    at += right * (mSpeed * input.axis("Horizontal") * dt());
    node().set_position(at);
}

} // namespace yearling
