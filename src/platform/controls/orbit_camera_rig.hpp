#pragma once
// OrbitCameraRig: keeps its (camera) node behind and above a target, at a horizontal angle the game or the
// pointer sets, looking at the target.
#include "platform/core/reflection.hpp"

namespace yearling {

class OrbitCameraRig final : public BehaviourOf<OrbitCameraRig> {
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
    float horizontal_ = 0.0f;
};

} // namespace yearling
