#pragma once
// Reflection: each class describes its fields and public operations once, in a static
// `describe(TypeBuilder<T>&)`; scene loading, button bindings and the console all read that description.
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.hpp"

namespace yearling {

class Component;
class Node;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Text,
    Vec2,
    Vec3,
    Color,
    Quat,
    NodeRef,
    ComponentRef,
    List,
    Binding
};

std::string_view kind_name(FieldKind kind);

// A value that does not fit a field or parameter.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    FieldKind element_kind = FieldKind::Bool; // for lists
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set; // throws ValueError
    std::function<Component*(Node&)> pick_component;   // component references: the one to take from a node
    bool is_reference() const {
        return kind == FieldKind::NodeRef || kind == FieldKind::ComponentRef ||
               (kind == FieldKind::List &&
                (element_kind == FieldKind::NodeRef || element_kind == FieldKind::ComponentRef));
    }
};

// The call behind a reflected operation (defined in reflection.hpp). It has a name so that a typed
// delayed call can find the description of its method.
template <class T, class R, class... A> struct OperationCall {
    R (T::*method)(A...);
    void operator()(Component& target, std::span<const Value> args) const; // throws ValueError
};

struct OperationInfo {
    std::string name;
    std::vector<FieldKind> parameters;
    std::function<void(Component&, std::span<const Value>)> invoke; // throws ValueError on bad arguments
    bool starts_sequence = false;
};

struct TypeInfo {
    std::string name;
    bool is_behaviour = false;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* find_field(std::string_view field_name) const;
    const OperationInfo* find_operation(std::string_view operation_name) const;
    template <class T> const OperationInfo* find_operation(void (T::*method)()) const {
        for (const OperationInfo& operation : operations)
            if (const auto* call = operation.invoke.template target<OperationCall<T, void>>();
                call && call->method == method)
                return &operation;
        return nullptr;
    }
};

} // namespace yearling
