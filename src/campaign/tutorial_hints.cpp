#include "campaign/tutorial_hints.hpp"

#include <algorithm>

#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void TutorialHints::describe(TypeBuilder<TutorialHints>& type) {
    type.field("walkHint", &TutorialHints::walkHint)
        .field("runHint", &TutorialHints::runHint)
        .field("jumpHint", &TutorialHints::jumpHint)
        .field("powerButton", &TutorialHints::powerButton)
        .field("text", &TutorialHints::text)
        .operation("RunPressed", &TutorialHints::RunPressed)
        .operation("PowerUsed", &TutorialHints::PowerUsed);
}

void TutorialHints::StepDone(int step) {
    steps_ = std::max(steps_, step);
    switch (step) {
    case 1: // walked to the first marker; the jump hint and its text come from the horse's tutorial step
        set_shown(walkHint, false);
        break;
    case 2: // the checkpoint was jumped through
        set_shown(jumpHint, false);
        set_shown(runHint, false);
        show_text(text, kFollowText);
        break;
    case 3: // the last part: the gate, or the power
        set_shown(powerButton, true);
        show_text(text, kPowerText);
        break;
    default: // the gate: the tutorial is over
        set_shown(walkHint, false);
        set_shown(runHint, false);
        set_shown(jumpHint, false);
        set_shown(powerButton, false);
        break;
    }
}

void TutorialHints::RunPressed() {
    set_shown(runHint, false);
}

void TutorialHints::PowerUsed() {
    set_shown(powerButton, false);
    set_shown(walkHint, false);
    set_shown(runHint, false);
    set_shown(jumpHint, false);
}

} // namespace yearling
