/*
 * Takes a free run from countdown to failure. freeMode places the horse and starts a sequence that
 * waits out the countdown, arms the hurdles, shows the run's widgets, sends the horse off and
 * resets the runner's counters. During the run FreeModePlayerScript calls back through show_hit
 * and run_failed, whose delayed steps run as sequences started by this script.
 */
#include "freerun/free_mode_script.hpp"

#include "freerun/free_mode_player_script.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/scene_flow.hpp"

namespace yearling {

void FreeModeScript::describe(TypeBuilder<FreeModeScript>& type) {
    using F = FreeModeScript;
    type.field("countDown", &F::countDown)
        .field("GameStart", &F::GameStart)
        .field("JumpBtn", &F::JumpBtn)
        .field("Healthbar", &F::Healthbar)
        .field("playerPosition", &F::playerPosition)
        .field("player", &F::player)
        .field("StartPoint", &F::StartPoint)
        .field("respawns", &F::respawns);
    type.operation("freeMode", &F::freeMode)
        .operation("HurdelColider", &F::HurdelColider)
        .operation("HomeBtnClicked", &F::HomeBtnClicked);
}

void FreeModeScript::freeMode() {
    Node* horse = player.use("FreeModeScript.player");
    // Without both nodes the horse stays where it is, and the countdown goes ahead all the same.
    if (Node* pose = playerPosition.get(); horse && pose) {
        horse->set_position(pose->position());
        horse->local().rotation = pose->local().rotation;
    }
    set_shown(countDown, true);
    set_shown(GameStart, false);
    start_sequence(run_sequence());
}

Sequence FreeModeScript::run_sequence() {
    co_await wait(kCountdownSeconds);
    // Nothing below waits again, so hurdles, widgets, horse and counters all change in one step
    // once the countdown ends.
    HurdelColider();
    set_shown(countDown, false);
    set_shown(GameStart, true);
    // The horse's own controller; the scene's first active one when the horse has none.
    AnimalLocomotion* legs = nullptr;
    if (Node* horse = player.get()) legs = horse->get_component<AnimalLocomotion>();
    if (!legs) legs = engine().find_active<AnimalLocomotion>();
    if (legs) {
        legs->SetAiTarget(StartPoint);
    } else {
        log().write("FreeModeScript: no animal locomotion to run the course");
    }
    set_shown(Healthbar, true);
    set_shown(JumpBtn, true);
    if (FreeModePlayerScript* runner = engine().find_active<FreeModePlayerScript>()) runner->new_run();
}

void FreeModeScript::HurdelColider() {
    // Cleared first so that a second run does not list each hurdle twice.
    respawns.clear();
    for (Node* hurdle : engine().find_by_tag("Hurdle")) {
        respawns.emplace_back(hurdle);
        // A hit switches the box off and the player script ignores hurdles in that state, so
        // without this a later run would not count them.
        if (BoxCollider* box = hurdle->get_component<BoxCollider>()) box->set_enabled(true);
    }
}

void FreeModeScript::HomeBtnClicked() {
    leave_scene(engine(), kCareSceneName);
}

void FreeModeScript::run_failed(Handle<Node> fail_dialog) {
    // Listeners hear of the failure at once; the care bar event and the dialog follow after the
    // delay.
    GameEvents::of(engine()).free_run_failed.raise();
    start_sequence(fail_sequence(fail_dialog));
}

// The handle is taken by value because a coroutine keeps its own copy of such a parameter across
// the wait.
Sequence FreeModeScript::fail_sequence(Handle<Node> fail_dialog) {
    co_await wait(kFailDialogDelay);
    GameEvents::of(engine()).lower_care_bar.raise();
    set_shown(fail_dialog, true);
}

void FreeModeScript::show_hit(Handle<Node> effect) {
    set_shown(effect, true);
    start_sequence(hit_effect(effect));
}

Sequence FreeModeScript::hit_effect(Handle<Node> effect) {
    co_await wait(FreeModePlayerScript::kHitEffectSeconds);
    set_shown(effect, false);
}

} // namespace yearling
