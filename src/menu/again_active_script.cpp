#include "menu/again_active_script.hpp"

#include "platform/core/node.hpp"
#include "platform/services/random_source.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void AgainActiveScript::describe(TypeBuilder<AgainActiveScript>& type) {
    type.operation("Active", &AgainActiveScript::Active);
}

void AgainActiveScript::on_enable() {
    invoke("Active", random().range(kMinPause, kMaxPause));
}

void AgainActiveScript::Active() {
    // A node shown, hidden and shown again before the pause ends has two calls waiting: one showing.
    if (!enabled()) return;
    set_shown(node().child(0), true);
    set_enabled(false);
}

} // namespace yearling
