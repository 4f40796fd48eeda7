#pragma once
// CameraMove: a free-look camera. The pointer's movement turns it (yaw about the up axis, then pitch in
// the turned frame) and the movement axes fly it along its own forward and screen-right directions.
#include "platform/core/reflection.hpp"

namespace yearling {

class CameraMove final : public BehaviourOf<CameraMove> {
public:
    static constexpr const char* type_name = "CameraMove";
    static void describe(TypeBuilder<CameraMove>& type);

    float rSpeed = 3.0f;  // degrees of turn per unit of the pointer axes
    float mSpeed = 20.0f; // units a second at a full movement axis

protected:
    void update() override;

private:
    float X = 0.0f; // accumulated yaw, degrees to the right
    float Y = 0.0f; // accumulated pitch, degrees up
};

} // namespace yearling
