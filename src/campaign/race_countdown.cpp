/*
 * Holds the horse's locomotion from the first update that finds the controller until one single
 * release. update decides once whether the level races, then waits for isGameStart: off a race it
 * releases at once, in a race it starts Count, which releases at "Go!". Once released_ is set,
 * update does nothing more and on_disable has nothing left to undo.
 */
#include "campaign/race_countdown.hpp"

#include <string>

#include "campaign/level_table.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void RaceCountdown::describe(TypeBuilder<RaceCountdown>& type) {
    type.field("Handler", &RaceCountdown::Handler)
        .field("countText", &RaceCountdown::countText)
        .field("horse", &RaceCountdown::horse)
        .field("seconds", &RaceCountdown::seconds);
}

void RaceCountdown::update() {
    const GameplayHandlerScript* handler = Handler.get();
    if (!handler || released_) return;
    if (!decided_) {
        // The controller has started: its level number is known.
        decided_ = true;
        const LevelRow* row = level_row(handler->current_level());
        racing_ = row && row->goal == LevelGoal::Race;
        hold(true); // no early start behind the intro and objective dialogs
    }
    if (!counting_ && handler->isGameStart) {
        if (!racing_) {
            released_ = true;
            hold(false);
            return;
        }
        // Set before the sequence starts, so the next frames' updates do not start a second count.
        counting_ = true;
        start_sequence(Count());
    }
}

Sequence RaceCountdown::Count() {
    Text* words = countText.get();
    if (words) words->node().set_active(true);
    // The text is fetched again after each wait because it may have gone meanwhile; the count runs
    // on without it. With seconds at 3 the release comes after 3 s, with 0 at once.
    for (int left = seconds; left > 0; --left) {
        if ((words = countText.get())) words->text = number_text(left);
        co_await wait(1.0);
    }
    if ((words = countText.get())) words->text = "Go!";
    counting_ = false;
    released_ = true;
    hold(false);
    co_await wait(kGoShownSeconds);
    if ((words = countText.get())) words->node().set_active(false);
}

void RaceCountdown::on_disable() {
    // A count cut short must not leave the race frozen.
    if (decided_ && !released_) {
        released_ = true;
        counting_ = false;
        hold(false);
        set_shown(countText.get() ? &countText.get()->node() : nullptr, false);
    }
}

void RaceCountdown::hold(bool held) {
    if (AnimalLocomotion* locomotion = horse.get()) locomotion->set_enabled(!held);
}

} // namespace yearling
