#pragma once
// Finding classes, their members and their active instances by the names a console line gives.
#include <string_view>

namespace yearling {

class Component;
class Engine;
class TypeRegistry;
struct FieldInfo;
struct OperationInfo;
struct TypeInfo;

struct ClassMember {
    const TypeInfo* type = nullptr;
    std::string_view member;
};

const TypeInfo& require_type(const TypeRegistry& types, std::string_view name); // throws CommandError
// "Class.member" with a known class and a non-empty member; throws CommandError otherwise.
ClassMember split_class_member(const TypeRegistry& types, std::string_view text);
const FieldInfo& require_field(const TypeInfo& type, std::string_view name);
const OperationInfo& require_operation(const TypeInfo& type, std::string_view name);

// The first instance of the class on a node active in the hierarchy, in tree order; nullptr when none.
Component* find_active_instance(const Engine& engine, const TypeInfo& type);
Component& require_active_instance(const Engine& engine, const TypeInfo& type); // throws CommandError

} // namespace yearling
