#pragma once
// StageSwitch: on a panel of the canvas. While the panel is shown, its 3D stage (models and the camera that
// views them) is shown too, whoever opens or closes the panel.
#include "platform/core/reflection.hpp"

namespace yearling {

class StageSwitch final : public BehaviourOf<StageSwitch> {
public:
    static constexpr const char* type_name = "StageSwitch";
    static void describe(TypeBuilder<StageSwitch>& type);

    Handle<Node> stage;

protected:
    void on_enable() override;
    void on_disable() override;
};

} // namespace yearling
