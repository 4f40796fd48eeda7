/*
 * Maps the result of a run to the dialog's words and its restart target, with no state of its own.
 */
#include "campaign/outcome_texts.hpp"

namespace yearling {

std::string_view fail_reason_text(FailReason reason) {
    switch (reason) {
    case FailReason::HealthRanOut:
        return "Your health ran out.";
    case FailReason::RivalFinishedFirst:
        return "The rival reached the finish first.";
    case FailReason::Unknown:
        break;
    }
    return {};
}

RestartGoesTo restart_goes_to(int played, int stored, int total_levels, int level_count) {
    // Tested first, so it wins over the stored level. With 10 levels, played 3, stored 4 and 4
    // open gives NextLevel; 10 open gives CareScene.
    if (total_levels >= level_count) return RestartGoesTo::CareScene;
    return stored == played ? RestartGoesTo::SameLevel : RestartGoesTo::NextLevel;
}

std::string_view restart_label(RestartGoesTo where) {
    switch (where) {
    case RestartGoesTo::SameLevel:
        return "Replay";
    case RestartGoesTo::NextLevel:
        return "Next";
    case RestartGoesTo::CareScene:
        break;
    }
    return "Menu";
}

} // namespace yearling
