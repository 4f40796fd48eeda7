#include "campaign/family_complete_script.hpp"

#include <cmath>

#include <fmt/format.h>

#include "campaign/finish_point_reward.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"

namespace yearling {

void familyCompleteScript::describe(TypeBuilder<familyCompleteScript>& type) {
    using F = familyCompleteScript;
    type.field("completeDialogue", &F::completeDialogue)
        .field("Cash", &F::Cash)
        .field("CashText", &F::CashText)
        .field("timeRemaining", &F::timeRemaining)
        .field("timerIsRunning", &F::timerIsRunning)
        .field("timeText", &F::timeText)
        .field("FailedDialogueBOx", &F::FailedDialogueBOx);
    type.operation("AddCash", &F::AddCash);
}

std::string countdown_text(float seconds_left) {
    const double u = static_cast<double>(seconds_left) + 1.0;
    const double minutes = std::floor(u / 60.0);
    const double seconds = std::floor(std::fmod(u, 60.0));
    return fmt::format("{:02.0f}:{:02.0f}", minutes, seconds);
}

void familyCompleteScript::start() {
    engine().set_time_scale(1.0f);
    timerIsRunning = true;
}

void familyCompleteScript::update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0.0f) {
        timeRemaining -= dt();
        show_text(timeText, countdown_text(timeRemaining));
        return;
    }
    log().write("Time has run out!");
    timeRemaining = 0.0f;
    timerIsRunning = false;
    fail();
}

void familyCompleteScript::fail() {
    // Too late: the finish no longer counts an arrival, so the run has this one outcome.
    if (BoxCollider* volume = node().get_component<BoxCollider>()) volume->set_enabled(false);
    GameEvents::of(engine()).lower_care_bar.raise();
    set_shown(FailedDialogueBOx, true);
}

void familyCompleteScript::on_trigger_enter(Node& other) {
    if (!other.compare_tag("Animal")) return;
    BoxCollider* volume = node().get_component<BoxCollider>();
    // A contact reported as the collider is switched off, or after the time ran out, does not count.
    if (volume && !volume->enabled()) return;
    if (volume) volume->set_enabled(false);
    // Arrived in time: the countdown stops, so the run cannot also fail.
    timerIsRunning = false;
    log().write("coliderEnter...");
    start_sequence(complete_after_delay(*this, completeDialogue));
    play_care_complete_sound(*this);
    AddCash(kFinishReward);
}

void familyCompleteScript::AddCash(int Val) {
    Cash = add_finish_cash(*this, CashText, Val);
}

} // namespace yearling
