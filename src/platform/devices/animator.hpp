#pragma once
// Animator: a state machine driven by boolean parameters; the window turns them into motion.
#include <map>
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class Animator final : public ComponentOf<Animator> {
public:
    static constexpr const char* type_name = "Animator";
    static void describe(TypeBuilder<Animator>& type);

    std::vector<std::string> parameters; // the names this state machine knows, all false at first

    void SetBool(std::string name, bool value); // an unknown name is logged and ignored
    bool get_bool(const std::string& name) const;
    bool has_parameter(const std::string& name) const;
    std::map<std::string, bool> values() const; // every known parameter with its value

private:
    std::map<std::string, bool> values_;
};

} // namespace yearling
