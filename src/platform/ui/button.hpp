#pragma once
// Button: a widget whose click runs its bound operations, only while it is active and interactable.
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

// One bound action: a public operation of a class on a target node, with fixed arguments.
struct ButtonBinding {
    Handle<Node> target;
    std::string type_name;
    std::string operation;
    ValueList arguments;
};

template <> struct FieldTraits<ButtonBinding> {
    static constexpr FieldKind kind = FieldKind::Binding;
    static Value to_value(const ButtonBinding& b) {
        return ValueList{ObjectRef(b.target.get()), b.type_name, b.operation, b.arguments};
    }
    static ButtonBinding from_value(const Value& v);
};

class Button final : public ComponentOf<Button> {
public:
    static constexpr const char* type_name = "Button";
    static void describe(TypeBuilder<Button>& type);

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    bool can_click() const; // active in the hierarchy and interactable
    bool click();           // runs the bindings in order when it can; false when it could not
};

// Runs one binding now; false (logged) when its target or operation is gone or the arguments do not fit.
bool run_binding(Engine& engine, const ButtonBinding& binding);

} // namespace yearling
