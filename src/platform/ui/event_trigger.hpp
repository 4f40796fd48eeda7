#pragma once
// EventTrigger: pointer events on a widget bound to public operations, like a button's click.
#include <vector>

#include "platform/ui/button.hpp"

namespace yearling {

class EventTrigger final : public ComponentOf<EventTrigger> {
public:
    static constexpr const char* type_name = "EventTrigger";
    static void describe(TypeBuilder<EventTrigger>& type) {
        type.field("pointerDown", &EventTrigger::pointerDown)
            .field("pointerUp", &EventTrigger::pointerUp)
            .field("drag", &EventTrigger::drag);
    }

    std::vector<ButtonBinding> pointerDown;
    std::vector<ButtonBinding> pointerUp;
    std::vector<ButtonBinding> drag;
};

} // namespace yearling
