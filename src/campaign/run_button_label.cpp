/*
 * Derives the pace button's look and the gait's name with two plain functions, and update writes
 * the results to the widgets each frame. Without a controller nothing is changed; a missing label,
 * button or gait text is skipped on its own.
 */
#include "campaign/run_button_label.hpp"

#include <string>

#include "campaign/level_table.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/ui/button.hpp"

namespace yearling {

RunControlLook run_control_look(int level, int run_button_value) {
    // The start state is tested first, so at 0 the level makes no difference.
    if (run_button_value == 0) return {"Walk", true};
    if (run_returns_to_gallop(level)) return {"Gallop", true};
    return {"Walking", false};
}

// The bounds are inclusive: 2 is walking, 3 and 4 are trotting, 5 is galloping.
std::string_view gait_name(int speed_index) {
    if (speed_index <= 2) return "walking";
    if (speed_index <= 4) return "trotting";
    return "galloping";
}

void RunButtonLabel::describe(TypeBuilder<RunButtonLabel>& type) {
    type.field("Handler", &RunButtonLabel::Handler)
        .field("label", &RunButtonLabel::label)
        .field("gait", &RunButtonLabel::gait);
}

void RunButtonLabel::update() {
    const GameplayHandlerScript* handler = Handler.get();
    if (!handler) return;
    const RunControlLook look = run_control_look(handler->current_level(), handler->run_button_value());
    if (Text* words = label.get(); words && words->text != look.label) words->text = std::string(look.label);
    if (auto* button = node().get_component<Button>()) button->interactable = look.pressable;
    Node* horse = handler->Player.get();
    const auto* locomotion = horse ? horse->get_component<AnimalLocomotion>() : nullptr;
    if (Text* now = gait.get(); now && locomotion)
        now->text = "now " + std::string(gait_name(locomotion->speed_index()));
}

} // namespace yearling
