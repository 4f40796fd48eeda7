/*
 * Splits its state into the declared names and the values written so far. SetBool stores a value
 * only for a declared name, and reading a name with no stored value gives false.
 */
#include "platform/devices/animator.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace yearling {

void Animator::describe(TypeBuilder<Animator>& type) {
    type.field("parameters", &Animator::parameters).operation("SetBool", &Animator::SetBool);
}

bool Animator::has_parameter(const std::string& name) const {
    return std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

void Animator::SetBool(std::string name, bool value) {
    if (!has_parameter(name)) {
        engine().log().write("animator on " + node().path() + " has no parameter " + name);
        return;
    }
    values_[std::move(name)] = value;
}

bool Animator::get_bool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

std::map<std::string, bool> Animator::values() const {
    std::map<std::string, bool> out;
    // Walks the declared names, so one never set still appears as false, and a stored value whose
    // name has left the list is omitted.
    for (const auto& p : parameters)
        out[p] = get_bool(p);
    return out;
}

} // namespace yearling
