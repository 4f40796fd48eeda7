/*
 * Answers pick-up events of one kind with up to three independent cues, skipping those whose
 * handle is unset. The subscription lasts from enable to disable.
 */
#include "effects/pickup_cue.hpp"

#include "effects/flying_number.hpp"
#include "platform/core/engine.hpp"

namespace yearling {

void PickupCue::describe(TypeBuilder<PickupCue>& type) {
    using C = PickupCue;
    type.field("kind", &C::kind)
        .field("pop", &C::pop)
        .field("sound", &C::sound)
        .field("number", &C::number)
        .field("label", &C::label)
        .field("targets", &C::targets)
        .field("lift", &C::lift);
}

void PickupCue::on_enable() {
    pickups_ = GameEvents::of(engine()).picked_up.subscribe(*this, [this](const PickedUp& pickup) {
        if (pickup.kind == kind) greet(pickup);
    });
}

void PickupCue::on_disable() {
    pickups_.disconnect();
}

void PickupCue::greet(const PickedUp& pickup) {
    ++greeted_;
    if (const Node* original = pop.get()) {
        Node& copy = engine().instantiate(*original, original->parent());
        // Placed before activation, because PickupPop's start records this position as the base it
        // rises from.
        copy.set_position(pickup.position);
        copy.set_active(true);
    }
    if (AudioSource* voice = sound.get()) voice->Play();
    if (const Node* original = number.get()) {
        const glm::vec2 from = canvas_point_of(engine(), pickup.position + glm::vec3(0.0f, lift, 0.0f));
        spawn_flying_number(*original, label, from, shown_target());
    }
}

// List order is precedence, judged afresh at each pick-up. A null result is passed on as the
// number's target, which makes it float.
Node* PickupCue::shown_target() const {
    for (const auto& target : targets)
        if (Node* at = target.get(); at && at->active_in_hierarchy()) return at;
    return nullptr;
}

} // namespace yearling
