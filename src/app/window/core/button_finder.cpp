#include "app/window/core/button_finder.hpp"

#include "platform/ui/button.hpp"
#include "platform/core/node.hpp"

namespace yearling {

Button* clickable_button(const Node& root, std::string_view name) {
    Button* found = nullptr;
    auto visit = [&](auto& self, const Node& node) -> void {
        for (const auto& child : node.children()) {
            if (!child->active_in_hierarchy()) continue;
            if (child->name() == name)
                if (auto* button = child->get_component<Button>(); button && button->can_click())
                    found = button;
            self(self, *child);
        }
    };
    visit(visit, root);
    return found;
}

Button* first_clickable(const Node& root, const std::vector<std::string_view>& names) {
    for (std::string_view name : names)
        if (Button* button = clickable_button(root, name)) return button;
    return nullptr;
}

} // namespace yearling
