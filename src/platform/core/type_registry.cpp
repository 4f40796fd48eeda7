/*
 * Maps class names to TypeInfo addresses without owning them, so each description must outlive the
 * registry; adding the same one again changes nothing.
 */
#include "platform/core/type_registry.hpp"

#include <stdexcept>

namespace yearling {

void TypeRegistry::add(const TypeInfo& type) {
    auto [it, inserted] = types_.emplace(type.name, &type);
    if (!inserted && it->second != &type) throw std::logic_error("two classes are named " + type.name);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

} // namespace yearling
