#pragma once
// Finds reflected classes by name, for scene files and the console.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/reflection.hpp"

namespace yearling {

class TypeRegistry {
public:
    void add(const TypeInfo& type); // a second class of the same name is refused
    template <class T> void add() { add(type_of<T>()); }
    const TypeInfo* find(std::string_view name) const;
    const std::map<std::string, const TypeInfo*, std::less<>>& all() const { return types_; }

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

} // namespace yearling
