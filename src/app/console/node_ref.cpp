/*
 * Reads a node reference from text and finds the node it means, in two separate stages. Parsing
 * looks at the text alone and yields a NodeRef: a base and a list of steps. Resolving picks the
 * base's node in the engine's current scene and then walks the steps one at a time. Malformed
 * text, unknown classes and unsuitable fields throw CommandError, while a node that is merely not
 * there comes back as nullptr.
 */
#include "app/console/node_ref.hpp"

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/scene_lookup.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/core/type_info.hpp"
#include "platform/core/type_registry.hpp"

namespace yearling {

namespace {

bool is_identifier_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Cuts the longest run of identifier characters off the front of rest. The result may be empty,
// which the callers turn into their own error.
std::string_view take_identifier(std::string_view& rest) {
    std::size_t end = 0;
    while (end < rest.size() && is_identifier_char(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Here and in the helpers below, whole is the reference as typed and serves only the error
// messages.
std::size_t parse_index(std::string_view digits, std::string_view whole) {
    auto value = parse_count(digits);
    if (!value) throw CommandError("bad index [" + std::string(digits) + "] in " + std::string(whole));
    return static_cast<std::size_t>(*value);
}

// "[i]" at the front of rest, if there is one.
std::optional<std::size_t> take_bracket_index(std::string_view& rest, std::string_view whole) {
    if (rest.empty() || rest.front() != '[') return std::nullopt;
    const auto close = rest.find(']');
    if (close == std::string_view::npos) throw CommandError("unclosed [ in " + std::string(whole));
    // With "[12]/3" close is 3, so the digits are "12" and rest becomes "/3" for the steps that
    // follow.
    std::size_t index = parse_index(rest.substr(1, close - 1), whole);
    rest.remove_prefix(close + 1);
    return index;
}

// The "/i" and "/.." steps after a class, field or tag.
std::vector<RefStep> parse_steps(std::string_view rest, std::string_view whole) {
    // "/2/.." becomes Child 2 and then Parent. Text left over from the base that does not start
    // with a slash, such as the "[2]" of "@Class[2]", is refused here.
    std::vector<RefStep> steps;
    while (!rest.empty()) {
        if (rest.front() != '/')
            throw CommandError("expected /<child index> or /.. in " + std::string(whole) + " at " +
                               std::string(rest));
        rest.remove_prefix(1);
        const auto end = rest.find('/');
        std::string_view part = rest.substr(0, end);
        // The next slash stays at the front of rest, because the check at the top of the loop
        // expects it there.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        if (part == "..") {
            steps.push_back({RefStep::Kind::Parent, {}, 0});
        } else {
            auto index = parse_count(part);
            if (!index)
                throw CommandError("expected /<child index> or /.. in " + std::string(whole) + ", got /" +
                                   std::string(part));
            steps.push_back({RefStep::Kind::Child, {}, static_cast<std::size_t>(*index)});
        }
    }
    return steps;
}

// Splits at slashes and keeps each part as a name, even one made of digits: whether "2" is a name
// or an index can only be told from the children, in take_step.
NodeRef parse_path(std::string_view text) {
    NodeRef ref;
    ref.base = NodeRef::Base::Path;
    std::string_view rest = text.substr(1);
    // The loop ends after a part with no slash behind it, not when rest is empty. That way "/"
    // alone and a trailing slash as in "/A/" still yield an empty part and are refused.
    while (true) {
        const auto end = rest.find('/');
        std::string_view part = rest.substr(0, end);
        if (part.empty()) throw CommandError("empty name in path " + std::string(text));
        if (part == "..")
            ref.steps.push_back({RefStep::Kind::Parent, {}, 0});
        else
            ref.steps.push_back({RefStep::Kind::Name, std::string(part), 0});
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return ref;
}

// "@Class.field[2]/0" gives the name Class, the field field, index 2 and one Child step 0. The
// base starts as Active and becomes Field only once a field name has been read.
NodeRef parse_active(std::string_view text) {
    NodeRef ref;
    std::string_view rest = text.substr(1);
    ref.name = std::string(take_identifier(rest));
    if (ref.name.empty()) throw CommandError("expected a class name after @ in " + std::string(text));
    ref.base = NodeRef::Base::Active;
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        ref.field = std::string(take_identifier(rest));
        if (ref.field.empty()) throw CommandError("expected a field name after . in " + std::string(text));
        ref.base = NodeRef::Base::Field;
        ref.index = take_bracket_index(rest, text);
    }
    ref.steps = parse_steps(rest, text);
    return ref;
}

// A tag runs up to the first '[' or '/', so unlike a class name it may hold blanks and
// punctuation.
NodeRef parse_tag(std::string_view text) {
    NodeRef ref;
    ref.base = NodeRef::Base::Tag;
    std::string_view rest = text.substr(1);
    const auto end = rest.find_first_of("[/");
    ref.name = std::string(rest.substr(0, end));
    if (ref.name.empty()) throw CommandError("expected a tag after # in " + std::string(text));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    ref.index = take_bracket_index(rest, text);
    ref.steps = parse_steps(rest, text);
    return ref;
}

// A reference may point at a node or at a component, which stands for the node it sits on. An
// empty reference fails both casts, since dynamic_cast of null is null, and gives nullptr.
Node* node_of(const ObjectRef& ref) {
    Object* target = ref.get();
    if (auto* node = dynamic_cast<Node*>(target)) return node;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->node();
    return nullptr;
}

// The class, the field and the use of [i] are checked before an instance is looked for, so a
// wrongly written reference throws even when the scene has no active instance.
Node* resolve_field(const Engine& engine, const NodeRef& ref) {
    const TypeInfo& type = require_type(engine.types(), ref.name);
    const FieldInfo& field = require_field(type, ref.field);
    const std::string what = type.name + "." + field.name;
    if (!field.is_reference()) throw CommandError(what + " does not refer to a node");
    const bool is_list = field.kind == FieldKind::List;
    if (is_list && !ref.index) throw CommandError(what + " is a list: pick one with [i]");
    if (!is_list && ref.index) throw CommandError(what + " is not a list");
    Component* owner = find_active_instance(engine, type);
    if (!owner) return nullptr;
    const Value value = field.get(*owner);
    if (!is_list) {
        const auto* target = value.as<ObjectRef>();
        return target ? node_of(*target) : nullptr;
    }
    const auto* list = value.as<ValueList>();
    // List lengths can change as the game runs, so an index past the end means "not there" rather
    // than an error.
    if (!list || *ref.index >= list->size()) return nullptr;
    const auto* target = (*list)[*ref.index].as<ObjectRef>();
    return target ? node_of(*target) : nullptr;
}

// A path starts at the hidden root, so its first name picks among the top-level nodes. A tag
// without an index means the first match.
Node* resolve_base(Engine& engine, const NodeRef& ref) {
    switch (ref.base) {
    case NodeRef::Base::Path:
        return &engine.scene().root();
    case NodeRef::Base::Active: {
        Component* found = find_active_instance(engine, require_type(engine.types(), ref.name));
        return found ? &found->node() : nullptr;
    }
    case NodeRef::Base::Field:
        return resolve_field(engine, ref);
    case NodeRef::Base::Tag: {
        const std::vector<Node*> tagged = engine.find_by_tag(ref.name);
        const std::size_t which = ref.index.value_or(0);
        return which < tagged.size() ? tagged[which] : nullptr;
    }
    }
    return nullptr;
}

// For a Name step a child of that name wins over a position: "/A/2" takes the child called "2" if
// there is one, and otherwise child index 2.
Node* take_step(const Node& at, const RefStep& step) {
    switch (step.kind) {
    case RefStep::Kind::Parent:
        return at.parent();
    case RefStep::Kind::Child:
        return at.child(step.index);
    case RefStep::Kind::Name: {
        if (Node* named = at.find_child(step.name)) return named;
        auto index = parse_count(step.name);
        return index ? at.child(static_cast<std::size_t>(*index)) : nullptr;
    }
    }
    return nullptr;
}

} // namespace

bool looks_like_ref(std::string_view text) {
    return !text.empty() && (text.front() == '/' || text.front() == '@' || text.front() == '#');
}

// Unquoted text is returned whole, blanks included. Text that opens with a quote must be exactly
// one token, so `"/A" /B` is refused instead of losing its second half.
std::string reference_argument(std::string_view args) {
    if (args.empty() || args.front() != '"') return std::string(args);
    std::vector<Token> tokens = tokenize(args);
    if (tokens.size() != 1) throw CommandError("expected one node reference, got " + std::string(args));
    return std::move(tokens[0].text);
}

// The empty check must come first: front() needs a character, and the parsers skip the leading one
// without looking.
NodeRef parse_node_ref(std::string_view text) {
    if (text.empty()) throw CommandError("expected a node reference");
    switch (text.front()) {
    case '/':
        return parse_path(text);
    case '@':
        return parse_active(text);
    case '#':
        return parse_tag(text);
    default:
        throw CommandError("a node reference starts with /, @ or #, got " + std::string(text));
    }
}

// The root is ruled out only at the end, so a path may pass through it: "/A/../B" goes up from A
// to the root and down to B.
Node* resolve_node_ref(Engine& engine, const NodeRef& ref) {
    Node* at = resolve_base(engine, ref);
    for (const RefStep& step : ref.steps) {
        if (!at) return nullptr;
        at = take_step(*at, step);
    }
    // The hidden scene root is no node of the scene ("/.." from a top-level node is nothing).
    return at && !at->is_scene_root() ? at : nullptr;
}

Node* resolve_node_ref(Engine& engine, std::string_view text) {
    return resolve_node_ref(engine, parse_node_ref(text));
}

} // namespace yearling
