#include "menu/camera_glide.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace yearling {

bool glide_step(Node& camera, const Node& target, float frame_time) {
    const glm::vec3 from = camera.position();
    const glm::vec3 to = target.position();
    if (!(glm::distance(from, to) > kGlideArrival)) return false;
    const float t = std::clamp(2.0f * frame_time, 0.0f, 1.0f);
    camera.set_position(from + (to - from) * t);
    camera.set_rotation(blend_rotation(camera.rotation(), target.rotation(), t));
    return true;
}

glm::quat blend_rotation(glm::quat from, glm::quat to, float t) {
    // q and -q are the same turn; blending toward the nearer one keeps the sum away from zero length.
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat mixed = from * (1.0f - t) + to * t;
    const float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : to;
}

} // namespace yearling
