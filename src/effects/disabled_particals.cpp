#include "effects/disabled_particals.hpp"

namespace yearling {

void DisabledParticals::describe(TypeBuilder<DisabledParticals>& type) {
    type.operation("DisabledPartical", &DisabledParticals::DisabledPartical);
}

void DisabledParticals::on_enable() {
    // Each showing schedules its own call; a delayed call outlives the node's deactivation.
    invoke("DisabledPartical", kShowSeconds);
}

void DisabledParticals::DisabledPartical() {
    node().set_active(false);
}

} // namespace yearling
