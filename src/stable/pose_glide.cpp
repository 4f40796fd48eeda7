/*
 * Moves a camera toward a pose by a share of what is left, or puts it there in one step.
 */
#include "stable/pose_glide.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace yearling {

namespace {

// Normalised linear blend, the shorter way round (q and -q are the same turn).
glm::quat blend(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat mixed = from * (1.0f - t) + to * t;
    const float length = glm::length(mixed);
    // A zero length would divide to NaN, so the target is used.
    return length > 0.0f ? mixed / length : to;
}

} // namespace

bool glide_toward(Node& camera, const Node& pose, float frame_time) {
    const glm::vec3 from = camera.position();
    const glm::vec3 to = pose.position();
    // Written as a negation so that a NaN distance also ends the glide.
    if (!(glm::distance(from, to) > kPoseArrival)) return false;
    // A 0.1 s frame gives 0.2; half a second or more gives 1, without overshooting.
    const float t = std::clamp(2.0f * frame_time, 0.0f, 1.0f);
    camera.set_position(from + (to - from) * t);
    camera.set_rotation(blend(camera.rotation(), pose.rotation(), t));
    return true;
}

void place_at(Node& camera, const Node& pose) {
    camera.set_position(pose.position());
    camera.set_rotation(pose.rotation());
}

} // namespace yearling
