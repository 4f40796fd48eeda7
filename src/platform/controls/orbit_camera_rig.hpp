#pragma once
// OrbitCameraRig: keeps its (camera) node behind and above a target, at a horizontal angle the game or the
// pointer sets, looking at the target. A static solid between the target and that place (a wall at the
// world's edge, a building) brings the camera in front of it, so the target never disappears behind it.
#include "platform/core/reflection.hpp"
#include "platform/physics/solid_mover.hpp"

namespace yearling {

class OrbitCameraRig final : public BehaviourOf<OrbitCameraRig>, public SolidMover {
public:
    static constexpr const char* type_name = "OrbitCameraRig";
    static void describe(TypeBuilder<OrbitCameraRig>& type);

    Handle<Node> target;
    float distance = 6.0f;
    float height = 2.5f;
    float lookHeight = 1.0f;         // the point looked at, above the target's origin
    float followSharpness = 8.0f;    // 0 snaps; higher follows faster
    float pointerSensitivity = 3.0f; // degrees per unit of "Mouse X" while the pointer is dragged
    bool followPointer = false;

    float horizontal_axis() const { return horizontal_; }
    void set_horizontal_axis(float degrees); // normalised to 0..360
    glm::vec3 wanted_position() const;
    void snap(); // jumps to the wanted pose at once

protected:
    void start() override { snap(); }
    void late_update() override;

private:
    void look_at_target();
    glm::vec3 look_point() const;
    glm::vec3 in_sight(glm::vec3 place); // place, or nearer the target when a solid stands between
    float horizontal_ = 0.0f;
};

} // namespace yearling
