/*
 * Ties a component to its node, through which it reaches the engine.
 */
#include "platform/core/component.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"

namespace yearling {

Engine& Component::engine() const {
    // Valid only after attach, since node_ is null until then.
    return node_->engine();
}

void Component::attach(Node& node) {
    node_ = &node;
    register_in(node.engine().registry());
}

} // namespace yearling
