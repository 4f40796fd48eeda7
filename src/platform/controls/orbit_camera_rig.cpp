/*
 * Places a node behind and above a target at a chosen heading, and aims it at a point over the
 * target's origin. The late update may first turn the heading by the pointer, then eases toward
 * the wanted place, shortens the line of sight at a solid and aims last, because the aim depends
 * on the final position. Running late lets it follow where the target stands after the frame's
 * updates.
 */
#include "platform/controls/orbit_camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/controls/steering.hpp"
#include "platform/core/engine.hpp"

namespace yearling {

namespace {

constexpr float kGapToSolid = 0.3f; // kept between the camera and a solid it was brought in front of

} // namespace

void OrbitCameraRig::describe(TypeBuilder<OrbitCameraRig>& type) {
    type.field("target", &OrbitCameraRig::target)
        .field("distance", &OrbitCameraRig::distance)
        .field("height", &OrbitCameraRig::height)
        .field("lookHeight", &OrbitCameraRig::lookHeight)
        .field("followSharpness", &OrbitCameraRig::followSharpness)
        .field("pointerSensitivity", &OrbitCameraRig::pointerSensitivity)
        .field("followPointer", &OrbitCameraRig::followPointer)
        .property<float>("horizontalAxis", &OrbitCameraRig::horizontal_axis,
                         &OrbitCameraRig::set_horizontal_axis);
}

void OrbitCameraRig::set_horizontal_axis(float degrees) {
    // A non-finite angle would stay in horizontal_ and spoil later positions, so the old one is
    // kept.
    if (!std::isfinite(degrees)) return;
    degrees = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 becomes 270 here, while 450 has already become 90.
    horizontal_ = degrees < 0.0f ? degrees + 360.0f : degrees;
}

glm::vec3 OrbitCameraRig::wanted_position() const {
    Node* t = target.get();
    if (!t) return node().position();
    // The offset turns with the rig's heading, not with the target's rotation. At heading 0,
    // distance 6 and height 2.5, the place is (0, 2.5, -6) from the target.
    const glm::vec3 behind = rotation_for_heading(horizontal_) * glm::vec3(0.0f, 0.0f, -distance);
    return t->position() + behind + glm::vec3(0.0f, height, 0.0f);
}

glm::vec3 OrbitCameraRig::look_point() const {
    // Needs a live target, as the handle is not tested here; the callers check it first.
    return target.get()->position() + glm::vec3(0.0f, lookHeight, 0.0f);
}

glm::vec3 OrbitCameraRig::in_sight(glm::vec3 place) {
    const glm::vec3 from = look_point();
    const auto held = solid_distance(from, place);
    if (!held) return place;
    const glm::vec3 way = place - from;
    // A solid 2 units from the look point puts the camera 1.7 from it. The floor of zero keeps a
    // very near solid from pushing the camera out on the opposite side.
    return from + way * (std::max(*held - kGapToSolid, 0.0f) / glm::length(way));
}

void OrbitCameraRig::look_at_target() {
    Node* t = target.get();
    if (!t) return;
    const glm::vec3 from = node().position();
    const glm::vec3 to = look_point();
    // From the look point itself there is no direction to normalise, so the old rotation stays.
    if (glm::length(to - from) < 1e-4f) return;
    // Nodes face +Z; quatLookAt faces -Z, so look the other way round.
    node().set_rotation(glm::quatLookAt(glm::normalize(from - to), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void OrbitCameraRig::snap() {
    if (!target) return;
    node().set_position(in_sight(wanted_position()));
    look_at_target();
}

void OrbitCameraRig::late_update() {
    if (!target) return;
    const Input& input = engine().input();
    if (followPointer && input.pointer_down())
        set_horizontal_axis(horizontal_ + input.axis("Mouse X") * pointerSensitivity);
    // At sharpness 8 and dt 0.05 the blend is 0.4, closing 40 percent of the gap; the upper clamp
    // prevents overshoot on long frames.
    const float blend = followSharpness <= 0.0f ? 1.0f : std::clamp(followSharpness * dt(), 0.0f, 1.0f);
    const glm::vec3 here = node().position();
    // Eased toward its place, but at once in front of a solid that would hide the target.
    node().set_position(in_sight(here + (wanted_position() - here) * blend));
    look_at_target();
}

} // namespace yearling
