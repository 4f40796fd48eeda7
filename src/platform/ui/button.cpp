/*
 * Turns stored click bindings into calls. The list that to_value writes comes back through
 * from_value, click hands each binding to run_binding, and run_binding looks up the target, class
 * and operation by name at that moment. A malformed stored binding throws ValueError, while one
 * that cannot run is logged and reported as false.
 */
#include "platform/ui/button.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"

namespace yearling {

ButtonBinding FieldTraits<ButtonBinding>::from_value(const Value& v) {
    auto* parts = v.as<ValueList>();
    if (!parts || parts->size() != 4)
        throw ValueError("expected a binding [target, class, operation, arguments]");
    ButtonBinding b;
    b.target = FieldTraits<Handle<Node>>::from_value((*parts)[0]);
    b.type_name = FieldTraits<std::string>::from_value((*parts)[1]);
    b.operation = FieldTraits<std::string>::from_value((*parts)[2]);
    auto* args = (*parts)[3].as<ValueList>();
    if (!args) throw ValueError("expected a list of arguments");
    b.arguments = *args;
    return b;
}

void Button::describe(TypeBuilder<Button>& type) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

bool Button::can_click() const {
    return interactable && node().active_in_hierarchy();
}

bool Button::click() {
    if (!can_click()) return false;
    // A binding may deactivate this button or load a scene; the rest of the list still runs, as bound.
    const std::vector<ButtonBinding> bindings = onClick;
    // Results are ignored: a binding that fails does not stop the later ones, and click still
    // returns true.
    for (const ButtonBinding& binding : bindings)
        run_binding(engine(), binding);
    return true;
}

bool run_binding(Engine& engine, const ButtonBinding& binding) {
    Node* target = binding.target.get();
    if (!target) {
        engine.log().write("button binding " + binding.type_name + "." + binding.operation +
                           ": target is gone");
        return false;
    }
    // SetActive acts on the node itself, so it is matched before the lookup below, which searches
    // for a component.
    if (binding.type_name == "Node" && binding.operation == "SetActive") {
        if (binding.arguments.size() == 1 && binding.arguments[0].is<bool>()) {
            target->set_active(*binding.arguments[0].as<bool>());
            return true;
        }
        engine.log().write("button binding Node.SetActive needs one bool");
        return false;
    }
    // An unknown class leaves all three pointers null, so one check covers a missing class,
    // component or operation.
    const TypeInfo* type = engine.types().find(binding.type_name);
    Component* component = type ? target->get_component(*type) : nullptr;
    const OperationInfo* op = type ? type->find_operation(binding.operation) : nullptr;
    if (!component || !op) {
        engine.log().write("button binding " + binding.type_name + "." + binding.operation +
                           ": no such operation on " + target->path());
        return false;
    }
    // Only ValueError becomes a logged false; another exception would leave through click and skip
    // the remaining bindings.
    try {
        op->invoke(*component, binding.arguments);
    } catch (const ValueError& e) {
        engine.log().write("button binding " + binding.type_name + "." + binding.operation + ": " + e.what());
        return false;
    }
    return true;
}

} // namespace yearling
