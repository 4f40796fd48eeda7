/*
 * Searches a node tree for a button by name, under a filter the caller may supply. first_clickable
 * tries several names in turn through clickable_button, and within_reach makes the filter that
 * asks the pointer which widget a click would hit.
 */
#include "app/window/core/button_finder.hpp"

#include "platform/core/node.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

Button* clickable_button(const Node& root, std::string_view name, const ButtonFilter& reachable) {
    Button* found = nullptr;
    // A lambda cannot name itself, so it is passed in as self to recurse.
    auto visit = [&](auto& self, const Node& node) -> void {
        for (const auto& child : node.children()) {
            // Skips the whole branch, not just this node.
            if (!child->active_in_hierarchy()) continue;
            if (child->name() == name)
                if (auto* button = child->get_component<Button>();
                    button && button->can_click() && (!reachable || reachable(*button)))
                    found = button;
            // The walk goes on after a match, so a later one replaces it.
            self(self, *child);
        }
    };
    visit(visit, root);
    return found;
}

ButtonFilter within_reach(const PointerInput& pointer) {
    // The filter keeps a reference, so the pointer must outlive it.
    return [&pointer](const Button& button) {
        const Node& node = button.node();
        if (!has_canvas_rect(node)) return true; // not drawn on the canvas: nothing can cover it
        return pointer.widget_at(canvas_rect_of(node).centre()) == &node;
    };
}

Button* first_clickable(const Node& root, const std::vector<std::string_view>& names,
                        const ButtonFilter& reachable) {
    for (std::string_view name : names)
        if (Button* button = clickable_button(root, name, reachable)) return button;
    return nullptr;
}

} // namespace yearling
