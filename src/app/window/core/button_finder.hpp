#pragma once
// Finds the on-screen button a key stands for: by name, among buttons that can be clicked now.
#include <string_view>
#include <vector>

namespace yearling {

class Button;
class Node;

// The topmost (last in tree order) active, interactable button of that name below root, or nullptr.
Button* clickable_button(const Node& root, std::string_view name);
// The first name of the list that has such a button, most wanted first.
Button* first_clickable(const Node& root, const std::vector<std::string_view>& names);

} // namespace yearling
