/*
 * Turns pointer events into a stick vector no longer than 1, which update applies to the target
 * while the stick is held. The press point becomes the centre, drags are measured from it, and a
 * release zeroes the stick. The static drag_flag follows the same events but is shared by all
 * joysticks.
 */
#include "platform/controls/on_screen_joystick.hpp"

#include <glm/geometric.hpp>

#include "platform/controls/animal_locomotion.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/ui/event_trigger.hpp"

namespace yearling {

void OnScreenJoystick::describe(TypeBuilder<OnScreenJoystick>& type) {
    type.field("target", &OnScreenJoystick::target)
        .field("radius", &OnScreenJoystick::radius)
        .field("moveSpeed", &OnScreenJoystick::moveSpeed)
        .operation("SetTarget", &OnScreenJoystick::SetTarget);
}

void OnScreenJoystick::start() {
    drag_flag = false;
}

void OnScreenJoystick::on_enable() {
    const int mode = profile().get_int("SelectedMode", 1);
    // Read once per enabling, so a change of mode or level takes effect here the next time the
    // joystick is enabled.
    drags_remove_trigger_ = profile().get_int("CurrentLevel" + number_text(mode), 1) == 1;
}

void OnScreenJoystick::on_disable() {
    // Without this, a joystick disabled in mid-drag would leave the shared drag_flag set for its
    // readers.
    if (held_) release();
}

void OnScreenJoystick::on_pointer_down(const PointerEvent& event) {
    held_ = true;
    press_ = event.position;
    stick_ = {0.0f, 0.0f};
}

void OnScreenJoystick::on_pointer_drag(const PointerEvent& event) {
    // A drag without a press begins the hold at its own position, so its first offset is zero.
    if (!held_) on_pointer_down(event);
    glm::vec2 offset = (event.position - press_) / radius;
    offset.y = -offset.y; // canvas y grows downward; the stick's y is forward
    // With radius 70, a drag of 35 to the right gives (0.5, 0), while 140 gives a length of 2 and
    // is shortened to (1, 0).
    stick_ = glm::length(offset) > 1.0f ? glm::normalize(offset) : offset;
    drag_flag = true;
    if (drags_remove_trigger_)
        if (auto* trigger = node().get_component<EventTrigger>()) engine().destroy(*trigger);
}

void OnScreenJoystick::on_pointer_up(const PointerEvent&) {
    release();
}

void OnScreenJoystick::release() {
    held_ = false;
    stick_ = {0.0f, 0.0f};
    drag_flag = false;
}

void OnScreenJoystick::update() {
    if (!held_) return;
    Node* steered = target.get();
    if (!steered) return;
    // A model inside an animal's hierarchy is steered through the animal that carries it.
    for (Node* carrier = steered; carrier; carrier = carrier->parent()) {
        if (auto* locomotion = carrier->get_component<AnimalLocomotion>()) {
            locomotion->set_stick(stick_);
            return;
        }
    }
    const glm::vec3 step{-stick_.x, 0.0f, stick_.y}; // +Z forward, -X to the right seen from behind
    // Moves along world axes, whatever way the target faces, at up to moveSpeed: half deflection
    // at 4 gives 2 units per second.
    steered->set_position(steered->position() + step * (moveSpeed * dt()));
}

} // namespace yearling
