/*
 * Pays for an arrival once, using the node's BoxCollider as the record of whether the point is
 * still open. Both an arrival and the free_run_failed event go through close(), which disables
 * that collider, and a later collision finds it disabled and returns before any payment. The event
 * is subscribed in awake() and dropped in on_destroy().
 */
#include "campaign/complete_script.hpp"

#include "campaign/finish_point_reward.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"

namespace yearling {

void CompleteScript::describe(TypeBuilder<CompleteScript>& type) {
    using C = CompleteScript;
    type.field("completeDialogue", &C::completeDialogue)
        .field("AnimalAI", &C::AnimalAI)
        .field("Cash", &C::Cash)
        .field("CashText", &C::CashText);
    type.operation("AddCash", &C::AddCash);
}

void CompleteScript::awake() {
    run_failed_ = GameEvents::of(engine()).free_run_failed.subscribe(*this, [this] { close(); });
}

void CompleteScript::on_destroy() {
    run_failed_.disconnect();
}

void CompleteScript::close() {
    if (BoxCollider* solid = node().get_component<BoxCollider>()) solid->set_enabled(false);
    set_shown(AnimalAI, false);
}

void CompleteScript::on_collision_enter(Node& other) {
    if (!other.compare_tag("Animal")) return;
    BoxCollider* solid = node().get_component<BoxCollider>();
    if (solid && !solid->enabled()) return; // closed: arrived already, or the run failed
    close();
    // The point is closed before this, so a second contact cannot start another dialogue or
    // payment.
    start_sequence(complete_after_delay(*this, completeDialogue));
    play_care_complete_sound(*this);
    AddCash(kFinishReward);
}

void CompleteScript::AddCash(int Val) {
    Cash = add_finish_cash(*this, CashText, Val);
}

} // namespace yearling
