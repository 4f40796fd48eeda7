/*
 * Looks up classes, fields, operations and active instances for console commands. The require
 * functions turn a failed lookup into a CommandError that names what was asked for, so their
 * callers get a reference and need no null check. find_active_instance returns nullptr instead,
 * for callers to whom a missing instance is an ordinary answer.
 */
#include "app/console/scene_lookup.hpp"

#include <string>

#include "app/console/command_error.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/core/type_registry.hpp"

namespace yearling {

namespace {

// Searches depth first, a child before its own descendants and those before its next sibling. An
// inactive child is skipped with its whole subtree. The node passed in is not examined itself,
// which suits the scene root.
Component* first_active(const Node& node, const TypeInfo& type) {
    for (const auto& child : node.children()) {
        if (!child->active_in_hierarchy()) continue;
        if (Component* found = child->get_component(type)) return found;
        if (Component* found = first_active(*child, type)) return found;
    }
    return nullptr;
}

} // namespace

const TypeInfo& require_type(const TypeRegistry& types, std::string_view name) {
    const TypeInfo* type = types.find(name);
    if (!type) throw CommandError("unknown class " + std::string(name));
    return *type;
}

// Splits at the first dot, so "A.b.c" gives class A and member "b.c". The member is not looked up
// here. It is a view into text, which must therefore outlive the result.
ClassMember split_class_member(const TypeRegistry& types, std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
        throw CommandError("expected <Class>.<member>, got " + std::string(text));
    return {&require_type(types, text.substr(0, dot)), text.substr(dot + 1)};
}

const FieldInfo& require_field(const TypeInfo& type, std::string_view name) {
    const FieldInfo* field = type.find_field(name);
    if (!field) throw CommandError(type.name + " has no field " + std::string(name));
    return *field;
}

const OperationInfo& require_operation(const TypeInfo& type, std::string_view name) {
    const OperationInfo* operation = type.find_operation(name);
    if (!operation) throw CommandError(type.name + " has no operation " + std::string(name));
    return *operation;
}

Component* find_active_instance(const Engine& engine, const TypeInfo& type) {
    // The engine's search is for behaviours; engine components (Text, Button, ...) are looked up the same
    // way here, in tree order over active nodes.
    if (type.is_behaviour) return engine.find_active(type);
    return first_active(engine.scene().root(), type);
}

Component& require_active_instance(const Engine& engine, const TypeInfo& type) {
    Component* found = find_active_instance(engine, type);
    if (!found) throw CommandError("no active " + type.name + " in the scene");
    return *found;
}

} // namespace yearling
