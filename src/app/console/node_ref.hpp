#pragma once
// Node references in console lines:
//   /A/B/C           path by names in the running scene
//   @Class           the node of the scene's active instance of Class
//   @Class.field     the node the field refers to; @Class.field[i] for an element of a list field
//   #Tag, #Tag[i]    the first (i-th) active node with that tag
// each optionally followed by /i (child by index) and /.. (parent) steps.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yearling {

class Engine;
class Node;

struct RefStep {
    enum class Kind { Name, Child, Parent };
    Kind kind = Kind::Child;
    std::string name;      // Name: a child's name; when no child has it and it is all digits, an index
    std::size_t index = 0; // Child

    friend bool operator==(const RefStep&, const RefStep&) = default;
};

struct NodeRef {
    enum class Base { Path, Active, Field, Tag };
    Base base = Base::Path;
    std::string name;                 // class (Active, Field) or tag (Tag)
    std::string field;                // Field
    std::optional<std::size_t> index; // Field: list element; Tag: which of the tagged nodes
    std::vector<RefStep> steps;       // Path: its names too

    friend bool operator==(const NodeRef&, const NodeRef&) = default;
};

bool looks_like_ref(std::string_view text); // starts as a reference does: '/', '@' or '#'
// A command's whole argument as a reference: as typed, or one "quoted text" (names may hold blanks).
std::string reference_argument(std::string_view args);
NodeRef parse_node_ref(std::string_view text); // throws CommandError naming what is wrong
// The node referred to, or nullptr when it is not there (gone, empty field, index out of range).
// Throws CommandError for an unknown class or field, or a field that holds no node reference.
Node* resolve_node_ref(Engine& engine, const NodeRef& ref);
Node* resolve_node_ref(Engine& engine, std::string_view text);

} // namespace yearling
