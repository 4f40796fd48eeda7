/*
 * Runs a timed episode in which a timer and a bar start together but run separately. The waiting
 * sequence alone decides the failure, while the frame update only drains the picture. Starting
 * again refills the bar and starts another wait.
 */
#include "menu/angry_horse_script.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"

namespace yearling {

void AngryHorseScript::describe(TypeBuilder<AngryHorseScript>& type) {
    using A = AngryHorseScript;
    type.field("taskFailed", &A::taskFailed).field("fillImage", &A::fillImage);
    type.operation("angryStart", &A::angryStart)
        .operation("healthBar", &A::healthBar)
        .operation("missionFailed", &A::missionFailed);
}

void AngryHorseScript::start() {
    log().write("hello.....");
    engine().set_time_scale(1.0f);
    start_sequence(missionFailed());
    healthBar(1.0f);
}

void AngryHorseScript::update() {
    // 0.2 a second over 5 s takes a full bar from 1 to 0, so rate and countdown must change
    // together.
    if (Image* bar = fillImage.get()) bar->set_fill_amount(bar->fill_amount() - kBarPerSecond * dt());
}

void AngryHorseScript::angryStart() {
    start_sequence(missionFailed());
    healthBar(1.0f);
}

void AngryHorseScript::healthBar(float amount) {
    if (Image* bar = fillImage.get()) bar->set_fill_amount(amount);
}

Sequence AngryHorseScript::missionFailed() {
    co_await wait(kCountdownSeconds);
    set_shown(taskFailed, true);
    // Raised while the panel is still active, since hiding it ends its sequences.
    GameEvents::of(engine()).lower_care_bar.raise();
    // Hiding the panel ends every countdown of it still waiting, so one episode fails once.
    node().set_active(false);
}

} // namespace yearling
