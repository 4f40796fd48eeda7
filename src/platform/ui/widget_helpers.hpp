#pragma once
// Showing and hiding scene nodes and writing texts through references the scene may have left empty: an
// empty or gone reference does nothing, as every behaviour that drives a panel wants.
#include <string_view>

#include "platform/core/handle.hpp"
#include "platform/core/node.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

inline void set_shown(Node* node, bool shown) {
    if (node) node->set_active(shown);
}

inline void set_shown(const Handle<Node>& node, bool shown) {
    set_shown(node.get(), shown);
}

inline void show_text(const Handle<Text>& widget, std::string_view text) {
    if (Text* target = widget.get()) target->text = text;
}

} // namespace yearling
