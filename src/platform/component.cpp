/*
 * Links a component to its node; engine() goes through that link, so attach() must come first.
 */
#include "platform/component.hpp"

#include "platform/engine.hpp"
#include "platform/node.hpp"

namespace yearling {

Engine& Component::engine() const { return node_->engine(); }

void Component::attach(Node& node) {
    node_ = &node;
    register_in(node.engine().registry());
}

} // namespace yearling
