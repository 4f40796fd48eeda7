/*
 * Wraps a std::variant that holds nothing, a scalar, a string, a glm vector or quaternion, an
 * object reference or a nested list. The constructors widen int and float to the stored number
 * types, so readers must ask is() and as() for the stored type.
 */
#pragma once
// Value: what reflection moves between scene files, the console, button bindings and fields.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/handle.hpp"

namespace yearling {

class Value;
using ValueList = std::vector<Value>;

// A reference to a node or a component, as reflection sees it.
using ObjectRef = Handle<Object>;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec2,
                                 glm::vec3, glm::vec4, glm::quat, ObjectRef, ValueList>;

    Value() = default;
    Value(bool v) : storage_(v) {}
    Value(int v) : storage_(std::int64_t{v}) {}
    Value(std::int64_t v) : storage_(v) {}
    // Held as double afterwards: as<double>() finds it, while as<float>() does not compile.
    Value(float v) : storage_(double{v}) {}
    Value(double v) : storage_(v) {}
    // Without this overload a string literal would pick the bool constructor, as pointer to bool
    // is a standard conversion. The pointer must not be null.
    Value(const char* v) : storage_(std::string(v)) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(glm::vec2 v) : storage_(v) {}
    Value(glm::vec3 v) : storage_(v) {}
    Value(glm::vec4 v) : storage_(v) {}
    Value(glm::quat v) : storage_(v) {}
    Value(ObjectRef v) : storage_(v) {}
    Value(ValueList v) : storage_(std::move(v)) {}

    template <class T> bool is() const { return std::holds_alternative<T>(storage_); }
    template <class T> const T* as() const { return std::get_if<T>(&storage_); }
    template <class T> T* as() { return std::get_if<T>(&storage_); }
    bool is_null() const { return is<std::monostate>(); }
    const Storage& storage() const { return storage_; }
    Storage& storage() { return storage_; }

private:
    Storage storage_;
};

} // namespace yearling
