/*
 * Ties the shown state of one node to the enabling and disabling of this component.
 */
#include "stable/stage_switch.hpp"

#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void StageSwitch::describe(TypeBuilder<StageSwitch>& type) {
    type.field("stage", &StageSwitch::stage);
}

void StageSwitch::on_enable() {
    set_shown(stage, true);
}

void StageSwitch::on_disable() {
    set_shown(stage, false);
}

} // namespace yearling
