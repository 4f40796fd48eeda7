#pragma once
// DisabledParticals: hides its node 2 s of game time after each activation, so a particle effect plays once
// and the node stays in the scene, ready to be shown again.
#include "platform/core/reflection.hpp"

namespace yearling {

class DisabledParticals final : public BehaviourOf<DisabledParticals> {
public:
    static constexpr const char* type_name = "DisabledParticals";
    static void describe(TypeBuilder<DisabledParticals>& type);

    static constexpr double kShowSeconds = 2.0;

    void DisabledPartical(); // deactivates the node; the delayed call, or a control

protected:
    void on_enable() override;
};

} // namespace yearling
