#pragma once
// Finds the on-screen button a key stands for: by name, among buttons that can be clicked now.
#include <functional>
#include <string_view>
#include <vector>

namespace yearling {

class Button;
class Node;
class PointerInput;

// Whether a key may press this button; empty: any clickable one.
using ButtonFilter = std::function<bool(const Button&)>;

// The topmost (last in tree order) active, interactable button of that name below root that `reachable`
// accepts, or nullptr.
Button* clickable_button(const Node& root, std::string_view name, const ButtonFilter& reachable = {});
// Keys act where clicks would: a button is within reach when a click at its centre lands on it, so a
// dialog on top hides the buttons beneath it from the keys as it does from the pointer.
ButtonFilter within_reach(const PointerInput& pointer);

// The first name of the list that has such a button, most wanted first.
Button* first_clickable(const Node& root, const std::vector<std::string_view>& names,
                        const ButtonFilter& reachable = {});

} // namespace yearling
