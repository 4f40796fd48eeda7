/*
 * Asks the engine once, at start, to remove the node after a delay.
 */
#include "effects/destroy_script.hpp"

#include "platform/core/engine.hpp"

namespace yearling {

void DestroyScript::describe(TypeBuilder<DestroyScript>&) {}

void DestroyScript::start() {
    engine().destroy(node(), kLifeSeconds);
}

} // namespace yearling
