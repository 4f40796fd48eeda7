/*
 * Raises the shared Water event from each instance's late update.
 */
#include "effects/water_handler_script.hpp"

namespace yearling {

void WaterHandlerScript::describe(TypeBuilder<WaterHandlerScript>&) {}

void WaterHandlerScript::late_update() {
    Water.raise();
}

} // namespace yearling
