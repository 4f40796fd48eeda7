/*
 * Turns field kinds into readable words and looks up a type's described fields and operations by
 * exact name, with a linear search that gives null when nothing matches.
 */
#include "platform/core/type_info.hpp"

#include <algorithm>

namespace yearling {

std::string_view kind_name(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "whole number";
    case FieldKind::Float:
        return "number";
    case FieldKind::Text:
        return "text";
    case FieldKind::Vec2:
        return "vector [x, y]";
    case FieldKind::Vec3:
        return "vector [x, y, z]";
    case FieldKind::Color:
        return "colour [r, g, b, a]";
    case FieldKind::Quat:
        return "rotation [x, y, z, w]";
    case FieldKind::NodeRef:
        return "node path";
    case FieldKind::ComponentRef:
        return "component path";
    case FieldKind::List:
        return "list";
    case FieldKind::Binding:
        return "binding";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new kind is not handled above.
    return "value";
}

const FieldInfo* TypeInfo::find_field(std::string_view field_name) const {
    auto it =
        std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == field_name; });
    // Points into the vector, so it holds only until fields is changed. Of two equal names, the
    // first wins.
    return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* TypeInfo::find_operation(std::string_view operation_name) const {
    auto it = std::find_if(operations.begin(), operations.end(),
                           [&](const OperationInfo& o) { return o.name == operation_name; });
    return it == operations.end() ? nullptr : &*it;
}

} // namespace yearling
