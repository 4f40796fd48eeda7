/*
 * Turns its node about the vertical axis at a set speed until paused; SetSpeed also resumes it.
 */
#include "effects/demo_spinner.hpp"

#include <glm/gtc/quaternion.hpp>

namespace yearling {

void DemoSpinner::describe(TypeBuilder<DemoSpinner>& type) {
    type.field("speed", &DemoSpinner::speed)
        .field("paused", &DemoSpinner::paused)
        .operation("SetSpeed", &DemoSpinner::SetSpeed)
        .operation("Pause", &DemoSpinner::Pause);
}

void DemoSpinner::SetSpeed(float degrees_per_second) {
    speed = degrees_per_second;
    paused = false;
}

void DemoSpinner::Pause() {
    paused = true;
}

void DemoSpinner::update() {
    if (paused) return;
    Transform& pose = node().local();
    // At 90 degrees per second, a 0.1 s frame turns it 9 degrees. Normalizing keeps rounding
    // errors from building up in the rotation.
    const glm::quat turn = glm::angleAxis(glm::radians(speed * dt()), glm::vec3(0.0f, 1.0f, 0.0f));
    pose.rotation = glm::normalize(turn * pose.rotation);
}

} // namespace yearling
